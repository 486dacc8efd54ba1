/*
 * Turns one minigame overlay into another like a book page, using an animation on each of the two
 * overlays. The closing one draws nothing and marks its overlay finished at the end. The opening
 * one does the work: Start captures both overlays into a book, Tick moves the book along with the
 * countdown, and Render draws the new minigame with the page over it. The closing animation must
 * already be on its overlay when the opening one starts, or no page turns.
 */
#include "hom/minigame/hom_minigame_overlay_anim_pageflip.h"

#include "base/log.h"
#include "core/string_util.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"

namespace hom {

namespace {

// The first argument is the direction and the second the role, so <true, false> is a forward
// closing turn.
template <bool Forward, bool Opening>
HOMOverlayAnim* MakePageflip(HOMOverlay* overlay) {
  return new HOMMinigameOverlayAnimPageflip(overlay, Forward, Opening);
}

}  // namespace

void HOMOverlayBookObj::RenderPage(const math::Vec2& position) const {
  if (overlay_) overlay_->Render(position, math::Vec2{1.0f, 1.0f});
}

HOMMinigameOverlayAnimPageflip::HOMMinigameOverlayAnimPageflip(HOMOverlay* overlay, bool forward, bool opening)
    : HOMOverlayAnim(overlay), forward_(forward), opening_(opening), finishes_(!opening) {
  countdown.Start(kDefaultTime);
}

void HOMMinigameOverlayAnimPageflip::Start() {
  auto* owner =
      overlay_ && overlay_->type == HOMOverlay::kTypeMinigame ? dynamic_cast<HOMMinigameOverlay*>(overlay_) : nullptr;
  if (!owner) {
    LOG(MSG_WARNING) << "Overlay is not the correct type!!! Expecting minigame overlay!!!";
    return EndNow();
  }
  minigame_ = owner->GetHolder() ? owner->GetHolder()->GetMinigame() : nullptr;
  if (!minigame_) {
    LOG(MSG_WARNING) << "Could not get minigame from overlay!!!";
    return EndNow();
  }
  // A closing page only waits out its time under the opening one.
  if (!opening_) return;
  HOMOverlay* other = HOMPopupManager::Instance().FindOverlay(std::string(), HOMOverlay::kTypeMinigame, overlay_);
  if (!other) {
    LOG(MSG_ERROR) << "Cannot find pair pageflip overlay anim.";
    return EndNow();
  }
  HOMOverlayAnim* anim = other->GetAnimation();
  auto* old = dynamic_cast<HOMMinigameOverlayAnimPageflip*>(anim);
  // Another overlay that is not closing with a page flip leaves book_ empty but the countdown
  // running; Render then shows just the new minigame.
  if (!anim || !util::EqualsNoCase(anim->GetName(), "pageflip") || !old || old->opening_) return;
  // Each capture renders one of the two overlays, so both animations are marked as capturing until
  // the two pages are taken.
  capturing = old->capturing = true;
  const HOMOverlayBookObj oldPage(other), newPage(overlay_);
  book_ = std::make_unique<vfx::VFXBook>();
  book_->Setup({0.0f, 0.0f}, {1.0f, 1.0f});
  // The page shown first is the old minigame's and the turn uncovers this
  // one's, which Render draws beneath it: forward the page turns from the
  // right, backward from the left.
  if (forward_) {
    book_->CapturePageA(oldPage);
    book_->CapturePageB(newPage);
  } else {
    book_->CapturePageA(newPage);
    book_->CapturePageB(oldPage);
  }
  capturing = old->capturing = false;
  // The turn gets the countdown's own length, so that the two end together.
  book_->Start(countdown.start, !forward_);
  turning_ = true;
}

void HOMMinigameOverlayAnimPageflip::OnFinish() {
  if (finishes_ && overlay_) overlay_->finished = true;
}

void HOMMinigameOverlayAnimPageflip::Tick(float dt) {
  HOMOverlayAnim::Tick(dt);
  // The turn keeps step with the countdown, hurried along with it.
  if (countdown.remaining >= 0.0f && book_) book_->Tick(skip ? dt * GetSkipSpeed() : dt);
}

void HOMMinigameOverlayAnimPageflip::Render(const math::Vec2& position, const math::Vec2& scale) {
  // A closing turn stays blank, as its page is drawn from the opening one's book.
  if (!opening_ || !overlay_) return;
  capturing = true;
  overlay_->Render(position, scale);
  capturing = false;
  // Drawn after the minigame so that the page lies on top of it.
  if (book_) book_->Render(position, scale.x);
}

void RegisterPageflipOverlayAnims() {
  HOMOverlayAnimFactory& factory = HOMOverlayAnimFactory::Instance();
  factory.Add("pageflipstart_f", &MakePageflip<true, true>);
  factory.Add("pageflipend_f", &MakePageflip<true, false>);
  factory.Add("pageflipstart_b", &MakePageflip<false, true>);
  factory.Add("pageflipend_b", &MakePageflip<false, false>);
}

}  // namespace hom
