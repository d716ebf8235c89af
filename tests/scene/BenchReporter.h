#pragma once
// Keeps the median of every benchmark while printing as usual, so that main can print ratios
// of runs measured in the same process.
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

class CMedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // seconds
};
