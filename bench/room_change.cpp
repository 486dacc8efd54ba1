// A room change of the game screen on the sample data, headless
// (SDL_VIDEODRIVER=offscreen), set up as the game sets itself up: the
// framework's composition root, the game's policy object through its
// registration stage (the design tables, the room links and, as the policy
// asks, the background loader), a record store with a player's profile,
// and the game's own in-game state, whose room change releases the old
// room, loads the new one, records it in the profile and saves the store.
// The state stands in the hall and is sent to the study and back, again and
// again.
//
// The first change is taken as soon as the hall is in and idle, whatever
// the background loader has read ahead by then, as a player in a hurry
// takes the first door. Timed is what the change adds
// to the frames around it: the frame that takes the request, the frame
// that releases the old room and loads the new one, and the in-half's
// first frame (under a page turn the loading frame shows only the old
// page, and the first turning frame draws the new room first), each less
// the time of an ordinary frame (the median of the fade's other in-half
// frames and three after them, which draw the new room). The out-half
// between them is left out of that sum, yet not out of what a player sees:
// every frame of a later change, from its request to three frames after
// its in-half, is also taken less an ordinary frame of the room it draws
// (the old room's for the request and the out-half), and the slowest of
// them is the change's stall. Prints the first change (nothing of the
// study loaded yet) and its longest frame, from the request until the new
// room's fade is done, the median and the slowest of the rest, and the
// median and the slowest of the later changes' stalls; the goals are the
// first visit's longest frame under 100 ms and every later change, and
// each of its frames past an ordinary one, under
// 30 ms on two cores. Run on two cores: LP_NUM_THREADS=0 (set when not
// given) and, for the process, taskset -c 0,1.
//
// Usage: bench_room_change [changes=20] [no-precache]
// "no-precache" leaves the background loader stopped: every picture is read
// and decoded when its room loads.

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "bench/smoke.h"
#include "core/data_files.h"
#include "game/states/pz2_game_state.h"
#include "hom/play/room/hom_room.h"
#include "platform/gfx/software_rasterizer.h"
#include "res/background_loader.h"
#include "res/resman.h"
#include "ui/ui_manager.h"

namespace {

// A frame's step; the short run takes long steps through the fades.
const float kStep = bench::SmokeOr(1.0f / 60.0f, 0.25f);

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One frame of the state: its tick, then the room and the panel drawn and
// the frame finished.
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

double TimedFrame(Dx9Graphics* g, HOMGameState& state, void (*finish)()) {
  const double start = Seconds();
  Frame(g, state, finish);
  return (Seconds() - start) * 1000.0;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int changes = argc > 1 ? std::atoi(argv[1]) : 20;
  const bool precache = !(argc > 2 && std::string(argv[2]) == "no-precache");
  if (changes <= 1) {
    std::fprintf(stderr, "usage: %s [changes, at least 2] [no-precache]\n", argv[0]);
    return 2;
  }
  Dx9Graphics* g = bench::OpenGameRenderer();
  if (!g) return 1;
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

  int result = 0;
  std::vector<double> times, ordinary, worstFrames;
  double lingered = 0.0, firstLongest = 0.0;
  size_t readAhead = 0;
  {
    vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
    bench::BenchGame game("rooms", [&] {
      if (!precache) loader.Stop();
    });
    {
      pz2::PZ2GameState state(nullptr);
      state.SetEntryRoom("hall");
      state.Enter();
      // The hall comes in and takes its first active tick, which hands its
      // precache list to the loader; the first door is taken at once.
      const double start = Seconds();
      for (int i = 0; i < 5 || state.IsBusy(); ++i) Frame(g, state, finish);
      lingered = Seconds() - start;
      readAhead = loader.GetDoneCount();
      const char* names[] = {"study", "hall"};
      for (int c = 0; c < changes && result == 0; ++c) {
        const std::string target = names[c % 2];
        state.SetEntryRoom(target);
        // Frames over the old room (the request and the out-half) and over
        // the new one (the loading frame, the in-half and three after it).
        std::vector<double> overOld, overNew;
        overOld.push_back(TimedFrame(g, state, finish));
        const double request = overOld.back();
        while (state.GetOutTransition()) overOld.push_back(TimedFrame(g, state, finish));
        const double loading = TimedFrame(g, state, finish);
        overNew.push_back(loading);
        if (!state.GetRoom() || state.GetRoom()->GetName() != target) {
          std::fprintf(stderr, "the change to %s did not happen\n", target.c_str());
          result = 1;
          break;
        }
        // The in-half's first frame is the first that draws the new room
        // under a page turn, whose loading frame shows only the old page.
        const double firstIn = state.GetInTransition() ? TimedFrame(g, state, finish) : 0.0;
        if (firstIn > 0.0) overNew.push_back(firstIn);
        // The in-half's other frames are ordinary frames of the new room.
        std::vector<double> plain;
        while (state.GetInTransition()) plain.push_back(TimedFrame(g, state, finish));
        for (int i = 0; i < 3; ++i) plain.push_back(TimedFrame(g, state, finish));
        overNew.insert(overNew.end(), plain.begin(), plain.end());
        const double longest = std::max(*std::max_element(overOld.begin(), overOld.end()),
                                        *std::max_element(overNew.begin(), overNew.end()));
        if (c == 0) firstLongest = longest;
        const double frame = Median(plain);
        const int timed = firstIn > 0.0 ? 3 : 2;
        times.push_back(std::max(0.0, request + loading + firstIn - timed * frame));
        // Each frame of a later change against an ordinary frame of the
        // room it draws: the old room's is the last change's.
        if (c > 0) {
          double worst = 0.0;
          for (const double f : overOld) worst = std::max(worst, f - ordinary.back());
          for (const double f : overNew) worst = std::max(worst, f - frame);
          worstFrames.push_back(worst);
        }
        ordinary.push_back(frame);
      }
      state.Exit();
    }
  }
  bench::CloseGameRenderer();
  if (result != 0 || times.size() < 2) return 1;
  const double first = times.front();
  std::vector<double> rest(times.begin() + 1, times.end());
  std::sort(rest.begin(), rest.end());
  std::printf("room change of the game screen, hall <-> study, %d changes, precaching %s\n", changes,
              precache ? "on" : "off");
  if (precache)
    std::printf("first change %.2f s after the hall came in; %zu files read ahead by then\n", lingered, readAhead);
  std::printf("an ordinary frame: %.2f ms (median); a change is timed less one for each frame timed\n", Median(ordinary));
  // Each change in turn (to the study, to the hall, ...): the two ways use
  // different transitions.
  std::printf("each change (ms):");
  for (const double t : times) std::printf(" %.1f", t);
  std::printf("\n");
  std::printf("first change  : %8.2f ms\n", first);
  std::printf("its longest frame: %5.2f ms (goal under 100 ms) %s\n", firstLongest,
              firstLongest < 100.0 ? "MET" : "NOT MET");
  std::printf("median of rest: %8.2f ms (goal under 30 ms) %s\n", rest[rest.size() / 2],
              rest[rest.size() / 2] < 30.0 ? "MET" : "NOT MET");
  std::printf("slowest rest  : %8.2f ms (goal under 30 ms) %s\n", rest.back(), rest.back() < 30.0 ? "MET" : "NOT MET");
  // What a player sees as a stall: the longest frame of a later change,
  // from its request to three frames after its in-half, past an ordinary
  // frame of the room drawn.
  std::printf("each later change's slowest frame past an ordinary one (ms):");
  for (const double t : worstFrames) std::printf(" %.1f", t);
  std::printf("\n");
  std::sort(worstFrames.begin(), worstFrames.end());
  std::printf("their median  : %8.2f ms (goal under 30 ms) %s\n", worstFrames[worstFrames.size() / 2],
              worstFrames[worstFrames.size() / 2] < 30.0 ? "MET" : "NOT MET");
  std::printf("their slowest : %8.2f ms (goal under 30 ms) %s\n", worstFrames.back(),
              worstFrames.back() < 30.0 ? "MET" : "NOT MET");
  return 0;
}
