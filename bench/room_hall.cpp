// The sample game's hall (a 1366 x 768 background and 59 further layers) on a
// 1366 x 768 virtual screen, headless (SDL_VIDEODRIVER=offscreen): loaded
// into a room, then ticked and drawn every frame through the renderer, and
// beside it a raw OpenGL 3.3 loop drawing the same pictures of the same
// scene file at the same places (one streamed quad and one draw a layer,
// back to front). Prints frames a second of both (the best of three
// rounds) and their ratio; the goal is the room within 1.25x of raw OpenGL.
// Run on two cores: LP_NUM_THREADS=2 (set when not given) and, for the
// process, taskset -c 0,1.
//
// Usage: bench_room_hall [frames=300]

#include <SDL2/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "core/data_files.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/play/room/hom_room_loader.h"
#include "platform/gfx/image/image_file.h"
#include "res/resman.h"

namespace {

constexpr int kRounds = 3;
constexpr float kStep = 1.0f / 60.0f;

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Frames a second of the frame, the best of the rounds.
template <class Frame>
double Rate(int frames, Frame&& frame) {
  for (int i = 0; i < 10; ++i) frame();
  double best = 0.0;
  for (int r = 0; r < kRounds; ++r) {
    const double start = Seconds();
    for (int i = 0; i < frames; ++i) frame();
    best = std::max(best, frames / (Seconds() - start));
  }
  return best;
}

double RunRoom(int frames, size_t& items, std::string& why) {
  Dx9Graphics* g = bench::OpenRenderer(why);
  if (!g) return 0.0;
  auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  hom::RoomItemCalls calls;
  hom::HOMItemRoomCalls::Install(&calls);
  double rate = 0.0;
  {
    hom::HOMRoom room;
    if (!room.Load("hall")) {
      why = "the hall did not load";
    } else {
      room.Activate();
      items = room.GetItems().Size();
      rate = Rate(frames, [&]() {
        g->BeginScene();
        g->ResetRenderStates();
        g->Clear(0xFF000000u, 0.0f, 0, 1, false, false);
        room.Tick(kStep);
        room.Render({0.0f, 0.0f}, 1.0f);
        g->EndScene();
        g->Present();
        finish();
      });
    }
  }
  hom::HOMItemRoomCalls::Uninstall(&calls);
  res::ResMan::Instance().Clear();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  return rate;
}

double RunRaw(int frames, std::string& why) {
  hom::RoomScene scene;
  if (!hom::LoadRoomScene("rooms/hall.lua", scene, false)) {
    why = "the hall's scene did not load";
    return 0.0;
  }
  bench::RawGl gl;
  if (!gl.Open(bench::kWidth, bench::kHeight, why)) return 0.0;
  struct Quad {
    GLuint texture;
    bench::RawVertex v[6];
  };
  std::map<std::string, GLuint> textures;
  std::vector<Quad> quads;
  for (const hom::RoomSceneLayer& layer : scene.layers) {
    const std::string path = "rooms/" + layer.image;
    if (!textures.count(path)) {
      std::ifstream in(path, std::ios::binary);
      const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      platform::gfx::ImageRecord image;
      if (!platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image) || image.levels.empty()) {
        why = "cannot read " + path;
        return 0.0;
      }
      std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
      for (uint32_t y = 0; y < image.height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * image.width], &image.levels[0].bytes[y * image.levels[0].pitch],
                    image.width * 4);
      textures[path] = gl.MakeTexture(static_cast<int>(image.width), static_cast<int>(image.height), pixels);
    }
    const float x0 = static_cast<float>(layer.x) - 0.5f, y0 = static_cast<float>(layer.y) - 0.5f;
    const float x1 = x0 + static_cast<float>(layer.width), y1 = y0 + static_cast<float>(layer.height);
    const float u = static_cast<float>(layer.width) / static_cast<float>(layer.imageWidth);
    const float v = static_cast<float>(layer.height) / static_cast<float>(layer.imageHeight);
    const uint32_t c = 0xFFFFFFFFu;
    quads.push_back({textures[path],
                     {{x0, y1, 0, 1, c, 0, v}, {x0, y0, 0, 1, c, 0, 0}, {x1, y1, 0, 1, c, u, v},
                      {x1, y0, 0, 1, c, u, 0}, {x1, y1, 0, 1, c, u, v}, {x0, y0, 0, 1, c, 0, 0}}});
  }
  return Rate(frames, [&]() {
    gl.BeginFrame(0.0f, 0.0f, 0.0f);
    for (const Quad& q : quads) gl.Draw(q.texture, GL_TRIANGLES, q.v, 6);
    gl.EndFrame();
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: %s [frames]\n", argv[0]);
    return 2;
  }
  if (!bench::StartOnSampleRooms()) return 1;
  std::string why;
  size_t items = 0;
  const double room = RunRoom(frames, items, why);
  if (room <= 0.0) {
    std::fprintf(stderr, "room: %s\n", why.c_str());
    return 1;
  }
  const double raw = RunRaw(frames, why);
  if (raw <= 0.0) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  std::printf("the hall: %zu items on a %dx%d screen, %d frames, best of %d rounds\n", items, bench::kWidth,
              bench::kHeight, frames, kRounds);
  std::printf("room (tick + draw) : %8.1f frames/s (%.3f ms a frame)\n", room, 1000.0 / room);
  std::printf("raw GL             : %8.1f frames/s (%.3f ms a frame)\n", raw, 1000.0 / raw);
  std::printf("ratio              : %.3f (raw GL rate / room rate; goal at most 1.25)\n", raw / room);
  util::SetDataFiles(nullptr);
  SDL_Quit();
  return 0;
}
