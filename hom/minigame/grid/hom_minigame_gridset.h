#pragma once
// hom::HOMMinigameItemGridset: a rectangular grid of cells laid over the
// items of a minigame. Each cell may hold one item, a number, named numbers
// (tags), a pointer to its owner's data and three flags. The grid maps
// screen positions to cells and back, places items in cells, finds
// neighbours, tells whether every valued cell is done and whether the
// numbers of a row or column repeat, and draws itself for debugging.
// hom::HOMMinigameEditableGrid adds editing: placing and clearing cells,
// growing the grid, moving it, changing its cell size and spacing, and
// swapping the contents of two cells. Grid minigames derive their own grids
// from these two.
//
// Cells are one array, row after row (index = column + row x width); the
// lookups by item are scans of it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/hashed_name.h"
#include "core/list_parse.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "hom/core/hom_types.h"

class WriteLua;

namespace hom {

struct ItemGridCell {
  HOMItem* item = nullptr;
  // 0: no value.
  int32_t value = 0;
  std::vector<util::KeyCount> tags;
  void* data = nullptr;
  // The owning minigame set the cell's solved state.
  bool done = false;
  bool locked = false;
  // Placed without an item, the cell still counts as taken.
  bool placeholder = false;
  int32_t column = 0;
  int32_t row = 0;
};

class HOMMinigameItemGridset {
 public:
  // The neighbour directions.
  enum Direction : int32_t { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
  // A grid of more cells than this is refused (a broken data table or a
  // stray position would otherwise ask for millions of them).
  static constexpr int32_t kMaxCells = 65536;

  HOMMinigameItemGridset() = default;
  virtual ~HOMMinigameItemGridset() = default;

  // ---- building (the subclasses' own)
  // The items sit on the crossings of a regular lattice of width x height
  // places; the stored (initial) positions instead of the present ones when
  // asked. False for no items, and (nothing allocated) when the items leave
  // a step of 0: all on one x or one y.
  virtual bool BuildFromItems(const std::vector<HOMItem*>& items, int32_t width, int32_t height, bool stored);
  // width x height empty cells; false when either is below 1 or the grid
  // would be too large. The caller clears first.
  virtual bool Create(int32_t width, int32_t height);
  // The items of similar size lie side by side: the grid covers them, a
  // width or height below 1 counted from the largest item. False (nothing
  // allocated) for no items or items that cover no area.
  virtual bool BuildFromItemsAuto(const std::vector<HOMItem*>& items, int32_t width, int32_t height, bool stored);
  virtual void Clear();
  // Every cell emptied (tags kept), then each item into the cell under it;
  // the first item of a cell keeps it; items outside the grid go to the
  // leftovers when a list is given.
  virtual void PlaceItems(const std::vector<HOMItem*>& items, std::vector<HOMItem*>* leftovers);
  virtual void DebugDraw(float dt);
  virtual void RefreshItem(HOMItem* item) { (void)item; }
  virtual bool IsItemDone(HOMItem* item);
  // Every cell with an item and a value is done; false without cells.
  virtual bool IsComplete();
  virtual bool TestItem(HOMItem* item) {
    (void)item;
    return false;
  }
  virtual bool LocksEnforced() { return false; }

  // ---- cell arithmetic
  // The column and row under the point, truncated toward zero (so a point
  // up to a step left of or above the grid lies in cell 0); true when
  // inside. The outputs are written in any case.
  bool PosToCell(const math::Vec2& pos, int32_t& column, int32_t& row) const;
  // The top-left corner of the cell; true when inside, written in any case.
  bool CellToPos(math::Vec2& pos, int32_t column, int32_t row) const;
  int32_t CellIndex(int32_t column, int32_t row) const;
  bool IndexToCell(int32_t index, int32_t& row, int32_t& column) const;
  bool IsInside(int32_t column, int32_t row) const { return column >= 0 && row >= 0 && column < width && row < height; }

  // ---- cells
  // The cell when it holds an item or is a placeholder, else null.
  ItemGridCell* GetCell(int32_t column, int32_t row);
  ItemGridCell* CellAtPos(const math::Vec2& pos);
  // The place under the item's middle; false for no item or outside.
  bool CellAtItem(const HOMItem* item, int32_t& column, int32_t& row) const;
  ItemGridCell* FindCellOfItem(const HOMItem* item);
  ItemGridCell* Neighbour(int32_t column, int32_t row, int32_t direction);
  ItemGridCell* NeighbourOfCell(const ItemGridCell* cell, int32_t direction);
  ItemGridCell* NeighbourOfItem(const HOMItem* item, int32_t direction);
  static int32_t OppositeDirection(int32_t direction);
  void* DataAtPos(const math::Vec2& pos);
  void* NeighbourData(const HOMItem* item, int32_t direction);
  bool SetItemValue(int32_t value, HOMItem* item, bool lock);
  // name[number] items separated by "," or "|".
  bool SetCellTags(int32_t column, int32_t row, const std::string& text);
  bool SetItemTags(HOMItem* item, const std::string& text);

  // ---- uniqueness: no number repeats along the line, neither the cells'
  // values nor any tag's numbers; a line with neither is not unique.
  bool IsColumnUnique(int32_t column);
  bool IsRowUnique(int32_t row);
  bool IsLineUnique(int32_t column, int32_t row);
  bool IsItemLineUnique(const HOMItem* item);
  bool IsAllUnique();

  // ---- the grid's table: "Width", "Height", "Offset", "Spacing". Loading
  // sets no step: the owner sets the cell size or builds the grid.
  bool LoadFromTable(const script::LuaObject& table);
  void SaveToTable(WriteLua& writer) const;

  const std::vector<util::HashedName>& GetTagNames();

  // ---- the fields
  std::vector<ItemGridCell> cells;
  int32_t width = 0;
  int32_t height = 0;
  math::Vec2 offset;
  math::Vec2 size;
  math::Vec2 step;
  math::Vec2 spacing;
  math::Vec2 cellSize;
  std::vector<util::HashedName> tagNames;
  bool tagNamesDirty = false;

 protected:
  // Empties the cell (tags kept); it keeps its own place.
  void EmptyCell(ItemGridCell& cell, int32_t index) const;
  // The numbers of the cells of one line, in the order of the line.
  bool IsLineOfCellsUnique(const std::vector<ItemGridCell*>& line);
  static math::Vec2 ItemPosition(const HOMItem* item, bool stored);
};

class HOMMinigameEditableGrid : public HOMMinigameItemGridset {
 public:
  virtual bool PlaceItemAt(HOMItem* item, const math::Vec2& pos, void* data);
  // Beyond the grid the grid grows first, its cells keeping their places;
  // a taken cell refuses. Without an item the cell becomes a placeholder.
  virtual bool PlaceItem(HOMItem* item, int32_t column, int32_t row, void* data);
  virtual bool ClearCellAt(const math::Vec2& pos);
  virtual bool ClearCellOfItem(HOMItem* item);
  virtual void SetOffset(const math::Vec2& pos);
  // Ignored when a component is below 0.00001.
  virtual void SetCellSize(const math::Vec2& newSize);
  virtual void SetSpacing(const math::Vec2& newSpacing);
  // The two cells exchange their contents and keep their places; the items
  // do not move.
  bool SwapCells(HOMItem* a, HOMItem* b);
  // Grows the grid to at least width x height.
  bool Resize(int32_t newWidth, int32_t newHeight);

  // ---- a level file's rows. A board is the size its file declares: a row
  // placed outside it, or on a place an earlier row took, would grow the
  // board or hide a cell, and a puzzle could then never be won. Such a row
  // is refused with one line naming the file, the row of "Items" and the
  // field; only the editors grow a grid. A file that declares no size
  // (Width or Height missing) is told once, and its rows then grow the grid
  // as they come.
  bool DeclaresSize(const std::string& path) const;
  bool AcceptsRow(const std::string& path, int32_t index, int32_t column, int32_t row, bool sized);
  // The place check of AcceptsRow for any reader of such rows: true, with
  // the line, for a place left of or above the grid or, sized, past its
  // width x height.
  static bool LiesOutside(const std::string& path, int32_t index, int32_t column, int32_t row, int32_t width,
                          int32_t height, bool sized);

 protected:
  // Every item to the corner of its cell.
  void MoveItemsToCells();
};

}  // namespace hom
