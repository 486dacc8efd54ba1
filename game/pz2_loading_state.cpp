#include "game/pz2_loading_state.h"

#include "anim/biped_instance.h"
#include "anim/part2d_cache.h"
#include "anim/vanim_instance.h"
#include "core/state_cache.h"
#include "core/utf.h"
#include "ui/ui_manager.h"

namespace {

// Places a text of the frame: a centred band across the screen.
void SetUpText(ui::UIText& text, const char* font, const char* key, float top, float height) {
  text.SetFont(font);
  text.SetBox({0.0f, top}, {1.0f, height});
  text.SetText(util::ToWide(key));
}

// Where the pieces stand on the design screen: the sparks rise from above
// the picture, the flag and the figure keep to the sides.
constexpr math::Vec2 kSparkleOrigin(0.5f, 0.3f);
constexpr math::Vec2 kFlagBase(0.13f, 0.62f);
constexpr math::Vec2 kWalkerFeet(0.82f, 0.86f);

}  // namespace

PZ2LoadingState::PZ2LoadingState(camera::AbstractCamera* camera) : gameflow::LoadingState(camera) {
  // The game's loading runs its steps on the main thread: preloaded scripts
  // do not pump the loading screen.
  script::SetPumpWhilePreloading(false);
  SetCentreImage(kCentreImage);
}

PZ2LoadingState::~PZ2LoadingState() {
  if (part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(sparkle_);
  else delete sparkle_;
}

bool PZ2LoadingState::Enter() {
  const bool entered = gameflow::LoadingState::Enter();
  // The animation sets are read once, from their packs or the loose files.
  bones::BipedAnimSet::Instance();
  bones::VAnimSet::Instance();
  if (!sparkle_) {
    sparkle_ = part2d::Part2DCache::Instance().Acquire(kSparkleEffect);
    if (sparkle_) sparkle_->position = kSparkleOrigin;
  }
  if (!flag_) {
    flag_ = std::make_unique<bones::VAnimInstance>();
    if (flag_->SetAnimation(kFlagAnimation)) {
      flag_->position = kFlagBase;
      flag_->unmirrored = true;
      flag_->interpolate = true;
    }
  }
  if (!walker_) {
    walker_ = std::make_unique<bones::BipedInstance>();
    if (walker_->SetAnimation(kWalkerAnimation)) {
      walker_->LoadBoneImages();
      walker_->position = kWalkerFeet;
    }
  }
  RefreshLocalizedContent();
  return entered;
}

void PZ2LoadingState::RefreshLocalizedContent() {
  // Above the picture and below it, clear of its edge.
  SetUpText(title_, kTitleFont, kTitleKey, 0.08f, 0.1f);
  SetUpText(caption_, kCaptionFont, kCaptionKey, 0.72f, 0.08f);
}

bool PZ2LoadingState::Tick(float frameDelta) {
  const bool ticked = gameflow::LoadingState::Tick(frameDelta);
  if (sparkle_) {
    sparkle_->Emit(frameDelta, sparkle_->position, {0.0f, 0.0f}, true);
    sparkle_->Update(frameDelta);
  }
  if (flag_) flag_->Update(frameDelta);
  if (walker_) walker_->Update(frameDelta);
  return ticked;
}

void PZ2LoadingState::OnShown() {
  for (ui::UIWidget* panel : GetPanels()) panel->SetVisible(true);
}

bool PZ2LoadingState::RenderScene() {
  gameflow::LoadingState::RenderScene();
  const math::Vec2 origin(0.0f, 0.0f);
  if (flag_) flag_->Render(origin, 1.0f);
  if (walker_) walker_->Render(origin);
  if (sparkle_) sparkle_->Render(origin, 1.0f);
  title_.Render({0.0f, 0.0f}, 1.0f);
  caption_.Render({0.0f, 0.0f}, 1.0f);
  return true;
}
