#include "game/pz2_loading_state.h"

#include <algorithm>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/vanim_data.h"
#include "app/game_application.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "core/utf.h"
#include "gameflow/achievements.h"
#include "gameflow/boot_loader.h"
#include "gameflow/game_flow_manager.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"
#include "hom/data/design_tables.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "vfx/vfx_unified_env.h"

namespace {

bool splashPages = true;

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
  // The skins come before the panels that draw them: a widget's size snaps
  // to its skin when it loads.
  ui::UISkin::Load(ui::UISkin::Instance(), kSkinFile);
  if (ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel(kOptionsPanel)) {
    panel->SetVisible(false);
    panels_.push_back(panel);
  }
}

void PZ2LoadingState::SetSplashPages(bool on) { splashPages = on; }

int32_t PZ2LoadingState::ExpectedUnits() {
  const int32_t tablesLeft = std::max(0, hom::kDesignTableCount - hom::BuiltDesignTableCount());
  // The main menu's scene runs its breeze as the menu is made: the wind
  // table is read then, unless an earlier run of the game read it.
  const int32_t windTable = vfx::VFXUniEnvData::IsLoaded() ? 0 : 1;
  // Each action-script file advances the loading screen as it is read.
  const int32_t scripts = static_cast<int32_t>(hom::HOMSysOpt::ListActionScripts().size());
  // With bonus content the registration ticks the achievements once, which
  // makes their toast's panel unless an earlier loading made it.
  GameApp* app = GameApp::Instance();
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  const int32_t toastPanel = achievements && app->HasBonusContent() && !achievements->GetToastPopup() ? 1 : 0;
  return GetUnitsDone() + static_cast<int32_t>(GetUnits().size()) + tablesLeft + kRegistrationLoads + windTable +
         scripts + toastPanel;
}

void PZ2LoadingState::EnterStage2() {
  gameflow::LoadingState::EnterStage2();
  unitsExpected_ = ExpectedUnits();
}

void PZ2LoadingState::EnterStage1() {
  if (!splashPages) return;
  gameflow::LoadingState::EnterStage1();
  if (gameflow::BootLoader* loader = GetBootLoader())
    for (int32_t key : kSkipKeys) loader->skipKeys.push_back(key);
}

void PZ2LoadingState::EnterStage6() {
  gameflow::LoadingState::EnterStage6();
  // The menu was registered when the application took the end of loading.
  if (leaving_) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(kNextState)) return;
  leaving_ = true;
  flow.GoToState(kNextState, 0.0f);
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
  if (Graphics* g = Graphics::Instance()) {
    if (!imageTried_) {
      imageTried_ = true;
      centreImage_.reset(g->LoadImage(kCentreImage));
    }
    ScreenVertex* v = Graphics::GetScratchVertices();
    g->SetTexture(0, nullptr);
    BuildScreenQuad({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, kBackgroundColour, v);
    g->DrawArray(v, 6, Graphics::kTriangleList);
    if (centreImage_ && centreImage_->GetWidth() > 0) {
      // Twice its size in design pixels.
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      const math::Vec2 size(2.0f * static_cast<float>(centreImage_->GetWidth()) * m.inverseWidth,
                            2.0f * static_cast<float>(centreImage_->GetHeight()) * m.inverseHeight);
      g->SetTexture(0, centreImage_.get());
      BuildScreenQuad({0.5f - size.x * 0.5f, 0.5f - size.y * 0.5f}, size, {0.0f, 0.0f}, {1.0f, 1.0f}, 0xFFFFFFFFu, v);
      g->DrawArray(v, 6, Graphics::kTriangleList);
      g->SetTexture(0, nullptr);
    }
  }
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
