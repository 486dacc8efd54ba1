// The font base's text pipeline with a font of known glyph rectangles:
// breaking into lines (spaces, forced breaks, the language's rules, line
// feeds, the line limit), measuring lines, palette codes, and the quads,
// colours, placement, batches and measures of drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_metrics.h"
#include "ui_fixture.h"

namespace {

using ui_test::FontTest;
using ui_test::TestFont;

struct Line {
  int32_t first, end;
  float width;
  bool operator==(const Line& o) const { return first == o.first && end == o.end && width == o.width; }
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "[" << l.first << "," << l.end << ") " << l.width;
}

std::vector<Line> LayoutOf(Font& font, std::u16string_view text, int32_t maxWidth, int32_t* glyphCount = nullptr) {
  FontGlyph** glyphs = FontLayoutScratch::Instance().Glyphs(static_cast<int32_t>(text.size()));
  FontLine* lines = FontLayoutScratch::Instance().Lines();
  int32_t lc = -1, gc = -1;
  Font::Layout(&font, text, maxWidth, 0, glyphs, lines, &lc, &gc);
  if (glyphCount) *glyphCount = gc;
  std::vector<Line> out;
  for (int32_t i = 0; i < lc; ++i) out.push_back({lines[i].first, lines[i].end, lines[i].width});
  return out;
}

class FontLayoutTest : public FontTest {};

TEST_F(FontLayoutTest, LinesBreakAtSpacesOrBeforeTheLastGlyphThatFitted) {
  TestFont font;
  font.Add(u'W', 100);
  struct Case {
    const char16_t* text;
    int32_t width;
    std::vector<Line> lines;
  } cases[] = {
      // The space at a break belongs to neither line.
      {u"aaa bbb ccc", 75, {{0, 7, 65}, {8, 11, 30}}},
      {u"aaa bbb ccc", 200, {{0, 11, 100}}},
      // A line exactly as wide as the box fits it.
      {u"aaa bbb ccc", 65, {{0, 7, 65}, {8, 11, 30}}},
      {u"aaa bbb", 65, {{0, 7, 65}}},
      // A word longer than the box: the last glyph that fitted starts the next line.
      {u"abcdefgh", 35, {{0, 2, 20}, {2, 4, 20}, {4, 6, 20}, {6, 8, 20}}},
      // After a hyphen the Latin rule may break inside a word.
      {u"well-known", 75, {{0, 5, 46}, {5, 10, 50}}},
      // A box narrower than two glyphs still takes one a line.
      {u"abc", 15, {{0, 1, 10}, {1, 2, 10}, {2, 3, 10}}},
      // A line feed ends the line and belongs to neither.
      {u"ab\ncd", 200, {{0, 2, 20}, {3, 5, 20}}},
      // The first glyph is placed whatever its width; any later one wider
      // than the box leaves no line at all.
      {u"Wa", 50, {{0, 1, 100}, {1, 2, 10}}},
      {u"aW", 50, {}},
      {u"aW", 100, {{0, 1, 10}, {1, 2, 100}}},
      // A middle dot is as wide as a space and never a break.
      {u"a\u00B7b", 200, {{0, 3, 25}}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutOf(font, c.text, c.width), c.lines) << std::string(c.text, c.text + 1);
  int32_t glyphs = -1;
  EXPECT_TRUE(LayoutOf(font, u"aW", 50, &glyphs).empty());
  EXPECT_EQ(glyphs, 0);
}

TEST_F(FontLayoutTest, TheLanguagesRuleMovesAForcedBreak) {
  TestFont font;
  for (char16_t c : std::u16string(u"漢字かな")) font.Add(c, 10);
  const std::u16string text = u"漢字かなかな";
  lang::Rules::Instance().SetLanguage("english");
  EXPECT_EQ(LayoutOf(font, text, 45).front(), (Line{0, 3, 30}));
  // Kana after kanji may start a line; kana after kana may not.
  lang::Rules::Instance().SetLanguage("japanese");
  EXPECT_EQ(LayoutOf(font, text, 45).front(), (Line{0, 2, 20}));
  const std::vector<Line> lines = LayoutOf(font, text, 45);
  EXPECT_EQ(lines[1].first, 2);
}

TEST_F(FontLayoutTest, AtMostAHundredLinesTheLastLeftEmpty) {
  TestFont font;
  std::u16string text;
  for (int i = 0; i < 150; ++i) text += u"a\n";
  int32_t glyphs = 0;
  const std::vector<Line> lines = LayoutOf(font, text, 200, &glyphs);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(glyphs, static_cast<int32_t>(text.size()));
  EXPECT_EQ(lines[98], (Line{196, 197, 10}));
  EXPECT_EQ(lines[99].first, lines[99].end) << "99 lines of text";
  // Breaks count towards the limit as line feeds do.
  const std::vector<Line> wrapped = LayoutOf(font, std::u16string(300, u'a'), 25);
  EXPECT_EQ(wrapped.size(), 100u);
}

TEST_F(FontLayoutTest, TabsStopEveryThirtyPixels) {
  TestFont font;
  font.Add(u'w', 35);
  EXPECT_EQ(LayoutOf(font, u"a\tb", 200).front().width, 40.0f) << "b at 30";
  EXPECT_EQ(LayoutOf(font, u"w\tb", 200).front().width, 70.0f) << "b at 60";
}

TEST_F(FontLayoutTest, LineWidthsCountTheLastGlyphsInkAndTheFirstGlyphsNegativeShift) {
  TestFont font;
  font.Add(u'x', 10, 4, 0);
  font.Add(u'y', 10, 4, 2);
  font.Add(u'j', 10, 0, -3);
  // offset + width inside, pre-offset + width at the line's end.
  EXPECT_EQ(LayoutOf(font, u"xxy", 200).front().width, 14.0f + 14.0f + 12.0f);
  EXPECT_EQ(LayoutOf(font, u"jx", 200).front().width, 7.0f + 10.0f);
}

TEST_F(FontLayoutTest, PaletteCodesTakeNoRoomInLayout) {
  TestFont font;
  font.AddHighlightColour(0xFF112233u);
  font.AddHighlightColour(0xFF445566u);
  EXPECT_EQ(LayoutOf(font, u"x\u00A5002y\u00A5z", 200).front().width, 30.0f);
  // Three digits are read whatever the palette: layout skips them.
  TestFont one;
  one.AddHighlightColour(0xFF112233u);
  EXPECT_EQ(LayoutOf(one, u"x\u00A5002y", 200).front().width, 20.0f);
}

TEST_F(FontLayoutTest, ColourCodesReadThreeDigitsOfThePalette) {
  TestFont font;
  font.AddHighlightColour(1);
  font.AddHighlightColour(2);
  struct Case {
    const char16_t* text;
    int32_t current;
    bool ok;
    int32_t index, consumed;
  } cases[] = {
      {u"\u00A5002", -1, true, 1, 3},  {u"\u00A5001x", -1, true, 0, 3}, {u"\u00A5003", -1, false, 0, 3},
      {u"\u00A5000", -1, false, 0, 3}, {u"\u00A50a1", -1, false, 0, 0}, {u"\u00A50", -1, false, 0, 2},
      {u"\u00A5", -1, false, 0, 1},    {u"\u00A5002", 1, true, -1, 0},
  };
  for (const Case& c : cases) {
    const std::u16string text = c.text;
    FontGlyph** glyphs = FontLayoutScratch::Instance().Glyphs(static_cast<int32_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) glyphs[i] = font.GetGlyph(text[i]);
    int32_t index = 99, consumed = 99;
    EXPECT_EQ(Font::ParseColorCode(&font, glyphs, 0, static_cast<int32_t>(text.size()), c.current, &index, &consumed),
              c.ok);
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(consumed, c.consumed);
  }
}

TEST_F(FontLayoutTest, ControlGlyphsAreAlwaysFoundAndNeverTyped) {
  TestFont font;
  for (char16_t c : {u'\u00A3', u'\u00A5', u'|'}) {
    ASSERT_NE(font.GetGlyph(c), nullptr);
    EXPECT_TRUE(font.GetGlyph(c)->control);
    EXPECT_FALSE(font.CanTypeChar(c));
  }
  EXPECT_TRUE(font.CanTypeChar(Font::kNoBreakSpace));
  EXPECT_FALSE(font.CanTypeChar(u'\t'));
  EXPECT_TRUE(font.CanTypeChar(u'a'));
  EXPECT_FALSE(font.CanTypeChar(u'#')) << "no glyph";
}

// --- Drawing and measuring ---

TEST_F(FontLayoutTest, EachGlyphIsTwoTrianglesOnItsPixels) {
  Open(800, 600);
  TestFont font;
  Device().ClearRecord();
  font.DrawTextW(u"ab", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFF808080u);
  ASSERT_EQ(Draws().size(), 1u);
  const auto v = VerticesOf(Draws()[0]);
  ASSERT_EQ(v.size(), 12u);
  const FontGlyph* a = font.GetGlyph(u'a');
  // Bottom-left, top-left, bottom-right, top-right, bottom-right, top-left;
  // edges half a pixel before the pixel positions.
  const float xs[6] = {79.5f, 79.5f, 89.5f, 89.5f, 89.5f, 79.5f};
  const float ys[6] = {79.5f, 59.5f, 79.5f, 59.5f, 79.5f, 59.5f};
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(v[i].x, xs[i]) << i;
    EXPECT_FLOAT_EQ(v[i].y, ys[i]) << i;
    EXPECT_EQ(v[i].color, 0xFF808080u);
  }
  EXPECT_FLOAT_EQ(v[1].u, a->u);
  EXPECT_FLOAT_EQ(v[1].v, a->v);
  EXPECT_FLOAT_EQ(v[3].u, a->u + 10.0f / 256.0f);
  EXPECT_FLOAT_EQ(v[0].v, a->v + 20.0f / 256.0f);
  EXPECT_FLOAT_EQ(v[7].x, 89.5f) << "b follows a";
  EXPECT_EQ(font.binds, std::vector<bool>{false});
  // What was covered, in pixels.
  EXPECT_EQ(font.GetBoundsLeft(), 80.0f);
  EXPECT_EQ(font.GetBoundsRight(), 100.0f);
  EXPECT_EQ(font.GetBoundsBottom(), 80.0f);
}

TEST_F(FontLayoutTest, TheLetterboxOffsetsShiftEveryVertex) {
  Open(800, 600);
  util::ScreenMetrics::Instance().SetOffsets(7, 3);
  TestFont font;
  Device().ClearRecord();
  font.DrawTextW(u"a", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  const auto v = VerticesOf(Draws().at(0));
  EXPECT_FLOAT_EQ(v[1].x, 6.5f);
  EXPECT_FLOAT_EQ(v[1].y, 2.5f);
  util::ScreenMetrics::Instance().SetOffsets(0, 0);
}

TEST_F(FontLayoutTest, TabsPlaceTheNextGlyphOnTheStops) {
  Open(800, 600);
  TestFont font;
  font.Add(u'w', 35);
  for (const auto& [text, x] : {std::pair{u"a\tb", 30.0f}, std::pair{u"w\tb", 60.0f}}) {
    Device().ClearRecord();
    font.DrawTextW(text, {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
    const auto v = VerticesOf(Draws().at(0));
    ASSERT_EQ(v.size(), 12u) << "the tab draws nothing";
    EXPECT_FLOAT_EQ(v[7].x, x - 0.5f);
  }
}

TEST_F(FontLayoutTest, JustificationPlacesLinesAndTheBlock) {
  Open(800, 600);
  TestFont font;
  font.SetLinePreOffset(3);
  const float boxW = 100.0f / 800.0f, boxH = 100.0f / 600.0f;
  struct Case {
    uint32_t flags;
    float x, y;  // of the first glyph's top-left pixel
  } cases[] = {
      {0, 0.0f, 3.0f},
      {Font::kCentre, (100.0f - 20.0f) * 0.5f, 3.0f},
      {Font::kRight, 80.0f, 3.0f},
      // Two lines of 20: the block centred, then the pre-offset.
      {Font::kMiddle, 0.0f, (100.0f - 40.0f) * 0.5f + 3.0f},
      {Font::kBottom, 0.0f, 100.0f - 40.0f + 3.0f},
  };
  for (const Case& c : cases) {
    Device().ClearRecord();
    font.DrawTextW(u"ab\ncd", {0.0f, 0.0f}, {boxW, boxH}, c.flags, 0xFFFFFFFFu);
    const auto v = VerticesOf(Draws().at(0));
    EXPECT_FLOAT_EQ(v[1].x, c.x - 0.5f) << c.flags;
    EXPECT_FLOAT_EQ(v[1].y, c.y - 0.5f) << c.flags;
    EXPECT_FLOAT_EQ(v[13].y, c.y + 20.0f - 0.5f) << "the second line, one line height down";
  }
}

TEST_F(FontLayoutTest, HighlightAndPaletteColours) {
  Open(800, 600);
  TestFont font;
  font.SetHighlightColour(0xFFFFFF00u);
  font.AddHighlightColour(0xFF0000FFu);
  font.AddHighlightColour(0x11FF0000u);
  const uint32_t given = 0x80808080u;
  auto colours = [&](std::u16string_view text) {
    Device().ClearRecord();
    font.DrawTextW(text, {0.0f, 0.0f}, {0.5f, 0.5f}, 0, given);
    std::vector<uint32_t> out;
    const auto v = AllVertices();
    for (size_t i = 0; i < v.size(); i += 6) out.push_back(v[i].color);
    return out;
  };
  // y in the second palette colour with the given alpha, z back to the given colour.
  EXPECT_EQ(colours(u"x\u00A5002y\u00A5z"), (std::vector<uint32_t>{given, 0x80FF0000u, given}));
  // The pound sign toggles the highlight (the given colour times the highlight).
  EXPECT_EQ(colours(u"a\u00A3b\u00A3c"), (std::vector<uint32_t>{given, 0x80808000u, given}));
  // An invalid code draws its digits in the given colour.
  TestFont one;
  one.AddHighlightColour(0xFF0000FFu);
  Device().ClearRecord();
  one.DrawTextW(u"x\u00A5002y", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, given);
  EXPECT_EQ(AllVertices().size(), 5u * 6u) << "x, 0, 0, 2, y";
  // The colour multipliers scale every drawn colour.
  font.SetColour(0.5f, 1.0f, 1.0f, 0.5f);
  EXPECT_EQ(colours(u"a"), (std::vector<uint32_t>{0x40408080u}));
}

TEST_F(FontLayoutTest, TheVerticalBarSwitchesToTheAlternativeTexture) {
  Open(800, 600);
  TestFont font;
  Device().ClearRecord();
  font.DrawTextW(u"ab|cd|e", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(font.binds, (std::vector<bool>{false, true, false}));
  ASSERT_EQ(Draws().size(), 3u);
  EXPECT_EQ(Draws()[1].vertexCount, 12u);
}

TEST_F(FontLayoutTest, AFullScratchIsDrawnAndEmptied) {
  Open(800, 600);
  TestFont font;
  std::u16string text;
  for (int i = 0; i < 90; ++i) text += std::u16string(40, u'a') + u"\n";
  Device().ClearRecord();
  font.DrawTextW(text, {0.0f, 0.0f}, {1.0f, 1.0f}, 0, 0xFFFFFFFFu);
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[0].vertexCount + Draws()[1].vertexCount, 90u * 40u * 6u);
  EXPECT_LE(Draws()[0].vertexCount, static_cast<uint32_t>(Graphics::kScratchVertexCount));
}

TEST_F(FontLayoutTest, ScaleDoublesDistancesFromTheDrawsStart) {
  Open(800, 600);
  TestFont font;
  font.SetScale(2.0f);
  Device().ClearRecord();
  font.DrawTextW(u"ab", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  font.SetScale(1.0f);
  const auto v = VerticesOf(Draws().at(0));
  // The start (80, 60); corners at twice their distance from it.
  EXPECT_FLOAT_EQ(v[1].x, 80.0f + 2.0f * (79.5f - 80.0f));
  EXPECT_FLOAT_EQ(v[7].x, 80.0f + 2.0f * (89.5f - 80.0f));
  EXPECT_FLOAT_EQ(v[0].y, 60.0f + 2.0f * (79.5f - 60.0f));
}

TEST_F(FontLayoutTest, RotationTurnsAboutTheDrawnText) {
  Open(800, 600);
  TestFont font;
  font.SetRotation(180.0f);
  Device().ClearRecord();
  font.DrawTextW(u"ab", {0.1f, 0.1f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  font.SetRotation(0.0f);
  const auto v = VerticesOf(Draws().at(0));
  // A half turn about the centre (90, 70) of the 20 x 20 text.
  EXPECT_NEAR(v[1].x, 180.0f - 79.5f, 0.01f);
  EXPECT_NEAR(v[1].y, 140.0f - 59.5f, 0.01f);
}

TEST_F(FontLayoutTest, UnderlineIsABlackLineUnderEachLine) {
  Open(800, 600);
  TestFont font;
  font.SetUnderline(true);
  Device().ClearRecord();
  font.DrawTextW(u"ab\ncde", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  font.SetUnderline(false);
  ASSERT_EQ(Draws().size(), 2u);
  const auto& line = Draws()[1];
  EXPECT_EQ(line.state.texture[0], 0u) << "untextured";
  const auto v = VerticesOf(line);
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].color, 0xFF000000u);
  float minY = 1e9f, maxY = -1e9f, maxX = -1e9f;
  for (size_t i = 6; i < 12; ++i) {
    minY = std::min(minY, v[i].y);
    maxY = std::max(maxY, v[i].y);
    maxX = std::max(maxX, v[i].x);
  }
  EXPECT_FLOAT_EQ(maxY - minY, 1.0f) << "one pixel high";
  EXPECT_FLOAT_EQ(minY, 20.0f + 15.0f - 0.5f) << "three quarters down the second line";
  EXPECT_FLOAT_EQ(maxX, 30.0f - 0.5f) << "as wide as the line";
}

TEST_F(FontLayoutTest, TextDrawnIntoACacheLeavesItsAlphaAlone) {
  Open(800, 600);
  TestFont font;
  Graphics::SetRenderingToTexture(true);
  Device().ClearRecord();
  font.DrawTextW(u"a", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  Graphics::SetRenderingToTexture(false);
  EXPECT_EQ(Draws().at(0).state.colorWrite, 7u);
  Device().ClearRecord();
  font.DrawTextW(u"a", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(Draws().at(0).state.colorWrite, 15u);
}

TEST_F(FontLayoutTest, MeasuringGivesTheCoveredRectangle) {
  TestFont font;
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  math::Vec2 at(9, 9), size(9, 9);
  int32_t lines = 9;
  font.MeasureTextW(u"", {0.5f, 0.5f}, &at, &size, 0, &lines);
  EXPECT_EQ(at.x, 9.0f) << "an empty text leaves the outputs alone";
  EXPECT_EQ(lines, 9);

  font.MeasureTextW(u"ab\ncde", {0.5f, 0.5f}, &at, &size, 0, &lines);
  EXPECT_EQ(at.x, 0.0f);
  EXPECT_FLOAT_EQ(size.x, 31.0f * m.inverseWidth);
  EXPECT_FLOAT_EQ(size.y, 41.0f * m.inverseHeight);
  EXPECT_EQ(lines, 2);
  // A zero box measures against the whole screen.
  font.MeasureTextW(std::u16string(70, u'a'), {0.0f, 0.0f}, &at, &size, 0, &lines);
  EXPECT_EQ(lines, 1);
  // Nothing laid out: one pixel at the origin.
  TestFont wide;
  wide.Add(u'W', 500);
  wide.MeasureTextW(u"aW", {0.1f, 0.1f}, &at, &size, 0, &lines);
  EXPECT_EQ(lines, 0);
  EXPECT_FLOAT_EQ(size.x, m.inverseWidth);
  // The end point follows the last line.
  math::Vec2 end;
  font.MeasureTextEndW(u"ab\ncde", {0.5f, 0.5f}, &at, &end, 0, nullptr);
  EXPECT_FLOAT_EQ(end.x, 31.0f * m.inverseWidth);
  EXPECT_FLOAT_EQ(end.y, 21.0f * m.inverseHeight);
  // A centred draw is placed at the position minus half the size.
  Open(800, 600);
  Device().ClearRecord();
  font.DrawTextCenteredW(u"ab", {0.5f, 0.5f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  EXPECT_FLOAT_EQ(VerticesOf(Draws().at(0))[1].x, std::floor(400.0f - 10.5f + 0.25f) - 0.5f);
}

TEST_F(FontLayoutTest, LineHeightIsTheHeightOverTheScreenHeight) {
  TestFont font("tall", 30);
  EXPECT_FLOAT_EQ(font.GetLineHeight(), 0.05f);
}

}  // namespace
