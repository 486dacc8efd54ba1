// Reading every entry of a large archive through the file system, against
// zlib's own uncompress of the same streams held in memory. Goal: the archive
// road reaches at least 0.8 of zlib's speed on compressed entries, taken
// between the trimmed means of five repetitions of each side, interleaved.
//
// The data: 2000 entries of 1 to 200 KiB of text-like bytes (about 3:1
// compressible), packed once compressed and once raw with the archive writer.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/ratio_reporter.h"
#include "bench/smoke.h"
#include "res/archive.h"
#include "res/archive_writer.h"
#include "res/vfs.h"

namespace {

// A short run packs a few entries.
const int kEntries = bench::SmokeOr(2000, 20);

struct DataSet {
  std::string folder;
  std::vector<std::string> names;
  std::vector<std::string> packed;  // each entry's zlib stream
  std::vector<uint32_t> sizes;
  uint64_t totalBytes = 0;

  DataSet() {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);

    std::string pattern = (std::filesystem::temp_directory_path() / "pz2bench-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");

    std::mt19937 random(2024);
    static const char* kWords[] = {"room",  "lamp",  "door", "key",    "candle", "mirror", "clock", "shelf",
                                   "chest", "scarf", "book", "letter", "map",    "coin",   "ring",  "feather"};
    std::uniform_int_distribution<uint32_t> sizeOf(1024, 200 * 1024);
    vfs::ArchiveWriter compressed, raw;
    compressed.Open(folder + "/compressed.arc");
    raw.Open(folder + "/raw.arc");
    for (int i = 0; i < kEntries; ++i) {
      const uint32_t size = sizeOf(random);
      std::string bytes;
      bytes.reserve(size + 16);
      while (bytes.size() < size) {
        // Words with random numbers and a little noise: neither trivial nor incompressible.
        bytes += kWords[random() % 16];
        bytes += ' ';
        bytes += std::to_string(random() % 1000);
        if (random() % 4 == 0) bytes += static_cast<char>(random());
        bytes += (random() % 8 == 0) ? '\n' : ' ';
      }
      bytes.resize(size);
      const std::string name = "set" + std::to_string(i % 20) + "/entry" + std::to_string(i) + ".bin";
      names.push_back(name);
      sizes.push_back(size);
      totalBytes += size;
      compressed.Add(name, bytes.data(), size, vfs::ArchiveWriter::Storage::kZlib);
      raw.Add(name, bytes.data(), size, vfs::ArchiveWriter::Storage::kRaw);
    }
    compressed.Finish();
    raw.Finish();

    // zlib's side gets the very streams the archive holds.
    vfs::Archive archive;
    archive.Load(folder + "/compressed.arc");
    std::FILE* f = std::fopen((folder + "/compressed.arc").c_str(), "rb");
    for (const std::string& name : names) {
      uint32_t offset = 0, stored = 0, size = 0;
      archive.GetEntryInfo(name, offset, stored, size);
      std::string z(stored, '\0');
      if (f && std::fseek(f, offset, SEEK_SET) == 0 && std::fread(z.data(), 1, stored, f) == stored)
        packed.push_back(std::move(z));
    }
    if (f) std::fclose(f);
  }
  ~DataSet() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

DataSet& Data() {
  static DataSet data;
  return data;
}

void ReadArchive(benchmark::State& state, const char* file) {
  DataSet& d = Data();
  vfs::FileSystem& fs = vfs::FileSystem::Instance();
  fs.UnmountAll();
  if (!fs.MountArchive(d.folder + "/" + file)) {
    state.SkipWithError("archive did not mount");
    return;
  }
  for (auto _ : state) {
    uint64_t read = 0;
    for (const std::string& name : d.names) {
      vfs::FileBuffer out;
      if (!fs.LoadFile(name, out)) {
        state.SkipWithError("entry missing");
        return;
      }
      read += out.GetSize();
      benchmark::DoNotOptimize(out.GetData());
    }
    if (read != d.totalBytes) state.SkipWithError("wrong byte count");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.totalBytes));
  fs.UnmountAll();
}

void BM_ArchiveCompressed(benchmark::State& state) { ReadArchive(state, "compressed.arc"); }
void BM_ArchiveRaw(benchmark::State& state) { ReadArchive(state, "raw.arc"); }

// zlib alone: the same streams from memory into a fresh buffer each.
void BM_ZlibUncompress(benchmark::State& state) {
  DataSet& d = Data();
  if (d.packed.size() != d.sizes.size()) {
    state.SkipWithError("archive streams not read");
    return;
  }
  for (auto _ : state) {
    for (size_t i = 0; i < d.packed.size(); ++i) {
      std::unique_ptr<uint8_t[]> out(new uint8_t[d.sizes[i]]);
      uLongf length = d.sizes[i];
      if (uncompress(out.get(), &length, reinterpret_cast<const Bytef*>(d.packed[i].data()),
                     static_cast<uLong>(d.packed[i].size())) != Z_OK) {
        state.SkipWithError("uncompress failed");
        return;
      }
      benchmark::DoNotOptimize(out.get());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * d.totalBytes));
}

BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond)->Apply(bench::RunFor<500>);
BENCHMARK(BM_ArchiveCompressed)->Unit(benchmark::kMillisecond)->Apply(bench::RunFor<500>);
BENCHMARK(BM_ArchiveRaw)->Unit(benchmark::kMillisecond)->Apply(bench::RunFor<500>);

}  // namespace

int main(int argc, char** argv) {
  // The sides' repetitions interleaved, so that a change of load during the
  // run moves both alike.
  bench::InitializeInterleaved(argc, argv, 5);
  Data();
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double zlib = reporter.RealTime("BM_ZlibUncompress"), arc = reporter.RealTime("BM_ArchiveCompressed"),
               raw = reporter.RealTime("BM_ArchiveRaw");
  if (zlib > 0.0 && arc > 0.0) {
    const double ratio = zlib / arc;
    std::printf("\nCompressed archive speed / zlib uncompress speed (trimmed means of the interleaved "
                "repetitions): %.2f (goal >= 0.80) %s\n",
                ratio, ratio >= 0.8 ? "MET" : "NOT MET");
  }
  if (zlib > 0.0 && raw > 0.0) std::printf("Raw archive speed / zlib uncompress speed: %.2f\n", zlib / raw);
  benchmark::Shutdown();
  return 0;
}
