// The text box: the editing keys, typing with its filters and limit, key
// repeat, the clipboard (non-ASCII text both ways, also through the
// system's clipboard), the caret's and the selection's geometry, points to
// character boundaries, focus, and the caret drawn.

#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "core/utf.h"
#include "gfx/image.h"
#include "platform/gfx/image/image_file.h"
#include "platform/input/virtual_keys.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_text.h"
#include "ui_fixture.h"

namespace {

namespace vk = platform::vk;
using ui::UIText;
using ui::UIWidget;
using ui_test::FakeTextInput;
using ui_test::FontTest;
using ui_test::TestFont;

class TextEditTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
    font_ = &RegisterTestFont();
    // A left- and top-justified box at (0.1, 0.1), 400 x 60 pixels.
    box_.SetAbsPos({0.1f, 0.1f});
    box_.SetSize({0.5f, 0.1f});
    UIText& t = Text();
    t.SetFont("test");
    t.SetHorzJustify("left");
    t.SetVertJustify("top");
    t.SetEditable(true);
    t.SetText(u"hello");
    for (int32_t e : {UIWidget::kEventTextEnter, UIWidget::kEventTextInput, UIWidget::kEventCharInput})
      box_.SetEventHandler(e, [this, e]() { events_.push_back(e); });
  }
  void TearDown() override {
    ui::UIManager::Instance().SetTextFocus(nullptr);
    // The caret's image goes before the renderer's resources do.
    Text().caretSprite.reset();
    FontTest::TearDown();
  }
  UIText& Text() { return box_.GetTextBlock(); }
  void Caret(int32_t caret, int32_t end) {
    Text().caretIndex = caret;
    Text().selectionEnd = end;
    Text().UpdateCaret();
  }

  FakeTextInput input_;
  UIWidget box_{"box"};
  std::vector<int32_t> events_;
  TestFont* font_ = nullptr;
  const util::ScreenMetrics& m_ = util::ScreenMetrics::Instance();
};

TEST_F(TextEditTest, TheEditingKeys) {
  const int32_t input = UIWidget::kEventTextInput;
  struct Case {
    const char* what;
    int32_t caret, end;
    uint32_t key;
    const char16_t* text;
    int32_t newCaret, newEnd;
    std::vector<int32_t> events;
  } cases[] = {
      {"backspace", 3, 3, vk::kBack, u"helo", 2, 2, {input}},
      {"backspace at the start", 0, 0, vk::kBack, u"hello", 0, 0, {input}},
      {"backspace over a selection", 1, 3, vk::kBack, u"hlo", 1, 1, {input}},
      {"delete", 2, 2, vk::kDelete, u"helo", 2, 2, {input}},
      {"delete at the end", 5, 5, vk::kDelete, u"hello", 5, 5, {input}},
      {"delete a selection", 1, 4, vk::kDelete, u"ho", 1, 1, {input}},
      {"left", 2, 2, vk::kLeft, u"hello", 1, 1, {input}},
      {"left at the start", 0, 0, vk::kLeft, u"hello", 0, 0, {input}},
      {"left collapses a selection to its start", 1, 4, vk::kLeft, u"hello", 1, 1, {input}},
      {"right", 2, 2, vk::kRight, u"hello", 3, 3, {input}},
      {"right at the end", 5, 5, vk::kRight, u"hello", 5, 5, {input}},
      {"right collapses a selection to its end", 1, 4, vk::kRight, u"hello", 4, 4, {input}},
      {"home", 3, 3, vk::kHome, u"hello", 0, 0, {input}},
      {"end", 1, 2, vk::kEnd, u"hello", 5, 5, {input}},
      {"enter", 2, 2, vk::kReturn, u"hello", 2, 2, {UIWidget::kEventTextEnter}},
      {"another key", 2, 2, vk::kF1, u"hello", 2, 2, {}},
  };
  for (const Case& c : cases) {
    Text().SetText(u"hello");
    Caret(c.caret, c.end);
    events_.clear();
    input_.sounds.clear();
    Text().OnKey(c.key);
    EXPECT_EQ(Text().text, c.text) << c.what;
    EXPECT_EQ(Text().caretIndex, c.newCaret) << c.what;
    EXPECT_EQ(Text().selectionEnd, c.newEnd) << c.what;
    EXPECT_EQ(events_, c.events) << c.what;
    EXPECT_EQ(input_.sounds, std::vector<std::string>{"textbox_new_text"}) << c.what << ": every key sounds";
  }
  // Shift and Ctrl alone make no sound.
  input_.sounds.clear();
  Text().OnKey(vk::kShift);
  Text().OnKey(vk::kControl);
  EXPECT_TRUE(input_.sounds.empty());
  // While the console holds the keyboard nothing happens.
  input_.consoleOpen = true;
  events_.clear();
  Caret(2, 2);
  Text().OnKey(vk::kBack);
  EXPECT_EQ(Text().text, u"hello");
  EXPECT_TRUE(events_.empty());
}

TEST_F(TextEditTest, TypingInsertsAtTheCaretWithinTheLimitAndTheFilters) {
  Caret(2, 2);
  Text().OnChar(u'X');
  EXPECT_EQ(Text().text, u"heXllo");
  EXPECT_EQ(Text().caretIndex, 3);
  EXPECT_EQ(events_, std::vector<int32_t>{UIWidget::kEventCharInput});
  // A selection is replaced.
  Caret(1, 4);
  Text().OnChar(u'a');
  EXPECT_EQ(Text().text, u"halo");
  EXPECT_EQ(Text().caretIndex, 2);
  // At the limit the character is dropped, and still reported.
  Text().maxInput = 4;
  events_.clear();
  Text().OnChar(u'z');
  EXPECT_EQ(Text().text, u"halo");
  EXPECT_EQ(events_, std::vector<int32_t>{UIWidget::kEventCharInput});
  Text().maxInput = UIText::kDefaultMaxInput;
  // Filters drop characters without an event (the refusal goes to the
  // refused handler, ARefusedCharacterIsToldToTheOwner).
  events_.clear();
  Text().charFilter = &UIText::IsNameChar;
  input_.shift = true;
  Text().OnChar(u'5');
  Text().OnChar(u'#');
  input_.shift = false;
  Text().OnChar(u'5');
  EXPECT_EQ(Text().text, u"ha5lo");
  EXPECT_EQ(events_.size(), 1u);
  Text().charFilter = nullptr;
  Text().fontTypableOnly = true;
  Text().OnChar(u'#');
  Text().OnChar(u'\u00A3');
  EXPECT_EQ(Text().text, u"ha5lo") << "no glyph, and a control glyph";
  // A single-line box takes no more than fits its width.
  Text().fontTypableOnly = false;
  Text().SetText(std::u16string(37, u'a'));
  Text().OnChar(u'b');
  EXPECT_EQ(Text().text.size(), 37u) << "37 glyphs fill 0.97 of the box";
  EXPECT_EQ(Text().caretIndex, 37);
}

TEST_F(TextEditTest, AHeldKeyRepeatsAfterASecondThenEveryFifthOfASecond) {
  util::Timer& timer = util::Timer::Instance();
  const float smoothing = timer.GetSmoothing();
  timer.SetSmoothing(0.0f);
  ui::UIManager::Instance().SetTextFocus(&box_);
  Caret(0, 0);
  Text().OnKey(vk::kRight);
  std::vector<float> moves;
  float t = 0.0f;
  int32_t caret = Text().caretIndex;
  for (int frame = 0; frame < 100 && Text().caretIndex < 5; ++frame) {
    NextFrame(0.02);
    t += 0.02f;
    Text().OnKeyHeld(vk::kRight);
    if (Text().caretIndex != caret) {
      moves.push_back(t);
      caret = Text().caretIndex;
    }
    Text().Render({0.0f, 0.0f}, 1.0f);
  }
  timer.SetSmoothing(smoothing);
  ASSERT_EQ(moves.size(), 4u);
  EXPECT_NEAR(moves[0], 1.0f, 0.05f);
  for (size_t i = 1; i < moves.size(); ++i) EXPECT_NEAR(moves[i] - moves[i - 1], 0.2f, 0.03f);
}

TEST_F(TextEditTest, PasteAppendsUtf8TextAndCopyHandsOverTheSelection) {
  Caret(2, 2);
  input_.clipboard = "Grüße ✓";
  input_.shift = true;
  Text().OnKey(vk::kInsert);
  input_.shift = false;
  EXPECT_EQ(Text().text, u"helloGrüße ✓") << "at the end, whatever the caret";
  EXPECT_EQ(Text().caretIndex, 2);
  Caret(5, 10);
  input_.ctrl = true;
  Text().OnKey(vk::kInsert);
  EXPECT_EQ(input_.copied, u"Grüße");
  Caret(3, 3);
  Text().OnKey(vk::kInsert);
  input_.ctrl = false;
  EXPECT_EQ(input_.copied, u"helloGrüße ✓") << "without a selection, the whole text";
}

TEST_F(TextEditTest, TheSystemClipboardCarriesNonAsciiTextBothWays) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ui::SetTextInputServices(nullptr);  // the real modifiers and clipboard
  ASSERT_TRUE(input::SetClipboardText(u"Grüße ✓ 漢字"));
  Text().SetText(u"");
  SDL_SetModState(KMOD_LSHIFT);
  Text().OnKey(vk::kInsert);
  EXPECT_EQ(Text().text, u"Grüße ✓ 漢字");
  Caret(0, 5);
  SDL_SetModState(KMOD_LCTRL);
  Text().OnKey(vk::kInsert);
  SDL_SetModState(KMOD_NONE);
  std::string utf8;
  ASSERT_TRUE(input::GetClipboardText(utf8));
  EXPECT_EQ(utf8, "Grüße");
  ui::SetTextInputServices(&input_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(TextEditTest, TheCaretSitsAfterItsCharacterOnItsLine) {
  Text().SetText(u"hello world");
  Caret(5, 5);
  EXPECT_FLOAT_EQ(Text().caretOffset.x, 51.0f * m_.inverseWidth);
  EXPECT_FLOAT_EQ(Text().caretOffset.y, 0.0f);
  EXPECT_FLOAT_EQ(Text().caretSize.x, 2.0f * m_.inverseWidth);
  EXPECT_FLOAT_EQ(Text().caretSize.y, 20.0f * m_.inverseHeight) << "a line high";
  // A selection on one line: the caret rectangle spans it.
  Caret(1, 4);
  EXPECT_FLOAT_EQ(Text().caretOffset.x, 11.0f * m_.inverseWidth);
  EXPECT_FLOAT_EQ(Text().caretSize.x, 30.0f * m_.inverseWidth);
  EXPECT_TRUE(Text().selectionSegments.empty());
}

TEST_F(TextEditTest, LinesAndSelectionsOfAMultiLineBox) {
  // 60 pixels wide: "aaaa" and "bbbb" on two lines.
  box_.SetSize({(60.0f + 8.0f) / 800.0f, 0.2f});
  Text().SetMultiline(true);
  Text().SetText(u"aaaa bbbb");
  const float px = m_.inverseWidth;
  const float line = 20.0f * m_.inverseHeight;
  Caret(7, 7);
  EXPECT_FLOAT_EQ(Text().caretOffset.x, 21.0f * px);
  EXPECT_FLOAT_EQ(Text().caretOffset.y, line);
  // Up and Down keep the column.
  Text().OnKey(vk::kUp);
  EXPECT_EQ(Text().caretIndex, 2);
  Text().OnKey(vk::kDown);
  EXPECT_EQ(Text().caretIndex, 7);
  // Over two lines: to the box's edge on the first, from the line's start on the last.
  Caret(2, 7);
  ASSERT_EQ(Text().selectionSegments.size(), 2u);
  EXPECT_FLOAT_EQ(Text().selectionSegments[0].x, 21.0f * px);
  EXPECT_FLOAT_EQ(Text().selectionSegments[0].y, 0.0f);
  EXPECT_FLOAT_EQ(Text().selectionSegments[0].width, Text().boxSize.x - 21.0f * px);
  EXPECT_FLOAT_EQ(Text().selectionSegments[1].x, 0.0f);
  EXPECT_FLOAT_EQ(Text().selectionSegments[1].y, line);
  EXPECT_FLOAT_EQ(Text().selectionSegments[1].width, 21.0f * px);
  // A centred box shows no highlight over several lines.
  Text().SetHorzJustify("center");
  Text().lastSelectionEnd = -1;
  Caret(2, 7);
  EXPECT_TRUE(Text().selectionSegments.empty());
}

TEST_F(TextEditTest, ATypedWordThatNoLongerFitsTakesTheCaretToTheNextLine) {
  box_.SetSize({(60.0f + 8.0f) / 800.0f, 0.2f});
  Text().SetMultiline(true);
  Text().SetText(u"aaaa b");
  EXPECT_FLOAT_EQ(Text().caretOffset.y, 0.0f);
  Text().OnChar(u'b');
  EXPECT_EQ(Text().text, u"aaaa bb");
  EXPECT_FLOAT_EQ(Text().caretOffset.y, 20.0f * m_.inverseHeight);
  EXPECT_FLOAT_EQ(Text().caretOffset.x, 21.0f * m_.inverseWidth);
  // In the middle of the wrapped word the caret is on the new line too.
  Caret(6, 6);
  EXPECT_FLOAT_EQ(Text().caretOffset.y, 20.0f * m_.inverseHeight);
  EXPECT_FLOAT_EQ(Text().caretOffset.x, 11.0f * m_.inverseWidth);
}

TEST_F(TextEditTest, PointsFindTheNearestBoundaryOnTheirLine) {
  box_.SetSize({(60.0f + 8.0f) / 800.0f, 0.2f});
  Text().SetMultiline(true);
  Text().SetText(u"aaaa bbbb");
  const UIText& t = Text();
  auto at = [&](float x, float row) {
    return math::Vec2(t.boxPos.x + t.border.x + x * m_.inverseWidth,
                      t.boxPos.y + t.border.y + (row * 20.0f + 10.0f) * m_.inverseHeight);
  };
  struct Case {
    float x, row;
    int32_t index;
  } cases[] = {
      {-20.0f, 0, 0}, {3.0f, 0, 0},  {8.0f, 0, 1},  {24.0f, 0, 2}, {55.0f, 0, 4},
      {3.0f, 1, 5},   {14.0f, 1, 6}, {34.0f, 1, 8}, {55.0f, 1, 9}, {14.0f, 5, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(Text().IndexAtPoint(at(c.x, c.row)), c.index) << c.x << "," << c.row;
  Text().SetCaretAtPoint(at(24.0f, 0));
  EXPECT_EQ(t.caretIndex, 2);
  Text().SelectRange(at(34.0f, 1), at(8.0f, 0));
  EXPECT_EQ(t.caretIndex, 1);
  EXPECT_EQ(t.selectionEnd, 8);
}

TEST_F(TextEditTest, FocusSelectsEverythingAndLosingItEndsTheEdit) {
  ui::UIManager& ui = ui::UIManager::Instance();
  Caret(2, 2);
  ui.SetTextFocus(&box_);
  EXPECT_EQ(ui.GetTextFocus(), &Text());
  EXPECT_TRUE(Text().HasFocus());
  EXPECT_EQ(Text().caretIndex, 0);
  EXPECT_EQ(Text().selectionEnd, 5);
  Caret(1, 1);
  ui.SetTextFocus(nullptr);
  EXPECT_FALSE(Text().HasFocus());
  EXPECT_EQ(Text().caretIndex, 5);
  // A widget whose text cannot be edited takes no text focus.
  UIWidget label("label");
  ui.SetTextFocus(&label);
  EXPECT_EQ(ui.GetTextFocus(), nullptr);
}

// A box that takes the keys with its whole text selected (an offered name)
// keeps it selected through the player's first press in it, so that typing
// replaces it; the next press places the caret, as does the first press
// after a key moved the caret. Ctrl+A selects everything again; A alone is
// left to the character it types.
TEST_F(TextEditTest, TheFirstPressAfterTheFocusKeepsTheTextSelectedAndCtrlASelectsAll) {
  ui::UIManager& ui = ui::UIManager::Instance();
  const math::Vec2 inside{0.1f + 20.0f / 800.0f, 0.1f + 10.0f / 600.0f};
  ui.SetTextFocus(&box_);
  ui.MouseDown(inside, 0);
  EXPECT_EQ(Text().caretIndex, 0);
  EXPECT_EQ(Text().selectionEnd, 5) << "the first press keeps the whole text selected";
  Text().OnChar(u'R');
  EXPECT_EQ(Text().text, u"R");
  Text().SetText(u"hello");
  ui.SetTextFocus(nullptr);
  ui.SetTextFocus(&box_);
  ui.MouseDown(inside, 0);
  ui.MouseDown(inside, 0);
  EXPECT_EQ(Text().caretIndex, Text().selectionEnd) << "the second press places the caret";
  EXPECT_GT(Text().caretIndex, 0);
  EXPECT_LT(Text().caretIndex, 5);
  ui.SetTextFocus(nullptr);
  ui.SetTextFocus(&box_);
  Text().OnKey(vk::kEnd);
  ui.MouseDown(inside, 0);
  EXPECT_EQ(Text().caretIndex, Text().selectionEnd) << "after a key a press places the caret";

  input_.ctrl = true;
  Text().OnKey(vk::kA);
  input_.ctrl = false;
  EXPECT_EQ(Text().caretIndex, 0);
  EXPECT_EQ(Text().selectionEnd, 5) << "Ctrl+A selects all";
  Caret(2, 2);
  events_.clear();
  Text().OnKey(vk::kA);
  EXPECT_EQ(Text().caretIndex, 2) << "A alone leaves the caret to the character it types";
  EXPECT_EQ(Text().text, u"hello");
  EXPECT_TRUE(events_.empty());
}

// A character a filter refuses is told to the box's owner, which can say
// why; a character the length limit stops is the box's own business.
TEST_F(TextEditTest, ARefusedCharacterIsToldToTheOwner) {
  std::u16string refused;
  Text().refusedHandler = [&](char16_t c) { refused.push_back(c); };
  Text().charFilter = &UIText::IsNameChar;
  Caret(5, 5);
  for (char16_t c : std::u16string(u"a#b !")) Text().OnChar(c);
  EXPECT_EQ(Text().text, u"helloab");
  EXPECT_EQ(refused, u"# !");
  Text().charFilter = nullptr;
  Text().fontTypableOnly = true;
  Text().OnChar(u'\u00A3');
  EXPECT_EQ(refused, u"# !\u00A3") << "a character the font cannot draw";
  Text().fontTypableOnly = false;
  Text().maxInput = 7;
  Text().OnChar(u'z');
  EXPECT_EQ(Text().text, u"helloab");
  EXPECT_EQ(refused, u"# !\u00A3") << "the length limit is not a refusal";
}

TEST_F(TextEditTest, TheFocusedBoxDrawsItsCaret) {
  gfx_test::WorkingFolder folder;
  std::filesystem::create_directories("ui_img");
  std::vector<uint32_t> white(16, 0xFFFFFFFFu);
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(white.data(), 4, 4, 16, true, &png);
  std::ofstream("ui_img/cursor.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  Device().ClearRecord();
  Text().Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Draws().size(), 1u) << "no caret without the focus";
  ui::UIManager::Instance().SetTextFocus(&box_);
  Caret(5, 5);
  Device().ClearRecord();
  Text().Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Draws().size(), 2u);
  const auto v = VerticesOf(Draws()[1]);
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NE(Draws()[1].state.texture[0], 0u) << "the caret image";
  const float left = (0.1f + Text().border.x) * 800.0f + 51.0f;
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& p : v) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  EXPECT_NEAR(minX + 0.5f, left, 0.01f);
  EXPECT_NEAR(maxX - minX, 2.0f, 0.01f);
  // A selection over lines draws its segments instead.
  box_.SetSize({(60.0f + 8.0f) / 800.0f, 0.2f});
  Text().SetMultiline(true);
  Text().SetText(u"aaaa bbbb");
  Caret(2, 7);
  Device().ClearRecord();
  Text().Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Draws().size(), 3u) << "the text and two segments";
}

}  // namespace
