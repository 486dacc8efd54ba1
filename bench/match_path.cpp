// A match-path well on a 1366 x 768 virtual screen, headless
// (SDL_VIDEODRIVER=offscreen): an 8 x 8 board of 48-pixel blocks holding a
// path of eight blocks, held with the button down, its spark trail as full
// as it gets, the board ticked and drawn every frame; beside raw
// OpenGL 3.3 drawing the same quads (the 64 blocks, one draw each as the
// board draws them, and the sparks in one additive batch). The two sides
// have a context each in one process and draw in turns, block by block;
// the verdict is on the totals and the trimmed mean of the block ratios:
// the board within 1.25x of raw OpenGL.
//
// Usage: bench_match_path [blocks=20] [frames a block=10]

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/side_pair.h"
#include "core/random.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/well/hom_matchpath_well.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/software_rasterizer.h"

namespace {

using bench::kHeight;
using bench::kWidth;
using bench::RawVertex;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kCells = 8, kPathLength = 8, kBlockPixels = 48, kPicture = 64;

std::vector<uint32_t> DiscPixels(int side) {
  std::vector<uint32_t> p(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = (x + 0.5f) / side - 0.5f, dy = (y + 0.5f) / side - 0.5f;
      const float d = 1.0f - (dx * dx + dy * dy) * 4.0f;
      const uint32_t a = d <= 0 ? 0 : static_cast<uint32_t>(d > 1 ? 255 : d * 255);
      p[static_cast<size_t>(y) * side + x] = (a << 24) | 0x00FFFFFFu;
    }
  return p;
}

// A block showing the bench's picture, tinted by its colour.
class BenchBlock : public hom::HOMMinigameWellBlock {
 public:
  BenchBlock(well::BaseWell* owner, Image* picture) : HOMMinigameWellBlock(owner), picture_(picture) {}
  void LoadVisual() override {
    sprite.image = picture_;
    sprite.ownsImage = false;
    tint = colour == well::kColorRed ? 0xFFE04030u : 0xFF3060D0u;
  }
  std::string GetKindName() const override { return "bench"; }

 private:
  Image* picture_;
};

class BenchWell : public hom::HOMMatchPathWell {
 public:
  BenchWell() : HOMMatchPathWell(nullptr) { gravity = false; }
  ~BenchWell() override {
    // The pictures are the bench's, not the blocks'.
    for (well::BaseBlock* block : cells)
      if (block) block->sprite.image = nullptr;
  }
};

struct Bench : bench::SidePair {
  std::unique_ptr<Image> blockImage, sparkImage;
  std::unique_ptr<BenchWell> well;
  GLuint blockTexture = 0, sparkTexture = 0;
  std::vector<RawVertex> sparkVertices;
};

std::unique_ptr<Image> ImageOf(Graphics& g, int side) {
  const std::vector<uint32_t> pixels = DiscPixels(side);
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), side, side, side * 4, true, &png);
  return std::unique_ptr<Image>(g.ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
}

void MakeWell(Bench& b) {
  b.well = std::make_unique<BenchWell>();
  BenchWell& w = *b.well;
  const math::Vec2 cell(static_cast<float>(kBlockPixels) / kWidth, static_cast<float>(kBlockPixels) / kHeight);
  const math::Vec2 size = cell * static_cast<float>(kCells);
  const math::Vec2 origin((1.0f - size.x) * 0.5f, (1.0f - size.y) * 0.5f);
  w.SetGeometry(kCells, kCells, origin, size, cell);
  w.SetBaseOrigin(origin);
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      auto* block = new BenchBlock(&w, b.blockImage.get());
      // The path's row is red, the rest alternate so no other path forms.
      block->SetColor(r == 3 ? well::kColorRed : well::kColorBlue + ((c + r) % 2));
      block->LoadVisual();
      w.PutBlock(block, c, r);
    }
  w.trail->sprite.image = b.sparkImage.get();
  w.trail->sprite.ownsImage = false;
  w.trail->sprite.size = math::Vec2(12.0f / kWidth, 12.0f / kHeight);
  // The path is drawn as a player draws it: pressed on its first block and
  // moved along the row, the button held from then on.
  input::Mouse& mouse = input::Mouse::Instance();
  mouse.OnMove(w.CellToPixel(0, 3) + cell * 0.5f);
  mouse.OnButtonDown(0);
  w.Tick(kStep);
  for (int c = 1; c < kPathLength; ++c) {
    mouse.OnMove(w.CellToPixel(c, 3) + cell * 0.5f);
    w.Tick(kStep);
  }
  // Until the trail is as full as it gets: a frame is longer than the
  // sparks' 0.01 s spawn period, so one comes a frame, and each vanishes
  // at the path's end after about 0.9 s, short of the cap of ten a block.
  // The raw side draws the very sparks the board holds.
  for (int i = 0; i < 200 && w.trail->sparks.size() < static_cast<size_t>(10 * kPathLength); ++i) w.Tick(kStep);
}

void RendererFrame(Bench& b) {
  b.RendererFrame(0xFF203040u, [&b](Dx9Graphics&) {
    b.well->Tick(kStep);
    b.well->Render();
  });
}

// The same quads: each block on its own, then the sparks in one batch.
void RawFrame(Bench& b) {
  b.rawSide.Use();
  bench::RawGl& gl = *b.raw;
  gl.BeginFrame(0.125f, 0.1875f, 0.25f);
  BenchWell& w = *b.well;
  ScreenVertex quad[6];
  for (int r = 0; r < kCells; ++r)
    for (int c = 0; c < kCells; ++c) {
      well::BaseBlock* block = w.GetBlock(c, r);
      BuildScreenQuad(block->GetPixelPos(), block->GetPixelSize(), {0, 0}, {1, 1}, block->tint, quad);
      gl.Draw(b.blockTexture, GL_TRIANGLES, reinterpret_cast<const RawVertex*>(quad), 6);
    }
  b.sparkVertices.resize(w.trail->sparks.size() * 6);
  size_t n = 0;
  for (const hom::PATH_SPARK& spark : w.trail->sparks)
    n += static_cast<size_t>(BuildRotatedScreenQuad(spark.position, w.trail->sprite.size, spark.rotation, {0, 0},
                                                    {1, 1}, spark.color,
                                                    reinterpret_cast<ScreenVertex*>(b.sparkVertices.data() + n)));
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
  gl.Draw(b.sparkTexture, GL_TRIANGLES, b.sparkVertices.data(), n);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.EndFrame();
}

bool OpenSides(Bench& b, std::string& why) {
  if (!b.OpenRendererSide(why)) return false;
  b.blockImage = ImageOf(*b.graphics, kPicture);
  b.sparkImage = ImageOf(*b.graphics, 16);
  if (!b.blockImage || !b.sparkImage) {
    why = "the pictures did not load";
    return false;
  }
  MakeWell(b);
  if (!b.OpenRawSide(why)) return false;
  b.blockTexture = b.raw->MakeTexture(kPicture, kPicture, DiscPixels(kPicture));
  b.sparkTexture = b.raw->MakeTexture(16, 16, DiscPixels(16));
  return true;
}

void TearDown(Bench& b) {
  b.CloseRawSide();
  b.well.reset();
  b.blockImage.reset();
  b.sparkImage.reset();
  input::Mouse::Instance().ResetState();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  num::Random::Global().Seed(1);
  Bench b;
  std::string why;
  if (!OpenSides(b, why)) {
    return bench::SetUpFailed(why, [&b] { TearDown(b); });
  }
  std::printf("an 8 x 8 match-path well, a path of %zu blocks, %zu sparks\n", b.well->currentPath.Size(),
              b.well->trail->sparks.size());
  const bench::PairTimes times = bench::RunInterleaved([&b] { RendererFrame(b); }, [&b] { RawFrame(b); }, blocks, frames);
  std::printf("%zu sparks at the end\n", b.well->trail->sparks.size());
  TearDown(b);
  return bench::ClosePair("match path", "raw GL", "match path / raw GL", bench::kDrawingGoal, times);
}
