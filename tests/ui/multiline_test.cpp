// The multi-line text widget: its localised text laid out once into the
// widget's box by the text block's font, and the stored lines drawn.

#include <gtest/gtest.h>

#include <string>

#include "core/screen_metrics.h"
#include "ui/widgets/ui_multiline.h"
#include "ui_fixture.h"

namespace {

using ui::UIMultiLine;
using ui_test::FontTest;
using ui_test::Texts;

// Lays texts out in a widget whose inner box is 200 by 120 pixels, with a test font of known glyph
// widths, so line breaks and character counts can be worked out by hand. The fixture opens the
// screen and registers the font before it gives the font's name to the widget. Later tests take
// the font away or replace it and check what Render then does.
class MultiLineTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
    RegisterTestFont();
    // 200 x 120 pixels with the border's 8 and 6 pixels taken off.
    widget_.SetAbsPos({0.25f, 0.5f});
    widget_.SetSize({(200.0f + 8.0f) / 800.0f, (120.0f + 6.0f) / 600.0f});
    widget_.SetFont("test");
  }
  UIMultiLine widget_{"story"};
};

TEST_F(MultiLineTest, AKeyShowsItsTextAndAnyOtherTextShowsAsWritten) {
  EXPECT_EQ(widget_.GetKind(), 6);
  Texts texts{{"STORY", u"aaaa bbbb cccc dddd eeee ffff gggg"}};
  widget_.SetText("STORY");
  EXPECT_EQ(widget_.GetShownText(), u"aaaa bbbb cccc dddd eeee ffff gggg");
  // A letter is 10 pixels wide and a space 5, so four words take 180 of the 200 pixels and a fifth
  // does not fit. It starts the second line at character 4 * 5 = 20.
  EXPECT_EQ(widget_.GetLineCount(), 2) << "four words of 45 pixels a line";
  EXPECT_EQ(widget_.GetLines()[1].first, 20);
  widget_.SetText("plain words");
  EXPECT_EQ(widget_.GetShownText(), u"plain words");
  EXPECT_EQ(widget_.GetLineCount(), 1);
  EXPECT_EQ(widget_.GetCharCount(), 11);
}

TEST_F(MultiLineTest, ANewLanguageLaysTheTextOutAgain) {
  Texts texts{{"STORY", u"short"}};
  widget_.SetText("STORY");
  EXPECT_EQ(widget_.GetCharCount(), 5);
  texts.Set("STORY", u"a longer text in another language");
  // The widget keeps the key as its source text, so the refresh can look it up again without
  // another SetText.
  widget_.RefreshText();
  EXPECT_EQ(widget_.GetShownText(), u"a longer text in another language");
  EXPECT_EQ(widget_.GetSourceText(), u"STORY");
  EXPECT_EQ(widget_.GetCharCount(), 33);
}

TEST_F(MultiLineTest, LongTextsKeepTheirFirstHundredLines) {
  std::u16string text;
  for (int i = 0; i < 150; ++i) text += u"a\n";
  widget_.SetTextW(text);
  EXPECT_EQ(widget_.GetLineCount(), 100);
  // Longer than the first thousand characters: laid out whole.
  widget_.SetTextW(std::u16string(2000, u'a'));
  // 2000 letters of 10 pixels are 20000 pixels, which fill 100 lines of 200.
  EXPECT_EQ(widget_.GetCharCount(), 2000);
  EXPECT_EQ(widget_.GetLineCount(), 100);
}

TEST_F(MultiLineTest, TheStoredLinesAreDrawnAtTheWidget) {
  widget_.SetColorPacked(0xFF00FF00u);
  widget_.SetText("ab cd");
  Device().ClearRecord();
  ASSERT_TRUE(widget_.Render(false));
  ASSERT_EQ(Draws().size(), 1u);
  const auto v = VerticesOf(Draws()[0]);
  ASSERT_EQ(v.size(), 5u * 6u) << "the space is a glyph too";
  // The position is 0.25 * 800 = 200 and 0.5 * 600 = 300, less half a pixel on both axes.
  EXPECT_FLOAT_EQ(v[1].x, 200.0f - 0.5f);
  EXPECT_FLOAT_EQ(v[1].y, 300.0f - 0.5f);
  EXPECT_EQ(v[1].color, 0xFF00FF00u);
  widget_.SetVisible(false);
  EXPECT_FALSE(widget_.Render(false));
}

TEST_F(MultiLineTest, WithoutAFontNothingIsLaidOutOrDrawn) {
  FontManager::Instance().UnregisterFontFiles();
  widget_.SetText("ab cd");
  EXPECT_EQ(widget_.GetLineCount(), 0);
  EXPECT_EQ(widget_.GetCharCount(), 0);
  Device().ClearRecord();
  EXPECT_FALSE(widget_.Render(false));
  EXPECT_TRUE(Draws().empty());
}

}  // namespace

namespace {

class MultiLineReloadTest : public ui_test::FontTest {};

TEST_F(MultiLineReloadTest, ALayoutOfAFontThatWentIsMadeAgain) {
  Open(800, 600);
  RegisterTestFont("body");
  ui::UIMultiLine widget("story");
  widget.SetSize({0.5f, 0.5f});
  widget.SetFont("body");
  widget.SetText("ab cd");
  FontManager::Instance().RemoveFont("body");
  ui_test::TestFont& again = RegisterTestFont("body");
  again.Add(u'a', 30);
  Device().ClearRecord();
  ASSERT_TRUE(widget.Render(false));
  EXPECT_EQ(widget.GetLines()[0].width, 30.0f + 10.0f + 5.0f + 10.0f + 10.0f);
  EXPECT_EQ(again.binds.size(), 1u);
}

}  // namespace
