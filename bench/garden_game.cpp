// The in-game frame in the garden on the sample data, headless
// (SDL_VIDEODRIVER=offscreen), set up as the game sets itself up (the
// framework, the game's policy through its registration, a store with a
// player's profile and the game's own in-game state with its camera)
// and drawn the way a player sees it: each frame the state's tick and its
// whole drawing (the room, the game screen's panel with its inventory bar,
// buttons, hint and message line, the overlays and the pointer), presented
// and finished.
//
// Timed: the garden alone, then each minigame or close-up the garden opens
// (every minigame whose trigger is an item of the garden, and the close-ups
// opened from anywhere) standing open and still over it, each opened as its
// trigger opens it and closed again after. For each case min / median / max
// of the frames against a frame at 30 frames a second (33.3 ms).
// No raw OpenGL replay stands beside these: the game cannot be started a
// second time in one process after a recording renderer has gone (a
// particle picture outlives it); bench_room_garden compares the room's
// layer drawing with raw OpenGL.
// Run on two cores: LP_NUM_THREADS=0 (set when not given) and, for the
// process, taskset -c 8,9.
//
// Usage: bench_garden_game [frames a case=40] [no-layer-cache] [parts] [minigame ...]
// "no-layer-cache" has the rooms draw every layer themselves, "parts"
// prints where each case's frame goes; named minigames are the only ones
// opened ("none" opens none).

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/bench_game.h"
#include "bench/program_run.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "bench/smoke.h"
#include "app/abstract_camera.h"
#include "game/states/pz2_game_state.h"
#include "hom/data/minigame_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/room/hom_room.h"
#include "platform/gfx/software_rasterizer.h"
#include "res/background_loader.h"
#include "res/resman.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kFrameBudgetMs = 1000.0 / 30.0;

// The game's camera, as the application makes it.
std::unique_ptr<camera::FbCamera> MakeCamera() {
  auto camera = std::make_unique<camera::FbCamera>(math::Vec3(0.0f, 0.0f, 0.0f), math::Vec3(0.0f, 0.0f, 1.0f),
                                                   math::Vec3(0.0f, 1.0f, 0.0f), 60.0f, 1.0f, 1.0f, 5000.0f);
  camera->SetClearColour(0xFF000000u);
  camera->LookAt({0.0f, 20.0f, -20.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  camera->SetProjection(5.0f, 4000.0f, 30.0f, 1.3333334f);
  camera->ClearScreen(true, true, true, 1.0f);
  return camera;
}

// The game standing in the garden on the current renderer: set up as the
// game sets itself up, and let go in the reverse order.
class Game {
 public:
  bool Start(std::string& why) {
    camera_ = MakeCamera();
    game_ = std::make_unique<bench::BenchGame>("garden");
    state_ = std::make_unique<pz2::PZ2GameState>(camera_.get());
    state_->SetEntryRoom("garden");
    state_->Enter();
    for (int i = 0; i < 5 || state_->IsBusy(); ++i) Draw();
    if (!state_->GetRoom() || state_->GetRoom()->GetName() != "garden") {
      why = "the garden did not load";
      return false;
    }
    return true;
  }

  void Stop() {
    if (state_) state_->Exit();
    state_.reset();
    game_.reset();
    camera_.reset();
  }

  // A frame as the game's flow runs it, without the presenting's finish.
  void Draw() {
    state_->Tick(kStep);
    state_->Render();
  }

  pz2::PZ2GameState& State() { return *state_; }

 private:
  std::unique_ptr<camera::FbCamera> camera_;
  std::unique_ptr<bench::BenchGame> game_;
  std::unique_ptr<pz2::PZ2GameState> state_;
};

hom::HOMOverlay* OpenMinigame() {
  return HOMPopupManager::Instance().FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame);
}

struct Spread {
  double min = 0.0, median = 0.0, max = 0.0;
};

struct Case {
  std::string name, kind;
  Spread frame;
};

// The minigames the garden opens: those triggered by one of its items, and
// the close-ups that open from anywhere.
std::vector<std::string> GardenMinigames(hom::HOMRoom& garden, const std::vector<std::string>& only) {
  std::vector<std::string> games;
  hom::MinigameData* table = hom::MinigameData::Instance();
  for (int i = 0; table && i < table->Count(); ++i) {
    const hom::MinigameInfo& row = *table->GetAt(i);
    const bool ours = row.triggerItem.empty() ? row.type == "closeup" : garden.FindItem(row.triggerItem) != nullptr;
    if (!ours) continue;
    if (only.empty() || std::find(only.begin(), only.end(), row.name) != only.end()) games.push_back(row.name);
  }
  return games;
}

// Where a frame's time goes: the tick, the scene (the room and what the
// state draws over it), the panel and the overlays, each drawn and finished
// apart; medians in milliseconds.
void PrintParts(pz2::PZ2GameState& state, Dx9Graphics& g, void (*finish)(), int frames) {
  std::vector<double> parts[5];
  for (int f = 0; f < frames; ++f) {
    double t = bench::Now();
    const auto lap = [&](int part) {
      finish();
      const double now = bench::Now();
      parts[part].push_back(1000.0 * (now - t));
      t = now;
    };
    state.Tick(kStep);
    lap(0);
    g.BeginScene();
    g.ResetRenderStates();
    g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
    state.RenderScene();
    lap(1);
    g.SetFiltering(true);
    ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
    lap(2);
    state.RenderOverlay();
    lap(3);
    g.EndScene();
    g.Present();
    lap(4);
  }
  const char* names[] = {"tick", "scene", "panel", "overlays", "present"};
  std::printf("    parts (medians, each finished):");
  for (int i = 0; i < 5; ++i) {
    std::sort(parts[i].begin(), parts[i].end());
    std::printf(" %s %.2f;", names[i], parts[i][parts[i].size() / 2]);
  }
  std::printf("\n");
}

std::string KindOf(const std::string& name) {
  hom::MinigameData* table = hom::MinigameData::Instance();
  for (int i = 0; table && i < table->Count(); ++i)
    if (table->GetAt(i)->name == name) return table->GetAt(i)->type;
  return std::string();
}

}  // namespace

int main(int argc, char** argv) {
  int frames = bench::Smoke() ? 3 : 40;
  bool parts = false;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "no-layer-cache") hom::HOMRoom::SetLayerCaching(false);
    else if (a == "parts") parts = true;
    else if (i == 1 && std::atoi(argv[i]) > 0) frames = std::atoi(argv[i]);
    else only.push_back(a);
  }
  Dx9Graphics* g = bench::OpenGameRenderer();
  if (!g) return 1;
  std::string why;
  bench::GlSide rendererSide;
  rendererSide.Take();
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  int result = 0;
  std::vector<Case> cases;
  std::vector<std::string> notOpened;
  size_t items = 0;
  double readAhead = 0.0;
  {
    Game game;
    if (!game.Start(why)) {
      std::fprintf(stderr, "%s\n", why.c_str());
      result = 1;
    }
    const auto frame = [&] {
      rendererSide.Use();
      game.Draw();
      finish();
    };
    const auto time = [&](int count) {
      std::vector<double> t;
      for (int i = 0; i < count; ++i) {
        const double start = bench::Now();
        frame();
        t.push_back(1000.0 * (bench::Now() - start));
      }
      std::sort(t.begin(), t.end());
      return Spread{t.front(), t[t.size() / 2], t.back()};
    };
    if (result == 0) {
      items = game.State().GetRoom()->GetItems().Size();
      for (int i = 0; i < 10; ++i) frame();
      // The read-ahead of the other rooms' files runs beside the first
      // frames on the same two cores; a player standing in the garden
      // meets the frames after it.
      vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
      const double readStart = bench::Now();
      // (It stops with files still queued once it holds its bound.)
      for (int i = 0; i < 1500 && loader.IsBusy(); ++i) frame();
      readAhead = bench::Now() - readStart;
      for (int i = 0; i < 10; ++i) frame();
      cases.push_back({"garden", "room", time(frames)});
      if (parts) PrintParts(game.State(), *g, finish, 10);
      std::vector<std::string> games = GardenMinigames(*game.State().GetRoom(), only);
      if (only.size() == 1 && only.front() == "none") games.clear();
      if (bench::Smoke() && games.size() > 2) games.resize(2);
      hom::HOMMinigameServices& services = hom::HOMMinigameServices::Get();
      for (const std::string& name : games) {
        if (!services.StartMinigame(game.State().GetRoom(), name, "", "")) {
          notOpened.push_back(name);
          continue;
        }
        // Open and still: its opening animation over, a few frames settled.
        int waited = 0;
        for (; waited < 600; ++waited) {
          frame();
          hom::HOMOverlay* open = OpenMinigame();
          if (open && open->opened && !open->IsAnimating() && !game.State().IsBusy()) break;
        }
        if (waited == 600) {
          std::fprintf(stderr, "the minigame %s did not stand open\n", name.c_str());
          notOpened.push_back(name);
        } else {
          for (int i = 0; i < 10; ++i) frame();
          cases.push_back({name, KindOf(name), time(frames)});
          if (parts) {
            std::printf("  %s\n", name.c_str());
            PrintParts(game.State(), *g, finish, 10);
          }
        }
        services.CloseMinigame(game.State().GetRoom(), nullptr, name, true);
        for (int i = 0; i < 600 && (game.State().IsBusy() || OpenMinigame()); ++i) frame();
        for (int i = 0; i < 5; ++i) frame();
      }
    }
    game.Stop();
  }
  bench::CloseGameRenderer();
  if (result != 0) return result;

  std::printf("the in-game frame in the garden (%zu items), %dx%d, LP_NUM_THREADS=%s, still layers cached %s, "
              "%d frames a case\n",
              items, bench::kWidth, bench::kHeight, std::getenv("LP_NUM_THREADS"),
              hom::HOMRoomLayerCache::IsEnabled() ? "on" : "off", frames);
  std::printf("timed once the read-ahead of the other rooms was done, %.1f s after the garden came in\n", readAhead);
  std::printf("  %-22s %-18s %8s %8s %8s  goal at most %.1f ms at the median\n", "case", "kind", "min", "median",
              "max", kFrameBudgetMs);
  size_t missed = 0;
  for (const Case& c : cases) {
    const bool met = c.frame.median <= kFrameBudgetMs;
    missed += met ? 0 : 1;
    std::printf("  %-22s %-18s %8.2f %8.2f %8.2f  %s\n", c.name.c_str(), c.kind.c_str(), c.frame.min, c.frame.median,
                c.frame.max, met ? "MET" : "NOT MET");
  }
  if (!notOpened.empty()) {
    std::printf("not opened:");
    for (const std::string& name : notOpened) std::printf(" %s", name.c_str());
    std::printf("\n");
  }
  std::vector<double> medians;
  for (const Case& c : cases) medians.push_back(c.frame.median);
  std::sort(medians.begin(), medians.end());
  if (!medians.empty())
    std::printf("%zu cases: medians %.2f / %.2f / %.2f ms (min / median / max); %zu over %.1f ms: %s\n",
                cases.size(), medians.front(), medians[medians.size() / 2], medians.back(), missed, kFrameBudgetMs,
                missed == 0 ? "MET" : "NOT MET");
  return 0;
}
