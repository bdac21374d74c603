#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, then a table of the three engines side by side per number of boxes,
// from the medians of the interleaved repetitions of one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

private:
    // Median CPU time per frame in microseconds, by engine and then by number of boxes.
    std::map<std::string, std::map<int, double>> medians_;
};
