/*
 * Connects a browse fraction to the image row in data_. Each Tick turns the fraction into a target
 * item, advances the row and reports a change of the current item. OnMouseDown stores the press
 * point and OnMouseUp compares the release with it to tell a click from a drag. A click on another
 * item changes the fraction, so that the following ticks keep the same target. With a list
 * attached the fraction belongs to the touch scroll, otherwise to browse_.
 */
#include "ui/widgets/ui_coverflow.h"

#include <algorithm>
#include <cmath>

#include "core/scripthelper.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"

namespace ui {

UICoverflow::UICoverflow(std::string name) : UICoverflow(nullptr, std::move(name)) {}

UICoverflow::UICoverflow(UIWidget* parent, std::string name) : UITouchScroll(parent, std::move(name)) {
  kind_ = kKindCoverflow;
  clickRadius_ = 4.0f * util::ScreenMetrics::Instance().inverseWidth;
  data_.partialMovement = partial_;
}

UICoverflow::~UICoverflow() = default;

bool UICoverflow::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UICoverflow::Load(const script::LuaObject& t) {
  UITouchScroll::Load(t);
  partial_ = script::ReadBool(t, "HasPartialMovement", true);
  data_.partialMovement = partial_;
  reflectionOffset_ = script::ReadVec2(t, "ReflectionOffset", {0.0f, 0.0f});
  sample_ = script::ReadString(t, "Sample", "");
  // The sample is looked up in the first Tick after loading, through the root widget, rather than
  // here, where the rest of the tree may not be built yet.
  samplePending_ = !sample_.empty();
  stepSize_ = script::ReadFloat(t, "StepSize", 0.0f);
  // A step of zero or less leaves the row's own spacing in force.
  if (stepSize_ > 0.0f) data_.spacing = stepSize_;
  return true;
}

bool UICoverflow::WriteOwn(WriteLua& w) {
  UITouchScroll::WriteOwn(w);
  w.WriteInt("HasPartialMovement", partial_ ? 1 : 0);
  w.WriteVec2("ReflectionOffset", reflectionOffset_.x, reflectionOffset_.y);
  w.WriteString("Sample", sample_);
  w.WriteFloat("StepSize", stepSize_);
  return true;
}

math::Vec2 UICoverflow::GetBrowseFraction() {
  // A touch scroll moved by a list answers for the position; else the
  // coverflow's own.
  return GetList() ? GetScrollFraction() : browse_;
}

bool UICoverflow::Tick(float dt) {
  GetSprite(5).Tick(dt);
  UIWidget::Tick(dt);
  if (samplePending_) {
    UIWidget* root = GetRoot();
    if (UIWidget* s = root ? root->FindChild(sample_) : nullptr) {
      // The sample widget serves as a template: its size becomes the size of an entry, and it is
      // then hidden.
      data_.entrySize = s->GetSize();
      s->SetVisible(false);
    }
    // Cleared even if no widget was found, so the search is made once per load and not on each
    // tick.
    samplePending_ = false;
  }
  // The row centres its current entry in the widget.
  const math::Vec2 p = GetPosition(), q = GetPosition() + GetSize();
  data_.centre[0] = p.x;
  data_.centre[1] = p.y;
  data_.centre[2] = q.x;
  data_.centre[3] = q.y;
  const int32_t n = data_.GetEntryCount();
  if (n > 0) {
    const float last = static_cast<float>(n - 1);
    const float f = GetBrowseFraction().x;
    // Fraction 1 is the first item and 0 the last: with 5 items, 0.75 gives (1 - 0.75) * 4 = item
    // 1. The clamp keeps the target on the row when the fraction lies outside 0 to 1.
    data_.SetTarget(std::clamp((1.0f - f) * last, 0.0f, last));
  }
  // Read on both sides of Update, so the hook hears of a change when the row's motion reaches
  // another item, not when the target is set.
  const int32_t before = data_.FindCurrent();
  data_.Update(dt);
  const int32_t after = data_.FindCurrent();
  if (after != before && currentHook_) currentHook_(this, after, currentUser_);
  return true;
}

bool UICoverflow::Render(bool force) {
  UITouchScroll::Render(force);
  if (!force && !IsVisible()) return false;
  data_.Render({0.0f, 0.0f}, 1.0f);
  return true;
}

bool UICoverflow::OnMouseDown(const math::Vec2& position, int32_t button) {
  const bool result = UITouchScroll::OnMouseDown(position, button);
  // The press point, so that a release near it counts as a click.
  if (ContainsPoint(position) && GetSize().x > 0.0f && GetSize().y > 0.0f)
    pressPoint_ = {(position.x - GetPosition().x) / GetSize().x, (position.y - GetPosition().y) / GetSize().y};
  return result;
}

bool UICoverflow::OnMouseUp(const math::Vec2& position, int32_t button) {
  UIWidget::OnMouseUp(position, button);
  if (!ContainsPoint(position) || GetSize().x <= 0.0f || GetSize().y <= 0.0f) return false;
  const math::Vec2 r{(position.x - GetPosition().x) / GetSize().x, (position.y - GetPosition().y) / GetSize().y};
  const math::Vec2 d = r - pressPoint_;
  // Too far from the press point, so this release ends a drag and selects nothing.
  if (std::sqrt(d.x * d.x + d.y * d.y) > clickRadius_) return false;
  const int32_t i = data_.HitTest(position);
  if (i < 0) return false;
  // The item already in front reports a click; it counts as handled even without a hook.
  if (i == data_.FindCurrent()) {
    if (clickedHook_) clickedHook_(this, i, clickedUser_);
    return true;
  }
  const int32_t n = data_.GetEntryCount();
  data_.SetTarget(static_cast<float>(i));
  // A single item is always current, so n is at least 2 here.
  const math::Vec2 f{1.0f - static_cast<float>(i) / static_cast<float>(std::max(n - 1, 1)), GetBrowseFraction().y};
  if (GetList()) SetScrollFraction(f);
  else browse_ = f;
  return true;
}

UIWidget* UICoverflow::CreateInstance() {
  auto* copy = new UICoverflow(parent_, MakeCloneName());
  CopyBase(this, copy);
  CopyTouchFields(copy);
  copy->partial_ = partial_;
  copy->data_.partialMovement = partial_;
  copy->samplePending_ = samplePending_;
  copy->reflectionOffset_ = reflectionOffset_;
  copy->sample_ = sample_;
  copy->stepSize_ = stepSize_;
  // The hooks are copied with their user values, so the clone reports to the same listeners, which
  // can tell the two apart by the first argument.
  copy->clickedHook_ = clickedHook_;
  copy->clickedUser_ = clickedUser_;
  copy->currentHook_ = currentHook_;
  copy->currentUser_ = currentUser_;
  return copy;
}

}  // namespace ui
