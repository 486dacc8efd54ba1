// The table-top editor on the test board: the tile brush's red preview and
// its stamping and erasing, the decoration brush's turns, the transient
// brush's snapping and axis lock, and the help line of every brush.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "anim/transient_decals.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "puzzle/table_editor.h"
#include "puzzle/table_tile.h"
#include "table_fixture.h"

namespace {

using tabletop::TableEditor;

// Each test drives a TableEditor through its mouse, wheel and key handlers, then inspects the
// current brush and the board it works on. Tile and decoration brushes keep a preview that stands
// on the board itself; placing turns that very object into board content and gives the brush a new
// one, so the tests hold on to the old pointer to tell the two apart. The transient brush instead
// needs two placing calls, one for each end of a drag. The editor is given the board's address, so
// it is built after the base set-up and destroyed before the board.
class TableEditorTest : public table_test::TableTest {
 protected:
  // The keyboard and mouse singletons outlive a test, so a key or button left down by an earlier
  // one would change what the brushes do here: shift locks an axis and a held button paints.
  void SetUp() override {
    TableTest::SetUp();
    input::Keyboard::Instance().ResetState();
    input::Mouse::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("autosave");
    editor_ = std::make_unique<TableEditor>(&board_);
    board_.editor = editor_.get();
  }
  // The board's raw pointer is cleared before the editor behind it is destroyed, and both happen
  // before the base TearDown frees the board that the editor refers to.
  void TearDown() override {
    board_.editor = nullptr;
    editor_.reset();
    input::Keyboard::Instance().ResetState();
    input::Mouse::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("");
    TableTest::TearDown();
  }
  // The centre of a grid step.
  static math::Vec2 Step(int32_t column, int32_t row) { return {0.2f + 0.05f * column + 0.025f, 0.1f + 0.07f * row + 0.035f}; }
  // The move comes first so that the preview is already at the point when the button goes down.
  void Press(const math::Vec2& p) {
    editor_->OnMouseMove(editor_->GetMousePosition(), p);
    editor_->OnMouseDown(editor::EditorMain::kLeftButton, p);
    editor_->OnMouseUp(editor::EditorMain::kLeftButton, p);
  }
  // Gives null when the current brush is of another kind, so a test asserts the result before
  // using it.
  template <class T>
  T* Brush() {
    return dynamic_cast<T*>(editor_->GetBrush());
  }

  std::unique_ptr<TableEditor> editor_;
};

TEST_F(TableEditorTest, TheTileBrushPreviewsInRedStampsInWhiteAndErases) {
  editor_->SelectTileBrush("card", 7);
  EXPECT_TRUE(editor_->IsTileMode());
  auto* brush = Brush<tabletop::TileBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->name, "card");
  EXPECT_EQ(brush->layer, 0);
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(2, 3));
  EXPECT_EQ(brush->helpText, "Layer : 0\nTop : 0\n\n");
  editor_->Render({0.0f, 0.0f}, 1.0f);
  tabletop::TableTile* preview = brush->preview;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->colour, tabletop::TileBrush::kPreviewTint);
  EXPECT_EQ(board_.TileAt(2, 3), preview);

  editor_->OnMouseDown(editor::EditorMain::kLeftButton, Step(2, 3));
  // The stamped tile is the old preview object, not a copy: from here on "preview" names a tile of
  // the board, and the brush holds a different one.
  EXPECT_EQ(preview->colour, 0xFFFFFFFFu);
  EXPECT_EQ(board_.TileAt(2, 3), preview);
  EXPECT_NE(brush->preview, preview);
  editor_->OnMouseUp(editor::EditorMain::kLeftButton, Step(2, 3));

  // A layer up (the arrows and the wheel move one step whatever their
  // size), and never below 0.
  editor_->OnMouseWheel(1);
  EXPECT_EQ(brush->layer, 1);
  EXPECT_EQ(brush->helpText, "Layer : 1\nTop : 0\n\n");
  brush->OnLeftRight(0);
  EXPECT_EQ(brush->layer, 1);
  // Down from layer 1: the first press reaches 0, and the other two must leave it there.
  for (int i = 0; i < 3; ++i) editor_->OnKeyRepeat(editor::keys::kLeft);
  EXPECT_EQ(brush->layer, 0);
  // Over the stamped tile the help names its layer.
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(2, 3));
  EXPECT_EQ(brush->helpText, "Layer : 0\nTop : 0\n\n");
  // Top follows the tile under the pointer and not the brush: a tile on layer 1 gives "Top : 1"
  // while the brush stays on layer 0.
  ASSERT_NE(board_.Add(9, 1, 5, 5), nullptr);
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(5, 5));
  EXPECT_EQ(brush->helpText, "Layer : 0\nTop : 1\n\n");
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(8, 8));

  // Moving away: the preview leaves the placed tile alone.
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(6, 6));
  editor_->Render({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(board_.TileAtPos(Step(2, 3)), preview);
  // A right click deletes the tile under the pointer, never the preview.
  const int deleted = table_test::TestTile::deleted;
  EXPECT_TRUE(editor_->OnMouseUp(editor::EditorMain::kRightButton, Step(2, 3)));
  EXPECT_EQ(table_test::TestTile::deleted, deleted + 1);
  EXPECT_EQ(board_.TileAt(2, 3), nullptr);
  // No tile lies at (9, 0), so the click reports false.
  EXPECT_FALSE(brush->OnRightClick(Step(9, 0)));
  EXPECT_NE(brush->preview, nullptr);

  // Dropping the brush takes its preview off the board and deletes it.
  editor_->OnKeyDown(editor::keys::kSpace);
  EXPECT_EQ(board_.TileAt(8, 8), nullptr);
  // Counted from before the right click: one for the clicked tile, one for the brush's preview.
  EXPECT_EQ(table_test::TestTile::deleted, deleted + 2);
}

TEST_F(TableEditorTest, AHeldButtonPaintsAsThePointerMoves) {
  editor_->SelectTileBrush("card", 1);
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(0, 0));
  input::Mouse::Instance().OnMove(Step(0, 0));
  // The button is held only in input::Mouse; the editor gets no OnMouseDown, so the tiles found
  // below can come only from the moves.
  input::Mouse::Instance().OnButtonDown(0);
  // The pointer goes two columns at a time because a tile is 0.1 wide and a column 0.05, so
  // neighbouring tiles touch without overlapping.
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(2, 0));
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(4, 0));
  input::Mouse::Instance().OnButtonUp(0, 0);
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(6, 0));
  EXPECT_NE(board_.TileAt(2, 0), nullptr);
  EXPECT_NE(board_.TileAt(4, 0), nullptr);
  // Let go, the pointer moves only the preview.
  auto* brush = Brush<tabletop::TileBrush>();
  // TileAt finds the preview too, so it takes the comparison with brush->preview to show that
  // nothing was stamped here.
  EXPECT_EQ(board_.TileAt(6, 0), brush->preview);
  EXPECT_EQ(board_.TileAt(6, 0)->colour, 0xFFFFFFFFu) << "not yet drawn red this frame";
  editor_->OnMouseMove(editor_->GetMousePosition(), Step(8, 0));
  // The step is empty again because the one preview object has moved on to (8, 0).
  EXPECT_EQ(board_.TileAt(6, 0), nullptr);
}

TEST_F(TableEditorTest, DecorationsTurnThroughFourQuarterTurnsAndChangeLayer) {
  table_test::WriteFile("leaf.png", table_test::PngBytes(20, 20, 0xFF00FF00u));
  editor_->SelectDecoBrush("leaf.png");
  EXPECT_FALSE(editor_->IsTileMode());
  auto* brush = Brush<tabletop::DecoBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->layer, 5);
  // Selecting the brush already puts its preview into the board's list, so there is one decoration
  // before anything is placed.
  ASSERT_EQ(board_.GetDecos().size(), 1u);
  tabletop::TableDeco* first = brush->preview;
  EXPECT_EQ(first->layer, 5);

  // The fourth turn wraps from 3 back to 0, and the sprite's orientation has to follow the
  // rotation each time.
  const int32_t turns[] = {1, 2, 3, 0};
  for (int32_t want : turns) {
    editor_->OnKeyRepeat(editor::keys::kRight);
    EXPECT_EQ(first->rotation, want);
    EXPECT_EQ(first->sprite.orientation, static_cast<uint32_t>(want));
  }
  // Turning left from 0 wraps the other way, to 3 and not to -1.
  editor_->OnKeyRepeat(editor::keys::kLeft);
  EXPECT_EQ(first->rotation, 3);

  editor_->OnMouseMove(editor_->GetMousePosition(), {0.5f, 0.5f});
  editor_->Render({0.0f, 0.0f}, 1.0f);
  Press({0.5f, 0.5f});
  // The placed decoration and the new preview; the new one takes over the rotation of 3.
  ASSERT_EQ(board_.GetDecos().size(), 2u);
  EXPECT_NE(brush->preview, first);
  EXPECT_EQ(brush->preview->rotation, 3);

  // Layers are held between 0 and 100: 5 + 200 stops at 100, then 100 - 500 stops at 0. The list
  // is kept in layer order, so the preview goes to the back and then to the front, past the placed
  // decoration on layer 5.
  brush->ChangeLayer(200);
  EXPECT_EQ(brush->layer, 100);
  EXPECT_EQ(brush->preview->layer, 100);
  EXPECT_EQ(board_.GetDecos().back(), brush->preview);
  brush->ChangeLayer(-500);
  EXPECT_EQ(brush->layer, 0);
  EXPECT_EQ(board_.GetDecos().front(), brush->preview);
  EXPECT_EQ(brush->helpText, "Layer : 0\nTop : 0\n\n");

  // Dropping the brush takes only its preview.
  editor_->OnKeyDown(editor::keys::kSpace);
  ASSERT_EQ(board_.GetDecos().size(), 1u);
  EXPECT_EQ(board_.GetDecos()[0], first);
}

TEST_F(TableEditorTest, TheTransientBrushSnapsToItsStartAndShiftLocksAnAxisForGood) {
  board_.transients = std::make_unique<backdrop::TransientSet>();
  editor_->SelectTransientBrush("felt.png");
  auto* brush = Brush<tabletop::TableTransientBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->layer, 5);
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.3f});
  const math::Vec2 start = brush->pointer;
  // Place works as a switch: the first call fixes the start and begins a drag, the second ends the
  // drag and leaves the decal.
  brush->Place();
  EXPECT_TRUE(brush->dragging);
  table_test::ExpectVec(brush->start, start.x, start.y);

  // Within 0.00125 of the start: the start itself.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f + 0.001f, 0.3f});
  table_test::ExpectVec(brush->pointer, start.x, start.y);
  // 0.002 is past the snapping distance, so the pointer follows the mouse again; with shift up no
  // axis is locked.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f + 0.002f, 0.3f});
  EXPECT_GT(brush->pointer.x, start.x);
  EXPECT_EQ(brush->axisLock, tabletop::TableTransientBrush::kAxisNone);

  // Shift and a mostly horizontal move: y stays at the start's.
  input::Keyboard::Instance().OnKeyDown(editor::keys::kShift);
  // Seen from the start this is about 0.1 across and 0.02 down, so the horizontal axis is chosen.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.4f, 0.32f});
  EXPECT_EQ(brush->axisLock, tabletop::TableTransientBrush::kAxisHorizontal);
  EXPECT_FLOAT_EQ(brush->pointer.y, start.y);
  input::Keyboard::Instance().OnKeyUp(editor::keys::kShift);
  // Shift is up and the mouse is now 0.2 below the start, yet y holds: once set, the lock no
  // longer depends on the key.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.42f, 0.5f});
  EXPECT_FLOAT_EQ(brush->pointer.y, start.y);
  editor_->Render({0.0f, 0.0f}, 1.0f);

  brush->Place();
  EXPECT_FALSE(brush->dragging);
  backdrop::TransientDecal* decal = board_.HitTestTransient(start + math::Vec2(0.005f, 0.005f));
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->layer, 5);
  // The lock stays for the rest of the brush's life.
  brush->Place();
  // A second drag without shift, moving mostly downwards (about 0.12 across and 0.3 down), still
  // keeps the horizontal lock of the first.
  editor_->OnMouseMove(editor_->GetMousePosition(), {0.3f, 0.6f});
  EXPECT_EQ(brush->axisLock, tabletop::TableTransientBrush::kAxisHorizontal);
  EXPECT_FLOAT_EQ(brush->pointer.y, brush->start.y);

  // The same point that found the decal above is clicked, and afterwards finds nothing.
  EXPECT_TRUE(brush->OnRightClick(start + math::Vec2(0.005f, 0.005f)));
  EXPECT_EQ(board_.HitTestTransient(start + math::Vec2(0.005f, 0.005f)), nullptr);
  EXPECT_FALSE(brush->OnRightClick({0.9f, 0.9f}));
  // 5 - 9 would be -4, so the layer stops at 0.
  brush->ChangeLayer(-9);
  EXPECT_EQ(brush->helpText, "Layer : 0\nTop : 0\n\n");
}

}  // namespace
