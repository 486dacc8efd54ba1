// Every widget kind's own keys survive a save and a reload of its panel: one
// table over the kinds, each row a widget with all its keys off their
// defaults. Texts that need escaping (quotes, backslashes, line breaks, Lua
// that would run if it broke out of its string) come back as they were.

#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_dropdown.h"
#include "ui/widgets/ui_roller.h"
#include "widget_kinds_roundtrip.h"

namespace widget_kinds_roundtrip_test {

using ui::UIWidget;
using ui_test::KindRoundTripRow;
using ui_test::KindRoundTripTest;

// Drives the round trip of KindRoundTripTest from one table and then looks closer at two of its
// rows. A row's keys are raw C++ strings, so their backslashes reach Lua untouched and are
// resolved there; the saved lines show the same text escaped again by the writer. The first test
// runs the whole table, while the other two pick the drop-down and check box rows by index, so a
// row inserted above those shifts them.
const KindRoundTripRow kRows[] = {
    {"Progress", UIWidget::kKindProgress,
     R"(ProgressFull = "img/a.png", ProgressEmpty = "img/b.png", ProgressSpeed = 2, Progress = 0.25,
        ProgressType = "fade_vert", Flipped = 1, FlipFade = 0,)",
     {"ProgressEmpty = \"img/b.png\"", "ProgressFull = \"img/a.png\"", "ProgressSpeed = 2.000000",
      "Progress = 0.250000", "ProgressType = \"fade_vert\"", "Flipped = 1", "FlipFade = 0"}},
    {"Progress", UIWidget::kKindProgress, R"(HorizProgress = 1,)",
     {"HorizProgress = 1", "ProgressType = \"horz\"", "Flipped = 0"}},
    {"Slider", UIWidget::kKindSlider,
     R"(SliderIcon = "img/c.png", FollowWhileDown = 0, UseMouseWheel = 0, MouseWheelSpeed = 0.25,
        EnableInput = 0, SliderValue = 0.75, HideDisabled = 1,)",
     {"SliderValue = 0.750000", "MouseWheelSpeed = 0.250000", "UseMouseWheel = 0", "EnableInput = 0",
      "SliderIcon = \"img/c.png\"", "HideDisabled = 1", "FollowWhileDown = 0", "SliderSize = { 0.020000, 0.013333 }"}},
    {"VerSlider", UIWidget::kKindVerSlider, R"(SliderValue = 2, UseMouseWheel = 1,)",
     {"SliderValue = 1.000000", "UseMouseWheel = 1"}},
    {"CheckBox", UIWidget::kKindCheckBox, R"(IsChecked = 1, UncheckedImg = "img/a.png", CheckedImg = "img/b.png",)",
     {"IsChecked = 1", "UncheckedImg = \"img/a.png\"", "CheckedImg = \"img/b.png\""}},
    {"DropDown", UIWidget::kKindDropDown,
     R"(DropButton = "img/c.png", DropBG = "img/d.png", CoversCompletely = 1, LinkedSize = 0, UseOrigText = 1,
        Options = { "He said \"hi\"", "back\\slash", "two\nlines", "]] os.exit() --[[", "\" .. os.exit() .. \"" },)",
     {"DropButton = \"img/c.png\"", "DropBG = \"img/d.png\"", "CoversCompletely = 1", "LinkedSize = 0",
      "UseOrigText = 1", R"("He said \"hi\"",)", R"("back\\slash",)", R"("two\nlines",)",
      R"("\" .. os.exit() .. \"",)"}},
    {"Roller", UIWidget::kKindRoller,
     R"(Current = 2, Dir = -1, Duration = 0.5, Entries = { "img/a.png", "img/b.png", "img/c.png" },)",
     {"Current = 2", "Dir = -1", "Duration = 0.500000", "\"img/c.png\","}},
    {"Dial", UIWidget::kKindDial,
     R"(AngleOffset = -45, MaxAngle = 270, DialOffset = { 0.01, 0.02 }, DialAxis = { 0.5, 0.25 }, IsReversed = 1,
        DialPos = 0.75, DialSpeed = 90, DialImg = "img/d.png",)",
     {"AngleOffset = -45.000000", "MaxAngle = 270.000000", "DialOffset = { 0.010000, 0.020000 }",
      "DialAxis = { 0.500000, 0.250000 }", "IsReversed = 1", "DialPos = 0.750000", "DialSpeed = 90.000000",
      "DialImg = \"img/d.png\""}},
    {"Drag", UIWidget::kKindDrag,
     R"lua(StartDragScript = "Start(\"a\")", EndDragScript = "End('b')", DoNotPushToFront = 1,)lua",
     {R"lua(StartDragScript = "Start(\"a\")")lua", "EndDragScript = \"End('b')\"", "DoNotPushToFront = 1"}},
    {"AutoArrange", UIWidget::kKindAutoArrange, R"(AlignMethod = "middle", AlignType = "horz",)",
     {"AlignMethod = \"middle\"", "AlignType = \"horz\""}},
    {"FlexEffect", UIWidget::kKindFlexEffect, R"(Text = "flex",)", {"Type = \"flexeffect\""}},
    {"MultiLine", UIWidget::kKindMultiLine, R"(Text = "one two", Tip = "T",)",
     {"Type = \"multiline\"", "Text = \"one two\"", "Tip = \"T\""}},
};

TEST_F(KindRoundTripTest, EveryKindsKeysSurviveASaveAndReload) {
  // Several saved lines are derived from the keys and not copied. The slider icon is 16 by 8
  // pixels on an 800 by 600 screen, giving SliderSize 16/800 = 0.02 and 8/600 = 0.013333. A
  // SliderValue of 2 is saved clamped to 1, and HorizProgress = 1 also comes out as ProgressType
  // "horz".
  for (const KindRoundTripRow& row : kRows) {
    // RoundTrip traces only the type, and Progress has two rows, so the keys are needed to tell
    // which one failed.
    SCOPED_TRACE(row.keys);
    RoundTrip(row);
    // RoundTrip deletes the first panel but leaves the reloaded one up, because its widget is the
    // return value. It has to go before the next row loads a panel of the same name.
    UI().DeleteAllPanels();
  }
}

// The texts themselves, not only the file: nothing an option says can reach
// the interpreter, and the reloaded drop-down offers what it offered.
TEST_F(KindRoundTripTest, DropDownOptionTextsComeBackAsTheyWere) {
  const KindRoundTripRow& row = kRows[5];
  // Guards the bare index: if the table's order changes, the test stops here and does not go on
  // with another kind's row.
  ASSERT_STREQ(row.type, "DropDown");
  auto* dd = dynamic_cast<ui::UIDropDown*>(RoundTrip(row));
  // Covers two cases at once, since dynamic_cast of a null pointer is null: RoundTrip gave up on a
  // load, or the widget is of another class.
  ASSERT_NE(dd, nullptr);
  ASSERT_EQ(dd->GetOptionCount(), 5);
  EXPECT_EQ(dd->GetOptionText(0), "He said \"hi\"");
  // One backslash in memory. The row spells it as two for Lua, and so does the saved text.
  EXPECT_EQ(dd->GetOptionText(1), "back\\slash");
  // A real line break here, but a backslash and an n in the saved text; a raw break inside a
  // quoted Lua string would not parse.
  EXPECT_EQ(dd->GetOptionText(2), "two\nlines");
  // The row's list of saved lines leaves this option out, so this is the check that covers it. The
  // brackets would end a long-bracket string but are plain characters between quotes.
  EXPECT_EQ(dd->GetOptionText(3), "]] os.exit() --[[");
  EXPECT_EQ(dd->GetOptionText(4), "\" .. os.exit() .. \"");
}

TEST_F(KindRoundTripTest, StateSetInCodeIsSavedToo) {
  // What a screen changed at run time is what the saved panel holds.
  UIWidget* panel = LoadPanelText("ui/kind_code.ui", PanelText(kRows[4]));
  ASSERT_NE(panel, nullptr);
  auto* box = dynamic_cast<ui::UICheckBox*>(panel->FindChild("W"));
  ASSERT_NE(box, nullptr);
  // The row loads the box checked, so the 0 looked for in the saved text can only come from this
  // call.
  box->SetChecked(false);
  const std::string saved = Saved(panel);
  EXPECT_NE(saved.find("IsChecked = 0"), std::string::npos) << saved;
  // The saved text is a string of its own and outlives the panel; panel and box are dangling from
  // here on.
  UI().DeleteAllPanels();
  auto* again = dynamic_cast<ui::UICheckBox*>(LoadPanelText("ui/kind_code2.ui", saved)->FindChild("W"));
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsChecked());
}

}  // namespace widget_kinds_roundtrip_test
