#include "bench/support/InterleavedRuns.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

bool InitializeInterleaved(int argc, char** argv) {
    // Put first, so a later flag of the same name on the command line wins.
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

}  // namespace bench
