#pragma once
// What the font and text tests share: a font of known glyph rectangles, an
// outline font whose atlas is a byte array, the fixed-metric faces
// installed as the outline fonts' library, text-box services that record
// what a text box asks, and a renderer on the recording device with the
// font registry emptied before and after.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/line_rules.h"
#include "core/strman.h"
#include "core/timer.h"
#include "gfx/gfx_fixture.h"
#include "platform/font/fixed_face.h"
#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/fonts/freetype_font.h"
#include "ui/widgets/text_input_services.h"

namespace ui_test {

namespace pf = platform::font;
namespace pg = platform::gfx;

// Every glyph a rectangle of known size: letters and digits 10 pixels wide
// unless set otherwise, the space 5, all 20 high; the texture 256 x 256.
class TestFont : public Font {
 public:
  explicit TestFont(std::string name = "test", int32_t height = 20) : Font(std::move(name)) {
    height_ = height;
    textureWidth_ = 256;
    textureHeight_ = 256;
    for (char16_t c = u'a'; c <= u'z'; ++c) Add(c, 10);
    for (char16_t c = u'A'; c <= u'Z'; ++c) Add(c, 10);
    for (char16_t c = u'0'; c <= u'9'; ++c) Add(c, 10);
    Add(u' ', 5);
    Add(u'-', 6);
    Add(u'.', 4);
    Add(u'\t', 0);
    Add(Font::kNoBreakSpace, 0);
  }

  // A glyph of the width (and offset, pre-offset); its texture corner moves
  // along with each glyph added so draws can tell glyphs apart.
  FontGlyph* Add(char16_t code, int32_t width, int32_t offset = 0, int32_t preOffset = 0) {
    if (FontGlyph* old = glyphTable_.Find(code)) {
      old->width = width;
      old->offset = offset;
      old->preOffset = preOffset;
      return old;
    }
    auto* g = new FontGlyph();
    g->code = code;
    g->width = width;
    g->height = height_;
    g->offset = offset;
    g->preOffset = preOffset;
    g->pending = false;
    g->u = static_cast<float>(next_ % 16) / 16.0f;
    g->v = static_cast<float>(next_ / 16 % 16) / 16.0f;
    ++next_;
    glyphTable_.Add(g);
    return g;
  }
  void Remove(char16_t code) {
    FontGlyph* g = glyphTable_.Find(code);
    glyphTable_.Remove(code);
    delete g;
  }
  void SetHeight(int32_t h) { height_ = h; }

  void DrawTextW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box, uint32_t flags,
                 uint32_t colour, bool = false) override {
    ++draws;
    DrawWithScratch(FontLayoutScratch::Instance(), text, position, box, flags, colour);
  }
  void BindTexture(bool alternative) override { binds.push_back(alternative); }
  bool OnSetup() override {
    ++setups;
    return true;
  }
  bool Load(const std::string& face, int32_t width, int32_t height, int32_t weight, int32_t charset,
            bool shadow) override {
    ++loads;
    lastCharset = charset;
    return Font::Load(face, width, height, weight, charset, shadow);
  }
  void Release() override { ++releases; }
  void Restore() override { ++restores; }
  void ReleaseDeviceObjects() override { ++deviceReleases; }

  std::vector<bool> binds;
  int draws = 0, setups = 0, loads = 0, releases = 0, restores = 0, deviceReleases = 0;
  int32_t lastCharset = -1;

 private:
  int next_ = 0;
};

// The renderer's font factory in the registry tests.
inline Font* NewTestFont(const std::string& name) { return new TestFont(name); }

// The outline font with its atlas in memory (texels as the font made them).
class CpuAtlasFont : public FreetypeFont {
 public:
  explicit CpuAtlasFont(std::string name = "outline") : FreetypeFont(std::move(name)) {}
  ~CpuAtlasFont() override = default;

  bool CreateAtlasTexture() override {
    ++creates;
    if (failCreate) return false;
    pixels.assign(static_cast<size_t>(textureWidth_) * textureHeight_, 0);
    return true;
  }
  void ReleaseAtlasTexture() override { pixels.clear(); }
  bool LockAtlas() override {
    if (pixels.empty()) return false;
    ++locks;
    return true;
  }
  void UnlockAtlas() override {}
  bool UploadGlyph(const FontGlyph& cell, const uint16_t* canvas, int32_t width, int32_t height, int32_t originX,
                   int32_t originTop) override {
    if (pixels.empty()) return false;
    ++uploads;
    for (int32_t r = 0; r < cell.cellHeight; ++r)
      for (int32_t c = 0; c < cell.cellWidth; ++c) Put(cell.cellX + c, cell.cellY + r, 0);
    for (int32_t i = 0; i < height; ++i) {
      const int32_t y = std::max(0, cell.cellY + GetBaseline() + i - originTop);
      const int32_t x0 = std::max(0, cell.cellX + originX);
      for (int32_t j = 0; j < width; ++j) Put(x0 + j, y, canvas[static_cast<size_t>(i) * width + j]);
    }
    return true;
  }
  void BindTexture(bool) override { ++binds; }

  uint16_t Texel(int32_t x, int32_t y) const {
    return pixels[static_cast<size_t>(y) * textureWidth_ + static_cast<size_t>(x)];
  }

  std::vector<uint16_t> pixels;
  bool failCreate = false;
  int creates = 0, locks = 0, uploads = 0, binds = 0;

 private:
  void Put(int32_t x, int32_t y, uint16_t v) {
    if (x >= 0 && y >= 0 && x < textureWidth_ && y < textureHeight_)
      pixels[static_cast<size_t>(y) * textureWidth_ + static_cast<size_t>(x)] = v;
  }
};

// While it lives, outline fonts open the fixed faces registered in files,
// and the system font folder is "/sys".
class FixedFaces {
 public:
  FixedFaces() : files(std::make_shared<pf::FixedFaceFiles>()) {
    FreetypeFont::SetLibraryFactory([f = files]() { return std::make_unique<pf::FixedFaceLibrary>(f); });
    FreetypeFont::SetSystemFontFolder("/sys");
  }
  ~FixedFaces() {
    FreetypeFont::SetLibraryFactory(nullptr);
    FreetypeFont::SetSystemFontFolder("");
  }
  FixedFaces(const FixedFaces&) = delete;
  FixedFaces& operator=(const FixedFaces&) = delete;

  std::shared_ptr<pf::FixedFaceFiles> files;
};

// Text-box services that record: modifiers set by the test, a clipboard
// string, the sounds played.
class FakeTextInput : public ui::TextInputServices {
 public:
  FakeTextInput() { ui::SetTextInputServices(this); }
  ~FakeTextInput() override { ui::SetTextInputServices(nullptr); }
  FakeTextInput(const FakeTextInput&) = delete;
  FakeTextInput& operator=(const FakeTextInput&) = delete;

  bool IsShiftDown() override { return shift; }
  bool IsCtrlDown() override { return ctrl; }
  bool GetClipboardText(std::string& utf8) override {
    utf8 = clipboard;
    return !utf8.empty();
  }
  bool SetClipboardText(const std::u16string& text) override {
    copied = text;
    return true;
  }
  bool IsConsoleOpen() override { return consoleOpen; }
  void PlaySound(const std::string& name) override { sounds.push_back(name); }

  bool shift = false, ctrl = false, consoleOpen = false;
  std::string clipboard;
  std::u16string copied;
  std::vector<std::string> sounds;
};

// Localised texts set by the test, gone with the object.
class Texts {
 public:
  Texts(std::initializer_list<std::pair<const char*, const char16_t*>> texts) {
    for (const auto& [key, text] : texts) Set(key, text);
  }
  ~Texts() {
    for (const std::string& key : keys_) lang::StrMan::Instance().Remove(key, true);
  }
  Texts(const Texts&) = delete;
  Texts& operator=(const Texts&) = delete;
  void Set(const std::string& key, const std::u16string& text) {
    lang::StrMan::Instance().Remove(key, true);
    lang::StrMan::Instance().Insert(key, new lang::StrEntry{text, key});
    keys_.push_back(key);
  }

 private:
  std::vector<std::string> keys_;
};

// A recording renderer of 800 x 600, the Latin line rules, the font
// registry empty before and after.
class FontTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    lang::Rules::Instance().SetLanguage("english");
    FontManager::Instance().UnregisterFontFiles();
    FontManager::Instance().ClearDebugTexts();
    util::Timer::Instance().Tick();
  }
  void TearDown() override {
    FontManager::Instance().UnregisterFontFiles();
    FontManager::Instance().ClearDebugTexts();
    Graphics::SetFontFactory(nullptr);
    RendererTest::TearDown();
  }

  // A test font registered under the name and made the default font.
  TestFont& RegisterTestFont(const std::string& name = "test") {
    auto* font = new TestFont(name);
    FontManager::Instance().Insert(name, font);
    FontManager::Instance().SetDefaultFont(font);
    return *font;
  }

  // The timer moves on to the next frame (outline fonts stamp their
  // glyph lookups with the frame time).
  void NextFrame(double seconds = 0.02) {
    clock_.Advance(seconds);
    util::Timer::Instance().Tick();
  }

  // The draws recorded since the last clear, and their vertices.
  const std::vector<pg::RecordedDraw>& Draws() { return Device().Draws(); }
  std::vector<pg::RecordedVertex> VerticesOf(const pg::RecordedDraw& d) {
    std::vector<pg::RecordedVertex> out;
    for (uint32_t i = 0; i < d.vertexCount; ++i) out.push_back(d.Vertex(i));
    return out;
  }
  std::vector<pg::RecordedVertex> AllVertices() {
    std::vector<pg::RecordedVertex> out;
    for (const auto& d : Draws())
      for (uint32_t i = 0; i < d.vertexCount; ++i) out.push_back(d.Vertex(i));
    return out;
  }
};

}  // namespace ui_test
