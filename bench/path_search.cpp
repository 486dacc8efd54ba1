// Our A* (platform/path) against a plain breadth-first search over the same
// generated graph of 10,000 states: a 100 x 100 grid whose every fourth
// column is a wall with one gap, at the bottom and the top in turn, so the
// way from one corner to the other winds through the whole grid. Every step
// costs 1, as in the room graph. The A* runs with the room graph's constant
// estimate and with the grid distance; the breadth-first search keeps its
// states in the standard hash map, as any search over pointer states must.
// The goal: the A* takes at most twice the time of the breadth-first search.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "platform/path/path_search.h"

namespace {

constexpr int kSide = 100;

struct Grid : platform::path::Graph {
  Grid() : open(kSide * kSide, 1) {
    for (int x = 3; x < kSide; x += 4) {
      const int gap = (x / 4) % 2 == 0 ? kSide - 1 : 0;
      for (int y = 0; y < kSide; ++y) open[Index(x, y)] = y == gap ? 1 : 0;
    }
  }
  static int Index(int x, int y) { return y * kSide + x; }
  platform::path::State StateOf(int i) { return &open[static_cast<size_t>(i)]; }
  int IndexOf(platform::path::State s) const { return static_cast<int>(static_cast<const char*>(s) - open.data()); }
  float EstimateCost(platform::path::State a, platform::path::State b) override {
    if (!gridDistance) return 1.0f;
    const int i = IndexOf(a), j = IndexOf(b);
    return static_cast<float>(std::abs(i % kSide - j % kSide) + std::abs(i / kSide - j / kSide));
  }
  void ListAdjacent(platform::path::State s, std::vector<platform::path::StateCost>& out) override {
    const int i = IndexOf(s);
    const int x = i % kSide, y = i / kSide;
    auto add = [&](int n) {
      if (open[static_cast<size_t>(n)]) out.push_back({StateOf(n), 1.0f});
    };
    if (x > 0) add(i - 1);
    if (x + 1 < kSide) add(i + 1);
    if (y > 0) add(i - kSide);
    if (y + 1 < kSide) add(i + kSide);
  }
  std::vector<char> open;
  bool gridDistance = false;
};

// A plain breadth-first search over the same graph interface, with the
// standard containers: the fewest steps, which with steps of cost 1 is the
// cheapest path too. Like the A*, it knows the states only as pointers.
size_t BreadthFirst(Grid& grid, platform::path::State start, platform::path::State end,
                    std::vector<platform::path::State>& path) {
  std::unordered_map<platform::path::State, platform::path::State> parent;
  parent.reserve(grid.open.size());
  std::deque<platform::path::State> queue;
  std::vector<platform::path::StateCost> adjacent;
  parent.emplace(start, nullptr);
  queue.push_back(start);
  bool found = false;
  while (!queue.empty()) {
    platform::path::State here = queue.front();
    queue.pop_front();
    if (here == end) {
      found = true;
      break;
    }
    adjacent.clear();
    grid.ListAdjacent(here, adjacent);
    for (const auto& next : adjacent)
      if (parent.emplace(next.state, here).second) queue.push_back(next.state);
  }
  path.clear();
  if (!found) return 0;
  for (platform::path::State s = end; s; s = parent[s]) path.push_back(s);
  return path.size();
}

void BM_BreadthFirst(benchmark::State& state) {
  Grid grid;
  std::vector<platform::path::State> path;
  for (auto _ : state) benchmark::DoNotOptimize(BreadthFirst(grid, grid.StateOf(0), grid.StateOf(kSide * kSide - 1), path));
  state.counters["steps"] = static_cast<double>(path.size());
}

void AStar(benchmark::State& state, bool gridDistance) {
  Grid grid;
  grid.gridDistance = gridDistance;
  std::vector<platform::path::State> path;
  float cost = 0.0f;
  for (auto _ : state) {
    // A fresh solver per search, as the room graph makes one per route.
    auto solver = platform::path::CreateAStarSolver(grid, grid.open.size());
    benchmark::DoNotOptimize(solver->Solve(grid.StateOf(0), grid.StateOf(kSide * kSide - 1), path, cost));
  }
  state.counters["steps"] = static_cast<double>(path.size());
}

void BM_AStarConstantEstimate(benchmark::State& state) { AStar(state, false); }
void BM_AStarGridDistance(benchmark::State& state) { AStar(state, true); }

BENCHMARK(BM_BreadthFirst)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStarConstantEstimate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AStarGridDistance)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = bench::WithInterleavedRepetitions(argc, argv, 5);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nA* / breadth-first search, 10,000 states, trimmed means of the interleaved repetitions:\n");
  for (const char* a : {"BM_AStarConstantEstimate", "BM_AStarGridDistance"}) {
    const double ratio = reporter.Ratio(a, "BM_BreadthFirst");
    if (ratio < 0.0) continue;
    std::printf("%-26s %.2fx (goal at most 2.0x) %s\n", a, ratio, ratio <= 2.0 ? "MET" : "NOT MET");
  }
  benchmark::Shutdown();
  return 0;
}
