/*
 * Runs a panel's show and hide transitions and otherwise draws its children. Show and Hide start
 * an effect through PlayAnim, Tick advances it, and Finish releases it and settles the visibility
 * from mode_. A non-null anim_ means a transition is running, and Render then draws the effect
 * instead of the children. The panel holds the effect from AcquireEffect until ReleaseEffect, in
 * Finish or in the destructor.
 */
#include "ui/widgets/ui_panelwidget.h"

#include <algorithm>

#include "core/scripthelper.h"
#include "core/write_lua.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_effects.h"

namespace ui {

UIPanelWidget::UIPanelWidget(std::string name) : UIPanelWidget(nullptr, std::move(name)) {}

UIPanelWidget::UIPanelWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindPanel;
}

UIPanelWidget::~UIPanelWidget() {
  ReleaseEffect(anim_);
  anim_ = nullptr;
}

bool UIPanelWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  introAnim_ = script::ReadString(t, "IntroAnim", "");
  exitAnim_ = script::ReadString(t, "ExitAnim", "");
  backgroundName_ = script::ReadString(t, "AnimBackgroundWidget", "");
  return true;
}

bool UIPanelWidget::WriteOwn(WriteLua& w) {
  UIWidget::WriteOwn(w);
  w.WriteString("IntroAnim", introAnim_);
  w.WriteString("ExitAnim", exitAnim_);
  w.WriteString("AnimBackgroundWidget", backgroundName_);
  return true;
}

void UIPanelWidget::Show() {
  if (!IsVisible()) PlayAnim(introAnim_, kIntro);
}

void UIPanelWidget::Hide() {
  if (IsVisible()) PlayAnim(exitAnim_, kExit);
}

void UIPanelWidget::PlayAnim(const std::string& name, int32_t mode) {
  // A running transition is not interrupted: Hide during the intro does nothing, and the panel
  // ends up visible.
  if (anim_) return;
  mode_ = mode;
  UIEffectSource* source = GetEffectSource();
  const bool hide = source ? source->GetHidePanel() : true;
  // The flag is lowered only while the effect is acquired, and the source's previous setting is
  // put back right after.
  if (source) source->SetHidePanel(false);
  anim_ = AcquireEffect("uianim", name);
  if (source) source->SetHidePanel(hide);
  if (anim_) {
    SetPos(GetLayoutPos());
    if (UIManagerAlive) manager_->LayoutPanels(false, GetRoot(), true);
    // This holds for an exit too: the panel stays visible while its exit effect plays, and Finish
    // hides it.
    SetVisible(true);
    RefreshImages(true);
    anim_->Prepare();
  } else {
    // Without an effect the end state applies at once.
    SetVisible(mode != kExit);
  }
}

void UIPanelWidget::Finish() {
  ReleaseEffect(anim_);
  anim_ = nullptr;
  SetVisible(mode_ != kExit);
}

void UIPanelWidget::StopAnim() {
  if (anim_) Finish();
}

bool UIPanelWidget::Tick(float dt) {
  const bool result = UIWidget::Tick(dt);
  if (anim_) {
    anim_->Tick(dt, true);
    if (IsEffectAtEnd(anim_)) Finish();
  }
  return result;
}

// A running effect counts as movement even when the base widget reports none.
bool UIPanelWidget::HasMovers() const { return UIWidget::HasMovers() || (anim_ && !IsEffectAtEnd(anim_)); }

void UIPanelWidget::DrawAnim() {
  const math::Vec2 offset = GetRenderOffset();
  const float s = GetRenderScale();
  if (!backgroundName_.empty())
    if (UIWidget* bg = FindChild(backgroundName_)) {
      UISprite& image = bg->GetSprite(kSlotNormal);
      float f = 1.0f;
      const float length = static_cast<float>(anim_->GetFrameCount()) * anim_->GetFrameTime();
      // With 20 frames of 0.05 the length is 1.0, so at time 0.25 p is 0.25: an intro background
      // has a quarter of its alpha, an exit background three quarters. An effect of zero length
      // counts as complete, which also avoids a division by zero.
      const float p = length > 0.0f ? std::clamp(anim_->GetTime() / length, 0.0f, 1.0f) : 1.0f;
      if (mode_ == kIntro) f = p;
      else if (mode_ == kExit) f = 1.0f - p;
      // The image belongs to the child widget, so its position, size and colour are borrowed for
      // this draw and restored below.
      const math::Vec2 pos = image.pos, size = image.size;
      const uint32_t colour = image.colour;
      image.pos = {-offset.x * s, -offset.y * s};
      image.size = {s, s};
      image.colour = math::PackColor(math::ColorRed(colour), math::ColorGreen(colour), math::ColorBlue(colour),
                                     math::ColorAlpha(colour) * f);
      image.Draw();
      image.pos = pos;
      image.size = size;
      image.colour = colour;
    }
  anim_->Render(offset, s);
}

bool UIPanelWidget::Render(bool force) {
  // This comes before the visibility test, so a running effect is drawn whatever that test would
  // say.
  if (anim_) {
    DrawAnim();
    return true;
  }
  if (!IsVisible() || !IsActive()) return false;
  if (UIManagerAlive) ++manager_->widgetsDrawn;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i)) c->RenderAt(GetRenderOffset(), GetRenderScale(), force);
  return true;
}

UIWidget* UIPanelWidget::CreateInstance() {
  // The clone gets the effect names but not the running effect, so it starts idle and does not
  // share anim_ with its source.
  auto* copy = new UIPanelWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  copy->introAnim_ = introAnim_;
  copy->exitAnim_ = exitAnim_;
  copy->backgroundName_ = backgroundName_;
  return copy;
}

}  // namespace ui
