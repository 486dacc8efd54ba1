// A panel of 200 widgets ticked and drawn every frame on a 1366 x 768
// virtual screen, headless (SDL_VIDEODRIVER=offscreen): 120 images (some of
// them an animated sprite-set strip), 40 buttons with their three state
// images and a label, and 40 lines of text, in a grid. Beside it raw OpenGL
// replays the draws a second of the panel's frames made (recorded on the
// recording renderer), and the renderer draws the same images as bare quads
// and the font the same texts, in the same order. The sides draw whole
// frames (begin, clear, draw, end, present, finish) in blocks taken in
// turns, each with its own context; the closing lines give the frame times
// and the ratios (goal: the panel within 1.1x of raw OpenGL and of the
// bare drawing).
//
// Usage: bench_ui_panel [blocks] [frames a block]   (run from anywhere; the sample
// data is read from the source tree)

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "core/screen_metrics.h"
#include "core/utf.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/software_rasterizer.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"

namespace {

using bench::kHeight;
using bench::kWidth;
constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr float kFrameTime = 1.0f / 60.0f;

// One thing the bare frame draws: an image quad or a text.
struct Item {
  Image* image = nullptr;
  math::Vec2 pos, size, uv1{0.0f, 0.0f}, uv2{1.0f, 1.0f};
  std::u16string text;
};

struct Scene {
  Dx9Graphics* graphics = nullptr;
  ui::UIWidget* panel = nullptr;
  Font* font = nullptr;
  std::vector<Item> items;
  void (*finish)() = nullptr;
  int images = 0, buttons = 0, texts = 0;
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

void PanelFrame() {
  Scene& s = *g_scene;
  ui::UIManager& ui = ui::UIManager::Instance();
  ui.Tick(kFrameTime);
  BeginFrame(*s.graphics);
  ui.Render({0.0f, 0.0f}, 1.0f);
  EndFrame(s);
}

void BareFrame() {
  Scene& s = *g_scene;
  ScreenVertex* scratch = Graphics::GetScratchVertices();
  {
    BeginFrame(*s.graphics);
    for (const Item& item : s.items) {
      if (item.image) {
        s.graphics->SetTexture(0, item.image);
        BuildScreenQuad(item.pos, item.size, item.uv1, item.uv2, 0xFFFFFFFFu, scratch);
        s.graphics->DrawArray(scratch, 6, Graphics::kTriangleList);
      }
      if (!item.text.empty()) s.font->DrawTextW(item.text, item.pos, item.size, 0, 0xFFFFFFFFu);
    }
    EndFrame(s);
  }
}

// The bare frame's items of a widget: its shown image (from the sprite
// the widget draws with) and its text.
void AddItems(Scene& s, ui::UIWidget* w) {
  const ui::UISprite& sprite = w->GetSprite(0);
  Item item;
  item.pos = w->GetPosition();
  item.size = w->GetSize();
  item.image = sprite.instance ? sprite.instance->image : sprite.image;
  item.uv1 = sprite.uv1;
  item.uv2 = sprite.uv2;
  item.text = w->GetDisplayedText();
  s.items.push_back(item);
}

// The panel, its font and sprites, and the bare frame's items on the
// renderer given.
bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
  s.font = FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0);
  if (!s.font) {
    why = "the font did not load";
    return false;
  }
  FontManager::Instance().SetDefaultFont(s.font);
  if (!ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true) || !ui::SpriteSet::Instance().Find("LampGlow")) {
    why = "the sample sprites did not load";
    return false;
  }

  // The grid: every fifth widget a button, every fifth a text, the rest
  // images of four kinds (one of them animated).
  ui::UIManager& ui = ui::UIManager::Instance();
  s.panel = ui.CreatePanel("Bench");
  s.panel->Setup("Bench", {0.0f, 0.0f}, {1.0f, 1.0f});
  const char* images[] = {"LampGlow", "images/sample.png", "ButtonOff", "LoadingBar"};
  const float w = 1.0f / kColumns, h = 1.0f / kRows;
  for (int i = 0; i < kColumns * kRows; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "w%d", i);
    auto* widget = new ui::UIWidget(s.panel, name);
    s.panel->AddChild(widget);
    widget->Setup(widget->GetName(), {(i % kColumns) * w + 0.002f, (i / kColumns) * h + 0.002f},
                  {w - 0.004f, h - 0.004f});
    widget->GetTextBlock().localize = false;
    if (i % 5 == 0) {
      widget->SetStateImage(0, "ButtonOff");
      widget->SetStateImage(1, "ButtonOver");
      widget->SetStateImage(2, "ButtonDown");
      widget->SetEventScript(ui::UIWidget::kEventLmbRelease, "Pressed()");
      widget->SetText("Play");
      ++s.buttons;
    } else if (i % 5 == 1) {
      widget->SetTextF("Score %d", 1000 + i);
      ++s.texts;
    } else {
      widget->SetStateImage(0, images[i % 4]);
      ++s.images;
    }
  }
  ui.Tick(0.0f);
  for (int i = 0; i < s.panel->GetChildCount(); ++i) AddItems(s, s.panel->GetChild(i));
  if (s.panel->GetChildCount() != kColumns * kRows) {
    why = "the panel did not get its widgets";
    return false;
  }
  return true;
}

// The panel, the sprites and the font go, with the renderer still there.
void TearDown(Scene& s) {
  ui::UIManager::Instance().DeleteAllPanels();
  ui::SpriteSet::Instance().Clear();
  FontManager::Instance().RemoveFont("SmallFont");
  s.items.clear();
  s.font = nullptr;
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
  // A second of the panel's frames as the raw side replays them.
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw;
  if (!bench::OpenReplayPair<Scene>(
          60, g_scene, scene, SetUp,
          [](Scene&, Dx9Graphics& g) {
            ui::UIManager::Instance().Tick(kFrameTime);
            BeginFrame(g);
            ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
            g.EndScene();
          },
          TearDown, recording, rendererSide, raw))
    return 1;
  auto panel = [&] {
    rendererSide.Use();
    PanelFrame();
  };
  const bench::PairTimes times = bench::RunInterleaved(
      panel, [&] { raw.Frame(); }, blocks, frames);
  const bench::PairTimes bare = bench::RunInterleaved(
      panel,
      [&] {
        rendererSide.Use();
        BareFrame();
      },
      blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("%d widgets a frame: %d images, %d buttons with labels, %d texts\n", kColumns * kRows, scene.images,
              scene.buttons, scene.texts);
  std::printf("raw OpenGL replays the panel frame's %zu draws\n", recording.Draws(0));
  std::printf("beside the renderer drawing the same images as bare quads and the same texts:\n");
  bench::ReportPair("panel frame", "bare frame", "panel / bare drawing", bench::kDrawingGoal, bare);
  std::printf("beside raw OpenGL:\n");
  TearDown(scene);
  FontManager::Instance().UnregisterFontFiles();
  return bench::ClosePair("panel frame", "raw GL", "panel / raw GL", bench::kDrawingGoal, times);
}
