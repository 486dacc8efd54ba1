// The grid minigames' editors on a room of test items: opened on the round's
// level as its file holds it, the arrows moving the grid and Ctrl with them
// spacing it (never below 0), a left click retyping a cell or adding one
// (never a second on a taken place), a right click removing, the wheel on a
// cell's layer, the sprite brushes over every sprite list of the kind and
// the picross's own order of sprites, F9 into "layouts" and closing.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/input_keyboard.h"
#include "editor/editor_main.h"
#include "editor/ui_selection.h"
#include "hom/editor_fixture.h"
#include "hom/minigame/grid/hom_minigame_grid_kinds.h"
#include "hom/tools/hom_grid_editor.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace grid_minigame_editor_test {

using hom::HOMMinigameFillGrid;
using hom::HOMMinigamePicross;
using FillCell = HOMMinigameFillGrid::FILL_CELL;
using PicrossCell = HOMMinigamePicross::PICROSS_CELL;

// Windows virtual-key codes. The arrows test also uses 39, the right arrow, as a bare number.
constexpr int32_t kCtrl = 17;
constexpr int32_t kLeft = 37;
constexpr int32_t kUp = 38;
constexpr int32_t kF1 = 112;
constexpr int32_t kF9 = 120;

// Gives each named sprite a size of a tenth, so a column's cells start at 0.1, 0.2 and 0.3 and
// their centres can be written down directly. An empty name has no size.
bool TenthSquare(const std::string& name, math::Vec2& size) {
  if (name.empty()) return false;
  size = math::Vec2(0.1f, 0.1f);
  return true;
}

// A fill grid whose cells keep their type, and whose sprites come from two
// lists.
class FixedFill : public HOMMinigameFillGrid {
 public:
  using HOMMinigameFillGrid::HOMMinigameFillGrid;
  // False is also what a click on an empty place would give, so the editor has to look for a cell
  // itself before it adds one.
  bool CycleCellAt(const math::Vec2& position) override {
    (void)position;
    return false;
  }
  // Two files parted by a bar, with spaces around them, to show that the picker splits and trims
  // the text.
  std::string GetSpriteFile() override { return " one/sprites.lua | two/sprites.lua "; }
};

class GridMinigameEditorTest : public editor_fixture::EditorTest<minigame_base_test::MinigameTest> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // SpriteSize returns a reference to one shared function pointer. The old value is kept for
    // TearDown, since other tests use the same one.
    sizer_ = hom::HOMMinigameGrid::SpriteSize();
    hom::HOMMinigameGrid::SpriteSize() = &TenthSquare;
    // The sprites named here have no image files, so loading pictures is switched off until
    // TearDown.
    ui::UISprite::SkipImageLoading = true;
    // A 3 x 1 row at (0.1, 0.1): free, block and, at 2, 0, no cell.
    Write("layouts/m_1.lua",
          "FillgridInfo = { Width = 3, Height = 1, Offset = { 0.1, 0.1 }, Spacing = { 0, 0.0005 }, free = 'g_free',"
          " fill = 'g_fill', block = 'g_block', ArrowSprite = 'g_arrow', Items = {"
          " { State = 'free', X = 0, Y = 0, Layer = 3 }, { State = 'block', X = 1, Y = 0, Layer = 3 } } }");
    // The file holds the solution, fill then free. The picross hides it when play starts and the
    // editor must show it again.
    Write("layouts/p_1.lua",
          "Grid = { Width = 2, Height = 1, Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, fill = 'p_fill', free = 'p_free',"
          " block = 'p_block', Items = { { X = 0, Y = 0, Layer = 0, State = 'fill' },"
          " { X = 1, Y = 0, Layer = 0, State = 'free' } } }");
    // The records stay for the whole test: a minigame keeps pointing at its
    // own.
    hom::HOMMinigameFactory::Instance().Add(
        "fixed_fill", [](hom::HOMRoom* owner) -> hom::HOMMinigameBase* { return new FixedFill(owner); }, true);
    // The third record borrows the layout of m, so FixedFill starts from the same free and block
    // cells as the plain fill grid.
    Minigames("{ Name = 'm', Type = 'fillgrid' }, { Name = 'p', Type = 'picross' },"
              " { Name = 'x', Type = 'fixed_fill', Layout = 'm' }");
  }
  void TearDown() override {
    ui::UISprite::SkipImageLoading = false;
    hom::HOMMinigameGrid::SpriteSize() = sizer_;
    EditorTest::TearDown();
  }
  template <class Kind>
  std::unique_ptr<Kind> Make(const std::string& kind, const std::string& name) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record(name), &room, nullptr);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  // The editor the minigame opened, past the frame of the opening key.
  template <class Editor>
  static Editor* Open(hom::HOMMinigameBase& game) {
    // The pointer returned is borrowed from the minigame, which drops the editor on the tick after
    // it asks to close. Null means that another kind of editor opened.
    EXPECT_TRUE(game.HasEditor());
    game.OpenEditor(true);
    auto* opened = dynamic_cast<Editor*>(game.editor);
    if (opened) game.Tick(0.01f);
    return opened;
  }
  static void Click(editor::EditorMain& editor, int32_t button, const math::Vec2& at) {
    // The move comes first so that the editor's own mouse position agrees with the place of the
    // button events.
    editor.OnMouseMove(editor.GetMousePosition(), at);
    editor.OnMouseDown(button, at);
    editor.OnMouseUp(button, at);
  }

  hom::HOMMinigameGrid::SpriteSizer sizer_ = nullptr;
};

TEST_F(GridMinigameEditorTest, EachKindOpensItsEditorOnTheLevelAsItsFileHoldsIt) {
  auto fill = Make<HOMMinigameFillGrid>("fillgrid", "m");
  fill->Start();
  // A cell is filled as if by play, so the check below can tell the level read from the file from
  // the one left on the board.
  static_cast<FillCell*>(fill->CellAt(0, 0))->state = HOMMinigameFillGrid::kFill;
  auto* fillEditor = Open<hom::HOMMinigameFillGridEditor>(*fill);
  ASSERT_NE(fillEditor, nullptr);
  EXPECT_EQ(fillEditor->GetLevelName(), "fillgrid_autosave");
  EXPECT_EQ(fillEditor->GetDefaultExtension(), "lua");
  EXPECT_EQ(fillEditor->GetInitialFolder(), "layouts");
  EXPECT_EQ(fillEditor->GetBrushCount(), 4u);
  EXPECT_EQ(static_cast<FillCell*>(fill->CellAt(0, 0))->state, HOMMinigameFillGrid::kFree) << "the played fill is gone";
  const std::string help = fillEditor->GetHelpText();
  // The fixed text comes first and the current sprite names follow it, so the start is compared
  // with kHelp and the rest searched. The picross help is the fixed text alone.
  EXPECT_EQ(help.rfind(hom::HOMMinigameFillGridEditor::kHelp, 0), 0u);
  EXPECT_NE(help.find("Unfilled item sprite: g_free\nFilled item sprite: g_fill\nBlock item sprite: g_block\n"),
            std::string::npos);

  auto picross = Make<HOMMinigamePicross>("picross", "p");
  picross->Start();
  EXPECT_EQ(static_cast<PicrossCell*>(picross->CellAt(0, 0))->state, HOMMinigamePicross::kFree) << "play starts bare";
  auto* picrossEditor = Open<hom::HOMMinigamePicrossEditor>(*picross);
  ASSERT_NE(picrossEditor, nullptr);
  EXPECT_EQ(picrossEditor->GetLevelName(), "picross_autosave");
  EXPECT_EQ(picrossEditor->GetInitialFolder(), "layouts");
  EXPECT_EQ(picrossEditor->GetHelpText(), hom::HOMMinigamePicrossEditor::kHelp);
  EXPECT_EQ(picrossEditor->GetBrushCount(), 3u);
  EXPECT_EQ(static_cast<PicrossCell*>(picross->CellAt(0, 0))->state, HOMMinigamePicross::kFill)
      << "the editor shows the solution";

  // The editor key closes it; play starts again from the solution's clues.
  picrossEditor->OnKeyDown(kF1);
  EXPECT_TRUE(picrossEditor->IsCloseRequested());
  picross->Tick(0.01f);
  EXPECT_EQ(picross->editor, nullptr);
  EXPECT_EQ(static_cast<PicrossCell*>(picross->CellAt(0, 0))->state, HOMMinigamePicross::kFree);
  // The cell is bare for the player again while its target keeps the solution, which shows that
  // the editor's view was taken over as the new puzzle.
  EXPECT_EQ(static_cast<PicrossCell*>(picross->CellAt(0, 0))->target, HOMMinigamePicross::kFill);
  ASSERT_NE(picross->Grid(), nullptr);
  EXPECT_TRUE(picross->Grid()->built);
}

TEST_F(GridMinigameEditorTest, ArrowsMoveTheGridAndWithCtrlSpaceItNeverBelowNothing) {
  auto fill = Make<HOMMinigameFillGrid>("fillgrid", "m");
  fill->Start();
  auto* editor = Open<hom::HOMMinigameFillGridEditor>(*fill);
  ASSERT_NE(editor, nullptr);
  // One press moves by 0.001, so starting from 0.0005 the left arrow gives -0.0005: less than one
  // step is enough to pass 0.
  fill->SetGridOffset({0.0005f, 0.1f});
  editor->OnKeyDown(kLeft);
  EXPECT_NEAR(fill->gridset->offset.x, -0.0005f, 1e-6f) << "the offset may go negative";
  EXPECT_NEAR(fill->gridset->offset.y, 0.1f, 1e-6f);
  editor->OnKeyDown(kUp);
  EXPECT_NEAR(fill->gridset->offset.y, 0.099f, 1e-6f);

  Hold(kCtrl, true);
  // The layout's spacing is half a step on purpose, so that a single press would go below 0 and
  // has to be cut off there.
  ASSERT_NEAR(fill->GetGridSpacing().y, 0.0005f, 1e-6f);
  editor->OnKeyDown(kUp);
  EXPECT_EQ(fill->GetGridSpacing().y, 0.0f) << "0.0005 - 0.001 is stored as none";
  EXPECT_EQ(fill->GetGridSpacing().x, 0.0f);
  editor->OnKeyDown(39);
  EXPECT_NEAR(fill->GetGridSpacing().x, 0.001f, 1e-6f);
  Hold(kCtrl, false);
  EXPECT_NEAR(fill->gridset->offset.y, 0.099f, 1e-6f) << "Ctrl leaves the offset";
}

TEST_F(GridMinigameEditorTest, ClicksRetypeAddAndRemoveCellsAndTheWheelShiftsALayer) {
  auto fill = Make<HOMMinigameFillGrid>("fillgrid", "m");
  fill->Start();
  auto* editor = Open<hom::HOMMinigameFillGridEditor>(*fill);
  ASSERT_NE(editor, nullptr);
  // Centres of columns 0, 2 and 4. Column 2 lies in the grid but holds no cell; column 4 lies
  // outside the width of 3.
  const math::Vec2 first(0.15f, 0.15f), empty(0.35f, 0.15f), beyond(0.55f, 0.15f);
  Click(*editor, 0, first);
  EXPECT_EQ(static_cast<FillCell*>(fill->CellAt(0, 0))->state, HOMMinigameFillGrid::kFill) << "free becomes filled";
  Click(*editor, 0, first);
  Click(*editor, 0, first);
  // Three clicks return the cell to free, so the round has three states. The count below shows
  // that retyping adds no cell.
  EXPECT_EQ(static_cast<FillCell*>(fill->CellAt(0, 0))->state, HOMMinigameFillGrid::kFree) << "and round again";
  ASSERT_EQ(fill->cells.size(), 2u);
  Click(*editor, 0, empty);
  ASSERT_EQ(fill->cells.size(), 3u) << "a cell where none lay";
  EXPECT_NE(fill->CellAt(2, 0), nullptr);

  // Button 1 is the right one. The cell removed is the one just added, so the two cells of the
  // file remain.
  Click(*editor, 1, empty);
  EXPECT_EQ(fill->cells.size(), 2u) << "the right click removes it";
  EXPECT_EQ(fill->CellAt(2, 0), nullptr);
  EXPECT_FALSE(editor->OnRightClick(beyond)) << "nothing there";
  EXPECT_EQ(fill->cells.size(), 2u);

  // The layer is 3 in the file. The item is fetched once and stays valid, because the wheel
  // changes the layer of the existing cell.
  hom::HOMItem* item = fill->CellAt(1, 0)->item;
  editor->OnMouseMove(editor->GetMousePosition(), {0.25f, 0.15f});
  EXPECT_TRUE(editor->OnMouseWheel(1));
  EXPECT_EQ(item->Layer, 4);
  // Three steps down still take one layer, from 4 back to 3; the sign counts and the size does
  // not.
  EXPECT_TRUE(editor->OnMouseWheel(-3));
  EXPECT_EQ(item->Layer, 3) << "one layer a turn, whatever its steps";
  editor->OnMouseMove(editor->GetMousePosition(), beyond);
  EXPECT_FALSE(editor->OnMouseWheel(1)) << "the wheel over no cell";

  // A kind whose cells keep their type: a click on one adds none on top.
  auto fixed = Make<FixedFill>("fixed_fill", "x");
  ASSERT_NE(fixed, nullptr);
  fixed->Start();
  auto* fixedEditor = Open<hom::HOMMinigameFillGridEditor>(*fixed);
  ASSERT_NE(fixedEditor, nullptr);
  // The cell refuses to change its type, yet the place is taken, so the click must count as
  // unhandled and leave both cells as they were.
  EXPECT_FALSE(fixedEditor->OnLeftClick(first));
  EXPECT_EQ(fixed->cells.size(), 2u);
}

TEST_F(GridMinigameEditorTest, SpriteBrushesOfferEverySpriteListAndSetTheirKindsSprite) {
  Write("one/sprites.lua", "Sprites = { { Name = 'spr_one', ImageFile = 'one/a.png', SpriteC = 1 } }");
  Write("two/sprites.lua", "Sprites = { { Name = 'spr_two', ImageFile = 'two/b.png', SpriteC = 1 } }");
  // Both lists are loaded up front, because the picker offers the sprites of the files the
  // minigame names.
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("one/sprites.lua", false));
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("two/sprites.lua", false));
  auto fixed = Make<FixedFill>("fixed_fill", "x");
  fixed->Start();
  auto* editor = Open<hom::HOMMinigameFillGridEditor>(*fixed);
  ASSERT_NE(editor, nullptr);
  editor->OnKeyDown('B');
  auto* brush = dynamic_cast<hom::FillGridSpriteBrush*>(editor->GetBrush());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->spriteIndex, HOMMinigameFillGrid::kBlock);
  auto* picker = dynamic_cast<editor::UISpriteSet*>(editor->GetPicker());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->GetEntries(), (std::vector<std::string>{"spr_one", "spr_two"})) << "both lists, in order";
  // Called directly in place of a click in the picker. It must change the state's image, redraw
  // the cells already in that state, and end the brush.
  brush->OnPicked("spr_two");
  EXPECT_EQ(fixed->GetStateImage(HOMMinigameFillGrid::kBlock), "spr_two");
  EXPECT_EQ(fixed->CellAt(1, 0)->item->Image, "spr_two") << "the blocked cell shows it";
  EXPECT_TRUE(brush->IsFinished());
  EXPECT_NE(editor->GetHelpText().find("Block item sprite: spr_two\n"), std::string::npos);
  editor->OnKeyDown('A');
  auto* arrows = dynamic_cast<hom::FillGridSpriteBrush*>(editor->GetBrush());
  ASSERT_NE(arrows, nullptr);
  EXPECT_EQ(arrows->spriteIndex, HOMMinigameFillGrid::kArrow);

  // The picross keeps its filled sprite first.
  auto picross = Make<HOMMinigamePicross>("picross", "p");
  picross->Start();
  auto* picrossEditor = Open<hom::HOMMinigamePicrossEditor>(*picross);
  ASSERT_NE(picrossEditor, nullptr);
  struct Case {
    int32_t key;
    int32_t index;
  };
  // The picross order is filled, free, block. The index goes straight into stateImages, so a brush
  // written for another grid's order would change the wrong sprite.
  for (const Case c : {Case{'F', 0}, Case{'E', 1}, Case{'B', 2}}) {
    picrossEditor->OnKeyDown(c.key);
    auto* sprite = dynamic_cast<hom::PicrossSpriteBrush*>(picrossEditor->GetBrush());
    ASSERT_NE(sprite, nullptr) << static_cast<char>(c.key);
    EXPECT_EQ(sprite->spriteIndex, c.index) << static_cast<char>(c.key);
    sprite->OnPicked("pick_" + std::to_string(c.index));
    EXPECT_EQ(picross->stateImages[static_cast<size_t>(c.index)], "pick_" + std::to_string(c.index));
    // A frame passes between picks, as it would between two key presses.
    picrossEditor->Tick(0.01f);
  }
}

TEST_F(GridMinigameEditorTest, F9SavesIntoLayoutsMakingAMissingFolderAndAShortPathChangesNothing) {
  auto fill = Make<HOMMinigameFillGrid>("fillgrid", "m");
  fill->Start();
  auto* editor = Open<hom::HOMMinigameFillGridEditor>(*fill);
  ASSERT_NE(editor, nullptr);
  // Fills the free cell, so that the saved layout differs from the one the minigame started with.
  Click(*editor, 0, {0.15f, 0.15f});
  // The folder is not there yet: the save makes it.
  const std::string saved = root_ / "layouts/new/m_9.lua";
  // The queued names answer the save dialog in order: the first F9 gets the three-character name
  // and the second the real path.
  platform.Queue("a.l");
  platform.Queue(saved);
  editor->OnKeyDown(kF9);
  EXPECT_FALSE(std::ifstream(root_ / "a.l").good()) << "three characters are no path";
  editor->OnKeyDown(kF9);
  // Both presses opened the dialog; the short name was turned down afterwards, when its answer
  // came back.
  ASSERT_EQ(platform.requests.size(), 2u);
  EXPECT_EQ(platform.requests[1].initialFolder, "layouts");
  EXPECT_EQ(platform.requests[1].defaultExtension, "lua");
  // A fresh minigame reads m's own layout, where this cell is free, so finding it filled proves
  // that the state came from the saved file.
  auto again = Make<HOMMinigameFillGrid>("fillgrid", "m");
  ASSERT_TRUE(again->Load("layouts/new/m_9.lua")) << "the saved layout loads back";
  ASSERT_NE(again->CellAt(0, 0), nullptr);
  EXPECT_EQ(static_cast<FillCell*>(again->CellAt(0, 0))->state, HOMMinigameFillGrid::kFill);
}

}  // namespace grid_minigame_editor_test
