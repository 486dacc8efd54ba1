/*
 * Lays a row-major array of cells over a minigame's items and answers questions by screen
 * position, by cell or by item. The cells come from item positions, from a table or from rows
 * placed one by one, and each of these paths passes the same size limit. Offset and step tie cells
 * to the screen: position look-ups divide by the step, so it must be set before points can be
 * resolved, and loading a table does not set it. Cells only point at items; nothing here creates
 * or deletes one. Changing the offset, cell size or spacing moves the items to their cells'
 * corners.
 */
#include "hom/minigame/grid/hom_minigame_gridset.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/log.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"
#include "hom/play/item/hom_item.h"
#include "ui/fonts/font_manager.h"

namespace hom {

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Below this a cell-size component counts as none.
constexpr float kSmallestCell = 0.00001f;

// Gives log lines a name even for a null item; the empty string is static because a reference to
// it is returned.
const std::string& NameOf(const HOMItem* item) {
  static const std::string none;
  return item ? item->Name : none;
}

// The product is taken in 64 bits: 65537 x 65537 would overflow 32 bits before it could be
// compared with the limit.
bool Fits(int32_t width, int32_t height) {
  return width >= 1 && height >= 1 && static_cast<int64_t>(width) * height <= HOMMinigameItemGridset::kMaxCells;
}

}  // namespace

// ---- building

math::Vec2 HOMMinigameItemGridset::ItemPosition(const HOMItem* item, bool stored) {
  // The stored position is where the item belongs, the other where it stands now; a build that
  // measures the stored ones is not disturbed by items that have been moved.
  return stored ? item->HomePosition : item->GetWorldPosition(true);
}

// Replaces the whole array, so tags go too, unlike in EmptyCell. Offset, size and step are left
// alone; the builders set them before calling this.
bool HOMMinigameItemGridset::Create(int32_t newWidth, int32_t newHeight) {
  if (newWidth < 1 || newHeight < 1) return false;
  if (!Fits(newWidth, newHeight)) {
    LOG(MSG_ERROR) << "Itemgrid of " << newWidth << " x " << newHeight << " cells refused: more than " << kMaxCells
                   << " cells";
    return false;
  }
  // Width must be in place before the loop below, since EmptyCell derives each cell's column and
  // row from it.
  width = newWidth;
  height = newHeight;
  cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ItemGridCell());
  for (int32_t i = 0; i < width * height; ++i) EmptyCell(cells[static_cast<size_t>(i)], i);
  return true;
}

// Offset, step, spacing and cell size survive. With a width and height of 0, IsInside refuses
// every place, so the old step cannot lead to a cell.
void HOMMinigameItemGridset::Clear() {
  cells.clear();
  width = 0;
  height = 0;
}

// Measures the lattice from the outermost item corners. Four columns with items from x = 0.2 to
// 0.8 give an extent of 0.6 and, over the three gaps, a step of 0.2; the size becomes 0.8, because
// the last column needs a full cell as well.
bool HOMMinigameItemGridset::BuildFromItems(const std::vector<HOMItem*>& items, int32_t newWidth, int32_t newHeight,
                                            bool stored) {
  Clear();
  if (items.empty()) return false;
  // The bounds start inverted so that the first item sets both; this relies on coordinates in the
  // 0 to 1 range.
  math::Vec2 min(1.0f, 1.0f);
  math::Vec2 max(0.0f, 0.0f);
  for (const HOMItem* item : items) {
    if (!item) continue;
    const math::Vec2 p = ItemPosition(item, stored);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  const math::Vec2 extent = max - min;
  // One column has no gap to divide by, so the whole extent serves as its step.
  const math::Vec2 newStep(newWidth < 2 ? extent.x : extent.x / static_cast<float>(newWidth - 1),
                           newHeight < 2 ? extent.y : extent.y / static_cast<float>(newHeight - 1));
  // Items that all share an x (or a y) leave a step of 0, and every later
  // look-up of a cell would divide by it.
  if (!(newStep.x > 0.0f) || !(newStep.y > 0.0f)) {
    LOG(MSG_ERROR) << "Itemgrid cannot be built from " << items.size()
                   << " items: they all lie on one column or row of the lattice";
    return false;
  }
  step = newStep;
  size = extent + step;
  offset = min;
  if (!Create(newWidth, newHeight)) return false;
  PlaceItems(items, nullptr);
  return true;
}

bool HOMMinigameItemGridset::BuildFromItemsAuto(const std::vector<HOMItem*>& items, int32_t newWidth, int32_t newHeight,
                                                bool stored) {
  Clear();
  if (items.empty()) return false;
  math::Vec2 min(1.0f, 1.0f);
  math::Vec2 max(0.0f, 0.0f);
  math::Vec2 largest(0.0f, 0.0f);
  for (const HOMItem* item : items) {
    if (!item) continue;
    const math::Vec2 p = ItemPosition(item, stored);
    const math::Vec2 s = item->Size;
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x + s.x), std::max(max.y, p.y + s.y)};
    largest = {std::max(largest.x, s.x), std::max(largest.y, s.y)};
  }
  const math::Vec2 area = max - min;
  // Written as a negated comparison so that NaN is refused along with zero and negative areas.
  if (!(area.x > 0.0f) || !(area.y > 0.0f)) return false;
  // Items without a size give no measure to count the cells by.
  if ((newWidth < 1 && !(largest.x > 0.0f)) || (newHeight < 1 && !(largest.y > 0.0f))) {
    LOG(MSG_ERROR) << "Itemgrid cannot count its cells: its items have no size";
    return false;
  }
  // A tiny piece can give a quotient no int32_t holds, so large values become kMaxCells + 1 before
  // the cast, a count that Fits then refuses.
  const auto count = [](float extent, float piece) {
    const float n = std::floor(extent / piece);
    return n < static_cast<float>(kMaxCells) ? static_cast<int32_t>(n) + 1 : kMaxCells + 1;
  };
  if (newWidth < 1) newWidth = count(area.x, largest.x);
  if (newHeight < 1) newHeight = count(area.y, largest.y);
  // Create is called here only to log and refuse; leaving before the assignments below keeps
  // offset, size and step as they were.
  if (!Fits(newWidth, newHeight)) return Create(newWidth, newHeight);
  offset = min;
  size = area;
  step = {size.x / static_cast<float>(newWidth), size.y / static_cast<float>(newHeight)};
  if (!Create(newWidth, newHeight)) return false;
  PlaceItems(items, nullptr);
  return true;
}

// Column and row are computed again from the index, so the grid's width must already be current.
// With a width of 4, index 6 becomes column 2, row 1.
void HOMMinigameItemGridset::EmptyCell(ItemGridCell& cell, int32_t index) const {
  cell.item = nullptr;
  cell.value = 0;
  cell.data = nullptr;
  cell.done = false;
  cell.locked = false;
  cell.placeholder = false;
  cell.column = width > 0 ? index % width : 0;
  cell.row = width > 0 ? index / width : 0;
}

// The order of the items decides who wins a shared cell. A later item for that cell is logged and
// left out of the grid, and it does not join the leftovers, which take only items outside the
// grid.
void HOMMinigameItemGridset::PlaceItems(const std::vector<HOMItem*>& items, std::vector<HOMItem*>* leftovers) {
  for (size_t i = 0; i < cells.size(); ++i) EmptyCell(cells[i], static_cast<int32_t>(i));
  if (cells.empty()) return;
  for (HOMItem* item : items) {
    if (!item) continue;
    int32_t column = 0;
    int32_t row = 0;
    if (!CellAtItem(item, column, row)) {
      if (leftovers) leftovers->push_back(item);
      continue;
    }
    ItemGridCell& cell = cells[static_cast<size_t>(CellIndex(column, row))];
    if (cell.item) {
      LOG(MSG_ERROR) << " cannot add " << item->Name << ", item " << cell.item->Name << " already exists in (" << column
                     << ", " << row << ")";
      continue;
    }
    cell.item = item;
    cell.column = column;
    cell.row = row;
  }
}

// ---- arithmetic

bool HOMMinigameItemGridset::PosToCell(const math::Vec2& pos, int32_t& column, int32_t& row) const {
  // A grid without a step (loaded, not yet sized) has no cell under any point.
  if (!(std::fabs(step.x) > 0.0f) || !(std::fabs(step.y) > 0.0f)) {
    column = 0;
    row = 0;
    return false;
  }
  const float c = (pos.x - offset.x) / step.x;
  const float r = (pos.y - offset.y) / step.y;
  // Truncated toward zero; far points are held to a value an integer holds.
  const auto whole = [](float v) {
    // NaN fails to equal itself and becomes -1, which IsInside refuses; casting it to an integer
    // would be undefined.
    if (!(v == v)) return -1;
    // The bound of 2.0e9 lies just under the int32_t maximum of 2147483647. Truncation pulls small
    // negatives to 0: with offset 0.2 and step 0.2, x = 0.1 gives -0.5 and so column 0.
    return static_cast<int32_t>(std::clamp(v, -2.0e9f, 2.0e9f));
  };
  column = whole(c);
  row = whole(r);
  return IsInside(column, row);
}

// Works for places outside the grid too, so the result tells only whether the cell exists, not
// whether the position was computed.
bool HOMMinigameItemGridset::CellToPos(math::Vec2& pos, int32_t column, int32_t row) const {
  pos = {step.x * static_cast<float>(column) + offset.x, step.y * static_cast<float>(row) + offset.y};
  return IsInside(column, row);
}

// Returns -1 outside the grid, which callers must test before indexing. The check on the column
// matters: in a grid 4 wide, (5, 0) would otherwise yield 5, the cell at (1, 1).
int32_t HOMMinigameItemGridset::CellIndex(int32_t column, int32_t row) const {
  return IsInside(column, row) ? column + row * width : -1;
}

// The outputs come row first, then column, the reverse of PosToCell and CellToPos; both are
// int32_t, so the compiler will not catch a swap.
bool HOMMinigameItemGridset::IndexToCell(int32_t index, int32_t& row, int32_t& column) const {
  if (width < 1 || index < 0 || index >= width * height) {
    row = 0;
    column = 0;
    return false;
  }
  row = index / width;
  column = index % width;
  return true;
}

// ---- cells

ItemGridCell* HOMMinigameItemGridset::GetCell(int32_t column, int32_t row) {
  // Asking a grid without cells counts as a programming error and is logged as one, so callers
  // that may meet such a grid test for it first.
  if (cells.empty()) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  const int32_t index = CellIndex(column, row);
  if (index < 0) return nullptr;
  ItemGridCell& cell = cells[static_cast<size_t>(index)];
  return (cell.item || cell.placeholder) ? &cell : nullptr;
}

ItemGridCell* HOMMinigameItemGridset::CellAtPos(const math::Vec2& pos) {
  int32_t column = 0;
  int32_t row = 0;
  PosToCell(pos, column, row);
  return GetCell(column, row);
}

bool HOMMinigameItemGridset::CellAtItem(const HOMItem* item, int32_t& column, int32_t& row) const {
  if (!item) return false;
  // Half a step moves the probe from the item's corner to the middle of its cell. At the corner
  // itself, rounding could give 1.9999 instead of 2 and truncate to the cell before.
  return PosToCell(item->GetWorldPosition(true) + step * 0.5f, column, row);
}

ItemGridCell* HOMMinigameItemGridset::FindCellOfItem(const HOMItem* item) {
  // Unoccupied cells hold a null item, so without this check a null argument would match the first
  // of them.
  if (!item) return nullptr;
  for (ItemGridCell& cell : cells)
    if (cell.item == item) return &cell;
  return nullptr;
}

// Rows grow downward, so up lowers the row. A step over the edge ends in null through CellIndex,
// and an unknown direction leaves the place as it is and yields the cell itself.
ItemGridCell* HOMMinigameItemGridset::Neighbour(int32_t column, int32_t row, int32_t direction) {
  switch (direction) {
    case kUp: --row; break;
    case kRight: ++column; break;
    case kDown: ++row; break;
    case kLeft: --column; break;
    default: break;
  }
  return GetCell(column, row);
}

ItemGridCell* HOMMinigameItemGridset::NeighbourOfCell(const ItemGridCell* cell, int32_t direction) {
  return cell ? Neighbour(cell->column, cell->row, direction) : nullptr;
}

ItemGridCell* HOMMinigameItemGridset::NeighbourOfItem(const HOMItem* item, int32_t direction) {
  return NeighbourOfCell(FindCellOfItem(item), direction);
}

int32_t HOMMinigameItemGridset::OppositeDirection(int32_t direction) {
  switch (direction) {
    case kRight: return kLeft;
    case kDown: return kUp;
    case kLeft: return kRight;
    // Takes kUp and also any value outside the four directions.
    default: return kDown;
  }
}

void* HOMMinigameItemGridset::DataAtPos(const math::Vec2& pos) {
  const ItemGridCell* cell = CellAtPos(pos);
  return cell ? cell->data : nullptr;
}

void* HOMMinigameItemGridset::NeighbourData(const HOMItem* item, int32_t direction) {
  const ItemGridCell* cell = NeighbourOfItem(item, direction);
  return cell ? cell->data : nullptr;
}

bool HOMMinigameItemGridset::IsItemDone(HOMItem* item) {
  const ItemGridCell* cell = FindCellOfItem(item);
  return cell && cell->done;
}

// Cells without an item or with the value 0 have nothing to solve and are passed over, so a grid
// whose cells all have the value 0 counts as complete.
bool HOMMinigameItemGridset::IsComplete() {
  if (cells.empty()) return false;
  for (const ItemGridCell& cell : cells)
    if (cell.item && cell.value != 0 && !cell.done) return false;
  return true;
}

bool HOMMinigameItemGridset::SetItemValue(int32_t value, HOMItem* item, bool lock) {
  ItemGridCell* cell = FindCellOfItem(item);
  if (!cell) return false;
  // A lock stops a change only where a subclass enforces locks, and even there a call that locks
  // again gets through. The lock flag is then overwritten, so an accepted call with false unlocks
  // the cell.
  if (cell->locked && !lock && LocksEnforced()) return false;
  cell->value = value;
  cell->locked = lock;
  return true;
}

bool HOMMinigameItemGridset::SetCellTags(int32_t column, int32_t row, const std::string& text) {
  if (cells.empty()) return false;
  ItemGridCell* cell = GetCell(column, row);
  // GetCell gives null for an unoccupied cell, so tags can be set only where an item or a
  // placeholder stands.
  if (!cell || (cell->locked && LocksEnforced())) return false;
  util::ParseKeyCountList(cell->tags, text);
  // GetTagNames caches its list; code that edits a cell's tags without raising this flag leaves
  // the uniqueness checks working with old names.
  tagNamesDirty = true;
  return true;
}

bool HOMMinigameItemGridset::SetItemTags(HOMItem* item, const std::string& text) {
  ItemGridCell* cell = FindCellOfItem(item);
  if (!cell || (cell->locked && LocksEnforced())) return false;
  util::ParseKeyCountList(cell->tags, text);
  tagNamesDirty = true;
  return true;
}

// ---- uniqueness

const std::vector<util::HashedName>& HOMMinigameItemGridset::GetTagNames() {
  if (!tagNamesDirty) return tagNames;
  tagNames.clear();
  for (const ItemGridCell& cell : cells)
    for (const util::KeyCount& tag : cell.tags) {
      const util::HashedName name(tag.name);
      if (std::find(tagNames.begin(), tagNames.end(), name) == tagNames.end()) tagNames.push_back(name);
    }
  tagNamesDirty = false;
  return tagNames;
}

// The pointers are used without a null check, so the line must hold real cells. Values 3, 0, 5
// pass because 0 is skipped, while 3, 0, 3 fail at the second insert of 3.
bool HOMMinigameItemGridset::IsLineOfCellsUnique(const std::vector<ItemGridCell*>& line) {
  std::set<int32_t> values;
  for (const ItemGridCell* cell : line) {
    if (!cell->item || cell->value == 0) continue;
    if (!values.insert(cell->value).second) return false;
  }
  const std::vector<util::HashedName>& names = GetTagNames();
  // Each tag name has its own set of numbers, so two cells may carry the same number under
  // different names but not under the same one.
  for (const util::HashedName& name : names) {
    std::set<int32_t> numbers;
    for (const ItemGridCell* cell : line) {
      const util::KeyCount* tag = util::FindKeyCount(cell->tags, name.GetName());
      if (tag && !numbers.insert(tag->count).second) return false;
    }
  }
  return !values.empty() || !names.empty();
}

bool HOMMinigameItemGridset::IsColumnUnique(int32_t column) {
  if (cells.empty() || column < 0 || column >= width) return false;
  std::vector<ItemGridCell*> line;
  // Takes the cells straight from the array, since GetCell would return null for the unoccupied
  // ones.
  for (int32_t row = 0; row < height; ++row) line.push_back(&cells[static_cast<size_t>(CellIndex(column, row))]);
  return IsLineOfCellsUnique(line);
}

bool HOMMinigameItemGridset::IsRowUnique(int32_t row) {
  if (cells.empty() || row < 0 || row >= height) return false;
  std::vector<ItemGridCell*> line;
  for (int32_t column = 0; column < width; ++column)
    line.push_back(&cells[static_cast<size_t>(CellIndex(column, row))]);
  return IsLineOfCellsUnique(line);
}

bool HOMMinigameItemGridset::IsLineUnique(int32_t column, int32_t row) {
  return IsColumnUnique(column) && IsRowUnique(row);
}

bool HOMMinigameItemGridset::IsItemLineUnique(const HOMItem* item) {
  const ItemGridCell* cell = FindCellOfItem(item);
  return cell && IsLineUnique(cell->column, cell->row);
}

bool HOMMinigameItemGridset::IsAllUnique() {
  for (int32_t column = 0; column < width; ++column)
    if (!IsColumnUnique(column)) return false;
  for (int32_t row = 0; row < height; ++row)
    if (!IsRowUnique(row)) return false;
  return true;
}

// ---- the table

bool HOMMinigameItemGridset::LoadFromTable(const script::LuaObject& table) {
  Clear();
  const int32_t newWidth = script::ReadInt(table, "Width", 0);
  const int32_t newHeight = script::ReadInt(table, "Height", 0);
  // Read before the size is checked, so a table that declares no size still supplies the offset
  // and spacing for a grid that grows row by row.
  offset = script::ReadVec2(table, "Offset", math::Vec2(0.0f, 0.0f));
  spacing = script::ReadVec2(table, "Spacing", math::Vec2(0.0f, 0.0f));
  if (newWidth <= 0 || newHeight <= 0) return false;
  return Create(newWidth, newHeight);
}

// Uses the same keys as LoadFromTable. Step and cell size are not written, so the owner has to set
// them again after loading.
void HOMMinigameItemGridset::SaveToTable(WriteLua& writer) const {
  writer.WriteInt("Width", width);
  writer.WriteInt("Height", height);
  writer.WriteVec2("Offset", offset);
  writer.WriteVec2("Spacing", spacing);
}

// ---- debug drawing

void HOMMinigameItemGridset::DebugDraw(float dt) {
  (void)dt;
  dd::DdMan& draw = dd::DdMan::Instance();
  draw.AddBox2D(offset, offset + size, kWhite);
  // Runs to width inclusive, because 4 columns have 5 border lines.
  for (int32_t j = 0; j <= width; ++j) {
    const float x = step.x * static_cast<float>(j) + offset.x;
    draw.AddLine2D({x, offset.y}, {x, offset.y + size.y}, kWhite);
  }
  for (int32_t i = 0; i <= height; ++i) {
    const float y = step.y * static_cast<float>(i) + offset.y;
    draw.AddLine2D({offset.x, y}, {offset.x + size.x, y}, kWhite);
  }
  Font* font = FontManager::Instance().GetDefault();
  const float halfLine = font ? font->GetLineHeight() * 0.5f : 0.0f;
  for (size_t i = 0; i < cells.size(); ++i) {
    const ItemGridCell& cell = cells[i];
    math::Vec2 at;
    if (cell.item) {
      // The label follows the item's present position, so an item away from its cell shows there
      // with the coordinates of the cell that holds it.
      at = cell.item->GetWorldPosition(true);
    } else {
      int32_t row = 0;
      int32_t column = 0;
      IndexToCell(static_cast<int32_t>(i), row, column);
      CellToPos(at, column, row);
    }
    FontManager::PrintfColor(at, kWhite, "(%i, %i)\n val=%i\n %s", cell.column, cell.row, cell.value,
                             cell.done ? "yes" : "no");
    for (const util::KeyCount& tag : cell.tags) {
      at.y += halfLine;
      FontManager::PrintfColor(at, kWhite, "%s=%i\n", tag.name.c_str(), tag.count);
    }
  }
}

// ---- the editable grid

void HOMMinigameEditableGrid::MoveItemsToCells() {
  for (ItemGridCell& cell : cells) {
    if (!cell.item) continue;
    math::Vec2 at;
    CellToPos(at, cell.column, cell.row);
    cell.item->SetPosition(at, true);
  }
}

// Never shrinks: a 4 x 3 grid asked for 2 x 5 becomes 4 x 5. The cells have to be moved one by one
// because the index depends on the width; going from 4 to 5 columns, cell (2, 1) moves from index
// 6 to 7.
bool HOMMinigameEditableGrid::Resize(int32_t newWidth, int32_t newHeight) {
  if (width >= newWidth && height >= newHeight) return true;
  newWidth = std::max(width, newWidth);
  newHeight = std::max(height, newHeight);
  if (!Fits(newWidth, newHeight)) {
    LOG(MSG_ERROR) << "Itemgrid cannot grow to " << newWidth << " x " << newHeight << " cells";
    return false;
  }
  std::vector<ItemGridCell> old;
  old.swap(cells);
  width = newWidth;
  height = newHeight;
  cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ItemGridCell());
  for (int32_t i = 0; i < width * height; ++i) EmptyCell(cells[static_cast<size_t>(i)], i);
  for (ItemGridCell& cell : old) {
    int32_t column = cell.column;
    int32_t row = cell.row;
    // An item is filed under the place where it stands now; placeholders, and items standing
    // outside the grid, keep their old column and row.
    if (cell.item) {
      int32_t atColumn = 0;
      int32_t atRow = 0;
      if (CellAtItem(cell.item, atColumn, atRow)) {
        column = atColumn;
        row = atRow;
      }
    }
    const int32_t index = CellIndex(column, row);
    if (index < 0) continue;
    ItemGridCell& target = cells[static_cast<size_t>(index)];
    if (target.item || target.placeholder) {
      LOG(MSG_ERROR) << "Itemgrid lost " << NameOf(cell.item) << " growing: (" << column << ", " << row << ") is taken";
      continue;
    }
    // The copy brings tags, data and flags along, and also the old column and row, which therefore
    // have to be set again.
    target = cell;
    target.column = column;
    target.row = row;
  }
  // Comes after the loop because the items still stand by the old step, which CellAtItem needs to
  // find them. The new step is taken from cellSize and spacing, not from one measured by a build.
  step = cellSize + spacing;
  size = {static_cast<float>(width) * step.x, static_cast<float>(height) * step.y};
  return true;
}

// Placing at (6, 1) in a 4 x 3 grid grows it to 7 x 3. A negative column or row has no index and
// is refused.
bool HOMMinigameEditableGrid::PlaceItem(HOMItem* item, int32_t column, int32_t row, void* data) {
  if (column >= width || row >= height) {
    if (!Resize(std::max(width, column + 1), std::max(height, row + 1))) return false;
  } else if (GetCell(column, row)) {
    return false;
  }
  const int32_t index = CellIndex(column, row);
  if (cells.empty() || index < 0) return false;
  ItemGridCell& cell = cells[static_cast<size_t>(index)];
  EmptyCell(cell, index);
  cell.item = item;
  cell.column = column;
  cell.row = row;
  cell.data = data;
  if (item) {
    math::Vec2 at;
    CellToPos(at, column, row);
    item->SetPosition(at, true);
  } else {
    cell.placeholder = true;
  }
  return true;
}

// Call it after LoadFromTable and before the first row is placed, since growth makes width and
// height positive. The result is the sized flag that AcceptsRow expects.
bool HOMMinigameEditableGrid::DeclaresSize(const std::string& path) const {
  if (width > 0 && height > 0) return true;
  LOG(MSG_BADDATA) << path << ": Width and Height declare no grid; its cells grow one as they come";
  return false;
}

bool HOMMinigameEditableGrid::LiesOutside(const std::string& path, int32_t index, int32_t column, int32_t row,
                                          int32_t width, int32_t height, bool sized) {
  const auto outside = [&](const char* field, int32_t value) {
    LOG(MSG_BADDATA) << path << ": row " << index << " of Items: " << field << " = " << value << " lies outside the "
                     << (sized ? std::to_string(width) + " x " + std::to_string(height) + " grid" : std::string("grid"))
                     << "; the row is left out";
    return true;
  };
  // X is tested first and returns at once, so a row wrong in both fields is logged once. Without a
  // declared size only negative places are refused.
  if (column < 0 || (sized && column >= width)) return outside("X", column);
  if (row < 0 || (sized && row >= height)) return outside("Y", row);
  return false;
}

bool HOMMinigameEditableGrid::AcceptsRow(const std::string& path, int32_t index, int32_t column, int32_t row,
                                         bool sized) {
  if (LiesOutside(path, index, column, row, width, height, sized)) return false;
  // IsInside goes first because a grid that has not grown yet has no cells, and GetCell would log
  // that as an error.
  if (IsInside(column, row) && GetCell(column, row)) {
    LOG(MSG_BADDATA) << path << ": row " << index << " of Items: X = " << column << ", Y = " << row
                     << " is the place of an earlier row; the row is left out";
    return false;
  }
  return true;
}

bool HOMMinigameEditableGrid::PlaceItemAt(HOMItem* item, const math::Vec2& pos, void* data) {
  int32_t column = 0;
  int32_t row = 0;
  // The result is ignored on purpose: the outputs are written for points outside too, and
  // PlaceItem needs them to grow the grid.
  PosToCell(pos, column, row);
  return PlaceItem(item, column, row, data);
}

bool HOMMinigameEditableGrid::ClearCellAt(const math::Vec2& pos) {
  if (cells.empty()) return false;
  ItemGridCell* cell = CellAtPos(pos);
  if (!cell) return false;
  // The cell's distance from the start of the array is its index, from which EmptyCell restores
  // column and row. The tags stay, and the item itself is not touched.
  EmptyCell(*cell, static_cast<int32_t>(cell - cells.data()));
  return true;
}

// Goes by position and not by FindCellOfItem, so the item must still stand over its own cell.
bool HOMMinigameEditableGrid::ClearCellOfItem(HOMItem* item) {
  if (!item) return false;
  return ClearCellAt(item->GetWorldPosition(true) + step * 0.5f);
}

void HOMMinigameEditableGrid::SetOffset(const math::Vec2& pos) {
  offset = pos;
  MoveItemsToCells();
}

void HOMMinigameEditableGrid::SetCellSize(const math::Vec2& newSize) {
  if (newSize.x < kSmallestCell || newSize.y < kSmallestCell) return;
  cellSize = newSize;
  step = cellSize + spacing;
  // The gap after the last column or row counts too: 5 columns with a cell size of 0.1 and a
  // spacing of 0.02 have a step of 0.12 and a width of 0.6.
  size = {static_cast<float>(width) * step.x, static_cast<float>(height) * step.y};
  MoveItemsToCells();
}

void HOMMinigameEditableGrid::SetSpacing(const math::Vec2& newSpacing) {
  spacing = {std::max(newSpacing.x, 0.0f), std::max(newSpacing.y, 0.0f)};
  // Reuses the step, size and item update there. Until a cell size has been set that call returns
  // early, and the spacing is only stored.
  SetCellSize(cellSize);
}

// Column and row are left out of the swaps because they describe the place, and neighbour look-ups
// depend on them. The caller has to move the items; a Resize before that would file each one under
// the place where it still stands.
bool HOMMinigameEditableGrid::SwapCells(HOMItem* a, HOMItem* b) {
  ItemGridCell* first = FindCellOfItem(a);
  ItemGridCell* second = FindCellOfItem(b);
  if (!first || !second) {
    LOG(MSG_ERROR) << "Itemgrid cannot swap items: " << NameOf(a) << " and " << NameOf(b);
    return false;
  }
  if (first == second) return false;
  std::swap(first->item, second->item);
  std::swap(first->value, second->value);
  std::swap(first->tags, second->tags);
  std::swap(first->data, second->data);
  std::swap(first->done, second->done);
  std::swap(first->locked, second->locked);
  std::swap(first->placeholder, second->placeholder);
  return true;
}

}  // namespace hom
