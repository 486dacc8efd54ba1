#pragma once
// What the drawing benchmarks share: the renderer opened headless
// (SDL_VIDEODRIVER=offscreen) on the 1366 x 768 virtual screen through the
// real OpenGL device, and a reporter that keeps each run's times for the
// closing lines that compare two runs.

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"
#include "platform/gfx/gl_system.h"

namespace bench {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;

// Opens the renderer at kWidth x kHeight as the process's renderer; null,
// with the reason, when it cannot. Graphics::Destroy ends it.
inline Dx9Graphics* OpenRenderer(std::string& why) {
  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return kWidth; }
    int32_t BaseHeight() override { return kHeight; }
  };
  static Host host;
  Graphics::SetHost(&host);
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

}  // namespace bench
