// num::NamedSet against std::unordered_map<std::string, T*> on the same names:
// lookup by name, lookup by precomputed key, filling a set (with and without
// room reserved first, as a bulk load reserves it) and emptying it again by
// name (in a shuffled order, and from the front as a queue does). The
// repetitions of all of them are interleaved; the closing lines give the
// ratios of their trimmed means against the goals (removal within 1.5x of the
// map, in a shuffled order and from the front alike, a present and a missing
// name within 1.5x, a reserved bulk insert within 2x). The map's removal is
// the same in any order, so both removals are set against its shuffled one.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "core/named_set.h"

namespace {

struct Record {
  int id;
};

// Names shaped like the game's: data-table paths, item and widget names.
std::vector<std::string> MakeNames(int count) {
  static const char* const kPrefixes[] = {"infos/rooms/room_", "infos/items/item_", "ui/panels/panel_",
                                          "fx/particles/spark_", "sounds/sfx/click_", "hom/minigames/mg_"};
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  char buffer[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof(buffer), "%s%03d", kPrefixes[i % 6], i / 6);
    names.emplace_back(buffer);
  }
  return names;
}

struct Data {
  explicit Data(int count) : names(MakeNames(count)), records(static_cast<size_t>(count)) {
    for (int i = 0; i < count; ++i) records[static_cast<size_t>(i)].id = i;
    // Look names up in an order unrelated to the insertion order.
    order = names;
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    for (size_t i = 0; i < names.size(); ++i) {
      set.Insert(names[i], &records[i]);
      map.emplace(names[i], &records[i]);
    }
    for (const std::string& n : order) keys.push_back(set.KeyOf(n));
    for (const std::string& n : order) missing.push_back(n + "_x");
  }
  std::vector<std::string> names;
  std::vector<std::string> order;
  std::vector<std::string> missing;  // names that are not in the set
  std::vector<uint32_t> keys;
  std::vector<Record> records;
  num::NamedSet<Record*> set{false, true, false};
  std::unordered_map<std::string, Record*> map;
};

Data& DataFor(int count) {
  static Data small(1000);
  static Data large(10000);
  return count == 1000 ? small : large;
}

void BM_NamedSetFind(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& n : d.order) benchmark::DoNotOptimize(d.set.Find(n));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.order.size()));
}

void BM_NamedSetFindValue(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (uint32_t k : d.keys) benchmark::DoNotOptimize(d.set.FindValue(k));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.keys.size()));
}

void BM_UnorderedMapFind(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& n : d.order) {
      auto it = d.map.find(n);
      benchmark::DoNotOptimize(it == d.map.end() ? nullptr : it->second);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.order.size()));
}

// An absent name costs both hashes: the word-at-a-time one and the engine's.
void BM_NamedSetFindMissing(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& n : d.missing) benchmark::DoNotOptimize(d.set.Find(n));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.missing.size()));
}

void BM_UnorderedMapFindMissing(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const std::string& n : d.missing) {
      auto it = d.map.find(n);
      benchmark::DoNotOptimize(it == d.map.end() ? nullptr : it->second);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.missing.size()));
}

void BM_NamedSetInsert(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    num::NamedSet<Record*> set(false, true, false);
    for (size_t i = 0; i < d.names.size(); ++i) set.Insert(d.names[i], &d.records[i]);
    benchmark::DoNotOptimize(set.Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.names.size()));
}

void BM_NamedSetInsertReserved(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    num::NamedSet<Record*> set(false, true, false);
    set.Reserve(static_cast<int>(d.names.size()));
    for (size_t i = 0; i < d.names.size(); ++i) set.Insert(d.names[i], &d.records[i]);
    benchmark::DoNotOptimize(set.Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.names.size()));
}

void BM_UnorderedMapInsertReserved(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<std::string, Record*> map;
    map.reserve(d.names.size());
    for (size_t i = 0; i < d.names.size(); ++i) map.emplace(d.names[i], &d.records[i]);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.names.size()));
}

void BM_UnorderedMapInsert(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unordered_map<std::string, Record*> map;
    for (size_t i = 0; i < d.names.size(); ++i) map.emplace(d.names[i], &d.records[i]);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.names.size()));
}

// Each round fills a set untimed, then removes every name.
void BM_NamedSetRemove(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    num::NamedSet<Record*> set(false, true, false);
    for (size_t i = 0; i < d.names.size(); ++i) set.Insert(d.names[i], &d.records[i]);
    state.ResumeTiming();
    for (const std::string& n : d.order) set.Remove(n, false);
    benchmark::DoNotOptimize(set.Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.order.size()));
}

// The background loader's queue: the first entry is taken until none is left.
void BM_NamedSetRemoveFront(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    num::NamedSet<Record*> set(false, true, false);
    for (size_t i = 0; i < d.names.size(); ++i) set.Insert(d.names[i], &d.records[i]);
    state.ResumeTiming();
    while (Record* first = set.GetAt(0)) set.Remove(d.names[static_cast<size_t>(first->id)], false);
    benchmark::DoNotOptimize(set.Count());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.names.size()));
}

void BM_UnorderedMapRemove(benchmark::State& state) {
  Data& d = DataFor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::unordered_map<std::string, Record*> map;
    for (size_t i = 0; i < d.names.size(); ++i) map.emplace(d.names[i], &d.records[i]);
    state.ResumeTiming();
    for (const std::string& n : d.order) map.erase(n);
    benchmark::DoNotOptimize(map.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(d.order.size()));
}

}  // namespace

BENCHMARK(BM_NamedSetFind)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NamedSetFindValue)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UnorderedMapFind)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NamedSetFindMissing)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UnorderedMapFindMissing)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NamedSetInsert)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UnorderedMapInsert)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NamedSetInsertReserved)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UnorderedMapInsertReserved)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NamedSetRemove)->Arg(1000)->Arg(10000);
BENCHMARK(BM_NamedSetRemoveFront)->Arg(1000)->Arg(10000);
BENCHMARK(BM_UnorderedMapRemove)->Arg(1000)->Arg(10000);

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Goal {
    const char* what;
    const char* set;
    const char* map;
    double goal;
  };
  const Goal goals[] = {
      {"removal", "BM_NamedSetRemove", "BM_UnorderedMapRemove", 1.5},
      {"removal from the front", "BM_NamedSetRemoveFront", "BM_UnorderedMapRemove", 1.5},
      {"present name", "BM_NamedSetFind", "BM_UnorderedMapFind", 1.5},
      {"missing name", "BM_NamedSetFindMissing", "BM_UnorderedMapFindMissing", 1.5},
      {"bulk insert, reserved", "BM_NamedSetInsertReserved", "BM_UnorderedMapInsertReserved", 2.0},
      {"insert, no reserve", "BM_NamedSetInsert", "BM_UnorderedMapInsert", 0.0},
  };
  std::printf("\nnamed set / unordered_map, trimmed means of the interleaved repetitions:\n");
  for (const Goal& g : goals)
    for (const char* n : {"1000", "10000"}) {
      const double ratio = reporter.Ratio(std::string(g.set) + "/" + n, std::string(g.map) + "/" + n);
      if (ratio < 0.0) continue;
      if (g.goal > 0.0)
        std::printf("%-22s %5s names: %.2fx (goal at most %.1fx) %s\n", g.what, n, ratio, g.goal,
                    ratio <= g.goal ? "MET" : "NOT MET");
      else
        std::printf("%-22s %5s names: %.2fx\n", g.what, n, ratio);
    }
  benchmark::Shutdown();
  return 0;
}
