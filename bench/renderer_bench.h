#pragma once
// What the drawing benchmarks share: the renderer opened headless
// (SDL_VIDEODRIVER=offscreen) on the 1366 x 768 virtual screen through the
// real OpenGL device, and the two sides of a comparison drawn in turns with
// the closing lines that compare them.

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "bench/ratio_reporter.h"
#include "base/log.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/recording_device.h"
#include "platform/gfx/software_rasterizer.h"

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
  // Before the driver opens: the benches that open the renderer first.
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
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

// The drawing benches' start: the log kept quiet and SDL's video up (the
// offscreen driver serves headless runs). False after saying why on stderr.
inline bool StartVideo() {
  for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, 0);
  if (SDL_Init(SDL_INIT_VIDEO) == 0) return true;
  std::fprintf(stderr, "no video: %s (run with SDL_VIDEODRIVER=offscreen)\n", SDL_GetError());
  return false;
}

// One frame of a side of a comparison, drawn and finished.
using Frame = std::function<void()>;

// The close of a renderer's frame that has been drawn: the scene ended and
// presented, then finished (when the bench has glFinish) so that the time of
// the frame holds all of its drawing.
inline void FinishFrame(Dx9Graphics& g, void (*finish)()) {
  g.EndScene();
  g.Present();
  if (finish) finish();
}

// One OpenGL context and its window: the renderer's or the raw side's, made
// current for its side's frames when both sides draw in one process.
struct GlSide {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // SDL returns at once when the pair is current already.
  void Use() const { SDL_GL_MakeCurrent(window, context); }
  // The current window and context become this side's; false when none is.
  bool Take() {
    window = SDL_GL_GetCurrentWindow();
    context = SDL_GL_GetCurrentContext();
    return window != nullptr && context != nullptr;
  }
};

// The per-frame times of the two sides, block by block.
struct PairTimes {
  Pairs wall, cpu;
  int frames = 0;  // frames a block
};

inline double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Draws the two sides in turns, in blocks of so many frames (measured, bare,
// bare, measured, ...) after one block of each to warm up, so that a change
// of the machine's load falls on both sides alike. Both start from what
// their set-up made: neither draws from a state the other left.
inline PairTimes RunInterleaved(const Frame& measured, const Frame& bare, int blocks, int frames) {
  PairTimes times;
  times.frames = frames;
  auto block = [frames](const Frame& f, double& wall, double& cpu) {
    const double w0 = Now(), c0 = ProcessCpuSeconds();
    for (int i = 0; i < frames; ++i) f();
    wall = (Now() - w0) / frames;
    cpu = (ProcessCpuSeconds() - c0) / frames;
  };
  double wa, ca, wb, cb;
  block(measured, wa, ca);
  block(bare, wb, cb);
  for (int i = 0; i < blocks; ++i) {
    if (i % 2 == 0) {
      block(measured, wa, ca);
      block(bare, wb, cb);
    } else {
      block(bare, wb, cb);
      block(measured, wa, ca);
    }
    times.wall.Add(wa, wb);
    times.cpu.Add(ca, cb);
  }
  return times;
}

// The blocks and frames a block from the command line ([blocks] [frames]);
// false after the usage line.
inline bool ReadBlocks(int argc, char** argv, int& blocks, int& frames) {
  blocks = argc > 1 ? std::atoi(argv[1]) : 20;
  frames = argc > 2 ? std::atoi(argv[2]) : 10;
  if (blocks > 0 && frames > 0) return true;
  std::fprintf(stderr, "usage: %s [blocks] [frames a block]\n", argv[0]);
  return false;
}

// Both frame times of a pair, and the ratio on the totals and the trimmed
// mean of the block ratios against the goal; true when the goal is met.
inline bool ReportPair(const char* measured, const char* bare, const char* ratioName, double goal,
                       const PairTimes& t) {
  const int blocks = static_cast<int>(t.wall.a.size());
  std::printf("%d blocks of %d frames a side, taken in turns\n", blocks, t.frames);
  std::printf("%-12s: %.3f ms a frame (%.3f ms on the CPU)\n", measured, 1000.0 * t.wall.TotalA() / blocks,
              1000.0 * t.cpu.TotalA() / blocks);
  std::printf("%-12s: %.3f ms a frame (%.3f ms on the CPU)\n", bare, 1000.0 * t.wall.TotalB() / blocks,
              1000.0 * t.cpu.TotalB() / blocks);
  PrintVerdict(ratioName, t.wall, goal);
  std::printf("on the CPU: ratio %.3f on the totals, %.3f trimmed mean\n", t.cpu.TotalRatio(), t.cpu.TrimmedRatio());
  return t.wall.TotalRatio() <= goal && t.wall.TrimmedRatio() <= goal;
}

// The drawing benches' closing: the pair reported, then the renderer and
// SDL closed.
inline int ClosePair(const char* measured, const char* bare, const char* ratioName, double goal,
                     const PairTimes& t) {
  ReportPair(measured, bare, ratioName, goal, t);
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  SDL_Quit();
  return 0;
}

// The frame benches' start: the frame count of the command line (300
// without one), the software rasteriser without its threads unless given
// (LP_NUM_THREADS=0), and SDL's video up. -1 after the usage for a
// bad count, 0 when the video cannot start.
inline int StartFrameBench(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: %s [frames]\n", argv[0]);
    return -1;
  }
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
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
