// A scroll list of the sample's item plates (the panel the list's picture
// test draws) holding 1,000 rows,
// scrolled a little every frame and ticked and drawn on a 1366 x 768 virtual
// screen, headless (SDL_VIDEODRIVER=offscreen): only the rows in its window
// have cells, reused as the window moves, and rows cut by its edges are
// clipped. Beside it raw OpenGL replays the draws the list's frames made
// (recorded on the recording renderer at the same scroll positions), and
// the renderer draws the visible rows' plate images as bare quads at the
// same places. The sides draw whole frames (begin, clear, draw, end,
// present, finish) in blocks taken in turns, each with its own context; the
// closing lines give the frame times and the ratios (goal: the list within
// 1.1x of raw OpenGL and of the bare drawing).
//
// Usage: bench_scroll_list [blocks] [frames a block]   (run from anywhere; the
// sample data is read from the source tree)

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/log.h"
#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/software_rasterizer.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

constexpr int kRows = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;
// The scroll position moves by this fraction of the range each frame.
constexpr float kStep = 0.0007f;

struct Scene {
  Dx9Graphics* graphics = nullptr;
  ui::UIScrollList* list = nullptr;
  Image* plate = nullptr;
  math::Vec2 plateUv1, plateUv2;
  math::Vec2 listPos, listSize, rowSize;
  float pitch = 0.0f;
  void (*finish)() = nullptr;
};

Scene* g_scene = nullptr;

void BeginFrame(Dx9Graphics& g) {
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF1C3A5Eu, 0.0f, 0, 1, false, false);
  g.SetFiltering(true);
}

void EndFrame(Scene& s) {
  s.graphics->EndScene();
  s.graphics->Present();
  if (s.finish) s.finish();
}

float NextFraction(float& f) {
  f += kStep;
  if (f > 1.0f) f -= 1.0f;
  return f;
}

// Each side scrolls through the same positions, frame after frame.
float g_listFraction = 0.0f;
float g_bareFraction = 0.0f;

void ListFrame() {
  Scene& s = *g_scene;
  ui::UIManager& ui = ui::UIManager::Instance();
  s.list->ScrollToY(NextFraction(g_listFraction), true);
  ui.Tick(kFrameTime);
  BeginFrame(*s.graphics);
  ui.Render({0.0f, 0.0f}, 1.0f);
  EndFrame(s);
}

void BareFrame() {
  Scene& s = *g_scene;
  ScreenVertex* scratch = Graphics::GetScratchVertices();
  const float range = static_cast<float>(kRows) * s.pitch - s.listSize.y;
  {
    const float top = NextFraction(g_bareFraction) * range;
    BeginFrame(*s.graphics);
    s.graphics->SetTexture(0, s.plate);
    for (int r = static_cast<int>(top / s.pitch); r < kRows; ++r) {
      const float y = s.listPos.y + static_cast<float>(r) * s.pitch - top;
      if (y >= s.listPos.y + s.listSize.y) break;
      BuildScreenQuad({s.listPos.x, y}, s.rowSize, s.plateUv1, s.plateUv2, 0xFFFFFFFFu, scratch);
      s.graphics->DrawArray(scratch, 6, Graphics::kTriangleList);
    }
    EndFrame(s);
  }
}

// The plate list's kRows rows, its font and sprites on the renderer
// given.
bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
  Font* font = FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0);
  if (font) FontManager::Instance().SetDefaultFont(font);
  if (!ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true)) {
    why = "the sample sprites did not load";
    return false;
  }
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* panel = ui.LoadPanel(PZ_PLATE_LIST_UI);
  if (!panel) {
    why = PZ_PLATE_LIST_UI " did not load";
    return false;
  }
  s.list = static_cast<ui::UIScrollList*>(panel->FindChildOfKind("Items", ui::UIWidget::kKindScrollList));
  ui::UIWidget* sample = panel->FindChild("ItemRow");
  if (!s.list || !sample) {
    why = "the panel has no item list";
    return false;
  }
  for (intptr_t i = 0; i < kRows; ++i) s.list->AddItem(reinterpret_cast<void*>(i));
  ui.Tick(0.0f);
  const ui::UISprite& sprite = sample->GetSprite(0);
  s.plate = sprite.instance ? sprite.instance->image : sprite.image;
  s.plateUv1 = sprite.uv1;
  s.plateUv2 = sprite.uv2;
  s.listPos = s.list->GetPosition();
  s.listSize = s.list->GetSize();
  s.rowSize = sample->GetSize();
  if (!s.plate) {
    why = "the rows have no plate image";
    return false;
  }
  // Row pitch: the whole content over the rows.
  math::Vec2 first, second;
  if (!s.list->GetItemScreenPos(reinterpret_cast<void*>(0), false, nullptr, first) ||
      !s.list->GetItemScreenPos(reinterpret_cast<void*>(1), false, nullptr, second)) {
    why = "no row places";
    return false;
  }
  s.pitch = second.y - first.y;
  if (s.pitch <= 0.0f) {
    why = "the rows have no pitch";
    return false;
  }
  return true;
}

// The panel, the sprites and the font go, with the renderer still there.
void TearDown() {
  ui::UIManager::Instance().DeleteAllPanels();
  ui::SpriteSet::Instance().Clear();
  FontManager::Instance().RemoveFont("SmallFont");
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  if (chdir(PZ_SOURCE_DATA) != 0) {
    std::fprintf(stderr, "cannot enter the sample data folder %s\n", PZ_SOURCE_DATA);
    return 1;
  }
  // Every frame the list draws in the run (a block of each to warm up, then
  // the timed blocks), as the raw side replays them: the same scroll
  // positions.
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw;
  if (!bench::OpenReplayPair<Scene>((blocks + 1) * frames, g_scene, scene, SetUp,
                                    [](Scene& s, Dx9Graphics& g) {
                                      s.list->ScrollToY(NextFraction(g_listFraction), true);
                                      ui::UIManager::Instance().Tick(kFrameTime);
                                      BeginFrame(g);
                                      ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
                                      g.EndScene();
                                    },
                                    [](Scene&) { TearDown(); }, recording, rendererSide, raw))
    return 1;
  auto list = [&] {
    rendererSide.Use();
    ListFrame();
  };
  g_listFraction = 0.0f;
  const bench::PairTimes times = bench::RunInterleaved(
      list, [&] { raw.Frame(); }, blocks, frames);
  g_listFraction = g_bareFraction = 0.0f;
  const bench::PairTimes bare = bench::RunInterleaved(
      list,
      [&] {
        rendererSide.Use();
        BareFrame();
      },
      blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("%d rows, scrolled every frame\n", kRows);
  std::printf("raw OpenGL replays the list frames' draws (%zu in the first)\n", recording.Draws(0));
  std::printf("beside the renderer drawing the visible rows' plates as bare quads:\n");
  bench::ReportPair("scroll list", "bare drawing", "list / bare frame time", bench::kDrawingGoal, bare);
  std::printf("beside raw OpenGL:\n");
  TearDown();
  FontManager::Instance().UnregisterFontFiles();
  return bench::ClosePair("scroll list", "raw GL", "list / raw GL", bench::kDrawingGoal, times);
}
