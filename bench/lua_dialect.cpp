// What the Lua dialect's translation costs beside the interpreter's own
// compile of the same text, side by side in one run:
//  - the sample game's whole Lua data set (every ".lua", ".ui" and ".ini"
//    file under data/; the action scripts are a language of their own that
//    never meets the translation), through the path every load takes (a
//    quick look, then the translation where needed) and through the full
//    translation, beside the interpreter's compile of what the load path
//    hands it;
//  - a 1 MB generated script written in the dialect, translated, beside the
//    compile of its translation; and that plain translation fed through the
//    translation again (the tokenizer's cost on plain text).
// The goal is a translation of at most half the compile's time; the ratios
// are printed after the table.

#include <benchmark/benchmark.h>
#include <lauxlib.h>
#include <lua.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/smoke.h"
#include "platform/lua/preprocess.h"

namespace {

struct Texts {
  std::vector<std::string> dataSet;
  // What the interpreter compiles of each: the translation, or the text
  // itself when it needs none.
  std::vector<std::string> dataSetPlain;
  size_t dataBytes = 0;
  std::string script;       // in the dialect
  std::string scriptPlain;  // its translation
};

std::vector<std::string> ReadDataSet() {
  std::vector<std::string> files;
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(PZ_SOURCE_DATA, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string ext = it->path().extension().string();
    if (ext != ".lua" && ext != ".ui" && ext != ".ini") continue;
    std::ifstream in(it->path(), std::ios::binary);
    files.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return files;
}

// Game-like code: loops with continue and break, masks and shifts, strings
// and comments holding the same characters, and plain data tables.
std::string GenerateScript(size_t size) {
  std::string text;
  text.reserve(size + 4096);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int n = 0; text.size() < size; ++n) {
    const std::string id = std::to_string(n);
    const std::string k = std::to_string(next() % 16);
    text += "-- block " + id + ": masks & shifts, continue in each loop kind\n";
    text += "function Block" + id + "(t, mask)\n";
    text += "  local total, flags = 0, mask & 0xFF | 1 << " + k + "\n";
    text += "  for i = 1, #t do\n";
    text += "    if t[i] & 1 == 0 then continue end\n";
    text += "    total = total + (t[i] << 2 | flags) ^^ i\n";
    text += "  end\n";
    text += "  local k = 0\n";
    text += "  repeat\n";
    text += "    k = k + 1\n";
    text += "    local v = t[k]\n";
    text += "    if v == nil or v & 3 == 0 then continue end\n";
    text += "    local w = v >> 1\n";
    text += "    total = total + w\n";
    text += "  until k >= #t\n";
    text += "  while total > 1000 do\n";
    text += "    total = total >> 1\n";
    text += "    if total & 7 == 0 then continue end\n";
    text += "    if total < " + k + " then break end\n";
    text += "  end\n";
    text += "  return total, \"s & t | u << v\" .. [[ continue ]]\n";
    text += "end\n";
    text += "Data" + id + " = { name = \"entry " + id + "\", value = " + id + " * 3, flags = 1 << " + k +
            ", list = { 1, 2, 3, " + id + " }, scale = 0." + k + " }\n";
  }
  return text;
}

Texts MakeTexts() {
  Texts t;
  t.dataSet = ReadDataSet();
  for (const std::string& f : t.dataSet) {
    t.dataBytes += f.size();
    std::string plain;
    bool changed = false;
    platform::lua::PreprocessSource(std::string_view(f), "=data", plain, changed);
    t.dataSetPlain.push_back(changed ? plain : f);
  }
  t.script = GenerateScript(1 << 20);
  bool changed = false;
  platform::lua::TranslateDialect(t.script, "=bench", t.scriptPlain, changed);
  return t;
}

const Texts& GetTexts() {
  static const Texts texts = MakeTexts();
  return texts;
}

lua_State* Interpreter() {
  static lua_State* L = luaL_newstate();
  return L;
}

void Compile(benchmark::State& state, const std::string& text) {
  lua_State* L = Interpreter();
  if (luaL_loadbuffer(L, text.data(), text.size(), "=bench") != 0) state.SkipWithError(lua_tostring(L, -1));
  lua_settop(L, 0);
}

void BM_DataSet_Preprocess(benchmark::State& state) {
  const Texts& t = GetTexts();
  std::string plain;
  bool changed = false;
  for (auto _ : state) {
    for (const std::string& f : t.dataSet) {
      benchmark::DoNotOptimize(platform::lua::PreprocessSource(std::string_view(f), "=data", plain, changed));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.dataBytes));
}

void BM_DataSet_FullTranslation(benchmark::State& state) {
  const Texts& t = GetTexts();
  std::string plain;
  bool changed = false;
  for (auto _ : state) {
    for (const std::string& f : t.dataSet) {
      benchmark::DoNotOptimize(platform::lua::TranslateDialect(f, "=data", plain, changed));
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.dataBytes));
}

void BM_DataSet_Compile(benchmark::State& state) {
  const Texts& t = GetTexts();
  for (auto _ : state) {
    for (const std::string& f : t.dataSetPlain) Compile(state, f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.dataBytes));
}

void BM_Script_Translation(benchmark::State& state) {
  const Texts& t = GetTexts();
  std::string plain;
  bool changed = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::lua::TranslateDialect(t.script, "=bench", plain, changed));
  }
  if (!changed) state.SkipWithError("the generated script did not use the dialect");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.script.size()));
}

void BM_Script_Compile(benchmark::State& state) {
  const Texts& t = GetTexts();
  for (auto _ : state) Compile(state, t.scriptPlain);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.scriptPlain.size()));
}

void BM_PlainScript_Translation(benchmark::State& state) {
  const Texts& t = GetTexts();
  std::string plain;
  bool changed = false;
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::lua::TranslateDialect(t.scriptPlain, "=bench", plain, changed));
  }
  if (changed) state.SkipWithError("the translation is not plain Lua");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.scriptPlain.size()));
}

BENCHMARK(BM_DataSet_Preprocess);
BENCHMARK(BM_DataSet_FullTranslation);
BENCHMARK(BM_DataSet_Compile);
BENCHMARK(BM_Script_Translation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Script_Compile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainScript_Translation)->Unit(benchmark::kMillisecond);

// The table, then each translation's time as a share of its compile's (the
// fastest repetition or median of each, so that a busy machine counts less).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
      const double seconds = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
      auto [it, added] = best_.emplace(run.run_name.function_name, seconds);
      if (!added && seconds < it->second) it->second = seconds;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const Texts& t = GetTexts();
    std::printf("\nData set: %zu files, %zu bytes; generated script: %zu bytes (%zu translated)\n",
                t.dataSet.size(), t.dataBytes, t.script.size(), t.scriptPlain.size());
    Ratio("data set, load path (quick look) / compile", "BM_DataSet_Preprocess", "BM_DataSet_Compile");
    Ratio("data set, full translation / compile", "BM_DataSet_FullTranslation", "BM_DataSet_Compile");
    Ratio("1 MB dialect script, translation / compile", "BM_Script_Translation", "BM_Script_Compile");
    Ratio("1 MB plain script, translation / compile", "BM_PlainScript_Translation", "BM_Script_Compile");
  }

 private:
  void Ratio(const char* what, const char* part, const char* whole) const {
    const auto a = best_.find(part);
    const auto b = best_.find(whole);
    if (a == best_.end() || b == best_.end() || b->second <= 0) return;
    std::printf("  %-45s %.3f  (goal: at most 0.5)\n", what, a->second / b->second);
  }
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeBenchmarks(argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
