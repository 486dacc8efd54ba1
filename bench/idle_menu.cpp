// An idle main menu in a window: what the game costs while nobody plays,
// beside what drawing exactly 60 of its frames a second costs. Under an X
// display (Xvfb), with the window given the focus by xdotool as a player's
// click would:
//  - the built pz2 ("--no-splash") sits on its main menu; the CPU seconds
//    it uses over 20 s of wall time (after 3 s to settle) give its cost per
//    second;
//  - the cost of one of its frames is the CPU the game uses for 600 frames
//    more: one run of 720 frames ("--frames") less one of 120, both focused;
//    60 times that, or all the cores the bench may run on when 60 frames a
//    second need more than they have, is the reference.
// Goal: the idle menu costs no more a second than the reference.
//
// Usage: xvfb-run -a -s "-screen 0 1600x900x24" taskset -c 0,1 bench_idle_menu [seconds]

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/program_run.h"
#include "bench/smoke.h"

namespace {

namespace fs = std::filesystem;

// Gives the game's window the keyboard focus once it is shown.
bool FocusGameWindow(pid_t pid) {
  const std::string command = "timeout 30 xdotool search --sync --onlyvisible --pid " + std::to_string(pid) +
                              " windowfocus >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

int main(int argc, char** argv) {
  const double window = argc > 1 ? std::atof(argv[1]) : 20.0;
  if (window <= 0.0) {
    std::fprintf(stderr, "usage: %s [seconds]\n", argv[0]);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "no X display: run under xvfb-run\n");
    return 1;
  }
  char home[] = "/tmp/pz2_idle_bench_XXXXXX";
  if (!mkdtemp(home)) return 1;
  const std::vector<std::string> env = {std::string("XDG_DATA_HOME=") + home + "/data",
                                        std::string("XDG_CACHE_HOME=") + home + "/cache", "SDL_AUDIODRIVER=dummy",
                                        "SDL_VIDEODRIVER=x11"};
  const fs::path program = PZ_PROGRAM;
  const std::string folder = program.parent_path().string();
  bool failed = false;

  // The CPU of a run of so many frames.
  auto framesRun = [&](int frames) {
    bench::Child child;
    if (!child.Start({program.string(), "--no-splash", "--frames", std::to_string(frames)}, env, folder)) return -1.0;
    if (!FocusGameWindow(child.pid)) std::fprintf(stderr, "the game's window could not be focused\n");
    double cpu = -1.0;
    if (child.Wait(&cpu) != 0) return -1.0;
    return cpu;
  };
  // The warm-up start makes the save folder and the cache; the short run
  // has none and runs fewer frames.
  if (!bench::Smoke()) framesRun(10);
  const int shortFrames = bench::SmokeOr(120, 10), longFrames = bench::SmokeOr(720, 40);
  const double shortRun = framesRun(shortFrames);
  const double longRun = framesRun(longFrames);
  if (shortRun < 0.0 || longRun < 0.0) failed = true;
  const double perFrame = (longRun - shortRun) / (longFrames - shortFrames);

  bench::Child idle;
  double perSecond = -1.0;
  if (!failed && idle.Start({program.string(), "--no-splash"}, env, folder)) {
    if (!FocusGameWindow(idle.pid)) std::fprintf(stderr, "the game's window could not be focused\n");
    Pause(bench::SmokeOr(3.0, 0.5));
    idle.Drain();
    const double c0 = idle.CpuSeconds(), t0 = bench::Now();
    Pause(window);
    const double c1 = idle.CpuSeconds(), t1 = bench::Now();
    perSecond = (c1 - c0) / (t1 - t0);
    if (idle.Stop() != 0) std::fprintf(stderr, "the idle game did not end cleanly\n");
  } else {
    failed = true;
  }
  fs::remove_all(home);
  if (failed || perSecond < 0.0) {
    std::fprintf(stderr, "the game did not run\n");
    return 1;
  }
  // The game cannot use more CPU a second than the cores it runs on give.
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int coreCount = sched_getaffinity(0, sizeof(cores), &cores) == 0 ? CPU_COUNT(&cores) : 0;
  const double sixty = 60.0 * perFrame;
  const double reference = coreCount > 0 ? std::min(sixty, static_cast<double>(coreCount)) : sixty;
  std::printf("idle main menu, focused, %.0f s: %.3f CPU seconds a second (%.0f%% of a core)\n", window, perSecond,
              perSecond * 100.0);
  std::printf("one frame of the menu: %.2f ms of CPU (%d frames less %d); 60 a second: %.3f CPU seconds a second\n",
              perFrame * 1000.0, longFrames, shortFrames, sixty);
  std::printf("the bench's %d cores: %d CPU seconds a second; the reference: %.3f\n", coreCount, coreCount, reference);
  std::printf("frames a second while idle (CPU a second over CPU a frame): %.1f\n", perSecond / perFrame);
  std::printf("ratio: %.3f (idle / the reference; goal at most 1.0) %s\n", perSecond / reference,
              perSecond <= reference ? "MET" : "NOT MET");
  return 0;
}
