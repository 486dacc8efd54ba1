#include "game/pz2_loading_state.h"

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "core/state_cache.h"

PZ2LoadingState::PZ2LoadingState(camera::AbstractCamera* camera) : gameflow::LoadingState(camera) {
  // The game's loading runs its steps on the main thread: preloaded scripts
  // do not pump the loading screen.
  script::SetPumpWhilePreloading(false);
  SetCentreImage(kCentreImage);
}

PZ2LoadingState::~PZ2LoadingState() {
  keys_.reset();
  background::BGSceneCache& cache = background::BGSceneCache::Instance();
  cache.Release(scene_);
  // The state that showed the scenes empties their cache when it goes, while
  // the renderer their images belong to still exists.
  cache.ReleaseAll();
}

bool PZ2LoadingState::Enter() {
  const bool entered = gameflow::LoadingState::Enter();
  // The animation sets are read once, from their packs or the loose files,
  // before the scene binds its animations.
  bones::BipedAnimSet::Instance();
  bones::VAnimSet::Instance();
  if (!scene_) scene_ = background::BGSceneCache::Instance().Acquire(kBackgroundScene);
  if (!keys_) keys_ = std::make_unique<SceneKeys>(*this);
  return entered;
}

bool PZ2LoadingState::Tick(float frameDelta) {
  const bool ticked = gameflow::LoadingState::Tick(frameDelta);
  if (scene_) {
    scene_->ClampView(scene_->view);
    scene_->Update(frameDelta);
  }
  return ticked;
}

bool PZ2LoadingState::RenderScene() {
  gameflow::LoadingState::RenderScene();
  if (scene_) scene_->RenderBackground(1.0f);
  return true;
}

bool PZ2LoadingState::RenderOverlay() {
  gameflow::LoadingState::RenderOverlay();
  if (scene_) scene_->RenderForeground(1.0f);
  return true;
}

void PZ2LoadingState::SceneKeys::OnKeyDown(const input::KeyState& key) {
  if (state_.IsActive() && state_.scene_) state_.scene_->OnKeyDown(static_cast<int32_t>(key.code));
}
