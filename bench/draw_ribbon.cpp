// A drawing minigame's 1,000-point drawing on a 1366 x 768 virtual screen,
// headless (SDL_VIDEODRIVER=offscreen): the drawing family's ribbon (six
// vertices a segment, mitred at the joins, in batches below 20,000
// vertices) built and drawn every frame with its brush particles (the
// sketchbook's pencil dust, effects/sketch_trace_draw.p2d of the sample
// game) emitted, ticked and drawn, beside a minimal raw OpenGL 3.3 loop
// streaming the same triangles. The two sides have a context each in one
// process and draw in turns, block by block, so a change of the machine's
// load falls on both alike; the verdict is on the totals and the trimmed
// mean of the block ratios: the drawing within 1.25x of raw OpenGL.
// Run on two cores: LP_NUM_THREADS=0 (set when not given) and taskset -c 0,1.
//
// Usage: bench_draw_ribbon [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/side_pair.h"
#include "core/data_files.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/links/hom_minigame_drawbase.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/software_rasterizer.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using bench::RawVertex;

constexpr int kPoints = 1000;
constexpr float kStep = 1.0f / 60.0f;

// The family with nothing of a kind's own: its strokes, ribbon and brush.
class BenchDraw : public hom::HOMMinigameDrawBase {
 public:
  BenchDraw() : HOMMinigameDrawBase(nullptr) {}
  void BuildItems() override {}
  bool IsComplete() override { return false; }
  void DrawRibbonBatch(ScreenVertex* vertices, int32_t count) override {
    if (capture) captured.insert(captured.end(), vertices, vertices + count);
    else HOMMinigameDrawBase::DrawRibbonBatch(vertices, count);
  }
  bool capture = false;
  std::vector<ScreenVertex> captured;
};

// A pencil line's texture: solid across the middle, soft at the sides.
std::vector<uint32_t> LinePixels() {
  std::vector<uint32_t> p(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float d = std::fabs((static_cast<float>(x) + 0.5f) / 16.0f - 0.5f) * 2.0f;
      const auto a = static_cast<uint32_t>((1.0f - d) * 255.0f);
      p[static_cast<size_t>(y) * 16 + x] = (a << 24) | 0x00605850u;
    }
  return p;
}

// Five strokes of 200 points each along a spiral, 14 pixels apart.
std::vector<hom::HOMMinigameDrawBase::DRAW_POINT> MakePoints() {
  std::vector<hom::HOMMinigameDrawBase::DRAW_POINT> points;
  float angle = 0.0f, radius = 30.0f;
  for (int i = 0; i < kPoints; ++i) {
    const float x = 683.0f + radius * std::cos(angle), y = 384.0f + radius * std::sin(angle) * 0.8f;
    points.push_back({x / kWidth, y / kHeight, i / 200, 0});
    angle += 14.0f / radius;
    radius += 0.3f;
  }
  return points;
}

struct Bench : bench::SidePair {
  std::unique_ptr<Image> image;
  std::unique_ptr<BenchDraw> draw;
  std::unique_ptr<util::DiskDataFiles> files;
  GLuint texture = 0;
  std::vector<RawVertex> triangles;
  int frame = 0;
};

void RendererFrame(Bench& b) {
  b.rendererSide.Use();
  BenchDraw& d = *b.draw;
  // The brush follows the drawing round, as it follows the pointer.
  const auto& p = d.points[static_cast<size_t>(b.frame++ % kPoints)];
  if (d.brushFX) {
    d.brushFX->Emit(kStep, {p.x, p.y}, {0.0f, 0.0f}, false);
    d.brushFX->Update(kStep);
  }
  b.RendererFrame(0xFFF4EEDCu, [&d](Dx9Graphics&) {
    d.RenderStrokes({0.0f, 0.0f}, 1.0f);
    if (d.brushFX) d.brushFX->Render({0.0f, 0.0f}, 1.0f);
  });
}

bool OpenRendererSide(Bench& b, std::string& why) {
  if (!b.OpenRendererSide(why)) return false;
  const std::vector<uint32_t> pixels = LinePixels();
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), 16, 16, 16 * 4, true, &png);
  b.image.reset(b.graphics->ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
  if (!b.image) {
    why = "the line's image did not load";
    return false;
  }
  b.files = std::make_unique<util::DiskDataFiles>(std::string(PZ_SOURCE_DATA) + "/");
  util::SetDataFiles(b.files.get());
  b.draw = std::make_unique<BenchDraw>();
  b.draw->points = MakePoints();
  b.draw->lineSprite.image = b.image.get();
  b.draw->brushFX = part2d::Part2DCache::Instance().Acquire("effects/sketch_trace_draw.p2d");
  if (!b.draw->brushFX) {
    why = "the brush's particles did not load";
    return false;
  }
  // The raw side streams what the ribbon drew.
  b.draw->capture = true;
  b.draw->BuildRibbon({0.0f, 0.0f}, 1.0f);
  b.draw->capture = false;
  for (const ScreenVertex& v : b.draw->captured) b.triangles.push_back({v.x, v.y, v.z, v.rhw, v.colour, v.u, v.v});
  return !b.triangles.empty();
}

void RawFrame(Bench& b) {
  b.rawSide.Use();
  bench::RawGl& gl = *b.raw;
  gl.BeginFrame(0.957f, 0.933f, 0.863f);
  gl.Draw(b.texture, GL_TRIANGLES, b.triangles.data(), b.triangles.size());
  gl.EndFrame();
}

bool OpenRawSide(Bench& b, std::string& why) {
  if (!b.OpenRawSide(why)) return false;
  b.texture = b.raw->MakeTexture(16, 16, LinePixels());
  return true;
}

void TearDown(Bench& b) {
  b.CloseRawSide();
  if (b.draw) {
    b.draw->lineSprite.image = nullptr;
    b.draw.reset();
  }
  b.image.reset();
  util::SetDataFiles(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  Bench b;
  std::string why;
  if (!OpenRendererSide(b, why) || !OpenRawSide(b, why)) {
    return bench::SetUpFailed(why, [&b] { TearDown(b); });
  }
  const bench::PairTimes times = bench::RunInterleaved([&b] { RendererFrame(b); }, [&b] { RawFrame(b); }, blocks, frames);
  std::printf("a drawing of %d points (%zu ribbon vertices) with its brush particles on a %dx%d screen, "
              "LP_NUM_THREADS=%s\n",
              kPoints, b.triangles.size(), kWidth, kHeight, std::getenv("LP_NUM_THREADS"));
  TearDown(b);
  return bench::ClosePair("drawing", "raw GL", "drawing / raw GL", bench::kDrawingGoal, times);
}
