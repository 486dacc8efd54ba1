#pragma once
// Font: the base of every font the program draws with. It keeps a font's
// settings and glyph table and does, once for all kinds, the whole text
// pipeline: glyph lookup, breaking a UTF-16 text into lines that fit a box
// (with the language's line-break rule), placing the lines by justification,
// the in-text control characters, two textured triangles per glyph into the
// renderer's shared vertex scratch, and measuring what was covered. The
// kinds supply glyphs and texture: FreetypeFont (outlines rasterised into an
// atlas on demand) and BitmapFont (rectangles of a prepared image).
//
// Positions and boxes passed in and out are fractions of the virtual screen;
// inside, the font works in virtual-screen pixels. The font is also the
// shell's view of a font (shell::FontRef), so the console, the debug menu
// and the font loader reach it through the interface the shell owns.
//
// Main thread only: the layout scratch, the vertex scratch and the per-draw
// settings make every operation non-reentrant.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_fonts.h"
#include "core/vec.h"
#include "ui/fonts/font_glyph.h"

struct ScreenVertex;
class FontAnimation;

// One line of a layout.
struct FontLine {
  int32_t first = 0;  // index of the line's first character
  int32_t end = 0;    // one past its last
  float width = 0.0f;
  float spare = 0.0f;
  float x = 0.0f;  // pixel position of the line's start, written by RenderLines
  float y = 0.0f;
};

// Glyph pointers and lines for a layout. The glyph array grows (dropping its
// contents) when a longer text comes; the lines never do.
class FontLayoutScratch {
 public:
  static constexpr int32_t kStartCapacity = 1024;
  static constexpr int32_t kLines = 100;

  // The one used by measuring and by the bitmap font's drawing.
  static FontLayoutScratch& Instance();

  FontLayoutScratch();
  // The pointer array, at least n long: a shorter one becomes n + 1 rounded
  // up to a multiple of 256.
  FontGlyph** Glyphs(int32_t n);
  FontLine* Lines() { return lines_; }
  int32_t GetCapacity() const { return static_cast<int32_t>(glyphs_.size()); }

 private:
  std::vector<FontGlyph*> glyphs_;
  FontLine lines_[kLines];
};

// Red, green and blue of a times those of b (each as a fraction of 255),
// alpha of a.
uint32_t MultiplyColors(uint32_t a, uint32_t b);
// Each channel (r, g, b, a) times its multiplier, truncated to 8 bits.
uint32_t ScaleColor(const float multipliers[4], uint32_t c);

class Font : public shell::FontRef {
 public:
  // Draw and measure flags (other bits have no effect in the font).
  static constexpr uint32_t kTop = 0x1;
  static constexpr uint32_t kLeft = 0x2;
  static constexpr uint32_t kCentre = 0x4;   // every line centred in the box
  static constexpr uint32_t kRight = 0x8;    // every line at the box's right edge
  static constexpr uint32_t kMiddle = 0x10;  // the block of lines centred vertically
  static constexpr uint32_t kBottom = 0x20;  // the block at the box's bottom
  static constexpr uint32_t kNoAlign = 0x40;
  static constexpr uint32_t kTextBlock = 0x400;

  // Control characters: never drawn as glyphs.
  static constexpr char16_t kTab = 9;
  static constexpr char16_t kLineFeed = 10;
  static constexpr char16_t kAltImage = 124;   // switches to the alternative image
  static constexpr char16_t kHighlight = 163;  // toggles the highlight colour
  static constexpr char16_t kPalette = 165;    // followed by three digits: a palette colour
  static constexpr char16_t kNoBreakSpace = 183;
  static constexpr int32_t kTabStop = 30;
  static constexpr int32_t kMaxLines = 100;
  static constexpr uint32_t kDefaultHighlight = 0xFFFFFF00u;

  explicit Font(std::string name);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // --- The kinds' operations ----------------------------------------------
  // Stores the six values, then OnSetup (a bitmap font loads its file).
  virtual bool Setup(const std::string& face, int32_t width, int32_t height, bool shadow, bool style,
                     int32_t weight);
  virtual void SetAltImage(const std::string& path);
  // Setup again when the face (without regard to case), width, height or
  // weight differ; the character set is the outline font's.
  virtual bool Load(const std::string& face, int32_t width, int32_t height, int32_t weight, int32_t charset,
                    bool shadow);
  // Lays the text out in the box and draws it; nothing for an empty text or
  // a box no wider than 0.00001.
  virtual void DrawTextW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box,
                         uint32_t flags, uint32_t colour, bool unused = false) = 0;
  virtual void DrawText(std::string_view text, const math::Vec2& position, const math::Vec2& box, uint32_t flags,
                        uint32_t colour, bool unused = false);
  // Drawn at the position minus half its measured size.
  virtual void DrawTextCenteredW(std::u16string_view text, const math::Vec2& position, const math::Vec2& box,
                                 uint32_t flags, uint32_t colour, bool unused = false);
  virtual void DrawTextCentered(std::string_view text, const math::Vec2& position, const math::Vec2& box,
                                uint32_t flags, uint32_t colour, bool unused = false);
  // The drawn bounds' top-left and size; a box of a pixel or less measures
  // against the whole screen. An empty text leaves the outputs alone.
  virtual void MeasureText(std::string_view text, const math::Vec2& box, math::Vec2* position, math::Vec2* size,
                           uint32_t flags, int32_t* lineCount);
  virtual void MeasureTextW(std::u16string_view text, const math::Vec2& box, math::Vec2* position,
                            math::Vec2* size, uint32_t flags, int32_t* lineCount);
  // As MeasureTextW, but the second output is the point after the end of the
  // last line, at its top.
  virtual void MeasureTextEndW(std::u16string_view text, const math::Vec2& box, math::Vec2* position,
                               math::Vec2* end, uint32_t flags, int32_t* lineCount);
  // False when the font has no glyph for the character.
  virtual bool GetGlyphOffsets(char16_t c, int32_t* offset, int32_t* preOffset);
  // Height over the screen height.
  float GetLineHeight() override;
  virtual void ReleaseDeviceObjects() {}
  virtual void EndDraw() {}
  virtual void Restore();
  virtual void Release();
  // Places the lines of a layout and draws their glyphs (or, without draw,
  // only measures them into the drawn bounds).
  virtual void RenderLines(const math::Vec2& position, const math::Vec2& box, uint32_t colour, FontLine* lines,
                           FontGlyph** glyphs, int32_t lineCount, int32_t glyphCount, uint32_t flags, bool draw);
  virtual bool OnSetup() { return true; }
  virtual void UpdateGlyphs(int32_t /*unused*/) {}
  virtual FontGlyph* GetGlyph(char16_t code) { return glyphTable_.Find(code); }
  // Makes the glyph texture (or the alternative one) current.
  virtual void BindTexture(bool alternative) = 0;

  // --- Layout --------------------------------------------------------------
  // Fills one glyph per character and the lines that fit maxWidth pixels
  // (maxHeight is not used). An empty text writes nothing.
  static void Layout(Font* font, std::u16string_view text, int32_t maxWidth, int32_t maxHeight, FontGlyph** glyphs,
                     FontLine* lines, int32_t* lineCount, int32_t* glyphCount);
  static void MeasureLine(Font* font, std::u16string_view text, FontGlyph** glyphs, FontLine& line);
  // Reads the palette code at the yen sign at position: three digits 001..n
  // pick palette colour n; at a current index of 0 or more the sign returns
  // to the text colour.
  static bool ParseColorCode(Font* font, FontGlyph** glyphs, int32_t position, int32_t end, int32_t current,
                             int32_t* newIndex, int32_t* consumed);
  // Draws a batch with the font's texture (and its glyph effect, scale and
  // rotation applied).
  void FlushQuads(ScreenVertex* vertices, int32_t count, bool alternative);
  // Whether typing the character is allowed: of the control characters only
  // the non-breaking space; else a glyph that is not a control glyph.
  bool CanTypeChar(char16_t c);
  static bool IsControlChar(char16_t c) {
    return c == kTab || c == kLineFeed || c == kAltImage || c == kHighlight || c == kPalette || c == kNoBreakSpace;
  }

  // --- The shell's view ------------------------------------------------------
  math::Vec2 Measure(const std::string& text) override;
  void Draw(const std::string& text, const math::Vec2& position, float scale, uint32_t colour,
            uint32_t flags) override;
  void SetUp(const std::string& file, int32_t width, int32_t height, int32_t weight, int32_t charSet,
             bool dropShadow) override;
  void SetLineSpacing(int32_t lineSpace) override { lineSpacing_ = lineSpace; }
  void SetBorder(bool on) override { border_ = on; }
  void SetColour(float r, float g, float b, float a) override;
  void SetLinePreOffset(int32_t offset) override { linePreOffset_ = offset; }
  void SetHighlightColour(uint32_t argb) override { highlightColour_ = argb; }
  void AddHighlightColour(uint32_t argb) override { highlights_.push_back(argb); }

  // --- Per-draw settings: whoever sets them puts them back afterwards. --------
  void SetScale(float s) { scale_ = s; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  void SetUnderline(bool on) { underline_ = on; }
  void SetSnap(bool on) { snap_ = on; }
  void SetGlyphEffect(FontAnimation* effect) { glyphEffect_ = effect; }
  float GetScale() const { return scale_; }
  float GetRotation() const { return rotation_; }
  bool GetUnderline() const { return underline_; }
  bool GetSnap() const { return snap_; }
  FontAnimation* GetGlyphEffect() const { return glyphEffect_; }

  // --- Settings and state ------------------------------------------------------
  const std::string& GetName() const { return name_; }
  const std::string& GetFace() const { return face_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  int32_t GetWeight() const { return weight_; }
  bool GetShadow() const { return shadow_; }
  bool GetBorder() const { return border_; }
  int32_t GetLineSpacing() const { return lineSpacing_; }
  int32_t GetLinePreOffset() const { return linePreOffset_; }
  int32_t GetTextureWidth() const { return textureWidth_; }
  int32_t GetTextureHeight() const { return textureHeight_; }
  uint32_t GetHighlightColour() const { return highlightColour_; }
  const std::vector<uint32_t>& GetHighlightColours() const { return highlights_; }
  const float* GetColourMultipliers() const { return multipliers_; }
  // Left, top, right, bottom in pixels of what the last RenderLines covered.
  float GetBoundsLeft() const { return boundsLeft_; }
  float GetBoundsTop() const { return boundsTop_; }
  float GetBoundsRight() const { return boundsRight_; }
  float GetBoundsBottom() const { return boundsBottom_; }
  FontGlyphTable& GetGlyphTable() { return glyphTable_; }

 protected:
  // The draw of both kinds, laid out in the given scratch.
  void DrawWithScratch(FontLayoutScratch& scratch, std::u16string_view text, const math::Vec2& position,
                       const math::Vec2& box, uint32_t flags, uint32_t colour);
  // The zero-size glyphs that make the pound sign, the yen sign and the
  // vertical bar always found and never typed.
  void AddControlGlyphs();

  FontGlyphTable glyphTable_;
  float boundsLeft_ = 0.0f;
  float boundsTop_ = 0.0f;
  float boundsRight_ = 0.0f;
  float boundsBottom_ = 0.0f;
  int32_t textureWidth_ = 1;
  int32_t textureHeight_ = 1;
  uint32_t highlightColour_ = kDefaultHighlight;
  float multipliers_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  std::string name_;
  std::string face_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t weight_ = 0;
  int32_t lineSpacing_ = 0;
  int32_t linePreOffset_ = 0;
  float scale_ = 1.0f;
  float rotation_ = 0.0f;
  bool style_ = false;
  bool border_ = false;
  bool underline_ = false;
  bool shadow_ = false;
  bool snap_ = true;
  FontAnimation* glyphEffect_ = nullptr;
  std::vector<uint32_t> highlights_;

 private:
  // Lays the text out in the shared scratch and places it without drawing;
  // the last line's record, or null when no line was laid out.
  const FontLine* LayoutForMeasure(std::u16string_view text, const math::Vec2& box, uint32_t flags,
                                   int32_t* lineCount);
  // The draw's position in pixels, before any placement: the centre of scale.
  math::Vec2 drawOrigin_;
};
