// The scroll list's items, panel-file keys, measuring, cell pool, layout,
// clipping and sorting. Scrolling and input: ui_scroll_list_scroll.cpp.

#include "ui/widgets/ui_scroll_list.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/profiler.h"
#include "core/write_lua.h"
#include "gfx/graphics.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_touch_scroll.h"

namespace ui {

namespace {

// Slack for the float comparisons here, in pixels as well as in quotients and clip tests.
constexpr float kEpsilon = 0.00001f;

// Whole cells of b in a: q rounded up when it lies within a hair of the
// next whole number, else cut; 0 for a cell of no size.
int32_t WholeCount(float a, float b) {
  if (std::fabs(b) <= kEpsilon) return 0;
  const float q = a / b;
  // The slack absorbs rounding: 299.9999 / 100 counts as 3, while 250 / 100 is cut to 2. Negative
  // values are cut toward zero, so -150 / 100 gives -1.
  const float up = std::ceil(q);
  if (std::fabs(up - q) <= kEpsilon) return static_cast<int32_t>(up);
  return static_cast<int32_t>(q);
}

// 7 items in lines of 3 need (7 + 2) / 3 = 3 lines. The zero for a non-positive divisor matters to
// Measure, which divides by a row or column total that is 0 in an empty list.
int32_t CeilDiv(int32_t a, int32_t b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// Load and WriteOwn index this table by slot, so its order has to match the values of the slot
// constants.
const char* const kControlKeys[UIScrollList::kControlCount] = {
    "Sample", "HorzScrollBar", "VertScrollBar", "HorzNextBtn", "HorzPrevBtn", "VertNextBtn", "VertPrevBtn",
    "TouchScroll"};

struct FlagKey {
  const char* key;
  uint32_t bit;
  // Used for reading when the key is absent. WriteOwn ignores it and writes each flag out as 0 or
  // 1.
  bool defaultValue;
};
// In the order the file reads them.
constexpr FlagKey kReadFlags[] = {
    {"CanScrollVert", UIScrollList::CanScrollVert, false},
    {"CanScrollHorz", UIScrollList::CanScrollHorz, false},
    {"CanSort", UIScrollList::CanSort, true},
    {"UseMaxRowCount", UIScrollList::UseMaxRowCount, false},
    {"SmoothScroll", UIScrollList::SmoothScroll, true},
    {"HideControls", UIScrollList::HideControls, true},
    {"DisableControls", UIScrollList::DisableControls, true},
    {"AutoVisColC", UIScrollList::AutoVisColC, false},
    {"AutoVisRowC", UIScrollList::AutoVisRowC, false},
    {"UseMouseWheel", UIScrollList::UseMouseWheel, true},
    {"SelectOnMouseDown", UIScrollList::SelectOnMouseDown, false},
    {"ResizableHorz", UIScrollList::ResizableHorz, false},
    {"ResizableVert", UIScrollList::ResizableVert, false},
    {"CenterItemHorz", UIScrollList::CenterItemHorz, false},
    {"CenterItemVert", UIScrollList::CenterItemVert, false},
    {"Cyclic", UIScrollList::Cyclic, false},
};
// In the order the writer writes them.
constexpr FlagKey kWriteFlags[] = {
    {"CanScrollVert", UIScrollList::CanScrollVert, false},
    {"CanScrollHorz", UIScrollList::CanScrollHorz, false},
    {"CanSort", UIScrollList::CanSort, true},
    {"UseMaxRowCount", UIScrollList::UseMaxRowCount, false},
    {"SmoothScroll", UIScrollList::SmoothScroll, true},
    {"HideControls", UIScrollList::HideControls, true},
    {"DisableControls", UIScrollList::DisableControls, true},
    {"AutoVisColC", UIScrollList::AutoVisColC, false},
    {"AutoVisRowC", UIScrollList::AutoVisRowC, false},
    {"UseMouseWheel", UIScrollList::UseMouseWheel, true},
    {"SelectOnMouseDown", UIScrollList::SelectOnMouseDown, false},
    {"ResizableVert", UIScrollList::ResizableVert, false},
    {"ResizableHorz", UIScrollList::ResizableHorz, false},
    {"CenterItemVert", UIScrollList::CenterItemVert, false},
    {"CenterItemHorz", UIScrollList::CenterItemHorz, false},
    {"Cyclic", UIScrollList::Cyclic, false},
};

// A negative count becomes 0, which Measure takes as "not set" and replaces by its own choice.
// Cast directly, -1 would turn into a count of over four billion.
uint32_t ReadCount(const script::LuaObject& t, const char* key) {
  const int32_t v = script::ReadInt(t, key, 0);
  return v < 0 ? 0u : static_cast<uint32_t>(v);
}

}  // namespace

// ------------------------------------------------------------ life cycle

UIScrollList::UIScrollList(std::string name) : UIScrollList(nullptr, std::move(name)) {}

UIScrollList::UIScrollList(UIWidget* parent, std::string name, uint32_t flags)
    : UIWidget(parent, std::move(name)), flags_(flags) {
  kind_ = kKindScrollList;
  // The controls are looked up by name from the root and can be deleted before the list, so their
  // pointers have to be dropped when that is reported.
  manager_->GetWidgetEvent(0).Subscribe(this, &UIScrollList::OnWidgetDestroyed);
}

// Unsubscribes first, so that deleting widgets further down no longer calls back into a list that
// is being taken apart. After that it cuts the links others hold to the list, then frees items and
// cells.
UIScrollList::~UIScrollList() {
  // The controls' pointers are kept up to date only while the manager
  // reports deleted widgets.
  if (UIManagerAlive) {
    UIManager::Instance().GetWidgetEvent(0).Unsubscribe(this);
    // The buttons may outlive the list, and the handlers set by BindButton capture its address.
    for (int32_t slot : {kHorzNextBtn, kHorzPrevBtn, kVertNextBtn, kVertPrevBtn})
      if (controls_[slot]) controls_[slot]->SetEventHandler(kEventLmbRelease, EventHandler());
    if (controls_[kTouchScroll] && controls_[kTouchScroll]->GetKind() == kKindTouchScroll)
      static_cast<UITouchScroll*>(controls_[kTouchScroll])->AttachList(nullptr);
  }
  // Data without a release function stays with the caller; the ITEM_DATA record itself belongs to
  // the list.
  for (ITEM_DATA* item : items_) {
    if (item->release && item->data) item->release(item->data);
    delete item;
  }
  items_.clear();
  // Cells in use are children: the widget tree deletes their widgets.
  for (CELL_DATA* cell : cells_) delete cell;
  cells_.clear();
  // Pooled cells were taken out of the tree by ReleaseCell, so no parent deletes their widgets and
  // the list has to.
  for (CELL_DATA* cell : freeCells_) {
    delete cell->widget;
    delete cell;
  }
  freeCells_.clear();
  measure_.reset();
}

// Called for any deleted widget, with the list passed as owner. It compares addresses only and
// doesn't use the dying widget.
void UIScrollList::OnWidgetDestroyed(UIWidget* widget, void* owner, intptr_t /*value*/) {
  auto* self = static_cast<UIScrollList*>(owner);
  if (widget == self) return;
  for (UIWidget*& control : self->controls_)
    if (control == widget) control = nullptr;
  for (CELL_DATA* cell : self->cells_)
    if (cell->widget == widget) {
      // Someone else deleted a cell's widget: the cell shows nothing more.
      cell->widget = nullptr;
      // Both directions of the link are cut. LayoutFreeFlow uses a linked cell's widget without a
      // null test, so an item still tied to this cell would crash it; unlinked, the item gets
      // another cell. The empty cell stays in cells_, which keeps the other grid cells at their
      // index.
      if (cell->item) cell->item->cell = nullptr;
      cell->item = nullptr;
      cell->inUse = false;
    }
}

// Setting up again empties the list, releasing the data it owns.
bool UIScrollList::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  const bool ok = UIWidget::Setup(name, position, size);
  Clear();
  return ok;
}

// ------------------------------------------------------------ items

void UIScrollList::AddItem(void* data, int32_t index, ReleaseFunction release) {
  // The data pointer is an item's identity: lookups by data return the first match. A duplicate is
  // refused without calling release, so the caller keeps it. Null counts as a value too, so a
  // second item with null data is refused.
  if (IndexOfData(data) >= 0) {
    LOG(MSG_WARNING) << "Trying to add an existing item! Ignored.";
    return;
  }
  auto* item = new ITEM_DATA();
  item->owner = this;
  item->data = data;
  item->release = release;
  const auto n = static_cast<int32_t>(items_.size());
  // With 5 items, index 2 inserts before the third one, while -1, 5 or anything larger appends.
  int32_t at = n;
  if (index >= 0 && index < n) at = index;
  items_.insert(items_.begin() + at, item);
  // hasHadItems_ lets Tick run Measure and RebuildCells; a list that was never filled skips both.
  needsLayout_ = needsMeasuring_ = hasHadItems_ = true;
  if (HasFlag(CanSort)) needsSorting_ = true;
  // The window keeps showing what it showed: an item inserted before it
  // pushes the offset on by a cell.
  if (cellSize_.x > 0.0f && cellSize_.y > 0.0f) {
    math::Vec2 offset = ScrollOffset();
    int32_t row = 0, column = 0;
    // The place is worked out with the row and column totals of the last Measure, the same layout
    // that the first visible row and column refer to, so they can be compared.
    PlaceOf(at, row, column);
    if (column < FirstVisibleColumn()) offset.x += cellSize_.x;
    if (row < FirstVisibleRow()) offset.y += cellSize_.y;
    QueueOffsetMove(offset);
  }
}

// The item's place and cell are dealt with while it is still in the list, then the pointers to it
// are dropped, and the item is freed last. An index out of range is ignored.
void UIScrollList::RemoveItem(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) return;
  ITEM_DATA* item = items_[static_cast<size_t>(index)];
  if (cellSize_.x > 0.0f && cellSize_.y > 0.0f) {
    math::Vec2 offset = ScrollOffset();
    int32_t row = 0, column = 0;
    PlaceOf(index, row, column);
    if (column < FirstVisibleColumn()) offset.x -= cellSize_.x;
    if (row < FirstVisibleRow()) offset.y -= cellSize_.y;
    QueueOffsetMove(offset);
  }
  // Has to come before ForgetItem, which clears item->cell; the cell would then never get back to
  // the pool. Grid cells stay where they are and get another item in the next layout.
  if (FreeFlow() && item->cell) ReleaseCell(item->cell);
  ForgetItem(item);
  items_.erase(items_.begin() + index);
  // The list owns what it was given a release function for.
  if (item->release && item->data) item->release(item->data);
  delete item;
  needsLayout_ = needsMeasuring_ = true;
  if (HasFlag(CanSort)) needsSorting_ = true;
}

// Drops the list's references to an item about to be freed. LayoutGrid writes through each cell's
// old item pointer and compares it with the new one, so a stale pointer there would touch freed
// memory.
void UIScrollList::ForgetItem(ITEM_DATA* item) {
  if (item->cell) {
    item->cell->item = nullptr;
    item->cell = nullptr;
  }
  // In a cyclic grid one item can fill several cells while item->cell names just one of them, so
  // all cells are searched.
  for (CELL_DATA* cell : cells_)
    if (cell->item == item) cell->item = nullptr;
  if (current_ == item) current_ = nullptr;
  if (hover_ == item) hover_ = nullptr;
  if (pressedCell_ && pressedCell_->item == item) pressedCell_ = nullptr;
}

// Nothing is redrawn here. The dirty mark makes the next layout call the fill callback even though
// the cell keeps its item. Returns null for an index out of range.
UIScrollList::ITEM_DATA* UIScrollList::RefreshItem(int32_t index) {
  ITEM_DATA* item = GetItem(index);
  if (!item) return nullptr;
  item->dirty = true;
  needsLayout_ = true;
  if (HasFlag(CanSort)) needsSorting_ = true;
  // New content may change the size of the item where cells grow to fit; MeasureItems checks that
  // in the next tick.
  if (FreeFlow()) item->needsMeasuring = true;
  return item;
}

// Grid cells are kept and hidden for later use, free-flow cells go back to the pool. Unlinking the
// cells first keeps ReleaseCell from writing to the items that are deleted below.
void UIScrollList::Clear() {
  for (CELL_DATA* cell : cells_) {
    cell->item = nullptr;
    cell->inUse = false;
    if (cell->widget && !FreeFlow()) cell->widget->SetVisible(false);
  }
  if (FreeFlow()) {
    // A copy is walked because ReleaseCell erases from cells_.
    std::vector<CELL_DATA*> inUse = cells_;
    for (CELL_DATA* cell : inUse) ReleaseCell(cell);
  }
  for (ITEM_DATA* item : items_) {
    if (item->release && item->data) item->release(item->data);
    delete item;
  }
  items_.clear();
  // Spacers, scroll position and queued moves belong to the old content and would shift the new
  // one.
  spacerRows_ = spacerCols_ = 0;
  scrollPos_ = {0.0f, 0.0f};
  moves_.clear();
  // Measure raises needsLayout_ itself, so one flag is enough here.
  needsMeasuring_ = true;
  current_ = hover_ = nullptr;
  pressedCell_ = nullptr;
  pressed_ = false;
}

// Each kind holds one callback, and a new one replaces the old. A null callback switches the kind
// off and drops its data pointer; an unknown kind is ignored.
void UIScrollList::SetCallback(int32_t kind, Callback callback, void* callbackData) {
  if (kind < 0 || kind >= kNotificationCount) return;
  callbacks_[kind] = callback;
  callbackData_[kind] = callback ? callbackData : nullptr;
}

// Only stores the function. The sorting itself happens in Tick, when CanSort is set and
// needsSorting_ is up.
void UIScrollList::SetSortFunction(SortFunction function, void* sortData) {
  sort_ = function;
  sortData_ = sortData;
}

UIScrollList::ITEM_DATA* UIScrollList::GetItem(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(index)];
}

void* UIScrollList::GetItemData(int32_t index) const {
  const ITEM_DATA* item = GetItem(index);
  return item ? item->data : nullptr;
}

// Null also for a valid item that is scrolled out of the window, since cells exist just for the
// shown part.
UIWidget* UIScrollList::GetItemCell(int32_t index) const {
  const ITEM_DATA* item = GetItem(index);
  return item && item->cell ? item->cell->widget : nullptr;
}

UIWidget* UIScrollList::FindCellByData(void* data) const { return GetItemCell(IndexOfData(data)); }

int32_t UIScrollList::IndexOfData(void* data) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->data == data) return static_cast<int32_t>(i);
  return -1;
}

// Appends to out without clearing it. In a cyclic grid an item shown in two cells is added and
// counted twice.
int32_t UIScrollList::GetShownItems(std::vector<void*>* out) const {
  if (!out) return 0;
  int32_t count = 0;
  for (const CELL_DATA* cell : cells_)
    if (cell->inUse && cell->item) {
      out->push_back(cell->item->data);
      ++count;
    }
  return count;
}

// Goes down each column before the next, the order in which the grid's cells are stored, and
// appends to out. The window includes the extra cells for smooth scrolling. Without skipEmpty a
// place with no item yields -1, so the positions in out still tell row and column.
std::vector<int32_t>& UIScrollList::GetVisibleItems(std::vector<int32_t>& out, bool skipEmpty) const {
  const int32_t firstRow = FirstVisibleRow(), firstColumn = FirstVisibleColumn();
  for (int32_t c = 0; c < visCols_; ++c)
    for (int32_t r = 0; r < visRows_; ++r) {
      const int32_t index = IndexAt(firstRow + r, firstColumn + c);
      if (index >= 0 || !skipEmpty) out.push_back(index);
    }
  return out;
}

// Returns whether the item is shown. For a grid item outside the window the result is false, but
// out still gets the position of the nearest cell, which tells the caller on which side the item
// lies.
bool UIScrollList::GetItemScreenPos(void* data, bool centre, math::Vec2* sizeOut, math::Vec2& out) const {
  if (cells_.empty()) return false;
  // A fallback for callers that use out although the data is unknown. A list without cells leaves
  // out untouched.
  out = GetPosition() + math::Vec2(GetSize().x - 2.0f * borderX_, GetSize().y - 2.0f * borderY_) * 0.5f;
  const int32_t index = IndexOfData(data);
  if (index < 0) return false;
  if (sizeOut) *sizeOut = cellSize_;
  if (FreeFlow()) {
    const ITEM_DATA* item = items_[static_cast<size_t>(index)];
    if (!item->cell || !item->cell->widget) return false;
    out = item->cell->widget->GetPosition();
    if (centre) out = out + item->cell->widget->GetSize() * 0.5f;
    return item->visible;
  }
  int32_t row = 0, column = 0;
  PlaceOf(index, row, column);
  // With two extra rows LayoutGrid starts one row before the first visible one, and the cell index
  // below has to start there too.
  const int32_t r0 = FirstVisibleRow() - (extraRows_ == 2 ? 1 : 0);
  const int32_t c0 = FirstVisibleColumn() - (extraCols_ == 2 ? 1 : 0);
  const int32_t rr = std::clamp(row, r0, std::max(r0, r0 + visRows_ - 1));
  const int32_t cc = std::clamp(column, c0, std::max(c0, c0 + visCols_ - 1));
  // Cells are stored column by column: with 4 visible rows, the third column and second row of the
  // window are cell 2 * 4 + 1 = 9.
  const auto k = static_cast<size_t>((cc - c0) * visRows_ + (rr - r0));
  if (k < cells_.size() && cells_[k]->widget) {
    out = cells_[k]->widget->GetPosition();
    if (centre) out = out + cellSize_ * 0.5f;
  }
  // Unequal means the place was clamped, so the item itself is not in the window.
  return rr == row && cc == column;
}

UIWidget* UIScrollList::GetControlWidget(int32_t slot) const {
  return slot >= 0 && slot < kControlCount ? controls_[slot] : nullptr;
}

const std::string& UIScrollList::GetControlName(int32_t slot) const {
  // The function returns a reference, so the empty name has to outlive the call.
  static const std::string kNone;
  return slot >= 0 && slot < kControlCount ? controlNames_[slot] : kNone;
}

// ------------------------------------------------------------ places

math::Vec2 UIScrollList::ScrollOffset() const {
  // scrollPos_ is a fraction of the range: 0.5 of a range of 600 is an offset of 300 pixels.
  // Negative offsets are kept only while a touch scroll is bound; otherwise they are cut to 0.
  math::Vec2 offset(scrollPos_.x * scrollRange_.x, scrollPos_.y * scrollRange_.y);
  if (!controls_[kTouchScroll]) offset = {std::max(0.0f, offset.x), std::max(0.0f, offset.y)};
  return offset;
}

// With a pitch of 50, an offset of 149.9999 already counts as row 3, thanks to the slack in
// WholeCount.
int32_t UIScrollList::FirstVisibleRow() const { return WholeCount(ScrollOffset().y, Pitch().y); }

int32_t UIScrollList::FirstVisibleColumn() const { return WholeCount(ScrollOffset().x, Pitch().x); }

// Gives -1 for a place without an item, which includes the unused end of the last line: 7 items in
// 3 columns leave row 2, column 1 empty, because 2 * 3 + 1 = 7 is past the last index.
int32_t UIScrollList::IndexAt(int32_t row, int32_t column) const {
  const int32_t rows = totalRows_, columns = totalCols_;
  if (HasFlag(Cyclic)) {
    // In C++ the remainder of a negative number is negative, hence the second step: row -1 of 5
    // becomes (-1 + 5) % 5 = 4.
    if (rows > 0) row = ((row % rows) + rows) % rows;
    if (columns > 0) column = ((column % columns) + columns) % columns;
  }
  if (row < 0 || row >= rows || column < 0 || column >= columns) return -1;
  const int32_t index = HasFlag(UseMaxRowCount) ? column * rows + row : row * columns + column;
  return index < static_cast<int32_t>(items_.size()) ? index : -1;
}

// The reverse of IndexAt. With 3 columns, index 7 is row 2, column 1; with UseMaxRowCount and 3
// rows it is column 2, row 1. The totals are 0 until Measure has seen items, so the divisor is
// held at 1 or more.
void UIScrollList::PlaceOf(int32_t index, int32_t& row, int32_t& column) const {
  if (HasFlag(UseMaxRowCount)) {
    const int32_t rows = std::max(totalRows_, 1);
    column = index / rows;
    row = index % rows;
  } else {
    const int32_t columns = std::max(totalCols_, 1);
    row = index / columns;
    column = index % columns;
  }
}

// ------------------------------------------------------------ the panel file

bool UIScrollList::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  // Flags given to the constructor are dropped; the keys and their defaults decide alone.
  flags_ = 0;
  colC_ = ReadCount(t, "ColC");
  rowC_ = ReadCount(t, "RowC");
  visColC_ = ReadCount(t, "VisColC");
  visRowC_ = ReadCount(t, "VisRowC");
  scrollSpeed_ = script::ReadFloat(t, "ScrollSpeed", 0.5f);
  mouseWheelSpeed_ = script::ReadInt(t, "MouseWheelSpeed", 1);
  autoscrollTime_ = script::ReadFloat(t, "AutoscrollTime", -1.0f);
  if (autoscrollTime_ > 0.0f) autoscroll_.Start(autoscrollTime_);
  spacingX_ = script::ReadFloat(t, "SpacingX", -1.0f);
  spacingY_ = script::ReadFloat(t, "SpacingY", -1.0f);
  // An explicit 0 counts as given, the default of -1 does not. Without a given spacing Measure
  // works one out from the space left over.
  spacingXGiven_ = spacingX_ > -kEpsilon;
  spacingYGiven_ = spacingY_ > -kEpsilon;
  borderX_ = std::max(0.0f, script::ReadFloat(t, "BorderX", 0.0f));
  borderY_ = std::max(0.0f, script::ReadFloat(t, "BorderY", 0.0f));
  for (const FlagKey& f : kReadFlags)
    if (script::ReadBool(t, f.key, f.defaultValue)) flags_ |= f.bit;
  // The order follows the scroll direction.
  const bool vertical = HasFlag(CanScrollVert), horizontal = HasFlag(CanScrollHorz);
  // A list that scrolls one way fills its lines across that way: rows for vertical scrolling,
  // columns for horizontal. With both directions or neither, the file's own UseMaxRowCount stands.
  if (vertical && !horizontal) {
    flags_ &= ~static_cast<uint32_t>(UseMaxRowCount);
    needsMeasuring_ = cellsNeedRebuild_ = true;
  } else if (horizontal && !vertical) {
    flags_ |= UseMaxRowCount;
    needsMeasuring_ = cellsNeedRebuild_ = true;
  }
  // Just the names for the enabled directions are read below. Without clearing, a second Load
  // would leave the other direction's old names behind.
  for (std::string& name : controlNames_) name.clear();
  if (vertical)
    for (int32_t slot : {kVertScrollBar, kVertNextBtn, kVertPrevBtn})
      controlNames_[slot] = script::ReadString(t, kControlKeys[slot], "");
  if (horizontal)
    for (int32_t slot : {kHorzScrollBar, kHorzNextBtn, kHorzPrevBtn})
      controlNames_[slot] = script::ReadString(t, kControlKeys[slot], "");
  controlNames_[kSample] = script::ReadString(t, kControlKeys[kSample], "");
  controlNames_[kTouchScroll] = script::ReadString(t, kControlKeys[kTouchScroll], "");
  // Partly shown cells are clipped through render targets.
  if (Graphics* g = Graphics::Instance(); g && !g->RenderTargetsEnabled()) flags_ &= ~static_cast<uint32_t>(SmoothScroll);
  // The names refer to widgets elsewhere in the tree that need not exist yet, so the lookup waits
  // for Tick.
  controlsNeedBinding_ = true;
  return true;
}

bool UIScrollList::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteUInt("RowC", rowC_);
  w.WriteUInt("ColC", colC_);
  w.WriteUInt("VisRowC", visRowC_);
  w.WriteUInt("VisColC", visColC_);
  w.WriteFloat("ScrollSpeed", scrollSpeed_);
  w.WriteInt("MouseWheelSpeed", mouseWheelSpeed_);
  if (autoscrollTime_ > 0.0f) w.WriteFloat("AutoscrollTime", autoscrollTime_);
  // A spacing computed by Measure is not written. On the next load it would count as given and no
  // longer adapt to the size of the list.
  if (spacingXGiven_) w.WriteFloat("SpacingX", spacingX_);
  if (spacingYGiven_) w.WriteFloat("SpacingY", spacingY_);
  w.WriteFloat("BorderX", borderX_);
  w.WriteFloat("BorderY", borderY_);
  // A bound control is asked for its present name, so a rename reaches the file; an unbound one
  // keeps the name that was read.
  auto name = [&](int32_t slot) { return controls_[slot] ? controls_[slot]->GetName() : controlNames_[slot]; };
  WritePanelString(w, "Sample", name(kSample));
  if (HasFlag(CanScrollVert))
    for (int32_t slot : {kVertScrollBar, kVertNextBtn, kVertPrevBtn}) WritePanelString(w, kControlKeys[slot], name(slot));
  if (HasFlag(CanScrollHorz))
    for (int32_t slot : {kHorzScrollBar, kHorzNextBtn, kHorzPrevBtn}) WritePanelString(w, kControlKeys[slot], name(slot));
  WritePanelString(w, "TouchScroll", name(kTouchScroll));
  for (const FlagKey& f : kWriteFlags) w.WriteInt(f.key, HasFlag(f.bit) ? 1 : 0);
  return true;
}

// Takes the cells' widgets out of the tree without deleting them; cells_ keeps pointing to them.
// What was taken out is noted in detached.
void UIScrollList::DetachCells(std::vector<UIWidget*>& detached) {
  for (CELL_DATA* cell : cells_)
    if (cell->widget && cell->widget->GetParent() == this && RemoveChild(cell->widget, false))
      detached.push_back(cell->widget);
}

// Has to follow each DetachCells: until then the widgets have no parent, though the cells still
// use them.
void UIScrollList::ReattachCells(const std::vector<UIWidget*>& detached) {
  for (UIWidget* w : detached) AddChild(w);
}

bool UIScrollList::Write(WriteLua& w) {
  // Cells are made from the Sample at run time; the file holds none.
  std::vector<UIWidget*> detached;
  DetachCells(detached);
  const bool ok = UIWidget::Write(w);
  ReattachCells(detached);
  return ok;
}

// ------------------------------------------------------------ copies

UIWidget* UIScrollList::CreateInstance() {
  // The copy gets settings and controls but no items, callbacks or sort function, and it starts
  // scrolled to the beginning.
  auto* copy = new UIScrollList(parent_, MakeCloneName(), flags_);
  CopyBase(this, copy);
  copy->spacingX_ = spacingX_;
  copy->spacingY_ = spacingY_;
  copy->originX_ = originX_;
  copy->originY_ = originY_;
  copy->visRowC_ = visRowC_;
  copy->visColC_ = visColC_;
  copy->colC_ = colC_;
  copy->rowC_ = rowC_;
  copy->scrollSpeed_ = scrollSpeed_;
  copy->scrollPos_ = {0.0f, 0.0f};
  for (int32_t i = 0; i < kControlCount; ++i) {
    // These pointers serve until the copy's first Tick, when BindControls looks the names up from
    // the copy's own root.
    copy->controls_[i] = controls_[i];
    copy->controlNames_[i] = controls_[i] ? controls_[i]->GetName() : controlNames_[i];
  }
  copy->cellSize_ = cellSize_;
  copy->cellsNeedRebuild_ = copy->controlsNeedBinding_ = true;
  copy->RebuildCells();
  return copy;
}

UIWidget* UIScrollList::Clone() {
  std::vector<UIWidget*> detached;
  DetachCells(detached);
  // The cells stay out of the base class's copy, since a list makes its own from the Sample.
  UIWidget* copy = UIWidget::Clone();
  ReattachCells(detached);
  return copy;
}

// ------------------------------------------------------------ controls

void UIScrollList::BindControls() {
  controlsNeedBinding_ = false;
  UIWidget* root = GetRoot();
  std::vector<int32_t> order = {kSample};
  if (HasFlag(CanScrollHorz)) order.insert(order.end(), {kHorzScrollBar, kHorzPrevBtn, kHorzNextBtn});
  if (HasFlag(CanScrollVert)) order.insert(order.end(), {kVertScrollBar, kVertPrevBtn, kVertNextBtn});
  order.push_back(kTouchScroll);
  for (int32_t slot : order) {
    // A slot without a name keeps the pointer it already has.
    if (controlNames_[slot].empty()) continue;
    UIWidget* w = root->FindChild(controlNames_[slot]);
    switch (slot) {
      case kSample:
        controls_[kSample] = w;
        needsMeasuring_ = true;
        measure_.reset();
        if (w) {
          // A private copy lets the fill callback write an item's content for measuring without
          // disturbing a cell on screen.
          measure_.reset(w->Clone());
          // Never part of the tree: it only takes the size an item asks for.
          if (AddChild(measure_.get())) RemoveChild(measure_.get(), false);
          // The sample's size is the basic cell size. If the sample isn't found, the previous size
          // stays.
          cellSize_ = w->GetSize();
        }
        break;
      case kHorzScrollBar:
        // A widget of the wrong kind is ignored and the slot keeps its old control, while a
        // missing widget empties the slot.
        if (!w || w->GetKind() == kKindSlider) controls_[slot] = w;
        break;
      case kVertScrollBar:
        if (!w || w->GetKind() == kKindVerSlider) controls_[slot] = w;
        break;
      case kTouchScroll:
        if (!w || w->GetKind() == kKindTouchScroll) {
          UIWidget* old = controls_[kTouchScroll];
          // The old touch scroll must let go of this list before another one takes over. The kind
          // test above is what allows the casts.
          if (old && old != w) static_cast<UITouchScroll*>(old)->AttachList(nullptr);
          controls_[kTouchScroll] = w;
          if (w) static_cast<UITouchScroll*>(w)->AttachList(this);
        }
        break;
      default:
        BindButton(slot, w);
        break;
    }
  }
}

void UIScrollList::BindButton(int32_t slot, UIWidget* button) {
  // A button that is replaced would otherwise go on stepping this list.
  if (controls_[slot] && controls_[slot] != button)
    controls_[slot]->SetEventHandler(kEventLmbRelease, EventHandler());
  controls_[slot] = button;
  if (!button) return;
  int32_t columns = 0, rows = 0;
  switch (slot) {
    case kHorzNextBtn: columns = 1; break;
    case kHorzPrevBtn: columns = -1; break;
    case kVertNextBtn: rows = 1; break;
    case kVertPrevBtn: rows = -1; break;
    default: return;
  }
  // The step is queued, not carried out inside the button's event. The destructor removes this
  // handler because it captures the list.
  button->SetEventHandler(kEventLmbRelease, std::function<void()>([this, columns, rows]() { QueueStep(columns, rows); }));
}

// ------------------------------------------------------------ measuring

void UIScrollList::AddSpacer(bool toColumns, int32_t cells) {
  // toColumns makes the columns longer, so it counts rows. Spacers only enlarge the content and
  // its scroll range; no item or cell stands behind them. They add up until Clear.
  if (cells <= 0) return;
  (toColumns ? spacerRows_ : spacerCols_) += cells;
  needsMeasuring_ = true;
}

// Finds how many items go in a line when they differ in size, and the size of each column and row.
// With widths set, primary holds column widths and secondary row heights; otherwise the reverse.
// Limit 100 and widths 30, 30, 30, 50, 30, 30: the first three fit (90), but the second line then
// needs 50 + 30 + 30 = 110, so the length drops to 2, with both columns 50 wide.
int32_t UIScrollList::FlowFit(std::vector<float>& primary, std::vector<float>& secondary, int32_t fixed,
                              float limit, bool widths) {
  const auto n = static_cast<int32_t>(items_.size());
  if (n == 0) {
    primary.clear();
    secondary.clear();
    return 0;
  }
  auto primaryOf = [&](const ITEM_DATA* it) { return widths ? it->width : it->height; };
  auto secondaryOf = [&](const ITEM_DATA* it) { return widths ? it->height : it->width; };
  primary.clear();
  int32_t length = 0;
  float sum = 0.0f;
  // First guess, from the leading items alone. The first one is taken even if it is wider than the
  // limit, and a fixed count ignores the limit altogether.
  while (length < n) {
    const float s = primaryOf(items_[static_cast<size_t>(length)]);
    if (fixed > 0) {
      if (length >= fixed) break;
    } else if (length > 0 && !(sum + s < limit + kEpsilon)) {
      break;
    }
    sum += s;
    primary.push_back(s);
    ++length;
  }
  length = std::max(length, 1);
  int32_t lines = 0;
  for (;;) {
    lines = CeilDiv(n, length);
    secondary.resize(static_cast<size_t>(lines), 0.0f);
    primary.resize(static_cast<size_t>(length), 0.0f);
    bool failed = false;
    for (int32_t line = 0; line < lines && !failed; ++line) {
      float run = 0.0f;
      for (int32_t j = 0; j < length; ++j) {
        const int32_t index = line * length + j;
        if (index >= n) break;
        const ITEM_DATA* it = items_[static_cast<size_t>(index)];
        float& p = primary[static_cast<size_t>(j)];
        // A column is as wide as its widest item so far, so run adds up column sizes rather than
        // the item's own.
        p = std::max(p, primaryOf(it));
        float& s = secondary[static_cast<size_t>(line)];
        s = std::max(s, secondaryOf(it));
        run += p;
        // A length of 1 is accepted whatever the size, which guarantees that the loop ends.
        if (fixed == 0 && run > limit && length > 1) {
          failed = true;
          break;
        }
      }
    }
    if (!failed) break;
    --length;
  }
  primary.resize(static_cast<size_t>(std::min(n, length)));
  secondary.resize(static_cast<size_t>(lines));
  return length;
}

// Fills the private copy of the sample with each item and reads back the size it grew to. Without
// a fill callback or a copy, items have the sample's size.
void UIScrollList::MeasureItems(bool all) {
  for (ITEM_DATA* item : items_) {
    if (!all && !item->needsMeasuring) continue;
    float w = cellSize_.x, h = cellSize_.y;
    if (callbacks_[kNotifyFill] && measure_) {
      // Back to the basic size each time, or the growth of one item would carry over to the next.
      measure_->SetSize(cellSize_);
      Notify(kNotifyFill, measure_.get(), item);
      if (HasFlag(ResizableHorz)) w = measure_->GetSize().x;
      if (HasFlag(ResizableVert)) h = measure_->GetSize().y;
    }
    // Rows and columns are worked out again only if a size really changed.
    if (std::fabs(w - item->width) > kEpsilon || std::fabs(h - item->height) > kEpsilon) needsMeasuring_ = true;
    item->width = w;
    item->height = h;
    item->needsMeasuring = false;
  }
}

// Turns item count, cell size and flags into rows, columns, spacing, origin, window size and
// scroll range. The steps build on each other: spacing needs the visible count, and the range
// needs the spacing.
void UIScrollList::Measure() {
  // Until a sample has given a cell size there is nothing to work with. needsMeasuring_ stays up,
  // so Tick tries again.
  if (cellSize_.x < kEpsilon || cellSize_.y < kEpsilon) return;
  const math::Vec2 inner(GetSize().x - 2.0f * borderX_, GetSize().y - 2.0f * borderY_);
  const auto n = static_cast<int32_t>(items_.size());
  const bool freeX = HasFlag(ResizableHorz), freeY = HasFlag(ResizableVert), free = freeX || freeY;
  const bool columnMajor = HasFlag(UseMaxRowCount);
  const int32_t oldRows = visRows_, oldColumns = visCols_;

  // A count from the file wins. Otherwise as many whole cells as fit, at least one: 320 pixels and
  // cells of 100 give 3. Resizable cells start from the count of the previous measuring.
  int32_t vc = visColC_ ? static_cast<int32_t>(visColC_)
                        : (freeX ? baseVisCols_ : std::max(1, WholeCount(inner.x, cellSize_.x)));
  int32_t vr = visRowC_ ? static_cast<int32_t>(visRowC_)
                        : (freeY ? baseVisRows_ : std::max(1, WholeCount(inner.y, cellSize_.y)));
  if (n == 0) {
    totalRows_ = totalCols_ = 0;
    if (free) {
      colWidths_.clear();
      rowHeights_.clear();
    }
  } else if (!columnMajor) {
    int32_t length = colC_ ? static_cast<int32_t>(colC_) : vc;
    if (free) length = FlowFit(colWidths_, rowHeights_, length, inner.x, true);
    length = std::max(length, 1);
    totalCols_ = length;
    // Rows are counted with the full line length before the columns are cut to the items at hand:
    // 7 items at length 3 give 3 rows and 3 columns, 2 items at length 5 give 1 row and 2 columns.
    totalRows_ = CeilDiv(n, length);
    totalCols_ = std::min(n, length);
    if (free && vc == 0) vc = totalCols_;
  } else {
    // The same with the axes swapped: a line is now a column, and its length is counted in rows.
    int32_t length = rowC_ ? static_cast<int32_t>(rowC_) : vr;
    if (free) length = FlowFit(rowHeights_, colWidths_, length, inner.y, false);
    length = std::max(length, 1);
    totalRows_ = length;
    totalCols_ = CeilDiv(n, length);
    totalRows_ = std::min(n, length);
    if (free && vr == 0) vr = totalRows_;
  }

  // With free spacing a window wider than its content shrinks to the content, and the gaps spread
  // over the cells that exist. With a given spacing the window keeps its count and the block is
  // centred through the origin further down.
  if (HasFlag(AutoVisColC) && !spacingXGiven_) vc = visColC_ ? std::min<int32_t>(visColC_, totalCols_) : std::min(totalCols_, vc);
  if (HasFlag(AutoVisRowC) && !spacingYGiven_) vr = visRowC_ ? std::min<int32_t>(visRowC_, totalRows_) : std::min(totalRows_, vr);
  if (HasFlag(AutoVisColC) && !columnMajor && n < vc) vc = totalCols_ = n;
  if (HasFlag(AutoVisRowC) && columnMajor && n < vr) vr = totalRows_ = n;

  auto sumFirst = [](const std::vector<float>& v, int32_t count) {
    float s = 0.0f;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(v.size()); ++i) s += v[static_cast<size_t>(i)];
    return s;
  };
  float usedW = freeX ? sumFirst(colWidths_, vc) : static_cast<float>(vc) * cellSize_.x;
  if (spacingXGiven_ && HasFlag(AutoVisColC) && totalCols_ < vc) usedW = static_cast<float>(totalCols_) * cellSize_.x;
  originX_ = borderX_;
  if (!spacingXGiven_) {
    // One gap before, between and after the cells: 3 cells of 100 in 320 leave 20 / 4 = 5 each. If
    // the file asks for more cells than fit, the spacing turns negative and the cells overlap. The
    // + 1 also keeps the divisor above zero in an empty list.
    spacingX_ = (inner.x - usedW) / static_cast<float>(vc + 1);
    if (freeX && columnMajor && HasFlag(CanScrollHorz)) spacingX_ = 0.0f;
  } else if (HasFlag(AutoVisColC) && totalCols_ < vc) {
    // ColC 2 in a window of 5 columns, 8 items, cells of 100, spacing 10, inner width 600: the
    // block starts (600 - 200 - 20) / 2 = 190 after the border.
    originX_ = borderX_ + (inner.x - usedW - static_cast<float>(totalCols_) * spacingX_) * 0.5f;
  }
  float usedH = freeY ? sumFirst(rowHeights_, vr) : static_cast<float>(vr) * cellSize_.y;
  if (spacingYGiven_ && HasFlag(AutoVisRowC) && totalRows_ < vr) usedH = static_cast<float>(totalRows_) * cellSize_.y;
  originY_ = borderY_;
  if (!spacingYGiven_) {
    spacingY_ = (inner.y - usedH) / static_cast<float>(vr + 1);
    if (freeY && HasFlag(CanScrollVert) && !columnMajor) spacingY_ = 0.0f;
  } else if (HasFlag(AutoVisRowC) && totalRows_ < vr) {
    originY_ = borderY_ + (inner.y - usedH - static_cast<float>(totalRows_) * spacingY_) * 0.5f;
  }

  // Stored before the extra cells are added; a later measuring starts from these and would
  // otherwise grow the window each time.
  baseVisCols_ = vc;
  baseVisRows_ = vr;
  extraCols_ = extraRows_ = 0;
  // While scrolling, a window of 3 columns can show parts of 4, so one more cell is needed. With a
  // border a cell also shows before the first column, which takes a second one. Content that fits
  // needs neither.
  if (HasFlag(CanScrollHorz) && HasFlag(SmoothScroll) && vc < totalCols_ + spacerCols_) {
    extraCols_ = borderX_ > kEpsilon ? 2 : 1;
    vc += extraCols_;
  }
  if (HasFlag(CanScrollVert) && HasFlag(SmoothScroll) && vr < totalRows_ + spacerRows_) {
    extraRows_ = borderY_ > kEpsilon ? 2 : 1;
    vr += extraRows_;
  }
  visCols_ = vc;
  visRows_ = vr;

  const int32_t columns = columnMajor ? CeilDiv(n, totalRows_) : totalCols_;
  const int32_t rows = columnMajor ? totalRows_ : CeilDiv(n, totalCols_);
  auto sumAll = [](const std::vector<float>& v) {
    float s = 0.0f;
    for (float x : v) s += x;
    return s;
  };
  // A spacer cell is as large as a cell of the sample, also where the items
  // grow to their content.
  const float spacerW = static_cast<float>(spacerCols_) * (cellSize_.x + spacingX_);
  const float spacerH = static_cast<float>(spacerRows_) * (cellSize_.y + spacingY_);
  // One gap more than there are columns: 10 columns of 100 with a spacing of 5 take 11 * 5 + 1000
  // = 1055 pixels. In an inner width of 320 this leaves a range of 735.
  contentSize_.x = static_cast<float>(columns + 1) * spacingX_ + (free ? sumAll(colWidths_) : static_cast<float>(columns) * cellSize_.x) + spacerW;
  contentSize_.y = static_cast<float>(rows + 1) * spacingY_ + (free ? sumAll(rowHeights_) : static_cast<float>(rows) * cellSize_.y) + spacerH;
  // A cyclic list has no end to stop at, so its range is one full turn of the content.
  if (HasFlag(Cyclic)) scrollRange_ = contentSize_;
  else scrollRange_ = {std::max(0.0f, contentSize_.x - inner.x), std::max(0.0f, contentSize_.y - inner.y)};

  // Cells are made anew only when the window's count changes; otherwise they keep their widgets
  // and content.
  if (visRows_ != oldRows || visCols_ != oldColumns) cellsNeedRebuild_ = true;
  needsMeasuring_ = false;
  needsLayout_ = true;
}

// ------------------------------------------------------------ cells

UIScrollList::CELL_DATA* UIScrollList::MakeCell() {
  // Returns null when there is no sample or it can't be cloned. A clone that the list can't adopt
  // has no other owner and is deleted here.
  UIWidget* sample = controls_[kSample];
  if (!sample) return nullptr;
  UIWidget* w = sample->Clone();
  if (!w) return nullptr;
  if (!AddChild(w)) {
    delete w;
    return nullptr;
  }
  // Hidden until the layout gives the cell an item and a place.
  w->SetVisible(false);
  auto* cell = new CELL_DATA();
  cell->widget = w;
  return cell;
}

// Takes the cell released last and puts its widget back into the tree, or makes a new one. The
// widget still shows its former item, so the caller has to have it filled.
UIScrollList::CELL_DATA* UIScrollList::TakeFreeCell() {
  if (freeCells_.empty()) return MakeCell();
  CELL_DATA* cell = freeCells_.back();
  freeCells_.pop_back();
  if (!AddChild(cell->widget)) {
    delete cell->widget;
    delete cell;
    return MakeCell();
  }
  return cell;
}

// Unlinks the cell and moves it to the pool with its widget alive but out of the tree; from then
// on the list owns the widget. A cell whose widget is gone is of no more use and is deleted.
void UIScrollList::ReleaseCell(CELL_DATA* cell) {
  if (!cell) return;
  if (cell->item) cell->item->cell = nullptr;
  cell->item = nullptr;
  cell->inUse = false;
  cells_.erase(std::remove(cells_.begin(), cells_.end(), cell), cells_.end());
  if (pressedCell_ == cell) pressedCell_ = nullptr;
  if (!cell->widget) {
    delete cell;
    return;
  }
  // Otherwise the widget would come back from the pool still clipped for its old place.
  cell->widget->SetCacheEnabled(false);
  RemoveChild(cell->widget, false);
  freeCells_.push_back(cell);
}

// Unlike ReleaseCell this deletes the widgets as well. The items live on and merely lose their
// link.
void UIScrollList::DeleteCells() {
  for (CELL_DATA* cell : cells_) {
    if (cell->item) cell->item->cell = nullptr;
    if (cell->widget) RemoveChild(cell->widget, true);
    delete cell;
  }
  cells_.clear();
  pressedCell_ = nullptr;
}

void UIScrollList::RebuildCells() {
  cellsNeedRebuild_ = false;
  UIWidget* sample = controls_[kSample];
  // Free-flow cells are taken from the pool as items come into view, so there is nothing to make
  // in advance.
  if (FreeFlow()) {
    if (sample) sample->SetVisible(false);
    return;
  }
  DeleteCells();
  needsLayout_ = true;
  if (!sample) return;
  sample->SetVisible(false);
  // One cell for each place in the window, extra cells included, however many items there are.
  const int32_t count = visCols_ * visRows_;
  cells_.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int32_t i = 0; i < count; ++i)
    if (CELL_DATA* cell = MakeCell()) cells_.push_back(cell);
}

// The callback gets the list, the cell's widget, the item's data and the pointer registered with
// it. Kinds without a callback are passed over silently.
void UIScrollList::Notify(int32_t kind, UIWidget* cell, ITEM_DATA* item) {
  if (kind < 0 || kind >= kNotificationCount || !callbacks_[kind] || !cell || !item) return;
  callbacks_[kind](this, cell, item->data, callbackData_[kind]);
}

// ------------------------------------------------------------ layout

void UIScrollList::Layout() {
  // Lowered before the work, so that a fill callback that adds or refreshes items raises it again
  // for the next frame.
  needsLayout_ = false;
  if (FreeFlow()) LayoutFreeFlow(ScrollOffset());
  else LayoutGrid(ScrollOffset(), Pitch());
}

// The cells form a fixed grid that shifts by less than one pitch; scrolling farther hands the
// items on from cell to cell.
void UIScrollList::LayoutGrid(const math::Vec2& offset, const math::Vec2& pitch) {
  if (cellSize_.x <= 0.0f || cellSize_.y <= 0.0f || cells_.empty()) return;
  const int32_t firstColumn = WholeCount(offset.x, pitch.x), firstRow = WholeCount(offset.y, pitch.y);
  // With a pitch of 105, an offset of 130, a spacing of 5 and no border, the first column is 1 and
  // starts at 105 - 130 + 5 = -20, partly off the left edge.
  const float baseX = static_cast<float>(firstColumn) * pitch.x - offset.x + spacingX_ + originX_;
  const float baseY = static_cast<float>(firstRow) * pitch.y - offset.y + spacingY_ + originY_;
  const int32_t e = (extraCols_ == 2 && borderX_ > kEpsilon) ? 1 : 0;
  const int32_t f = (extraRows_ == 2 && borderY_ > kEpsilon) ? 1 : 0;
  const math::Vec2 size = GetSize();
  // Each cell's previous item, to tell which cells must be filled again.
  std::vector<ITEM_DATA*>& before = previousItems_;
  before.assign(cells_.size(), nullptr);
  // Old links are cleared in a pass of their own. Done in the main loop, this could wipe the link
  // an item had just received from another cell.
  for (size_t i = 0; i < cells_.size(); ++i) {
    before[i] = cells_[i]->item;
    if (cells_[i]->item) cells_[i]->item->cell = nullptr;
  }
  size_t k = 0;
  // Column by column, the order GetItemScreenPos relies on for its cell index. With a border the
  // loop starts at -1, the cell before the first visible one.
  for (int32_t c = -e; c <= visCols_ - e - 1; ++c)
    for (int32_t r = -f; r <= visRows_ - f - 1; ++r) {
      if (k >= cells_.size()) return;
      const size_t cellIndex = k++;
      CELL_DATA* cell = cells_[cellIndex];
      const math::Vec2 pos(baseX + static_cast<float>(c) * pitch.x, baseY + static_cast<float>(r) * pitch.y);
      ITEM_DATA* item = nullptr;
      // A cell entirely outside the list gets no item, so it is hidden and its fill callback isn't
      // called.
      const bool outside = pos.x + cellSize_.x < kEpsilon || pos.x > size.x - kEpsilon ||
                           pos.y + cellSize_.y < kEpsilon || pos.y > size.y - kEpsilon;
      if (!outside) {
        const int32_t index = IndexAt(firstRow + r, firstColumn + c);
        if (index >= 0) item = items_[static_cast<size_t>(index)];
      }
      cell->item = item;
      cell->inUse = item != nullptr;
      if (!cell->widget) continue;
      cell->widget->SetVisible(cell->inUse);
      cell->widget->SetPos(pos);
      if (!item) continue;
      item->cell = cell;
      item->position = pos;
      // Small scroll steps only move widgets. The fill callback runs when the cell's item has
      // changed or was marked by RefreshItem.
      if (item != before[cellIndex] || item->dirty) {
        Notify(kNotifyFill, cell->widget, item);
        item->dirty = false;
      }
    }
}

// Walks through the items with a pen, as cells differ in size, and marks those that touch the
// list. Cells are then taken from the invisible items and given to the visible ones.
void UIScrollList::LayoutFreeFlow(const math::Vec2& offset) {
  const auto n = static_cast<int32_t>(items_.size());
  for (ITEM_DATA* item : items_)
    if (item) item->visible = false;
  const math::Vec2 size = GetSize();
  const bool columnMajor = HasFlag(UseMaxRowCount);
  math::Vec2 pen(spacingX_, spacingY_);
  // A cyclic list goes through the items twice, so that the first ones can follow the last. An
  // empty list has a limit of 0, which also keeps k % n from dividing by zero.
  const int32_t limit = HasFlag(Cyclic) ? 2 * n : n;
  for (int32_t k = 0; k < limit; ++k) {
    const int32_t index = k % n;
    ITEM_DATA* item = items_[static_cast<size_t>(index)];
    if (!item) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    // An item has one cell and can't show twice, so the second round ends at the first item that
    // is already visible.
    if (k >= n && item->visible) break;
    int32_t row = 0, column = 0;
    PlaceOf(index, row, column);
    if (column == 0 && (k == 0 || !HasFlag(CanScrollHorz))) pen.x = originX_ + spacingX_;
    // In the scroll direction the pen is set just once. The second round of a cyclic list comes
    // back to row 0 and has to continue below the last row. The line above does the same for
    // columns.
    if (row == 0 && (k == 0 || !HasFlag(CanScrollVert))) pen.y = originY_ + spacingY_;
    const float columnWidth =
        column < static_cast<int32_t>(colWidths_.size()) ? colWidths_[static_cast<size_t>(column)] : cellSize_.x;
    const float rowHeight =
        row < static_cast<int32_t>(rowHeights_.size()) ? rowHeights_[static_cast<size_t>(row)] : cellSize_.y;
    math::Vec2 pos = pen - offset;
    // An item 80 wide in a column of 120 moves right by 20.
    if (HasFlag(ResizableHorz) && HasFlag(CenterItemHorz)) pos.x += (columnWidth - item->width) * 0.5f;
    if (HasFlag(ResizableVert) && HasFlag(CenterItemVert)) pos.y += (rowHeight - item->height) * 0.5f;
    const bool outside = pos.x + item->width < kEpsilon || pos.x > size.x - kEpsilon ||
                         pos.y + item->height < kEpsilon || pos.y > size.y - kEpsilon;
    if (!outside) {
      item->visible = true;
      item->position = pos;
    } else if (!item->visible) {
      item->position = pos;
    }
    if (!columnMajor) {
      pen.x += columnWidth + spacingX_;
      // The pen goes down a row after the last column; its return to the left happens at the next
      // column 0.
      if (column == totalCols_ - 1) pen.y += rowHeight + spacingY_;
    } else {
      pen.y += rowHeight + spacingY_;
      if (row == totalRows_ - 1) pen.x += columnWidth + spacingX_;
    }
  }
  // Releasing comes before taking, so that cells leaving the window serve the items entering it in
  // the same pass.
  for (ITEM_DATA* item : items_)
    if (item && !item->visible && item->cell) ReleaseCell(item->cell);
  for (ITEM_DATA* item : items_) {
    if (!item || !item->visible) continue;
    if (!item->cell) {
      CELL_DATA* cell = TakeFreeCell();
      // The item stays unshown but visible in the books; the next layout tries again.
      if (!cell) continue;
      cells_.push_back(cell);
      cell->item = item;
      item->cell = cell;
      // A cell from the pool still shows another item, so it must be filled whatever the item's
      // own state.
      item->dirty = true;
    }
    CELL_DATA* cell = item->cell;
    cell->inUse = true;
    cell->widget->SetPos(item->position);
    cell->widget->SetVisible(true);
    if (item->dirty) {
      Notify(kNotifyFill, cell->widget, item);
      item->dirty = false;
    }
  }
}

// Works out which part of each cell lies inside the list, as fractions of the cell, and has cells
// that stick out drawn through their cache with that part alone.
void UIScrollList::ClipCells() {
  if (!HasFlag(SmoothScroll)) return;
  const math::Vec2 lo = GetPosition(), hi = GetPosition() + GetSize();
  for (CELL_DATA* cell : cells_) {
    if (!cell->widget) continue;
    if (!cell->inUse) {
      cell->widget->SetCacheEnabled(false);
      continue;
    }
    const math::Vec2 size = FreeFlow() ? cell->widget->GetSize() : cellSize_;
    const math::Vec2 p = cell->widget->GetPosition();
    cell->clipMin = {0.0f, 0.0f};
    cell->clipMax = {1.0f, 1.0f};
    bool outside = false;
    if (size.x > 0.0f) {
      if (p.x < lo.x - kEpsilon) {
        // A cell 100 wide that starts 30 pixels left of the list gets clipMin.x = 0.3. One that
        // ends 25 pixels past the right edge gets clipMax.x = 0.75.
        cell->clipMin.x = std::clamp((lo.x - p.x) / size.x, 0.0f, 1.0f);
        outside = true;
      }
      if (p.x + size.x > hi.x + kEpsilon) {
        cell->clipMax.x = std::clamp(1.0f - (p.x + size.x - hi.x) / size.x, 0.0f, 1.0f);
        outside = true;
      }
    }
    if (size.y > 0.0f) {
      if (p.y < lo.y - kEpsilon) {
        cell->clipMin.y = std::clamp((lo.y - p.y) / size.y, 0.0f, 1.0f);
        outside = true;
      }
      if (p.y + size.y > hi.y + kEpsilon) {
        cell->clipMax.y = std::clamp(1.0f - (p.y + size.y - hi.y) / size.y, 0.0f, 1.0f);
        outside = true;
      }
    }
    // Cells entirely inside do without the cache and are drawn directly.
    cell->widget->SetCacheEnabled(outside);
    if (outside) cell->widget->SetRenderCache(cell->clipMin, cell->clipMax);
  }
}

void UIScrollList::Sort() {
  needsSorting_ = false;
  if (!sort_ || items_.size() < 2) return;
  // The arguments are swapped on purpose of the callback's meaning: it answers whether its first
  // item belongs after its second, so a plain "less than" sorts in descending order. Equal items
  // keep their order. It must return false for equal items, as std::stable_sort requires a strict
  // ordering.
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const ITEM_DATA* a, const ITEM_DATA* b) { return sort_(b->data, a->data, sortData_); });
  needsLayout_ = true;
  // The widths of columns and heights of rows depend on which items share them, so a new order
  // changes them.
  if (FreeFlow()) needsMeasuring_ = true;
}

// ------------------------------------------------------------ the frame

bool UIScrollList::Tick(float dt) {
  util::ProfilingScope scope("UIScrollList_Tick");
  if (controlsNeedBinding_) BindControls();
  // A hidden list does nothing more, the base class's tick included. The flags stay up, and the
  // work is done once it is visible.
  if (!IsVisible()) return true;
  // The order of these steps matters: sorting decides which items share a line, measuring their
  // sizes may call for Measure, and Measure may call for new cells and a layout.
  if (HasFlag(CanSort) && needsSorting_) Sort();
  if (FreeFlow()) MeasureItems(needsLayout_);
  if (needsMeasuring_ && hasHadItems_) Measure();
  if (cellsNeedRebuild_ && hasHadItems_) RebuildCells();
  // Comes before Layout, which reads the scroll offset.
  bool changed = UpdateScroll(dt);
  if (needsLayout_) {
    Layout();
    changed = true;
  }
  // Clipping needs the final positions, so it follows the layout, and it is skipped in frames
  // where nothing moved.
  if (changed) ClipCells();
  return UIWidget::Tick(dt);
}

// ------------------------------------------------------------ images and fonts

void UIScrollList::UnloadImages() {
  UIWidget::UnloadImages();
  // Pooled cells are not children, so a pass over the tree doesn't reach them. The three methods
  // below visit them for the same reason.
  for (CELL_DATA* cell : freeCells_)
    if (cell->widget) cell->widget->UnloadImages();
}

void UIScrollList::CollectAssets(AssetCatalog& catalog, bool hidden) {
  UIWidget::CollectAssets(catalog, hidden);
  // Pooled cells count as hidden, whatever the list itself is.
  for (CELL_DATA* cell : freeCells_)
    if (cell->widget) cell->widget->CollectAssets(catalog, true);
}

void UIScrollList::ReloadImages() {
  UIWidget::ReloadImages();
  // Without this a cell taken from the pool later would come back without its images.
  for (CELL_DATA* cell : freeCells_)
    if (cell->widget) cell->widget->ReloadImages();
}

void UIScrollList::RefreshFont() {
  UIWidget::RefreshFont();
  for (CELL_DATA* cell : freeCells_)
    if (cell->widget) cell->widget->RefreshFont();
}

// ------------------------------------------------------------ hit tests

bool UIScrollList::HitTestInteractive(const math::Vec2& point) {
  if (UIWidget::HitTestInteractive(point)) return true;
  // A cell may stick out past the edge, but its clipped part must not react to the pointer.
  if (!IsVisible() || !ContainsPoint(point)) return false;
  for (CELL_DATA* cell : cells_)
    if (cell->inUse && cell->widget && cell->widget->HitTestInteractive(point)) return true;
  return false;
}

// Widgets inside the shown cells come first; the list itself answers only if none of them does.
UIWidget* UIScrollList::GetCursorWidget() {
  if (IsVisible())
    for (CELL_DATA* cell : cells_)
      if (cell->inUse && cell->widget && cell->widget->IsShownInTree())
        if (UIWidget* w = cell->widget->GetCursorWidget()) return w;
  return UIWidget::GetCursorWidget();
}

// A callback for selecting, interacting or dragging makes the list interactive even if the base
// class says no. A fill callback alone doesn't, so a list that merely displays lets input pass.
bool UIScrollList::IsInteractive() const {
  return UIWidget::IsInteractive() || callbacks_[kNotifySelect] || callbacks_[kNotifyInteractive] ||
         callbacks_[kNotifyDragOut];
}

}  // namespace ui
