// Widget input: which widget of a tree takes a pointer event, the visual
// states (normal, over, click) with their cross-fade, the button sounds,
// tips, dragging, the hit tests and the rest timer.
//
// Common rules: a hidden or inactive widget answers false at once; the
// children are offered an event from the last (drawn on top) to the first,
// and the first that takes it ends the walk; then the widget decides.

#include <algorithm>

#include "app/input_mouse.h"
#include "ui/ui_manager.h"
#include "ui/ui_mover.h"
#include "ui/ui_services.h"
#include "ui/ui_widget.h"

namespace ui {

namespace {

// Defaults for widgets that name no sound of their own; the two play functions below choose
// between them.
constexpr const char* kOverSound = "button_over";
constexpr const char* kClickSound = "button_press";

}  // namespace

// ------------------------------------------------------------ states

int32_t UIWidget::GetStateIndex(int32_t state) const {
  // Outside image loading, inactive wins over highlighted, and highlighted wins over the pointer
  // state. A highlighted widget therefore shows its over slot even while it is pressed.
  if (!assigningImages_) {
    if (!active_) return kSlotDisabled;
    if (highlighted_) return kSlotOver;
  }
  if (state == kStateOver) return kSlotOver;
  if (state == kStateClick) return kSlotClick;
  return kSlotNormal;
}

// Changes the look without firing an event; SetState is the variant that tells handlers. A fade
// starts only when the new state is below click, the fade time is positive and the image being
// left shows something. Otherwise the switch is immediate, and a remaining time of -1 marks that
// no fade runs.
void UIWidget::ChangeState(int32_t state) {
  if (state == state_) return;
  previousSlot_ = state_;
  state_ = state;
  if (state >= kStateClick || stateFadeTime_ <= 0.0f || !SlotShows(previousSlot_)) {
    stateFade_.remaining = -1.0f;
    return;
  }
  if (stateFade_.IsExpired()) {
    stateFade_.start = stateFade_.remaining = stateFadeTime_;
  } else {
    // The image that was fading in fades out from the opacity it reached.
    stateFade_.remaining = stateFade_.start - stateFade_.remaining;
  }
}

// The state is stored before the event, so a handler already sees the new one. Entering the click
// state fires nothing here. The event may delete the widget, so a caller that goes on using it
// must watch alive_, as RefreshHoverState does.
void UIWidget::SetState(int32_t state) {
  if (state == state_) return;
  ChangeState(state);
  if (state == kStateNormal) FireEvent(kEventMouseOff);
  else if (state == kStateOver) FireEvent(kEventMouseOver);
}

// ------------------------------------------------------------ hit tests

bool UIWidget::InHitRect(const math::Vec2& p, const math::Vec2& lo, const math::Vec2& hi) const {
  math::Vec2 a = lo, b = hi;
  if (cacheEnabled_) {
    // A cache rectangle without width or height shows nothing to hit.
    if (!cacheRectValid_) return false;
    const math::Vec2 size = hi - lo;
    // The cache rectangle holds fractions of the given rectangle. With lo.x 0.2, hi.x 0.6 and
    // fractions 0.25 and 0.75, the part that can be hit runs from 0.3 to 0.5.
    a = {lo.x + size.x * cacheRect_[0], lo.y + size.y * cacheRect_[1]};
    b = {lo.x + size.x * cacheRect_[2], lo.y + size.y * cacheRect_[3]};
  }
  // All four edges count as inside, so two widgets that touch both contain a point on their common
  // edge.
  return p.x >= a.x && p.y >= a.y && p.x <= b.x && p.y <= b.y;
}

// The rectangle is tested first and the mask can only narrow it. The mask comes from the slot now
// shown, or from the normal slot when that one lacks an image or mask. If neither can decide, the
// rectangle's answer stands.
bool UIWidget::ContainsPoint(const math::Vec2& p) const {
  if (!InHitRect(p, position_, position_ + size_)) return false;
  if (!useMask_) return true;
  int32_t slot = GetStateIndex(state_);
  auto decides = [&](int32_t s) { return sprites_[s].GetShownImage() && sprites_[s].mask; };
  if (!decides(slot)) {
    if (state_ == kStateNormal || !decides(kSlotNormal)) return true;
    slot = kSlotNormal;
  }
  // The mask test places the sprite on the widget for the question.
  auto& sprite = const_cast<UISprite&>(sprites_[slot]);
  // The sprite's own placement is saved and put back, so this const method leaves no trace. A
  // return added between the two would leave the sprite moved.
  const math::Vec2 savedPos = sprite.pos, savedSize = sprite.size;
  sprite.pos = position_;
  sprite.size = size_;
  const bool hit = sprite.HitTest(p, false, 0.0f);
  sprite.pos = savedPos;
  sprite.size = savedSize;
  return hit;
}

// Only left-button scripts and handlers, editing, a cursor name or blockAll_ count. A tip, a
// right-button event or canDrag_ alone does not make a widget interactive.
bool UIWidget::IsInteractive() const {
  return blockAll_ || !scripts_[kEventLmbClick].empty() || !scripts_[kEventLmbRelease].empty() ||
         textBlock_.editable || !cursorName_.empty() || handlers_[kEventLmbClick] || handlers_[kEventLmbRelease];
}

// Unlike the pointer passes, this looks at visibility only, so an inactive widget still counts.
// Order does not matter for a yes or no answer. Children are asked even when the point lies
// outside this widget.
bool UIWidget::HitTestInteractive(const math::Vec2& p) {
  if (!visible_) return false;
  if (ContainsPoint(p) && IsInteractive()) return true;
  for (int32_t i = 0; i < children_.Count(); ++i)
    if (children_.GetAt(i)->HitTestInteractive(p)) return true;
  return false;
}

// Walks from the top child down and goes into children before testing itself, so the result is the
// deepest match on the topmost branch that has one.
UIWidget* UIWidget::HitTestChildren(const math::Vec2& p, bool interactiveOnly) {
  if (!visible_) return nullptr;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* hit = children_.GetAt(i)->HitTestChildren(p, interactiveOnly)) return hit;
  if (ContainsPoint(p) && (!interactiveOnly || IsInteractive())) return this;
  return nullptr;
}

bool UIWidget::HasVisualAt(const math::Vec2& p) {
  if (!visible_) return false;
  if (ContainsPoint(p) && HasVisual()) return true;
  for (int32_t i = 0; i < children_.Count(); ++i)
    if (children_.GetAt(i)->HasVisualAt(p)) return true;
  return false;
}

// Works from the stored states, not from a position, so it reflects the last pass that updated
// them. The topmost interactive descendant in the over or click state comes before the widget
// itself.
UIWidget* UIWidget::GetCursorWidget() {
  if (!visible_) return nullptr;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* w = children_.GetAt(i)->GetCursorWidget()) return w;
  if (state_ > kStateNormal && IsInteractive()) return this;
  return nullptr;
}

// ------------------------------------------------------------ sounds

void UIWidget::PlayClickSound() {
  // playSoundEvent_ silences both button sounds; the two disable flags silence one each.
  if (!playSoundEvent_ || disableClickSound_) return;
  GetUIServices().PlaySound(clickSound_.empty() ? std::string(kClickSound) : clickSound_);
}

void UIWidget::PlayOverSoundEffect() {
  if (!playSoundEvent_ || disableOverSound_) return;
  GetUIServices().PlaySound(overSound_.empty() ? std::string(kOverSound) : overSound_);
}

// ------------------------------------------------------------ the pointer passes

bool UIWidget::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  if (!active_ || !visible_) return false;
  const bool inOld = ContainsPoint(previous);
  const bool inNew = ContainsPoint(position);
  const int32_t before = state_;
  // While the pointer stays inside, max keeps a pressed widget in the click state instead of
  // dropping it to over. ChangeState is used so that no event fires here: the pass only records
  // entered_ and left_, which PlayOverSound and DispatchMouseLeave act on.
  ChangeState(inNew ? std::max(state_, kStateOver) : kStateNormal);
  pointerInside_ = inNew;
  entered_ = left_ = false;
  // The state comparison catches what the two points miss. A widget that moved away from the
  // pointer can have both points outside, yet it goes from over to normal and counts as left.
  if ((inOld && !inNew) || (before == kStateOver && state_ == kStateNormal)) left_ = true;
  else if ((inNew && !inOld) || (before == kStateNormal && state_ == kStateOver)) entered_ = true;
  // A child that answers true ends the walk, so the siblings beneath it are not updated by this
  // move.
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseMove(previous, position)) return true;
  return blockAll_ && inNew;
}

bool UIWidget::DispatchMouseLeave() {
  if (!active_ || !visible_) return false;
  bool answer = false;
  // left_ was set by the latest OnMouseMove and is not cleared here, so calling this again before
  // the next move fires the event again.
  if (left_) {
    const std::weak_ptr<int> alive = alive_;
    answer = FireEvent(kEventMouseOff);
    // The widget is gone, so children_ must not be touched. Answering true also makes each
    // ancestor's loop return at once, which matters if the handler deleted more than this widget.
    if (alive.expired()) return true;
  }
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->DispatchMouseLeave()) return true;
  return answer;
}

bool UIWidget::PlayOverSound() {
  if (!active_ || !visible_) return false;
  // Set before the children are visited, so a child with its own tip under the pointer replaces
  // the parent's.
  if (pointerInside_ && !tip_.empty() && UIManagerAlive) manager_->curTipID = tip_;
  bool answer = false;
  if (entered_) {
    const std::weak_ptr<int> alive = alive_;
    const bool handled = FireEvent(kEventMouseOver);
    if (alive.expired()) return true;
    // An over image is enough for the sound and a true answer, even when no handler or script took
    // the event.
    if (handled || SlotShows(kSlotOver)) {
      answer = true;
      PlayOverSoundEffect();
    }
  }
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->PlayOverSound()) return true;
  return answer;
}

bool UIWidget::OnMouseHover(const math::Vec2& p) {
  if (!active_ || !visible_ || !ContainsPoint(p)) return false;
  // Every child is offered the hover and the answers are dropped, so several overlapping widgets
  // can react. Only this widget's tip or blockAll_ decides the result.
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i)) c->OnMouseHover(p);
  if (tip_.empty()) return blockAll_;
  pointerInside_ = true;
  return true;
}

// Brings the hover state in line with the mouse without a move. It goes through SetState, so
// mouse_over and mouse_off fire directly.
bool UIWidget::RefreshHoverState(bool forceOff) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(input::Mouse::Instance().GetPosition(0));
  const std::weak_ptr<int> alive = alive_;
  // forceOff turns off even a widget under the pointer, unless it is highlighted. A highlighted
  // widget is still set to normal when the pointer is outside.
  SetState(((forceOff && !highlighted_) || !inside) ? kStateNormal : kStateOver);
  if (alive.expired()) return false;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i)) c->RefreshHoverState(forceOff);
  return blockAll_ && inside;
}

// Resets the whole subtree, hidden and inactive widgets included.
void UIWidget::ResetRestTimer() {
  restTime_ = 0.0f;
  for (int32_t i = 0; i < children_.Count(); ++i) children_.GetAt(i)->ResetRestTimer();
}

void UIWidget::RunRestTimer(float dt) {
  if (!handlers_[kEventRest]) return;
  input::Mouse& mouse = input::Mouse::Instance();
  // Pointer 0 counts by its position alone, with no button needed.
  bool inside = ContainsPoint(mouse.GetPosition(0));
  // Touch points count while one of their buttons is down.
  for (int32_t k = 1; k < input::Mouse::kPointers && !inside; ++k) {
    const input::PointerState& p = mouse.GetPointer(k);
    const bool active = p.buttons[0].down || p.buttons[1].down || p.buttons[2].down;
    if (active && ContainsPoint(p.position)) inside = true;
  }
  if (!inside) {
    restTime_ = 0.0f;
    return;
  }
  // The time is not reset after firing, so once past the limit the handler runs on every call
  // until the pointer leaves or ResetRestTimer is called. With a dt of 0.125 the fourth call
  // reaches exactly 0.5 and does not fire; the fifth does.
  restTime_ += dt;
  if (restTime_ > 0.5f) {
    // Straight to the handler: no script, notification or text animation.
    const EventHandler handler = handlers_[kEventRest];
    // A copy is called because the handler may rebind itself, and no member is used afterwards
    // because it may delete the widget.
    handler(kEventRest, this);
  }
}

// ------------------------------------------------------------ presses and releases

bool UIWidget::OnMouseDown(const math::Vec2& p, int32_t button) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(p);
  // While input is blocked no event fires and no child is asked; a blockAll_ widget still swallows
  // a press inside it.
  if (IsInputBlocked()) return blockAll_ && inside;
  // Children are asked before the inside test, so a child that reaches beyond its parent can still
  // be pressed.
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseDown(p, button)) return true;
  if (!inside) return false;
  // The right button does not enter the press list and does not reach the text block.
  if (button != 0) return FireEvent(kEventRmbClick) ? true : blockAll_;
  return PressAt(p, 0);
}

// The same walk for a numbered pointer, without a button choice: a press that no child takes goes
// to PressAt under that pointer's number.
bool UIWidget::OnPointerDown(const math::Vec2& p, int32_t pointer) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(p);
  if (IsInputBlocked()) return blockAll_ && inside;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnPointerDown(p, pointer)) return true;
  if (!inside) return false;
  return PressAt(p, pointer);
}

bool UIWidget::PressAt(const math::Vec2& p, int32_t pointer) {
  // OnMouseClick and DispatchPointerUpRelease accept a widget only if it is in this list, so it is
  // entered before handlers run.
  manager_->AddToPressList(this, pointer);
  if (textBlock_.editable) textBlock_.PressAt(p);
  const std::weak_ptr<int> alive = alive_;
  // Without release mode the press does everything: lmb_click, then lmb_release, then the sound if
  // either was handled. In release mode only lmb_click fires now, and the release event with its
  // sound waits for DispatchPointerUpRelease.
  if (!manager_->releaseMode) {
    const bool click = FireEvent(kEventLmbClick);
    if (alive.expired()) return true;
    const bool release = FireEvent(kEventLmbRelease);
    if (alive.expired()) return true;
    if (!click && !release) return blockAll_;
    PlayClickSound();
    return true;
  }
  const bool handled = FireEvent(kEventLmbClick);
  if (alive.expired()) return true;
  return handled ? true : blockAll_;
}

// Fires no event; it only shows the pressed look. That needs a click image and a press by pointer
// 0 that began on this widget.
bool UIWidget::OnMouseClick(const math::Vec2& p, int32_t button) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(p);
  if (IsInputBlocked()) return blockAll_ && inside;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseClick(p, button)) return true;
  if (SlotShows(kSlotClick) && inside && manager_->IsInPressList(this, 0)) {
    ChangeState(std::max(state_, kStateClick));
    return true;
  }
  return blockAll_ && inside;
}

bool UIWidget::DispatchPointerUpRelease(int32_t pointer) {
  // A release counts only where the press began: sliding onto a button with the pointer already
  // down and letting go does not trigger it.
  if (!manager_->IsInPressList(this, pointer)) return false;
  if (textBlock_.editable && manager_->GetTextFocus() != &textBlock_) {
    // The click that gives the box the keys selects its whole text; the
    // next one places the caret.
    manager_->SetTextFocus(this);
    textBlock_.selectAllOnPress = false;
  }
  manager_->SetFocusWidget(this);
  // Played before the event, because the handler may delete the widget. It depends on a release
  // script or handler being set, not on the event's result.
  if (!scripts_[kEventLmbRelease].empty() || handlers_[kEventLmbRelease]) PlayClickSound();
  const std::weak_ptr<int> alive = alive_;
  const bool handled = FireEvent(kEventLmbRelease);
  if (alive.expired()) return true;
  // Editable and draggable widgets take the release even if nothing handled the event, so no
  // widget beneath them gets it.
  return handled || blockAll_ || textBlock_.editable || canDrag_;
}

bool UIWidget::OnMouseUp(const math::Vec2& p, int32_t button) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(p);
  // The click filters are asked before the state changes, so a filtered release leaves the current
  // look as it was.
  if (IsInputBlocked() || manager_->AskClickFilters(this, p, button)) return blockAll_ && inside;
  // Also ends the click state, since a release inside sets over directly and not through max.
  ChangeState(inside ? kStateOver : kStateNormal);
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseUp(p, button)) return true;
  // Without release mode the events already fired in PressAt, so only the state change above is
  // left to do here.
  if (!inside || !manager_->releaseMode) return false;
  if (button == 0) return DispatchPointerUpRelease(0);
  if (blockAll_) return true;
  return FireEvent(kEventRmbRelease);
}

bool UIWidget::OnPointerUp(const math::Vec2& p, int32_t pointer) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(p);
  if (IsInputBlocked()) return blockAll_ && inside;
  // Here the children come before the state change, so a child that takes the release leaves this
  // widget's state alone. OnMouseUp does it the other way round.
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnPointerUp(p, pointer)) return true;
  if (inside) {
    ChangeState(kStateOver);
    if (manager_->releaseMode && manager_->IsInPressList(this, pointer)) return DispatchPointerUpRelease(pointer);
  } else {
    ChangeState(kStateNormal);
  }
  return false;
}

bool UIWidget::OnMouseDoubleClick(const math::Vec2& p, int32_t button) {
  if (!active_ || !visible_) return false;
  const bool inside = ContainsPoint(p);
  if (IsInputBlocked()) return blockAll_ && inside;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseDoubleClick(p, button)) return true;
  if (!inside) return false;
  const std::weak_ptr<int> alive = alive_;
  if (FireEvent(button == 0 ? kEventLmbDblClick : kEventRmbDblClick)) return true;
  if (alive.expired()) return true;
  // Reached only when nothing took the event; max keeps a pressed look and raises a normal one to
  // over.
  ChangeState(std::max(state_, kStateOver));
  return blockAll_;
}

// Repeats do not check for blocked input, and blockAll_ has no part in the answer: only the
// event's result counts.
bool UIWidget::OnMouseRepeat(const math::Vec2& p, int32_t button) {
  if (!active_ || !visible_) return false;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseRepeat(p, button)) return true;
  if (!ContainsPoint(p)) return false;
  return FireEvent(button == 0 ? kEventLmbRepeat : kEventRmbRepeat);
}

bool UIWidget::OnMouseHeld(const math::Vec2& p, int32_t button) {
  if (!active_ || !visible_) return false;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseHeld(p, button)) return true;
  if (!ContainsPoint(p)) return false;
  return FireEvent(button == 0 ? kEventLmbHeld : kEventRmbHeld);
}

// The wheel reaches children only if the point is also inside this widget. Every child is offered
// it and the answers are ignored, so blockAll_ alone decides whether it goes further.
bool UIWidget::OnMouseWheel(int32_t delta, const math::Vec2& p) {
  if (!active_ || !visible_ || !ContainsPoint(p)) return false;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i)) c->OnMouseWheel(delta, p);
  return blockAll_;
}

// ------------------------------------------------------------ drag and drop

bool UIWidget::OnMouseDrag(const math::Vec2& start, const math::Vec2& current) {
  if (!active_ || !visible_) return false;
  // The second test keeps the drag going once the widget has moved away and the start point no
  // longer lies in it.
  if (canDrag_ && (ContainsPoint(start) || manager_->dragWidget == this)) {
    // Made the dragged widget before it moves, so the drag's start is where
    // the widget was.
    manager_->SetFocusWidget(this);
    manager_->SetDragWidget(this);
    // The widget is placed with the pointer a tenth of its size in from the corner: with current.x
    // 0.5 and a width of 0.2, target.x is 0.48. Under a parent at 0.3, SetPos then gets 0.18,
    // because it takes a position relative to the parent.
    const math::Vec2 target = current - size_ * 0.1f;
    SetPos(parent_ ? target - parent_->position_ : target);
    return true;
  }
  // While nothing is being dragged, focus moves to each widget the walk visits, so the last one
  // visited keeps it.
  if (!manager_->dragWidget) manager_->SetFocusWidget(this);
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseDrag(start, current)) return true;
  return blockAll_ && ContainsPoint(current);
}

// The base only passes the drop down to children under the point and fires no event. The dragged
// widget is handed on untouched, and blockAll_ gives the answer when no child takes it.
bool UIWidget::OnMouseDrop(const math::Vec2& start, const math::Vec2& p, UIWidget* dragged) {
  if (!active_ || !visible_ || !ContainsPoint(p)) return false;
  for (int32_t i = children_.Count() - 1; i >= 0; --i)
    if (UIWidget* c = children_.GetAt(i); c && c->OnMouseDrop(start, p, dragged)) return true;
  return blockAll_;
}

}  // namespace ui
