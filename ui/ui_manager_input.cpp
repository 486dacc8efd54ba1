// Input routing: which listener operation does what, in which order a press,
// release, click, move, drag, drop, wheel, hover, hold or key reaches the
// widgets, and the small state routing keeps (capture, open drop-down, text
// focus, keyboard focus, dragged widget, press lists, click filters).
//
// Each pointer event goes first to the captured widget, then (for most) to
// the open drop-down when the point lies inside it, then for some to the
// focused text box, and last to the panels from the top down.

#include <algorithm>

#include "platform/input/virtual_keys.h"
#include "ui/ui_manager.h"

namespace ui {

namespace {

namespace vk = platform::vk;

// Folds an index into the valid list range 0 to 10: -3 gives 0, 4 stays 4, and 10, 11 or 25 all
// give 10. Pointers from 10 up therefore share the last press list, and no index can run outside
// the array.
int32_t ClampPointer(int32_t pointer) {
  return pointer < 0 ? 0 : (pointer >= UIManager::kPointerLists ? UIManager::kPointerLists - 1 : pointer);
}

// Whether the focused text block holds the point: its owner's rectangle, or
// the block's own box for a free text.
bool TextBlockContains(const UIText& text, const math::Vec2& p) {
  if (text.owner) return text.owner->ContainsPoint(p);
  // All four edges count as inside, so a point lying exactly on the right or bottom border still
  // hits the box.
  return p.x >= text.boxPos.x && p.y >= text.boxPos.y && p.x <= text.boxPos.x + text.boxSize.x &&
         p.y <= text.boxPos.y + text.boxSize.y;
}

}  // namespace

// ------------------------------------------------------------ focus, capture, drag, presses

void UIManager::SetFocusWidget(UIWidget* widget) {
  // Setting the same widget again must leave a running text edit alone, hence the early return.
  // Any real change, to null as well, ends the edit; the new widget gets no text focus here even
  // when its text is editable, as that is SetTextFocus's job.
  if (widget == focusWidget_) return;
  if (textFocus_) textFocus_->EndEditing();
  textFocus_ = nullptr;
  focusWidget_ = widget;
}

void UIManager::SetTextFocus(UIWidget* widget) {
  // Points into the widget's own text block, so the pointer is good only as long as the widget
  // lives. A null widget and one whose text is not editable both give null and take the clearing
  // branch below.
  UIText* next = widget && widget->GetTextBlock().editable ? &widget->GetTextBlock() : nullptr;
  // Focusing the box that already has the focus does not end its editing, but its whole text is
  // selected again below.
  if (textFocus_ && textFocus_ != next) textFocus_->EndEditing();
  if (!next) {
    focusWidget_ = nullptr;
    dragWidget = nullptr;
    textFocus_ = nullptr;
    return;
  }
  focusWidget_ = widget;
  dragWidget = nullptr;
  textFocus_ = next;
  textFocus_->SelectAll();
  // Taking the keys with the whole text selected: the player's first press
  // in the box keeps it so (UIText::PressAt).
  textFocus_->selectAllOnPress = true;
}

// The gate for all typing. A free text without an owner answers false even while it is the focused
// block, so callers may use textFocus_->owner without a null test once this is true.
bool UIManager::HasTextFocus() const {
  if (!uiEnabled || !textFocus_ || !textFocus_->owner) return false;
  const UIWidget* owner = textFocus_->owner;
  if (!owner->IsVisibleInTree()) return false;
  // Typing goes nowhere while a mover runs on the box.
  return !owner->HasMovers();
}

void UIManager::SetCapture(UIWidget* widget) {
  if (widget == capture_) return;
  // The previous holder gets its release before the new one takes over. Passing null to SetCapture
  // thus works like ReleaseCapture(nullptr).
  ReleaseCapture(nullptr);
  capture_ = widget;
}

void UIManager::ReleaseCapture(UIWidget* widget) {
  // The flag stops recursion: the release handler called below may itself ask for the capture to
  // be released, and would otherwise be sent a release again from inside its own release.
  if (releasingCapture_ || !capture_) return;
  if (widget) {
    if (capture_ == widget) capture_ = nullptr;
    return;
  }
  releasingCapture_ = true;
  UIWidget* captured = capture_;
  // There is no hub event behind this release, so it is made up from the current position of
  // pointer 0 and button 0. capture_ stays set while the handler runs, so GetCapture still answers
  // the widget; it is cleared afterwards, and a capture set from inside the handler does not last.
  captured->OnMouseUp(input::Mouse::Instance().GetPosition(0), 0);
  capture_ = nullptr;
  releasingCapture_ = false;
}

void UIManager::SetDragWidget(UIWidget* widget) {
  if (widget == dragWidget) return;
  dragWidget = widget;
  // Remembers where the widget stood, not where the pointer was; MouseDrop puts an unclaimed
  // widget back there. Setting the same widget again returns above and so keeps the first start
  // position.
  if (widget) dragStart_ = widget->GetPosition();
}

void UIManager::AddToPressList(UIWidget* widget, int32_t pointer) {
  if (!widget) return;
  // Duplicates are not filtered out. IsInPressList only looks for a first match, so a widget
  // listed twice answers the same as one listed once.
  pressLists_[ClampPointer(pointer)].push_back(widget);
}

bool UIManager::IsInPressList(const UIWidget* widget, int32_t pointer) const {
  if (!widget) return false;
  const auto& list = pressLists_[ClampPointer(pointer)];
  return std::find(list.begin(), list.end(), widget) != list.end();
}

// Hands out the live list, not a copy: the next press of that pointer empties it under whoever
// still holds the reference.
const std::vector<UIWidget*>& UIManager::GetPressList(int32_t pointer) const {
  return pressLists_[ClampPointer(pointer)];
}

bool UIManager::AskClickFilters(UIWidget* widget, const math::Vec2& point, int32_t button) {
  // Walks a copy, since a handler may add or remove filters and that would invalidate the
  // iteration. A filter removed during the pass is still asked, so it has to stay alive until the
  // pass ends. Filters are asked in the order they were added, and one that accepts but does not
  // handle leaves the click to the next.
  const std::vector<ClickFilter*> filters = clickFilters_;
  for (ClickFilter* f : filters)
    if (f->Accepts(widget) && f->Handle(widget, point, button)) return true;
  return false;
}

void UIManager::AddClickFilter(ClickFilter* filter) {
  // Null and repeated filters are ignored. The list holds plain pointers and does not own them, so
  // a filter must be removed before it is destroyed.
  if (filter && std::find(clickFilters_.begin(), clickFilters_.end(), filter) == clickFilters_.end())
    clickFilters_.push_back(filter);
}

void UIManager::RemoveClickFilter(ClickFilter* filter) {
  clickFilters_.erase(std::remove(clickFilters_.begin(), clickFilters_.end(), filter), clickFilters_.end());
}

bool UIManager::IsPointerOverUI(const math::Vec2& point, bool /*normalised*/) const {
  if (!uiEnabled) return false;
  // A captured pointer belongs to the UI wherever it is, even over bare scene.
  if (capture_) return true;
  // TopDown is not const, so the const queries walk the list themselves. The index is tested
  // before it is decremented: three panels give 2, 1, 0, and an empty list never enters the body.
  for (size_t i = panels_.size(); i-- > 0;)
    if (panels_[i]->IsShownInTree() && panels_[i]->HitTestInteractive(point)) return true;
  return false;
}

// Same walk as IsPointerOverUI, but a panel counts when it has a visual at the point, whether or
// not anything there is interactive.
bool UIManager::IsPointOverVisual(const math::Vec2& point) const {
  if (!uiEnabled) return false;
  if (capture_) return true;
  for (size_t i = panels_.size(); i-- > 0;)
    if (panels_[i]->IsShownInTree() && panels_[i]->HasVisualAt(point)) return true;
  return false;
}

void UIManager::SetInputEnabled(bool on) {
  // Comes before the listeners go silent: the real button release will not arrive any more, so the
  // captured widget is given one now.
  if (!on) ReleaseCapture(nullptr);
  input::KeyboardListener::SetEnabled(on);
  input::MouseListener::SetEnabled(on);
}

// ------------------------------------------------------------ pointer routing

void UIManager::MouseDown(const math::Vec2& p, int32_t button) {
  // Each press starts with an empty list, before any branch is chosen, so widgets from an earlier
  // press cannot pass for pressed in this one.
  pressLists_[0].clear();
  if (capture_) {
    capture_->OnMouseDown(p, button);
    return;
  }
  // With the list closed and the point outside, neither branch below applies: the press goes on to
  // the text box and the panels, and the drop-down stays registered.
  if (openDropDown_) {
    UIWidget* box = openDropDown_->GetDropDownWidget();
    const bool inside = box && box->ContainsPoint(p);
    if (!inside && openDropDown_->IsListOpen()) {
      // A press outside an open list closes it and is used up.
      openDropDown_->CloseList();
      openDropDown_ = nullptr;
      return;
    }
    if (inside) {
      box->OnMouseDown(p, button);
      return;
    }
  }
  if (textFocus_ && TextBlockContains(*textFocus_, p)) {
    textFocus_->PressAt(p);
    // The panels do not see this press, so the owner is entered in the press list by hand;
    // otherwise IsInPressList would not know it at the release.
    if (textFocus_->owner) AddToPressList(textFocus_->owner, 0);
    return;
  }
  // inputEvent fires only on this path. Presses used up by the capture, the drop-down or the
  // focused text box return earlier without it.
  if (TopDown([&](UIWidget* panel) { return panel->OnMouseDown(p, button); })) inputEvent.Fire(this);
}

void UIManager::MouseUp(const math::Vec2& p, int32_t button) {
  if (capture_) {
    UIWidget* captured = capture_;
    captured->OnMouseUp(p, button);
    // Cleared after the handler, so the widget still finds itself captured while it handles the
    // release. The release of any button ends the capture, not just of the one that began it.
    capture_ = nullptr;
    return;
  }
  if (openDropDown_)
    if (UIWidget* box = openDropDown_->GetDropDownWidget(); box && box->ContainsPoint(p)) {
      box->OnMouseUp(p, button);
      return;
    }
  // The press list must survive the pass, because widgets may look themselves up in it while
  // handling the release. It is emptied here only when no panel took the release; otherwise the
  // next MouseDown empties it.
  if (!TopDown([&](UIWidget* panel) { return panel->OnMouseUp(p, button); })) pressLists_[0].clear();
}

void UIManager::MouseClick(const math::Vec2& p, int32_t button) {
  // The current tip goes away on every click, before routing, so also when the click ends at a
  // captured widget or the drop-down.
  if (curTip_) {
    curTip_->SetVisible(false);
    curTip_ = nullptr;
    curTipID.clear();
  }
  if (capture_) {
    capture_->OnMouseClick(p, button);
    return;
  }
  if (openDropDown_)
    if (UIWidget* box = openDropDown_->GetDropDownWidget(); box && box->ContainsPoint(p)) {
      box->OnMouseClick(p, button);
      return;
    }
  TopDown([&](UIWidget* panel) { return panel->OnMouseClick(p, button); });
}

void UIManager::MouseDoubleClick(const math::Vec2& p, int32_t button) {
  if (capture_) {
    capture_->OnMouseDoubleClick(p, button);
    return;
  }
  if (openDropDown_)
    if (UIWidget* box = openDropDown_->GetDropDownWidget(); box && box->ContainsPoint(p)) {
      box->OnMouseDoubleClick(p, button);
      return;
    }
  // A double click in the focused box selects its whole text and goes no further; one in a text
  // box without the focus takes the panel route.
  if (textFocus_ && TextBlockContains(*textFocus_, p)) {
    textFocus_->SelectAll();
    return;
  }
  TopDown([&](UIWidget* panel) { return panel->OnMouseDoubleClick(p, button); });
}

void UIManager::MouseRepeat(const math::Vec2& p, int32_t button) {
  if (capture_) {
    capture_->OnMouseRepeat(p, button);
    return;
  }
  if (openDropDown_)
    if (UIWidget* box = openDropDown_->GetDropDownWidget(); box && box->ContainsPoint(p)) {
      box->OnMouseRepeat(p, button);
      return;
    }
  TopDown([&](UIWidget* panel) { return panel->OnMouseRepeat(p, button); });
}

void UIManager::MouseHeld(const math::Vec2& p, int32_t button) {
  if (capture_) {
    capture_->OnMouseHeld(p, button);
    return;
  }
  // A held button goes to the panels without asking the open drop-down, unlike MouseRepeat.
  TopDown([&](UIWidget* panel) { return panel->OnMouseHeld(p, button); });
}

void UIManager::MouseWheel(int32_t delta, const math::Vec2& p) {
  if (capture_) {
    capture_->OnMouseWheel(delta, p);
    return;
  }
  TopDown([&](UIWidget* panel) { return panel->OnMouseWheel(delta, p); });
}

void UIManager::MouseHover(const math::Vec2& p) {
  if (capture_) {
    capture_->OnMouseHover(p);
    return;
  }
  // Returning false keeps the pass going, so the hover reaches each panel instead of ending at the
  // first that reacts.
  TopDown([&](UIWidget* panel) {
    panel->OnMouseHover(p);
    return false;
  });
}

void UIManager::MouseMove(const math::Vec2& previous, const math::Vec2& position) {
  // Under capture, or over the open drop-down, the move ends early: pointerPos keeps its old value
  // and no leave, over sound or tip choice follows.
  if (capture_) {
    capture_->OnMouseMove(previous, position);
    return;
  }
  if (openDropDown_)
    if (UIWidget* box = openDropDown_->GetDropDownWidget(); box && box->ContainsPoint(position)) {
      box->OnMouseMove(previous, position);
      return;
    }
  pointerPos = position;
  // A visible panel with BlockAll under the pointer ends each pass.
  auto blocks = [&](UIWidget* panel) { return panel->IsBlockAll() && panel->ContainsPoint(position); };
  // Three separate passes, because each step needs the one before finished for all panels reached:
  // first the moves, then the leaves, then over sounds and the tip. A hidden panel is skipped and
  // cannot block; a blocking panel is still served itself before it ends the pass.
  TopDown([&](UIWidget* panel) {
    if (!panel->IsVisible()) return false;
    panel->OnMouseMove(previous, position);
    return blocks(panel);
  });
  TopDown([&](UIWidget* panel) {
    if (!panel->IsVisible()) return false;
    panel->DispatchMouseLeave();
    return blocks(panel);
  });
  UIWidget* old = nullptr;
  // Begin and End bracket the last pass: Begin fills in old, and End is given it once the panels
  // have been visited.
  ChooseTipBegin(old);
  TopDown([&](UIWidget* panel) {
    if (!panel->IsVisible()) return false;
    panel->PlayOverSound();
    return blocks(panel);
  });
  ChooseTipEnd(old);
}

void UIManager::MouseDrag(const math::Vec2& start, const math::Vec2& current) {
  if (capture_) {
    capture_->OnMouseDrag(start, current);
    return;
  }
  // Tests where the drag started, not where it is now, so a selection begun inside the box goes on
  // when the pointer leaves it. It also comes before dragWidget, so selecting text does not move a
  // widget.
  if (textFocus_ && TextBlockContains(*textFocus_, start)) {
    textFocus_->SelectRange(start, current);
    return;
  }
  if (dragWidget) {
    dragWidget->OnMouseDrag(start, current);
    return;
  }
  TopDown([&](UIWidget* panel) { return panel->OnMouseDrag(start, current); });
}

void UIManager::MouseDrop(const math::Vec2& start, const math::Vec2& end) {
  if (capture_) {
    capture_->OnMouseDrop(start, end, dragWidget);
    return;
  }
  if (TopDown([&](UIWidget* panel) { return panel->OnMouseDrop(start, end, dragWidget); })) return;
  if (!dragWidget) return;
  UIWidget* dragged = dragWidget;
  // The drop handler may delete the widget. The weak pointer to its alive_ token shows that
  // without touching the widget; once expired, nothing of it may be used, hence the return.
  const std::weak_ptr<int> alive = dragged->alive_;
  const bool handled = dragged->FireEvent(UIWidget::kEventDrop);
  if (alive.expired()) return;
  // dragStart_ is in GetPosition's terms while SetPos counts from the parent, so the parent's
  // position is subtracted: a start of (0.5, 0.4) under a parent at (0.2, 0.1) gives SetPos (0.3,
  // 0.3). A handled drop leaves the widget where it is.
  if (!handled) {
    // Nobody took it: back to where the drag began.
    if (UIWidget* parent = dragged->GetParent()) dragged->SetPos(dragStart_ - parent->GetPosition());
    else dragged->SetPos(dragStart_);
  }
  dragWidget = nullptr;
}

// Further pointers go straight to the panels; capture, drop-down and text focus play no part. The
// panels get the clamped index, the same one that selects the press list.
void UIManager::PointerDown(int32_t pointer, const math::Vec2& p) {
  const int32_t n = ClampPointer(pointer);
  pressLists_[n].clear();
  TopDown([&](UIWidget* panel) { return panel->OnPointerDown(p, n); });
}

void UIManager::PointerUp(int32_t pointer, const math::Vec2& p) {
  const int32_t n = ClampPointer(pointer);
  if (!TopDown([&](UIWidget* panel) { return panel->OnPointerUp(p, n); })) pressLists_[n].clear();
}

// ------------------------------------------------------------ keys

void UIManager::KeyDown(uint32_t key) {
  if (HasTextFocus()) textFocus_->OnKey(key);
}

void UIManager::Char(uint32_t code) {
  // Codes above 0xFFFF do not fit one char16_t and are dropped; the cast would cut 0x1F600 down to
  // 0xF600, a different character.
  if (HasTextFocus() && code <= 0xFFFF) textFocus_->OnChar(static_cast<char16_t>(code));
}

void UIManager::KeyHeld(uint32_t key) {
  if (HasTextFocus()) textFocus_->OnKeyHeld(key);
}

void UIManager::KeyUp(uint32_t key) {
  // The other key routes are stopped by HasTextFocus while the UI is off. This one also has a path
  // to the panels, so it needs its own test.
  if (!uiEnabled) return;
  if (HasTextFocus()) {
    UIWidget* owner = textFocus_->owner;
    switch (key) {
      case vk::kTab: owner->FireEvent(UIWidget::kEventTabKey); break;
      case vk::kUp: owner->FireEvent(UIWidget::kEventUpKey); break;
      case vk::kDown: owner->FireEvent(UIWidget::kEventDownKey); break;
      default: break;
    }
    // With text focus no key release reaches the panels, not even Return or the arrows. When the
    // box is hidden or a mover runs on it, HasTextFocus is false and the panel route below
    // applies.
    return;
  }
  int32_t event;
  switch (key) {
    case vk::kReturn: event = UIWidget::kEventTextEnter; break;
    case vk::kLeft: event = UIWidget::kEventLeftKey; break;
    case vk::kRight: event = UIWidget::kEventRightKey; break;
    default: return;
  }
  // The event goes to the shown panels themselves from the top down, until FireEvent answers true
  // for one.
  TopDown([&](UIWidget* panel) { return panel->IsShownInTree() && panel->FireEvent(event); });
}

// ------------------------------------------------------------ the hubs' listener operations

void UIManager::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  // The uiEnabled test sits in the listener operations, not in the routing methods, so code that
  // calls MouseDown and its siblings directly is not held back by it.
  if (uiEnabled) MouseDown(pointer.position, static_cast<int32_t>(button.button));
}

void UIManager::OnPointerDown(int32_t index, const input::ButtonState& /*button*/,
                              const input::PointerState& pointer) {
  // Index 0 is left out because press list 0 is kept by the mouse routing; further pointers count
  // only while pointerInput is on.
  if (pointerInput && index != 0 && uiEnabled) PointerDown(index, pointer.position);
}

void UIManager::OnMouseDoubleClick(const input::ButtonState& button, const math::Vec2& firstPress) {
  if (uiEnabled) MouseDoubleClick(firstPress, static_cast<int32_t>(button.button));
}

void UIManager::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (uiEnabled) MouseUp(pointer.position, static_cast<int32_t>(button.button));
}

void UIManager::OnPointerUp(int32_t index, const input::ButtonState& /*button*/, const input::PointerState& pointer) {
  if (pointerInput && index != 0 && uiEnabled) PointerUp(index, pointer.position);
}

void UIManager::OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) {
  // Offered even while the UI is off: a held button still reaches the widgets.
  MouseClick(pointer.position, static_cast<int32_t>(button.button));
}

void UIManager::OnMouseRepeat(const input::ButtonState& button, const input::PointerState& pointer) {
  if (uiEnabled) MouseRepeat(pointer.position, static_cast<int32_t>(button.button));
}

void UIManager::OnMouseHeld(const input::ButtonState& button, const input::PointerState& pointer) {
  if (uiEnabled) MouseHeld(pointer.position, static_cast<int32_t>(button.button));
}

void UIManager::OnMouseWheel(int32_t step, const input::PointerState& pointer) {
  if (uiEnabled) MouseWheel(step, pointer.position);
}

void UIManager::OnMouseHover(const input::PointerState& pointer) {
  if (uiEnabled) MouseHover(pointer.position);
}

void UIManager::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  if (uiEnabled) MouseMove(previous, position);
}

void UIManager::OnMouseDrag(const math::Vec2& origin, const input::PointerState& pointer) {
  if (uiEnabled) MouseDrag(origin, pointer.position);
}

void UIManager::OnMouseDrop(const math::Vec2& origin, const input::PointerState& pointer) {
  if (uiEnabled) MouseDrop(origin, pointer.position);
}

// The key operations pass everything on untested, as KeyDown, Char, KeyHeld and KeyUp check
// uiEnabled themselves or through HasTextFocus.
void UIManager::OnKeyDown(const input::KeyState& key) { KeyDown(key.code); }

void UIManager::OnKeyUp(const input::KeyState& key) { KeyUp(key.code); }

void UIManager::OnChar(uint32_t code) { Char(code); }

void UIManager::OnKeyHeld(const input::KeyState& key) { KeyHeld(key.code); }

}  // namespace ui
