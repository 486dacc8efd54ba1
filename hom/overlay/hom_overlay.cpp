/*
 * Runs an overlay's opening, ticking and closing around two optional helpers it owns, an animation
 * and a background. Open and Close start or stop them, and Tick advances them and deletes each
 * once it has ended, so either pointer can become null between frames.
 */
#include "hom/overlay/hom_overlay.h"

#include "app/game_application.h"
#include "base/log.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "hom/overlay/hom_shadow.h"

namespace hom {

namespace {

bool ShuttingDown() {
  GameApp* app = GameApp::Instance();
  return app && app->IsShuttingDown();
}

}  // namespace

HOMOverlay::HOMOverlay(const std::string& name, ui::UIWidget* panel) : name_(name), panel_(panel) {}

HOMOverlay::~HOMOverlay() {
  delete animation_;
  delete background_;
}

const char* HOMOverlay::OverlayTypeName(int32_t type) {
  switch (type) {
    case kTypeMinigame:
      return "Minigame";
    case kTypeDialog:
      return "Dialog";
    case kTypeStory:
      return "Story";
    case kTypeTutorial:
      return "Tutorial";
    case kTypeChapter:
      return "Chapter";
    case kTypeInteraction:
      return "Interaction";
    default:
      return "Unknown";
  }
}

// An opaque background that is ready decides first, even during an animation. Otherwise a running
// animation makes even a screen-filling overlay see-through.
bool HOMOverlay::IsSeeThrough() {
  if (background_ && background_->IsReady() && !background_->ShowsBelow()) return false;
  return animation_ != nullptr || !CoversScreen();
}

void HOMOverlay::StartAnimation(const std::string& name, bool opening) {
  delete animation_;
  animation_ = nullptr;
  animState = kAnimNone;
  HOMOverlayAnim* anim = HOMOverlayAnimFactory::Instance().Create(name, this);
  if (!anim) return;
  // The content is made current before it is captured.
  Tick(0.0f);
  // Stored only after the content's tick, so that tick cannot advance an animation that has not
  // started.
  animation_ = anim;
  animation_->Start();
  animation_->Tick(0.0f);
  animState = opening ? kAnimOpening : kAnimClosing;
}

void HOMOverlay::SetBackground(const std::string& name) {
  delete background_;
  background_ = HOMShadowFactory::Instance().Create(name, this);
  if (background_) background_->OnStart();
}

void HOMOverlay::Open(const std::string& openAnim, const std::string& background) {
  opened = true;
  // The background comes first, so it already exists when StartAnimation ticks and captures the
  // content.
  if (!background.empty()) SetBackground(background);
  if (!openAnim.empty()) StartAnimation(openAnim, true);
}

void HOMOverlay::Close(const std::string& closeAnim) {
  // No closing animation is started during shutdown.
  if (!closeAnim.empty() && !ShuttingDown()) StartAnimation(closeAnim, false);
  if (background_) {
    background_->Stop();
    if (background_->done) {
      delete background_;
      background_ = nullptr;
    }
  }
  // Finished at once only if nothing is left to play out.
  if (!animation_ && !background_) finished = true;
}

void HOMOverlay::Tick(float dt) {
  if (animation_) {
    animation_->Tick(dt);
    // Checked again because the animation's own tick may have cleared the pointer; at exactly 0 it
    // still runs.
    if (animation_ && animation_->countdown.remaining < 0.0f) {
      animState = kAnimNone;
      delete animation_;
      animation_ = nullptr;
    }
  }
  if (background_) {
    background_->Tick(dt);
    if (background_->done) {
      delete background_;
      background_ = nullptr;
    }
  }
}

void HOMOverlay::RenderBackground(const math::Vec2& position, const math::Vec2& scale) {
  if (background_ && (!animation_ || background_->DrawsDuringAnim())) background_->Render(position, scale);
}

void HOMOverlay::SkipAnim() {
  // Only sets the flag; deletion stays with Tick.
  if (animation_) animation_->skip = true;
}

void HOMOverlay::DebugPrint() { LOG(MSG_COMMENT) << "OVERLAY TYPE : " << OverlayTypeName(type); }

bool HOMOverlay::RenderAnimation(const math::Vec2& position, const math::Vec2& scale) {
  // False tells the caller that nothing was drawn, as while the animation is still capturing.
  if (!animation_ || animation_->capturing) return false;
  animation_->Render(position, scale);
  return true;
}

}  // namespace hom
