/*
 * Collects one CPU time per engine and box count as results arrive, then prints them side by side
 * with their ratios. ReportRuns passes everything on to the console report before picking out its
 * own figures, and Finalize builds the table from what was gathered.
 */
#include "ratio_reporter.h"

#include <cstdio>
#include <ostream>

namespace {

std::string cell(const std::map<int, double>& times, int boxes) {
    const auto found = times.find(boxes);
    if (found == times.end()) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", found->second);
    return text;
}

std::string ratio(const std::map<int, double>& top, const std::map<int, double>& bottom,
                  int boxes) {
    const auto a = top.find(boxes);
    const auto b = bottom.find(boxes);
    // A zero time below the line also gives a dash, which avoids dividing by it.
    if (a == top.end() || b == bottom.end() || b->second <= 0.0) {
        return "-";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a->second / b->second);
    return text;
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& reports) {
    ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // Repeated runs are represented by their median; a benchmark run once has no aggregate, so
        // its single result is used.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (run.error_occurred || !(median || single)) {
            continue;
        }
        // The multipliers are units per second, so 1.5 ms becomes 1.5 * 1000000 / 1000 = 1500
        // microseconds.
        const double microseconds = run.GetAdjustedCPUTime() *
                                    benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                    benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The argument text becomes the box count, such as "100" to 100; stoi throws if the text
        // does not begin with a number.
        medians_[run.run_name.function_name][std::stoi(run.run_name.args)] = microseconds;
    }
}

void RatioReporter::Finalize() {
    // Looking up an engine that did not run adds an empty map, so its columns show dashes.
    // References into a std::map stay valid through the later insertions.
    const auto& ours = medians_["Ours"];
    const auto& baseline = medians_["Baseline"];
    const auto& box2d = medians_["Box2D"];
    // Gathers every size that any engine ran, in ascending order, so a size missing from one
    // engine still gets a row.
    std::map<int, bool> sizes;
    for (const auto& engine : medians_) {
        for (const auto& entry : engine.second) {
            sizes[entry.first] = true;
        }
    }
    std::ostream& out = GetOutputStream();
    out << "\nCPU time per frame in microseconds, medians of the repetitions:\n";
    char line[160];
    std::snprintf(line, sizeof line, "%6s %10s %10s %10s %12s %15s\n", "boxes", "ours", "baseline",
                  "Box2D", "ours/Box2D", "baseline/ours");
    out << line;
    for (const auto& size : sizes) {
        const int n = size.first;
        std::snprintf(line, sizeof line, "%6d %10s %10s %10s %12s %15s\n", n, cell(ours, n).c_str(),
                      cell(baseline, n).c_str(), cell(box2d, n).c_str(),
                      ratio(ours, box2d, n).c_str(), ratio(baseline, ours, n).c_str());
        out << line;
    }
    out.flush();
}
