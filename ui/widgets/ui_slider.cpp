/*
 * Turns mouse presses, drags and wheel steps into a value clamped to 0..1 and draws an icon at the
 * matching place on the widget. A press in OnMouseDown sets dragging and captures the mouse; while
 * it is set, clicks, drops and Tick move the value, and OnMouseUp applies the last point and
 * clears it. These input paths fire kEventSliderChange, whereas a plain SetValue does not.
 * IsVertical picks the axis for the hit test, the value and the drawing alike.
 */
#include "ui/widgets/ui_slider.h"

#include <algorithm>
#include <memory>

#include "app/input_mouse.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

UISliderBase::UISliderBase(UIWidget* parent, std::string name, int32_t kind) : UIWidget(parent, std::move(name)) {
  kind_ = kind;
}

void UISliderBase::SetValue(float v) { value = std::clamp(v, 0.0f, 1.0f); }

float UISliderBase::TrackLength() const { return IsVertical() ? GetSize().y : GetSize().x; }

// Maps the point to its share of the track: with the widget at x 100 and 200 wide, x 150 gives 50
// / 200 = 0.25. A point before or past the track ends up at 0 or 1 through the clamp in SetValue.
void UISliderBase::SetValueFromPoint(const math::Vec2& p) {
  const math::Vec2 pos = GetPosition(), size = GetSize();
  // A track without length keeps its value (no division by zero).
  if (IsVertical()) {
    if (size.y > 0.0f) SetValue((p.y - pos.y) / size.y);
  } else if (size.x > 0.0f) {
    SetValue((p.x - pos.x) / size.x);
  }
}

void UISliderBase::TakeIconSize() {
  UISprite& icon = GetSprite(kSlotIcon);
  // Without an image the old iconSize stays in use for the hit test and the drawing.
  if (icon.HasImage()) icon.GetImageSize(iconSize, 1.0f);
}

void UISliderBase::SetIcon(const std::string& image) {
  UISprite& s = GetSprite(kSlotIcon);
  s.Load(image, GetUV1(), GetUV2(), false);
  s.SetTime(0.0f);
  TakeIconSize();
}

bool UISliderBase::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  const std::string icon = script::ReadString(t, "SliderIcon", "");
  if (!icon.empty()) SetIcon(icon);
  followWhileDown = script::ReadBool(t, "FollowWhileDown", true);
  useMouseWheel = script::ReadBool(t, "UseMouseWheel", true);
  mouseWheelSpeed = script::ReadFloat(t, "MouseWheelSpeed", 0.05f);
  enableInput = script::ReadBool(t, "EnableInput", true);
  SetValue(script::ReadFloat(t, "SliderValue", 0.0f));
  hideDisabled = script::ReadBool(t, "HideDisabled", false);
  // Runs even without a SliderIcon, so an image already in the slot still sets iconSize.
  TakeIconSize();
  return true;
}

bool UISliderBase::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteFloat("SliderValue", value);
  w.WriteVec2("SliderSize", iconSize);
  w.WriteFloat("MouseWheelSpeed", mouseWheelSpeed);
  w.WriteInt("UseMouseWheel", useMouseWheel ? 1 : 0);
  // Written only when it differs from the default that Load assumes.
  if (!enableInput) w.WriteInt("EnableInput", 0);
  if (SlotShows(kSlotIcon)) WritePanelString(w, "SliderIcon", GetSprite(kSlotIcon).name);
  if (hideDisabled) w.WriteInt("HideDisabled", 1);
  // Kept so that a saved slider drags as it did.
  if (!followWhileDown) w.WriteInt("FollowWhileDown", 0);
  return true;
}

bool UISliderBase::Tick(float dt) {
  GetSprite(kSlotIcon).Tick(dt);
  const bool shown = UIWidget::Tick(dt);
  // Tick steps in only while the pointer is outside the widget, so the drag goes on past its edge.
  // Each such tick fires a change event, even when the value stays the same.
  if (enableInput && followWhileDown && dragging) {
    const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
    if (!ContainsPoint(pointer)) OnMouseClick(pointer, 0);
  }
  return shown;
}

bool UISliderBase::OnMouseDown(const math::Vec2& p, int32_t button) {
  if (!IsActive() || !IsVisible()) return false;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i); c && c->OnMouseDown(p, button)) return true;
  if (!ContainsPoint(p)) return false;
  // With no track length no drag starts, so the mouse is not captured either.
  dragging = enableInput && TrackLength() > 0.0f;
  if (dragging) {
    manager_->SetCapture(this);
    return true;
  }
  return IsBlockAll();
}

bool UISliderBase::OnMouseClick(const math::Vec2& p, int32_t button) {
  if (enableInput && dragging && (followWhileDown || ContainsPoint(p))) {
    SetValueFromPoint(p);
    FireEvent(kEventSliderChange);
    if (IsBlockAll()) return true;
  }
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i); c && c->OnMouseClick(p, button)) return true;
  return false;
}

bool UISliderBase::OnMouseDrop(const math::Vec2& start, const math::Vec2& p, UIWidget* dragged) {
  if (!IsActive() || !IsVisible() || !dragging) return false;
  if (!followWhileDown && !ContainsPoint(start)) return false;
  if (enableInput) {
    SetValueFromPoint(p);
    FireEvent(kEventSliderChange);
  }
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i); c && c->OnMouseDrop(start, p, dragged)) break;
  return IsBlockAll() || (dragging && enableInput);
}

bool UISliderBase::OnMouseUp(const math::Vec2& p, int32_t button) {
  // The capture goes back before the early return, so a slider hidden or disabled during a drag
  // does not keep the mouse.
  if (UIManagerAlive) manager_->ReleaseCapture(this);
  if (!IsActive() || !IsVisible()) return false;
  const bool inside = ContainsPoint(p);
  const bool wasDragging = dragging && TrackLength() > 0.0f;
  dragging = false;
  if (wasDragging) {
    SetValueFromPoint(p);
    FireEvent(kEventSliderChange);
  } else {
    for (int32_t i = 0; i < GetChildCount(); ++i)
      if (UIWidget* c = GetChild(i); c && c->OnMouseUp(p, button)) return true;
  }
  // A drag released outside the widget still sends the release event. It comes after the change
  // event, so its handler finds the final value.
  if (wasDragging || inside) {
    if (button == 0 && FireEvent(kEventLmbRelease)) return true;
    if (button == 1 && FireEvent(kEventRmbRelease)) return true;
  }
  return wasDragging || (IsBlockAll() && inside);
}

bool UISliderBase::OnMouseWheel(int32_t step, const math::Vec2& p) {
  if (!IsActive() || !IsVisible() || !ContainsPoint(p)) return false;
  if (enableInput && useMouseWheel) {
    UIWidget* focus = UIManagerAlive ? manager_->GetFocusWidget() : nullptr;
    if (focus && focus != this) return false;
    // With the default speed of 0.05, two steps up from 0.5 give 0.6. At an end the clamp holds
    // the value, yet the event still fires.
    SetValue(value + mouseWheelSpeed * static_cast<float>(step));
    FireEvent(kEventSliderChange);
  }
  return UIWidget::OnMouseWheel(step, p);
}

bool UISliderBase::ContainsPoint(const math::Vec2& p) const {
  if (UIWidget::ContainsPoint(p)) return true;
  if (UsesMask()) return false;
  // The icon hangs over each end of the track by half its size, and the hit area grows by as much:
  // x 100, width 200 and an icon 20 wide give 90 to 310.
  math::Vec2 lo = GetPosition(), hi = GetPosition() + GetSize();
  if (IsVertical()) {
    lo.y -= iconSize.y * 0.5f;
    hi.y += iconSize.y * 0.5f;
  } else {
    lo.x -= iconSize.x * 0.5f;
    hi.x += iconSize.x * 0.5f;
  }
  // A widget cut to its cache rectangle is hit only where it shows.
  return InHitRect(p, lo, hi);
}

void UISliderBase::RenderOverlay() {
  if (!IsActive() && hideDisabled) return;
  const math::Vec2 pos = GetPosition(), size = GetSize();
  math::Vec2 at;
  // Centres the icon on the value along the track and on the middle across it. With x 100, width
  // 200, an icon 20 wide and value 0.25, its left edge is 100 + 50 - 10 = 140.
  if (IsVertical()) at = {pos.x + (size.x - iconSize.x) * 0.5f, pos.y + value * size.y - iconSize.y * 0.5f};
  else at = {pos.x + value * size.x - iconSize.x * 0.5f, pos.y + (size.y - iconSize.y) * 0.5f};
  UISprite& icon = GetSprite(kSlotIcon);
  DrawSpriteScaled(icon, at, iconSize, 0.0f, 1.0f, GetColor());
  icon.Draw();
}

// The dragging flag is not copied, so a clone starts at rest even while its source is being
// dragged.
void UISliderBase::CopySlider(UISliderBase* to) const {
  CopyBase(this, to);
  to->value = value;
  to->iconSize = iconSize;
  to->enableInput = enableInput;
  to->hideDisabled = hideDisabled;
}

UIWidget* UISlider::CreateInstance() {
  auto* w = new UISlider(parent_, MakeCloneName());
  CopySlider(w);
  return w;
}

UIWidget* UIVerSlider::CreateInstance() {
  auto* w = new UIVerSlider(parent_, MakeCloneName());
  CopySlider(w);
  return w;
}

}  // namespace ui
