#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The game logs a lot; HAVLOK_TEST_LOG=1 shows it.
    const char* show = std::getenv("HAVLOK_TEST_LOG");
    engine::Debug::SetQuiet(!(show && *show == '1'));
    return RUN_ALL_TESTS();
}
