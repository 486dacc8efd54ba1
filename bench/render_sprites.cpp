// N textured, alpha-blended sprites a frame on a 1366 x 768 virtual screen,
// drawn headless (SDL_VIDEODRIVER=offscreen): once through the renderer
// (quad builder, texture bind and one array draw per sprite, as the UI
// sprites draw) and once through a minimal raw OpenGL 3.3 loop that does the
// same work (one streamed draw per sprite into an off-screen target, blended
// and alpha-tested, shown in the window), both on the same machine. Prints
// both frame rates and their ratio; the goal is the renderer within 1.25x of
// raw OpenGL.
//
// Usage: bench_render_sprites [sprites=2000] [frames=200] [both|renderer|raw]

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "gfx/dx9_graphics.h"
#include "gfx/graphics_host.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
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

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The raw OpenGL entry points, loaded from the current context.
using Gl = bench::GlEntryPoints;

// --- Through the renderer ---------------------------------------------------

class Host : public gfx::GraphicsHost {
 public:
  int32_t BaseWidth() override { return kWidth; }
  int32_t BaseHeight() override { return kHeight; }
};

double RunRenderer(const std::vector<Sprite>& sprites, int frames, std::string& why) {
  Host host;
  Graphics::SetHost(&host);
  auto system = platform::gfx::CreateHeadlessGlSystem(kWidth, kHeight, &why);
  if (!system) return 0.0;
  auto* g = new Dx9Graphics(std::move(system));
  Graphics::SetInstance(g);
  g->RegisterImageFormats();
  if (!g->Init() || !g->OpenDisplay(kWidth, kHeight, false)) {
    why = "the renderer did not open its display";
    Graphics::Destroy();
    return 0.0;
  }
  const std::vector<uint32_t> pixels = SpritePixels();
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), kSpriteSize, kSpriteSize, kSpriteSize * 4, true, &png);
  std::unique_ptr<Image> image(g->ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
  Gl gl;
  gl.Load();

  const math::Vec2 size(static_cast<float>(kSpriteSize) / kWidth, static_cast<float>(kSpriteSize) / kHeight);
  auto frame = [&]() {
    g->BeginScene();
    g->ResetRenderStates();
    g->Clear(0xFF203040u, 0.0f, 0, 1, false, false);
    for (const Sprite& s : sprites) {
      g->SetTexture(0, image.get());
      ScreenVertex* v = GetScratchVertices();
      BuildScreenQuad({s.x, s.y}, size, {0, 0}, {1, 1}, s.colour, v);
      g->DrawArray(v, 6, Graphics::kTriangleList);
    }
    g->EndScene();
    g->Present();
    gl.Finish();
  };
  for (int i = 0; i < 5; ++i) frame();
  const double start = Seconds();
  for (int i = 0; i < frames; ++i) frame();
  const double elapsed = Seconds() - start;
  image.reset();
  Graphics::Destroy();
  Graphics::SetHost(nullptr);
  return frames / elapsed;
}

// --- Raw OpenGL ---------------------------------------------------------------

using bench::RawVertex;

// ringOfSmallBuffers: instead of one buffer filled at growing offsets, each
// sprite goes through the next of 30 small buffers given new storage, the
// way the device streams the renderer's draws; it shows what that pattern
// costs on its own.
double RunRawGl(const std::vector<Sprite>& sprites, int frames, bool ringOfSmallBuffers, std::string& why) {
  bench::RawGl gl;
  if (!gl.Open(kWidth, kHeight, why)) return 0.0;
  gl.MakeTexture(kSpriteSize, kSpriteSize, SpritePixels());

  GLuint vbo, ring[30];
  gl.GenBuffers(30, ring);
  gl.GenBuffers(1, &vbo);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizeiptr bytes = static_cast<GLsizeiptr>(sprites.size() * 6 * sizeof(RawVertex));
  gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  gl.Layout();

  const float w = kSpriteSize, h = kSpriteSize;
  auto frame = [&]() {
    gl.BeginFrame(0.125f, 0.1875f, 0.25f);
    // A fresh store each frame, one streamed quad and one draw per sprite.
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
    gl.BufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    GLint first = 0;
    size_t next = 0;
    for (const Sprite& s : sprites) {
      const float x0 = s.x * kWidth - 0.5f, y0 = s.y * kHeight - 0.5f;
      const RawVertex v[6] = {{x0, y0 + h, 0, 1, s.colour, 0, 1},     {x0, y0, 0, 1, s.colour, 0, 0},
                              {x0 + w, y0 + h, 0, 1, s.colour, 1, 1}, {x0 + w, y0, 0, 1, s.colour, 1, 0},
                              {x0 + w, y0 + h, 0, 1, s.colour, 1, 1}, {x0, y0, 0, 1, s.colour, 0, 0}};
      if (ringOfSmallBuffers) {
        gl.BindBuffer(GL_ARRAY_BUFFER, ring[next++ % 30]);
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
    gl.EndFrame();
  };
  for (int i = 0; i < 5; ++i) frame();
  const double start = Seconds();
  for (int i = 0; i < frames; ++i) frame();
  return frames / (Seconds() - start);
}

}  // namespace

int main(int argc, char** argv) {
  const int sprites = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
  const std::string which = argc > 3 ? argv[3] : "both";
  if (sprites <= 0 || frames <= 0) {
    std::fprintf(stderr, "usage: %s [sprites] [frames]\n", argv[0]);
    return 2;
  }
  if (!bench::StartVideo()) return 1;
  const std::vector<Sprite> list = MakeSprites(sprites);
  std::string why;
  const double ours = which == "raw" ? 1.0 : RunRenderer(list, frames, why);
  if (ours <= 0.0) {
    std::fprintf(stderr, "renderer: %s\n", why.c_str());
    return 1;
  }
  const double raw = which == "renderer" ? 1.0 : RunRawGl(list, frames, false, why);
  if (raw <= 0.0) {
    std::fprintf(stderr, "raw OpenGL: %s\n", why.c_str());
    return 1;
  }
  const double ring = which == "both" ? RunRawGl(list, frames, true, why) : 0.0;
  std::printf("%d sprites of %dx%d on a %dx%d screen, %d frames\n", sprites, kSpriteSize, kSpriteSize, kWidth,
              kHeight, frames);
  std::printf("renderer : %8.1f frames/s (%.3f ms a frame)\n", ours, 1000.0 / ours);
  std::printf("raw GL   : %8.1f frames/s (%.3f ms a frame)\n", raw, 1000.0 / raw);
  std::printf("ratio    : %.3f (raw GL rate / renderer rate; goal at most 1.25)\n", raw / ours);
  if (ring > 0.0)
    std::printf("raw GL streaming each sprite through a ring of 30 small buffers, as the device does: %.1f frames/s\n",
                ring);
  SDL_Quit();
  return 0;
}
