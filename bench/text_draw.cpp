// A screen of text laid out and drawn every frame on a 1366 x 768 virtual
// screen, headless (SDL_VIDEODRIVER=offscreen): 2,000 glyphs over many
// lines in two fonts (DejaVu Sans through FreeType and the sample game's
// bitmap title font), beside raw OpenGL replaying the draws the text frame
// made (recorded on the recording renderer: the same glyph quads from the
// same atlases), and beside the renderer drawing the same number of
// textured quads of the same sizes from one texture. The sides draw whole
// frames (begin, clear, draw, end, present, finish) in blocks taken in
// turns, each with its own context; the closing lines give the frame times
// and the ratios (goal: the text within 1.1x of raw OpenGL and of the
// bare quads).
//
// Usage: bench_text_draw [blocks] [frames a block]   (run from anywhere; the
// sample data is read from the source tree)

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
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "platform/gfx/software_rasterizer.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/fonts/font_animation.h"

namespace {

using bench::kHeight;
using bench::kWidth;
constexpr int kGlyphs = 2000;

struct Scene {
  Dx9Graphics* graphics = nullptr;
  std::unique_ptr<DX9FreetypeFont> body;
  std::unique_ptr<BitmapFont> title;
  std::u16string bodyText;
  std::u16string titleText;
  std::unique_ptr<Image> quadImage;
  // The quads of the bare draw: the glyph quads of one text frame.
  std::vector<ScreenVertex> quads;
  void (*finish)() = nullptr;
  int glyphsDrawn = 0;
};

Scene* g_scene = nullptr;

// Words of a story, repeated until the text has the glyph count.
std::u16string Words(size_t glyphs) {
  static const char16_t* const kWords[] = {u"the",    u"keeper", u"climbed", u"to",   u"lamp",  u"room",
                                            u"where",  u"light",  u"turned",  u"over", u"grey",  u"sea",
                                            u"and",    u"ships",  u"passed",  u"safe", u"night", u"long"};
  std::u16string text;
  size_t i = 0;
  while (text.size() < glyphs) {
    if (!text.empty()) text += u' ';
    text += kWords[i++ % (sizeof kWords / sizeof kWords[0])];
  }
  text.resize(glyphs);
  return text;
}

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

void DrawText(Scene& s) {
  // Every frame lays the two texts out again and draws their glyphs.
  s.body->DrawTextW(s.bodyText, {0.01f, 0.01f}, {0.98f, 0.55f}, 0, 0xFFFFFFFFu);
  s.title->DrawTextW(s.titleText, {0.01f, 0.58f}, {0.98f, 0.4f}, 0, 0xFFFFFFFFu);
}

void TextFrame() {
  Scene& s = *g_scene;
  BeginFrame(*s.graphics);
  DrawText(s);
  EndFrame(s);
}

void QuadFrame() {
  Scene& s = *g_scene;
  ScreenVertex* scratch = Graphics::GetScratchVertices();
  {
    BeginFrame(*s.graphics);
    // The quads built afresh each frame, as a sprite draw does, from one texture.
    s.graphics->SetTexture(0, s.quadImage.get());
    const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
    int32_t count = 0;
    for (size_t q = 0; q + 1 < s.quads.size(); q += 6) {
      const ScreenVertex& tl = s.quads[q + 1];
      const ScreenVertex& br = s.quads[q + 2];
      count += BuildScreenQuad({(tl.x + 0.5f) * m.inverseWidth, (tl.y + 0.5f) * m.inverseHeight},
                               {(br.x - tl.x) * m.inverseWidth, (br.y - tl.y) * m.inverseHeight}, {tl.u, tl.v},
                               {br.u, br.v}, tl.colour, scratch + count);
    }
    s.graphics->DrawArray(scratch, count, Graphics::kTriangleList);
    EndFrame(s);
  }
}

// The fonts, the texts and the bare quads on the renderer given.
bool SetUp(Scene& s, Dx9Graphics& graphics, std::string& why) {
  s.graphics = &graphics;
  s.body = std::make_unique<DX9FreetypeFont>("Body");
  s.body->Setup("DejaVuSans", 0, 15, false, false, 500);
  s.title = std::make_unique<BitmapFont>("Title");
  if (!s.body->Load("DejaVuSans", 0, 15, 500, 0, false) || !s.title->Setup("fonts/title.lua", 0, 0, false, false, 0)) {
    why = "the fonts did not load";
    return false;
  }
  s.quadImage.reset(s.graphics->LoadImage("fonts/title.png"));
  // The spaces where lines break are not drawn: the texts grow until 2,000
  // glyph quads are.
  size_t bodyLength = 1400, titleLength = 600;
  for (int round = 0; round < 8; ++round) {
    s.bodyText = Words(bodyLength);
    s.titleText = Words(titleLength);
    BeginFrame(*s.graphics);
    s.graphics->primitivesThisFrame = 0;
    s.body->DrawTextW(s.bodyText, {0.01f, 0.01f}, {0.98f, 0.55f}, 0, 0xFFFFFFFFu);
    const int body = s.graphics->primitivesThisFrame / 2;
    s.title->DrawTextW(s.titleText, {0.01f, 0.58f}, {0.98f, 0.4f}, 0, 0xFFFFFFFFu);
    const int title = s.graphics->primitivesThisFrame / 2 - body;
    EndFrame(s);
    s.glyphsDrawn = body + title;
    if (body == 1400 && title == 600) break;
    bodyLength += static_cast<size_t>(1400 - body);
    titleLength += static_cast<size_t>(600 - title);
  }
  s.body->SetGlyphEffect(nullptr);
  // The same quads: measured from a layout into the vertex scratch.
  s.quads.clear();
  struct Capture : FontAnimation {
    explicit Capture(std::vector<ScreenVertex>* out) : FontAnimation(""), out_(out) {}
    void ReadParams() override {}
    void ApplyGlyph(Font*, const FontGlyph*, FontLine*, int32_t, int32_t, ScreenVertex* v, int32_t count) override {
      out_->insert(out_->end(), v + count - 6, v + count);
    }
    std::vector<ScreenVertex>* out_;
  } capture(&s.quads);
  s.body->SetGlyphEffect(&capture);
  s.title->SetGlyphEffect(&capture);
  BeginFrame(*s.graphics);
  DrawText(s);
  EndFrame(s);
  s.body->SetGlyphEffect(nullptr);
  s.title->SetGlyphEffect(nullptr);
  if (static_cast<int>(s.quads.size() / 6) != s.glyphsDrawn) {
    why = "the glyph quads were not captured";
    return false;
  }
  return true;
}

void TearDown(Scene& s) {
  s.body.reset();
  s.title.reset();
  s.quadImage.reset();
}

}  // namespace

int main(int argc, char** argv) {
  int blocks = 0, frames = 0;
  if (!bench::ReadBlocks(argc, argv, blocks, frames)) return 2;
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  if (!bench::StartVideo()) return 1;
  // The sample data: the title font's files and the quads' texture.
  if (chdir(PZ_SOURCE_DATA) != 0) {
    std::fprintf(stderr, "cannot enter the sample data folder %s\n", PZ_SOURCE_DATA);
    return 1;
  }
  // The text frame as the raw side replays it.
  bench::Recording recording;
  Scene scene;
  bench::GlSide rendererSide;
  bench::RawReplay raw;
  if (!bench::OpenReplayPair<Scene>(
          2, g_scene, scene, SetUp,
          [](Scene& s, Dx9Graphics& g) {
            BeginFrame(g);
            DrawText(s);
            g.EndScene();
          },
          TearDown, recording, rendererSide, raw))
    return 1;
  auto text = [&] {
    rendererSide.Use();
    TextFrame();
  };
  const bench::PairTimes times = bench::RunInterleaved(
      text, [&] { raw.Frame(); }, blocks, frames);
  const bench::PairTimes bare = bench::RunInterleaved(
      text,
      [&] {
        rendererSide.Use();
        QuadFrame();
      },
      blocks, frames);
  raw.Close();
  rendererSide.Use();
  std::printf("%d glyphs a frame in two fonts: 1400 of DejaVu Sans at 15 pixels, 600 of the bitmap title font\n",
              scene.glyphsDrawn);
  std::printf("raw OpenGL replays the text frame's %zu draws\n", recording.Draws(0));
  std::printf("beside the renderer drawing the same quads bare (one draw from one texture):\n");
  bench::ReportPair("text frame", "quad frame", "text / bare quads", bench::kDrawingGoal, bare);
  std::printf("beside raw OpenGL:\n");
  TearDown(scene);
  return bench::ClosePair("text frame", "raw GL", "text / raw GL", bench::kDrawingGoal, times);
}
