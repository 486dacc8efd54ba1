// N textured, alpha-blended sprites a frame on a 1366 x 768 virtual screen,
// drawn headless (SDL_VIDEODRIVER=offscreen): through the renderer (quad
// builder, texture bind and one array draw per sprite, as the UI sprites
// draw) and through a minimal raw OpenGL 3.3 loop that does the same work
// (one streamed draw per sprite into an off-screen target, blended and
// alpha-tested, shown in the window). The two sides have a context each in
// one process and draw in turns, block by block, so a change of the
// machine's load falls on both alike; the verdict is on the totals and the
// trimmed mean of the block ratios: the renderer within 1.25x of raw OpenGL.
//
// Usage: bench_render_sprites [sprites=2000] [blocks=20] [frames a block=10] [ring]
// "ring" adds a second pair: the renderer beside raw OpenGL streaming each
// sprite through a ring of 30 small buffers, as the device does.

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/side_pair.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/software_rasterizer.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using bench::RawVertex;
constexpr int kSpriteSize = 64;

struct Sprite {
  float x, y;  // top-left, screen fractions
  uint32_t colour;
};

std::vector<Sprite> MakeSprites(int n) {
  std::vector<Sprite> sprites(static_cast<size_t>(n));
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (Sprite& s : sprites) {
    s.x = static_cast<float>(next() % (kWidth - kSpriteSize)) / kWidth;
    s.y = static_cast<float>(next() % (kHeight - kSpriteSize)) / kHeight;
    s.colour = 0xC0000000u | (next() & 0x00FFFFFFu) | 0x00404040u;
  }
  return sprites;
}

// A round sprite: opaque inside, soft edge, transparent corners.
std::vector<uint32_t> SpritePixels() {
  std::vector<uint32_t> p(kSpriteSize * kSpriteSize);
  for (int y = 0; y < kSpriteSize; ++y)
    for (int x = 0; x < kSpriteSize; ++x) {
      const float dx = (x + 0.5f) / kSpriteSize - 0.5f, dy = (y + 0.5f) / kSpriteSize - 0.5f;
      const float d = 1.0f - (dx * dx + dy * dy) * 4.0f;
      const uint32_t a = d <= 0 ? 0 : static_cast<uint32_t>(d > 1 ? 255 : d * 255);
      p[static_cast<size_t>(y) * kSpriteSize + x] = (a << 24) | 0x00FFFFFFu;
    }
  return p;
}

// Both sides, set up in one process.
struct Bench : bench::SidePair {
  std::vector<Sprite> sprites;
  std::unique_ptr<Image> image;
  GLuint vbo = 0, ring[30] = {};
  size_t nextRing = 0;
};

// --- Through the renderer ---------------------------------------------------

void RendererFrame(Bench& b) {
  const math::Vec2 size(static_cast<float>(kSpriteSize) / kWidth, static_cast<float>(kSpriteSize) / kHeight);
  b.RendererFrame(0xFF203040u, [&b, size](Dx9Graphics& g) {
    for (const Sprite& s : b.sprites) {
      g.SetTexture(0, b.image.get());
      ScreenVertex* v = GetScratchVertices();
      BuildScreenQuad({s.x, s.y}, size, {0, 0}, {1, 1}, s.colour, v);
      g.DrawArray(v, 6, Graphics::kTriangleList);
    }
  });
}

bool OpenRendererSide(Bench& b, std::string& why) {
  if (!b.OpenRendererSide(why)) return false;
  const std::vector<uint32_t> pixels = SpritePixels();
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), kSpriteSize, kSpriteSize, kSpriteSize * 4, true, &png);
  b.image.reset(b.graphics->ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
  if (!b.image) why = "the sprite's image did not load";
  return b.image != nullptr;
}

// --- Raw OpenGL ---------------------------------------------------------------

// ringOfSmallBuffers: instead of one buffer filled at growing offsets, each
// sprite goes through the next of 30 small buffers given new storage, the
// way the device streams the renderer's draws; it shows what that pattern
// costs on its own.
void RawFrame(Bench& b, bool ringOfSmallBuffers) {
  b.rawSide.Use();
  bench::RawGl& gl = *b.raw;
  const float w = kSpriteSize, h = kSpriteSize;
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(b.sprites.size() * 6 * sizeof(RawVertex));
  gl.BeginFrame(0.125f, 0.1875f, 0.25f);
  // A fresh store each frame, one streamed quad and one draw per sprite.
  gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  GLint first = 0;
  for (const Sprite& s : b.sprites) {
    const float x0 = s.x * kWidth - 0.5f, y0 = s.y * kHeight - 0.5f;
    const RawVertex v[6] = {{x0, y0 + h, 0, 1, s.colour, 0, 1},     {x0, y0, 0, 1, s.colour, 0, 0},
                            {x0 + w, y0 + h, 0, 1, s.colour, 1, 1}, {x0 + w, y0, 0, 1, s.colour, 1, 0},
                            {x0 + w, y0 + h, 0, 1, s.colour, 1, 1}, {x0, y0, 0, 1, s.colour, 0, 0}};
    if (ringOfSmallBuffers) {
      gl.BindBuffer(GL_ARRAY_BUFFER, b.ring[b.nextRing++ % 30]);
      gl.BufferData(GL_ARRAY_BUFFER, 32 * sizeof(RawVertex), nullptr, GL_DYNAMIC_DRAW);
      gl.BufferSubData(GL_ARRAY_BUFFER, 0, sizeof(v), v);
      gl.Layout();
      gl.DrawArrays(GL_TRIANGLES, 0, 6);
      continue;
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * sizeof(RawVertex), sizeof(v), v);
    gl.DrawArrays(GL_TRIANGLES, first, 6);
    first += 6;
  }
  // The next frame starts on the one buffer's layout.
  if (ringOfSmallBuffers) {
    gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl.Layout();
  }
  gl.EndFrame();
}

bool OpenRawSide(Bench& b, std::string& why) {
  if (!b.OpenRawSide(why)) return false;
  bench::RawGl& gl = *b.raw;
  gl.MakeTexture(kSpriteSize, kSpriteSize, SpritePixels());
  gl.GenBuffers(30, b.ring);
  gl.GenBuffers(1, &b.vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
  gl.Layout();
  return true;
}

// The raw side goes first, with its context, then the renderer's.
void TearDown(Bench& b) {
  b.CloseRawSide();
  b.image.reset();
}

}  // namespace

int main(int argc, char** argv) {
  const int sprites = argc > 1 ? std::atoi(argv[1]) : 2000;
  int blocks = 0, frames = 0;
  if (sprites <= 0 || !bench::ReadBlocks(argc - 1, argv + 1, blocks, frames)) {
    std::fprintf(stderr, "usage: %s [sprites] [blocks] [frames a block] [ring]\n", argv[0]);
    return 2;
  }
  const bool ring = argc > 4 && std::string(argv[4]) == "ring";
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  Bench b;
  b.sprites = MakeSprites(sprites);
  std::string why;
  if (!OpenRendererSide(b, why) || !OpenRawSide(b, why)) {
    return bench::SetUpFailed(why, [&b] { TearDown(b); });
  }
  const bench::PairTimes times =
      bench::RunInterleaved([&b] { RendererFrame(b); }, [&b] { RawFrame(b, false); }, blocks, frames);
  std::printf("%d sprites of %dx%d on a %dx%d screen, LP_NUM_THREADS=%s\n", sprites, kSpriteSize, kSpriteSize, kWidth,
              kHeight, std::getenv("LP_NUM_THREADS"));
  if (ring) {
    const bench::PairTimes ringTimes =
        bench::RunInterleaved([&b] { RendererFrame(b); }, [&b] { RawFrame(b, true); }, blocks, frames);
    const double n = static_cast<double>(ringTimes.wall.a.size());
    std::printf(
        "raw GL streaming each sprite through a ring of 30 small buffers, as the device does: %.3f ms a frame "
        "(the renderer beside it %.3f ms; ratio %.3f on the totals, %.3f trimmed mean)\n",
        1000.0 * ringTimes.wall.TotalB() / n, 1000.0 * ringTimes.wall.TotalA() / n, ringTimes.wall.TotalRatio(),
        ringTimes.wall.TrimmedRatio());
  }
  TearDown(b);
  return bench::ClosePair("renderer", "raw GL", "renderer / raw GL", bench::kDrawingGoal, times);
}
