#pragma once
// A console reporter that keeps each benchmark's time so that two ways of doing the same work can
// be set side by side at the end: the median when the runs are repeated (the machine may be busy),
// else the run itself. Keyed "function/arguments" ("BM_X/" without arguments).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class SideBySide : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        times[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;  // in each benchmark's own unit
};
