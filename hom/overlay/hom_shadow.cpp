#include "hom/overlay/hom_shadow.h"

#include <algorithm>

#include "base/log.h"
#include "core/param_set.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "hom/core/hom_state_hooks.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"

namespace hom {

// ------------------------------------------------------------------ drop shadow

struct HOMDropShadow::Sprite {
  ui::UISprite sprite;
};

HOMDropShadow::HOMDropShadow(HOMOverlay* overlay) : HOMShadowBase(overlay), sprite_(std::make_unique<Sprite>()) {}

HOMDropShadow::~HOMDropShadow() = default;

void HOMDropShadow::OnStart() {
  sprite_->sprite.Load(parameter.empty() ? "ui_img/dropshadow.png" : parameter, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

bool HOMDropShadow::IsReady() { return sprite_->sprite.image != nullptr; }

void HOMDropShadow::Render(const math::Vec2& position, const math::Vec2& scale) {
  if (!IsReady()) return;
  ui::UISprite& s = sprite_->sprite;
  s.pos = {(overlay_->position.x - 0.025f - position.x) * scale.x, (overlay_->position.y - 0.025f - position.y) * scale.y};
  s.size = {(overlay_->scale.x + 0.1f) * scale.x, (overlay_->scale.y + 0.1f) * scale.y};
  s.Draw();
}

// ------------------------------------------------------------------ frozen scene

HOMBackgroundCache::~HOMBackgroundCache() {
  if (picture_) ReleaseImageCache(picture_);
}

void HOMBackgroundCache::OnStart() {
  if (!picture_) picture_ = AllocateScreenPicture("hom_shadow", "HOMBackgroundCache::OnStart", __LINE__);
}

void HOMBackgroundCache::Tick(float dt) {
  (void)dt;
  if (captured_ || !picture_ || !HOMStateHooks::Get().HasGameState()) return;
  if (!picture_->BeginRender()) return;
  picture_->Clear(0xFF000000u);
  overlay_->drawn = false;
  HOMStateHooks::Get().RenderGameScene();
  overlay_->drawn = true;
  picture_->EndRender();
  captured_ = true;
}

void HOMBackgroundCache::Render(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  if (captured_ && picture_)
    DrawPicture(picture_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, ScreenWindowOf(picture_), 0xFFFFFFFFu);
}

void HOMBackgroundCache::Stop() {
  if (picture_) ReleaseImageCache(picture_);
  picture_ = nullptr;
  captured_ = false;
  done = true;
}

// ------------------------------------------------------------------ fade to black

void HOMFadeToBlack::OnStart() {
  fadingIn_ = true;
  alpha_ = 0.0f;
}

void HOMFadeToBlack::Tick(float dt) {
  if (!fadingIn_) {
    alpha_ -= rate_ * dt * 3.0f;
    if (alpha_ < 0.0f) done = true;
  } else if (alpha_ < target_) {
    alpha_ += rate_ * dt;
  }
  alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
}

void HOMFadeToBlack::Render(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  DrawScreenColour(BlackWithAlpha(alpha_));
}

// ------------------------------------------------------------------ blur

HOMBackgroundBlur::HOMBackgroundBlur(HOMOverlay* overlay, float zoom_, float resolution_, float strength_,
                                     int32_t passes_, const math::Vec2& tintRG, float tintB)
    : HOMShadowBase(overlay),
      zoom(zoom_),
      resolution(resolution_),
      strength(strength_),
      passes(passes_),
      tint{tintRG.x, tintRG.y, tintB} {}

// ------------------------------------------------------------------ particles along a widget

void HOMShadowPart2D::OnStart() {
  if (parameter.empty()) return;
  const num::ParamSet params(parameter);
  const std::string widget = params.GetString("widget");
  if (!widget.empty() && !(ui::UIManagerAlive && ui::UIManager::Instance().FindWidget(widget))) {
    LOG(MSG_BADDATA) << "Cannot find " << widget << " widget for part2 shadow!";
    return;
  }
  const std::string part = params.GetString("part2d");
  if (!part.empty()) LOG(MSG_BADDATA) << "Cannot load " << part << " for part2 shadow!";
}

// ------------------------------------------------------------------ registry

namespace {

template <int Passes, bool Dark, bool More>
HOMShadowBase* MakeBlur(HOMOverlay* overlay) {
  const float tint = Dark ? 0.5f : 1.0f;
  return new HOMBackgroundBlur(overlay, 1.0f, More ? 0.125f : 0.25f, More ? 0.85f : 0.67f, Passes, {tint, tint},
                               tint);
}
template <bool Dark>
HOMShadowBase* MakeBlurZoom(HOMOverlay* overlay) {
  const float tint = Dark ? 0.5f : 1.0f;
  return new HOMBackgroundBlur(overlay, 1.15f, 0.25f, 1.0f, 5, {tint, tint}, tint);
}
HOMShadowBase* MakeShadow(HOMOverlay* overlay) { return new HOMDropShadow(overlay); }
HOMShadowBase* MakeCache(HOMOverlay* overlay) { return new HOMBackgroundCache(overlay); }
HOMShadowBase* MakeFadeToBlack(HOMOverlay* overlay) { return new HOMFadeToBlack(overlay, 1.0f); }
HOMShadowBase* MakeDarken(HOMOverlay* overlay) { return new HOMFadeToBlack(overlay, 0.67f); }
HOMShadowBase* MakePart2D(HOMOverlay* overlay) { return new HOMShadowPart2D(overlay); }

}  // namespace

HOMShadowFactory& HOMShadowFactory::Instance() {
  static HOMShadowFactory factory;
  return factory;
}

HOMShadowFactory::HOMShadowFactory() {
  Add("shadow", &MakeShadow, false, nullptr);
  Add("blur", &MakeBlur<5, false, false>, false, &MakeDarken);
  Add("blur_less", &MakeBlur<3, false, false>, false, &MakeDarken);
  Add("blur_more", &MakeBlur<5, false, true>, false, &MakeDarken);
  Add("darkblur", &MakeBlur<5, true, false>, false, &MakeDarken);
  Add("darkblur_less", &MakeBlur<3, true, false>, false, &MakeDarken);
  Add("darkblur_more", &MakeBlur<5, true, true>, false, &MakeDarken);
  Add("blurzoom", &MakeBlurZoom<false>, false, &MakeDarken);
  Add("darkblurzoom", &MakeBlurZoom<true>, false, &MakeDarken);
  Add("cache", &MakeCache, false, &MakeFadeToBlack);
  Add("fadetoblack", &MakeFadeToBlack, false, nullptr);
  Add("darken", &MakeDarken, false, nullptr);
  Add("part2d", &MakePart2D, false, nullptr);
}

void HOMShadowFactory::Add(const std::string& name, Creator creator, bool replace, Creator substitute) {
  if (name.empty()) return;
  if (SHADOW_DATA* entry = set_.Find(name)) {
    if (!replace) return;
    if (!creator && !substitute) {
      set_.Remove(name);
      return;
    }
    entry->creator = creator;
    entry->substitute = substitute;
    return;
  }
  if (creator || substitute) set_.Insert(name, new SHADOW_DATA{name, creator, substitute});
}

HOMShadowBase* HOMShadowFactory::Create(const std::string& text, HOMOverlay* overlay) const {
  std::string name, inner;
  util::SplitBracket(text, name, inner, '[', ']');
  const SHADOW_DATA* entry = name.empty() ? nullptr : set_.Find(name);
  if (!entry) return nullptr;
  HOMShadowBase* made = nullptr;
  Graphics* g = Graphics::Instance();
  if (entry->substitute && g && !g->RenderTargetsEnabled()) made = entry->substitute(overlay);
  if (!made && entry->creator) made = entry->creator(overlay);
  if (made) made->parameter = inner;
  return made;
}

}  // namespace hom
