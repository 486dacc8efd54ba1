// The start of the game beside the least a program with a window must do:
// the built pz2 runs without its splash pages ("--no-splash --until-state
// main_menu") until its main menu has drawn a frame, and this bench, started
// again as "--bare-window", opens an SDL window of the game's size with an
// OpenGL 3.3 context, clears it and swaps it once. Both
// are timed from outside, from the start of the process to the line it
// prints at its first frame, in turns (game, bare, game, bare ...), and
// judged on the ratio of the totals and the trimmed mean of the per-pair
// ratios (goal: the game within 2x of the bare window).
//
// Usage: bench_boot_menu [pairs [other-pz2]]   (under a display: xvfb-run,
// or with SDL_VIDEODRIVER=offscreen; "taskset -c 0,1" pins both sides).
// With another build's pz2 (its program folder complete), that one starts
// in the same turns too, and its ratio is printed beside: a before and an
// after under the same load.

#include <SDL2/SDL.h>
#define GL_GLEXT_PROTOTYPES 0
#include <GL/glcorearb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "bench/smoke.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr const char* kBareLine = "first frame of the bare window";
constexpr const char* kGameLine = "first frame of main_menu";

// The least a program with a window does before its first frame: an SDL
// window of the game's size with an OpenGL 3.3 context, cleared and swapped
// once.
int BareWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  auto clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear"));
  auto finish = reinterpret_cast<PFNGLFINISHPROC>(SDL_GL_GetProcAddress("glFinish"));
  if (!context || !clearColor || !clear || !finish) {
    std::fprintf(stderr, "no OpenGL 3.3 window: %s\n", SDL_GetError());
    return 1;
  }
  clearColor(0.2f, 0.4f, 0.6f, 1.0f);
  clear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  finish();
  std::printf("%s\n", kBareLine);
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// One start of a side: the seconds to its first frame, or -1.
double TimeStart(const std::vector<std::string>& argv, const std::vector<std::string>& env, const char* line,
                 const std::string& folder) {
  bench::Child child;
  if (!child.Start(argv, env, folder)) return -1.0;
  const double seconds = child.AwaitLine(line, 60.0);
  if (seconds < 0.0) {
    std::fprintf(stderr, "%s: no \"%s\" (output: %s)\n", argv[0].c_str(), line, child.pending.c_str());
    child.Stop();
    return -1.0;
  }
  return child.Wait() == 0 ? seconds : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow();
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 7;
  if (pairs <= 0) {
    std::fprintf(stderr, "usage: %s [pairs]\n", argv[0]);
    return 2;
  }
  // One save folder and one cache for every start, as a player's second
  // start finds them; the warm-up round makes them.
  char home[] = "/tmp/pz2_boot_bench_XXXXXX";
  if (!mkdtemp(home)) return 1;
  const std::vector<std::string> env = {std::string("XDG_DATA_HOME=") + home + "/data",
                                        std::string("XDG_CACHE_HOME=") + home + "/cache", "SDL_AUDIODRIVER=dummy"};
  const fs::path program = PZ_PROGRAM;
  const std::vector<std::string> game = {program.string(), "--no-splash", "--until-state",
                                         "main_menu",      "--frames",    "100000"};
  const std::vector<std::string> bare = {fs::canonical("/proc/self/exe").string(), "--bare-window"};
  const std::string folder = program.parent_path().string();
  std::vector<std::string> other;
  if (argc > 2) {
    other = game;
    other[0] = fs::absolute(argv[2]).string();
  }
  bench::Pairs times, otherTimes;
  bool failed = false;
  // The short run has no warm-up pair.
  for (int round = bench::SmokeOr(-1, 0); round < pairs && !failed; ++round) {
    const double g = TimeStart(game, env, kGameLine, folder);
    const double o = other.empty() ? 0.0 : TimeStart(other, env, kGameLine, fs::path(other[0]).parent_path().string());
    const double b = TimeStart(bare, env, kBareLine, folder);
    if (g < 0.0 || b < 0.0 || o < 0.0) failed = true;
    else if (round >= 0) {
      times.Add(g, b);
      if (!other.empty()) otherTimes.Add(o, b);
    }
  }
  fs::remove_all(home);
  if (failed) return 1;
  if (!other.empty()) {
    std::printf("%s to its main menu: %.3f s a start (total %.3f s)\n", other[0].c_str(), otherTimes.TotalA() / pairs,
                otherTimes.TotalA());
    bench::PrintVerdict("other game / bare window", otherTimes, 2.0);
  }
  std::printf("start to the first frame, %d pairs after one warm-up pair, taken in turns\n", pairs);
  std::printf("game to its main menu : %.3f s a start (total %.3f s)\n", times.TotalA() / pairs, times.TotalA());
  std::printf("bare GL 3.3 window    : %.3f s a start (total %.3f s)\n", times.TotalB() / pairs, times.TotalB());
  bench::PrintVerdict("game / bare window", times, 2.0);
  return 0;
}
