// The archive tool packing a folder beside a literal "tar czf" of the same
// tree (gzip at its own default level, as a packager would run it): the sample game's data/ and a generated tree
// of 2,000 files and about 52 MB (text-like and noisy files of 1 to 50 KB).
// The two run in turns (arc, tar, arc, tar ...), timed from outside from the
// start of the process to its end, and are judged on the ratio of the
// totals and the trimmed mean of the per-pair ratios (goal: arc no slower
// than tar).
//
// Usage: taskset -c 0,1 bench_arc_pack [pairs]

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "bench/smoke.h"

namespace {

namespace fs = std::filesystem;

// The generated tree: 40 folders of 50 files (one folder in the short run),
// the same bytes every run.
uint64_t MakeTree(const fs::path& root) {
  const int files = bench::SmokeOr(2000, 50);
  static const char* const kWords[] = {"harbor", "lamp",  "keeper", "tide",  "rope", "anchor", "gull",
                                       "fog",    "stone", "north",  "wharf", "sail", "crate",  "bell"};
  uint64_t state = 0x9E3779B97F4A7C15ull, total = 0;
  auto next = [&state]() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::string bytes;
  for (int f = 0; f < files; ++f) {
    const fs::path folder = root / ("folder_" + std::to_string(f / 50));
    fs::create_directories(folder);
    const size_t size = 1024 + next() % (50 * 1024);
    bytes.clear();
    if (f % 3 == 2) {
      // Noise, as packed images and sounds are: stored raw.
      while (bytes.size() < size) bytes.push_back(static_cast<char>(next()));
    } else {
      while (bytes.size() < size) {
        bytes += kWords[next() % 14];
        bytes += (next() % 9 == 0) ? "\n" : " ";
      }
      bytes.resize(size);
    }
    std::ofstream(folder / ("file_" + std::to_string(f) + (f % 3 == 2 ? ".bin" : ".lua")), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    total += size;
  }
  return total;
}

// Wall seconds of one run, or -1.
double TimeRun(const std::vector<std::string>& argv) {
  bench::Child child;
  if (!child.Start(argv, {})) return -1.0;
  const int code = child.Wait();
  if (code != 0) {
    std::fprintf(stderr, "%s failed (%d)\n", argv[0].c_str(), code);
    return -1.0;
  }
  return bench::Now() - child.started;
}

bool Compare(const char* what, const std::string& tree, const fs::path& scratch, int pairs) {
  const std::string arc = (scratch / "out.arc").string(), tgz = (scratch / "out.tgz").string();
  bench::Pairs times;
  for (int round = -1; round < pairs; ++round) {
    const double a = TimeRun({PZ_ARC_TOOL, "pack", tree, arc});
    const double t = TimeRun({"/usr/bin/tar", "czf", tgz, "-C", tree, "."});
    if (a < 0.0 || t < 0.0) return false;
    if (round >= 0) times.Add(a, t);
  }
  std::printf("%s: arc %.3f s, tar czf %.3f s a run; archive %ju bytes, tar.gz %ju bytes\n", what,
              times.TotalA() / pairs, times.TotalB() / pairs, static_cast<uintmax_t>(fs::file_size(arc)),
              static_cast<uintmax_t>(fs::file_size(tgz)));
  bench::PrintVerdict("  arc / tar", times, 1.0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (pairs <= 0) {
    std::fprintf(stderr, "usage: %s [pairs]\n", argv[0]);
    return 2;
  }
  char scratch[] = "/tmp/pz2_arc_bench_XXXXXX";
  if (!mkdtemp(scratch)) return 1;
  const fs::path root = scratch;
  const uint64_t bytes = MakeTree(root / "tree");
  std::printf("%d pairs after one warm-up pair, taken in turns\n", pairs);
  bool ok = Compare("sample data/", PZ_SOURCE_DATA, root, pairs);
  char what[64];
  std::snprintf(what, sizeof what, "%d files, %.1f MB", bench::SmokeOr(2000, 50), static_cast<double>(bytes) / 1e6);
  ok = ok && Compare(what, (root / "tree").string(), root, pairs);
  fs::remove_all(root);
  return ok ? 0 : 1;
}
