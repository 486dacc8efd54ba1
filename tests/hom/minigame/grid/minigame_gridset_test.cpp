// Item grid sets: the cell arithmetic, building from items on a lattice or
// side by side, placing (one item a cell), growing, sizing and moving the
// editable grid, swapping cells, the uniqueness of rows and columns,
// completion, the grid's Lua table and its debug drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "hom/minigame/grid/hom_minigame_gridset.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "hom/room_fixture.h"
#include "ui/fonts/font_manager.h"

namespace room_test {

namespace {

using hom::HOMMinigameEditableGrid;
using hom::HOMMinigameItemGridset;
using hom::ItemGridCell;
using testing_util::LogCapture;

// Checks which cell a point or an item falls in, and where items and cell contents end up when the
// grid is built, grown, resized, swapped or reloaded. Tests get their grid from Lattice, which
// writes the geometry in by hand, or from the building calls, which derive it from the items. On
// the editable grid SetCellSize usually follows, because there the step and size come from cell
// size and spacing.
class GridsetTest : public RoomTest {
 protected:
  TestItem* At(const std::string& name, math::Vec2 pos, math::Vec2 size = {0.05f, 0.05f}) {
    return AddItem(room, name, 1, pos, size);
  }
  // A grid of width x height cells of 0.1 from (0.1, 0.1), without items.
  static void Lattice(HOMMinigameItemGridset& grid, int32_t width, int32_t height) {
    grid.Clear();
    // Create allocates the cells but leaves the step unset, so the geometry is filled in after it.
    ASSERT_TRUE(grid.Create(width, height));
    grid.offset = {0.1f, 0.1f};
    grid.step = grid.cellSize = {0.1f, 0.1f};
    grid.size = {0.1f * static_cast<float>(width), 0.1f * static_cast<float>(height)};
  }
  static std::string Place(HOMMinigameItemGridset& grid, const hom::HOMItem* item) {
    const ItemGridCell* cell = grid.FindCellOfItem(item);
    return cell ? std::to_string(cell->column) + "," + std::to_string(cell->row) : "none";
  }
  TestRoom room;
};

// ========================================================= the arithmetic

TEST_F(GridsetTest, PositionsMapToCellsTruncatedTowardZero) {
  HOMMinigameItemGridset grid;
  Lattice(grid, 3, 2);
  // PosToCell writes column and row whatever it answers, so they are expected for outside points
  // too. (0.35, 0.25) gives 0.25 / 0.1 = 2.5 and 0.15 / 0.1 = 1.5, so cell (2, 1). An x of 0.05
  // gives -0.5, which truncates to 0 where rounding down would give -1; -0.05 gives -1.5 and so
  // -1.
  struct Case {
    math::Vec2 pos;
    int32_t column, row;
    bool inside;
  } cases[] = {
      {{0.15f, 0.15f}, 0, 0, true},    {{0.35f, 0.25f}, 2, 1, true},
      {{0.45f, 0.15f}, 3, 0, false},  // right of the grid
      {{0.15f, 0.35f}, 0, 2, false},  // below it
      {{0.05f, 0.15f}, 0, 0, true},   // less than a step left of it: still column 0
      {{0.15f, 0.02f}, 0, 0, true},   // less than a step above it: still row 0
      {{-0.05f, 0.15f}, -1, 0, false},
  };
  for (const Case& c : cases) {
    int32_t column = 99, row = 99;
    EXPECT_EQ(grid.PosToCell(c.pos, column, row), c.inside) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(column, c.column) << c.pos.x << "," << c.pos.y;
    EXPECT_EQ(row, c.row) << c.pos.x << "," << c.pos.y;
  }
  math::Vec2 corner;
  EXPECT_TRUE(grid.CellToPos(corner, 2, 1));
  EXPECT_NEAR(corner.x, 0.3f, 1e-6f);
  EXPECT_NEAR(corner.y, 0.2f, 1e-6f);
  EXPECT_FALSE(grid.CellToPos(corner, 3, 0)) << "outside, the position is given all the same";
  EXPECT_NEAR(corner.x, 0.4f, 1e-6f);
  // Cells are numbered row by row: 1 * 3 + 2 = 5. Column 3 has to be refused by its own range,
  // because 0 * 3 + 3 = 3 is a valid index and belongs to cell (0, 1).
  EXPECT_EQ(grid.CellIndex(2, 1), 5);
  EXPECT_EQ(grid.CellIndex(3, 0), -1);
  int32_t row = -1, column = -1;
  // IndexToCell takes the row before the column, the reverse of the other calls. Index 4 gives 4 /
  // 3 = 1 and 4 % 3 = 1.
  EXPECT_TRUE(grid.IndexToCell(4, row, column));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(column, 1);
  // The six cells end at index 5. A refusal resets row to 0, which is also a valid row, so callers
  // must go by the answer.
  EXPECT_FALSE(grid.IndexToCell(6, row, column));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(HOMMinigameItemGridset::OppositeDirection(0), 2);
  EXPECT_EQ(HOMMinigameItemGridset::OppositeDirection(1), 3);
  EXPECT_EQ(HOMMinigameItemGridset::OppositeDirection(3), 1);
  // 7 lies outside the four directions and gives 2, as 0 does; it is not wrapped round, since (7 +
  // 2) % 4 would be 1.
  EXPECT_EQ(HOMMinigameItemGridset::OppositeDirection(7), 2);

  // A grid read from a table has no step until it is sized: no point lies in it.
  HOMMinigameItemGridset loaded;
  ASSERT_TRUE(loaded.Create(2, 2));
  EXPECT_FALSE(loaded.PosToCell({0.0f, 0.0f}, column, row));
}

// ============================================================ building

TEST_F(GridsetTest, BuildingFromItemsOnALattice) {
  TestItem* a = At("a", {0.1f, 0.1f});
  TestItem* b = At("b", {0.2f, 0.2f});
  TestItem* c = At("c", {0.3f, 0.3f});
  HOMMinigameItemGridset grid;
  // The step is the spread of the item positions over the gaps between columns, (0.3 - 0.1) / (3 -
  // 1) = 0.1; the items' own sizes do not count. The smallest position becomes the offset.
  ASSERT_TRUE(grid.BuildFromItems({a, b, c}, 3, 3, false));
  EXPECT_NEAR(grid.step.x, 0.1f, 1e-6f);
  EXPECT_NEAR(grid.step.y, 0.1f, 1e-6f);
  EXPECT_NEAR(grid.offset.x, 0.1f, 1e-6f);
  EXPECT_NEAR(grid.size.x, 0.3f, 1e-6f);
  EXPECT_EQ(Place(grid, a), "0,0");
  EXPECT_EQ(Place(grid, b), "1,1");
  EXPECT_EQ(Place(grid, c), "2,2") << "each item in its own column";
  EXPECT_EQ(grid.GetCell(1, 1)->item, b);
  EXPECT_EQ(grid.GetCell(1, 0), nullptr) << "an empty cell";
  EXPECT_EQ(grid.Neighbour(1, 1, HOMMinigameItemGridset::kUp), nullptr);
  EXPECT_EQ(grid.NeighbourOfItem(a, HOMMinigameItemGridset::kDown), nullptr);

  // Width 1: the whole horizontal extent is the step.
  ASSERT_TRUE(grid.BuildFromItems({a, b, c}, 1, 3, false));
  EXPECT_NEAR(grid.step.x, 0.2f, 1e-6f);

  // The stored positions instead of the present ones.
  b->HomePosition = {0.5f, 0.5f};
  // a's stored x is still 0.1, so the step is (0.5 - 0.1) / (2 - 1) = 0.4; the present positions
  // would give 0.1.
  ASSERT_TRUE(grid.BuildFromItems({a, b}, 2, 2, true));
  EXPECT_NEAR(grid.step.x, 0.4f, 1e-6f);

  // Every item on one x leaves a step of 0: refused, nothing allocated.
  TestItem* d = At("d", {0.2f, 0.4f});
  LogCapture log;
  // Present positions count again, so both items are at x = 0.2. The grid still had 2 x 2 cells
  // from the build before, and the empty vector and width 0 show that a refused build drops them.
  EXPECT_FALSE(grid.BuildFromItems({b, d}, 2, 2, false));
  EXPECT_TRUE(grid.cells.empty());
  EXPECT_EQ(grid.width, 0);
  EXPECT_TRUE(log.Contains("Itemgrid cannot be built", MSG_ERROR));
  EXPECT_FALSE(grid.BuildFromItems({}, 2, 2, false));
}

TEST_F(GridsetTest, BuildingFromItemsSideBySide) {
  TestItem* a = At("a", {0.0f, 0.5f}, {0.25f, 0.25f});
  TestItem* b = At("b", {0.25f, 0.5f}, {0.25f, 0.25f});
  TestItem* c = At("c", {0.5f, 0.5f}, {0.25f, 0.25f});
  HOMMinigameItemGridset grid;
  // This build counts the items' sizes: x runs from 0 to 0.5 + 0.25 = 0.75, which gives 3 columns
  // of 0.25. The shared y leaves no spread of positions, yet the row gets the items' height of
  // 0.25.
  ASSERT_TRUE(grid.BuildFromItemsAuto({a, b, c}, 3, 1, false));
  EXPECT_NEAR(grid.size.x, 0.75f, 1e-6f);
  EXPECT_NEAR(grid.step.x, 0.25f, 1e-6f);
  EXPECT_NEAR(grid.step.y, 0.25f, 1e-6f);
  EXPECT_EQ(Place(grid, a), "0,0");
  EXPECT_EQ(Place(grid, c), "2,0");
  // A width below 1 counts the largest items in the extent, plus one.
  ASSERT_TRUE(grid.BuildFromItemsAuto({a, b, c}, 0, 1, false));
  EXPECT_EQ(grid.width, 4);
  // Items covering no area build nothing.
  c->Size = {0.0f, 0.0f};
  EXPECT_FALSE(grid.BuildFromItemsAuto({c}, 0, 0, false));
  EXPECT_TRUE(grid.cells.empty());
}

// Two items under one cell: the first keeps it, the second is left out with
// a line; an item outside the grid goes to the leftovers.
TEST_F(GridsetTest, AnItemFallingIntoATakenCellStaysOut) {
  TestItem* first = At("first", {0.12f, 0.12f});
  TestItem* second = At("second", {0.14f, 0.14f});
  TestItem* away = At("away", {0.9f, 0.9f});
  HOMMinigameItemGridset grid;
  Lattice(grid, 2, 2);
  LogCapture log;
  std::vector<hom::HOMItem*> leftovers;
  // The order of the list decides: first gives (0.12 - 0.1) / 0.1 = 0.2 and second 0.4, both
  // column 0, and the earlier one wins. away gives 8, beyond the 2 columns.
  grid.PlaceItems({first, second, away}, &leftovers);
  EXPECT_EQ(Place(grid, first), "0,0");
  EXPECT_EQ(Place(grid, second), "none");
  EXPECT_EQ(leftovers, std::vector<hom::HOMItem*>{away});
  EXPECT_TRUE(log.Contains(" cannot add second, item first already exists in (0, 0)", MSG_ERROR));
}

// ====================================================== the editable grid

TEST_F(GridsetTest, PlacingBeyondTheGridGrowsItAndKeepsTheCells) {
  HOMMinigameEditableGrid grid;
  Lattice(grid, 2, 2);
  grid.SetCellSize({0.1f, 0.1f});
  TestItem* a = At("a", {0.0f, 0.0f});
  TestItem* b = At("b", {0.0f, 0.0f});
  int payload = 7;
  ASSERT_TRUE(grid.PlaceItem(a, 1, 1, &payload));
  EXPECT_NEAR(a->Position.x, 0.2f, 1e-6f) << "the item goes to its cell";
  ASSERT_TRUE(grid.SetItemValue(4, a, false));
  ASSERT_TRUE(grid.SetItemTags(a, "red[2]|blue[5]"));
  EXPECT_FALSE(grid.PlaceItem(b, 1, 1, nullptr)) << "a taken cell";
  // The refused call left b free to be placed here. Column 3 and row 2 need 4 columns and 3 rows.
  ASSERT_TRUE(grid.PlaceItem(b, 3, 2, nullptr));
  EXPECT_EQ(grid.width, 4);
  EXPECT_EQ(grid.height, 3);
  // With width 2 cell (1, 1) had index 1 * 2 + 1 = 3, with width 4 it has 1 * 4 + 1 = 5. Growing
  // therefore has to move cells to new indices and not just lengthen the vector, or the value,
  // data and tags would end up under other coordinates.
  const ItemGridCell* kept = grid.GetCell(1, 1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->item, a);
  EXPECT_EQ(kept->value, 4);
  EXPECT_EQ(kept->data, &payload);
  ASSERT_EQ(kept->tags.size(), 2u);
  EXPECT_EQ(kept->tags[1].name, "blue");
  EXPECT_EQ(Place(grid, b), "3,2");
  EXPECT_NEAR(b->Position.x, 0.4f, 1e-6f);
  EXPECT_NEAR(grid.size.x, 0.4f, 1e-6f);
  EXPECT_EQ(grid.DataAtPos({0.25f, 0.25f}), &payload);
  EXPECT_EQ(grid.NeighbourOfItem(b, HOMMinigameItemGridset::kLeft), nullptr);

  // A cell without an item holds its place.
  ASSERT_TRUE(grid.PlaceItem(nullptr, 0, 0, nullptr));
  ASSERT_NE(grid.GetCell(0, 0), nullptr);
  EXPECT_TRUE(grid.GetCell(0, 0)->placeholder);
  EXPECT_TRUE(grid.ClearCellAt({0.15f, 0.15f}));
  EXPECT_EQ(grid.GetCell(0, 0), nullptr);
  EXPECT_FALSE(grid.ClearCellAt({0.15f, 0.15f}));
  EXPECT_TRUE(grid.ClearCellOfItem(a));
  EXPECT_EQ(Place(grid, a), "none");
  // GetCell answers null for an emptied cell, so the tags are read from the vector itself.
  EXPECT_EQ(grid.cells[static_cast<size_t>(grid.CellIndex(1, 1))].tags.size(), 2u) << "a cleared cell keeps its tags";
}

TEST_F(GridsetTest, TheCellSizeSpacingAndOffsetMoveTheItems) {
  HOMMinigameEditableGrid grid;
  Lattice(grid, 2, 1);
  grid.SetCellSize({0.1f, 0.1f});
  TestItem* a = At("a", {0.0f, 0.0f});
  ASSERT_TRUE(grid.PlaceItem(a, 1, 0, nullptr));
  // One component of 0 refuses the whole pair: the 0.2 for y is not taken either.
  grid.SetCellSize({0.0f, 0.2f});
  EXPECT_NEAR(grid.step.y, 0.1f, 1e-6f) << "a size of 0 changes nothing";
  EXPECT_NEAR(grid.cellSize.y, 0.1f, 1e-6f);
  grid.SetCellSize({0.2f, 0.2f});
  EXPECT_NEAR(a->Position.x, 0.3f, 1e-6f);
  EXPECT_NEAR(grid.size.x, 0.4f, 1e-6f);
  // Unlike the cell size, each component is judged by itself: y is raised to 0 while x is taken.
  // The step becomes 0.2 + 0.05 = 0.25, and a moves to 0.1 + 0.25 = 0.35.
  grid.SetSpacing({0.05f, -1.0f});
  EXPECT_NEAR(grid.spacing.y, 0.0f, 1e-6f) << "no negative spacing";
  EXPECT_NEAR(grid.step.x, 0.25f, 1e-6f);
  EXPECT_NEAR(a->Position.x, 0.35f, 1e-6f);
  grid.SetOffset({0.5f, 0.5f});
  EXPECT_NEAR(a->Position.x, 0.75f, 1e-6f);
  EXPECT_NEAR(a->Position.y, 0.5f, 1e-6f);
}

TEST_F(GridsetTest, SwappingCellsExchangesTheirContentsButNotTheirPlaces) {
  HOMMinigameEditableGrid grid;
  Lattice(grid, 2, 1);
  grid.SetCellSize({0.1f, 0.1f});
  TestItem* a = At("a", {0.0f, 0.0f});
  TestItem* b = At("b", {0.0f, 0.0f});
  TestItem* ghost = At("ghost", {0.9f, 0.9f});
  int data = 1;
  ASSERT_TRUE(grid.PlaceItem(a, 0, 0, &data));
  ASSERT_TRUE(grid.PlaceItem(b, 1, 0, nullptr));
  // Only a's cell gets a value, lock, tag, data and done mark, so each of them shows whether it
  // moved.
  grid.SetItemValue(3, a, true);
  grid.SetItemTags(a, "red[1]");
  grid.GetCell(0, 0)->done = true;
  ASSERT_TRUE(grid.SwapCells(a, b));
  const ItemGridCell* left = grid.GetCell(0, 0);
  const ItemGridCell* right = grid.GetCell(1, 0);
  EXPECT_EQ(left->item, b);
  EXPECT_EQ(left->value, 0);
  // column and row name the cell's place in the grid and must stay; if they moved with the
  // contents, Place would report the old cell.
  EXPECT_EQ(left->column, 0);
  EXPECT_EQ(right->item, a);
  EXPECT_EQ(right->value, 3);
  EXPECT_TRUE(right->locked);
  EXPECT_TRUE(right->done);
  EXPECT_EQ(right->data, &data);
  EXPECT_EQ(right->tags.size(), 1u);
  EXPECT_EQ(right->column, 1);
  // a is now in column 1, whose corner is 0.2, but still stands at 0.1: SwapCells changes the grid
  // alone, and moving the items is up to the caller.
  EXPECT_NEAR(a->Position.x, 0.1f, 1e-6f) << "the items stay where they are";
  EXPECT_FALSE(grid.SwapCells(a, a));
  LogCapture log;
  EXPECT_FALSE(grid.SwapCells(a, ghost));
  EXPECT_TRUE(log.Contains("Itemgrid cannot swap items: a and ghost", MSG_ERROR));
}

// ====================================================== uniqueness, completion

TEST_F(GridsetTest, LinesAreUniqueWhenNeitherValuesNorTagNumbersRepeat) {
  HOMMinigameEditableGrid grid;
  Lattice(grid, 2, 2);
  grid.SetCellSize({0.1f, 0.1f});
  TestItem* items[4];
  for (int i = 0; i < 4; ++i) {
    items[i] = At("p" + std::to_string(i), {0.0f, 0.0f});
    // Columns run fastest: items 0 and 1 form row 0, items 2 and 3 row 1, so column 0 holds 0 and
    // 2 and column 1 holds 1 and 3.
    ASSERT_TRUE(grid.PlaceItem(items[i], i % 2, i / 2, nullptr));
  }
  EXPECT_FALSE(grid.IsColumnUnique(0)) << "neither values nor tags anywhere";
  EXPECT_FALSE(grid.IsColumnUnique(5)) << "outside";
  // Column 0: 1 and 2; column 1: 2 and 2.
  grid.SetItemValue(1, items[0], false);
  grid.SetItemValue(2, items[1], false);
  grid.SetItemValue(2, items[2], false);
  grid.SetItemValue(2, items[3], false);
  EXPECT_TRUE(grid.IsColumnUnique(0));
  EXPECT_FALSE(grid.IsColumnUnique(1));
  EXPECT_FALSE(grid.IsRowUnique(1));
  EXPECT_TRUE(grid.IsRowUnique(0));
  EXPECT_FALSE(grid.IsItemLineUnique(items[3]));
  EXPECT_TRUE(grid.IsLineUnique(0, 0));
  // Now the rows read 1, 2 and 2, 3. The value 2 is still there twice, but on the diagonal, where
  // the cells share no line.
  grid.SetItemValue(3, items[3], false);
  EXPECT_TRUE(grid.IsAllUnique());
  // A tag's numbers repeat down column 0 though its values do not.
  grid.SetItemTags(items[0], "red[1], blue[4]");
  grid.SetItemTags(items[2], "red[1]");
  EXPECT_FALSE(grid.IsColumnUnique(0));
  EXPECT_TRUE(grid.IsColumnUnique(1));
  EXPECT_FALSE(grid.IsAllUnique());
  EXPECT_EQ(grid.GetTagNames().size(), 2u);

  // Tags alone make a line count: a grid without values but with a tag name.
  HOMMinigameEditableGrid tagged;
  Lattice(tagged, 1, 2);
  tagged.SetCellSize({0.1f, 0.1f});
  ASSERT_TRUE(tagged.PlaceItem(At("t0", {0.0f, 0.0f}), 0, 0, nullptr));
  ASSERT_TRUE(tagged.PlaceItem(At("t1", {0.0f, 0.0f}), 0, 1, nullptr));
  ASSERT_TRUE(tagged.SetCellTags(0, 0, "green[2]"));
  // Both values are 0 and this is no repeat: 0 stands for no value.
  EXPECT_TRUE(tagged.IsColumnUnique(0));
  ASSERT_TRUE(tagged.SetCellTags(0, 1, "green[2]"));
  EXPECT_FALSE(tagged.IsColumnUnique(0));
}

TEST_F(GridsetTest, TheGridIsCompleteWhenEveryValuedCellIsDone) {
  HOMMinigameEditableGrid grid;
  EXPECT_FALSE(grid.IsComplete()) << "no cells";
  Lattice(grid, 3, 1);
  grid.SetCellSize({0.1f, 0.1f});
  TestItem* a = At("a", {0.0f, 0.0f});
  TestItem* b = At("b", {0.0f, 0.0f});
  TestItem* plain = At("plain", {0.0f, 0.0f});
  grid.PlaceItem(a, 0, 0, nullptr);
  grid.PlaceItem(b, 1, 0, nullptr);
  grid.PlaceItem(plain, 2, 0, nullptr);
  grid.SetItemValue(1, a, false);
  grid.SetItemValue(2, b, false);
  EXPECT_FALSE(grid.IsComplete());
  grid.FindCellOfItem(a)->done = true;
  EXPECT_FALSE(grid.IsComplete());
  EXPECT_TRUE(grid.IsItemDone(a));
  grid.FindCellOfItem(b)->done = true;
  EXPECT_TRUE(grid.IsComplete()) << "the item without a value never holds it back";
}

// ====================================================== the table, drawing

TEST_F(GridsetTest, TheGridsTableRoundTrips) {
  HOMMinigameEditableGrid grid;
  ASSERT_TRUE(grid.Create(4, 3));
  // These fractions are powers of two, exact both as float and in short decimal text, so the way
  // through Lua loses nothing.
  grid.offset = {0.25f, 0.125f};
  grid.spacing = {0.0625f, 0.5f};
  WriteLua writer;
  ASSERT_TRUE(writer.OpenMemory());
  writer.BeginTable("Grid");
  grid.SaveToTable(writer);
  writer.EndTable(false);
  const std::string text(writer.GetMemoryText());
  EXPECT_NE(text.find("Width = 4"), std::string::npos) << text;

  script::LuaState* state = script::CreateLuaState(false);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(script::RunScriptBuffer(text, "grid", state));
  HOMMinigameEditableGrid loaded;
  ASSERT_TRUE(loaded.LoadFromTable(script::GetGlobal(state, "Grid")));
  EXPECT_EQ(loaded.width, 4);
  EXPECT_EQ(loaded.height, 3);
  EXPECT_EQ(loaded.cells.size(), 12u);
  EXPECT_FLOAT_EQ(loaded.offset.x, 0.25f);
  EXPECT_FLOAT_EQ(loaded.offset.y, 0.125f);
  EXPECT_FLOAT_EQ(loaded.spacing.x, 0.0625f);
  EXPECT_FLOAT_EQ(loaded.spacing.y, 0.5f);

  // A table without a size, and an absurd one, build nothing.
  ASSERT_TRUE(script::RunScriptBuffer("Empty = { Width = 0, Height = 2 } Huge = { Width = 100000, Height = 100000 }",
                                      "bad", state));
  // loaded still holds 12 cells from the first table, so the empty vector shows that a failed load
  // clears the grid.
  EXPECT_FALSE(loaded.LoadFromTable(script::GetGlobal(state, "Empty")));
  EXPECT_TRUE(loaded.cells.empty());
  LogCapture log;
  // 100000 * 100000 is 10,000,000,000, which does not fit 32 bits and would wrap to 1,410,065,408,
  // so the size must be checked before anything is allocated.
  EXPECT_FALSE(loaded.LoadFromTable(script::GetGlobal(state, "Huge")));
  EXPECT_TRUE(loaded.cells.empty());
  EXPECT_TRUE(log.Contains("refused", MSG_ERROR));
  script::CloseLuaState(state);
}

// The debug drawing, through the debug-draw manager onto the recording
// device: the outline, a line per column and row edge, and each cell's text.
class GridsetDrawTest : public GridsetTest {
 protected:
  void SetUp() override {
    GridsetTest::SetUp();
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    dd::DdMan::Instance().Clear();
    FontManager::Instance().ClearDebugTexts();
  }
  // Queued drawing and resources go while the graphics still exist, then Graphics::Destroy ends
  // them. The host pointer is reset afterwards, because host_ is a member and dies with the
  // fixture.
  void TearDown() override {
    dd::DdMan::Instance().Clear();
    FontManager::Instance().ClearDebugTexts();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    GridsetTest::TearDown();
  }
  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  Dx9Graphics* graphics_ = nullptr;
};

TEST_F(GridsetDrawTest, TheDebugDrawingOutlinesTheCellsAndLabelsThem) {
  HOMMinigameEditableGrid grid;
  Lattice(grid, 2, 1);
  grid.SetCellSize({0.1f, 0.1f});
  TestItem* a = At("a", {0.0f, 0.0f});
  ASSERT_TRUE(grid.PlaceItem(a, 1, 0, nullptr));
  grid.SetItemValue(5, a, false);
  grid.SetItemTags(a, "red[2]");
  grid.FindCellOfItem(a)->done = true;
  grid.DebugDraw(0.0f);

  dd::DdMan& draw = dd::DdMan::Instance();
  EXPECT_EQ(draw.Queued(dd::DdMan::kBox), 1);
  ASSERT_EQ(draw.Queued(dd::DdMan::kLine), 5) << "3 column edges and 2 row edges";
  // Column edges are queued first, at x = 0.1, 0.2 and 0.3, then the row edges at y = 0.1 and 0.2,
  // so index 1 is the middle column edge and index 4 the last row edge.
  EXPECT_NEAR(draw.LineAt(1).start.x, 0.2f, 1e-6f);
  EXPECT_NEAR(draw.LineAt(2).end.y, 0.2f, 1e-6f);
  EXPECT_NEAR(draw.LineAt(4).start.y, 0.2f, 1e-6f);
  EXPECT_EQ(draw.LineAt(0).colour, 0xFFFFFFFFu);

  const auto& texts = FontManager::Instance().GetDebugTexts();
  ASSERT_EQ(texts.size(), 3u) << "two cells and one tag";
  EXPECT_EQ(texts[0].text, "(0, 0)\n val=0\n no");
  EXPECT_NEAR(texts[0].position.x, 0.1f, 1e-6f) << "an empty cell is labelled at its corner";
  EXPECT_EQ(texts[1].text, "(1, 0)\n val=5\n yes");
  EXPECT_NEAR(texts[1].position.x, 0.2f, 1e-6f) << "a cell with an item at the item";
  EXPECT_EQ(texts[2].text, "red=2\n");

  ASSERT_TRUE(graphics_->BeginScene());
  draw.Flush();
  graphics_->EndScene();
  // The vertices are summed over the line-list draws, so it does not matter how the lines are
  // split into batches. Nine lines of two vertices make 18.
  uint32_t lineVertices = 0;
  for (const platform::gfx::RecordedDraw& d :
       static_cast<platform::gfx::RecordingDevice*>(graphics_->Device())->Draws())
    if (d.type == platform::gfx::PrimitiveType::kLineList) lineVertices += d.vertexCount;
  EXPECT_EQ(lineVertices, 2u * (5u + 4u)) << "the five lines and the outline's four edges reach the device";
}

}  // namespace

}  // namespace room_test
