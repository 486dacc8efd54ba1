// The text block: its three forms of text (localised, masked), its font by
// name, box, justification and origin, drawing with the per-draw font
// settings, fitting, and the queue of font animations.

#include <gtest/gtest.h>

#include <string>

#include "core/screen_metrics.h"
#include "ui/fonts/font_animation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_text.h"
#include "ui_fixture.h"

namespace {

using ui::UIText;
using ui_test::FontTest;
using ui_test::TestFont;
using ui_test::Texts;

// An animation that counts the glyphs and batches it is handed.
class ProbeAnimation : public FontAnimation {
 public:
  using FontAnimation::FontAnimation;
  // The parameter string is ignored, so the probe can be started with an empty one.
  void ReadParams() override {}
  // Counts and leaves the vertices as they are, so the positions and colours the drawing test
  // reads are those of the plain text.
  void ApplyGlyph(Font*, const FontGlyph*, FontLine*, int32_t, int32_t, ScreenVertex*, int32_t) override { ++glyphs; }
  void ApplyBatch(Font*, const math::Vec2&, const math::Vec2&, ScreenVertex*, int32_t) override { ++batches; }
  // The bare pointer goes to the text's animation queue, which owns it from then on; a test that
  // keeps the pointer must not use it after StopAnimations.
  static FontAnimation* Make(const std::string& p) { return new ProbeAnimation(p); }
  int glyphs = 0, batches = 0;
};

class UITextTest : public FontTest {
 protected:
  // The font is registered after the base set-up and the opening of the 800 x 600 screen. Every
  // pixel figure in these tests assumes that size: 0.1 of the width is 80 pixels.
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
    font_ = &RegisterTestFont();
  }
  // A block at (0.1, 0.1) of 0.5 x 0.1 in the test font.
  void Place(UIText& t) {
    t.SetFont("test");
    t.SetBox({0.1f, 0.1f}, {0.5f, 0.1f});
  }
  // Borrowed from the registration; the fixture never deletes it.
  TestFont* font_ = nullptr;
  // Bound when the fixture is constructed, before SetUp opens the screen. It has to stay a
  // reference, as a copy would keep the values from before the opening.
  const util::ScreenMetrics& m_ = util::ScreenMetrics::Instance();
};

// The block keeps what was set (filteredText) apart from what the lookup gave (text). Each flag is
// changed before the next SetText, so the test says nothing of a flag changed afterwards.
TEST_F(UITextTest, LocalisedTextsFollowTheTableUnlessEditedOrAskedNot) {
  Texts texts{{"IDS_HELLO", u"Hello"}};
  UIText t;
  Place(t);
  t.SetText(u"IDS_HELLO");
  EXPECT_EQ(t.filteredText, u"IDS_HELLO");
  EXPECT_EQ(t.text, u"Hello");
  EXPECT_EQ(t.displayText, u"Hello");
  t.SetText(u"IDS_MISSING");
  EXPECT_EQ(t.text, u"IDS_MISSING") << "a key without a text shows itself";
  t.SetEditable(true);
  t.SetText(u"IDS_HELLO");
  EXPECT_EQ(t.text, u"IDS_HELLO") << "a text box shows what was typed";
  t.SetEditable(false);
  t.localize = false;
  t.SetText(u"IDS_HELLO");
  EXPECT_EQ(t.text, u"IDS_HELLO");
  // Appending looks the argument up and keeps what is shown.
  t.localize = true;
  // Sets "Hello" by lookup first. The append then translates its own argument and joins the result
  // to the shown text; a lookup of the joined string would find no such key.
  t.SetText(u"IDS_HELLO");
  t.AppendText(u"IDS_HELLO");
  EXPECT_EQ(t.text, u"HelloHello");
}

// The mask changes displayText alone, while text keeps the typed characters for whoever reads the
// password. The space is masked too, so five characters give five X glyphs.
TEST_F(UITextTest, APasswordShowsOneXACharacter) {
  UIText t;
  Place(t);
  t.SetPassword(true);
  t.SetText(u"se cr");
  EXPECT_EQ(t.text, u"se cr");
  EXPECT_EQ(t.displayText, u"XXXXX");
  // Five X of ten pixels and one pixel more make 51.
  EXPECT_FLOAT_EQ(t.textSize.x, 51.0f * m_.inverseWidth) << "measured as drawn";
  Device().ClearRecord();
  ASSERT_TRUE(t.Render({0.0f, 0.0f}, 1.0f));
  const auto v = AllVertices();
  // Five glyphs of two triangles each are 5 x 6 = 30 vertices. A space left unmasked would spoil
  // either this count or the check of u below.
  ASSERT_EQ(v.size(), 30u);
  const FontGlyph* x = font_->GetGlyph(u'X');
  // Takes the second vertex of each glyph's six and compares its u with that of the X glyph, which
  // shows that the mask was drawn and not just stored.
  for (size_t i = 1; i < v.size(); i += 6) EXPECT_FLOAT_EQ(v[i].u, x->u);
}

TEST_F(UITextTest, FontsByNameFallBackToTheDefault) {
  // The fallback checked below is this font and not "test", so the font registered last has to be
  // the default here.
  TestFont& other = RegisterTestFont("other");
  UIText t;
  t.SetFont("nothing");
  EXPECT_EQ(t.GetFont(), &other);
  // The name asked for is kept although another font stands in, so the block can still find the
  // right font by name later.
  EXPECT_EQ(t.GetFontName(), "nothing");
  // Without a default the name alone decides: "TEST" finds "test" whatever its capitals, and an
  // unknown name leaves the block with a null font, which Render must survive.
  FontManager::Instance().SetDefaultFont(nullptr);
  t.SetFont("TEST");
  EXPECT_EQ(t.GetFont(), font_);
  t.SetFont("nothing");
  EXPECT_EQ(t.GetFont(), nullptr);
  t.SetText(u"abc");
  EXPECT_FALSE(t.Render({0.0f, 0.0f}, 1.0f)) << "nothing to draw with";
  // The opposite case: a font but no text also makes Render return false.
  UIText empty;
  Place(empty);
  EXPECT_FALSE(empty.Render({0.0f, 0.0f}, 1.0f));
}

TEST_F(UITextTest, ScaleJustificationAndOrigin) {
  UIText t;
  // Zero and negative scales are refused and the old value of 1 stays; zero would have no inverse
  // to keep in inverseScale.
  t.SetScale(0.0f);
  t.SetScale(-2.0f);
  EXPECT_EQ(t.scale, 1.0f);
  t.SetScale(2.0f);
  EXPECT_EQ(t.inverseScale, 0.5f);
  // Back to 1 so that the sizes and origins below are those of unscaled text.
  t.SetScale(1.0f);

  // A word of the wrong axis counts as unknown: "top" read as a horizontal word gives 0, the
  // centre, as "" does. Capitals don't matter when reading, and names are written back in small
  // letters.
  struct Case {
    const char* name;
    bool vertical;
    int32_t code;
    const char* written;
  } cases[] = {{"center", false, 0, "center"}, {"LEFT", false, 1, "left"},  {"Right", false, 2, "right"},
               {"top", false, 0, "center"},    {"TOP", true, 1, "top"},     {"bottom", true, 2, "bottom"},
               {"middle", true, 0, "center"},  {"", true, 0, "center"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UIText::JustifyFromName(c.name, c.vertical), c.code) << c.name;
    EXPECT_STREQ(UIText::JustifyName(c.code, c.vertical), c.written);
  }

  Place(t);
  t.SetText(u"abc");
  // boxSize is the usable size, with the border already taken off both sides, and not the 0.5
  // handed to SetBox.
  EXPECT_FLOAT_EQ(t.boxSize.x, 0.5f - 2.0f * t.border.x);
  // Changing a justification recomputes the origin at once; no new SetText or Render is needed
  // before it is read.
  t.SetHorzJustify("right");
  t.SetVertJustify("bottom");
  EXPECT_FLOAT_EQ(t.origin.x, t.boxPos.x + t.boxSize.x - t.textSize.x - t.border.x);
  EXPECT_FLOAT_EQ(t.origin.y, t.boxPos.y + t.boxSize.y - t.textSize.y - t.border.y);
  t.SetHorzJustify("left");
  EXPECT_FLOAT_EQ(t.origin.x, 0.1f + t.border.x);
  t.SetHorzJustify("center");
  EXPECT_FLOAT_EQ(t.origin.x, 0.1f + (t.boxSize.x - t.textSize.x) * 0.5f);
  // Without an owner a point is tested against the laid-out text.
  EXPECT_TRUE(t.ContainsPoint(t.origin + t.textSize * 0.5f));
  EXPECT_FALSE(t.ContainsPoint(t.origin - math::Vec2(0.01f, 0.0f)));
}

TEST_F(UITextTest, DrawingUsesTheBoxAndPutsTheFontsSettingsBack) {
  UIText t;
  Place(t);
  t.SetHorzJustify("right");
  t.SetVertJustify("top");
  t.underline = true;
  t.colour = 0xFF102030u;
  t.SetText(u"abc");
  // The factory is shared by the whole process, so the name is removed again at the end of the
  // test.
  FontAnimation::Factory().Register("probe", &ProbeAnimation::Make);
  auto* probe = static_cast<ProbeAnimation*>(t.StartAnimation("probe", ""));
  ASSERT_NE(probe, nullptr);
  Device().ClearRecord();
  ASSERT_TRUE(t.Render({0.0f, 0.0f}, 1.0f));
  EXPECT_EQ(probe->glyphs, 3);
  EXPECT_EQ(probe->batches, 1);
  // The glyphs go out as one batch, the underline as a second draw that the animation isn't
  // handed: hence one batch counted but two draws.
  ASSERT_EQ(Draws().size(), 2u) << "the glyphs and the underline";
  const auto v = VerticesOf(Draws()[0]);
  // The last glyph ends at the box's right edge.
  const float right = (0.1f + 0.5f - t.border.x) * 800.0f;
  // Vertices 12 to 17 belong to the third glyph and 16 is one of its right corners. Adding 0.5
  // undoes the half-pixel shift of the quads; one pixel of tolerance is left for rounding.
  EXPECT_NEAR(v[16].x + 0.5f, right, 1.0f);
  EXPECT_EQ(v[0].color, 0xFF102030u);
  // These two entries are a size and not a far corner: three glyphs of ten pixels make 30 across,
  // one line is 20 high, both as screen fractions.
  EXPECT_NEAR(t.drawnBounds[2], 30.0f * m_.inverseWidth, 1e-6f);
  EXPECT_NEAR(t.drawnBounds[3], 20.0f * m_.inverseHeight, 1e-6f);
  // Shared by every text that names it: the font is back to its plain state.
  EXPECT_EQ(font_->GetScale(), 1.0f);
  EXPECT_EQ(font_->GetRotation(), 0.0f);
  EXPECT_FALSE(font_->GetUnderline());
  EXPECT_EQ(font_->GetGlyphEffect(), nullptr);
  t.StopAnimations();
  FontAnimation::Factory().Remove("probe");
}

TEST_F(UITextTest, FittingRemovesCharactersFromTheEnd) {
  UIText t;
  t.SetFont("test");
  // The box is 80 pixels wide. Six glyphs measure 61 pixels and fit into the 61.8 allowed; seven
  // would measure 71, so "ghij" goes.
  t.SetBox({0.0f, 0.0f}, {80.0f / 800.0f, 0.2f});
  t.SetText(u"abcdefghij");
  // One line narrower than 0.97 of the box less the borders (61.8 pixels).
  EXPECT_TRUE(t.FitText());
  EXPECT_EQ(t.text, u"abcdef");
  EXPECT_EQ(t.displayText, u"abcdef");
  // The result tells whether characters were removed, so a second call on a fitted text returns
  // false.
  EXPECT_FALSE(t.FitText());
  // Several lines fit a multi-line block as long as they are not too tall.
  t.SetMultiline(true);
  t.SetText(u"aaaa bbbb cccc dddd eeee ffff");
  EXPECT_TRUE(t.FitText());
  int32_t lines = 0;
  math::Vec2 at, size;
  // Measures the fitted text afresh with the shared font, so the check doesn't rest on sizes the
  // block has stored.
  font_->MeasureTextW(t.displayText, t.boxSize, &at, &size, 0x40, &lines);
  EXPECT_GT(lines, 1);
  EXPECT_LE(size.y, t.boxSize.y - t.border.y);
  EXPECT_EQ(font_->GetScale(), 1.0f);
}

TEST_F(UITextTest, ATextOfSeveralLinesWraps) {
  UIText t;
  t.SetFont("test");
  // 80 pixels again: "ab" needs 21 and stays on one line, "aaaa bbbb" needs 91 and breaks at the
  // space.
  t.SetBox({0.0f, 0.0f}, {80.0f / 800.0f, 0.5f});
  t.SetText(u"ab");
  EXPECT_FALSE(t.wrapsLines);
  t.SetText(u"aaaa bbbb");
  EXPECT_TRUE(t.wrapsLines);
}

TEST_F(UITextTest, AnimationsQueueAndTheNextStartsWhenTheFirstEnds) {
  UIText t;
  Place(t);
  t.SetText(u"abc");
  // An unknown name gives null and queues nothing.
  EXPECT_EQ(t.StartAnimation("wobble", ""), nullptr);
  EXPECT_FALSE(t.IsAnimating());
  // Without "norepeat" the bounce would not give way to the next animation, and the loop below
  // would run to its limit.
  FontAnimation* first = t.StartAnimation("bounce", "norepeat");
  // The name ends at the first bracket and the outermost pair is stripped, so the inner brackets
  // stay in the parameters.
  FontAnimation* second = t.StartAnimationSpec("scale[scale[2],time[0.5]]");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetName(), "scale");
  EXPECT_EQ(second->GetParams(), "scale[2],time[0.5]");
  EXPECT_EQ(first->GetText(), u"abc") << "the head is started at once";
  EXPECT_TRUE(second->GetText().empty()) << "the next waits";
  EXPECT_EQ(t.FindAnimation("SCALE"), second);
  EXPECT_TRUE(t.HasInterruptibleAnimation());
  // Draw once so the glyphs have records, then run the bounce out.
  t.Render({0.0f, 0.0f}, 1.0f);
  int ticks = 0;
  // The first animation is destroyed when it ends, so its address is compared and never followed.
  // The limit of 500 ticks, ten seconds of animation, turns an endless bounce into a failure
  // instead of a hang.
  while (t.animations.front().get() == first && ticks < 500) {
    t.TickAnimations(0.02f);
    ++ticks;
  }
  ASSERT_LT(ticks, 500);
  ASSERT_EQ(t.animations.size(), 1u);
  EXPECT_EQ(t.animations.front().get(), second);
  EXPECT_EQ(second->GetText(), u"abc") << "given the text in the tick the first ended";
  EXPECT_FLOAT_EQ(static_cast<FontAnimScale*>(second)->GetScale(), 2.0f) << "and its parameters";
  EXPECT_FALSE(t.HasInterruptibleAnimation()) << "a scale repeats";
  // Paused, the head is ticked with nothing.
  t.animationsPaused = true;
  // The remaining start delay stands for the animation's clock: a full second passes and it must
  // not move.
  const float before = static_cast<FontAnimGlyphBase*>(second)->GetStartDelay().remaining;
  t.TickAnimations(1.0f);
  EXPECT_EQ(static_cast<FontAnimGlyphBase*>(second)->GetStartDelay().remaining, before);
  t.StopAnimations();
  EXPECT_FALSE(t.IsAnimating());
}

TEST_F(UITextTest, AWidgetsTextBlockFollowsItsBoxAndText) {
  ui::UIWidget w("label");
  w.SetAbsPos({0.2f, 0.3f});
  w.SetSize({0.4f, 0.1f});
  w.SetFont("test");
  w.SetTextF("%d points", 12);
  EXPECT_EQ(w.GetText(), "12 points");
  EXPECT_EQ(w.GetTextBlock().text, u"12 points");
  EXPECT_EQ(w.GetTextBlock().owner, &w);
  EXPECT_FLOAT_EQ(w.GetTextBlock().boxPos.x, 0.2f);
  // The widget covers 0.2 to 0.6 by 0.3 to 0.4, so this point near its far corner counts as inside
  // wherever the text itself lies.
  EXPECT_TRUE(w.GetTextBlock().ContainsPoint({0.59f, 0.39f})) << "the owner's rectangle";
  Device().ClearRecord();
  EXPECT_TRUE(w.Render(false));
  // "12 points" has nine characters, and the space gets a quad like the others.
  EXPECT_EQ(AllVertices().size(), 9u * 6u);
}

}  // namespace

namespace {

using ui_test::FontTest;
using ui_test::TestFont;

// Registers no font of its own, since the tests here create and remove fonts themselves.
class FontReloadTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
  }
};

// Fonts are deleted and made again when the fonts file is read again (a new
// language): texts that kept the old font take the new one by its name.
TEST_F(FontReloadTest, TextsTakeTheNewFontOfTheirNameAfterAReload) {
  FontManager& fonts = FontManager::Instance();
  RegisterTestFont("body");
  ui::UIText text;
  text.SetFont("body");
  text.SetBox({0.1f, 0.1f}, {0.5f, 0.1f});
  text.SetText(u"abc");
  ui::UIWidget label("label");
  label.SetFont("body");
  label.SetSize({0.5f, 0.1f});
  label.SetText("abc");
  // From here both texts hold a pointer to a deleted font. They must look "body" up again by name
  // before drawing, which Render does, as GetFont shows afterwards.
  fonts.RemoveFont("body");
  TestFont& again = RegisterTestFont("body");
  EXPECT_TRUE(text.Render({0.0f, 0.0f}, 1.0f));
  EXPECT_EQ(text.GetFont(), &again);
  EXPECT_TRUE(label.Render(false));
  // One draw from the bare text and one from the label, both with the new font.
  EXPECT_EQ(again.draws, 2);
  // Queued debug texts of a font that went are drawn with the default.
  FontManager::PrintfFont(&again, {0.0f, 0.0f}, "later");
  // The queued entry survives the removal with its font set to null. The reference "again" is dead
  // from here on.
  fonts.RemoveFont("body");
  ASSERT_EQ(fonts.GetDebugTexts().size(), 1u);
  EXPECT_EQ(fonts.GetDebugTexts()[0].font, nullptr);
}

}  // namespace
