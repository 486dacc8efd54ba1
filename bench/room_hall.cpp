// The sample game's hall (a 1366 x 768 background and its further layers)
// on a 1366 x 768 virtual screen, headless (SDL_VIDEODRIVER=offscreen):
// loaded into a room, then ticked and drawn every frame through the
// renderer, and beside it a raw OpenGL 3.3 loop drawing the same pictures of
// the same scene file at the same places (one streamed quad and one draw a
// layer, back to front). A layer the raw side cannot draw (the candle's
// particle stream has no picture) is left out of it and named. The two
// sides have a context each in one process and draw in turns, block by
// block; the verdict is on the totals and the trimmed mean of the block
// ratios: the room within 1.25x of raw OpenGL. Run on two cores:
// LP_NUM_THREADS=0 (set when not given) and, for the process,
// taskset -c 0,1.
//
// Usage: bench_room_hall [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/raw_room.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/data_files.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "res/resman.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Hall {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  bench::GlSide renderer, raw;
  std::unique_ptr<hom::HOMRoom> room;
  std::unique_ptr<bench::RawGl> gl;
  std::vector<bench::RawQuad> quads;
};

void RoomFrame(Hall& h) {
  h.renderer.Use();
  Dx9Graphics& g = *h.graphics;
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF000000u, 0.0f, 0, 1, false, false);
  h.room->Tick(kStep);
  h.room->Render({0.0f, 0.0f}, 1.0f);
  g.EndScene();
  g.Present();
  h.finish();
}

void RawFrame(Hall& h) {
  h.raw.Use();
  h.gl->BeginFrame(0.0f, 0.0f, 0.0f);
  for (const bench::RawQuad& q : h.quads) h.gl->Draw(q.texture, GL_TRIANGLES, q.v, 6);
  h.gl->EndFrame();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  if (!bench::StartOnSampleRooms()) return 1;
  Hall h;
  std::string why;
  h.graphics = bench::OpenRenderer(why);
  if (!h.graphics || !h.renderer.Take()) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  h.finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  int result = 0;
  std::vector<std::string> skipped;
  h.room = std::make_unique<hom::HOMRoom>();
  if (!h.room->Load("hall")) {
    std::fprintf(stderr, "room: the hall did not load\n");
    result = 1;
  } else {
    h.room->Activate();
    h.gl = std::make_unique<bench::RawGl>();
    std::map<std::string, GLuint> textures;
    if (!h.gl->Open(bench::kWidth, bench::kHeight, why) || !h.raw.Take() ||
        !bench::LoadRawRoom(*h.gl, "hall", textures, h.quads, skipped, why)) {
      std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
      result = 1;
    }
  }
  if (result == 0) {
    for (int i = 0; i < 5; ++i) RoomFrame(h);
    const bench::PairTimes times = bench::RunInterleaved([&h] { RoomFrame(h); }, [&h] { RawFrame(h); }, blocks, frames);
    std::printf("the hall: %zu items on a %dx%d screen, LP_NUM_THREADS=%s\n", h.room->GetItems().Size(), bench::kWidth,
                bench::kHeight, std::getenv("LP_NUM_THREADS"));
    bench::SaySkipped("hall", skipped);
    bench::ReportPair("room", "raw GL", "room / raw GL", bench::kDrawingGoal, times);
  }
  h.gl.reset();
  h.renderer.Use();
  h.room.reset();
  hom::HOMItemRoomCalls::Uninstall(&calls);
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  util::SetDataFiles(nullptr);
  SDL_Quit();
  return result;
}
