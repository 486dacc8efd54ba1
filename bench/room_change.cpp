// A room change of the in-game state on the sample data, headless
// (SDL_VIDEODRIVER=offscreen): the state stands in the hall and is sent to
// the study and back, again and again. Timed is the way from the request to
// the new room's first frame with the fade's own time left out: the tick
// that takes the request, the tick that releases the old room and loads
// the new one (after the out-half of the fade has run) and the frame that
// first draws the new room. Prints the first change (nothing cached) and
// the median and the slowest of the rest; the goal is under 100 ms on two
// cores. Run on two cores: LP_NUM_THREADS=2 (set when not given) and, for
// the process, taskset -c 0,1.
//
// Usage: bench_room_change [changes=20]

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/data_files.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/state/hom_game_state.h"
#include "res/resman.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

using BenchState = bench::RoomChangingState;

// One frame of the state: its tick, then the room drawn.
void Frame(Dx9Graphics* g, BenchState& state) {
  state.Tick(kStep);
  g->BeginScene();
  g->ResetRenderStates();
  g->Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  state.RenderScene();
  g->EndScene();
  g->Present();
}

}  // namespace

int main(int argc, char** argv) {
  const int changes = argc > 1 ? std::atoi(argv[1]) : 20;
  if (changes <= 1) {
    std::fprintf(stderr, "usage: %s [changes, at least 2]\n", argv[0]);
    return 2;
  }
  if (!bench::StartOnSampleRooms()) return 1;
  std::string why;
  Dx9Graphics* g = bench::OpenRenderer(why);
  if (!g) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  std::vector<double> times;
  {
    BenchState state;
    state.SetEntryRoom("hall");
    state.Enter();
    for (int i = 0; i < 5; ++i) Frame(g, state);
    const char* names[] = {"study", "hall"};
    for (int c = 0; c < changes; ++c) {
      const std::string target = names[c % 2];
      double spent = 0.0;
      double start = Seconds();
      state.SetEntryRoom(target);
      Frame(g, state);
      finish();
      spent += Seconds() - start;
      // The out-half of the fade runs over the old room: its time is left out.
      while (state.GetOutTransition()) Frame(g, state);
      start = Seconds();
      Frame(g, state);
      finish();
      spent += Seconds() - start;
      if (!state.GetRoom() || state.GetRoom()->GetName() != target) {
        std::fprintf(stderr, "the change to %s did not happen\n", target.c_str());
        return 1;
      }
      times.push_back(spent * 1000.0);
      // The in-half runs out before the next request.
      while (state.GetInTransition()) Frame(g, state);
    }
    state.Exit();
  }
  HOMPopupManager::Destroy();
  hom::HOMRoomCache::Instance().DeleteFreeRooms();
  hom::HOMItemRoomCalls::Uninstall(&calls);
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  const double first = times.front();
  std::vector<double> rest(times.begin() + 1, times.end());
  std::sort(rest.begin(), rest.end());
  std::printf("room change, request to the new room's first frame (fade left out), %d changes hall <-> study\n",
              changes);
  std::printf("first change  : %8.2f ms\n", first);
  std::printf("median of rest: %8.2f ms\n", rest[rest.size() / 2]);
  std::printf("slowest rest  : %8.2f ms (goal under 100 ms)\n", rest.back());
  util::SetDataFiles(nullptr);
  SDL_Quit();
  return 0;
}
