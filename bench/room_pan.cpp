// A pan's in half ("pan_left", 2 s) between the sample game's hall and
// itself, on a 1366 x 768 virtual screen, headless
// (SDL_VIDEODRIVER=offscreen): every frame the room is drawn into the new
// room's picture, and the old room's picture (taken once at the hand-over)
// and the new one are drawn side by side where the strip stands. A half
// that ends is paired again, so every frame is a frame of the pan. Beside
// it raw OpenGL replays the draws a second of those frames made (recorded
// on the recording renderer): the room's layers into a render target, then
// the two quads, in the same order. The sides draw whole frames (begin,
// clear, draw, end, present, finish) in blocks taken in turns, each with
// its own context; the closing lines give the frame times and the ratio
// (goal: the pan within 1.1x of raw OpenGL). Run on two cores:
// LP_NUM_THREADS=0 (set when not given) and, for the process,
// taskset -c 0,1.
//
// Usage: bench_room_pan [blocks] [frames a block]   (run from anywhere;
// the sample data is read from the source tree)

#include <SDL2/SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "gfx/dx9_graphics.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_room_transition.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "res/resman.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

class Host : public hom::HOMRoomTransitionHost {
 public:
  hom::HOMRoom* room = nullptr;
  hom::HOMRoom* GetTransitionRoom() override { return room; }
  void RenderTransitionScene() override {
    if (room) room->Render({0.0f, 0.0f}, 1.0f);
  }
};

struct Scene {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  std::unique_ptr<hom::HOMRoom> room;
  Host host;
  hom::RoomTransitionInfo record;
  std::unique_ptr<hom::HOMRoomTransition> out, in;
  int pairs = 0;
};

Scene* g_scene = nullptr;

// A new pair whose out half has handed over at once: the in half runs.
bool Pair(Scene& s) {
  s.in.reset();
  if (!hom::HOMRoomTransitionFactory::Instance().CreatePair(s.record, "hall", "hall", &s.host, s.out, s.in))
    return false;
  s.out->Tick(kStep);
  s.out.reset();
  ++s.pairs;
  return s.in != nullptr;
}

void Tick(Scene& s) {
  if (!s.in || s.in->IsFinished()) Pair(s);
  if (s.in) s.in->Tick(kStep);
}

void Draw(Dx9Graphics& g, Scene& s) {
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  g.SetFiltering(true);
  if (s.in) s.in->RenderScene();
}

void PanFrame() {
  Scene& s = *g_scene;
  Tick(s);
  Draw(*s.graphics, s);
  bench::FinishFrame(*s.graphics, s.finish);
}

bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  s.record.name = "hallhall";
  s.record.roomFrom = s.record.roomTo = "hall";
  s.record.customTransitionName = "pan_left";
  s.record.duration = 2.0f;
  s.room = std::make_unique<hom::HOMRoom>();
  if (!s.room->Load("hall")) {
    why = "the hall did not load";
    return false;
  }
  s.room->Activate();
  s.host.room = s.room.get();
  if (!Pair(s)) {
    why = "no pan could be made";
    return false;
  }
  for (int i = 0; i < 3; ++i) Tick(s);
  return true;
}

void TearDown(Scene& s) {
  s.out.reset();
  s.in.reset();
  s.room.reset();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  if (!bench::StartOnSampleRooms()) return 1;
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  // A second of the frames as the raw side replays them.
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw;
  if (!bench::OpenReplayPair<Scene>(
          60, g_scene, scene, SetUp,
          [](Scene& s, Dx9Graphics& g) {
            Tick(s);
            Draw(g, s);
            g.EndScene();
          },
          TearDown, recording, rendererSide, raw))
    return 1;
  const bench::PairTimes times = bench::RunInterleaved(
      [&] {
        rendererSide.Use();
        PanFrame();
      },
      [&] { raw.Frame(); }, blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("the hall's pan in half (%zu items drawn into its picture each frame), %d pairs made\n",
              scene.room->GetItems().Size(), scene.pairs);
  bench::PrintReplayLoad(recording);
  TearDown(scene);
  hom::HOMItemRoomCalls::Uninstall(&calls);
  return bench::ClosePair("pan", "raw GL", "pan / raw GL", bench::kDrawingGoal, times);
}
