// The garden well's match-three board on a 1366 x 768 virtual screen,
// headless (SDL_VIDEODRIVER=offscreen): the game's own board, loaded from
// its record "well_stones" of the sample data (its well file, stones and
// moss pictures), seeded, at rest with its moss, ticked and drawn every
// frame; beside raw OpenGL 3.3 drawing the same quads from the same
// pictures (each tile, then each block, one draw each as the board draws
// them). The two sides have a context each in one process and draw in
// turns, block by block; the verdict is on the totals and the trimmed mean
// of the block ratios: the board within 1.25x of raw OpenGL.
//
// Usage: bench_match_three [blocks=20] [frames a block=10]   (run from
// anywhere; the sample data is read from the source tree)

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/raw_gl.h"
#include "bench/renderer_bench.h"
#include "bench/side_pair.h"
#include "bench/sample_rooms.h"
#include "core/random.h"
#include "game/app/pz2_data.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_well_blocks.h"
#include "gfx/dx9_graphics.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/software_rasterizer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Bench : bench::SidePair {
  std::unique_ptr<pz2::PZ2Match3Well> well;
  // The raw side's textures by the pictures' names.
  std::map<std::string, GLuint> textures;
  int tiles = 0, blocks = 0;
};

// The picture's pixels as 0xAARRGGBB, from the sample data folder (the
// current one); the name as the sprites give it, with or without ".png".
bool ReadPicture(const std::string& name, int& width, int& height, std::vector<uint32_t>& pixels) {
  for (const std::string& file : {name, name + ".png"}) {
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    platform::gfx::ImageRecord record;
    platform::gfx::DecodeOptions options;
    options.keepCompressed = false;
    if (!platform::gfx::DecodeImage(bytes.data(), bytes.size(), &record, options) || record.levels.empty())
      return false;
    const auto& level = record.levels[0];
    width = static_cast<int>(level.width);
    height = static_cast<int>(level.height);
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      std::memcpy(pixels.data() + static_cast<size_t>(y) * width, level.bytes.data() + static_cast<size_t>(y) * level.pitch,
                  static_cast<size_t>(width) * 4);
    return true;
  }
  return false;
}

bool TextureOf(Bench& b, const std::string& name, std::string& why) {
  if (b.textures.count(name)) return true;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  if (!ReadPicture(name, w, h, pixels)) {
    why = "the picture " + name + " did not load";
    return false;
  }
  b.textures[name] = b.raw->MakeTexture(w, h, pixels);
  return true;
}

void RendererFrame(Bench& b) {
  b.RendererFrame(0xFF203040u, [&b](Dx9Graphics&) {
    b.well->Tick(kStep);
    b.well->Render();
  });
}

// The same quads in the board's order: the tiles, then the blocks.
void RawFrame(Bench& b) {
  b.rawSide.Use();
  bench::RawGl& gl = *b.raw;
  gl.BeginFrame(0.125f, 0.1875f, 0.25f);
  pz2::PZ2Match3Well& w = *b.well;
  ScreenVertex quad[6];
  for (int32_t i = 0; i < w.CellCount(); ++i) {
    const hom::HOMWell::WELL_CELL& cell = w.Tiles()[i];
    if (cell.type <= 0 || !cell.sprite.HasImage()) continue;
    BuildScreenQuad(w.CellToPixel(cell.col, cell.row), w.cellSize, {0, 0}, {1, 1}, 0xFFFFFFFFu, quad);
    gl.Draw(b.textures[cell.sprite.name], GL_TRIANGLES, reinterpret_cast<const bench::RawVertex*>(quad), 6);
  }
  for (int32_t r = 0; r < w.rows; ++r)
    for (int32_t c = 0; c < w.columns; ++c) {
      well::BaseBlock* block = w.GetBlock(c, r);
      if (!block) continue;
      BuildScreenQuad(block->GetPixelPos(), block->GetPixelSize(), {0, 0}, {1, 1}, block->tint, quad);
      gl.Draw(b.textures[block->sprite.name], GL_TRIANGLES, reinterpret_cast<const bench::RawVertex*>(quad), 6);
    }
  gl.EndFrame();
}

bool OpenSides(Bench& b, std::string& why) {
  if (!b.OpenRendererSide(why)) return false;
  pz2::RegisterWellBlocks();
  PZ2Match3Info* record = PZ2Match3Data::Instance()->Find("well_stones");
  if (!record) {
    why = "no record well_stones in infos/match3.lua";
    return false;
  }
  b.well = std::make_unique<pz2::PZ2Match3Well>(nullptr);
  b.well->LoadLevel(record);
  // Settled from its deal, the board at rest with its moss.
  for (int i = 0; i < 120; ++i) b.well->Tick(kStep);
  if (!b.OpenRawSide(why)) return false;
  pz2::PZ2Match3Well& w = *b.well;
  for (int32_t i = 0; i < w.CellCount(); ++i) {
    const hom::HOMWell::WELL_CELL& cell = w.Tiles()[i];
    if (cell.type <= 0 || !cell.sprite.HasImage()) continue;
    if (!TextureOf(b, cell.sprite.name, why)) return false;
    ++b.tiles;
  }
  for (int32_t r = 0; r < w.rows; ++r)
    for (int32_t c = 0; c < w.columns; ++c)
      if (well::BaseBlock* block = w.GetBlock(c, r)) {
        if (!block->sprite.HasImage()) {
          why = "a block without its picture";
          return false;
        }
        if (!TextureOf(b, block->sprite.name, why)) return false;
        ++b.blocks;
      }
  if (b.blocks == 0) {
    why = "the board dealt no blocks";
    return false;
  }
  return true;
}

void TearDown(Bench& b) {
  b.CloseRawSide();
  b.well.reset();
  hom::DestroyTable<PZ2Match3Data>();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo() || !bench::EnterSampleData()) return 1;
  num::CRandom::Seed(1);
  num::Random::Global().Seed(1);
  Bench b;
  std::string why;
  if (!OpenSides(b, why)) {
    return bench::SetUpFailed(why, [&b] { TearDown(b); });
  }
  std::printf("the garden well's %d x %d match-three board: %d blocks over %d tiles of moss\n", b.well->columns,
              b.well->rows, b.blocks, b.tiles);
  const bench::PairTimes times = bench::RunInterleaved([&b] { RendererFrame(b); }, [&b] { RawFrame(b); }, blocks, frames);
  TearDown(b);
  return bench::ClosePair("match three", "raw GL", "match three / raw GL", bench::kDrawingGoal, times);
}
