// The scroll list's window in motion: the queue of moves (step buttons,
// wheel, automatic scrolling, scrolling an item into view, scrolling to a
// fraction, insertions and removals), the scroll bars and the touch scroll
// that move the position directly and follow it, the controls' states, and
// the pointer on the cells with the select, deselect and drag-out
// notifications.

#include <algorithm>
#include <cmath>

#include "ui/ui_manager.h"
#include "ui/widgets/text_input_services.h"
#include "ui/widgets/ui_kind_access.h"
#include "ui/widgets/ui_scroll_list.h"
#include "ui/widgets/ui_touch_scroll.h"

namespace ui {

namespace {

// Two fractions or lengths closer than this count as equal, so float noise neither triggers a
// layout nor keeps a move alive.
constexpr float kScrollEpsilon = 0.00001f;

// Whole times b fits in a, cut towards zero, except that a quotient a hair below a whole number
// counts as that number: 2.7 gives 2, while 2.999995 gives 3. A b near zero gives 0 instead of a
// division by zero.
int32_t ScrollWholeCount(float a, float b) {
  if (std::fabs(b) <= kScrollEpsilon) return 0;
  const float q = a / b;
  const float up = std::ceil(q);
  if (std::fabs(up - q) <= kScrollEpsilon) return static_cast<int32_t>(up);
  return static_cast<int32_t>(q);
}

// Into 0..1 as a cyclic list's position runs round.
float Wrap(float v) {
  // 1.25 becomes 0.25 here and -0.25 becomes 0.75 below. Exactly 0 and exactly 1 are both left as
  // they are, so a target at the very end stays reachable.
  if (v > 1.0f) return v - std::floor(v);
  if (v < 0.0f) return v + std::ceil(-v);
  return v;
}

// The pointer may slip this far (squared) between press and release and
// still select, while a touch scroll could have taken the motion.
constexpr float kTapSlopSquared = 0.000025f;

}  // namespace

// ------------------------------------------------------------ making moves

void UIScrollList::QueueStep(int32_t columns, int32_t rows, bool automatic) {
  // Only the step counts are stored. PrepareMove turns them into a target when the move reaches
  // the front of the queue, so each queued step counts from where the one before it ended.
  MOVE_DATA m;
  m.stepColumns = columns;
  m.stepRows = rows;
  m.instant = !HasFlag(SmoothScroll);
  m.automatic = automatic;
  moves_.push_back(m);
}

// With no step counts set, PrepareMove takes the absolute offset branch and converts the content
// offset into fractions of the range current at that moment.
void UIScrollList::QueueOffsetMove(const math::Vec2& offset) {
  MOVE_DATA m;
  m.absoluteOffset = offset;
  m.instant = true;
  moves_.push_back(m);
}

void UIScrollList::ScrollToX(float x, bool instant) {
  MOVE_DATA m;
  m.target = {x, 0.0f};
  // The target is already a fraction, so the move is marked prepared and PrepareMove is never run
  // on it, even when there are no cells.
  m.prepared = true;
  m.instant = instant;
  moves_.push_back(m);
}

void UIScrollList::ScrollToY(float y, bool instant) {
  MOVE_DATA m;
  m.target = {0.0f, y};
  m.prepared = true;
  m.instant = instant;
  moves_.push_back(m);
}

// Writes the position straight in, past the move queue and without a clamp; UpdateScroll brings it
// into 0..1 when it next starts.
void UIScrollList::SetScrollPos(const math::Vec2& fractions) {
  scrollPos_ = fractions;
  needsLayout_ = true;
}

void UIScrollList::ScrollItemIntoView(int32_t index, bool instant) {
  if (index < 0 || index >= static_cast<int32_t>(items_.size())) return;
  int32_t row = 0, column = 0;
  PlaceOf(index, row, column);
  const int32_t firstRow = FirstVisibleRow(), firstColumn = FirstVisibleColumn();
  // Last place counted as fully in view, without the extra rows of smooth scrolling: first row 3
  // with 6 visible rows, 1 of them extra, gives 7. The max keeps the last place from falling
  // before the first when few rows are visible.
  const int32_t lastRow = std::max(firstRow, firstRow + visRows_ - extraRows_ - 1);
  const int32_t lastColumn = std::max(firstColumn, firstColumn + visCols_ - extraCols_ - 1);
  const bool cyclic = HasFlag(Cyclic);
  math::Vec2 direction(0.0f, 0.0f);
  // One axis: the new first place and the direction taken.
  auto place = [&](int32_t p, int32_t first, int32_t last, int32_t total, float& dir) {
    // An item already in view leaves the window still. Otherwise the window moves just far enough:
    // with rows 3 to 7 shown, item row 1 makes 1 the first row, and item row 10 makes 10 - 4 = 6
    // the first, so that 10 becomes the last.
    if (p >= first && p <= last) return first;
    if (!cyclic) return p < first ? p : p - (last - first);
    // A cyclic axis takes the shorter way round. With 20 rows, 0 to 4 shown and row 18 wanted,
    // forward is 18 - 4 = 14 and backward is 0 + 20 - 18 = 2, so it goes backward and row 18
    // becomes the first.
    int32_t forward = 0, backward = 0;
    if (p < first) {
      forward = p + total - last;
      backward = first - p;
    } else {
      forward = p - last;
      backward = first + total - p;
    }
    if (forward < backward) {
      dir = 1.0f;
      return p - (last - first);
    }
    dir = -1.0f;
    return p;
  };
  // An instant jump skips the in-view test: the item's own row and column become the first place
  // even if it was showing already.
  int32_t newRow = row, newColumn = column;
  if (!instant) {
    newRow = place(row, firstRow, lastRow, totalRows_, direction.y);
    newColumn = place(column, firstColumn, lastColumn, totalCols_, direction.x);
  }
  const math::Vec2 pitch = Pitch();
  MOVE_DATA m;
  m.absoluteOffset = {static_cast<float>(newColumn) * pitch.x + originX_, static_cast<float>(newRow) * pitch.y + originY_};
  m.direction = direction;
  m.instant = instant || !HasFlag(SmoothScroll);
  // The new destination replaces whatever was pending; otherwise the list would first play out the
  // older moves.
  moves_.clear();
  moves_.push_back(m);
  // PrepareMove divides the offset by scrollRange_, so a pending measuring is done now and not
  // left waiting behind the queued move.
  if (needsMeasuring_ && hasHadItems_) Measure();
}

void UIScrollList::ScrollDataIntoView(void* data) { ScrollItemIntoView(IndexOfData(data), true); }

void UIScrollList::SnapToNearestItem(const math::Vec2& direction) {
  // The first cell's item stands for the first visible place, so nothing happens while that cell
  // is empty.
  if (cells_.empty() || !cells_[0]->item) return;
  const int32_t index = IndexOfData(cells_[0]->item->data);
  if (index < 0) return;
  int32_t row = 0, column = 0;
  PlaceOf(index, row, column);
  if (direction.y > 0.0f) ++row;
  if (direction.x > 0.0f) ++column;
  if (HasFlag(Cyclic)) {
    // The second modulo handles negative places, since % keeps the sign in C++: with 20 rows, -1
    // gives -1, then 19.
    if (totalRows_ > 0) row = ((row % totalRows_) + totalRows_) % totalRows_;
    if (totalCols_ > 0) column = ((column % totalCols_) + totalCols_) % totalCols_;
  } else {
    row = std::clamp(row, 0, totalRows_);
    column = std::clamp(column, 0, totalCols_);
  }
  // IndexAt may find no item at the place and give -1, which ScrollItemIntoView ignores.
  ScrollItemIntoView(IndexAt(row, column), false);
}

// ------------------------------------------------------------ the current item

void UIScrollList::SetCurrentItem(ITEM_DATA* item) {
  // Deselect goes out while current_ still holds the old item, and select after it holds the new
  // one, so callbacks that ask for the current item see a matching state. Setting the same item
  // again repeats the select without a deselect. The cell passed is null when the item has none.
  if (current_ && current_ != item) Notify(kNotifyDeselect, current_->cell ? current_->cell->widget : nullptr, current_);
  current_ = item;
  if (item) Notify(kNotifySelect, item->cell ? item->cell->widget : nullptr, item);
}

void UIScrollList::SetCurrentIndex(int32_t index) {
  if (ITEM_DATA* item = GetItem(index)) SetCurrentItem(item);
}

// Unlike SetCurrentIndex, this passes a null item on, which deselects the current item and leaves
// none.
void UIScrollList::SetCurrentData(void* data) { SetCurrentItem(GetItem(IndexOfData(data))); }

// ------------------------------------------------------------ stepping

void UIScrollList::PrepareMove(MOVE_DATA& m) {
  // Runs once per move, when it reaches the front of the queue. Returning with prepared still
  // false tells UpdateScroll to drop the move.
  m.target = scrollPos_;
  // Without cells there is nothing to line a move up with: it ends at once.
  if (cells_.empty()) return;
  math::Vec2 offset;
  if (m.stepColumns != 0 || m.stepRows != 0) {
    const int32_t firstRow = FirstVisibleRow(), firstColumn = FirstVisibleColumn();
    int32_t row = firstRow + m.stepRows, column = firstColumn + m.stepColumns;
    // Noted before the wrap or clamp below hides it: with 10 rows, first row 8 and a step of 3,
    // row 11 is past the end and is then clamped to 9.
    const bool pastRow = row > totalRows_ - 1, pastColumn = column > totalCols_ - 1;
    if (HasFlag(Cyclic)) {
      if (totalRows_ > 0) row = ((row % totalRows_) + totalRows_) % totalRows_;
      if (totalCols_ > 0) column = ((column % totalCols_) + totalCols_) % totalCols_;
    } else {
      row = std::clamp(row, 0, std::max(totalRows_ - 1, 0));
      column = std::clamp(column, 0, std::max(totalCols_ - 1, 0));
    }
    m.direction = {m.stepColumns < 0 ? -1.0f : 1.0f, m.stepRows < 0 ? -1.0f : 1.0f};
    const math::Vec2 pitch = Pitch();
    if (IndexAt(row, column) >= 0)
      offset = {static_cast<float>(column) * pitch.x + originX_ - borderX_,
                static_cast<float>(row) * pitch.y + originY_ - borderY_};
    if (!HasFlag(Cyclic)) {
      // A step past the last place goes to the very end of the range, whatever offset the clamped
      // place gave.
      if (m.stepColumns > 0 && pastColumn) offset.x = scrollRange_.x;
      if (m.stepRows > 0 && pastRow) offset.y = scrollRange_.y;
    }
  } else {
    offset = m.absoluteOffset;
    // No direction was chosen, so it is taken from which side of the present position the target
    // lies on. UpdateScroll uses it for cyclic lists only.
    if (std::fabs(m.direction.x) < kScrollEpsilon)
      m.direction.x = (scrollRange_.x <= 0.0f || scrollPos_.x < offset.x / scrollRange_.x) ? 1.0f : -1.0f;
    if (std::fabs(m.direction.y) < kScrollEpsilon)
      m.direction.y = (scrollRange_.y <= 0.0f || scrollPos_.y < offset.y / scrollRange_.y) ? 1.0f : -1.0f;
  }
  // An axis with no range keeps its present position as target, which also avoids dividing by
  // zero.
  m.target.x = scrollRange_.x > 0.0f ? offset.x / scrollRange_.x : scrollPos_.x;
  m.target.y = scrollRange_.y > 0.0f ? offset.y / scrollRange_.y : scrollPos_.y;
  // Places near the end may lie beyond the last scroll position: an offset of 0.7 in a range of
  // 0.5 gives 1.4, held to 1.
  m.target = {std::clamp(m.target.x, 0.0f, 1.0f), std::clamp(m.target.y, 0.0f, 1.0f)};
  m.prepared = true;
}

// The bars and the touch scroll must be told of each queued move, because UpdateScroll reads them
// back once the queue is empty and would otherwise take their old values for user input.
void UIScrollList::PushPositionToControls() {
  SetSliderValue(controls_[kHorzScrollBar], scrollPos_.x);
  SetSliderValue(controls_[kVertScrollBar], scrollPos_.y);
  if (UIWidget* touch = controls_[kTouchScroll]) static_cast<UITouchScroll*>(touch)->SetScrollFraction(scrollPos_);
  needsLayout_ = true;
}

// Queued moves have priority: the bars and the touch scroll are read only in a tick that starts
// with an empty queue. The result tells whether the position changed, the opening clamp included.
bool UIScrollList::UpdateScroll(float dt) {
  const math::Vec2 start = scrollPos_;
  scrollPos_ = {std::clamp(scrollPos_.x, 0.0f, 1.0f), std::clamp(scrollPos_.y, 0.0f, 1.0f)};
  const bool cyclic = HasFlag(Cyclic);
  UITouchScroll* touch = static_cast<UITouchScroll*>(controls_[kTouchScroll]);
  bool processed = false, automatic = false;
  if (!moves_.empty()) {
    // scrollSpeed_ is a content distance per unit of time, turned here into a fraction: 0.2 over a
    // range of 0.5 is 0.4. An axis without range gets a tiny speed rather than zero, because the
    // arrival test needs a step greater than zero to accept an axis already at its target.
    const math::Vec2 speed(scrollRange_.x > 0.0f ? scrollSpeed_ / scrollRange_.x : kScrollEpsilon,
                           scrollRange_.y > 0.0f ? scrollSpeed_ / scrollRange_.y : kScrollEpsilon);
    while (!moves_.empty()) {
      MOVE_DATA& m = moves_.front();
      if (!m.prepared) PrepareMove(m);
      if (!m.prepared) {
        moves_.pop_front();
        continue;
      }
      bool arrived[2] = {false, false};
      float* pos[2] = {&scrollPos_.x, &scrollPos_.y};
      const float target[2] = {m.target.x, m.target.y};
      const float step[2] = {speed.x * dt, speed.y * dt};
      for (int axis = 0; axis < 2; ++axis) {
        const float cur = *pos[axis], t = target[axis];
        // A list without wrap-around always heads for the target; a cyclic
        // one goes the way the move chose (forward when it chose none).
        float dir = axis == 0 ? m.direction.x : m.direction.y;
        if (!cyclic) dir = t >= cur ? 1.0f : -1.0f;
        else if (std::fabs(dir) < kScrollEpsilon) dir = 1.0f;
        float next = dir >= 0.0f ? cur + step[axis] : cur - step[axis];
        if (cyclic) next = Wrap(next);
        // Arrived when the step crosses the target or starts less than one step from it: from 0.48
        // to 0.53 with a target of 0.5. The direction test rejects a false crossing made by the
        // wrap: going forward from 0.98 to 0.03 changes sides of 0.5 without having reached it.
        arrived[axis] = ((cur - t) * (next - t) < 0.0f && (next - t) * dir > 0.0f) ||
                        std::fabs(cur - t) < std::fabs(step[axis]);
        *pos[axis] = (arrived[axis] || m.instant) ? t : next;
      }
      // Copied out because m refers to the front of the queue and dangles after the pop.
      const bool instant = m.instant;
      automatic = m.automatic;
      if (instant || (arrived[0] && arrived[1])) moves_.pop_front();
      PushPositionToControls();
      processed = true;
      // Instant moves run one after another within this tick; the first smooth one takes a single
      // step and ends the loop.
      if (!instant || moves_.empty()) break;
    }
  } else {
    bool barMoved = false;
    const math::Vec2 pitch = Pitch();
    auto follow = [&](UIWidget* bar, float& p, float range, float pitchAxis) {
      if (!bar) return;
      const float v = GetSliderValue(bar);
      if (std::fabs(v - p) <= kScrollEpsilon) return;
      float next = v;
      // Without smooth scrolling the bar's value is cut to whole cells: 0.47 of a range of 1.0
      // with a pitch of 0.2 is 2 cells, so the position becomes 0.4.
      if (!HasFlag(SmoothScroll)) {
        const int32_t steps = ScrollWholeCount(v * range, pitchAxis);
        next = std::fabs(range) <= kScrollEpsilon ? 0.0f : static_cast<float>(steps) * pitchAxis / range;
      }
      // The bar may rest between two whole cells and so differ from the position for good; this
      // second test keeps that from asking for a layout every tick.
      if (std::fabs(next - p) <= kScrollEpsilon) return;
      p = next;
      needsLayout_ = true;
      barMoved = true;
    };
    if (HasFlag(CanScrollVert)) follow(controls_[kVertScrollBar], scrollPos_.y, scrollRange_.y, pitch.y);
    if (HasFlag(CanScrollHorz)) follow(controls_[kHorzScrollBar], scrollPos_.x, scrollRange_.x, pitch.x);
    if (touch) {
      // The touch scroll gets the bar's new position before its own fraction is read, or the old
      // fraction would undo the bar's move.
      if (barMoved) touch->SetScrollFraction(scrollPos_);
      const math::Vec2 f = touch->GetScrollFraction();
      if (HasFlag(CanScrollHorz) && std::fabs(f.x - scrollPos_.x) > kScrollEpsilon) {
        scrollPos_.x = f.x;
        needsLayout_ = true;
        SetSliderValue(controls_[kHorzScrollBar], scrollPos_.x);
      }
      if (HasFlag(CanScrollVert) && std::fabs(f.y - scrollPos_.y) > kScrollEpsilon) {
        scrollPos_.y = f.y;
        needsLayout_ = true;
        SetSliderValue(controls_[kVertScrollBar], scrollPos_.y);
      }
    }
  }

  if (autoscrollTime_ > 0.0f) {
    const bool idle = !needsLayout_;
    // The wait runs while no layout is pending and during the list's own automatic moves; anything
    // else that moves the list starts it again. Expiry is acted on only when idle, so a step is
    // not queued while another is still moving.
    if (idle || (processed && automatic)) autoscroll_.Tick(dt);
    else autoscroll_.Restart();
    if (idle && autoscroll_.IsExpired()) {
      autoscroll_.Restart();
      if (HasFlag(CanScrollVert)) QueueStep(0, 1, true);
      else if (HasFlag(CanScrollHorz)) QueueStep(1, 0, true);
    }
  }

  // With a touch scroll on a list that is not cyclic, the position is left as it is, so a fraction
  // outside 0..1 lasts until the clamp at the start of the next call.
  if (!touch) scrollPos_ = {std::clamp(scrollPos_.x, 0.0f, 1.0f), std::clamp(scrollPos_.y, 0.0f, 1.0f)};
  else if (cyclic) scrollPos_ = {Wrap(scrollPos_.x), Wrap(scrollPos_.y)};
  if (HasFlag(HideControls) || HasFlag(DisableControls)) UpdateControlStates();
  return std::fabs(scrollPos_.x - start.x) > kScrollEpsilon || std::fabs(scrollPos_.y - start.y) > kScrollEpsilon;
}

void UIScrollList::UpdateControlStates() {
  const math::Vec2& r = scrollRange_;
  const math::Vec2& p = scrollPos_;
  bool wanted[kControlCount] = {};
  wanted[kVertScrollBar] = r.y > kScrollEpsilon;
  wanted[kVertPrevBtn] = r.y > kScrollEpsilon && p.y > kScrollEpsilon;
  wanted[kVertNextBtn] = r.y > kScrollEpsilon && p.y < 1.0f - kScrollEpsilon;
  wanted[kHorzScrollBar] = r.x > kScrollEpsilon;
  wanted[kHorzPrevBtn] = r.x > kScrollEpsilon && p.x > kScrollEpsilon;
  wanted[kHorzNextBtn] = r.x > kScrollEpsilon && p.x < 1.0f - kScrollEpsilon;
  // Relies on the bar and button slots being consecutive; the sample and the touch scroll lie
  // outside the loop. Hiding wins when both options are set, and setters are called only on a
  // difference.
  for (int32_t slot = kHorzScrollBar; slot <= kVertPrevBtn; ++slot) {
    UIWidget* w = controls_[slot];
    if (!w) continue;
    if (HasFlag(HideControls)) {
      if (w->IsVisible() != wanted[slot]) w->SetVisible(wanted[slot]);
    } else if ((w->IsVisible() && w->IsActive()) != wanted[slot]) {
      w->SetActive(wanted[slot]);
    }
  }
}

// ------------------------------------------------------------ pointer

namespace {

// The first cell in use, shown in the tree, that contains the point.
UIScrollList::CELL_DATA* CellAt(const std::vector<UIScrollList::CELL_DATA*>& cells, const math::Vec2& p) {
  // Where cells overlap, the earliest in the list's order wins.
  for (UIScrollList::CELL_DATA* cell : cells)
    if (cell->inUse && cell->widget && cell->widget->IsShownInTree() && cell->widget->ContainsPoint(p)) return cell;
  return nullptr;
}

}  // namespace

bool UIScrollList::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  const bool taken = UIWidget::OnMouseMove(previous, position);
  if (CELL_DATA* over = CellAt(cells_, position); over && over->item != hover_) {
    // Moving onto another item ends the press for drag-out purposes, but pressedCell_ stays, so
    // coming back and releasing on the first cell can still select it.
    pressed_ = false;
    if (HasFlag(SelectOnMouseDown) && hover_) Notify(kNotifyDeselect, hover_->cell ? hover_->cell->widget : nullptr, hover_);
    hover_ = over->item;
  }
  // Sent once per press, as pressed_ is cleared below. The touch scroll is stopped only if a
  // drag-out callback is bound to take the gesture over.
  if (pressed_ && !ContainsPoint(position)) {
    if (hover_) Notify(kNotifyDragOut, hover_->cell ? hover_->cell->widget : nullptr, hover_);
    if (controls_[kTouchScroll] && callbacks_[kNotifyDragOut])
      static_cast<UITouchScroll*>(controls_[kTouchScroll])->Stop();
    pressed_ = false;
  }
  return taken;
}

bool UIScrollList::OnMouseDown(const math::Vec2& position, int32_t button) {
  const bool taken = UIWidget::OnMouseDown(position, button);
  if (button != 0 || !IsShownInTree() || !ContainsPoint(position)) return taken;
  if (CELL_DATA* cell = CellAt(cells_, position)) {
    pressedCell_ = cell;
    pressPoint_ = position;
    pressed_ = true;
    hover_ = cell->item;
    // In this mode the press notifies directly and does not change current_; the matching deselect
    // comes from the release or from moving onto another item.
    if (HasFlag(SelectOnMouseDown)) Notify(kNotifySelect, cell->widget, cell->item);
  }
  return taken;
}

bool UIScrollList::OnMouseUp(const math::Vec2& position, int32_t button) {
  // The base class sees the release only inside the list, but the code below also runs outside it,
  // so an item selected on press still gets its deselect.
  const bool inside = ContainsPoint(position);
  const bool taken = inside ? UIWidget::OnMouseUp(position, button) : false;
  pressed_ = false;
  if (button != 0) return taken;
  if (HasFlag(SelectOnMouseDown)) {
    if (pressedCell_ && pressedCell_->item) {
      // The item may have been taken out of the list since the press; then no notification goes
      // out and a layout is requested instead.
      if (IndexOfData(pressedCell_->item->data) >= 0)
        Notify(kNotifyDeselect, pressedCell_->widget, pressedCell_->item);
      else
        needsLayout_ = true;
    }
  } else if (inside && IsShownInTree()) {
    CELL_DATA* cell = CellAt(cells_, position);
    // Press and release must be on the same cell for a selection.
    if (cell && cell == pressedCell_ && cell->item) {
      bool tap = true;
      if (controls_[kTouchScroll]) {
        const math::Vec2 d = position - pressPoint_;
        // Squared lengths avoid a root: a slip of (0.003, 0.003) gives 0.000018 and selects, while
        // (0.004, 0.004) gives 0.000032 and counts as a scroll.
        tap = d.x * d.x + d.y * d.y <= kTapSlopSquared;
      }
      if (tap) SetCurrentItem(cell->item);
    }
  }
  pressedCell_ = nullptr;
  return taken;
}

bool UIScrollList::OnMouseWheel(int32_t delta, const math::Vec2& position) {
  const bool taken = UIWidget::OnMouseWheel(delta, position);
  if (!IsShownInTree() || !HasFlag(UseMouseWheel) || !ContainsPoint(position) || delta == 0) return taken;
  // A list that scrolls both ways goes vertically unless Ctrl is down; one that scrolls only
  // sideways needs no key.
  const bool horizontal =
      HasFlag(CanScrollHorz) && (!HasFlag(CanScrollVert) || GetTextInputServices().IsCtrlDown());
  const bool vertical = !horizontal && HasFlag(CanScrollVert);
  if (!horizontal && !vertical) return taken;
  // Pending moves are dropped so that fast wheel turns do not pile up; the new step counts from
  // the place showing now.
  moves_.clear();
  // Only the sign of delta matters: with a wheel speed of 3, any negative delta moves 3 places
  // forward and any positive one 3 back.
  const int32_t step = delta < 0 ? mouseWheelSpeed_ : -mouseWheelSpeed_;
  QueueStep(horizontal ? step : 0, vertical ? step : 0);
  return true;
}

}  // namespace ui
