// The tangram's editors: the piece editor opened by the minigame through the
// tools' makers (the opening key kept from it, pieces made of picked cells,
// the walk through the figure and the pieces, Ctrl+Delete emptying the
// figure, the grid editor opened and closed with the figure made again),
// and the grid editor on a hand-made grid (rotation counts stepping through
// the divisors of the grid's, the Ctrl-drag alignment, deleting a shape with
// its displacements, clones and turns, the grid file saved through the
// scripted dialog).

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "editor/editor_main.h"
#include "hom/editor_fixture.h"
#include "hom/minigame/tangram/hom_minigame_tanagram.h"
#include "hom/minigame/tangram/hom_tanagram_grid.h"
#include "hom/minigame/tangram/hom_tanagram_layout.h"
#include "hom/tools/hom_tangram_editor.h"
#include "hom/tools/hom_tangram_grid_editor.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace tangram_editor_test {

using hom::TNG_ELEMENT;
using hom::TNG_GRID_ELEMENT;
using hom::TngEditor;
using hom::TngElementBase;
using hom::TngGrid;
using hom::TngGridEditor;

constexpr int32_t kF1 = 112;
constexpr int32_t kF9 = 120;
constexpr int32_t kDelete = 46;
constexpr int32_t kCtrl = 17;

class TangramEditorTest : public editor_fixture::EditorTest<minigame_base_test::MinigameTest> {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Write("infos/tangram.lua", "TangramData = { { Name = 'ship', File = 'ship' } }");
    Write("tangram/ship_grid.lua",
          "TangramGrid = { RotationCount = 4, ElementBases = { { RotationCount = 4 } }, Elements = {"
          " { ElementBase = 0, Pos = { 0.3, 0.3 }, Rotation = 0, Displacements = { { x = 0.1, y = 0 } } } } }");
    Write("tangram/ship.lua",
          "Tangram = { Grid = 'tangram/ship_grid.lua', Layout = { Pos = { 0.5, 0.5 } }, Pieces = {"
          " { Pos = { 0.3, 0.3 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } },"
          " { Pos = { 0.4, 0.3 }, Elements = { { Pos = { 0, 0 }, Idx = 0 } } } } }");
    Minigames("{ Name = 'seat', Type = 'tangram', CustomData = 'ship' }");
  }
  void TearDown() override {
    EditorTest::TearDown();
  }
  // The first cells of the lattice: the seed's and its first step's.
  static void PickFirst(TngGrid& grid, size_t count) {
    for (size_t i = 0; i < count && i < grid.cellRefs.size(); ++i)
      grid.cellRefs[i]->selected = grid.cellRefs[i]->cell->selected = true;
  }
  static size_t Picked(const TngGrid& grid) {
    std::vector<TNG_ELEMENT*> out;
    grid.CollectSelectedCells(out);
    return out.size();
  }

};

TEST_F(TangramEditorTest, WithoutTheToolsNoEditorOpens) {
  hom::HOMMinigameEditorMakers::Uninstall(&makers_);
  hom::HOMMinigameTangram game(&room);
  game.SetInfo(Record("seat"));
  game.Start();
  EXPECT_TRUE(game.HasEditor());
  game.OpenEditor(true);
  EXPECT_EQ(game.editor, nullptr);
}

TEST_F(TangramEditorTest, ThePieceEditorMakesPiecesOfPickedCellsAndWalksTheFigureAndThePieces) {
  hom::HOMMinigameTangram game(&room);
  game.SetInfo(Record("seat"));
  game.Start();
  ASSERT_EQ(game.pieces.size(), 2u);
  game.OpenEditor(true);
  auto* tng = dynamic_cast<TngEditor*>(game.editor);
  ASSERT_NE(tng, nullptr);
  EXPECT_EQ(tng->GetLevelName(), "Tng");
  EXPECT_EQ(tng->GetInitialFolder(), "tangram");
  EXPECT_EQ(tng->GetHelpText(), TngEditor::kHelp);
  ASSERT_NE(game.layoutSet, nullptr);
  EXPECT_TRUE(game.layoutSet->showGrid) << "the lattice shows under the figure";
  ASSERT_GE(game.grid->cells.size(), 2u) << "the seed's row within the bounds";
  EXPECT_EQ(game.editorSelection, game.layoutSet);

  // The key of the opening frame is not the editor's.
  tng->OnKeyDown('N');
  EXPECT_EQ(game.editorSelection, game.layoutSet);
  game.Tick(0.01f);
  tng->OnKeyDown('N');
  EXPECT_EQ(game.editorSelection, game.pieces[0]);
  tng->OnKeyDown('N');
  EXPECT_EQ(game.editorSelection, game.pieces[1]);
  tng->OnKeyDown('N');
  EXPECT_EQ(game.editorSelection, game.layoutSet) << "from the last piece back to the figure";

  // 1 with nothing picked makes nothing; with both cells picked one piece
  // of both, taken from the two pieces that had them.
  tng->OnKeyDown('1');
  EXPECT_EQ(game.pieces.size(), 2u);
  PickFirst(*game.grid, 2);
  tng->OnKeyDown('1');
  ASSERT_EQ(game.pieces.size(), 1u);
  EXPECT_EQ(game.pieces[0]->elements.size(), 2u);
  EXPECT_EQ(game.editorSelection, game.pieces[0]);
  EXPECT_EQ(Picked(*game.grid), 0u) << "the picked cells are let go";

  // Delete takes the picked cells out of the figure and the pieces.
  game.grid->cellRefs[0]->selected = game.grid->cells[0]->selected = true;
  tng->OnKeyDown(kDelete);
  ASSERT_EQ(game.pieces.size(), 1u);
  EXPECT_EQ(game.pieces[0]->elements.size(), 1u);
  EXPECT_EQ(Picked(*game.grid), 1u) << "the pick stays";

  // Ctrl+Delete: no pieces, the figure kept but empty and selected; N
  // then stays on the figure.
  Hold(kCtrl, true);
  tng->OnKeyDown(kDelete);
  Hold(kCtrl, false);
  EXPECT_TRUE(game.pieces.empty());
  ASSERT_NE(game.layoutSet, nullptr);
  EXPECT_TRUE(game.layoutSet->elements.empty());
  EXPECT_EQ(game.editorSelection, game.layoutSet);
  EXPECT_EQ(Picked(*game.grid), 0u);
  tng->OnKeyDown('N');
  EXPECT_EQ(game.editorSelection, game.layoutSet);

  tng->OnKeyDown('V');
  EXPECT_TRUE(tng->IsLayoutSpriteShown());

  // The editor key closes it; the minigame deletes it on its tick.
  tng->OnKeyDown(kF1);
  EXPECT_TRUE(tng->IsCloseRequested());
  game.Tick(0.01f);
  EXPECT_EQ(game.editor, nullptr);
}

TEST_F(TangramEditorTest, EOpensTheGridEditorAndItsEndMakesTheFigureAgainFromTheEditedGrid) {
  hom::HOMMinigameTangram game(&room);
  game.SetInfo(Record("seat"));
  game.Start();
  game.OpenEditor(true);
  auto* tng = dynamic_cast<TngEditor*>(game.editor);
  ASSERT_NE(tng, nullptr);
  game.Tick(0.01f);
  tng->OnKeyDown('E');
  auto* grid = dynamic_cast<TngGridEditor*>(tng->GetPlugin());
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(tng->IsGridEdited());
  EXPECT_EQ(game.grid->editor, grid);
  EXPECT_TRUE(game.pieces.empty());
  EXPECT_EQ(game.layoutSet, nullptr) << "the figure goes with the pieces";
  EXPECT_EQ(grid->GetLevelName(), "TngGrid");
  EXPECT_EQ(grid->GetHandles().size(), 2u);

  // A second step for the seed while the grid is edited; the piece
  // editor's own keys do nothing meanwhile.
  game.grid->SetDisplacement(game.grid->elements[0], 0.0f, 0.1f, -1);
  tng->OnKeyDown('N');
  EXPECT_EQ(game.editorSelection, nullptr);
  tng->OnKeyDown('E');
  EXPECT_NE(tng->GetPlugin(), nullptr) << "closing waits for the parent's tick";
  game.Tick(0.01f);
  EXPECT_EQ(tng->GetPlugin(), nullptr);
  EXPECT_FALSE(tng->IsGridEdited());
  EXPECT_EQ(game.grid->editor, nullptr);
  ASSERT_NE(game.layoutSet, nullptr) << "a figure is made again";
  EXPECT_TRUE(game.layoutSet->showGrid);
  bool column = false;
  for (const TNG_ELEMENT* cell : game.grid->cells) column = column || std::fabs(cell->pos.y - 0.4f) < 1e-4f;
  EXPECT_TRUE(column) << "the lattice grown from the edited grid";
  PickFirst(*game.grid, 3);
  tng->OnKeyDown('1');
  ASSERT_EQ(game.pieces.size(), 1u) << "a piece is made on the new figure";
  EXPECT_EQ(game.pieces[0]->elements.size(), 3u);
  EXPECT_EQ(game.layoutSet->elements.size(), 3u);
}

// ================================================================ grid editor

// Shapes a tenth of the screen square, hit within their box.
class GridEditorTest : public TangramEditorTest {
 protected:
  class Pointed : public TngGridEditor {
   public:
    using TngGridEditor::TngGridEditor;
    math::Vec2 PointerPosition() const override { return at; }
    math::Vec2 at{-1.0f, -1.0f};
  };

  void SetUp() override {
    TangramEditorTest::SetUp();
    grid.rotationCount = 8;
    auto* shape = new TngElementBase(&grid);
    shape->rotationCount = 2;
    shape->index = 0;
    shape->sprites[TngElementBase::kMainSprite].size = {0.1f, 0.1f};
    grid.elementBases.push_back(shape);
    seed = new TNG_GRID_ELEMENT{shape, {{0.1f, 0.0f}}, 0, {0.5f, 0.5f}};
    grid.elements.push_back(seed);
    editor = new Pointed(&parent, &grid);
    grid.editor = editor;
    parent.SetPlugin(editor);
  }
  void TearDown() override {
    parent.ClosePlugin(true);
    TangramEditorTest::TearDown();
  }
  void Point(math::Vec2 at) {
    editor->at = at;
    editor->Tick(0.01f);
  }

  TngGrid grid;
  TNG_GRID_ELEMENT* seed = nullptr;
  editor::EditorMain parent;
  Pointed* editor = nullptr;
};

TEST_F(GridEditorTest, EverySeedAndStepHasAHandleAndTheWheelStepsThroughDivisors) {
  const auto& handles = editor->GetHandles();
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0]->element, -1);
  EXPECT_EQ(handles[1]->element, 0);
  EXPECT_EQ(handles[1]->parent, handles[0].get());
  EXPECT_NEAR(handles[1]->pos.x, 0.6f, 1e-6f);
  EXPECT_TRUE(editor->PausesParent() && editor->HidesParentRender() && editor->HandlesSaveLoad());

  Point({0.5f, 0.5f});
  ASSERT_EQ(editor->GetHovered(), handles[0].get());
  TngElementBase* shape = grid.elementBases[0];
  for (int32_t expected : {4, 8, 8}) {
    editor->OnMouseWheel(1);
    EXPECT_EQ(shape->rotationCount, expected);
  }
  EXPECT_EQ(editor->ShownRotationCount(), 8);
  editor->OnMouseWheel(-1);
  EXPECT_EQ(shape->rotationCount, 4) << "7, 6 and 5 do not divide 8";
  for (int32_t expected : {2, 1, 1}) {
    editor->OnMouseWheel(-1);
    EXPECT_EQ(shape->rotationCount, expected) << "never 0";
  }
  Point({0.1f, 0.9f});
  EXPECT_EQ(editor->GetHovered(), nullptr);
  editor->OnMouseWheel(-1);
  EXPECT_EQ(grid.rotationCount, 7) << "over nothing the grid's own count";
  EXPECT_EQ(editor->ShownRotationCount(), 7);
}

TEST_F(GridEditorTest, ACtrlDragSnapsToTheDiagonalTheRowOrTheColumnOfItsSeed) {
  Point({0.62f, 0.5f});
  const auto& handles = editor->GetHandles();
  ASSERT_EQ(editor->GetHovered(), handles[1].get());
  TngGridEditor::Handle& step = *handles[1];
  struct Case {
    math::Vec2 pointer, expected;
  };
  for (const Case& c : {Case{{0.7f, 0.7f}, {0.7f, 0.7f}}, Case{{0.7f, 0.3f}, {0.7f, 0.7f}},
                        Case{{0.8f, 0.55f}, {0.8f, 0.5f}}, Case{{0.75f, 0.65f}, {0.75f, 0.75f}},
                        Case{{0.52f, 0.8f}, {0.5f, 0.8f}}}) {
    const math::Vec2 got = editor->DragTarget(step, c.pointer, true);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.pointer.x << ", " << c.pointer.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.pointer.x << ", " << c.pointer.y;
  }

  // Dragged by the pointer with Ctrl held: a flat drag lands on the row.
  editor->OnMouseDown(0, {0.62f, 0.5f});
  EXPECT_EQ(editor->GetDragged(), &step);
  Hold(kCtrl, true);
  Point({0.8f, 0.53f});
  Hold(kCtrl, false);
  editor->OnMouseUp(0, {0.8f, 0.53f});
  EXPECT_EQ(editor->GetDragged(), nullptr);
  EXPECT_NEAR(grid.GetDisplacement(seed, 0).x, 0.3f, 1e-5f);
  EXPECT_NEAR(grid.GetDisplacement(seed, 0).y, 0.0f, 1e-6f);

  // Without Ctrl it goes where the pointer is; the seed's handle takes its
  // steps along.
  Point({0.8f, 0.5f});
  editor->OnMouseDown(0, {0.8f, 0.5f});
  Point({0.8f, 0.6f});
  editor->OnMouseUp(0, {0.8f, 0.6f});
  EXPECT_NEAR(grid.GetDisplacement(seed, 0).y, 0.1f, 1e-5f);
  Point({0.5f, 0.5f});
  editor->OnMouseDown(0, {0.5f, 0.5f});
  Point({0.4f, 0.4f});
  editor->OnMouseUp(0, {0.4f, 0.4f});
  EXPECT_NEAR(seed->pos.x, 0.4f, 1e-5f);
  EXPECT_NEAR(step.pos.x, 0.7f, 1e-5f);
  EXPECT_NEAR(step.pos.y, 0.5f, 1e-5f);
}

TEST_F(GridEditorTest, ClonesTurnsAndDeletesGoThroughTheGrid) {
  Point({0.5f, 0.5f});
  editor->OnKeyDown('2');
  ASSERT_EQ(seed->displacements.size(), 2u);
  EXPECT_NEAR(seed->displacements[1].x, 0.05f, 1e-6f);
  EXPECT_NEAR(seed->displacements[1].y, 0.05f, 1e-6f);
  ASSERT_EQ(editor->GetHandles().size(), 3u);
  EXPECT_NEAR(editor->GetHandles()[2]->pos.x, 0.55f, 1e-6f) << "at (0.05, 0.05) from the seed";
  editor->OnKeyDown(188);
  EXPECT_EQ(seed->rotation, 7);
  EXPECT_FLOAT_EQ(editor->GetHandles()[2]->sprite.angle, editor->GetHandles()[0]->sprite.angle);
  editor->OnKeyDown(190);
  EXPECT_EQ(seed->rotation, 0);

  // A step's handle deleted: the others keep their offsets.
  Point({0.63f, 0.5f});
  ASSERT_EQ(editor->GetHovered(), editor->GetHandles()[1].get());
  editor->OnKeyDown(kDelete);
  ASSERT_EQ(seed->displacements.size(), 1u);
  EXPECT_NEAR(seed->displacements[0].x, 0.05f, 1e-6f);
  ASSERT_EQ(editor->GetHandles().size(), 2u);
  EXPECT_EQ(editor->GetHandles()[1]->element, 0);

  // The seed's handle deleted takes its steps' handles and the seed along.
  Point({0.5f, 0.5f});
  editor->OnKeyDown(kDelete);
  EXPECT_TRUE(editor->GetHandles().empty());
  EXPECT_TRUE(grid.elements.empty());
  editor->OnKeyDown(kDelete);
  editor->OnKeyDown('2');
  EXPECT_TRUE(editor->GetHandles().empty()) << "nothing hovered: nothing happens";
}

TEST_F(GridEditorTest, TheGridFileIsSavedThroughTheDialogAndCtrlDeleteClearsAll) {
  const std::string path = snapshots_.Path() + "/tangram/saved_grid.lua";
  platform.Queue("");
  parent.OnKeyDown(kF9);
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].initialFolder, "tangram");
  platform.Queue(path);
  snapshots_.Write("tangram/saved_grid.lua", "");
  parent.OnKeyDown(kF9);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("TangramGrid"), std::string::npos);
  EXPECT_NE(text.str().find("Displacements"), std::string::npos);

  Hold(kCtrl, true);
  editor->OnKeyDown(kDelete);
  Hold(kCtrl, false);
  EXPECT_TRUE(editor->GetHandles().empty());
  EXPECT_TRUE(grid.elements.empty());
  EXPECT_TRUE(grid.elementBases.empty());

  // 1 asks for a picture; a cancelled or short answer adds nothing.
  platform.Queue("");
  editor->OnKeyDown('1');
  platform.Queue("a.p");
  editor->OnKeyDown('1');
  EXPECT_TRUE(grid.elements.empty());
  EXPECT_EQ(platform.requests.back().title, "Select image");
  EXPECT_EQ(platform.requests.back().defaultExtension, "png");
}

}  // namespace tangram_editor_test
