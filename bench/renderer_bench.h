#pragma once
// What the drawing benchmarks share: the renderer opened headless
// (SDL_VIDEODRIVER=offscreen) on the 1366 x 768 virtual screen through the
// real OpenGL device, and a reporter that keeps each run's times for the
// closing lines that compare two runs.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/recording_device.h"

namespace bench {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;

// Opens the renderer at kWidth x kHeight as the process's renderer; null,
// with the reason, when it cannot. Graphics::Destroy ends it.
// The host of the benches' renderers: the bench's screen size.
class BenchHost : public gfx::GraphicsHost {
 public:
  int32_t BaseWidth() override { return kWidth; }
  int32_t BaseHeight() override { return kHeight; }
  static BenchHost& Instance() {
    static BenchHost host;
    return host;
  }
};

inline Dx9Graphics* OpenRenderer(std::string& why) {
  Graphics::SetHost(&BenchHost::Instance());
  auto system = platform::gfx::CreateHeadlessGlSystem(kWidth, kHeight, &why);
  if (!system) return nullptr;
  auto* graphics = new Dx9Graphics(std::move(system));
  Graphics::SetInstance(graphics);
  graphics->RegisterImageFormats();
  if (!graphics->Init() || !graphics->OpenDisplay(kWidth, kHeight, false)) {
    why = "the renderer did not open its display";
    return nullptr;
  }
  return graphics;
}

// Opens the renderer at kWidth x kHeight on the recording device (every
// draw kept with its state), as the process's renderer; null, with the
// reason, when it cannot. Graphics::Destroy ends it.
inline Dx9Graphics* OpenRecordingRenderer(std::string& why) {
  Graphics::SetHost(&BenchHost::Instance());
  auto* graphics = new Dx9Graphics(platform::gfx::CreateRecordingSystem());
  Graphics::SetInstance(graphics);
  graphics->RegisterImageFormats();
  if (!graphics->Init() || !graphics->OpenDisplay(kWidth, kHeight, false)) {
    why = "the recording renderer did not open";
    return nullptr;
  }
  return graphics;
}

// Keeps the real and the CPU time of each run (in the run's unit) under its
// function's name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred && r.iterations > 0) {
        realTime[r.run_name.function_name] = r.GetAdjustedRealTime();
        cpuTime[r.run_name.function_name] = r.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  // a's real time over b's; -1 when either did not run.
  double Ratio(const std::string& a, const std::string& b) const {
    const auto x = realTime.find(a), y = realTime.find(b);
    return x != realTime.end() && y != realTime.end() && y->second > 0.0 ? x->second / y->second : -1.0;
  }

  std::map<std::string, double> realTime;
  std::map<std::string, double> cpuTime;
};

// The drawing benches' start: the log kept quiet and SDL's video up (the
// offscreen driver serves headless runs). False after saying why on stderr.
inline bool StartVideo() {
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  std::fprintf(stderr, "no video: %s (run with SDL_VIDEODRIVER=offscreen)\n", SDL_GetError());
  return false;
}

// Runs a frame of the thing measured beside the bare frame it is compared
// with, each for two seconds, into the reporter.
inline void RunPair(int& argc, char** argv, const char* measured, void (*measuredFrame)(benchmark::State&),
                    const char* bare, void (*bareFrame)(benchmark::State&), RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark(measured, measuredFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RegisterBenchmark(bare, bareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

// The frame benches' start: the frame count of the command line (300
// without one), the two-core setting of the software rasteriser unless
// given (LP_NUM_THREADS=2), and SDL's video up. -1 after the usage for a
// bad count, 0 when the video cannot start.
inline int StartFrameBench(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: %s [frames]\n", argv[0]);
    return -1;
  }
  setenv("LP_NUM_THREADS", "2", 0);
  return StartVideo() ? frames : 0;
}

// Frames a second of the frames run in three rounds, continuing the
// sequence; the best round's rate is kept, so a busy moment of the machine
// does not count against one side alone.
inline double BestRate(int frames, const std::function<void(int)>& frame) {
  auto seconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  const int round = std::max(frames / 3, 1);
  double best = 0.0;
  for (int r = 0, i = 0; r < 3; ++r) {
    const double start = seconds();
    for (int k = 0; k < round; ++k) frame(i++);
    best = std::max(best, round / (seconds() - start));
  }
  return best;
}

}  // namespace bench
