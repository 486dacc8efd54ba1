// The list on screen: measuring and laying out rows and columns, scrolling
// with two bound scroll bars, hit testing, pointer input and drawing.

#include <algorithm>
#include <cmath>

#include "ui/fonts/font.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_services.h"
#include "ui/widgets/ui_kind_access.h"
#include "ui/widgets/ui_list_widget.h"

namespace ui {

namespace {
// Absolute tolerance that absorbs float rounding, for counts in FitCount and for positions in
// Render.
constexpr float kListEpsilon = 0.00001f;
}

// Counts the whole pitches that fit, rounding up only when the quotient is a hair below an
// integer. A length of 100 with a pitch of 30 gives 3, while a quotient of 4.999995 gives 5. A
// pitch near zero gives 0 and avoids the division.
int32_t UIListWidget::FitCount(float length, float pitch) {
  if (std::fabs(pitch) <= kListEpsilon) return 0;
  const float q = length / pitch;
  const float up = std::ceil(q);
  if (std::fabs(up - q) <= kListEpsilon) return static_cast<int32_t>(up);
  return static_cast<int32_t>(q);
}

int32_t UIListWidget::CountDataRows() const {
  int32_t n = 0;
  for (const auto& r : rows_)
    if (!r->header) ++n;
  return n;
}

// Width and height are running maxima: the caller passes the same variables for cell after cell,
// and each call can only raise them.
void UIListWidget::MeasureCell(ListCell& cell, float& width, float& height) {
  // A fixed size counts only once it is positive. With FixedRowHeight and a height of 0, the first
  // cell with some height sets it and later cells leave it alone.
  const bool fixedH = height > 0.0f && HasFlag(FixedRowHeight);
  const bool fixedW = width > 0.0f && HasFlag(FixedColumnWidths);
  if (fixedH && fixedW) return;
  float w = 0.0f, h = 0.0f;
  const bool hasImage = cell.image.HasImage();
  const math::Vec2 is = hasImage ? cell.image.size : math::Vec2{0.0f, 0.0f};
  w = is.x;
  h = is.y;
  if (!cell.text.empty() && (listType_ == kTable || !HasFlag(DisableText))) {
    const float line = cell.block.GetFont() ? cell.block.GetFont()->GetLineHeight() : 0.0f;
    cell.block.SetScale(GetTextScale());
    // A fixed dimension limits the text box; a free one gets the whole list's extent, so long text
    // is measured against the list and not against its column.
    cell.block.SetBox({0.0f, 0.0f}, {fixedW ? width : GetSize().x, fixedH ? height : GetSize().y});
    cell.block.SetText(cell.text);
    const math::Vec2 t = cell.block.textSize, b = cell.block.border;
    if (textAlignment_ == kTextRight || textAlignment_ == kTextLeft) {
      // Beside an image the text gets at least the image's width. Image 16, text 40 and border 2
      // give 16 + 44 = 60; a text of 5 gives 16 + 16 = 32.
      w = is.x + std::max(t.x + 2.0f * b.x, is.x);
      h = std::max({is.y, t.y + 2.0f * b.y, line});
    } else {
      w = std::max(is.x, t.x + 2.0f * b.x);
      h = is.y + std::max(t.y + 2.0f * b.y, line);
    }
  }
  if (!fixedW) width = std::max(width, w);
  if (!fixedH) height = std::max(height, h);
}

// Works in passes that depend on each other: header row, measuring, column scaling, copying widths
// to cells, then counts. columns_ must hold at least one entry, since columns_[0] is read
// unconditionally.
void UIListWidget::Relayout(bool force) {
  if (!force && !dirty_) return;
  dirty_ = false;
  if (HasHeaderRow()) {
    // The header has to be in place before measuring, so that its titles take part in the column
    // widths.
    if (rows_.empty() || !rows_.front()->header) rows_.insert(rows_.begin(), MakeRow(u"", "", columnColour_, true));
  } else if (!rows_.empty() && rows_.front()->header) {
    // The hover pointers would dangle once the row is erased.
    if (hoveredRow_ == rows_.front().get()) hoveredRow_ = nullptr, hoveredCell_ = nullptr;
    rows_.erase(rows_.begin());
  }
  // MeasureCell never lowers a size, so without this reset, and the one for the columns, a list
  // could not shrink after its contents did.
  if (!HasFlag(FixedRowHeight)) rowHeight_ = 0.0f;
  if (!HasFlag(FixedColumnWidths))
    for (ListColumn& c : columns_) c.width = 0.0f;
  for (auto& r : rows_) {
    // Rows either all raise the shared height or, under VariableHeight, each raise their own.
    float* height = &rowHeight_;
    if (HasFlag(VariableHeight)) {
      r->height = 0.0f;
      height = &r->height;
    }
    MeasureCell(*r, columns_[0].width, *height);
    if (listType_ == kTable)
      for (size_t i = 0; i < r->cells.size() && i + 1 < columns_.size(); ++i)
        MeasureCell(*r->cells[i], columns_[i + 1].width, *height);
  }
  const float listWidth = GetSize().x;
  if (!HasFlag(FixedColumnWidths)) {
    if (listType_ == kGrid) {
      if (columnCount_ > 0)
        columns_[0].width =
            (listWidth - columnSpacing_ * static_cast<float>(columnCount_ - 1)) / static_cast<float>(columnCount_);
    } else {
      float total = 0.0f;
      for (const ListColumn& c : columns_) total += c.width;
      // Narrow columns are stretched to fill the list; wide ones are squeezed only under
      // AllowReduceWidth. A total of 0 is left alone because it is the divisor.
      if (total > 0.0f && (HasFlag(AllowReduceWidth) || total < listWidth)) {
        // The gaps keep their size and only the columns scale. List 300, two columns of 50 and
        // spacing 10 give k = 290 / 100 = 2.9, so 145 + 10 + 145 fills the 300.
        const float k = (listWidth - columnSpacing_ * static_cast<float>(columns_.size() - 1)) / total;
        for (ListColumn& c : columns_) c.width *= k;
      }
    }
  }
  for (auto& r : rows_) {
    r->width = columns_[0].width;
    if (listType_ == kTable)
      for (size_t i = 0; i < r->cells.size(); ++i)
        r->cells[i]->width = i + 1 < columns_.size() ? columns_[i + 1].width : 0.0f;
  }
  if (listType_ == kGrid) {
    if (HasFlag(FixedColumnWidths)) {
      const float w = columns_[0].width;
      int32_t count = 0;
      float rest = listWidth - w;
      // Yields at least one column even if the item is wider than the list. List 110, item 30 and
      // spacing 5 leave 80, 45, 10, then -25, so 3 columns. The cap ends the loop when item and
      // spacing add up to 0.
      while ((rest > 0.0f || count == 0) && count < 100000) {
        ++count;
        rest -= w + columnSpacing_;
      }
      columnCount_ = count;
    }
    const int32_t items = static_cast<int32_t>(rows_.size());
    // Rounds up so that a partly filled last line counts: 7 items in 3 columns make 3 lines.
    rowCount_ = columnCount_ > 0 ? (items + columnCount_ - 1) / columnCount_ : 0;
  } else {
    rowCount_ = static_cast<int32_t>(rows_.size()) - (HasFlag(ColumnHeaders) ? 1 : 0);
  }
  firstRow_ = std::clamp(firstRow_, 0, std::max(rowCount_ - 1, 0));
  firstColumn_ = std::clamp(firstColumn_, 0, std::max(columnCount_ - 1, 0));
}

// Maps a position on screen to a row. In a scrolled table with headers, slot 0 stays the header
// and the rest move down by one: with firstRow_ 5, slots 0, 1, 2 give rows 0, 5, 6. Returns null
// outside rows_.
ListRow* UIListWidget::SlotRow(int32_t slot) const {
  int32_t index = firstRow_ + slot;
  if (listType_ == kTable && HasFlag(ColumnHeaders) && firstRow_ >= 1) index = slot == 0 ? 0 : firstRow_ + slot - 1;
  if (index < 0 || index >= static_cast<int32_t>(rows_.size())) return nullptr;
  return rows_[static_cast<size_t>(index)].get();
}

// Counts slots from the given first row, the header included. Only the VariableHeight path depends
// on that row; equal heights need a single division.
int32_t UIListWidget::GetVisibleRowCount(int32_t first) {
  Relayout(false);
  const float listHeight = GetSize().y;
  if (!rows_.empty() && HasFlag(VariableHeight)) {
    float rest = listHeight, tallest = -1.0f;
    int32_t n = 0;
    const int32_t saved = firstRow_;
    // SlotRow reads firstRow_, so it is lent the requested value for the loop and restored
    // afterwards. The Relayout above has to run before the value is saved, since it may clamp it.
    firstRow_ = first;
    for (int32_t i = first; i < static_cast<int32_t>(rows_.size()); ++i) {
      const ListRow* r = SlotRow(i - first);
      if (!r) break;
      const float pitch = r->height + rowSpacing_;
      tallest = std::max(tallest, pitch);
      rest -= pitch;
      if (rest < 0.0f) break;
      ++n;
    }
    firstRow_ = saved;
    // Space below the last row is counted in rows of the tallest pitch seen. Height 100 with
    // pitches 20, 30 and 10 leaves 40, so the count goes from 3 to 4. After an early break the
    // rest is negative and nothing is added.
    while (tallest > 0.0f && tallest < rest) {
      ++n;
      rest -= tallest;
    }
    return n;
  }
  if (rowHeight_ > 0.0f) return FitCount(listHeight, rowHeight_ + rowSpacing_);
  // With nothing measured yet, as in an empty list, the data font's line height stands in for the
  // row height.
  if (!dataFont_.empty())
    if (Font* f = FontManager::Instance().Find(dataFont_)) return FitCount(listHeight, f->GetLineHeight() + rowSpacing_);
  return 0;
}

// Each column is counted together with the spacing after it, and the count ends at the first one
// that passes the list's width. A negative first column is taken as 0.
int32_t UIListWidget::GetVisibleColumnCount(int32_t first) {
  Relayout(false);
  float sum = 0.0f;
  int32_t n = 0;
  for (int32_t i = std::max(first, 0); i < static_cast<int32_t>(columns_.size()); ++i) {
    sum += columns_[static_cast<size_t>(i)].width + columnSpacing_;
    if (sum > GetSize().x) break;
    ++n;
  }
  return n;
}

// Ignored without CanScrollVert. Only the lower bound is enforced here; Relayout and Render apply
// the upper one.
void UIListWidget::SetFirstRow(int32_t n) {
  if (HasFlag(CanScrollVert)) firstRow_ = std::max(n, 0);
}

void UIListWidget::SetFirstColumn(int32_t n) {
  if (listType_ == kTable && HasFlag(CanScrollHorz)) firstColumn_ = std::max(n, 0);
}

int32_t UIListWidget::ScrollToBottom() {
  if (!HasFlag(CanScrollVert) || rows_.empty()) return 0;
  Relayout(false);
  int32_t first = static_cast<int32_t>(rows_.size()) - 1;
  int32_t need = HasFlag(ColumnHeaders) ? 2 : 1;
  if (rows_.size() < 2) return first;
  // Moves the first row up while everything from it to the end still fits. With 10 rows, no header
  // and room for 4, it stops at first 5 with need 5, so the result is 6 and rows 6 to 9 show. A
  // header starts need at 2 because it takes a slot itself.
  while (GetVisibleRowCount(first) >= need) {
    --first;
    ++need;
    if (first < 1) return first;
  }
  firstRow_ = first + 1;
  return firstRow_;
}

// Disabled wins over selected, and selected over hovered. Selection and hover come from the row
// and so colour all its cells, while enabled is judged cell by cell.
void UIListWidget::UpdateCellStates() {
  for (auto& r : rows_) {
    auto stateOf = [&](const ListCell& c) {
      if (!c.enabled) return 3;
      if (r->selected >= 0) return 2;
      if (r.get() == hoveredRow_) return 1;
      return 0;
    };
    r->state = stateOf(*r);
    for (auto& c : r->cells) c->state = stateOf(*c);
  }
}

bool UIListWidget::Tick(float dt) {
  // Sliders are looked up here by name, once per request, rather than when the name is set,
  // because the list finds them through its root.
  if (barsToBind_) {
    UIWidget* root = GetRoot();
    if (HasFlag(CanScrollHorz) && !horzBarName_.empty())
      horzBar_ = root ? root->FindChildOfKind(horzBarName_, kKindSlider) : nullptr;
    if (HasFlag(CanScrollVert) && !vertBarName_.empty()) {
      UIWidget* bar = root ? root->FindChild(vertBarName_) : nullptr;
      // A widget with the right name but another kind is not accepted as the vertical slider.
      vertBar_ = bar && bar->GetKind() == kKindVerSlider ? bar : nullptr;
    }
    barsToBind_ = false;
    // Makes the branches below write the list's position to the newly found sliders before reading
    // from them.
    lastHorzValue_ = lastVertValue_ = -1.0f;
  }
  if (!UIWidget::Tick(dt)) return false;
  UpdateCellStates();
  for (UISprite& s : itemBackgrounds) s.Tick(dt);
  for (auto& r : rows_) {
    r->image.Tick(dt);
    for (auto& c : r->cells) c->image.Tick(dt);
  }
  if (vertBar_ && HasFlag(CanScrollVert)) {
    const float v = GetSliderValue(vertBar_);
    // The slider is followed only when its value changes, so a position set in code stands until
    // the user moves it.
    if (v != lastVertValue_) {
      int32_t range = (listType_ == kGrid ? GetRowCount() : CountDataRows()) - GetVisibleRowCount(firstRow_);
      if (listType_ == kTable && HasFlag(ColumnHeaders)) ++range;
      if (lastVertValue_ < 0.0f) {
        SetSliderValue(vertBar_, range < 1 ? 0.0f : static_cast<float>(firstRow_) / static_cast<float>(range));
        // Reads the value back instead of keeping the one sent, so any adjustment by the slider is
        // not mistaken for a move on the next tick.
        lastVertValue_ = GetSliderValue(vertBar_);
      } else {
        // Rounds to the nearest step: a range of 20 at 0.27 gives floor(5.4 + 0.5) = 5. If
        // everything fits, the range may be negative, and SetFirstRow turns the result into 0.
        int32_t row = static_cast<int32_t>(std::floor(static_cast<float>(range) * v + 0.5f));
        if (listType_ == kGrid) row *= GetColumnCount();
        SetFirstRow(row);
        lastVertValue_ = v;
      }
    }
  }
  if (horzBar_ && HasFlag(CanScrollHorz) && listType_ == kTable) {
    const float v = GetSliderValue(horzBar_);
    if (v != lastHorzValue_) {
      const int32_t range = GetColumnCount() - GetVisibleColumnCount(firstColumn_);
      if (lastHorzValue_ < 0.0f) {
        SetSliderValue(horzBar_, range < 1 ? 0.0f : static_cast<float>(firstColumn_) / static_cast<float>(range));
        lastHorzValue_ = GetSliderValue(horzBar_);
      } else {
        SetFirstColumn(static_cast<int32_t>(std::floor(static_cast<float>(range) * v + 0.5f)));
        lastHorzValue_ = v;
      }
    }
  }
  return true;
}

// Walks the layout from the first visible row, as drawing does. Headers, the gaps between rows and
// points outside the list all give null.
ListCell* UIListWidget::RowAtPoint(const math::Vec2& p) {
  const math::Vec2 pos = GetPosition(), size = GetSize();
  if (p.x < pos.x || p.x > pos.x + size.x || p.y < pos.y || p.y > pos.y + size.y) return nullptr;
  Relayout(false);
  const float bottom = pos.y + size.y;
  if (listType_ == kTable) {
    float y = pos.y;
    for (int32_t s = 0;; ++s) {
      // Bounds the otherwise endless loop, even if rows and spacing have no height.
      if (firstRow_ + s >= static_cast<int32_t>(rows_.size())) return nullptr;
      ListRow* r = SlotRow(s);
      if (!r) return nullptr;
      const float h = HasFlag(VariableHeight) ? r->height : rowHeight_;
      if (p.y >= y && p.y < y + h) {
        // The header pinned in slot 0 covers this spot, so no data row can be hit here.
        if (s == 0 && HasFlag(ColumnHeaders) && firstRow_ >= 1) return nullptr;
        return r->header ? nullptr : r;
      }
      if (bottom <= y + h) return nullptr;
      y += h + rowSpacing_;
    }
  }
  const float w = columns_[0].width;
  for (int32_t line = 0; line < rowCount_; ++line) {
    const float top = pos.y + static_cast<float>(line) * (rowHeight_ + rowSpacing_);
    for (int32_t c = 0; c < columnCount_; ++c) {
      const int32_t index = columnCount_ * line + firstRow_ + c;
      if (index >= static_cast<int32_t>(rows_.size())) return nullptr;
      const float left = pos.x + static_cast<float>(c) * (w + columnSpacing_);
      if (p.x >= left && p.x <= left + w && p.y >= top && p.y < top + rowHeight_) {
        ListRow* r = rows_[static_cast<size_t>(index)].get();
        return r->header ? nullptr : r;
      }
    }
    if (bottom <= top + rowHeight_) return nullptr;
  }
  return nullptr;
}

// Left of the first column's right edge the hit is the row itself, which is also the answer when
// it has no further cells.
ListCell* UIListWidget::CellAtPoint(const math::Vec2& p) {
  ListRow* row = RowOf(RowAtPoint(p));
  if (!row) return nullptr;
  float x = GetPosition().x + row->width;
  if (!row->cells.empty() && p.x >= x) {
    for (auto& c : row->cells) {
      // The gap before a cell belongs to that cell, and anything past the last one to the last.
      // With widths 50, 40, 40 and spacing 10, x = 55 hits cells[0] and x = 100 hits cells[1].
      x += c->width + columnSpacing_;
      if (p.x < x) return c.get();
    }
    return row->cells.back().get();
  }
  return row;
}

bool UIListWidget::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  const bool result = UIWidget::OnMouseMove(previous, position);
  // Hover is tracked by row, so hoveredCell_ holds the row's own first cell whichever column is
  // under the pointer.
  hoveredCell_ = RowAtPoint(position);
  hoveredRow_ = RowOf(hoveredCell_);
  return result;
}

bool UIListWidget::OnMouseDown(const math::Vec2& position, int32_t button) {
  const bool result = UIWidget::OnMouseDown(position, button);
  if (button == 0) {
    // Hover is worked out again so that the hook gets the row under this press, not the one from
    // the last move.
    hoveredCell_ = RowAtPoint(position);
    hoveredRow_ = RowOf(hoveredCell_);
    if (hoveredRow_ && onMouseDown.fn) onMouseDown.fn(hoveredRow_, position, 0, this, onMouseDown.user);
  }
  return result;
}

bool UIListWidget::OnMouseUp(const math::Vec2& position, int32_t button) {
  if (!IsActive() || !IsVisible()) return false;
  const bool result = UIWidget::OnMouseUp(position, button);
  ListCell* cell = CellAtPoint(position);
  if (!cell) return result;
  // A disabled cell ends the call before any selection changes, even if the rest of its row is
  // enabled.
  if (!cell->enabled) return false;
  // With single selection the other rows are cleared silently; the hooks hear only about the
  // clicked cell.
  if (!HasFlag(EnableMultiSelect)) {
    ListRow* keep = RowOf(cell);
    for (auto& r : rows_)
      if (r.get() != keep) r->selected = -1;
  }
  ListRow* row = RowOf(cell);
  row->selected = row->selected < 0 ? 0 : -1;
  // Overrides the toggle: without EnableMultiSelect, clicking a selected row leaves it selected
  // and reports it as such again.
  if (!HasFlag(EnableMultiSelect)) row->selected = 0;
  const bool selected = row->selected >= 0;
  // The sound is played only if someone listens for selections.
  if (onSelect.fn || selectDelegate) GetUIServices().PlaySound("button_press");
  if (onSelect.fn) onSelect.fn(cell, selected, this, onSelect.user);
  if (selectDelegate) selectDelegate(cell, selected, this);
  return result;
}

// Places the image first and then fits the text box around it, since the box is computed from ip
// and isz. Alignment comes from the column, whose index is clamped into columns_.
void UIListWidget::DrawCell(ListCell& cell, const math::Vec2& p, const math::Vec2& s, int32_t column) {
  const ListColumn& col = columns_[static_cast<size_t>(std::clamp(column, 0, static_cast<int32_t>(columns_.size()) - 1))];
  const int32_t aH = col.alignH, aV = col.alignV;
  if (cellPreDraw.fn) cellPreDraw.fn(&cell, p, s, this, cellPreDraw.user);
  float line = 0.0f;
  const bool drawText =
      !cell.text.empty() && (listType_ == kTable || !HasFlag(DisableText)) && cell.block.GetFont() != nullptr;
  // Stays 0 when no text is drawn, so an image alone is aligned within the full cell height.
  if (drawText) line = cell.block.GetFont()->GetLineHeight();
  math::Vec2 ip, isz;
  const bool hasImage = cell.image.HasImage();
  if (hasImage) {
    isz = cell.image.size;
    const float top = textAlignment_ == kTextTop ? line : 0.0f;
    const float below = textAlignment_ == kTextBottom ? line : 0.0f;
    if (aH == 1) {
      ip.x = p.x;
    } else if (aH == 2) {
      ip.x = p.x + s.x - isz.x;
    } else {
      // Shifts a centred image by half the text's width so that the pair is centred. Cell 100,
      // image 20 and text 40 on the left without border put the image at 40 + 20 = 60 and the text
      // at 20 to 60, so both span 20 to 80.
      const float half = drawText ? cell.block.textSize.x / 2.0f + cell.block.border.x : 0.0f;
      ip.x = (s.x - isz.x) / 2.0f + p.x;
      if (textAlignment_ == kTextLeft) ip.x += half;
      else if (textAlignment_ == kTextRight) ip.x -= half;
    }
    if (aV == 1) ip.y = p.y + top;
    else if (aV == 2) ip.y = p.y + s.y - isz.y - below;
    else ip.y = p.y + top + (s.y - isz.y - below) / 2.0f;
    cell.image.pos = ip;
    cell.image.Draw();
  }
  if (drawText) {
    UIText& b = cell.block;
    b.colour = cell.colour;
    if (!hasImage) {
      // Text without an image fills the cell and keeps the justification its block already has.
      b.SetBox(p, s);
    } else if (textAlignment_ == kTextRight) {
      b.vertJustify = UIText::kJustifyCentre;
      b.horzJustify = UIText::kJustifyStart;
      // The small minimum keeps the box width positive when the image reaches the cell's right
      // edge.
      b.SetBox({ip.x + isz.x, p.y}, {std::max(p.x + s.x - (ip.x + isz.x), 0.01f), std::max(line, s.y)});
    } else if (textAlignment_ == kTextLeft) {
      b.vertJustify = UIText::kJustifyCentre;
      b.horzJustify = UIText::kJustifyEnd;
      b.SetBox(p, {std::max(ip.x - p.x, 0.01f), std::max(line, s.y)});
    } else if (textAlignment_ == kTextTop) {
      b.horzJustify = UIText::kJustifyCentre;
      b.vertJustify = UIText::kJustifyEnd;
      b.SetBox(p, {s.x, std::max(line, ip.y - p.y)});
    } else {
      b.vertJustify = UIText::kJustifyStart;
      // Hands the column's code straight to the text block, so the values 0, 1 and 2 of alignH
      // have to agree with UIText's justify constants.
      b.horzJustify = aH;
      b.SetBox({p.x, p.y + isz.y}, {s.x, line});
    }
    // The four sprites are shared by all cells, so position and size are set again for every draw.
    // The background comes after the box, whose origin it uses, and before the text, which must
    // lie on top. A cell without drawn text gets none.
    UISprite& bg = itemBackgrounds[std::clamp(cell.state, 0, 3)];
    if (bg.HasImage()) {
      bg.pos = b.origin;
      bg.size = {b.textSize.x + 2.0f * b.border.x, s.y};
      bg.Draw();
    }
    b.Render({0.0f, 0.0f}, 1.0f);
  }
  if (cellPostDraw.fn) cellPostDraw.fn(&cell, p, s, this, cellPostDraw.user);
}

bool UIListWidget::Render(bool force) {
  // Being scrolled already means there is more to see; the loops below also set these when
  // something does not fit.
  bool horzMore = firstColumn_ > 0, vertMore = firstRow_ > 0;
  const bool drawn = UIWidget::Render(force);
  if (drawn) {
    Relayout(false);
    firstRow_ = std::min(firstRow_, static_cast<int32_t>(rows_.size()));
    const math::Vec2 pos = GetPosition(), size = GetSize();
    const float x0 = pos.x, right = pos.x + size.x, bottom = pos.y + size.y;
    float x = x0, y = pos.y, height = rowHeight_;
    int32_t count = 0;
    // Follows the same mapping as SlotRow, so a point on screen hits the row that is drawn there.
    const bool headerShift = listType_ == kTable && HasFlag(ColumnHeaders) && firstRow_ > 0;
    for (int32_t i = firstRow_; i < static_cast<int32_t>(rows_.size()); ++i) {
      ListRow& row = *rows_[static_cast<size_t>(headerShift ? (i == firstRow_ ? 0 : i - 1) : i)];
      float width = row.width;
      if (listType_ == kTable && HasFlag(VariableHeight)) height = row.height;
      // The first row is drawn even if it is taller than the list; later ones must fit whole. At
      // list height 100 and row height 20, y = 80 passes thanks to the tolerance and y = 100 ends
      // the loop.
      if (count > 0 && !(-kListEpsilon < y && y < bottom - height + kListEpsilon)) {
        vertMore = true;
        break;
      }
      firstColumn_ = std::min(firstColumn_, static_cast<int32_t>(row.cells.size()));
      const math::Vec2 sizeOrCorner =
          listType_ == kTable ? math::Vec2{right, y + height} : math::Vec2{width, height};
      if (rowPreDraw.fn) rowPreDraw.fn(&row, {x, y}, sizeOrCorner, this, rowPreDraw.user);
      if (rowPreDelegate) rowPreDelegate(&row, {x, y}, sizeOrCorner, this);
      DrawCell(row, {x, y}, {width, height}, firstColumn_);
      ++count;
      if (listType_ == kGrid) {
        if (rowPostDraw.fn) rowPostDraw.fn(&row, {x, y}, {x + width, y + height}, this, rowPostDraw.user);
        if (rowPostDelegate) rowPostDelegate(&row, {x, y}, {x + width, y + height}, this);
        x += width + columnSpacing_;
        // The next item goes to a new line unless it fits in full before the right edge.
        if (!(-kListEpsilon < x && x < right - width + kListEpsilon)) {
          horzMore = true;
          x = x0;
          y += height + rowSpacing_;
        }
      } else {
        float previous = width;
        for (size_t j = 0; j < row.cells.size(); ++j) {
          ListCell& cell = *row.cells[j];
          // Steps over the cell to the left, so previous must still hold that cell's width and not
          // the one about to be drawn.
          x += previous + columnSpacing_;
          width = cell.width;
          previous = width;
          // Ends the row at the first cell that would cross the right edge; column 0 is drawn
          // whatever its width.
          if (!(-kListEpsilon < x && x < right - width + kListEpsilon)) {
            horzMore = true;
            break;
          }
          DrawCell(cell, {x, y}, {width, height}, static_cast<int32_t>(j) + 1);
        }
        if (rowPostDraw.fn) rowPostDraw.fn(&row, {x0, y}, {right, y + height}, this, rowPostDraw.user);
        if (rowPostDelegate) rowPostDelegate(&row, {x0, y}, {right, y + height}, this);
        x = x0;
        y += height + rowSpacing_;
      }
    }
  }
  // Runs even when nothing was drawn; then only the scroll position decides whether the sliders
  // show.
  if (HasFlag(HideControls)) {
    if (horzBar_) horzBar_->SetVisible(horzMore);
    if (vertBar_) vertBar_->SetVisible(vertMore);
  }
  return drawn;
}

}  // namespace ui
