// The start of the game beside a bare window that draws what the game's
// first menu frame shows: the built pz2 runs without its splash pages
// ("--no-splash --until-state main_menu") until its main menu has drawn a
// frame, and this bench, started again as "--bare-window PICTURE", opens an
// SDL window of the game's size with an OpenGL 3.3 context, reads and
// decodes the menu's first frame (as the renderer decodes its pictures),
// makes a texture of it, draws it once over the window with raw OpenGL and
// swaps. The picture is the game's own screenshot of that frame, taken
// once before the timing by a start with "--screenshot" (every frame is
// shot, the last is the menu's first). Both sides are timed from outside,
// from the start of the process to the line it prints at its first frame,
// in turns (game, bare, game, bare ...), and judged on the ratio of the
// totals and the trimmed mean of the per-pair ratios (goal: the game
// within 2x of the bare window).
//
// Usage: bench_boot_menu [pairs [other-pz2]]   (under a display: xvfb-run,
// or with SDL_VIDEODRIVER=offscreen; "taskset -c 0,1" pins both sides).
// With another build's pz2 (its program folder complete), that one starts
// in the same turns too, and its ratio is printed beside: a before and an
// after under the same load.

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "bench/raw_gl.h"
#include "bench/smoke.h"
#include "platform/gfx/image/image_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr const char* kBareLine = "first frame of the bare window";
constexpr const char* kShotName = "menu_first_frame.png";
constexpr const char* kGameLine = "first frame of main_menu";

// A bare program that shows the menu's first frame: an SDL window of the
// game's size with an OpenGL 3.3 context, the frame's picture read,
// decoded and made a texture, drawn once over the window and swapped.
int BareWindow(const char* picture) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 1;
  }
  std::string why;
  int result = 1;
  {
    bench::RawGl gl;
    if (!gl.Open(kWidth, kHeight, why, true)) {
      std::fprintf(stderr, "no OpenGL 3.3 window: %s\n", why.c_str());
    } else {
      std::ifstream in(picture, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      platform::gfx::ImageRecord image;
      if (bytes.empty() || !platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image) || image.levels.empty()) {
        std::fprintf(stderr, "%s: not a picture\n", picture);
      } else {
        const platform::gfx::ImageRecord::Level& level = image.levels[0];
        std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
        for (uint32_t y = 0; y < image.height; ++y)
          std::memcpy(&pixels[static_cast<size_t>(y) * image.width], &level.bytes[y * level.pitch], image.width * 4);
        const GLuint texture = gl.MakeTexture(static_cast<int>(image.width), static_cast<int>(image.height), pixels);
        const float right = static_cast<float>(kWidth) - 0.5f, bottom = static_cast<float>(kHeight) - 0.5f;
        const bench::RawVertex quad[6] = {{-0.5f, -0.5f, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f},
                                          {right, -0.5f, 0.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
                                          {-0.5f, bottom, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 1.0f},
                                          {right, -0.5f, 0.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
                                          {right, bottom, 0.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
                                          {-0.5f, bottom, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 1.0f}};
        gl.BeginFrame(0.0f, 0.0f, 0.0f);
        gl.Draw(texture, GL_TRIANGLES, quad, 6);
        gl.EndFrame();
        std::printf("%s\n", kBareLine);
        std::fflush(stdout);
        result = 0;
      }
    }
  }
  SDL_Quit();
  return result;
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
  if (argc > 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(argv[2]);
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
  const std::string folder = program.parent_path().string();
  // The menu's first frame as the game draws it: every frame of one start
  // is shot, and the start ends with the menu's first.
  const std::string shot = std::string(home) + "/" + kShotName;
  std::vector<std::string> shooting = {program.string(), "--no-splash", "--until-state", "main_menu",
                                       "--screenshot", shot};
  if (TimeStart(shooting, env, kGameLine, folder) < 0.0 || !fs::exists(shot)) {
    std::fprintf(stderr, "no picture of the menu's first frame\n");
    fs::remove_all(home);
    return 1;
  }
  const std::vector<std::string> bare = {fs::canonical("/proc/self/exe").string(), "--bare-window", shot};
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
  std::printf("bare GL 3.3 window drawing the menu's first frame once: %.3f s a start (total %.3f s)\n",
              times.TotalB() / pairs, times.TotalB());
  bench::PrintVerdict("game / bare window", times, 2.0);
  return 0;
}
