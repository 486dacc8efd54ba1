// The editors' pickers on panels of their own file names: blank cells and
// rows, scrolling by a row of sprites or one text row, clamped; a pick
// handed to the brush once while the brush stays; Exit and an empty row
// finishing the brush; the UI input switch given back; the slider; a
// missing sprite list; and the sample game's two panel files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "common/log_capture.h"
#include "editor/editor_main.h"
#include "editor/ui_selection.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_slider.h"

namespace {

using editor::EditorMain;
using editor::TextSelect;
using editor::UISpriteSet;

// Notes each picked name in call order, so a test can check both which name came and how often.
// The tests make it with new, hand it to SetBrush and never delete it. Once a tick drops a
// finished brush, the test's pointer to it must not be read.
struct PickingBrush : editor::EditorBrush {
  explicit PickingBrush(EditorMain* owner) : EditorBrush(owner) {}
  void Render(const math::Vec2&, float) override {}
  void OnPicked(const std::string& name) override { picks.push_back(name); }
  std::vector<std::string> picks;
};

// Builds 36 Entry/Text pairs, numbered from 1, while the picker's cells count from 0: Entry1 and
// Text1 are cell 0, Entry36 is cell 35. The child names are what the picker looks up, so they must
// stay as they are.
std::string SpritePanel() {
  std::string text = "Panel = { Name = 'editor_panel', Pos = { 0, 0 }, Size = { 1, 1 }, Visible = 0, Children = {\n";
  for (int n = 1; n <= 36; ++n)
    text += "{ Name = 'Entry" + std::to_string(n) + "', Pos = { 0, 0 }, Size = { 0.1, 0.08 } },\n{ Name = 'Text" +
            std::to_string(n) + "', Pos = { 0, 0.08 }, Size = { 0.1, 0.02 } },\n";
  return text + "{ Name = 'ArrowUp', Size = { 0.1, 0.1 } }, { Name = 'ArrowDown', Size = { 0.1, 0.1 } }, { Name = 'Exit', Size = { 0.1, 0.1 } } } }\n";
}

// Has 19 rows, Entry1 for row 0 up to Entry19 for row 18. The scroll numbers further down rest on
// that count. The slider needs its Type, since the picker's test looks it up with FindVerSlider.
std::string TextPanel() {
  std::string text = "Panel = { Name = 'editor_selection', Pos = { 0, 0 }, Size = { 1, 1 }, Visible = 0, Children = {\n";
  for (int n = 1; n <= 19; ++n) text += "{ Name = 'Entry" + std::to_string(n) + "', Pos = { 0, 0 }, Size = { 0.3, 0.03 } },\n";
  return text + "{ Name = 'Slider', Type = 'verslider', Size = { 0.02, 0.5 } }, { Name = 'ArrowUp', Size = { 0.1, 0.1 } }, "
                "{ Name = 'ArrowDown', Size = { 0.1, 0.1 } }, { Name = 'Exit', Size = { 0.1, 0.1 } } } }\n";
}

// The number in a name is its index in the list: Names("s", 3) gives s0, s1, s2. The text of a
// cell therefore shows the scroll directly, as cell 0 reading s4 means a scroll of 4.
std::vector<std::string> Names(const char* stem, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

class PickerTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // Both panel files have to be in place before a test opens a picker, which loads its panel
    // from there.
    anim_test::WriteFile(UISpriteSet::kPanelFile, SpritePanel());
    anim_test::WriteFile(TextSelect::kPanelFile, TextPanel());
    EditorMain::SetSnapshotFolderOverride("autosave");
    ui::UIManager::Instance().SetInputEnabled(false);
  }
  void TearDown() override {
    ui::UIManager& ui = ui::UIManager::Instance();
    // The UI manager is one object for the whole process, so a panel left in it would still be
    // found by the next test. A test may have opened one picker or none, hence the check for null.
    for (const char* name : {"editor_panel", "editor_selection"})
      if (ui::UIWidget* panel = ui.FindPanel(name)) ui.RemovePanel(panel, true);
    ui.SetInputEnabled(true);
    EditorMain::SetSnapshotFolderOverride("");
    // The sprites read here hold pictures of this test's graphics, which go
    // before the sprite set's own end at exit.
    ui::SpriteSet::Instance().Clear();
    AnimTest::TearDown();
  }
  // The qualified call asks the KeyboardListener part of the manager for its switch. SetUp turns
  // that switch off, so true here means that a picker turned it on, and false after a picker has
  // gone means that the earlier value came back.
  static bool UIInput() { return ui::UIManager::Instance().input::KeyboardListener::IsEnabled(); }
};

TEST_F(PickerTest, TheSpriteGridShowsBlankCellsAndScrollsByARowClamped) {
  EditorMain shell;
  auto* brush = new PickingBrush(&shell);
  shell.SetBrush(brush);
  UISpriteSet* picker = shell.OpenSpriteSelect(brush, "Decals");
  ASSERT_NE(picker->GetPanel(), nullptr);
  EXPECT_TRUE(shell.IsPickerVisible());
  EXPECT_TRUE(UIInput()) << "the UI takes input while a picker shows";
  // No entries are set yet, so the cells exist with empty text, and a release on one of them must
  // not reach the brush.
  for (int i = 0; i < UISpriteSet::kCells; ++i) {
    ASSERT_NE(picker->GetCellEntry(i), nullptr) << i;
    EXPECT_EQ(picker->GetCellText(i)->GetTextString(), "") << i;
    picker->GetCellEntry(i)->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  EXPECT_TRUE(brush->picks.empty()) << "a blank cell picks nothing";

  // 40 names over 36 cells leave a scroll range of 4. That is less than a step, so a single step
  // down already lands on the end.
  picker->SetEntries(Names("s", 40));
  EXPECT_EQ(picker->GetCellText(35)->GetTextString(), "s35");
  // The wheel scrolls the visible picker (down a row), clamped at 40 - 36.
  shell.OnMouseWheel(-1);
  EXPECT_EQ(picker->GetScroll(), 4);
  EXPECT_EQ(picker->GetCellText(0)->GetTextString(), "s4");
  EXPECT_EQ(picker->GetCellText(35)->GetTextString(), "s39");
  // Scroll counts the other way from the wheel: -1 here goes up, while a wheel step of -1 went
  // down. One row up from 4 would pass the start, so it stops at 0.
  picker->Scroll(-1);
  EXPECT_EQ(picker->GetScroll(), 0);
  EXPECT_EQ(picker->GetCellText(0)->GetTextString(), "s0");

  // Left presses and releases do nothing while it shows.
  shell.OnMouseUp(EditorMain::kLeftButton, {0.5f, 0.5f});
  // At scroll 0, cell 2 holds entry 2. The pick reaches the brush inside this call, while the
  // picker itself lives on until the next Tick.
  picker->GetCellEntry(2)->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(brush->picks, std::vector<std::string>{"s2"});
  shell.Tick(0.016f);
  EXPECT_EQ(shell.GetPicker(), nullptr) << "gone after the next tick";
  EXPECT_EQ(shell.GetBrush(), brush) << "the brush stays";
  // Still one pick: closing the picker in Tick does not hand the name over again.
  EXPECT_EQ(brush->picks.size(), 1u);
  EXPECT_FALSE(UIInput()) << "the input switch is back";
}

TEST_F(PickerTest, TheTextListPicksOnceAndAnEmptyRowOrExitFinishesTheBrush) {
  EditorMain shell;
  auto* brush = new PickingBrush(&shell);
  shell.SetBrush(brush);
  TextSelect* picker = shell.OpenTextSelect(brush, "Particles");
  ASSERT_NE(picker->GetPanel(), nullptr);
  // The title given on opening is shown as the text of the panel itself.
  EXPECT_EQ(picker->GetPanel()->GetTextString(), "Particles");
  picker->SetEntries({"b.p2d", "A.p2d", "c.p2d"}, true);
  EXPECT_EQ(picker->GetEntries(), (std::vector<std::string>{"A.p2d", "b.p2d", "c.p2d"}));
  // Row 1 is b.p2d only after sorting; in the order given it would be A.p2d. The row therefore has
  // to be looked up in the sorted list.
  picker->GetRow(1)->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(brush->picks, std::vector<std::string>{"b.p2d"});
  shell.Tick(0.016f);
  EXPECT_EQ(shell.GetPicker(), nullptr);
  EXPECT_EQ(shell.GetBrush(), brush);
  EXPECT_FALSE(UIInput());

  // An empty row closes the picker as Exit does, and the brush goes too.
  picker = shell.OpenTextSelect(brush, "Particles");
  picker->SetEntries({}, false);
  for (int i = 0; i < TextSelect::kRows; ++i) EXPECT_EQ(picker->GetRow(i)->GetTextString(), "") << i;
  // Row 5 has no entry behind it. The finished flag is set during the event, and the brush stays
  // readable until the Tick below drops it, so its fields are checked first.
  picker->GetRow(5)->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(brush->finished);
  // The one pick is the b.p2d from before: an empty row finishes the brush without calling
  // OnPicked.
  EXPECT_TRUE(brush->picks.size() == 1u);
  shell.Tick(0.016f);
  EXPECT_EQ(shell.GetPicker(), nullptr);
  EXPECT_EQ(shell.GetBrush(), nullptr);
  EXPECT_FALSE(UIInput());

  // Exit, with a new brush.
  auto* second = new PickingBrush(&shell);
  shell.SetBrush(second);
  picker = shell.OpenTextSelect(second, "Particles");
  picker->GetPanel()->FindChild("Exit")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(second->finished);
  shell.Tick(0.016f);
  EXPECT_EQ(shell.GetBrush(), nullptr);
}

TEST_F(PickerTest, TheSliderAndTheArrowsScrollTheTextListWithinItsRange) {
  EditorMain shell;
  // A picker can be opened with no brush to hand a pick to; scrolling and showing work the same.
  TextSelect* picker = shell.OpenTextSelect(nullptr, "Names");
  picker->SetEntries(Names("n", 29), false);  // range 10
  auto* slider = picker->GetPanel()->FindVerSlider("Slider");
  ASSERT_NE(slider, nullptr);
  // Setting the value does not stand for a drag by itself, so the change event is fired by hand.
  // With 29 names on 19 rows the range is 10, and 0.55 * 10 = 5.5 gives row 5: the fraction is
  // dropped, not rounded.
  slider->SetValue(0.55f);
  slider->FireEvent(ui::UIWidget::kEventSliderChange);
  EXPECT_EQ(picker->GetScroll(), 5);
  EXPECT_EQ(picker->GetRow(0)->GetTextString(), "n5");
  // Five presses go from 5 to 10; the other fifteen must change nothing.
  for (int i = 0; i < 20; ++i) picker->GetPanel()->FindChild("ArrowDown")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(picker->GetScroll(), 10);
  // The last row, 18, at scroll 10 shows entry 28, the last of the 29.
  EXPECT_EQ(picker->GetRow(18)->GetTextString(), "n28");
  picker->GetPanel()->FindChild("ArrowUp")->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(picker->GetScroll(), 9);
  // V hides the panel (the switch back off) and shows it again.
  shell.OnKeyDown(editor::keys::kV);
  EXPECT_FALSE(shell.IsPickerVisible());
  EXPECT_FALSE(UIInput());
  shell.OnKeyDown(editor::keys::kV);
  EXPECT_TRUE(shell.IsPickerVisible());
  EXPECT_TRUE(UIInput());
  // Space deletes it and gives the switch back.
  shell.OnKeyDown(editor::keys::kSpace);
  // No Tick comes in between: Space removes the picker at once, unlike a pick or Exit, which wait
  // for the next tick.
  EXPECT_EQ(shell.GetPicker(), nullptr);
  EXPECT_FALSE(UIInput());
}

TEST_F(PickerTest, AMissingSpriteListIsLoggedAndUnknownSpritesAreLeftOut) {
  EditorMain shell;
  UISpriteSet* picker = shell.OpenSpriteSelect(nullptr, "Decals");
  // The capture starts after the picker is open, so that what LoadSprites writes is what it sees.
  testing_util::LogCapture log;
  picker->LoadSprites("decals/none.lua", true);
  EXPECT_TRUE(log.Contains("Unable to load Script from decals/none.lua!", MSG_ERROR));
  EXPECT_TRUE(picker->GetEntries().empty());
  shell.DeletePicker();
  // A sprite list naming sprites the registry does not know adds none.
  anim_test::WriteFile("decals/list.lua", "Sprites = { { Name = 'nowhere_sprite' }, { } }");
  picker = shell.OpenSpriteSelect(nullptr, "Decals");
  // The list's second item has no Name at all and is passed over just like the unknown one.
  picker->LoadSprites("decals/list.lua", true);
  EXPECT_TRUE(picker->GetEntries().empty());
  shell.DeletePicker();

}

}  // namespace

namespace {

// Copies a file of the sample game to the same relative path under the working folder. SetUp has
// already written its own panels at two of these paths, and copy_file fails on an existing target
// unless told to overwrite.
void CopySample(const std::string& path) {
  const std::filesystem::path to(path);
  if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path());
  std::filesystem::copy_file(std::filesystem::path(PZ_SAMPLE_DATA) / path, to,
                             std::filesystem::copy_options::overwrite_existing);
}

TEST_F(PickerTest, TheSampleGamesPanelsAndSpriteListsServeThePickersAndAMissingPanelTakesNothing) {
  // The copying comes before the first picker is opened, so that the sample's panels are loaded
  // and not the small ones from SetUp.
  for (const char* file : {UISpriteSet::kPanelFile, TextSelect::kPanelFile, "decals/sprites2.lua",
                           "decals/spr_glow_007.png", "effects/sprites.lua", "effects/spark.png", "effects/mist_1.png"})
    CopySample(file);
  EditorMain shell;
  UISpriteSet* sprites = shell.OpenSpriteSelect(nullptr, "Decals");
  ASSERT_NE(sprites->GetPanel(), nullptr);
  for (int i = 0; i < UISpriteSet::kCells; ++i) {
    EXPECT_NE(sprites->GetCellEntry(i), nullptr) << "Entry" << i + 1;
    EXPECT_NE(sprites->GetCellText(i), nullptr) << "Text" << i + 1;
  }
  for (const char* name : {"ArrowUp", "ArrowDown", "Exit"}) EXPECT_NE(sprites->GetPanel()->FindChild(name), nullptr) << name;
  // The list names sprites of its own sprite file; once registered they show.
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("decals/sprites2.lua", false));
  // Registering comes first, because LoadSprites leaves out names that the sprite set does not
  // know.
  sprites->LoadSprites("decals/sprites2.lua", true);
  EXPECT_EQ(sprites->GetEntries(), std::vector<std::string>{"decals/spr_glow_007"});
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("effects/sprites.lua", false));
  // A second list replaces the first one's entries: decals/spr_glow_007 is no longer among them.
  sprites->LoadSprites("effects/sprites.lua", true);
  EXPECT_EQ(sprites->GetEntries(), (std::vector<std::string>{"effects/mist_1", "effects/spark", "spr_snow_001"}))
      << "only the pictures that load (two copied here; the snow flake is the spark's)";

  TextSelect* texts = shell.OpenTextSelect(nullptr, "Particles");
  ASSERT_NE(texts->GetPanel(), nullptr);
  for (int i = 0; i < TextSelect::kRows; ++i) EXPECT_NE(texts->GetRow(i), nullptr) << "Entry" << i + 1;
  EXPECT_NE(texts->GetPanel()->FindVerSlider("Slider"), nullptr);
  shell.DeletePicker();

  // Last of all (the UI manager remembers a panel file that failed): a
  // picker whose panel cannot be loaded takes nothing and goes.
  ui::UIManager& ui = ui::UIManager::Instance();
  // The loaded panel and its file both have to go, or the picker could still get its panel.
  ui.RemovePanel(ui.FindPanel("editor_selection"), true);
  std::filesystem::remove(TextSelect::kPanelFile);
  // The call still returns a picker object, so a caller has to check GetPanel() before using the
  // panel.
  TextSelect* none = shell.OpenTextSelect(nullptr, "Lost");
  EXPECT_EQ(none->GetPanel(), nullptr);
  shell.Tick(0.016f);
  EXPECT_EQ(shell.GetPicker(), nullptr) << "a picker without a panel goes at the next tick";
}

}  // namespace
