#include "ui/widgets/ui_coverflow.h"

#include <algorithm>
#include <cmath>

#include "core/scripthelper.h"
#include "core/screen_metrics.h"
#include "core/write_lua.h"
#include "ui/ui_sprite.h"

namespace ui {

UIScrollData::UIScrollData() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  step = 200.0f * m.inverseWidth;
  itemSize = {512.0f * m.inverseWidth, 512.0f * m.inverseHeight};
}

UIScrollData::~UIScrollData() = default;

void UIScrollData::AddItem(const std::string& imageName) {
  auto s = std::make_unique<UISprite>();
  s->LoadImage(imageName);
  items_.push_back(std::move(s));
  if (current_ < 0) current_ = 0;
}

void UIScrollData::Clear() {
  items_.clear();
  current_ = -1;
  target_ = shown_ = 0.0f;
}

void UIScrollData::SetTarget(float target) { target_ = partial_ ? target : std::ceil(target); }

void UIScrollData::GetItemRect(int32_t i, math::Vec2& position, math::Vec2& size) const {
  // Items shrink with their distance from the front.
  const float d = std::fabs(static_cast<float>(i) - shown_);
  const float scale = std::max(0.4f, 1.0f - 0.25f * d);
  size = itemSize * scale;
  const math::Vec2 c{centre.x + (static_cast<float>(i) - shown_) * step, centre.y};
  position = c - size * 0.5f;
}

int32_t UIScrollData::ItemAtPoint(const math::Vec2& p) const {
  auto hit = [&](int32_t i) {
    math::Vec2 pos, size;
    GetItemRect(i, pos, size);
    return p.x >= pos.x && p.y >= pos.y && p.x <= pos.x + size.x && p.y <= pos.y + size.y;
  };
  if (current_ >= 0 && hit(current_)) return current_;
  for (int32_t i = 0; i < GetItemCount(); ++i)
    if (hit(i)) return i;
  return -1;
}

void UIScrollData::Tick(float dt) {
  if (items_.empty()) {
    current_ = -1;
    return;
  }
  const float move = speed * std::max(dt, 0.0f);
  if (std::fabs(target_ - shown_) <= move) shown_ = target_;
  else shown_ += target_ > shown_ ? move : -move;
  current_ = std::clamp(static_cast<int32_t>(std::lround(shown_)), 0, GetItemCount() - 1);
  for (auto& s : items_) s->Tick(dt);
}

void UIScrollData::Draw(const math::Vec2& offset, float alpha) {
  // Farthest first, so the front item is drawn over its neighbours.
  std::vector<int32_t> order;
  for (int32_t i = 0; i < GetItemCount(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return std::fabs(static_cast<float>(a) - shown_) > std::fabs(static_cast<float>(b) - shown_);
  });
  for (int32_t i : order) {
    math::Vec2 pos, size;
    GetItemRect(i, pos, size);
    items_[static_cast<size_t>(i)]->SetRect(pos - offset, size, 0.0f, math::PackColor(1.0f, 1.0f, 1.0f, alpha));
    items_[static_cast<size_t>(i)]->Draw();
  }
}

UICoverflow::UICoverflow(std::string name) : UICoverflow(nullptr, std::move(name)) {}

UICoverflow::UICoverflow(UIWidget* parent, std::string name) : UITouchScroll(parent, std::move(name)) {
  kind_ = kKindCoverflow;
  clickRadius_ = 4.0f * util::ScreenMetrics::Instance().inverseWidth;
  data_.SetPartialMovement(partial_);
}

UICoverflow::~UICoverflow() = default;

bool UICoverflow::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UICoverflow::Load(const script::LuaObject& t) {
  UITouchScroll::Load(t);
  partial_ = script::ReadBool(t, "HasPartialMovement", true);
  data_.SetPartialMovement(partial_);
  reflectionOffset_ = script::ReadVec2(t, "ReflectionOffset", {0.0f, 0.0f});
  sample_ = script::ReadString(t, "Sample", "");
  samplePending_ = !sample_.empty();
  stepSize_ = script::ReadFloat(t, "StepSize", 0.0f);
  if (stepSize_ > 0.0f) data_.step = stepSize_;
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

float UICoverflow::TargetFor(float item) const { return partial_ ? item : std::ceil(item); }

bool UICoverflow::Tick(float dt) {
  GetSprite(5).Tick(dt);
  UIWidget::Tick(dt);
  if (samplePending_) {
    UIWidget* root = GetRoot();
    if (UIWidget* s = root ? root->FindChild(sample_) : nullptr) {
      data_.itemSize = s->GetSize();
      s->SetVisible(false);
    }
    samplePending_ = false;
  }
  const int32_t before = data_.GetCurrentItem();
  const int32_t n = data_.GetItemCount();
  data_.centre = GetPosition() + GetSize() * 0.5f;
  if (n > 0) {
    const float last = static_cast<float>(n - 1);
    const float f = GetBrowseFraction().x;
    data_.SetTarget(TargetFor(std::clamp((1.0f - f) * last, 0.0f, last)));
  }
  data_.Tick(dt);
  const int32_t after = data_.GetCurrentItem();
  if (after != before && currentHook_) currentHook_(this, after, currentUser_);
  return true;
}

bool UICoverflow::Render(bool force) {
  UITouchScroll::Render(force);
  if (!force && !IsVisible()) return false;
  data_.Draw({0.0f, 0.0f}, 1.0f);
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
  if (std::sqrt(d.x * d.x + d.y * d.y) > clickRadius_) return false;
  const int32_t i = data_.ItemAtPoint(position);
  if (i < 0) return false;
  if (i == data_.GetCurrentItem()) {
    if (clickedHook_) clickedHook_(this, i, clickedUser_);
    return true;
  }
  const int32_t n = data_.GetItemCount();
  data_.SetTarget(TargetFor(static_cast<float>(i)));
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
  copy->data_.SetPartialMovement(partial_);
  copy->samplePending_ = samplePending_;
  copy->reflectionOffset_ = reflectionOffset_;
  copy->sample_ = sample_;
  copy->stepSize_ = stepSize_;
  copy->clickedHook_ = clickedHook_;
  copy->clickedUser_ = clickedUser_;
  copy->currentHook_ = currentHook_;
  copy->currentUser_ = currentUser_;
  return copy;
}

}  // namespace ui
