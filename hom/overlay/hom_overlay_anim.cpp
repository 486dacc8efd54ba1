/*
 * Plays an overlay's opening or closing as pictures that change over a countdown. The factory
 * makes a kind from its name and stores the bracket text in parameter; Start must run after that,
 * because it allocates the render-target pictures and some kinds read the text there. Tick
 * advances the countdown and may capture again, Render draws what was captured, and OnFinish marks
 * the overlay finished for the closing kinds, which lets the popup manager remove it. A kind that
 * cannot get its picture sets the countdown to -1 to end early.
 */
#include "hom/overlay/hom_overlay_anim.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/math_util.h"
#include "core/param_set.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "hom/core/hom_state_hooks.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "ui/ui_manager.h"

namespace hom {

// ------------------------------------------------------------------ base

void HOMOverlayAnim::Tick(float dt) {
  // A skipped animation still runs to its end, just faster: at the default skip speed of 3, a step
  // of 0.02 counts as 0.06.
  countdown.Tick(skip ? dt * GetSkipSpeed() : dt);
  // The test is strict, so a countdown at exactly 0 has not finished yet. It can hold on more than
  // one tick, so OnFinish has to bear repeated calls; the kinds here merely set a flag.
  if (countdown.remaining < 0.0f) OnFinish();
}

ImageCache* HOMOverlayAnim::AllocatePicture(const char* tag, int line) {
  return AllocateScreenPicture("hom_overlay_anim", tag, line);
}

bool HOMOverlayAnim::CaptureOverlay(ImageCache* picture) {
  if (!picture || !picture->BeginRender()) return false;
  // Must be set before Render: it makes the overlay draw itself instead of this animation, which
  // would otherwise draw the picture into itself.
  capturing = true;
  // Zero alpha keeps whatever the overlay does not paint see-through when the picture is later
  // drawn over the scene.
  picture->Clear(0);
  overlay_->Render({0.0f, 0.0f}, {1.0f, 1.0f});
  picture->EndRender();
  capturing = false;
  return true;
}

bool HOMOverlayAnim::CaptureScene(ImageCache* picture, bool withOverlay, bool withUI) {
  if (!picture || !picture->BeginRender()) return false;
  // With drawn off, the popup manager's render loop passes over this overlay. It must be on again
  // after the capture, or the overlay would get no more ticks or drawing.
  if (!withOverlay) overlay_->drawn = false;
  capturing = true;
  picture->Clear(0xFF000000u);
  // Without a current UIState the picture stays opaque black and the capture still counts as a
  // success.
  if (auto* state = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().GetCurrentState()))
    state->RenderScene();
  if (withUI && ui::UIManagerAlive) ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
  picture->EndRender();
  capturing = false;
  overlay_->drawn = true;
  return true;
}

math::Vec2 HOMOverlayAnim::WindowOf(const ImageCache* picture) { return ScreenWindowOf(picture); }

// ------------------------------------------------------------------ zoom and fade

HOMOverlayZoomFade::HOMOverlayZoomFade(HOMOverlay* overlay, float from, float to, bool noZoom, bool noFade,
                                       bool finishes)
    : HOMOverlayAnim(overlay), from_(from), to_(to), noZoom_(noZoom), noFade_(noFade), finishes_(finishes) {
  countdown.Start(0.5f);
}

HOMOverlayZoomFade::~HOMOverlayZoomFade() {
  if (picture_) ReleaseImageCache(picture_);
}

void HOMOverlayZoomFade::Start() {
  picture_ = AllocatePicture("HOMOverlayZoomFade::Start", __LINE__);
  if (!picture_) {
    countdown.remaining = -1.0f;
    return;
  }
  // "fadein[0.3]" runs for 0.3; text that does not begin with a number, or gives zero or less,
  // keeps the constructor's 0.5.
  if (!parameter.empty()) {
    char* end = nullptr;
    const float seconds = std::strtof(parameter.c_str(), &end);
    if (end != parameter.c_str() && seconds > 0.0f) countdown.Start(seconds);
  }
}

void HOMOverlayZoomFade::Tick(float dt) {
  HOMOverlayAnim::Tick(dt);
  if (countdown.remaining < 0.0f || !picture_) return;
  // An overlay that does not change during the animation is captured once. captured_ is set on
  // success alone, so a failed capture is tried again on the next tick.
  if (captured_ && !overlay_->RecapturesDuringAnim()) return;
  if (CaptureOverlay(picture_)) captured_ = true;
}

// Linear between the two ends: from 1 to 0 at progress 0.25 gives 0.75.
float HOMOverlayZoomFade::CurrentAlpha() const {
  return noFade_ ? 1.0f : from_ + (to_ - from_) * countdown.GetProgress();
}

float HOMOverlayZoomFade::CurrentSize(float scale) const {
  const float p = countdown.GetProgress();
  if (noZoom_) return 1.0f;
  // The direction comes from comparing the ends, not from their values: at progress 0.25 and scale
  // 1 a closing picture has size 0.75, an opening one 0.25.
  return to_ < from_ ? scale * (1.0f - p) : scale * p;
}

void HOMOverlayZoomFade::Render(const math::Vec2& position, const math::Vec2& scale) {
  if (!picture_ || !captured_) return;
  const math::Vec2 size{CurrentSize(scale.x), CurrentSize(scale.y)};
  // Keeps the picture centred while it grows or shrinks: size 0.5 at position 0 puts the corner at
  // 0.25. The position is subtracted, so a positive one moves the picture left and up.
  const math::Vec2 corner{0.5f - size.x * 0.5f - position.x, 0.5f - size.y * 0.5f - position.y};
  DrawPicture(picture_, corner, size, {0.0f, 0.0f}, WindowOf(picture_), WhiteWithAlpha(CurrentAlpha()));
}

void HOMOverlayZoomFade::OnFinish() {
  if (finishes_) overlay_->finished = true;
}

// ------------------------------------------------------------------ state fade

HOMOverlayStateFade::HOMOverlayStateFade(HOMOverlay* overlay, float from, float to)
    : HOMOverlayAnim(overlay), from_(from), to_(to) {}

HOMOverlayStateFade::~HOMOverlayStateFade() {
  if (picture_) ReleaseImageCache(picture_);
}

// Captures once and has no Tick of its own, so the faded picture is a still. The parameter is not
// read; the countdown keeps its default of 1.
void HOMOverlayStateFade::Start() {
  picture_ = AllocatePicture("HOMOverlayStateFade::Start", __LINE__);
  if (!picture_) {
    countdown.remaining = -1.0f;
    return;
  }
  if (gameflow::GameFlowManager::Instance().GetCurrentState()) CaptureScene(picture_, true, true);
}

void HOMOverlayStateFade::Render(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  if (!picture_) return;
  const float alpha = from_ + (to_ - from_) * countdown.GetProgress();
  DrawPicture(picture_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, WindowOf(picture_), WhiteWithAlpha(alpha));
}

void HOMOverlayStateFade::OnFinish() {
  // Fading from 1 to 0 is the closing direction; an opening fade must leave the overlay alive.
  if (to_ < from_) overlay_->finished = true;
}

// ------------------------------------------------------------------ cross-fade

HOMOverlayCrossfade::HOMOverlayCrossfade(HOMOverlay* overlay, bool in, float duration)
    : HOMOverlayAnim(overlay), in_(in) {
  // The factory passes 0 for the normal kinds, which becomes 1 here, and 0.01 for the fast ones,
  // which end almost at once.
  countdown.Start(duration > 0.0f ? duration : 1.0f);
}

HOMOverlayCrossfade::~HOMOverlayCrossfade() {
  if (scene_) ReleaseImageCache(scene_);
  if (picture_) ReleaseImageCache(picture_);
}

void HOMOverlayCrossfade::Start() {
  if (!in_) {
    // The overlay keeps drawing itself.
    capturing = true;
    return;
  }
  picture_ = AllocatePicture("HOMOverlayCrossfade::Start", __LINE__);
  scene_ = AllocatePicture("HOMOverlayCrossfade::Start", __LINE__);
  // Both pictures are needed. If just one was allocated, the destructor still releases it.
  if (!picture_ || !scene_) {
    countdown.remaining = -1.0f;
    return;
  }
  CaptureScene(scene_, false, true);
}

void HOMOverlayCrossfade::Tick(float dt) {
  HOMOverlayAnim::Tick(dt);
  if (countdown.remaining < 0.0f) return;
  if (in_) {
    if (CaptureOverlay(picture_)) pictureCaptured_ = true;
  } else {
    // Closing does no fading here: the first tick forces the countdown below zero, so that the
    // base Tick of the next one calls OnFinish.
    countdown.remaining = -1.0f;
  }
}

void HOMOverlayCrossfade::Render(const math::Vec2& position, const math::Vec2& scale) {
  if (!in_) {
    // Start left capturing on for this direction, so the overlay draws itself here; without the
    // flag it would call back into this method without end.
    overlay_->Render(position, scale);
    return;
  }
  if (!scene_) return;
  DrawPicture(scene_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, WindowOf(scene_), 0xFFFFFFFFu);
  // The scene lies underneath at full alpha and the overlay goes over it, at progress 0.3 with
  // alpha 0.3. Before the first capture the scene is shown alone.
  if (pictureCaptured_)
    DrawPicture(picture_, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, WindowOf(picture_),
                WhiteWithAlpha(countdown.GetProgress()));
}

void HOMOverlayCrossfade::OnFinish() {
  if (!in_) overlay_->finished = true;
}

// ------------------------------------------------------------------ zoom to a point

HOMOverlayZoomTo::HOMOverlayZoomTo(HOMOverlay* overlay, bool reverse) : HOMOverlayAnim(overlay), reverse_(reverse) {
  countdown.Start(0.8f);
}

HOMOverlayZoomTo::~HOMOverlayZoomTo() {
  if (picture_) ReleaseImageCache(picture_);
}

void HOMOverlayZoomTo::CaptureSceneNow() {
  // Makes Render return at once, so that a draw reached through the scene does not put the picture
  // into itself.
  capturingScene_ = true;
  if (CaptureScene(picture_, false, false))
    captured_ = true;
  else
    countdown.remaining = -1.0f;
  capturingScene_ = false;
}

void HOMOverlayZoomTo::CaptureOverlayNow() {
  if (CaptureOverlay(picture_))
    captured_ = true;
  else
    countdown.remaining = -1.0f;
}

void HOMOverlayZoomTo::Start() {
  picture_ = AllocatePicture("HOMOverlayZoomTo::Start", __LINE__);
  if (!picture_) {
    countdown.remaining = -1.0f;
    return;
  }
  window_ = WindowOf(picture_);
  if (reverse_)
    CaptureOverlayNow();
  else
    CaptureSceneNow();
  if (!parameter.empty()) {
    const num::ParamSet params(parameter);
    const float seconds = params.GetFloat("duration", 0.0f);
    if (seconds > 0.0f) countdown.Start(seconds);
    const std::string item = params.GetString("item");
    math::Vec2 at;
    // An item that is not found leaves the target at the centre, (0.5, 0.5).
    if (!item.empty() && HOMStateHooks::Get().FindRoomItemPosition(item, at)) target_ = at;
    // A zoom of at least 1 keeps the shown part no larger than the window, which the clamps below
    // need for an upper bound that is not negative.
    zoom_ = std::clamp(params.GetFloat("zoom", 2.0f), 1.0f, 4.0f);
  }
  // The corner of the window that shows the target point at the full zoom.
  const math::Vec2 shown{window_.x / zoom_, window_.y / zoom_};
  // With window_.x 0.8 and zoom 2 the shown width is 0.4; a target at 0.9 gives 0.72 - 0.2 = 0.52,
  // held to 0.4 so that the view does not leave the screen's part of the picture.
  windowEnd_ = {std::clamp(target_.x * window_.x - shown.x * 0.5f, 0.0f, window_.x - shown.x),
                std::clamp(target_.y * window_.y - shown.y * 0.5f, 0.0f, window_.y - shown.y)};
}

void HOMOverlayZoomTo::Tick(float dt) {
  HOMOverlayAnim::Tick(dt);
  // Past the half-way point the same picture is filled again, once, with the other side. The
  // screen is about fully black then, which hides the swap.
  if (switched_ || countdown.GetProgress() <= 0.5f || !picture_) return;
  switched_ = true;
  if (reverse_)
    CaptureSceneNow();
  else
    CaptureOverlayNow();
}

void HOMOverlayZoomTo::Render(const math::Vec2& position, const math::Vec2& scale) {
  (void)position;
  (void)scale;
  if (capturingScene_) return;
  const float progress = countdown.GetProgress();
  // q runs backwards for the reverse kind, so in both directions q below 0.5 is the half in which
  // the picture holds the scene.
  const float q = reverse_ ? 1.0f - progress : progress;
  if (picture_ && captured_) {
    math::Vec2 corner{0.0f, 0.0f};
    math::Vec2 shown = window_;
    if (q < 0.5f) {
      // At q 0.25 and zoom 3 this gives 1.5. As q stays below 0.5 here, the view gets about
      // half-way to the full zoom and to windowEnd_ before the overlay takes over.
      const float z = std::max(minZoom_, q * (zoom_ - 1.0f) + 1.0f);
      if (z > 0.00001f) {
        shown = {window_.x / z, window_.y / z};
        corner = {windowStart_.x + (windowEnd_.x - windowStart_.x) * q,
                  windowStart_.y + (windowEnd_.y - windowStart_.y) * q};
        corner.x = std::clamp(corner.x, 0.0f, window_.x - shown.x);
        corner.y = std::clamp(corner.y, 0.0f, window_.y - shown.y);
      }
    }
    DrawPicture(picture_, {0.0f, 0.0f}, {1.0f, 1.0f}, corner, {corner.x + shown.x, corner.y + shown.y},
                0xFFFFFFFFu);
  }
  // The black is clear at q 0 and 1, half at 0.25 and full at 0.5. It is drawn even when no
  // picture was captured.
  DrawScreenColour(BlackWithAlpha(1.0f - 2.0f * std::fabs(q - 0.5f)));
}

void HOMOverlayZoomTo::OnFinish() {
  if (reverse_) overlay_->finished = true;
}

// ------------------------------------------------------------------ registry

namespace {

// A Creator takes the overlay alone, so the other constructor arguments are fixed as template
// arguments, one plain function for each combination. The ends are given as int and converted.
template <int From, int To, bool NoZoom, bool NoFade, bool Finishes>
HOMOverlayAnim* MakeZoomFade(HOMOverlay* overlay) {
  return new HOMOverlayZoomFade(overlay, static_cast<float>(From), static_cast<float>(To), NoZoom, NoFade, Finishes);
}
template <int From, int To>
HOMOverlayAnim* MakeStateFade(HOMOverlay* overlay) {
  return new HOMOverlayStateFade(overlay, static_cast<float>(From), static_cast<float>(To));
}
template <bool In, bool Fast>
HOMOverlayAnim* MakeCrossfade(HOMOverlay* overlay) {
  return new HOMOverlayCrossfade(overlay, In, Fast ? 0.01f : 0.0f);
}
template <bool Reverse>
HOMOverlayAnim* MakeZoomTo(HOMOverlay* overlay) {
  return new HOMOverlayZoomTo(overlay, Reverse);
}

}  // namespace

HOMOverlayAnimFactory& HOMOverlayAnimFactory::Instance() {
  static HOMOverlayAnimFactory factory;
  return factory;
}

// A closing name needs a kind that marks the overlay finished: for the zoom and fade kinds that is
// the last argument, for the others the direction.
HOMOverlayAnimFactory::HOMOverlayAnimFactory() {
  Add("zoomfadein", &MakeZoomFade<0, 1, false, false, false>);
  Add("zoomfadeout", &MakeZoomFade<1, 0, false, false, true>);
  Add("fadein", &MakeZoomFade<0, 1, true, false, false>);
  Add("fadeout", &MakeZoomFade<1, 0, true, false, true>);
  Add("zoomin", &MakeZoomFade<0, 1, false, true, false>);
  Add("zoomout", &MakeZoomFade<1, 0, false, true, true>);
  Add("statefadein", &MakeStateFade<0, 1>);
  Add("statefadeout", &MakeStateFade<1, 0>);
  Add("crossfadein", &MakeCrossfade<true, false>);
  Add("crossfadeout", &MakeCrossfade<false, false>);
  Add("fastcrossfadein", &MakeCrossfade<true, true>);
  Add("fastcrossfadeout", &MakeCrossfade<false, true>);
  // The minigame transitions ("gamestart", "gameend"), the cube and
  // page-flip turns and the keyframe sequences register with their kinds.
  Add("zoomto", &MakeZoomTo<false>);
  Add("zoomfrom", &MakeZoomTo<true>);
}

void HOMOverlayAnimFactory::Add(const std::string& name, Creator creator) {
  // Checked before the allocation, so a refused name creates no record.
  if (name.empty() || set_.Contains(name)) return;
  set_.Insert(name, new ANIM_CREATE{name, creator});
}

HOMOverlayAnim* HOMOverlayAnimFactory::Create(const std::string& text, HOMOverlay* overlay) const {
  std::string name, inner;
  util::SplitBracket(text, name, inner, '[', ']');
  if (name.empty()) return nullptr;
  const ANIM_CREATE* entry = set_.Find(name);
  if (!entry || !entry->creator) return nullptr;
  HOMOverlayAnim* anim = entry->creator(overlay);
  // Set after construction, so a constructor cannot see it. "zoomto[...]" arrives here as name
  // "zoomto" with the inside of the brackets; the caller gets a new object that the factory does
  // not keep.
  if (anim) anim->parameter = inner;
  return anim;
}

}  // namespace hom
