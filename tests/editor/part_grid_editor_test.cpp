// The particle-grid editor over a grid set: group keys (Delete, 0, numpad
// + and -), the line brush's discrete and chained lines and its right
// click, and the continuous-mode rate.

#include <gtest/gtest.h>

#include <memory>

#include "anim/anim_fixture.h"
#include "editor/part_grid_editor.h"
#include "vfx/vfx_part_grid.h"

namespace {

using vfx::VFXPartGridBrush;
using vfx::VFXPartGridEditor;

// The tests send keys, clicks and ticks to an editor and read the outcome from the grid set it
// works on. The set belongs to the fixture, and every test starts with an empty one, to which the
// editor adds a first group. The snapshot folder is redirected before the editor exists and put
// back after it is gone. Brush tests first open the brush by key and then click through the
// editor, so the clicks take the same path as a user's.
class PartGridEditorTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    editor_ = std::make_unique<VFXPartGridEditor>(set_);
    // Zero offset and scale 1 mean that the view neither shifts nor zooms the click positions used
    // below.
    editor_->SetView({0.0f, 0.0f}, 1.0f);
  }
  void TearDown() override {
    // The editor hands out pointers to groups of the set, so it goes before the groups are
    // deleted.
    editor_.reset();
    set_.DeleteGrids();
    editor::EditorMain::SetSnapshotFolderOverride("");
    AnimTest::TearDown();
  }
  // The move comes first so that the editor's pointer is already at the spot when the button goes
  // down. Press and release share one point, so this is never a drag.
  void Click(float x, float y, int32_t button = editor::EditorMain::kLeftButton) {
    editor_->OnMouseMove(editor_->GetMousePosition(), {x, y});
    editor_->OnMouseDown(button, {x, y});
    editor_->OnMouseUp(button, {x, y});
  }

  // Declared before the editor, the set is also destroyed after it, since members are destroyed in
  // reverse order.
  vfx::VFXGridSet set_;
  std::unique_ptr<VFXPartGridEditor> editor_;
};

TEST_F(PartGridEditorTest, GroupKeysDeleteAddAndStepWithTheIndex) {
  ASSERT_EQ(set_.GetGridCount(), 1) << "an empty set gets its first group";
  EXPECT_EQ(editor_->GetGroup(), set_.GetGrid(0));
  EXPECT_EQ(editor_->GetLevelName(), "Part Grid");
  EXPECT_EQ(editor_->GetInitialFolder(), "effects");
  editor_->OnKeyDown(editor::keys::kDelete);
  EXPECT_EQ(set_.GetGridCount(), 1) << "the last group stays";

  // Each '0' appends a group and selects it: 1 + 2 = 3 groups, with index 2 selected.
  editor_->OnKeyDown('0');
  editor_->OnKeyDown('0');
  ASSERT_EQ(set_.GetGridCount(), 3);
  EXPECT_EQ(editor_->GetIndex(), 2);
  editor_->OnKeyDown(VFXPartGridEditor::kNumpadPlus);
  EXPECT_EQ(editor_->GetIndex(), 0) << "wraps to the first";
  editor_->OnKeyDown(VFXPartGridEditor::kNumpadMinus);
  EXPECT_EQ(editor_->GetIndex(), 2) << "numpad - from 0 gives the last";
  // This steps from 2 back to 0, so the Delete below removes the first group. The pointer to the
  // second is taken beforehand because the index stays 0 and could not show that the group behind
  // it changed.
  editor_->OnKeyDown(VFXPartGridEditor::kNumpadPlus);
  vfx::VFXPartGrid* second = set_.GetGrid(1);
  editor_->OnKeyDown('1');
  ASSERT_NE(editor_->GetBrush(), nullptr);
  editor_->OnKeyDown(editor::keys::kDelete);
  EXPECT_EQ(editor_->GetIndex(), 0);
  EXPECT_EQ(editor_->GetGroup(), second) << "the old second group, now first";
  EXPECT_EQ(editor_->GetBrush(), nullptr) << "the brush goes with the group change";
}

TEST_F(PartGridEditorTest, DiscreteAndChainedLinesAndARightClickOffTheLines) {
  editor_->OnKeyDown('1');
  auto* brush = dynamic_cast<VFXPartGridBrush*>(editor_->GetBrush());
  ASSERT_NE(brush, nullptr);
  vfx::VFXPartGrid* group = editor_->GetGroup();
  // Ctrl: discrete lines, two clicks one line.
  brush->OnCtrl();
  Click(0.1f, 0.1f);
  Click(0.3f, 0.1f);
  ASSERT_EQ(group->lines.size(), 1u);
  // The second click completed the line, so the next click begins a new one and does not continue
  // from (0.3, 0.1).
  EXPECT_TRUE(brush->noStart);
  group->lines.clear();
  // Chained: three clicks two connected lines; the same two again none.
  brush->OnCtrl();
  // The first click only sets the start point. The next two add (0.1, 0.5) to (0.3, 0.5) and then
  // (0.3, 0.5) to (0.3, 0.7).
  Click(0.1f, 0.5f);
  Click(0.3f, 0.5f);
  Click(0.3f, 0.7f);
  ASSERT_EQ(group->lines.size(), 2u);
  EXPECT_EQ(group->lines[1].from, group->lines[0].to);
  EXPECT_NEAR(group->lines[0].share + group->lines[1].share, 1.0f, 1e-5f);
  // The chain now stands at (0.3, 0.7), so these clicks retrace the second line and then the
  // first, both backwards.
  Click(0.3f, 0.5f);
  Click(0.1f, 0.5f);
  EXPECT_EQ(group->lines.size(), 2u) << "no duplicate of a line, either way round";
  EXPECT_FALSE(brush->noStart);
  Click(0.8f, 0.9f, editor::EditorMain::kRightButton);
  EXPECT_TRUE(brush->noStart) << "a right click off the lines drops the start point";
  EXPECT_EQ(group->lines.size(), 2u);
  // This point is the middle of the first line, so the right click removes that line and leaves
  // the other.
  Click(0.2f, 0.5f, editor::EditorMain::kRightButton);
  EXPECT_EQ(group->lines.size(), 1u);
}

TEST_F(PartGridEditorTest, TheRateMovesOnlyInContinuousModeWithinItsBounds) {
  editor_->StepRate(1, 1.0f);
  EXPECT_EQ(editor_->GetRate(), 100.0f) << "off in discrete mode";
  editor_->OnKeyDown(VFXPartGridEditor::kC);
  ASSERT_TRUE(editor_->IsContinuous());
  // Forty steps take the rate from 100 to its lower bound. The comparison is exact, so a last step
  // that overshot the bound would fail.
  for (int i = 0; i < 40; ++i) editor_->StepRate(-1, 1.0f);
  EXPECT_EQ(editor_->GetRate(), -1.0f);
  for (int i = 0; i < 40; ++i) editor_->StepRate(1, 1.0f);
  EXPECT_EQ(editor_->GetRate(), 300.0f);
  // The set's value is checked after a Tick each time, first with the mode on and then with it
  // off, when -1 replaces the 300.
  editor_->Tick(0.01f);
  EXPECT_EQ(set_.spawnContinuous, 300);
  editor_->OnKeyDown(VFXPartGridEditor::kC);
  editor_->Tick(0.01f);
  EXPECT_EQ(set_.spawnContinuous, -1);
  // The leading "data/" is cut off; a name without that folder gives an empty string.
  EXPECT_EQ(VFXPartGridEditor::SystemName("data/effects/fx_hint.p2d"), "effects/fx_hint.p2d");
  EXPECT_EQ(VFXPartGridEditor::SystemName("a.b"), "");
}

}  // namespace
