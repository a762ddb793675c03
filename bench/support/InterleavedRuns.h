#pragma once

namespace bench {

// Initializes Google Benchmark with random interleaving on unless the command line says otherwise, so a
// benchmark and its baseline share the machine's moods. False when the command line had an unknown argument.
bool InitializeInterleaved(int argc, char** argv);

}  // namespace bench
