/*
 * Hands the command line to app::Main and returns its exit code.
 */
#include "app/Host.h"

int main(int argc, char** argv) { return app::Main(argc, argv); }
