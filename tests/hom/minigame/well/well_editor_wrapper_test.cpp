// The well minigame's editor wrapper: opened by the minigame through the
// tools' makers it turns the board's editing switch on and passes the
// pointer and the keys to the board's tile editor; without a board it
// closes at once; F1 closes it whatever the editor key is, and F9 and F10
// go to the well editor without the wrapper opening a dialog.

#include <gtest/gtest.h>

#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "editor/editor_main.h"
#include "hom/editor_fixture.h"
#include "hom/minigame/well/hom_well_tile_editor.h"
#include "hom/tools/hom_well_editor_wrapper.h"
#include "well_fixture.h"

namespace well_wrapper_test {

class WellWrapperTest : public editor_fixture::EditorTest<well_test::WellTest> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    game->SetUpWell();
  }
  hom::HOMWellEditorWrapper* OpenWrapper() {
    game->OpenEditor(true);
    auto* wrapper = dynamic_cast<hom::HOMWellEditorWrapper*>(game->editor);
    if (wrapper) game->Tick(0.01f);
    return wrapper;
  }
  math::Vec2 Cell(int32_t column, int32_t row) const {
    return board->CellToPixel(column, row) + board->cellSize * 0.5f;
  }
};

TEST_F(WellWrapperTest, WithoutABoardTheWrapperClosesAtOnce) {
  hom::HOMItemWell* host = game->wellItem;
  game->wellItem = nullptr;
  game->OpenEditor(true);
  ASSERT_NE(game->editor, nullptr);
  EXPECT_TRUE(game->editor->IsCloseRequested());
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
  game->wellItem = host;
}

TEST_F(WellWrapperTest, TheBoardsTileEditorTakesThePointerAndTheKeysUntilF1) {
  policy.editorKey = 'Q';
  hom::HOMWellEditorWrapper* wrapper = OpenWrapper();
  ASSERT_NE(wrapper, nullptr);
  ASSERT_NE(wrapper->GetInner(), nullptr);
  EXPECT_EQ(wrapper->GetInner(), board->GetEditor());
  EXPECT_NE(dynamic_cast<hom::HOMMatch3Editor*>(wrapper->GetInner()), nullptr);
  EXPECT_TRUE(board->IsEdited());

  // A left press stamps the tile brush onto the cell, a right press lowers.
  wrapper->OnMouseMove(wrapper->GetMousePosition(), Cell(2, 2));
  wrapper->OnMouseDown(0, Cell(2, 2));
  wrapper->OnMouseUp(0, Cell(2, 2));
  EXPECT_EQ(board->raisedTiles, 1) << "the press reaches the well editor";
  wrapper->OnMouseDown(1, Cell(3, 3));
  wrapper->OnMouseUp(1, Cell(3, 3));
  EXPECT_EQ(board->loweredTiles, 1);

  // F9 and F10 are the well editor's: the wrapper opens no dialog, and F9
  // reaches the well editor, whose F9 is its exit.
  wrapper->OnKeyDown(120);
  EXPECT_NE(wrapper->GetInner()->LogText().find("Exit Editor"), std::string::npos) << wrapper->GetInner()->LogText();
  wrapper->OnKeyDown(121);
  for (const FileDialogRequest& request : platform.requests) {
    EXPECT_NE(request.title, "Save level File");
    EXPECT_NE(request.title, "Load level File");
  }
  // X is the well editor's: its brush goes.
  ASSERT_NE(wrapper->GetInner()->brush, nullptr);
  wrapper->OnKeyDown('X');
  EXPECT_EQ(wrapper->GetInner()->brush, nullptr);

  // F1 closes though the editor key is another; the board's switch goes off.
  wrapper->OnKeyDown(112);
  EXPECT_TRUE(wrapper->IsCloseRequested());
  wrapper->OnMouseDown(0, Cell(2, 2));
  EXPECT_EQ(board->raisedTiles, 1) << "nothing passes once a close is asked";
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
  EXPECT_FALSE(board->IsEdited());
  EXPECT_EQ(board->GetEditor(), nullptr);
}

TEST_F(WellWrapperTest, TheEditorKeyClosesItTooAndTheOpeningKeyIsNotTaken) {
  game->OpenEditor(true);
  auto* wrapper = dynamic_cast<hom::HOMWellEditorWrapper*>(game->editor);
  ASSERT_NE(wrapper, nullptr);
  wrapper->OnKeyDown(112);
  EXPECT_FALSE(wrapper->IsCloseRequested()) << "the key of the opening frame";
  game->Tick(0.01f);
  wrapper->OnKeyDown(112);
  EXPECT_TRUE(wrapper->IsCloseRequested());
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
}

}  // namespace well_wrapper_test
