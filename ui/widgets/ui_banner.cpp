#include "ui/widgets/ui_banner.h"

#include <algorithm>
#include <cstdlib>

#include "core/scripthelper.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_effects.h"
#include "ui/widgets/ui_kind_util.h"

namespace ui {

UIBannerWidget::Slide::Slide() = default;
UIBannerWidget::Slide::~Slide() = default;
UIBannerWidget::Slide::Slide(Slide&&) noexcept = default;
UIBannerWidget::Slide& UIBannerWidget::Slide::operator=(Slide&&) noexcept = default;

UIBannerWidget::UIBannerWidget(std::string name) : UIBannerWidget(nullptr, std::move(name)) {}

UIBannerWidget::UIBannerWidget(UIWidget* parent, std::string name) : UIWidget(parent, std::move(name)) {
  kind_ = kKindBanner;
}

UIBannerWidget::~UIBannerWidget() = default;

bool UIBannerWidget::Setup(const std::string& name, const math::Vec2& position, const math::Vec2& size) {
  UIWidget::Setup(name, position, size);
  return true;
}

bool UIBannerWidget::Load(const script::LuaObject& t) {
  if (!UIWidget::Load(t)) return false;
  (void)script::ReadString(t, "Partsys", "");
  forceOnTop_ = script::ReadBool(t, "ForceOnTop", false);
  const script::LuaObject images = script::GetField(t, "Images");
  if (images.IsTable()) {
    std::vector<ImageEntry> entries;
    for (int i = 1; i <= images.GetLength(); ++i) {
      const script::LuaObject v = images.GetByIndex(i);
      entries.push_back({v.IsString() ? script::LuaObjectToString(v, "") : std::string(), "Random"});
    }
    SetImages(entries);
  }
  return true;
}

bool UIBannerWidget::WriteOwn(WriteLua& w) {
  // The tip, the layer and the slides: a saved banner reloads as it was.
  UIWidget::WriteOwn(w);
  if (forceOnTop_) w.WriteInt("ForceOnTop", 1);
  if (images_.empty()) return true;
  std::vector<std::string> names;
  for (const ImageEntry& e : images_) names.push_back(e.image);
  WriteStringList(w, "Images", names);
  return true;
}

void UIBannerWidget::SetImages(const std::vector<ImageEntry>& entries) {
  images_ = entries;
  current_ = -1;
  ShowImage(0, true, std::string());
  ShowImage(current_ + 1, false, std::string());
}

int32_t UIBannerWidget::ShowImage(int32_t index, bool immediate, const std::string& fadeName) {
  const int32_t n = static_cast<int32_t>(images_.size());
  if (n == 0) return -1;
  if (index >= n) index %= n;
  if (index == current_) return index;
  current_ = index;
  const ImageEntry& e = images_[static_cast<size_t>(index)];
  Slide slide;
  slide.sprite = std::make_unique<UISprite>();
  slide.sprite->Load(e.image, GetUV1(), GetUV2(), false);
  slide.counter = math::Counter(slideTime_, slideTime_);
  std::string fade = fadeName;
  if (fade.empty()) fade = e.fade.empty() ? std::string("Random") : e.fade;
  slide.fade.reset(CreateFade(fade));
  if (immediate) slide.counter.remaining = -1.0f;
  slides_.push_back(std::move(slide));
  if (autoAdvance_) advance_.Restart();
  return index;
}

UIFade* UIBannerWidget::CreateFade(const std::string& name) const {
  if (name != "Random") {
    if (FadeCreator c = FindFade(name))
      if (UIFade* f = c(fadeColumns_, fadeRows_)) return f;
    return CreateFade("Random");
  }
  // Without any registered fade there is nothing to fall back to.
  const int32_t count = GetFadeCount();
  if (count == 0) return nullptr;
  if (FadeCreator c = GetFadeAt(std::rand() % count))
    if (UIFade* f = c(fadeColumns_, fadeRows_)) return f;
  // One pass over the registry in order stands in for retrying at random,
  // which never ends when no creator gives a fade.
  for (int32_t i = 0; i < count; ++i)
    if (FadeCreator c = GetFadeAt(i))
      if (UIFade* f = c(fadeColumns_, fadeRows_)) return f;
  return nullptr;
}

bool UIBannerWidget::Tick(float dt) {
  UIWidget::Tick(dt);
  for (Slide& s : slides_) {
    if (s.counter.remaining >= 0.0f) s.counter.Tick(dt);
    s.sprite->Tick(dt);
  }
  while (slides_.size() > 2 && slides_.front().counter.IsExpired()) slides_.pop_front();
  if (autoAdvance_) {
    advance_.Tick(dt);
    if (advance_.IsExpired()) {
      advance_.Restart();
      ShowImage(current_ + 1, false, std::string());
    }
  }
  return true;
}

void UIBannerWidget::DrawSlides() {
  const math::Vec2 pos = GetPosition(), size = GetSize();
  for (Slide& s : slides_) {
    const float progress =
        s.counter.start <= 0.00001f ? 1.0f : std::clamp(1.0f - s.counter.remaining / s.counter.start, 0.0f, 1.0f);
    if (s.fade) {
      s.sprite->BindTexture();
      s.fade->Draw(progress, pos, size, s.sprite->uv1, s.sprite->uv2);
    } else {
      // No fade to draw with: the slide itself, fading in by its alpha.
      s.sprite->SetRect(pos, size, 0.0f, math::PackColor(1.0f, 1.0f, 1.0f, progress));
      s.sprite->Draw();
    }
  }
}

bool UIBannerWidget::Render(bool force) {
  if (!IsVisible() || !IsActive()) return false;
  if (!forceOnTop_) DrawSlides();
  if (UIManagerAlive) ++manager_->widgetsDrawn;
  for (int32_t i = 0; i < GetChildCount(); ++i)
    if (UIWidget* c = GetChild(i)) c->RenderAt(GetRenderOffset(), GetRenderScale(), force);
  return true;
}

void UIBannerWidget::RenderHighlight() {
  if (!forceOnTop_ || !IsVisible() || !IsActive()) return;
  if (UIManagerAlive && manager_->camera) DrawSlides();
  UIWidget::RenderHighlight();
}

UIWidget* UIBannerWidget::CreateInstance() {
  auto* copy = new UIBannerWidget(parent_, MakeCloneName());
  CopyBase(this, copy);
  return copy;
}

}  // namespace ui
