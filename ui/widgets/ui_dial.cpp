/*
 * Stores the dial's position as an angle rather than a value: SetValue converts the value and sets
 * the follower's target, Tick moves the current angle towards it, and GetValue converts back. Both
 * conversions depend on maxAngle_ and reversed_, so these must be set before a value is. Render
 * draws the image at the current angle around the pivot worked out by GetDrawCentre.
 */
#include "ui/widgets/ui_dial.h"

#include <algorithm>
#include <cmath>

#include "gfx/screen_vertex.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

namespace {

// Brings an angle into 0 up to but not including 360, and gives 0 for NaN or infinity.
float Wrap360(float a) {
  if (!std::isfinite(a)) return 0.0f;
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360 in float, hence the last test.
  return a >= 360.0f ? 0.0f : a;
}

}  // namespace

UIDialWidget::UIDialWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindDial;
}

float UIDialWidget::ValueToAngle(float v) const {
  v = std::clamp(v, 0.0f, 1.0f);
  if (reversed_) v = 1.0f - v;
  // The sweep is centred on 0: with maxAngle_ 180, value 0 gives -90, wrapped to 270, value 0.5
  // gives 0 and value 1 gives 90.
  return Wrap360(-maxAngle_ * 0.5f + maxAngle_ * v);
}

float UIDialWidget::AngleToValue(float angle) const {
  if (!(maxAngle_ > 0.0f)) return 0.0f;
  angle = Wrap360(angle);
  // Back to a signed angle, so that 270 becomes -90 and, with a sweep of 180, value 0. An angle
  // beyond the sweep is clamped to the nearer end: 120 gives value 1.
  if (angle > 180.0f) angle -= 360.0f;
  float v = std::clamp((angle + maxAngle_ * 0.5f) / maxAngle_, 0.0f, 1.0f);
  if (reversed_) v = 1.0f - v;
  return v;
}

void UIDialWidget::SetValue(float value, bool instant) {
  follower_.target = ValueToAngle(value);
  if (instant) follower_.current = follower_.target;
}

float UIDialWidget::GetValue(bool target) const { return AngleToValue(target ? follower_.target : follower_.current); }

void UIDialWidget::SetSpeed(float speed) {
  // Zero, negative and NaN speeds are ignored and the former speed stays.
  if (speed > 0.0f) follower_.speed = speed;
}

bool UIDialWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  angleOffset_ = std::clamp(script::ReadFloat(t, "AngleOffset", 0.0f), -360.0f, 360.0f);
  maxAngle_ = std::clamp(script::ReadFloat(t, "MaxAngle", 180.0f), 1.0f, 360.0f);
  dialOffset_ = script::ReadVec2(t, "DialOffset", {0.0f, 0.0f});
  dialAxis_ = script::ReadVec2(t, "DialAxis", {0.0f, 0.0f});
  reversed_ = script::ReadBool(t, "IsReversed", false);
  // Comes after MaxAngle and IsReversed, which the conversion uses. Being instant, it makes a
  // loaded dial start at its position instead of turning to it.
  SetValue(script::ReadFloat(t, "DialPos", 0.5f), true);
  SetSpeed(script::ReadFloat(t, "DialSpeed", 180.0f));
  const std::string image = script::ReadString(t, "DialImg", "");
  if (!image.empty()) GetSprite(kSlotDial).Load(image, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  return true;
}

bool UIDialWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteFloat("AngleOffset", angleOffset_);
  w.WriteFloat("MaxAngle", maxAngle_);
  w.WriteVec2("DialOffset", dialOffset_);
  w.WriteVec2("DialAxis", dialAxis_);
  w.WriteInt("IsReversed", reversed_ ? 1 : 0);
  // The target is written, so a dial saved in mid-turn is stored at the position it is heading
  // for.
  w.WriteFloat("DialPos", GetValue(true));
  w.WriteFloat("DialSpeed", follower_.speed);
  WritePanelString(w, "DialImg", GetSprite(kSlotDial).name);
  return true;
}

bool UIDialWidget::Tick(float dt) {
  UIWidget::Tick(dt);
  GetSprite(kSlotDial).Tick(dt);
  follower_.Tick(dt);
  return true;
}

math::Vec2 UIDialWidget::GetDrawCentre(float* angle) const {
  float a = angleOffset_ + follower_.current;
  math::Vec2 centre = GetPosition() + GetSize() * 0.5f + dialOffset_;
  // dialAxis_ is the pivot's offset from the image centre. The centre is placed at the opposite
  // offset, turned with the dial, so the pivot stays fixed while the image swings round it. With a
  // zero axis the image turns about its own centre.
  if (dialAxis_.x != 0.0f || dialAxis_.y != 0.0f) {
    math::Vec2 arm(-dialAxis_.x, -dialAxis_.y);
    // The factor converts degrees to radians.
    RotateScreenVector(arm, -a * 0.01745f);
    centre = centre + arm;
  }
  if (angle) *angle = Wrap360(a);
  return centre;
}

bool UIDialWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  float angle = 0.0f;
  const math::Vec2 centre = GetDrawCentre(&angle);
  UISprite& dial = GetSprite(kSlotDial);
  // The image's own size: the sprite's size is the last pass's scaled one.
  math::Vec2 natural = dial.size;
  dial.GetImageSize(natural, 1.0f);
  DrawSpriteScaled(dial, centre, natural, angle, 1.0f, GetColor());
  dial.DrawRotated();
  return true;
}

UIWidget* UIDialWidget::CreateInstance() {
  auto* w = new UIDialWidget(parent_, MakeCloneName());
  CopyBase(this, w);
  // Both angles are copied, so a clone made in mid-turn carries on from the same point.
  w->follower_.current = follower_.current;
  w->follower_.target = follower_.target;
  w->follower_.speed = follower_.speed;
  w->angleOffset_ = angleOffset_;
  w->maxAngle_ = maxAngle_;
  w->dialOffset_ = dialOffset_;
  w->dialAxis_ = dialAxis_;
  w->reversed_ = reversed_;
  return w;
}

}  // namespace ui
