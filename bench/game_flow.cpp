// Two times of the game flow, on the sample data:
//  - from the start of the program to the first frame of its main menu:
//    the built pz2 runs headless (SDL_VIDEODRIVER=offscreen) with
//    "--until-state main_menu", which stops it once the menu has drawn its
//    first frame and prints the time since its start; once without the
//    splash pages (the machine's own work; goal below 1 s) and once with
//    them (their fades and stays are the pages' own times);
//  - from a state switch to the new state's first frame: two UI states of
//    the sample data (the main menu with its background scene and the
//    loading screen) switched by the game-flow manager, each switch followed
//    by the new state's tick and one whole frame (goal below 100 ms).
//
// Usage: bench_game_flow [benchmark options]   (SDL_VIDEODRIVER=offscreen)

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/log.h"
#include "bench/renderer_bench.h"
#include "bench/smoke.h"
#include "core/data_files.h"
#include "core/timer.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

namespace fs = std::filesystem;

// Runs pz2 until its main menu's first frame; the milliseconds it reports, or -1.
double StartToMenu(bool splash) {
  char folder[] = "/tmp/pz2_bench_XXXXXX";
  if (!mkdtemp(folder)) return -1.0;
  const fs::path program = PZ_PROGRAM;
  const std::string out = std::string(folder) + "/out.txt";
  const std::string command =
      "cd '" + program.parent_path().string() + "' && env XDG_DATA_HOME='" + folder + "' XDG_CACHE_HOME='" + folder +
      "/cache' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + program.string() +
      "' --until-state main_menu --frames 100000" + (splash ? "" : " --no-splash") + " > '" + out + "' 2>&1";
  const int status = std::system(command.c_str());
  double ms = -1.0;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (FILE* f = std::fopen(out.c_str(), "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "first frame of main_menu after %lf ms", &ms) == 1) break;
      std::fclose(f);
    }
  }
  fs::remove_all(folder);
  return ms;
}

void Start(benchmark::State& state, bool splash) {
  for (auto _ : state) {
    const double ms = StartToMenu(splash);
    if (ms < 0.0) {
      state.SkipWithError("pz2 did not reach its main menu");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}

void BM_StartToMainMenu(benchmark::State& state) { Start(state, false); }
void BM_StartToMainMenuWithSplashPages(benchmark::State& state) {
  // The pages' fades and stays take seconds of their own: the short run
  // leaves them out.
  if (bench::Smoke()) {
    state.SkipWithError("left out of the short run (the splash pages' own times)");
    for (auto _ : state) {
    }
    return;
  }
  Start(state, true);
}
BENCHMARK(BM_StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::RunTimes<5>);
BENCHMARK(BM_StartToMainMenuWithSplashPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::RunTimes<3>);

// Waits until the GPU has drawn the frame (glFinish through SDL's loader).
void (*g_finish)() = nullptr;

// Draws the current state once as a whole frame.
void DrawFrame(Dx9Graphics& g, gameflow::GameState& state) {
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 1.0f, 0, 1, true, false);
  state.RenderContent(true, true);
  g.EndScene();
  g.Present();
  if (g_finish) g_finish();
}

void BM_StateSwitchToFirstFrame(benchmark::State& state) {
  std::string why;
  Dx9Graphics* g = bench::OpenRenderer(why);
  if (!g) {
    state.SkipWithError(why.c_str());
    return;
  }
  g_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  util::DiskDataFiles files(std::string(PZ_SOURCE_DATA) + "/");
  util::SetDataFiles(&files);
  ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  flow.RegisterState("menu", new gameflow::UIState(nullptr, "ui/main_menu.ui", "", ""));
  flow.RegisterState("screen", new gameflow::UIState(nullptr, "ui/loading.ui", "", ""));
  flow.JumpToState("screen");
  bool toMenu = true;
  for (auto _ : state) {
    flow.JumpToState(toMenu ? "menu" : "screen");
    gameflow::GameState* current = flow.GetCurrentState();
    current->Tick(1.0f / 60.0f);
    DrawFrame(*g, *current);
    toMenu = !toMenu;
  }
  flow.Shutdown();
  ui::UIManager::Instance().Reset();
  ui::SpriteSet::Instance().Clear();
  util::SetDataFiles(nullptr);
  Graphics::Destroy();
}
BENCHMARK(BM_StateSwitchToFirstFrame)->Unit(benchmark::kMillisecond)->Apply(bench::RunFor<1000>);

}  // namespace

int main(int argc, char** argv) {
  // Only what goes wrong reaches the console.
  util::Log& log = util::Log::Instance();
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
  bench::InitializeBenchmarks(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
