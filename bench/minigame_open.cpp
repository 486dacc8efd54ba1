// A minigame's first opening on the sample data, headless (SDL_VIDEODRIVER=
// offscreen), set up as the game sets itself up (the framework, the game's
// policy through its registration, a store with a player's profile and the
// game's own in-game state standing in the hall): every minigame of the
// minigame table is opened once over the hall as its trigger opens it, and
// timed from the click (the start call an item's action makes) to the end
// of the first frame that draws it (its overlay opened or animating, the
// frame presented and finished), then closed again. Nothing of a minigame
// is loaded before its opening; what minigames share (fonts, panels) is
// loaded by the first.
//
// Prints each opening, split into the start call and the frames up to the
// first drawn one, then min / median / max over all of them and how many
// miss the goal of under 100 ms. Minigames whose kind the game does not
// make are listed and left out. Run on two cores: LP_NUM_THREADS=0 (set
// when not given) and, for the process, taskset -c 0,1.
//
// Usage: bench_minigame_open [no-precache] [no-layer-cache] [minigame ...]
// "no-precache" leaves the background loader stopped, "no-layer-cache" has
// the rooms draw every layer themselves; named minigames are the only ones
// opened, in the table's order.

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/program_run.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "bench/smoke.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_sys_opt.h"
#include "game/states/pz2_game_state.h"
#include "hom/data/minigame_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/root/hom_framework.h"
#include "platform/gfx/software_rasterizer.h"
#include "res/background_loader.h"
#include "res/resman.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kGoalMs = 100.0;

void Frame(Dx9Graphics* g, HOMGameState& state, void (*finish)()) {
  state.Tick(kStep);
  ui::UIManager::Instance().Tick(kStep);
  g->BeginScene();
  g->ResetRenderStates();
  g->Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  state.RenderScene();
  ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
  state.RenderOverlay();
  g->EndScene();
  g->Present();
  finish();
}

// The open minigame's overlay once it shows: opened, or in its opening
// animation; null before.
hom::HOMOverlay* ShownMinigame() {
  hom::HOMOverlay* overlay = HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame);
  return overlay && (overlay->opened || overlay->IsAnimating()) ? overlay : nullptr;
}

struct Opening {
  std::string name;
  double start = 0.0, frames = 0.0;
  int frameCount = 0;
  double Total() const { return start + frames; }
};

}  // namespace

int main(int argc, char** argv) {
  bool precache = true;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "no-precache") precache = false;
    else if (std::string(argv[i]) == "no-layer-cache") hom::HOMRoom::SetLayerCaching(false);
    else only.push_back(argv[i]);
  }
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo() || !bench::EnterSampleData()) return 1;
  util::Log::Instance().SetHoldUntilOpen(false);
  std::string why;
  Dx9Graphics* g = bench::OpenRenderer(why);
  if (!g) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pz2_bench_mgopen_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  int result = 0;
  std::vector<Opening> openings;
  std::vector<std::string> notOpened;
  {
    auto framework = std::make_unique<hom::HOMFramework>();
    auto* policy = new PZ2SysOpt;
    policy->Init();
    policy->RegisterContent();
    if (!precache) vfs::BackgroundLoader::Instance().Stop();
    PZ2GameRMS store(folder.string() + "/", "bench");
    store.Load();
    store.AddProfile("Bench", "english", "");
    pz2::PZ2GameState::SetOffersTutorial(false);
    hom::MinigameData* minigames = hom::MinigameData::Instance();
    std::vector<std::string> games;
    for (int i = 0; minigames && i < minigames->Count(); ++i) {
      const std::string& name = minigames->GetAt(i)->name;
      if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) games.push_back(name);
    }
    // The short run opens a few, enough to see the bench still runs.
    if (bench::Smoke() && games.size() > 3) games.resize(3);
    {
      pz2::PZ2GameState state(nullptr);
      state.SetEntryRoom("hall");
      state.Enter();
      for (int i = 0; i < 5 || state.IsBusy(); ++i) Frame(g, state, finish);
      if (!state.GetRoom()) {
        std::fprintf(stderr, "the hall did not load\n");
        result = 1;
      }
      hom::HOMMinigameServices& services = hom::HOMMinigameServices::Get();
      for (size_t n = 0; n < games.size() && result == 0; ++n) {
        const std::string& name = games[n];
        Opening o;
        o.name = name;
        const double clicked = bench::Now();
        const bool open = services.StartMinigame(state.GetRoom(), name, "", "");
        const double started = bench::Now();
        if (!open) {
          notOpened.push_back(name);
          continue;
        }
        o.start = (started - clicked) * 1000.0;
        hom::HOMOverlay* shown = nullptr;
        for (int i = 0; i < 120 && !shown; ++i) {
          Frame(g, state, finish);
          ++o.frameCount;
          shown = ShownMinigame();
        }
        o.frames = (bench::Now() - started) * 1000.0;
        if (!shown) {
          std::fprintf(stderr, "the minigame %s did not show in %d frames\n", name.c_str(), o.frameCount);
          result = 1;
          break;
        }
        openings.push_back(o);
        for (int i = 0; i < 30; ++i) Frame(g, state, finish);
        services.CloseMinigame(state.GetRoom(), nullptr, name, true);
        for (int i = 0; i < 240 && (state.IsBusy() || HOMPopupManager::Instance().FindOverlay(
                                                          std::string(), hom::HOMOverlay::kTypeMinigame));
             ++i)
          Frame(g, state, finish);
        for (int i = 0; i < 5; ++i) Frame(g, state, finish);
      }
      state.Exit();
    }
    ui::UIManager::Instance().DeleteAllPanels();
    HOMPopupManager::Destroy();
    hom::HOMRoomCache::Instance().DeleteFreeRooms();
    policy->Shutdown();
    delete policy;
    framework.reset();
  }
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  util::SetDataFiles(nullptr);
  SDL_Quit();
  if (result != 0) return result;
  if (openings.empty()) {
    std::fprintf(stderr, "no minigame opened\n");
    return 1;
  }

  std::printf("first opening of each minigame over the hall, click to first drawn frame, precaching %s, "
              "still layers cached %s\n",
              precache ? "on" : "off", hom::HOMRoomLayerCache::IsEnabled() ? "on" : "off");
  std::printf("  %-28s %9s %9s %7s %9s\n", "minigame", "start ms", "frames ms", "frames", "total ms");
  for (const Opening& o : openings)
    std::printf("  %-28s %9.2f %9.2f %7d %9.2f%s\n", o.name.c_str(), o.start, o.frames, o.frameCount, o.Total(),
                o.Total() < kGoalMs ? "" : "  over");
  if (!notOpened.empty()) {
    std::printf("not opened (the game makes no class of their kinds):");
    for (const std::string& name : notOpened) std::printf(" %s", name.c_str());
    std::printf("\n");
  }
  std::vector<double> totals;
  for (const Opening& o : openings) totals.push_back(o.Total());
  std::sort(totals.begin(), totals.end());
  const size_t over =
      static_cast<size_t>(std::count_if(totals.begin(), totals.end(), [](double t) { return t >= kGoalMs; }));
  const auto slowest = std::max_element(openings.begin(), openings.end(),
                                        [](const Opening& a, const Opening& b) { return a.Total() < b.Total(); });
  std::printf("%zu minigames: min %.2f / median %.2f / max %.2f ms (%s); %zu at or over %.0f ms\n", totals.size(),
              totals.front(), totals[totals.size() / 2], totals.back(), slowest->name.c_str(), over, kGoalMs);
  std::printf("goal: every first opening under %.0f ms %s\n", kGoalMs, over == 0 ? "MET" : "NOT MET");
  return 0;
}
