#pragma once
// A console reporter that keeps the real and CPU time of every run of each
// benchmark (in the run's unit) under its function's name, for closing
// lines that compare two of them. With repetitions, and the repetitions of
// the benchmarks interleaved (--benchmark_enable_random_interleaving), a
// ratio is taken between trimmed means, so a change of load during the run
// moves both sides alike and one disturbed repetition moves neither.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "bench/smoke.h"

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0) {
        const std::string name =
            r.run_name.function_name + (r.run_name.args.empty() ? std::string() : "/" + r.run_name.args);
        realTimes_[name].push_back(r.GetAdjustedRealTime());
        cpuTimes_[name].push_back(r.GetAdjustedCPUTime());
      }
    ConsoleReporter::ReportRuns(runs);
  }
  // The trimmed mean of a benchmark's times; 0 when it did not run. A
  // benchmark with an argument is named "BM_Name/arg".
  double RealTime(const std::string& name) const { return Mean(realTimes_, name); }
  double CpuTime(const std::string& name) const { return Mean(cpuTimes_, name); }
  // a's real time over b's; -1 when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    const double x = RealTime(a), y = RealTime(b);
    return x > 0.0 && y > 0.0 ? x / y : -1.0;
  }

 private:
  static double Mean(const std::map<std::string, std::vector<double>>& times, const std::string& name) {
    const auto it = times.find(name);
    return it == times.end() ? 0.0 : TrimmedMean(it->second);
  }
  std::map<std::string, std::vector<double>> realTimes_;
  std::map<std::string, std::vector<double>> cpuTimes_;
};

// Benchmark's own options, unless the command line gives them: so many
// repetitions, interleaved (one, and the shortest runs, in the short run).
inline std::vector<char*> WithInterleavedRepetitions(int argc, char** argv, int repetitions) {
  static std::string reps, interleave = "--benchmark_enable_random_interleaving=true";
  static std::string shortest = "--benchmark_min_time=0.0001";
  reps = "--benchmark_repetitions=" + std::to_string(Smoke() ? 1 : repetitions);
  std::vector<char*> args(argv, argv + argc);
  bool given = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) given = true;
  if (!given) {
    args.push_back(reps.data());
    args.push_back(interleave.data());
  }
  if (Smoke()) args.push_back(shortest.data());
  return args;
}

// Benchmark's start for a bench judged on ratios: Initialize with the
// command line, five repetitions interleaved unless it says otherwise.
inline void InitializeInterleaved(int argc, char** argv, int repetitions = 5) {
  std::vector<char*> args = WithInterleavedRepetitions(argc, argv, repetitions);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
}

}  // namespace bench
