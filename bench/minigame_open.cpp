// A minigame's first opening on the sample data, headless (SDL_VIDEODRIVER=
// offscreen), set up as the game sets itself up (the framework, the game's
// policy through its registration, a store with a player's profile and the
// game's own in-game state): every minigame of the minigame table is opened
// once as its trigger opens it, and timed from the click (the start call an
// item's action makes) to the end of the first frame that draws it (its
// overlay opened or animating, the frame presented and finished), then
// closed again. A minigame whose room a game room links to (the room of its
// trigger) is opened over that room once the room's read-ahead has done
// what it can (the loader reads nothing more, waited on by its state), and
// again after each minigame closes; the others (reached only from another
// minigame or a chain) are opened over the hall. Nothing of a minigame is
// loaded but what the read-ahead decoded; what minigames share (fonts,
// panels) is loaded by the first.
//
// Prints each opening with the room it was opened over, split into the
// start call and the frames up to the first drawn one, then min / median /
// max over all of them and how many miss the goal of under 100 ms.
// Minigames whose kind the game does not make are listed and left out. Run
// on two cores: LP_NUM_THREADS=0 (set when not given) and, for the process,
// taskset -c 0,1.
//
// Usage: bench_minigame_open [no-precache] [no-layer-cache] [minigame ...]
// "no-precache" leaves the background loader stopped, "no-layer-cache" has
// the rooms draw every layer themselves; named minigames are the only ones
// opened, in the table's order.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/bench_game.h"
#include "bench/program_run.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "bench/smoke.h"
#include "game/states/pz2_game_state.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_loader.h"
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
  std::string over;
  bool fromTrigger = false;
  double start = 0.0, frames = 0.0;
  int frameCount = 0;
  double Total() const { return start + frames; }
};

// For each minigame the game room whose links lead to its room (the first in
// the room table), so the room that holds its trigger; none for a minigame
// reached only from another minigame's room.
std::map<std::string, std::string> TriggerRooms() {
  std::map<std::string, std::string> out;
  hom::RoomData* rooms = hom::RoomData::Instance();
  hom::MinigameData* minigames = hom::MinigameData::Instance();
  for (int r = 0; rooms && minigames && r < rooms->Count(); ++r) {
    const hom::RoomInfo* room = rooms->GetAt(r);
    if (!room || hom::IsMinigameRoom(room->name)) continue;
    std::vector<std::string> linked;
    hom::HOMRoomCache::Instance().CollectLinkedRooms(room, linked);
    for (const std::string& target : linked)
      if (const hom::MinigameRoomInfo* games = minigames->FindRoom(target))
        for (const hom::MinigameInfo* game : games->minigames)
          if (game) out.emplace(game->name, room->name);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bool precache = true;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "no-precache") precache = false;
    else if (std::string(argv[i]) == "no-layer-cache") hom::HOMRoom::SetLayerCaching(false);
    else only.push_back(argv[i]);
  }
  Dx9Graphics* g = bench::OpenGameRenderer();
  if (!g) return 1;
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

  int result = 0;
  std::vector<Opening> openings;
  std::vector<std::string> notOpened;
  {
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    bench::BenchGame game("mgopen", [&] {
      if (!precache) loader.Stop();
      // Only the waits for the read-ahead are shortened; nothing is read
      // while an opening is timed.
      loader.SetPauses(100, 20);
    });
    hom::MinigameData* minigames = hom::MinigameData::Instance();
    std::vector<std::string> games;
    for (int i = 0; minigames && i < minigames->Count(); ++i) {
      const std::string& name = minigames->GetAt(i)->name;
      if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) games.push_back(name);
    }
    // The short run opens a few, enough to see the bench still runs.
    if (bench::Smoke() && games.size() > 3) games.resize(3);
    // The game rooms in the order they are first needed, each followed by
    // the minigames opened over it; those with no trigger room come last,
    // over the hall.
    const std::map<std::string, std::string> triggers = TriggerRooms();
    std::vector<std::pair<std::string, std::vector<std::string>>> plan;
    std::vector<std::string> untriggered;
    for (const std::string& name : games) {
      const auto found = triggers.find(name);
      if (found == triggers.end()) {
        untriggered.push_back(name);
        continue;
      }
      auto at = std::find_if(plan.begin(), plan.end(), [&](const auto& p) { return p.first == found->second; });
      if (at == plan.end()) at = plan.insert(plan.end(), {found->second, {}});
      at->second.push_back(name);
    }
    if (!untriggered.empty()) plan.push_back({"hall", untriggered});
    {
      pz2::PZ2GameState state(nullptr);
      state.SetEntryRoom("hall");
      state.Enter();
      for (int i = 0; i < 5 || state.IsBusy(); ++i) Frame(g, state, finish);
      if (!state.GetRoom()) {
        std::fprintf(stderr, "the hall did not load\n");
        result = 1;
      }
      // Until the room has handed its list to the loader and the loader
      // reads nothing more; a bound ends a loader that never settles.
      auto settle = [&] {
        for (int i = 0; i < 20000; ++i) {
          hom::HOMRoom* room = state.GetRoom();
          if (!state.IsBusy() && room && !room->IsPrecachePending() && loader.IsSettled()) return true;
          Frame(g, state, finish);
        }
        return false;
      };
      hom::HOMMinigameServices& services = hom::HOMMinigameServices::Get();
      std::vector<std::pair<std::string, std::string>> order;
      for (const auto& [roomName, names] : plan)
        for (const std::string& name : names) order.push_back({roomName, name});
      for (size_t n = 0; n < order.size() && result == 0; ++n) {
        const std::string& over = order[n].first;
        const std::string& name = order[n].second;
        if (!state.GetRoom() || state.GetRoom()->GetName() != over) {
          state.SetEntryRoom(over);
          for (int i = 0; i < 600 && (state.IsBusy() || !state.GetEntryRoom().empty()); ++i) Frame(g, state, finish);
          if (!state.GetRoom() || state.GetRoom()->GetName() != over) {
            std::fprintf(stderr, "the room %s did not load\n", over.c_str());
            result = 1;
            break;
          }
        }
        const bool fromTrigger = triggers.count(name) != 0;
        if (fromTrigger && !settle()) {
          std::fprintf(stderr, "the read-ahead of %s did not settle\n", over.c_str());
          result = 1;
          break;
        }
        Opening o;
        o.name = name;
        o.over = over;
        o.fromTrigger = fromTrigger;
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
  }
  bench::CloseGameRenderer();
  if (result != 0) return result;
  if (openings.empty()) {
    std::fprintf(stderr, "no minigame opened\n");
    return 1;
  }

  std::printf("first opening of each minigame over the room of its trigger after its read-ahead (or over the "
              "hall, marked *, for one with no trigger room), click to first drawn frame, precaching %s, "
              "still layers cached %s\n",
              precache ? "on" : "off", hom::HOMRoomLayerCache::IsEnabled() ? "on" : "off");
  std::printf("  %-28s %-8s %9s %9s %7s %9s\n", "minigame", "over", "start ms", "frames ms", "frames", "total ms");
  size_t fromTriggers = 0;
  for (const Opening& o : openings) {
    fromTriggers += o.fromTrigger ? 1 : 0;
    std::printf("  %-28s %-8s %9.2f %9.2f %7d %9.2f%s\n", o.name.c_str(),
                (o.over + (o.fromTrigger ? "" : "*")).c_str(), o.start, o.frames, o.frameCount, o.Total(),
                o.Total() < kGoalMs ? "" : "  over");
  }
  std::printf("%zu opened from the room of their trigger, %zu with no trigger room over the hall\n", fromTriggers,
              openings.size() - fromTriggers);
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
