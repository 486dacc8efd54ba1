/*
 * Holds the parts of the font base that surround layout and line rendering: settings, colour
 * arithmetic, control glyphs, measuring and the common draw. Narrow text is widened first, so both
 * kinds of string take the same UTF-16 path. Measuring and drawing each call Layout to fill a
 * scratch and then RenderLines to place the result; measuring does so without drawing and reads
 * the bounds left behind. Those bounds and the scratch are overwritten by the next call, so
 * results must be used before another text is handled.
 */
#include "ui/fonts/font.h"

#include <cmath>

#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/utf.h"

FontLayoutScratch& FontLayoutScratch::Instance() {
  static FontLayoutScratch scratch;
  return scratch;
}

FontLayoutScratch::FontLayoutScratch() : glyphs_(kStartCapacity, nullptr) {}

FontGlyph** FontLayoutScratch::Glyphs(int32_t n) {
  if (n > GetCapacity()) {
    // Rounds n + 1 up to a multiple of 256: 1025 gives 1280, and 1280 gives 1536. The assign may
    // move the array, so pointers returned earlier must not be kept.
    const int32_t capacity = (n + 1 + 255) / 256 * 256;
    glyphs_.assign(static_cast<size_t>(capacity), nullptr);
  }
  return glyphs_.data();
}

uint32_t MultiplyColors(uint32_t a, uint32_t b) {
  uint32_t out = a & 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF) / 255.0f;
    const float cb = static_cast<float>((b >> shift) & 0xFF) / 255.0f;
    // The product is truncated, not rounded: 128 times 128 is about 64.25 and gives 64.
    out |= static_cast<uint32_t>(ca * cb * 255.0f) << shift;
  }
  return out;
}

uint32_t ScaleColor(const float multipliers[4], uint32_t c) {
  // Channel order of the multipliers is r, g, b, a; of the colour a, r, g, b.
  const int shifts[4] = {16, 8, 0, 24};
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    const float v = static_cast<float>((c >> shifts[i]) & 0xFF) * multipliers[i];
    // Clamped before the cast, since converting a negative or too large float to an integer is
    // undefined. A channel of 128 gives 192 at 1.5 and 255 at 2.5.
    const uint32_t channel = v <= 0.0f ? 0u : (v >= 255.0f ? 255u : static_cast<uint32_t>(v));
    out |= channel << shifts[i];
  }
  return out;
}

Font::Font(std::string name) : name_(std::move(name)) { AddControlGlyphs(); }

Font::~Font() = default;

void Font::AddControlGlyphs() {
  // Added from the constructor, before any font file is read. As the table drops a second record
  // of a code, a bitmap font's own record for "|" cannot replace the control glyph.
  for (char16_t c : {kHighlight, kPalette, kAltImage}) {
    auto* g = new FontGlyph();
    g->code = c;
    g->control = true;
    g->pending = false;
    glyphTable_.Add(g);
  }
}

bool Font::Setup(const std::string& face, int32_t width, int32_t height, bool shadow, bool style, int32_t weight) {
  face_ = face;
  width_ = width;
  height_ = height;
  shadow_ = shadow;
  style_ = style;
  weight_ = weight;
  return OnSetup();
}

void Font::SetAltImage(const std::string& /*path*/) {}

bool Font::Load(const std::string& face, int32_t width, int32_t height, int32_t weight, int32_t /*charset*/,
                bool shadow) {
  // A change of shadow alone does not cause a new setup; the new value is taken only along with
  // one of the compared settings. The style is carried over because Load has no parameter for it.
  if (util::ToLower(face) != util::ToLower(face_) || width != width_ || height != height_ || weight != weight_)
    return Setup(face, width, height, shadow, style_, weight);
  return true;
}

void Font::DrawText(std::string_view text, const math::Vec2& position, const math::Vec2& box, uint32_t flags,
                    uint32_t colour, bool unused) {
  DrawTextW(util::ToWide(text), position, box, flags, colour, unused);
}

void Font::DrawTextCenteredW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box,
                             uint32_t flags, uint32_t colour, bool unused) {
  math::Vec2 at;
  math::Vec2 size;
  // Measured against the whole screen, not the caller's box, so text that wraps in a narrower box
  // is still centred by its whole-screen size.
  MeasureTextW(text, {1.0f, 1.0f}, &at, &size, kNoAlign, nullptr);
  DrawTextW(text, position - size * 0.5f, box, flags, colour, unused);
}

void Font::DrawTextCentered(std::string_view text, const math::Vec2& position, const math::Vec2& box,
                            uint32_t flags, uint32_t colour, bool unused) {
  DrawTextCenteredW(util::ToWide(text), position, box, flags, colour, unused);
}

void Font::MeasureText(std::string_view text, const math::Vec2& box, math::Vec2* position, math::Vec2* size,
                       uint32_t flags, int32_t* lineCount) {
  MeasureTextW(util::ToWide(text), box, position, size, flags, lineCount);
}

const FontLine* Font::LayoutForMeasure(std::u16string_view text, const math::Vec2& box, uint32_t flags,
                                       int32_t* lineCount) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(m.width);
  const float h = static_cast<float>(m.height);
  float boxWidth = box.x * w;
  float boxHeight = box.y * h;
  // On a screen 800 wide, a box of 0.5 gives 400 pixels, while a box of 0 gives the full 800.
  if (boxWidth <= 1.0f) boxWidth = w;
  if (boxHeight <= 1.0f) boxHeight = h;
  FontLayoutScratch& scratch = FontLayoutScratch::Instance();
  const int32_t n = static_cast<int32_t>(text.size());
  FontGlyph** glyphs = scratch.Glyphs(n);
  FontLine* lines = scratch.Lines();
  int32_t lc = 0;
  int32_t gc = 0;
  Layout(this, text, static_cast<int32_t>(boxWidth), static_cast<int32_t>(boxHeight), glyphs, lines, &lc, &gc);
  // Has to follow Layout: this pass fills the bounds and each line's x and y, which the callers
  // read. The box goes back to fractions because RenderLines takes them.
  RenderLines({0.0f, 0.0f}, {boxWidth / w, boxHeight / h}, 0xFFFFFFFFu, lines, glyphs, lc, gc, flags, false);
  if (lineCount) *lineCount = lc;
  // Points into the shared scratch, so it holds only until the next layout there.
  return lc > 0 ? &lines[lc - 1] : nullptr;
}

void Font::MeasureTextW(std::u16string_view text, const math::Vec2& box, math::Vec2* position, math::Vec2* size,
                        uint32_t flags, int32_t* lineCount) {
  // The line count is left alone too, so callers should initialise it.
  if (text.empty()) return;
  LayoutForMeasure(text, box, flags, lineCount);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (position) *position = {boundsLeft_ * m.inverseWidth, boundsTop_ * m.inverseHeight};
  // Both edges are covered pixels, hence the + 1: left 10 and right 19 span 10 pixels, or 20 at
  // scale 2.
  if (size)
    *size = {(boundsRight_ - boundsLeft_ + 1.0f) * scale_ * m.inverseWidth,
             (boundsBottom_ - boundsTop_ + 1.0f) * scale_ * m.inverseHeight};
}

void Font::MeasureTextEndW(std::u16string_view text, const math::Vec2& box, math::Vec2* position, math::Vec2* end,
                           uint32_t flags, int32_t* lineCount) {
  if (text.empty()) return;
  const FontLine* last = LayoutForMeasure(text, box, flags, lineCount);
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  if (position) *position = {boundsLeft_ * m.inverseWidth, boundsTop_ * m.inverseHeight};
  // Without a line, the point after nothing at the top left.
  const float x = last ? last->x + last->width : 0.0f;
  const float y = last ? last->y : 0.0f;
  if (end) *end = {(x + 1.0f) * scale_ * m.inverseWidth, (y + 1.0f) * scale_ * m.inverseHeight};
}

bool Font::GetGlyphOffsets(char16_t c, int32_t* offset, int32_t* preOffset) {
  const FontGlyph* g = GetGlyph(c);
  if (!g) return false;
  if (offset) *offset = g->offset;
  if (preOffset) *preOffset = g->preOffset;
  return true;
}

float Font::GetLineHeight() {
  // Uses the set height alone; the current draw scale is not applied.
  return static_cast<float>(height_) * util::ScreenMetrics::Instance().inverseHeight;
}

void Font::Restore() { Setup(face_, width_, height_, shadow_, style_, weight_); }

void Font::Release() { ReleaseDeviceObjects(); }

bool Font::CanTypeChar(char16_t c) {
  // Decided before the glyph lookup, so the non-breaking space is allowed even when the font has
  // no glyph for it.
  if (IsControlChar(c)) return c == kNoBreakSpace;
  const FontGlyph* g = GetGlyph(c);
  return g && !g->control;
}

void Font::DrawWithScratch(FontLayoutScratch& scratch, std::u16string_view text, const math::Vec2& position,
                           const math::Vec2& box, uint32_t flags, uint32_t colour) {
  if (text.empty() || box.x <= 0.00001f) return;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const int32_t n = static_cast<int32_t>(text.size());
  FontGlyph** glyphs = scratch.Glyphs(n);
  FontLine* lines = scratch.Lines();
  int32_t lineCount = 0;
  int32_t glyphCount = 0;
  Layout(this, text, static_cast<int32_t>(box.x * static_cast<float>(m.width)),
         static_cast<int32_t>(box.y * static_cast<float>(m.height)), glyphs, lines, &lineCount, &glyphCount);
  // Layout took the box in pixels, but placement takes the original fractions.
  RenderLines(position, box, colour, lines, glyphs, lineCount, glyphCount, flags, true);
}

// --- The shell's view ---

math::Vec2 Font::Measure(const std::string& text) {
  math::Vec2 at;
  math::Vec2 size;
  MeasureText(text, {1.0f, 1.0f}, &at, &size, 0, nullptr);
  return size;
}

void Font::Draw(const std::string& text, const math::Vec2& position, float scale, uint32_t colour, uint32_t flags) {
  const float old = scale_;
  // A scale of 0 or less keeps the current one. The old value is put back after drawing because
  // measuring also reads scale_.
  if (scale > 0.0f) scale_ = scale;
  DrawText(text, position, {1.0f, 1.0f}, flags, colour);
  scale_ = old;
}

void Font::SetUp(const std::string& file, int32_t width, int32_t height, int32_t weight, int32_t charSet,
                 bool dropShadow) {
  // Load is virtual: a bitmap font answers true without reading anything, so this call does not
  // change one. The result is not passed on.
  Load(file, width, height, weight, charSet, dropShadow);
}

void Font::SetColour(float r, float g, float b, float a) {
  // Stored in the r, g, b, a order that ScaleColor expects, not the order of a packed colour.
  multipliers_[0] = r;
  multipliers_[1] = g;
  multipliers_[2] = b;
  multipliers_[3] = a;
}
