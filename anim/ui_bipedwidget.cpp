/*
 * Shows a bone animation inside a widget's rectangle. Load or SetBiped chooses the animation, Tick
 * advances it and watches for a moved or resized rectangle, and Render places the figure when
 * needed before drawing it. The link between them is layoutDirty_: whatever changes the figure or
 * its rectangle sets it, and Layout clears it after working out scale and position.
 */
#include "anim/ui_bipedwidget.h"

#include <algorithm>

#include "core/scripthelper.h"
#include "core/write_lua.h"

namespace ui {

UIBipedWidget::UIBipedWidget(std::string name) : UIBipedWidget(nullptr, std::move(name)) {}

UIBipedWidget::UIBipedWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindBiped;
}

UIBipedWidget::~UIBipedWidget() = default;

void UIBipedWidget::SetBiped(const std::string& name) {
  if (name.empty()) {
    instance_.Clear();
    return;
  }
  instance_.SetAnimation(name, false);
  instance_.LoadBoneImages();
  // Another figure has other bounds, so the fitted scale and the centring must be worked out
  // again.
  layoutDirty_ = true;
}

bool UIBipedWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  const std::string name = script::ReadString(t, "Biped", "");
  offset = script::ReadVec2(t, "BipedOffset", {0.0f, 0.0f});
  bipedScale = script::ReadFloat(t, "BipedScale", 1.0f);
  centre = script::ReadInt(t, "CenterBiped", 0) != 0;
  SetBiped(name);
  // Needed besides the one in SetBiped, which returns early on an empty name, because the scale
  // and centring read above affect the layout as well.
  layoutDirty_ = true;
  return true;
}

bool UIBipedWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteString("Biped", instance_.GetAnimationName());
  w.WriteVec2("BipedOffset", offset.x, offset.y);
  w.WriteFloat("BipedScale", bipedScale);
  w.WriteInt("CenterBiped", centre ? 1 : 0);
  return true;
}

bool UIBipedWidget::Tick(float dt) {
  if (!UIWidget::Tick(dt)) return false;
  instance_.Update(dt);
  const math::Vec2 p = GetPosition(), s = GetSize();
  // Compares with the rectangle of the last Layout, not of the last tick, so a change stays
  // noticed until the figure is placed again.
  if (p.x != laidPos_.x || p.y != laidPos_.y || s.x != laidSize_.x || s.y != laidSize_.y) layoutDirty_ = true;
  return true;
}

math::Vec2 UIBipedWidget::FigureSize() {
  const float saved = instance_.scale;
  // The bounds are measured at scale 1 and the old scale is put back, so a fit does not build on
  // the one before it.
  instance_.scale = 1.0f;
  math::Vec2 lo, hi, flo, fhi;
  if (!instance_.GetBounds(lo, hi)) lo = hi = {0.0f, 0.0f};
  instance_.GetFrameBounds(flo, fhi);
  instance_.scale = saved;
  return {std::max(hi.x - lo.x, fhi.x - flo.x), std::max(hi.y - lo.y, fhi.y - flo.y)};
}

void UIBipedWidget::Layout() {
  const math::Vec2 p = GetPosition(), s = GetSize();
  // A positive bipedScale is used as it is; zero or less asks for the largest scale that fits the
  // rectangle. A 100 by 200 figure in a 200 by 300 widget gets min(2.0, 1.5) = 1.5. An empty
  // widget or figure keeps 1.0, which also avoids dividing by zero.
  if (bipedScale > 0.0f) {
    instance_.scale = bipedScale;
  } else {
    instance_.scale = 1.0f;
    if (s.x > 0.0f && s.y > 0.0f) {
      const math::Vec2 f = FigureSize();
      if (f.x > 0.0f && f.y > 0.0f) instance_.scale = std::min(s.x / f.x, s.y / f.y);
    }
  }
  if (!centre) {
    instance_.position = {p.x + s.x * 0.5f, p.y + s.y};
  } else if (s.x > 0.0f && s.y > 0.0f) {
    math::Vec2 lo, hi, flo, fhi;
    if (!instance_.GetBounds(lo, hi)) lo = hi = {0.0f, 0.0f};
    instance_.GetFrameBounds(flo, fhi);
    const float h = std::max(hi.y - lo.y, fhi.y - flo.y);
    // The bounds were taken after the scale was set, so h is the height as laid out. Half the
    // spare height stays below the figure: top 100, height 300 and h 200 give 350, which is 50
    // above the bottom edge at 400.
    instance_.position = {p.x + s.x * 0.5f, p.y + (s.y + h) * 0.5f};
  }
  layoutDirty_ = false;
  laidPos_ = p;
  laidSize_ = s;
}

bool UIBipedWidget::Render(bool force) {
  if (!UIWidget::Render(force)) return false;
  if (layoutDirty_) Layout();
  const float scale = instance_.scale;
  // The render scale is applied for this draw alone. Without restoring the laid-out scale below,
  // it would multiply up from frame to frame.
  instance_.scale = scale * GetRenderScale();
  instance_.Render(offset + GetRenderOffset());
  instance_.scale = scale;
  return true;
}

UIWidget* UIBipedWidget::CreateInstance() {
  auto* copy = new UIBipedWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  copy->offset = offset;
  copy->bipedScale = bipedScale;
  copy->centre = centre;
  copy->SetBiped(instance_.GetAnimationName());
  return copy;
}

}  // namespace ui
