/*
 * Keeps the cells, columns, selection and saved settings of a list that is either a table or a
 * grid. In a table an entry of rows_ is itself the cell of column 0 and holds columns 1 and up in
 * its cells vector; in a grid an entry is a single cell. A header row sits at the front of rows_,
 * and row numbers skip it unless raw is asked for. Many edits just set dirty_, and the getters for
 * counts and row heights call Relayout(false) before they answer.
 */
#include "ui/widgets/ui_list_widget.h"

#include <algorithm>
#include <cmath>

#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

// Case is ignored, and a name that matches none of the three tests, an empty one included, gives
// kTextBottom.
int32_t TextAlignmentFromName(std::string_view name) {
  if (util::EqualsNoCase(name, "right")) return UIListWidget::kTextRight;
  if (util::EqualsNoCase(name, "left")) return UIListWidget::kTextLeft;
  if (util::EqualsNoCase(name, "top")) return UIListWidget::kTextTop;
  return UIListWidget::kTextBottom;
}

const char* TextAlignmentName(int32_t t) {
  switch (t) {
    case UIListWidget::kTextRight: return "right";
    case UIListWidget::kTextLeft: return "left";
    case UIListWidget::kTextTop: return "top";
    default: return "bottom";
  }
}

// The order red, green, blue, alpha matters: PackNearest takes the same four numbers back as x, y,
// z and w.
void WriteColour(WriteLua& w, const char* key, uint32_t c) {
  w.WriteVec4(key, math::ColorRed(c), math::ColorGreen(c), math::ColorBlue(c), math::ColorAlpha(c));
}

// To the nearest step, so that a colour written with six decimals packs
// to the same value again and saved panels do not drift darker.
uint32_t PackNearest(const math::Vec4& c) {
  // For example 127 / 255 is written as 0.498039, and 255 times that is about 126.99995:
  // truncation would give 126, lround gives 127. The clamp keeps a channel inside its 8 bits, so
  // 1.5 becomes 255 and does not spill into its neighbour.
  auto q = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Alpha goes in the top byte, so {1, 0, 0, 1} packs to 0xFFFF0000.
  return (q(c.w) << 24) | (q(c.x) << 16) | (q(c.y) << 8) | q(c.z);
}

}  // namespace

UIListWidget::UIListWidget(std::string name) : UIListWidget(nullptr, std::move(name)) {}

UIListWidget::UIListWidget(UIWidget* parent, std::string name, int32_t listType, uint32_t flags)
    : UIWidget(parent, std::move(name)), listType_(listType), flags_(flags) {
  kind_ = kKindList;
  // At least one column has to exist, because SetupCellText clamps its index to columns_.size() -
  // 1 and then reads that entry.
  columns_.resize(1);
  columnFont_ = dataFont_ = GetTextFontName();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  columnSpacing_ = 5.0f * m.inverseWidth;
  rowSpacing_ = 5.0f * m.inverseHeight;
  // The scroll bars are held as plain pointers, so the list listens for deleted widgets and drops
  // a bar before its pointer dangles.
  if (UIManagerAlive) manager_->GetWidgetEvent(0).Subscribe(this, &UIListWidget::OnWidgetDeleted);
}

UIListWidget::~UIListWidget() {
  // The manager can be gone before the list, hence the test. While it lives, the subscription must
  // end here, or the event would call back with a destroyed owner.
  if (UIManagerAlive) UIManager::Instance().GetWidgetEvent(0).Unsubscribe(this);
}

void UIListWidget::OnWidgetDeleted(UIWidget* widget, void* owner, intptr_t /*value*/) {
  auto* self = static_cast<UIListWidget*>(owner);
  if (self->horzBar_ == widget) self->horzBar_ = nullptr;
  if (self->vertBar_ == widget) self->vertBar_ = nullptr;
}

// Tells only that the settings ask for a header. Whether one exists yet is a separate question,
// which the title methods answer by testing rows_.front()->header.
bool UIListWidget::HasHeaderRow() const { return listType_ == kTable && HasFlag(ColumnHeaders); }

// Prepares the font, scale and alignment of a cell's text block, but not its box or text. A cell
// without an owner must be a ListRow, since the cast relies on it, and the header flag must
// already be set because it chooses the font.
void UIListWidget::SetupCellText(ListCell& cell, int32_t column) {
  const ListRow* row = cell.owner ? cell.owner : static_cast<ListRow*>(&cell);
  cell.block.owner = this;
  cell.block.SetFont(row->header ? columnFont_ : dataFont_);
  cell.block.SetScale(GetTextScale());
  // The clamp gives a style to a column number outside the range: with three columns, 5 uses the
  // last and -1 the first.
  const ListColumn& c = columns_[static_cast<size_t>(std::clamp(column, 0, static_cast<int32_t>(columns_.size()) - 1))];
  // A cell's own alignment wins when it is 0 or more; a negative one means the column's is used.
  cell.block.horzJustify = cell.alignH >= 0 ? cell.alignH : c.alignH;
  cell.block.vertJustify = cell.alignV >= 0 ? cell.alignV : c.alignV;
  cell.block.UpdateOrigin();
}

// Builds a row without inserting it. Text and image name are only stored here, which lets a
// compare callback read them while AddRowCells looks for the place; the text block and the sprite
// are filled after insertion.
std::unique_ptr<ListRow> UIListWidget::MakeRow(std::u16string_view text, const std::string& imageName,
                                               uint32_t colour, bool header) {
  auto row = std::make_unique<ListRow>();
  row->header = header;
  row->text = text;
  row->imageName = imageName;
  row->colour = colour;
  SetupCellText(*row, 0);
  if (listType_ == kTable)
    for (int32_t c = 1; c < columnCount_; ++c) {
      auto cell = std::make_unique<ListCell>();
      cell->owner = row.get();
      cell->colour = colour;
      SetupCellText(*cell, c);
      row->cells.push_back(std::move(cell));
    }
  return row;
}

int32_t UIListWidget::AddRowW(const std::string& utf8, int32_t position) {
  return AddRowCells(util::ToWide(utf8), std::string(), {0.0f, 0.0f}, position);
}

int32_t UIListWidget::AddRow(std::u16string_view text, int32_t position) {
  return AddRowCells(text, std::string(), {0.0f, 0.0f}, position);
}

// A position from 0 up inserts before that data row, and one past the end appends. A negative one
// means the sorted place if there is a comparer and CanSort is set, otherwise the top. The result
// leaves out the header, so it can be handed on to SetCellTextW and SetCellImage.
int32_t UIListWidget::AddRowCells(std::u16string_view text, const std::string& imageName,
                                  const math::Vec2& imageSize, int32_t position) {
  const bool header = HasHeaderRow();
  std::unique_ptr<ListRow> row = MakeRow(text, imageName, dataColour_, false);
  const int32_t count = static_cast<int32_t>(rows_.size());
  int32_t result = -1;
  // Moving out of row leaves it null, which is how the code after the branches knows that a place
  // was found.
  auto insertAt = [&](int32_t index) { rows_.insert(rows_.begin() + index, std::move(row)); };
  if (position >= 0 && position < count) {
    if (!header) {
      insertAt(position);
      result = position;
    } else if (position + 1 < count) {
      // With a header and two data rows count is 3: position 0 inserts at rows_[1] and returns 0,
      // while position 2 fails this test and is appended, returning 4 - 1 - 1 = 2.
      insertAt(position + 1);
      result = position;
    }
  } else if (position < 0 && compare.fn && HasFlag(CanSort)) {
    // The scan starts after the header, so the comparer is not given it here. The test is strictly
    // below zero, so a new row lands after its equals, and one that sorts before none is appended
    // below.
    for (int32_t i = header ? 1 : 0; i < count; ++i)
      if (compare.fn(row.get(), rows_[static_cast<size_t>(i)].get(), this, compare.user) < 0) {
        insertAt(i);
        result = header ? i - 1 : i;
        break;
      }
  } else if (position < 0) {
    if (!header) {
      insertAt(0);
      result = 0;
    } else if (count >= 2) {
      insertAt(1);
      result = 0;
    }
  }
  if (row) {
    rows_.push_back(std::move(row));
    result = static_cast<int32_t>(rows_.size()) - 1 - (header ? 1 : 0);
  }
  // In a grid the result is already an index into rows_, and column -1 makes GetCell take it as
  // such instead of multiplying it by columnCount_.
  const int32_t column = listType_ == kGrid ? -1 : 0;
  if (!text.empty()) SetCellTextW(text, result, column);
  if (!imageName.empty()) SetCellImage(imageName, imageSize, result, column);
  // A bar's value is a fraction from 0 to 1, so -1 cannot equal a real reading.
  lastVertValue_ = -1.0f;
  dirty_ = true;
  return result;
}

// Removes the data rows but leaves the header and the columns. The hover pointers may point into
// the erased rows and must be reset with them.
void UIListWidget::Clear() {
  const bool keepHeader = !rows_.empty() && rows_.front()->header;
  rows_.erase(rows_.begin() + (keepHeader ? 1 : 0), rows_.end());
  hoveredCell_ = nullptr;
  hoveredRow_ = nullptr;
  dirty_ = true;
  lastVertValue_ = -1.0f;
}

// Goes further than Clear: the header goes too, and the columns shrink to one. resize(1) leaves
// the width and alignment of column 0 as they were.
void UIListWidget::DeleteRows() {
  rows_.clear();
  hoveredCell_ = nullptr;
  hoveredRow_ = nullptr;
  columns_.resize(1);
  columnCount_ = 1;
  rowCount_ = 0;
  firstRow_ = firstColumn_ = 0;
  dirty_ = true;
}

bool UIListWidget::AddColumn(const std::string& title) { return AddColumnW(util::ToWide(title)); }

// In a table each existing row gets a cell as well, so that row->cells stays one shorter than
// columns_. In a grid only columnCount_ grows, and columns_ keeps its single entry as the style of
// all cells.
bool UIListWidget::AddColumnW(std::u16string_view title) {
  if (listType_ == kTable) {
    columns_.push_back({0.0f, 0, 0});
    const int32_t index = static_cast<int32_t>(columns_.size()) - 1;
    for (auto& row : rows_) {
      auto cell = std::make_unique<ListCell>();
      cell->owner = row.get();
      cell->colour = dataColour_;
      // The reference is taken before the move, which empties the unique_ptr but leaves the cell
      // at the same address.
      ListCell& ref = *cell;
      row->cells.push_back(std::move(cell));
      SetupCellText(ref, index);
    }
    if (HasFlag(ColumnHeaders) && !rows_.empty() && !title.empty() && rows_.front()->header)
      SetColumnTitleW(index, title);
  }
  ++columnCount_;
  lastHorzValue_ = -1.0f;
  dirty_ = true;
  return true;
}

// Column 0 is refused because its cell is the row object itself. Column n is found at cells[n - 1]
// but at columns_[n], so the two erases use different indexes.
bool UIListWidget::RemoveColumn(int32_t column) {
  if (listType_ != kTable || column < 1 || column >= static_cast<int32_t>(columns_.size())) return false;
  for (auto& row : rows_)
    if (static_cast<int32_t>(row->cells.size()) > column - 1) {
      // The hover pointer has to be dropped before the erase destroys the cell it points to.
      if (hoveredCell_ == row->cells[static_cast<size_t>(column - 1)].get()) hoveredCell_ = nullptr;
      row->cells.erase(row->cells.begin() + (column - 1));
    }
  columns_.erase(columns_.begin() + column);
  --columnCount_;
  lastHorzValue_ = -1.0f;
  dirty_ = true;
  return true;
}

// Gives an empty title when there is no header row or the column lies past its cells; numbers
// below 1 read the first column.
std::u16string UIListWidget::GetColumnTitleW(int32_t column) {
  if (!HasHeaderRow() || rows_.empty() || !rows_.front()->header) return {};
  ListRow& h = *rows_.front();
  if (column < 1) return h.text;
  if (static_cast<int32_t>(h.cells.size()) < column) return {};
  return h.cells[static_cast<size_t>(column - 1)]->text;
}

std::string UIListWidget::GetColumnTitle(int32_t column) { return util::ToUtf8(GetColumnTitleW(column)); }

void UIListWidget::SetColumnTitle(const std::string& title, int32_t column) {
  SetColumnTitleW(column, util::ToWide(title));
}

// Does nothing until a header row stands at the front of rows_, so titles set before that are
// lost.
void UIListWidget::SetColumnTitleW(int32_t column, std::u16string_view title) {
  if (!HasHeaderRow() || rows_.empty() || !rows_.front()->header) return;
  ListRow& h = *rows_.front();
  ListCell* cell = &h;
  if (column >= 1) {
    if (static_cast<int32_t>(h.cells.size()) < column) return;
    cell = h.cells[static_cast<size_t>(column - 1)].get();
  }
  const float height = HasFlag(VariableHeight) ? h.height : rowHeight_;
  cell->text = title;
  cell->block.owner = this;
  cell->block.SetScale(GetTextScale());
  if (cell->width > 0.0f && height > 0.0f) {
    cell->block.SetBox(cell->block.origin, {cell->width, height});
  } else {
    // A cell that has not been laid out has no width yet. It gets a 1 by 1 box for the time being,
    // and dirty_ asks for a layout to give it the real one.
    cell->block.SetBox({0.0f, 0.0f}, {1.0f, 1.0f});
    dirty_ = true;
  }
  cell->block.SetText(title);
}

// Finds the cell for a row and column, or null when the row is out of range. In a grid with four
// columns, row 2 and column 1 give index 2 * 4 + 1 = 9, while a negative column makes row the
// index itself.
ListCell* UIListWidget::GetCell(int32_t row, int32_t column, bool raw) const {
  if (listType_ == kGrid) {
    // The product is computed in 64 bits so that large row numbers fail the range test instead of
    // overflowing.
    const int64_t index = column >= 0 ? static_cast<int64_t>(row) * columnCount_ + column : row;
    if (index < 0 || index >= static_cast<int64_t>(rows_.size())) return nullptr;
    return rows_[static_cast<size_t>(index)].get();
  }
  // With headers on, row 0 becomes rows_[1], and row -1 reaches the header. A raw row number
  // counts the header as row 0.
  if (!raw && HasFlag(ColumnHeaders)) ++row;
  if (row < 0 || row >= static_cast<int32_t>(rows_.size())) return nullptr;
  ListRow* r = rows_[static_cast<size_t>(row)].get();
  if (column <= 0) return r;
  if (static_cast<int32_t>(r->cells.size()) >= column) return r->cells[static_cast<size_t>(column - 1)].get();
  // A column past the row's cells yields the row's own cell, not null, so a write to a missing
  // column lands in column 0.
  return r;
}

void UIListWidget::SetCellText(const std::string& text, int32_t row, int32_t column) {
  SetCellTextW(util::ToWide(text), row, column);
}

float UIListWidget::RowHeightOf(const ListRow& row) const {
  return HasFlag(VariableHeight) ? row.height : rowHeight_;
}

// Stores the text and also sets it in the block, using the box size from the last layout. An
// unknown cell is ignored.
void UIListWidget::SetCellTextW(std::u16string_view text, int32_t row, int32_t column) {
  ListCell* cell = GetCell(row, column);
  if (!cell) return;
  cell->text = text;
  cell->block.owner = this;
  cell->block.SetScale(GetTextScale());
  cell->block.SetBox(cell->block.origin, {cell->width, RowHeightOf(*RowOf(cell))});
  cell->block.SetText(text);
}

void UIListWidget::SetCellImage(const std::string& imageName, const math::Vec2& size, int32_t row, int32_t column) {
  ListCell* cell = GetCell(row, column);
  if (!cell) return;
  cell->imageName = imageName;
  if (imageName.empty()) {
    cell->image.LoadImage(std::string());
  } else {
    cell->image.Load(imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
    // The size replaces the loaded one only when both sides are positive, and it must follow Load
    // to have the last word.
    if (size.x > 0.0f && size.y > 0.0f) cell->image.size = size;
  }
  dirty_ = true;
}

UISprite* UIListWidget::GetCellSprite(int32_t row, int32_t column) const {
  ListCell* c = GetCell(row, column);
  return c ? &c->image : nullptr;
}

// The pointer is stored as given, and CreateInstance copies it unchanged, so a list and its clone
// refer to the same data.
void UIListWidget::SetCellData(void* data, int32_t row, int32_t column) {
  if (ListCell* c = GetCell(row, column)) c->data = data;
}

void* UIListWidget::GetCellData(int32_t row, int32_t column) const {
  ListCell* c = GetCell(row, column);
  return c ? c->data : nullptr;
}

void UIListWidget::SetCellColor(uint32_t colour, int32_t row, int32_t column, bool raw) {
  if (ListCell* c = GetCell(row, column, raw)) c->colour = colour;
}

void UIListWidget::SetSelected(int32_t row, int32_t column, bool on) {
  ListRow* r = RowOf(GetCell(row, column));
  // Nothing happens when the row is already in the wanted state, so selecting a selected row again
  // with another column keeps the first column.
  if (!r || (r->selected >= 0) == on) return;
  if (on) {
    if (!HasFlag(EnableMultiSelect)) ClearSelection();
    // The field holds the selected column, with -1 for an unselected row; a negative column is
    // stored as 0 so that the row still counts as selected.
    r->selected = column < 0 ? 0 : column;
  } else {
    r->selected = -1;
  }
}

void UIListWidget::ClearSelection() {
  for (auto& r : rows_) r->selected = -1;
}

// Compares UTF-16 units by number, so case matters and "Z" (0x5A) sorts before "a" (0x61). When
// one text begins with the other, the shorter comes first. A negative result means that the new
// row belongs before the existing one.
int UIListWidget::CompareRowTexts(ListRow* newRow, ListRow* existing, UIListWidget* /*list*/, void* /*user*/) {
  const std::u16string& a = newRow->text;
  const std::u16string& b = existing->text;
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<uint16_t>(a[i]), y = static_cast<uint16_t>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void UIListWidget::SortRows(bool relayout) {
  const bool header = !rows_.empty() && rows_.front()->header;
  // Needs a comparer, the CanSort flag and at least two data rows, which with a header means three
  // entries.
  if (!compare.fn || !HasFlag(CanSort) || rows_.size() < 2 || (header && rows_.size() < 3)) return;
  std::vector<std::unique_ptr<ListRow>> old;
  old.swap(rows_);
  size_t first = 0;
  if (header) {
    // The header goes back first, and dataStart then keeps it out of the comparisons.
    rows_.push_back(std::move(old.front()));
    first = 1;
  }
  const size_t dataStart = rows_.size();
  for (size_t i = first; i < old.size(); ++i) {
    size_t at = rows_.size();
    // Inserts each row before the first one it sorts strictly below, so equal rows keep their
    // order: b1, a, b2 becomes a, b1, b2. Only the owning pointers move, so the addresses of rows
    // and cells stay valid.
    for (size_t j = dataStart; j < rows_.size(); ++j)
      if (compare.fn(old[i].get(), rows_[j].get(), this, compare.user) < 0) {
        at = j;
        break;
      }
    rows_.insert(rows_.begin() + static_cast<ptrdiff_t>(at), std::move(old[i]));
  }
  if (relayout) dirty_ = true;
}

void UIListWidget::SetDataColor(uint32_t colour, bool force) {
  if (!force && colour == dataColour_) return;
  const uint32_t old = dataColour_;
  dataColour_ = colour;
  for (auto& r : rows_) {
    if (r->header) continue;
    // A cell follows the change only while it still has the old default colour, so colours set one
    // by one survive unless force is given. Header rows are passed over.
    if (force || r->colour == old) r->colour = colour;
    for (auto& c : r->cells)
      if (force || c->colour == old) c->colour = colour;
  }
}

// Header rows are skipped because they use columnFont_. For the others SetupCellText also renews
// the scale and alignment.
void UIListWidget::SetTextStyle(const std::string& fontName) {
  dataFont_ = fontName;
  for (auto& r : rows_) {
    if (r->header) continue;
    SetupCellText(*r, 0);
    for (size_t i = 0; i < r->cells.size(); ++i) SetupCellText(*r->cells[i], static_cast<int32_t>(i) + 1);
  }
  dirty_ = true;
}

// Lays out at once instead of just setting dirty_, since the flags decide how rows and columns are
// measured.
void UIListWidget::SetFlags(uint32_t flags) {
  flags_ = flags;
  Relayout(true);
}

// Ignored unless row heights are fixed and the same for all rows.
void UIListWidget::SetRowHeight(float height) {
  if (HasFlag(FixedRowHeight) && !HasFlag(VariableHeight)) rowHeight_ = height;
}

// The layout runs first so that the height is current. With variable heights a missing row gives
// 0; otherwise the common height is returned whatever the row.
float UIListWidget::GetRowHeight(int32_t row, bool raw) {
  Relayout(false);
  if (!HasFlag(VariableHeight)) return rowHeight_;
  ListRow* r = RowOf(GetCell(row, -1, raw));
  return r ? r->height : 0.0f;
}

// Fixed widths come straight from columns_ without a layout. Automatic ones are read from the
// cells of the first row after it, so an empty list gives 0.
float UIListWidget::GetColumnWidth(int32_t column) {
  if (HasFlag(FixedColumnWidths))
    return column >= 0 && column < static_cast<int32_t>(columns_.size()) ? columns_[static_cast<size_t>(column)].width
                                                                          : 0.0f;
  Relayout(false);
  if (rows_.empty() || column < 0) return 0.0f;
  ListRow& r = *rows_.front();
  if (column == 0) return r.width;
  return static_cast<int32_t>(r.cells.size()) >= column ? r.cells[static_cast<size_t>(column - 1)]->width : 0.0f;
}

int32_t UIListWidget::GetRowCount() {
  Relayout(false);
  return rowCount_;
}

int32_t UIListWidget::GetColumnCount() {
  Relayout(false);
  return columnCount_;
}

bool UIListWidget::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  const bool ok = UIWidget::Setup(name, position, size);
  if (ok) {
    DeleteRows();
    dirty_ = true;
  }
  return ok;
}

// Starts from no flags and no rows and rebuilds both from the table. The order matters: the flags
// decide which later keys are read, and the columns must exist before their widths, alignments and
// titles can be stored.
bool UIListWidget::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  flags_ = 0;
  listType_ = util::EqualsNoCase(script::ReadString(t, "ListType", "table"), "grid") ? kGrid : kTable;
  textAlignment_ = TextAlignmentFromName(script::ReadString(t, "TextAlignmentType", "bottom"));
  static const char* const kBg[4] = {"ItemBgOff", "ItemBgOver", "ItemBgSelected", "ItemBgDisabled"};
  for (int i = 0; i < 4; ++i) {
    const std::string name = script::ReadString(t, kBg[i], "");
    if (name.empty()) itemBackgrounds[i].LoadImage(std::string());
    else itemBackgrounds[i].Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  }
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  rowSpacing_ = script::ReadFloat(t, "RowSpacing", 5.0f * m.inverseWidth);
  columnSpacing_ = script::ReadFloat(t, "ColumnSpacing", 5.0f * m.inverseHeight);
  dataFont_ = script::ReadString(t, "DataFont", GetTextFontName());
  dataColour_ = PackNearest(script::ReadVec4(t, "DataColor", {1.0f, 1.0f, 1.0f, 1.0f}));
  if (script::ReadBool(t, "CanScrollVert", true)) flags_ |= CanScrollVert;
  if (script::ReadBool(t, "CanSort", true)) flags_ |= CanSort;
  // The key says automatic while the flag says fixed, so the test is inverted, as it is for the
  // column width below.
  if (!script::ReadBool(t, "AutoRowHeight", true)) flags_ |= FixedRowHeight;
  const bool autoWidth = script::ReadBool(t, "AutoColumnWidth", true);
  if (!autoWidth) flags_ |= FixedColumnWidths;
  if (script::ReadBool(t, "EnableMultiSelect", false)) flags_ |= EnableMultiSelect;
  if (script::ReadBool(t, "HideControls", false)) flags_ |= HideControls;
  rows_.clear();
  columns_.resize(1);
  columns_[0] = {};
  columnCount_ = 1;
  int32_t wanted = 1;
  if (listType_ == kGrid) {
    if (script::ReadBool(t, "DisableText", false)) flags_ |= DisableText;
    if (autoWidth) wanted = script::ReadInt(t, "ColumnC", 1);
  } else {
    columnFont_ = script::ReadString(t, "ColumnFont", GetTextFontName());
    columnColour_ = PackNearest(script::ReadVec4(t, "ColumnColor", {1.0f, 1.0f, 1.0f, 1.0f}));
    if (script::ReadBool(t, "ColumnHeaders", false)) flags_ |= ColumnHeaders;
    if (script::ReadBool(t, "CanScrollHorz", false)) flags_ |= CanScrollHorz;
    if (script::ReadBool(t, "VariableHeight", false)) flags_ |= VariableHeight;
    if (script::ReadBool(t, "AllowReduceWidth", false)) flags_ |= AllowReduceWidth;
    wanted = script::ReadInt(t, "ColumnC", 1);
  }
  // One column already exists, so a ColumnC of 3 adds two, and values of 1 or less add none.
  for (int32_t i = 1; i < wanted; ++i) AddColumnW(u"");
  if (HasFlag(CanScrollVert)) {
    // Only the bar's name is kept here; barsToBind_ records that there is a name still to be
    // matched to a widget.
    vertBarName_ = script::ReadString(t, "VertScrollBar", "");
    if (!vertBarName_.empty()) barsToBind_ = true;
  }
  if (HasFlag(CanScrollHorz)) {
    horzBarName_ = script::ReadString(t, "HorzScrollBar", "");
    if (!horzBarName_.empty()) barsToBind_ = true;
  }
  if (HasFlag(FixedRowHeight)) rowHeight_ = script::ReadFloat(t, "RowHeight", 0.0f);
  // Table keys carry a number counted from 1, so ColumnWidth1 fills columns_[0]; a grid has one
  // style and uses the keys without a number. A missing alignment leaves the column's default.
  auto readColumn = [&](ListColumn& c, const std::string& suffix) {
    if (HasFlag(FixedColumnWidths)) c.width = script::ReadFloat(t, "ColumnWidth" + suffix, 0.0f);
    const std::string h = script::ReadString(t, "ColumnAlignH" + suffix, "");
    if (!h.empty()) c.alignH = UIText::JustifyFromName(h, false);
    const std::string v = script::ReadString(t, "ColumnAlignV" + suffix, "");
    if (!v.empty()) c.alignV = UIText::JustifyFromName(v, true);
  };
  if (listType_ == kGrid) {
    readColumn(columns_[0], "");
  } else {
    for (size_t i = 0; i < columns_.size(); ++i) readColumn(columns_[i], std::to_string(i + 1));
    if (HasFlag(ColumnHeaders)) {
      // The rows were cleared above and SetColumnTitleW drops titles while there is no header row,
      // so a layout has to come before them.
      Relayout(true);
      for (size_t i = 0; i < columns_.size(); ++i) {
        const std::string title = script::ReadString(t, "ColumnTitle" + std::to_string(i + 1), "");
        if (!title.empty()) SetColumnTitleW(static_cast<int32_t>(i), util::ToWide(title));
      }
    }
  }
  Relayout(true);
  return true;
}

// Writes the settings under the keys that Load reads. Data rows are not written; of the texts only
// the column titles are saved.
bool UIListWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  Relayout(false);
  w.WriteString("ListType", listType_ == kGrid ? "grid" : "table");
  w.WriteString("TextAlignmentType", TextAlignmentName(textAlignment_));
  static const char* const kBg[4] = {"ItemBgOff", "ItemBgOver", "ItemBgSelected", "ItemBgDisabled"};
  // Only the file title of each background is saved, not its path.
  for (int i = 0; i < 4; ++i)
    w.WriteString(kBg[i], itemBackgrounds[i].name.empty() ? std::string() : util::GetFileTitle(itemBackgrounds[i].name));
  w.WriteFloat("RowSpacing", rowSpacing_);
  w.WriteFloat("ColumnSpacing", columnSpacing_);
  if (!dataFont_.empty()) w.WriteString("DataFont", dataFont_);
  WriteColour(w, "DataColor", dataColour_);
  w.WriteInt("CanScrollVert", HasFlag(CanScrollVert));
  w.WriteInt("CanSort", HasFlag(CanSort));
  w.WriteInt("AutoRowHeight", !HasFlag(FixedRowHeight));
  w.WriteInt("EnableMultiSelect", HasFlag(EnableMultiSelect));
  w.WriteInt("HideControls", HasFlag(HideControls));
  if (listType_ == kGrid) {
    w.WriteInt("DisableText", HasFlag(DisableText));
  } else {
    if (!columnFont_.empty()) w.WriteString("ColumnFont", columnFont_);
    WriteColour(w, "ColumnColor", columnColour_);
    w.WriteInt("ColumnHeaders", HasFlag(ColumnHeaders));
    w.WriteInt("CanScrollHorz", HasFlag(CanScrollHorz));
    w.WriteInt("AutoColumnWidth", !HasFlag(FixedColumnWidths));
    w.WriteInt("VariableHeight", HasFlag(VariableHeight));
    w.WriteInt("AllowReduceWidth", HasFlag(AllowReduceWidth));
    w.WriteInt("ColumnC", columnCount_);
  }
  // The name of the bound bar comes first. Without one the name from loading is written, so a
  // reference that was never bound survives saving.
  if (HasFlag(CanScrollVert)) w.WriteString("VertScrollBar", vertBar_ ? vertBar_->GetName() : vertBarName_);
  if (HasFlag(CanScrollHorz)) w.WriteString("HorzScrollBar", horzBar_ ? horzBar_->GetName() : horzBarName_);
  if (HasFlag(FixedRowHeight)) w.WriteFloat("RowHeight", rowHeight_);
  auto writeColumn = [&](const ListColumn& c, const std::string& suffix) {
    if (HasFlag(FixedColumnWidths)) w.WriteFloat("ColumnWidth" + suffix, c.width);
    w.WriteString("ColumnAlignH" + suffix, UIText::JustifyName(c.alignH, false));
    w.WriteString("ColumnAlignV" + suffix, UIText::JustifyName(c.alignV, true));
  };
  if (listType_ == kGrid) {
    writeColumn(columns_[0], "");
  } else {
    for (size_t i = 0; i < columns_.size(); ++i) {
      const std::string n = std::to_string(i + 1);
      if (HasFlag(ColumnHeaders)) w.WriteString("ColumnTitle" + n, GetColumnTitle(static_cast<int32_t>(i)));
      writeColumn(columns_[i], n);
    }
  }
  return true;
}

// Clones the settings, callbacks and cells. The columns are copied before the cells because
// SetupCellText on the clone reads its alignments from them.
UIWidget* UIListWidget::CreateInstance() {
  auto* copy = new UIListWidget(parent_, MakeCloneName(), listType_, flags_);
  CopyBase(this, copy);
  copy->dirty_ = true;
  copy->columnFont_ = columnFont_;
  copy->dataFont_ = dataFont_;
  copy->columnSpacing_ = columnSpacing_;
  copy->rowSpacing_ = rowSpacing_;
  copy->rowHeight_ = rowHeight_;
  copy->firstRow_ = firstRow_;
  copy->firstColumn_ = firstColumn_;
  copy->horzBarName_ = horzBarName_;
  copy->vertBarName_ = vertBarName_;
  copy->barsToBind_ = barsToBind_;
  // Both lists point to the same bars. The clone's constructor has made its own subscription to
  // the deletion event, so each list clears its own pointers.
  copy->horzBar_ = horzBar_;
  copy->vertBar_ = vertBar_;
  copy->lastHorzValue_ = lastHorzValue_;
  copy->lastVertValue_ = lastVertValue_;
  copy->columnCount_ = columnCount_;
  copy->columns_ = columns_;
  copy->compare = compare;
  copy->onSelect = onSelect;
  copy->rowPreDraw = rowPreDraw;
  copy->rowPostDraw = rowPostDraw;
  copy->cellPreDraw = cellPreDraw;
  copy->cellPostDraw = cellPostDraw;
  copy->onMouseDown = onMouseDown;
  copy->selectDelegate = selectDelegate;
  copy->rowPreDelegate = rowPreDelegate;
  copy->rowPostDelegate = rowPostDelegate;
  for (int i = 0; i < 4; ++i)
    if (!itemBackgrounds[i].name.empty())
      copy->itemBackgrounds[i].Load(itemBackgrounds[i].name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  auto copyCell = [&](const ListCell& from, ListCell& to, int32_t column) {
    to.text = from.text;
    to.imageName = from.imageName;
    if (!from.imageName.empty()) {
      to.image.Load(from.imageName, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
      // An image may have been given its own size through SetCellImage, so the size is copied
      // after Load.
      to.image.size = from.image.size;
    }
    to.data = from.data;
    to.alignH = from.alignH;
    to.alignV = from.alignV;
    copy->SetupCellText(to, column);
    to.block.SetScale(copy->GetTextScale());
    to.block.SetText(from.text);
  };
  for (const auto& r : rows_) {
    auto row = std::make_unique<ListRow>();
    // The header flag is set before copyCell, as SetupCellText uses it to choose between the
    // column font and the data font.
    row->header = r->header;
    copyCell(*r, *row, 0);
    for (size_t i = 0; i < r->cells.size(); ++i) {
      auto cell = std::make_unique<ListCell>();
      cell->owner = row.get();
      copyCell(*r->cells[i], *cell, static_cast<int32_t>(i) + 1);
      row->cells.push_back(std::move(cell));
    }
    copy->rows_.push_back(std::move(row));
  }
  copy->Relayout(true);
  return copy;
}

// Sprites without an image name are skipped, and dirty_ is set so that the next layout sees the
// reloaded images.
void UIListWidget::ReloadImages() {
  UIWidget::ReloadImages();
  for (UISprite& s : itemBackgrounds)
    if (!s.name.empty()) s.ReloadImage();
  for (auto& r : rows_) {
    if (!r->imageName.empty()) r->image.ReloadImage();
    for (auto& c : r->cells)
      if (!c->imageName.empty()) c->image.ReloadImage();
  }
  dirty_ = true;
}

void UIListWidget::RefreshFont() {
  UIWidget::RefreshFont();
  for (auto& r : rows_) {
    // Each block is given its own font name again, so header and data rows keep their different
    // fonts while the font is looked up anew.
    r->block.SetFont(r->block.GetFontName());
    for (auto& c : r->cells) c->block.SetFont(c->block.GetFontName());
  }
  dirty_ = true;
}

// Refreshes the blocks of the header and data rows alike, column 0 through the row and the others
// through its cells.
void UIListWidget::RefreshText() {
  UIWidget::RefreshText();
  for (auto& r : rows_) {
    r->block.Refresh();
    for (auto& c : r->cells) c->block.Refresh();
  }
}

}  // namespace ui
