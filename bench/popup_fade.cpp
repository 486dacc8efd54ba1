// A popup fading in, on a 1366 x 768 virtual screen, headless
// (SDL_VIDEODRIVER=offscreen): a plate of 0.4 x 0.4 of the screen with a
// framed picture and a line of text is faded in by the game's popup fade
// (its snapshot drawn as one quad, 0.25 s) while the sparkles of the
// sample's "effects/fx_popup_fadein.p2d" fill its area; a fade that ends
// is started again, so every frame is a frame of a fade, and every
// fifteenth takes a new snapshot and sparkle panel. Beside it raw OpenGL
// replays the draws a second of those frames made (recorded on the
// recording renderer): the snapshots into their render target, the quad
// and the particles, in the same order. The sides draw whole frames
// (begin, clear, draw, end, present, finish) in blocks taken in turns,
// each with its own context; the closing lines give the frame times and
// the ratio (goal: the fade within 1.1x of raw OpenGL). Run on two
// cores: LP_NUM_THREADS=0 (set when not given) and, for the process,
// taskset -c 0,1.
//
// Usage: bench_popup_fade [blocks] [frames a block]   (run from anywhere;
// the sample data is read from the source tree)

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "anim/part2d_cache.h"
#include "bench/raw_replay.h"
#include "bench/renderer_bench.h"
#include "bench/sample_rooms.h"
#include "game/fx/pz2_popup_animations.h"
#include "gfx/dx9_graphics.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/fonts/font_manager.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct Scene {
  Dx9Graphics* graphics = nullptr;
  void (*finish)() = nullptr;
  ui::UIWidget* plate = nullptr;
  int fades = 0;
};

Scene* g_scene = nullptr;

void Restart(Scene& s) {
  s.plate->DeleteMovers();
  s.plate->AddMover(new pz2::PZ2UIFade(s.plate, 0.0f, pz2::PZ2PopupAnimations::Instance().GetFadeDuration(), 0.0f,
                                       1.0f));
  ++s.fades;
}

void Tick(Scene& s) {
  if (!s.plate->HasMovers()) Restart(s);
  ui::UIManager::Instance().Tick(kStep);
  pz2::PZ2PopupAnimations::Instance().Update(kStep);
}

void Draw(Dx9Graphics& g) {
  g.BeginScene();
  g.ResetRenderStates();
  g.Clear(0xFF203040u, 0.0f, 0, 1, false, false);
  ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
}

void FadeFrame() {
  Scene& s = *g_scene;
  Tick(s);
  Draw(*s.graphics);
  s.graphics->EndScene();
  s.graphics->Present();
  if (s.finish) s.finish();
}

bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
  Font* font = FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0);
  if (!font) {
    why = "the font did not load";
    return false;
  }
  FontManager::Instance().SetDefaultFont(font);
  if (!ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true) || !ui::SpriteSet::Instance().Find("ButtonOff")) {
    why = "the sample sprites did not load";
    return false;
  }
  ui::UIManager& ui = ui::UIManager::Instance();
  s.plate = ui.CreatePanel("plate");
  s.plate->Setup("plate", {0.3f, 0.3f}, {0.4f, 0.4f});
  s.plate->SetStateImage(0, "ButtonOff");
  auto* line = new ui::UIWidget(s.plate, "line");
  s.plate->AddChild(line);
  line->Setup("line", {0.32f, 0.45f}, {0.36f, 0.08f});
  line->GetTextBlock().localize = false;
  line->SetText("Settings");
  s.plate->SetVisible(true);
  Restart(s);
  for (int i = 0; i < 3; ++i) Tick(s);
  if (pz2::PZ2PopupAnimations::Instance().GetSparkles().empty() ||
      !pz2::PZ2PopupAnimations::Instance().GetSparkles().front().panel->GetSystem()) {
    why = "the sparkles did not load";
    return false;
  }
  return true;
}

void TearDown(Scene& s) {
  pz2::PZ2PopupAnimations::Destroy();
  ui::UIManager::Instance().DeleteAllPanels();
  s.plate = nullptr;
  part2d::Part2DCache::Instance().Flush();
  ui::SpriteSet::Instance().Clear();
  FontManager::Instance().RemoveFont("SmallFont");
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  if (!bench::StartOnSampleRooms()) return 1;
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw;
  if (!bench::OpenReplayPair<Scene>(
          60, g_scene, scene, SetUp,
          [](Scene& s, Dx9Graphics& g) {
            Tick(s);
            Draw(g);
            g.EndScene();
          },
          TearDown, recording, rendererSide, raw))
    return 1;
  const bench::PairTimes times = bench::RunInterleaved(
      [&] {
        rendererSide.Use();
        FadeFrame();
      },
      [&] { raw.Frame(); }, blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("a popup fading in with its sparkles, %d fades started\n", scene.fades);
  bench::PrintReplayLoad(recording);
  TearDown(scene);
  FontManager::Instance().UnregisterFontFiles();
  return bench::ClosePair("popup fade", "raw GL", "fade / raw GL", bench::kDrawingGoal, times);
}
