#pragma once
// The benches' short run: the test suite starts every bench once with
// PZ_BENCH_SMOKE=1, so that none can stop running unnoticed. A bench then
// keeps its whole set-up and its closing lines but runs a few frames or
// iterations of small data; its figures mean nothing in that run.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline bool Smoke() {
  const char* value = std::getenv("PZ_BENCH_SMOKE");
  return value && *value && std::string(value) != "0";
}

// The measured amount: the normal one, or the short run's.
template <typename T>
T SmokeOr(T normal, T smoke) {
  return Smoke() ? smoke : normal;
}

// A Google Benchmark's run: at least so many seconds, or one iteration in
// the short run.
inline benchmark::internal::Benchmark* Timed(benchmark::internal::Benchmark* b, double minSeconds) {
  return Smoke() ? b->Iterations(1) : b->MinTime(minSeconds);
}

// For Apply: at least so many milliseconds of runs, or so many iterations;
// one iteration in the short run.
template <int Milliseconds>
void RunFor(benchmark::internal::Benchmark* b) {
  Timed(b, Milliseconds / 1000.0);
}
template <int Count>
void RunTimes(benchmark::internal::Benchmark* b) {
  b->Iterations(Smoke() ? 1 : Count);
}

// Benchmark's start: its command line, with one repetition of each
// benchmark and the shortest runs in the short run.
inline void InitializeBenchmarks(int argc, char** argv) {
  static std::string once = "--benchmark_repetitions=1", shortest = "--benchmark_min_time=0.0001";
  std::vector<char*> args(argv, argv + argc);
  if (Smoke()) {
    args.push_back(once.data());
    args.push_back(shortest.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
}

}  // namespace bench
