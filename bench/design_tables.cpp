// Loading every design table from "data.arc", as the game does before play:
// the archive mounted, each table's file read through the file system, run
// as data Lua and turned into records. Measured for the sample game and for
// a generated game ten times its size. Goal: the generated game's tables
// load in under 200 ms on 2 cores.
//
// The generated game keeps every global of the sample's table files and
// repeats the records of each table ten times, each copy with its text
// fields suffixed "_gNN", so that keys stay unique and the records keep the
// sample's shape; settings, lists of names and constants stay as they are.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/ratio_reporter.h"
#include "bench/smoke.h"
#include "core/scripthelper.h"
#include "hom/data/design_table.h"
#include "hom/data/design_tables.h"
#include "hom/data/item_data.h"
#include "platform/lua/table_iterator.h"
#include "res/archive_writer.h"
#include "res/data_files_vfs.h"
#include "res/vfs.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 10;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32) {
      char code[8];
      std::snprintf(code, sizeof code, "\\%03u", c);
      out += code;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// A Lua value written back as source, every string with the suffix.
void WriteValue(std::ostringstream& out, const script::LuaObject& value, const std::string& suffix) {
  if (value.IsString()) {
    out << Quote(value.ToString() + suffix);
  } else if (value.IsNumber()) {
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", value.ToNumber());
    out << number;
  } else if (value.IsBoolean()) {
    out << (value.ToBoolean() ? "true" : "false");
  } else if (value.IsTable()) {
    out << "{ ";
    for (platform::lua::TableIterator it(value); it; it.Next()) {
      if (it.GetKey().IsString()) out << "[" << Quote(it.GetKey().ToString()) << "] = ";
      else out << "[" << it.GetKey().ToText() << "] = ";
      WriteValue(out, it.GetValue(), suffix);
      out << ", ";
    }
    out << "}";
  } else {
    out << "nil";
  }
}

// A global table ten times over: its records (the tables of its array part)
// repeated kCopies times, each copy's texts suffixed "_gNN"; its other
// entries (settings, and lists of names that other tables refer to) once,
// as they are: the generated game has ten times the records, not ten times
// its settings.
void WriteTenfold(std::ostringstream& out, const std::string& name, const script::LuaObject& table) {
  const int length = table.GetLength();
  bool records = length > 0;
  for (int i = 1; i <= length && records; ++i) records = table.GetByIndex(i).IsTable();
  out << name << " = {\n";
  for (int copy = 1; records && copy <= kCopies; ++copy) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "_g%02d", copy);
    for (int i = 1; i <= length; ++i) {
      out << "  ";
      WriteValue(out, table.GetByIndex(i), suffix);
      out << ",\n";
    }
  }
  for (platform::lua::TableIterator it(table); it; it.Next()) {
    const script::LuaObject key = it.GetKey();
    if (records && key.IsNumber()) {
      const double k = key.ToNumber();
      if (k >= 1.0 && k <= length && k == static_cast<double>(static_cast<int>(k))) continue;
    }
    out << "  [" << (key.IsString() ? Quote(key.ToString()) : key.ToText()) << "] = ";
    WriteValue(out, it.GetValue(), "");
    out << ",\n";
  }
  out << "}\n";
}

// Every global the file defines, its tables ten times over and its other
// values (the constants) as they are, in name order; "" when the file does
// not run.
std::string TenfoldFile(const std::string& source, const std::string& fileName) {
  // The globals a state has before the file runs are not the file's.
  std::set<std::string> before;
  script::LuaState* state = script::CreateLuaState(false);
  if (state)
    for (platform::lua::TableIterator it(state->GetGlobals()); it; it.Next())
      if (it.GetKey().IsString()) before.insert(it.GetKey().ToString());
  std::string result;
  if (state && script::RunScriptBuffer(source, fileName, state)) {
    std::map<std::string, script::LuaObject> globals;
    for (platform::lua::TableIterator it(state->GetGlobals()); it; it.Next())
      if (it.GetKey().IsString() && !before.count(it.GetKey().ToString()))
        globals.emplace(it.GetKey().ToString(), it.GetValue());
    std::ostringstream out;
    for (const auto& [name, value] : globals) {
      if (value.IsTable()) {
        WriteTenfold(out, name, value);
      } else if (value.IsString() || value.IsNumber() || value.IsBoolean()) {
        out << name << " = ";
        WriteValue(out, value, "");
        out << "\n";
      }
    }
    result = out.str();
  }
  script::CloseLuaState(state);
  return result;
}

struct Games {
  std::string folder;
  std::string sampleArchive;
  std::string generatedArchive;
  size_t sampleBytes = 0;
  size_t generatedBytes = 0;

  Games() {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);

    std::string pattern = (fs::temp_directory_path() / "pz2bench-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    sampleArchive = folder + "/sample/data.arc";
    generatedArchive = folder + "/generated/data.arc";
    fs::create_directories(folder + "/sample");
    fs::create_directories(folder + "/generated");

    // The sample's whole data folder, as the build packs it; the generated
    // game's design tables alone.
    vfs::ArchiveWriter sample, generated;
    sample.Open(sampleArchive);
    generated.Open(generatedArchive);
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(PZ_SOURCE_DATA))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      const std::string key = fs::relative(path, PZ_SOURCE_DATA).generic_string();
      const std::string bytes = ReadWhole(path);
      sample.Add(key, bytes.data(), static_cast<uint32_t>(bytes.size()));
      if (key.rfind("infos/", 0) != 0) continue;
      sampleBytes += bytes.size();
      const std::string tenfold = TenfoldFile(bytes, key);
      // What is generated must run as its sample does.
      script::LuaState* check = script::CreateLuaState(false);
      if (!check || !script::RunScriptBuffer(tenfold, key, check))
        std::fprintf(stderr, "the tenfold %s does not run\n", key.c_str());
      script::CloseLuaState(check);
      generatedBytes += tenfold.size();
      generated.Add(key, tenfold.data(), static_cast<uint32_t>(tenfold.size()));
    }
    sample.Finish();
    generated.Finish();
    vfs::InstallDataFiles();
  }
  ~Games() {
    vfs::UninstallDataFiles();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

Games& TheGames() {
  static Games games;
  return games;
}

// From the archive's mounting to the last table built; every table is read
// anew, the archive's entry cache cold.
void LoadAll(benchmark::State& state, const std::string& archive, size_t tableBytes) {
  vfs::FileSystem& files = vfs::FileSystem::Instance();
  for (auto _ : state) {
    hom::DestroyDesignTables();
    files.UnmountAll();
    files.MountArchive(archive);
    hom::LoadDesignTables();
  }
  state.counters["items"] = static_cast<double>(hom::ItemData::Instance()->Count());
  state.counters["table_KiB"] = static_cast<double>(tableBytes) / 1024.0;
  hom::DestroyDesignTables();
  files.UnmountAll();
}

void BM_SampleGameTables(benchmark::State& state) {
  Games& games = TheGames();
  LoadAll(state, games.sampleArchive, games.sampleBytes);
}
BENCHMARK(BM_SampleGameTables)->Unit(benchmark::kMillisecond);

void BM_TenfoldGameTables(benchmark::State& state) {
  Games& games = TheGames();
  LoadAll(state, games.generatedArchive, games.generatedBytes);
}
BENCHMARK(BM_TenfoldGameTables)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::InitializeInterleaved(argc, argv, 3);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double sampleMs = reporter.RealTime("BM_SampleGameTables");
  const double tenfoldMs = reporter.RealTime("BM_TenfoldGameTables");
  if (sampleMs > 0.0) std::printf("\nthe sample game's tables: %.1f ms (trimmed mean)\n", sampleMs);
  if (tenfoldMs > 0.0)
    std::printf("a game ten times the sample: %.1f ms (trimmed mean; goal under 200 ms) %s\n", tenfoldMs,
                tenfoldMs < 200.0 ? "MET" : "NOT MET");
  benchmark::Shutdown();
  return 0;
}
