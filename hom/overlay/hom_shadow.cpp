/*
 * Draws what lies behind an overlay: a drop shadow, a frozen scene, a fade to black, or a blurred
 * scene with or without zoom. HOMShadowFactory turns a text into one of these objects, which then
 * loads or resets in OnStart, advances in Tick and draws in Render. Frozen and blurred scenes are
 * rendered through HOMStateHooks with the overlay's drawn flag off, so the overlay stays out of
 * its own backdrop. Blurs share one list of live instances, through which they hand over pictures,
 * strength and zoom and suppress each other.
 */
#include "hom/overlay/hom_shadow.h"

#include <algorithm>

#include "base/log.h"
#include "core/object_tracker.h"
#include "core/param_set.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "hom/core/hom_state_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_blur.h"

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
  // The view position is subtracted before the view scale is applied. At view position 0 and scale
  // 1, an overlay at 0.2 with scale 0.5 gets a sprite at 0.175 with size 0.6.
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
  // The scene is captured once. captured_ is set only after a full render, so without a game
  // state, or when BeginRender fails, the next tick tries again and Render draws nothing
  // meanwhile.
  if (captured_ || !picture_ || !HOMStateHooks::Get().HasGameState()) return;
  if (!picture_->BeginRender()) return;
  picture_->Clear(0xFF000000u);
  overlay_->drawn = false;
  HOMStateHooks::Get().RenderGameScene(1.0f);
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

// Ends at once, without a fade. picture_ must be null after the release, because the destructor
// releases whatever it still finds there.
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

// Fading out runs three times as fast as fading in: at a rate_ of 1, an alpha_ of 0.6 is gone
// after a summed dt of about 0.2. done needs a value below 0, so its test has to come before the
// clamp.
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

namespace {

using LiveBlurs = num::ObjectTracker<HOMBackgroundBlur*>;
// Shared by all blurs and set while one of them renders the scene. Render returns early on it, so
// no blur ends up in the picture being captured.
bool blurCaptureRunning = false;

uint8_t ColourByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A target alone is not enough: it must have been filled, and its content must not have been lost
// since.
bool HasPicture(const vfx::VFXBlur* effect) {
  return effect && effect->GetTarget() && effect->GetTarget()->hasContent && !effect->IsContentLost();
}

}  // namespace

bool HOMBackgroundBlur::IsCaptureRunning() { return blurCaptureRunning; }

// Joins the live list, whose order decides Below, Above and the newest. When stacking, which is
// also the default without a policy object, the given strength gives way to 1.0: a blur asked for
// 0.67 climbs to 1.0.
HOMBackgroundBlur::HOMBackgroundBlur(HOMOverlay* overlay, float resolution, float strength, int32_t passes,
                                     float tintR, float tintG, float tintB)
    : HOMShadowBase(overlay), tint_{tintR, tintG, tintB}, resolution_(resolution), target_(strength), passes_(passes) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  stacking_ = policy ? policy->StackBlurs() : true;
  if (stacking_) target_ = 1.0f;
  LiveBlurs::Instance().Add(this);
}

// Leaves the list first, so that Last() gives the newest of the remaining blurs. That one is freed
// from suppression and ticks and draws again.
HOMBackgroundBlur::~HOMBackgroundBlur() {
  LiveBlurs& live = LiveBlurs::Instance();
  live.Remove(this);
  if (HOMBackgroundBlur* newest = live.Last()) newest->suppressed_ = false;
}

// The search starts at index 1 because the oldest blur has none below it. That case and a blur not
// in the list both give null.
HOMBackgroundBlur* HOMBackgroundBlur::Below() const {
  const LiveBlurs& live = LiveBlurs::Instance();
  for (int i = 1; i < live.Count(); ++i)
    if (live.GetAt(i) == this) return live.GetAt(i - 1);
  return nullptr;
}

HOMBackgroundBlur* HOMBackgroundBlur::Above() const {
  const LiveBlurs& live = LiveBlurs::Instance();
  for (int i = 0; i + 1 < live.Count(); ++i)
    if (live.GetAt(i) == this) return live.GetAt(i + 1);
  return nullptr;
}

bool HOMBackgroundBlur::IsReady() { return HasPicture(effect_.get()); }

bool HOMBackgroundBlur::ShowsBelow() { return strength_ < 0.99f || suppressed_ || !HasPicture(effect_.get()); }

// A suppressed blur stands still: neither its strength nor its picture changes here. The first
// tick that gets through builds the effect and suppresses the other live blurs; later ticks move
// strength_ and see to the capture.
void HOMBackgroundBlur::Tick(float dt) {
  if (suppressed_) return;
  LiveBlurs& live = LiveBlurs::Instance();
  if (restart_) {
    restart_ = false;
    // A lone blur waits one tick before it starts; with another one live it goes on at once.
    if (live.Count() < 2) return;
  }
  if (!effect_) {
    effect_ = std::make_unique<vfx::VFXBlur>();
    HOMBackgroundBlur* oldest = live.GetAt(0);
    // Starting from the oldest blur's effect can spare another render of the scene. Init and a
    // forced capture follow only if no usable target came of it.
    if (oldest && oldest != this && oldest->effect_) effect_->InitFrom(*oldest->effect_);
    if (!effect_->GetTarget() || effect_->IsContentLost()) {
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      effect_->Init(static_cast<int32_t>(m.width), static_cast<int32_t>(m.height), 32, resolution_, passes_);
      Capture(true);
    }
    // Without a ready blur to stack on, strength_ takes over from the strongest of the others, so
    // the backdrop does not fall back to zero: after one at 0.67, a blur with target 0.85 starts
    // at 0.67 and climbs the rest. On a ready one it keeps its own value and fades in over it.
    float highest = 0.0f;
    for (int i = 0; i < live.Count(); ++i) {
      HOMBackgroundBlur* other = live.GetAt(i);
      if (other == this) continue;
      other->suppressed_ = true;
      highest = std::max(highest, other->strength_);
    }
    HOMBackgroundBlur* below = Below();
    if (!(stacking_ && below && below->IsReady())) strength_ = highest;
  }
  if (fadingOut_) {
    strength_ -= FadeOutRate() * dt;
    if (strength_ <= 0.0f) done = true;
  } else if (strength_ < target_) {
    strength_ += FadeInRate() * dt;
  }
  strength_ = std::clamp(strength_, 0.0f, target_);
  // A capture can be refused, for example without a game state, so it is tried again on later
  // ticks until a picture exists.
  if (recapture_ || !HasPicture(effect_.get())) Capture(false);
}

// forced skips only the test for an existing picture; the other conditions still hold. recapture_
// is cleared at the very end, so a request outlives a refused BeginCapture.
void HOMBackgroundBlur::Capture(bool forced) {
  Graphics* g = Graphics::Instance();
  if (!effect_ || !g || !g->CanRender() || !HOMStateHooks::Get().HasGameState() || effect_->IsCapturing()) return;
  if (!forced && !recapture_ && HasPicture(effect_.get())) return;
  if (!effect_->BeginCapture(0xFF000000u)) return;
  const bool filtering = g->linearFiltering;
  g->SetFiltering(true);
  blurCaptureRunning = true;
  overlay_->drawn = false;
  HOMStateHooks::Get().RenderGameScene(resolution_);
  overlay_->drawn = true;
  blurCaptureRunning = false;
  g->SetFiltering(filtering);
  effect_->EndCapture();
  recapture_ = false;
}

void HOMBackgroundBlur::Render(const math::Vec2& position, const math::Vec2& scale) {
  if (blurCaptureRunning || !HasPicture(effect_.get())) return;
  if (suppressed_) {
    HOMBackgroundBlur* newest = LiveBlurs::Instance().Last();
    // A suppressed blur still draws when it lies directly below a newest blur that has not
    // settled. Without this the backdrop would vanish under a blur that is still partly
    // transparent.
    if (!(stacking_ && newest && newest->Below() == this && !newest->IsSettled())) return;
  }
  effect_->position = {0.0f, 0.0f};
  effect_->size = {1.0f, 1.0f};
  // Strength goes into the alpha byte and the tint into red, green and blue. A tint of 0.5 gives
  // 0.5 * 255 + 0.5 = 128 per channel, and 1.0 gives 255.
  effect_->colour = BlackWithAlpha(strength_) | (static_cast<uint32_t>(ColourByte(tint_[0])) << 16) |
                    (static_cast<uint32_t>(ColourByte(tint_[1])) << 8) | ColourByte(tint_[2]);
  effect_->Render(position, scale.x);
}

// Fades out only if there is a picture to fade and either no other blur is live or a ready one
// lies below in stacking mode. Otherwise the blur is done at once.
void HOMBackgroundBlur::Stop() {
  HOMBackgroundBlur* below = Below();
  const bool only = LiveBlurs::Instance().Count() == 1;
  if (strength_ > 0.0f && IsReady() && (only || (stacking_ && below && below->IsReady())))
    fadingOut_ = true;
  else
    done = true;
}

HOMBackgroundBlurZoom::HOMBackgroundBlurZoom(HOMOverlay* overlay, float zoom, float resolution, float strength,
                                             int32_t passes, float tintR, float tintG, float tintB)
    : HOMBackgroundBlur(overlay, resolution, strength, passes, tintR, tintG, tintB), targetZoom_(zoom) {}

void HOMBackgroundBlurZoom::OnStart() {
  HOMBackgroundBlur::OnStart();
  handedZoom_ = -1.0f;
  zoomRestart_ = true;
}

void HOMBackgroundBlurZoom::Stop() {
  HOMBackgroundBlur::Stop();
  handedZoom_ = -1.0f;
  zoomRestart_ = true;
}

// Holds the blur at its strength until the zoom has run back, then fades it; from 1.0 that takes a
// summed dt of about 0.22.
float HOMBackgroundBlurZoom::FadeOutRate() { return countdown_.IsExpired() && !zoomingIn_ ? 4.5f : 0.0f; }

void HOMBackgroundBlurZoom::Tick(float dt) {
  HOMBackgroundBlur::Tick(dt);
  if (zoomRestart_) {
    zoomRestart_ = false;
    if (!fadingOut_) {
      auto* below = dynamic_cast<HOMBackgroundBlurZoom*>(Below());
      if (below && below->IsReady()) {
        // With a target of 1.15, a blur below at 1.1 makes this one zoom from 1.1 onwards, while
        // one already at 1.15 has its zoom taken over and held.
        if (below->zoom_ < targetZoom_)
          startZoom_ = below->zoom_;
        else
          handedZoom_ = below->zoom_;
      }
    } else {
      auto* above = dynamic_cast<HOMBackgroundBlurZoom*>(Above());
      if (above && above->IsReady()) {
        // The blur above is pinned to this one's zoom, so the two pictures agree while this one
        // goes.
        above->handedZoom_ = zoom_;
        if (zoomingIn_) {
          zoomingIn_ = false;
          countdown_.Restart();
        }
      }
    }
  }
  // A handed zoom overrides the countdown until OnStart or Stop resets it to -1.
  if (handedZoom_ > 0.0f) {
    countdown_.Stop();
    zoomingIn_ = !fadingOut_;
    zoom_ = handedZoom_;
  } else if (zoomingIn_ && fadingOut_) {
    zoomingIn_ = false;
    zoom_ = startZoom_ + countdown_.GetProgress() * (targetZoom_ - startZoom_);
    highestZoom_ = std::max(highestZoom_, zoom_);
    // The way back takes as long as the way out took.
    countdown_.remaining = countdown_.start - std::clamp(countdown_.remaining, 0.0f, countdown_.start);
  } else if (zoomingIn_) {
    if (countdown_.IsExpired()) {
      zoom_ = targetZoom_;
    } else {
      // The zoom waits until the blur is practically opaque, so target_ has to lie above 0.99 for
      // it to begin. Halfway from 1.0 to 1.15 it stands at 1.075.
      if (strength_ > 0.99f) countdown_.Tick(dt);
      zoom_ = startZoom_ + countdown_.GetProgress() * (targetZoom_ - startZoom_);
    }
    highestZoom_ = std::max(highestZoom_, zoom_);
  } else if (countdown_.IsExpired()) {
    zoom_ = startZoom_;
  } else {
    countdown_.Tick(dt);
    zoom_ = highestZoom_ + (startZoom_ - highestZoom_) * countdown_.GetProgress();
  }
  // The base Tick can return before it has built the effect, so effect_ may still be null here.
  if (effect_) effect_->zoom = zoom_;
}

// ------------------------------------------------------------------ particles along a widget

void HOMShadowPart2D::OnStart() {
  if (parameter.empty()) return;
  const num::ParamSet params(parameter);
  const std::string widget = params.GetString("widget");
  // UIManagerAlive is tested first, so the manager is not asked for a widget when it is not alive.
  if (!widget.empty() && !(ui::UIManagerAlive && ui::UIManager::Instance().FindWidget(widget))) {
    LOG(MSG_BADDATA) << "Cannot find " << widget << " widget for part2 shadow!";
    return;
  }
  const std::string part = params.GetString("part2d");
  if (!part.empty()) LOG(MSG_BADDATA) << "Cannot load " << part << " for part2 shadow!";
}

// ------------------------------------------------------------------ registry

namespace {

// The "more" variants halve the resolution from 0.25 to 0.125 and raise the strength from 0.67 to
// 0.85; the dark ones halve the tint.
template <int Passes, bool Dark, bool More>
HOMShadowBase* MakeBlur(HOMOverlay* overlay) {
  const float tint = Dark ? 0.5f : 1.0f;
  return new HOMBackgroundBlur(overlay, More ? 0.125f : 0.25f, More ? 0.85f : 0.67f, Passes, tint, tint, tint);
}
template <bool Dark>
HOMShadowBase* MakeBlurZoom(HOMOverlay* overlay) {
  const float tint = Dark ? 0.5f : 1.0f;
  return new HOMBackgroundBlurZoom(overlay, 1.15f, 0.25f, 1.0f, 5, tint, tint, tint);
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

// A known name is left alone unless replace is set; replacing it with two null creators removes
// it. A new name with two nulls is ignored.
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

// "shadow[a.png]" splits into the name "shadow" and the parameter "a.png", which the drop shadow
// reads in OnStart, so OnStart must run after this. An empty or unknown name gives null.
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
