#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Passes every run on to the console and keeps each benchmark's median, so a benchmark's main can print its
// ratio to the baseline measured in the same run.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;   // "BM_Frame/100" -> median time per iteration
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace bench
