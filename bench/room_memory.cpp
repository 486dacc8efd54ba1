// What the game holds in memory as a player goes everywhere, headless
// (SDL_VIDEODRIVER=offscreen), set up as the game sets itself up (the
// framework, the game's policy through its registration, a store with a
// player's profile and the game's own in-game state): the state walks every
// room of the room table that no minigame plays in, in table order, again
// and again, and from the last room opens every minigame of the minigame
// table and closes it again, twice each, with some seconds of frames in
// each (while a minigame does not open, its kind not yet made by the
// game, the state enters the minigame's own room instead and comes back).
// The per-room resource manager lets the pictures of a room left behind go
// at the next room load and those of a closed minigame's room at once; the
// read-ahead holds no more than its bound.
//
// Prints the resident memory after every step, its peak over the run (the
// kernel's high-water mark of the process, Mesa's code and the software
// rasteriser's threads included) against the goal of under 256 MB, the most
// the read-ahead held against its bound, and the pictures still loaded at
// the end, by folder, with the largest of them.
// Run on two cores: LP_NUM_THREADS=0 (set when not given) and, for the
// process, taskset -c 0,1.
//
// Usage: bench_room_memory [rounds=3] [seconds in each room=5]

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/bench_game.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "bench/smoke.h"
#include "game/states/pz2_game_state.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/room/hom_room.h"
#include "platform/gfx/software_rasterizer.h"
#include "res/background_loader.h"
#include "res/resman.h"
#include "ui/ui_manager.h"

namespace {

// A frame's step; the short run takes long steps through the fades.
const float kStep = bench::SmokeOr(1.0f / 60.0f, 0.25f);

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when absent.
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return std::atol(line.c_str() + prefix.size());
  return 0;
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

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

// The pictures the renderer holds, as the texture-memory dump logs them:
// "IMG name[WxH], Nkb".
struct Picture {
  std::string name;
  long kb = 0;
};

void TakeDumpLine(uint32_t, const char* text, void* context) {
  const std::string line = text;
  const size_t at = line.find("IMG ");
  if (at == std::string::npos) return;
  const size_t open = line.find('[', at), comma = line.rfind(", ");
  if (open == std::string::npos || comma == std::string::npos) return;
  static_cast<std::vector<Picture>*>(context)->push_back(
      {line.substr(at + 4, open - at - 4), std::atol(line.c_str() + comma + 2)});
}

std::vector<Picture> LoadedPictures() {
  std::vector<Picture> pictures;
  util::Log& log = util::Log::Instance();
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
  log.AddListener(&TakeDumpLine, &pictures);
  res::ResMan::Instance().DumpTextureMemory(true);
  log.RemoveListener(&TakeDumpLine);
  return pictures;
}

// A picture's folder: its path up to the last "/", or "(no folder)".
std::string FolderOf(const std::string& name) {
  const size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string("(no folder)") : name.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
  const float seconds = bench::SmokeOr(argc > 2 ? static_cast<float>(std::atof(argv[2])) : 5.0f, 0.1f);
  if (rounds <= 0 || seconds <= 0.0f) {
    std::fprintf(stderr, "usage: %s [rounds] [seconds in each room]\n", argv[0]);
    return 2;
  }
  const double started = bench::Now();
  Dx9Graphics* g = bench::OpenGameRenderer();
  if (!g) return 1;
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  const int framesInRoom = std::max(1, static_cast<int>(seconds / kStep));

  int result = 0;
  std::vector<Picture> pictures;
  std::vector<std::string> walked, opened, enteredInstead, notLoaded;
  long peakAfterStep = 0;
  size_t readAheadPeak = 0;
  {
    bench::BenchGame game("memory");

    // The rooms a player walks: those no minigame plays in, and not the
    // map's.
    hom::RoomData* rooms = hom::RoomData::Instance();
    hom::MinigameData* minigames = hom::MinigameData::Instance();
    std::vector<std::string> walk, games;
    for (int i = 0; rooms && i < rooms->Count(); ++i) {
      const hom::RoomInfo* room = rooms->GetAt(i);
      const auto& tags = room->roomTags;
      if ((minigames && minigames->FindRoom(room->name)) || std::find(tags.begin(), tags.end(), "map") != tags.end() ||
          std::find(tags.begin(), tags.end(), "minigame") != tags.end())
        continue;
      walk.push_back(room->name);
    }
    for (int i = 0; minigames && i < minigames->Count(); ++i) games.push_back(minigames->GetAt(i)->name);
    {
      pz2::PZ2GameState state(nullptr);
      auto step = [&](const std::string& what) {
        const long rss = StatusKb("VmRSS");
        peakAfterStep = std::max(peakAfterStep, rss);
        std::printf("%6.1f s  %-34s resident %7.1f MB, peak so far %7.1f MB, read ahead %5.1f MB\n",
                    bench::Now() - started, what.c_str(), Mb(rss), Mb(StatusKb("VmHWM")),
                    vfs::BackgroundLoader::Instance().GetHeldBytes() / 1048576.0);
      };
      step("before the first room");
      for (int r = 0; r < rounds && result == 0; ++r)
        for (const std::string& name : walk) {
          if (r == 0 && state.GetRoom() == nullptr) {
            state.SetEntryRoom(name);
            state.Enter();
          } else {
            state.SetEntryRoom(name);
          }
          for (int i = 0; i < 600 && (state.IsBusy() || !state.GetRoom() || state.GetRoom()->GetName() != name); ++i)
            Frame(g, state, finish);
          if (!state.GetRoom() || state.GetRoom()->GetName() != name) {
            std::fprintf(stderr, "the walk did not reach %s\n", name.c_str());
            result = 1;
            break;
          }
          for (int i = 0; i < framesInRoom; ++i) Frame(g, state, finish);
          if (r == 0) walked.push_back(name);
          step("round " + std::to_string(r + 1) + ", " + name);
        }
      // Each minigame opens over the room the walk ended in, as its
      // trigger opens it; while it does not open (the game makes no class
      // of its kind yet), the state enters the minigame's own room
      // instead, which loads what the minigame's room loads.
      hom::HOMMinigameServices& services = hom::HOMMinigameServices::Get();
      const std::string home = state.GetRoom() ? state.GetRoom()->GetName() : std::string();
      // The second opening shows whether a minigame's pictures come back
      // from the cache; the smoke run only checks that each one opens.
      const int openings = bench::SmokeOr(2, 1);
      for (int twice = 0; twice < openings && result == 0; ++twice)
        for (const std::string& name : games) {
          const hom::MinigameInfo* game = minigames->Find(name);
          bool open = services.StartMinigame(state.GetRoom(), name, "", "");
          if (!open && game && !game->room.empty() && rooms->Find(game->room)) {
            state.SetEntryRoom(game->room);
            // Until the change is done, whether it reached the room or not.
            for (int i = 0; i < 600 && (state.IsBusy() || !state.GetEntryRoom().empty()); ++i) Frame(g, state, finish);
            const bool reached = state.GetRoom() && state.GetRoom()->GetName() == game->room;
            if (twice == 0) (reached ? enteredInstead : notLoaded).push_back(name);
            if (!reached) continue;
          } else if (!open) {
            std::fprintf(stderr, "the minigame %s neither opens nor has a room\n", name.c_str());
            result = 1;
            break;
          }
          for (int i = 0; i < framesInRoom; ++i) Frame(g, state, finish);
          if (open) {
            services.CloseMinigame(state.GetRoom(), nullptr, name, true);
          } else if (!home.empty() && state.GetRoom() && state.GetRoom()->GetName() != home) {
            state.SetEntryRoom(home);
            for (int i = 0; i < 600 && (state.IsBusy() || !state.GetEntryRoom().empty()); ++i) Frame(g, state, finish);
          }
          for (int i = 0; i < 120 && state.IsBusy(); ++i) Frame(g, state, finish);
          for (int i = 0; i < 10; ++i) Frame(g, state, finish);
          if (twice == 0) opened.push_back(name);
          step(std::string(twice == 0 ? "first" : "second") + " opening of " + name);
        }
      pictures = LoadedPictures();
      readAheadPeak = vfs::BackgroundLoader::Instance().GetPeakHeldBytes();
      state.Exit();
    }
  }
  const long peak = StatusKb("VmHWM");
  bench::CloseGameRenderer();
  if (result != 0) return result;

  std::printf("\nwalked %zu rooms %d times:", walked.size(), rounds);
  for (const std::string& r : walked) std::printf(" %s", r.c_str());
  std::printf("\nopened %zu minigames twice each:", opened.size());
  for (const std::string& m : opened) std::printf(" %s", m.c_str());
  if (opened.empty()) std::printf(" (the minigame table has none)");
  if (!enteredInstead.empty()) {
    std::printf("\n  not opened (the game has no class of their kinds yet): entered the rooms of");
    for (const std::string& m : enteredInstead) std::printf(" %s", m.c_str());
    std::printf(" instead, and back");
  }
  if (!notLoaded.empty()) {
    std::printf("\n  not opened, and the rooms of");
    for (const std::string& m : notLoaded) std::printf(" %s", m.c_str());
    std::printf(" do not load (their scenes are missing): nothing of them was measured");
  }
  std::printf("\n\npictures loaded at the end, by folder:\n");
  std::map<std::string, std::pair<int, long>> byFolder;
  long total = 0;
  for (const Picture& p : pictures) {
    auto& f = byFolder[FolderOf(p.name)];
    ++f.first;
    f.second += p.kb;
    total += p.kb;
  }
  for (const auto& [name, f] : byFolder)
    std::printf("  %-40s %4d pictures %8.1f MB\n", name.c_str(), f.first, f.second / 1024.0);
  std::printf("  %-40s %4zu pictures %8.1f MB\n", "all", pictures.size(), total / 1024.0);
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.kb > b.kb; });
  std::printf("the largest:\n");
  for (size_t i = 0; i < pictures.size() && i < 8; ++i)
    std::printf("  %-50s %8.1f MB\n", pictures[i].name.c_str(), pictures[i].kb / 1024.0);
  std::printf("\nread ahead at most %.1f MB (bound %.1f MB)\n", readAheadPeak / 1048576.0,
              vfs::BackgroundLoader::Instance().GetHeldLimit() / 1048576.0);
  std::printf("resident peak: %.1f MB over the run, %.1f MB at the end of a step (goal under 256 MB) %s\n", Mb(peak),
              Mb(peakAfterStep), Mb(peak) < 256.0 ? "MET" : "NOT MET");
  return 0;
}
