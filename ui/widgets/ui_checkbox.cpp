/*
 * Keeps one flag that selects which image Render draws. Mouse and pointer releases both go through
 * Release, which offers them to the children before it flips the flag and fires the event. Load
 * and WriteOwn carry the flag and the two image names under the same keys.
 */
#include "ui/widgets/ui_checkbox.h"

#include "ui/widgets/ui_kind_util.h"

namespace ui {

UICheckBox::UICheckBox(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindCheckBox;
}

bool UICheckBox::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  checked_ = script::ReadBool(t, "IsChecked", false);
  const std::string unchecked = script::ReadString(t, "UncheckedImg", "");
  const std::string checked = script::ReadString(t, "CheckedImg", "");
  // An empty name leaves the slot as it was.
  if (!unchecked.empty()) GetSprite(kSlotUnchecked).Load(unchecked, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  if (!checked.empty()) GetSprite(kSlotChecked).Load(checked, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return true;
}

bool UICheckBox::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteInt("IsChecked", checked_ ? 1 : 0);
  WritePanelString(w, "UncheckedImg", GetSprite(kSlotUnchecked).name);
  WritePanelString(w, "CheckedImg", GetSprite(kSlotChecked).name);
  return true;
}

bool UICheckBox::Tick(float dt) {
  const bool shown = UIWidget::Tick(dt);
  GetSprite(kSlotUnchecked).Tick(dt);
  GetSprite(kSlotChecked).Tick(dt);
  return shown;
}

bool UICheckBox::Render(bool force) {
  if (!PassesRenderTest(*this, force)) return false;
  ClearMouseOver();
  CountWidgetDrawn();
  int32_t slot = checked_ ? kSlotChecked : kSlotUnchecked;
  // An inactive box keeps its checked or unchecked image unless the disabled slot has something to
  // show.
  if (!IsActive() && SlotShows(kSlotDisabled)) slot = kSlotDisabled;
  DrawSpriteOver(*this, GetSprite(slot), GetPosition(), GetSize(), GetColor());
  RenderChildren(*this, force);
  return true;
}

// The shared path of OnMouseUp and OnPointerUp; pointer picks which of the two the children
// receive. The index is passed on to them but does not affect the box itself. Returns true when a
// child or the box has used the release.
bool UICheckBox::Release(const math::Vec2& p, int32_t index, bool pointer) {
  if (!IsActive() || !IsVisible()) return false;
  // The children first, in list order.
  for (int32_t i = 0; i < GetChildCount(); ++i) {
    UIWidget* c = GetChild(i);
    if (c && (pointer ? c->OnPointerUp(p, index) : c->OnMouseUp(p, index))) return true;
  }
  // Tested after the children, so a child lying outside the box's own area still gets its release.
  if (!ContainsPoint(p)) return false;
  // Flipped before the event is fired, so a handler that calls IsChecked reads the new state.
  checked_ = !checked_;
  PlayClickSound();
  FireEvent(kEventLmbRelease);
  return true;
}

bool UICheckBox::OnMouseUp(const math::Vec2& p, int32_t button) { return Release(p, button, false); }
bool UICheckBox::OnPointerUp(const math::Vec2& p, int32_t pointer) { return Release(p, pointer, true); }

UIWidget* UICheckBox::CreateInstance() {
  auto* w = new UICheckBox(parent_, MakeCloneName());
  CopyBase(this, w);
  w->checked_ = checked_;
  return w;
}

}  // namespace ui
