#include "game/pz2_loading_state.h"

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "core/state_cache.h"
#include "core/utf.h"
#include "game/pz2_showcase.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"

namespace {

// Places a text of the frame: a centred band across the screen.
void SetUpText(ui::UIText& text, const char* font, const char* key, float top, float height) {
  text.SetFont(font);
  text.SetBox({0.0f, top}, {1.0f, height});
  text.SetText(util::ToWide(key));
}

}  // namespace

PZ2LoadingState::PZ2LoadingState(camera::AbstractCamera* camera) : gameflow::LoadingState(camera) {
  // The game's loading runs its steps on the main thread: preloaded scripts
  // do not pump the loading screen.
  script::SetPumpWhilePreloading(false);
  SetCentreImage(kCentreImage);
  // The skins come before the panels that draw them: a widget's size snaps
  // to its skin when it loads.
  ui::UISkin::Load(ui::UISkin::Instance(), kSkinFile);
  if (ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(kOptionsPanel)) {
    panel->SetVisible(false);
    panels_.push_back(panel);
  }
}

PZ2LoadingState::~PZ2LoadingState() {
  keys_.reset();
  // The cache keeps the scene for the next state that shows it; the engine
  // empties the cache at a reload and at shut-down.
  background::BGSceneCache::Instance().Release(scene_);
}

bool PZ2LoadingState::Enter() {
  const bool entered = gameflow::LoadingState::Enter();
  RefreshLocalizedContent();
  // The animation sets are read once, from their packs or the loose files,
  // before the scene binds its animations.
  bones::BipedAnimSet::Instance();
  bones::VAnimSet::Instance();
  if (!scene_) scene_ = background::BGSceneCache::Instance().Acquire(kBackgroundScene);
  if (!keys_) keys_ = std::make_unique<SceneKeys>(*this);
  pz2::LoadShowcasePanel();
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

void PZ2LoadingState::RefreshLocalizedContent() {
  // Above the picture and below it, clear of its edge.
  SetUpText(title_, kTitleFont, kTitleKey, 0.08f, 0.1f);
  SetUpText(caption_, kCaptionFont, kCaptionKey, 0.72f, 0.08f);
}

void PZ2LoadingState::OnShown() {
  for (ui::UIWidget* panel : GetPanels()) panel->SetVisible(true);
}

bool PZ2LoadingState::RenderScene() {
  gameflow::LoadingState::RenderScene();
  if (scene_) scene_->RenderBackground(1.0f);
  title_.Render({0.0f, 0.0f}, 1.0f);
  caption_.Render({0.0f, 0.0f}, 1.0f);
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
