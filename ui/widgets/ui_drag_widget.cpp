/*
 * Moves a widget with the pointer: a press records the target and the grab point in file-wide
 * variables, and later ticks place the target from the polled mouse until the button is up. The
 * first tick finds the root and the target, so a press before it starts nothing. The start line
 * runs from the press, the end line from the tick that sees the release.
 */
#include "ui/widgets/ui_drag_widget.h"

#include "app/input_mouse.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

namespace {
UIWidget* g_currentDrag = nullptr;
math::Vec2 g_grabOffset;
}  // namespace

UIWidget* UIDragWidget::GetCurrentDrag() { return g_currentDrag; }
const math::Vec2& UIDragWidget::GetGrabOffset() { return g_grabOffset; }
void UIDragWidget::ClearCurrentDrag() { g_currentDrag = nullptr; }

UIDragWidget::UIDragWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindDrag;
}

UIDragWidget::~UIDragWidget() {
  // The target goes with this widget when it is the widget or its parent.
  if (g_currentDrag && (g_currentDrag == this || g_currentDrag == target_)) g_currentDrag = nullptr;
}

bool UIDragWidget::Load(const script::LuaObject& t) {
  UIWidget::Load(t);
  startScript_ = script::ReadString(t, "StartDragScript", "");
  endScript_ = script::ReadString(t, "EndDragScript", "");
  doNotPushToFront_ = script::ReadBool(t, "DoNotPushToFront", false);
  SetCanDrag(false);
  return true;
}

bool UIDragWidget::WriteOwn(WriteLua& w) {
  // The tip too, so that a saved handle keeps it.
  UIWidget::WriteOwn(w);
  if (!startScript_.empty()) WritePanelString(w, "StartDragScript", startScript_);
  if (!endScript_.empty()) WritePanelString(w, "EndDragScript", endScript_);
  if (doNotPushToFront_) w.WriteInt("DoNotPushToFront", 1);
  return true;
}

bool UIDragWidget::OnMouseDown(const math::Vec2& p, int32_t button) {
  const bool result = UIWidget::OnMouseClick(p, button);
  if (unresolved_ || g_currentDrag || button != 0 || !ContainsPoint(p)) return result;
  g_currentDrag = target_;
  // Keeps the target from jumping to the pointer: a press at x 0.50 on a target at 0.40 stores
  // 0.10, and a pointer at 0.65 then places it at 0.55.
  g_grabOffset = p - target_->GetPosition();
  if (!doNotPushToFront_ && UIManagerAlive) manager_->BringToFront(root_);
  if (!startScript_.empty() && UIManagerAlive) manager_->RunScript(startScript_);
  return result;
}

bool UIDragWidget::Tick(float dt) {
  if (unresolved_) {
    root_ = GetRoot();
    target_ = !GetParent() || GetParent() == root_ ? this : GetParent();
    unresolved_ = false;
  }
  if (!UIWidget::Tick(dt)) return false;
  input::Mouse& mouse = input::Mouse::Instance();
  const math::Vec2 q = mouse.GetPosition(0);
  const bool down = mouse.GetPointer(0).buttons[0].down;
  if (g_currentDrag && g_currentDrag == target_) {
    if (down) {
      math::Vec2 to = q - g_grabOffset;
      const math::Vec2 size = target_->GetSize();
      if (to.x < 0.0f) to.x = 0.0f;
      // A target 0.3 wide may go up to x 0.7. This test comes after the one for 0, so a target
      // wider than the screen ends at a negative x with its right edge at 1.
      if (to.x > 1.0f - size.x) to.x = 1.0f - size.x;
      if (to.y < 0.0f) to.y = 0.0f;
      if (to.y > 1.0f - size.y) to.y = 1.0f - size.y;
      target_->SetAbsPos(to);
    } else {
      // Cleared before the end script runs, so the script already finds no drag in progress.
      g_currentDrag = nullptr;
      if (!endScript_.empty() && UIManagerAlive) manager_->RunScript(endScript_);
    }
  } else if (!down && g_currentDrag) {
    g_currentDrag = nullptr;
  }
  return true;
}

UIWidget* UIDragWidget::CreateInstance() {
  // The root and target are not copied: the clone starts unresolved and finds its own on its first
  // tick.
  auto* w = new UIDragWidget(parent_, MakeCloneName());
  CopyBase(this, w);
  w->startScript_ = startScript_;
  w->endScript_ = endScript_;
  w->doNotPushToFront_ = doNotPushToFront_;
  return w;
}

}  // namespace ui
