#include "game/states/pz2_loading_state.h"

#include <algorithm>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/pack_cache.h"
#include "anim/vanim_data.h"
#include "app/game_application.h"
#include "app/window_handler.h"
#include "audio/audio_manager.h"
#include "base/file_io.h"
#include "core/data_files.h"
#include "core/screen_metrics.h"
#include "core/service_hooks.h"
#include "core/state_cache.h"
#include "core/timer.h"
#include "core/utf.h"
#include "game/ui/pz2_ce_bonus_ui.h"
#include "game/states/pz2_ce_minigame_state.h"
#include "gameflow/achievements.h"
#include "gameflow/boot_loader.h"
#include "gameflow/game_flow_manager.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "gfx/screen_vertex.h"
#include "gfx/theora_stream.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/design_table.h"
#include "hom/data/design_tables.h"
#include "ui/ui_manager.h"
#include "ui/ui_skin.h"
#include "ui/widgets/ui_progress.h"
#include "vfx/vfx_unified_env.h"

namespace {

bool splashPages = true;
// When the progress pump last drew a frame: one clock for every pump.
double lastPumpTime = 0.0;
// When the loading screen's last frame, pumped or not, was done: in software
// a frame costs about as much as the loading between two, so the pump counts
// only the loading since then, not the drawing.
double lastFrameDone = 0.0;

// The window is in the background.
bool WindowInactive() {
  GameApp* app = GameApp::Instance();
  WindowHandler* handler = app ? app->GetHandler() : nullptr;
  return handler && !handler->IsActive();
}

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
bool PZ2LoadingState::SplashPagesOn() { return splashPages; }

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
  // With bonus content the registration loads the bonus menu's panels and
  // tables and the replay states' panels.
  const int32_t bonus = app && app->HasBonusContent() ? pz2::BonusMenuLoads() + pz2::BonusReplayStateLoads() : 0;
  // The scene after loading is read once the registration is done.
  const int32_t postloading = splashPages && util::GetDataFiles().Exists(kPostloadingScene) ? 1 : 0;
  return GetUnitsDone() + static_cast<int32_t>(GetUnits().size()) + tablesLeft + kRegistrationLoads + windTable +
         scripts + toastPanel + bonus + postloading;
}

void PZ2LoadingState::EnterStage2() {
  // Loading goes on while the window is in the background.
  gameflow::GameFlowManager::Instance().SetFreezeWhenInactive(false);
  gameflow::LoadingState::EnterStage2();
  unitsExpected_ = ExpectedUnits();
  if (!continueButton_ && loadingPanel_)
    if (ui::UIWidget* frame = loadingPanel_->FindChild(kFrame))
      slide_.Setup(frame, ui::UIStdSlidingPanel::kDown, 1.0f, 0.0f);
  // A music the pre-loading video stopped plays again instead.
  if (savedMusic_ < 0 && !musicResumed_) hom::HOMAudioManager::Instance().PlayMusic(kMusic, "");
}

void PZ2LoadingState::EnterStage1() {
  if (splashPages) {
    gameflow::LoadingState::EnterStage1();
    if (gameflow::BootLoader* loader = GetBootLoader())
      for (int32_t key : kSkipKeys) loader->skipKeys.push_back(key);
  }
  ui::UIWidget* container = loadingPanel_ ? loadingPanel_->FindChild(kContainer) : nullptr;
  if (!container) return;
  slide_.Setup(container, ui::UIStdSlidingPanel::kDown, 1.0f, 0.0f);
  continueButton_ = loadingPanel_->FindChild(kContinueButton);
  if (continueButton_) {
    continueButton_->SetVisible(false);
    continueButton_->SetEventHandler(ui::UIWidget::kEventLmbRelease, std::function<void()>([this] {
                                       waitingForContinue_ = false;
                                       if (player_ && player_->CanSkip()) player_->ShowSkipPanel(true);
                                     }));
  }
}

void PZ2LoadingState::EnterStage3() { slide_.Finish(true); }

bool PZ2LoadingState::TickSplash(float dt) {
  if (!gameflow::LoadingState::TickSplash(dt)) return false;
  Graphics* g = Graphics::Instance();
  if (!g || !g->CanRender()) return false;
  return TickPreloadingVideo(dt);
}

bool PZ2LoadingState::TickPreloadingVideo(float dt) {
  if (!preloadingStarted_) {
    preloadingStarted_ = true;
    player_.reset();
    if (splashPages) {
      auto clip = std::make_unique<PZ2BootLoaderTheora>();
      if (clip->Start(kPreloadingClip, kClipFadeIn)) {
        player_ = std::move(clip);
      } else {
        auto scene = std::make_unique<PZ2BootLoaderVideo>();
        if (scene->Start(kPreloadingScene, kSceneFadeIn)) player_ = std::move(scene);
      }
    }
    if (player_) {
      if (audio::AudioManager::Exists()) {
        audio::AudioManager& audio = audio::AudioManager::Instance();
        if (audio.IsMusicPlaying()) {
          savedMusic_ = audio.GetCurrentMusic();
          audio.StopMusic(true);
        }
      }
      ShowPanels(false);
      if (player_->CanSkip()) player_->ShowSkipPanel(true);
      fadeInOn_ = false;
    }
  }
  if (!player_) return true;
  player_->Tick(dt);
  if (!player_->IsFinished()) return false;
  if (savedMusic_ >= 0) {
    if (audio::AudioManager::Exists()) audio::AudioManager::Instance().PlayMusicByIndex(savedMusic_, true);
    savedMusic_ = -1;
    musicResumed_ = true;
  }
  player_.reset();
  ShowPanels(true);
  slide_.Finish(false);
  slide_.SlideIn();
  return true;
}

bool PZ2LoadingState::Sliding() const {
  const int32_t state = slide_.GetState();
  return state == ui::UIGenSlidingPanel::kSlidingIn || state == ui::UIGenSlidingPanel::kSlidingOut;
}

bool PZ2LoadingState::TickUnits(float dt) {
  slide_.Tick(dt);
  // Drawing the loading screen in software costs about as much as a quick
  // unit: the units that fit in a frame load together.
  const double start = util::Timer::GetTime();
  for (float step = dt;; step = 0.0f) {
    // The slide in ends before the loading screen gives way.
    if (gameflow::LoadingState::TickUnits(step)) return !Sliding();
    const size_t next = static_cast<size_t>(unitIndex_ + 1);
    if (fadeInOn_ && next < units_.size() && units_[next].kind == kUnitBipeds &&
        (!util::FileExists(bones::PackPath(bones::BipedAnimSet::kPackPath)) ||
         !util::FileExists(bones::PackPath(bones::VAnimSet::kPackPath)))) {
      fade_.Stop();  // the packs are built from the loose files first, which takes a while
      return false;
    }
    if (HasWorker() || util::Timer::GetTime() - start >= kUnitsFrameTime) return false;
  }
}

void PZ2LoadingState::OnStageFive() {
  hooks::SetLoadingCallback(&PZ2LoadingState::ProgressPump, this);
  gameflow::LoadingState::OnStageFive();
  StartPostloadingVideo();
}

void PZ2LoadingState::StartPostloadingVideo() {
  player_.reset();
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!splashPages) {
    // Left out with the splash pages: straight on to the menu, once the
    // game has registered it.
    if (flow.Find(kNextState)) {
      leaving_ = true;
      flow.GoToState(kNextState, 0.0f);
    }
    return;
  }
  auto scene = std::make_unique<PZ2BootLoaderVideo>();
  if (!scene->Start(kPostloadingScene, 0.0f)) {
    flow.TransitionTo(kFadeTransition, kNextState, "", nullptr);
    return;
  }
  player_ = std::move(scene);
  // The scene shows under the loading screen as it slides away; the
  // frame's other panels make way at once.
  for (ui::UIWidget* panel : GetPanels())
    if (panel != loadingPanel_) panel->SetVisible(false);
  if (continueButton_) {
    slide_.Finish(false);
    return;
  }
  if (player_->CanSkip()) player_->ShowSkipPanel(true);
  slide_.Finish(true);
  slide_.SlideOut();
}

void PZ2LoadingState::ProgressPump(void* context) {
  auto* state = static_cast<PZ2LoadingState*>(context);
  if (!state || state->stage_ != 5) {
    if (state) state->Pump();
    return;
  }
  const int32_t done = state->unitsDone_.fetch_add(1) + 1;
  const int32_t total = state->unitsExpected_ > 0 ? state->unitsExpected_ : 1;
  state->progress_.store(std::min(1.0f, static_cast<float>(done) / static_cast<float>(total)));
  if (state->progressBar_) state->progressBar_->SetProgress(state->progress_.load());
  if (!state->loadingPanel_) return;
  const double now = util::Timer::GetTime();
  if (now - lastPumpTime <= kPumpInterval || now - lastFrameDone <= kPumpInterval) return;
  const float step = std::clamp(static_cast<float>(now - lastPumpTime), kPumpMinStep, kPumpMaxStep);
  lastPumpTime = now;
  TheoraStream::TickVideoManager(step);
  state->loadingPanel_->Tick(step);
  state->Render();
  lastFrameDone = util::Timer::GetTime();
}

void PZ2LoadingState::ShowPanels(bool show) {
  for (ui::UIWidget* panel : GetPanels()) panel->SetVisible(show);
}

bool PZ2LoadingState::Exit() {
  gameflow::GameFlowManager::Instance().SetFreezeWhenInactive(true);
  return gameflow::LoadingState::Exit();
}

bool PZ2LoadingState::Render() {
  if (stage_ == kStageFinished && leaving_) return true;
  const bool drawn = gameflow::LoadingState::Render();
  lastFrameDone = util::Timer::GetTime();
  return drawn;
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
  if (!LoadsWhenUnfocused() && WindowInactive()) return ticked;
  // A frame of the loading screen is drawn only after loading that outlasts
  // a frame (in software a frame costs as much as loading a few units):
  // phases 3 and 4, which load nothing, pass in the frame that ends the
  // loading step instead of drawing a frame each.
  while ((stage_ == 3 && TickStage3(frameDelta)) || (stage_ == 4 && TickStage4(frameDelta))) Advance();
  if (scene_) {
    scene_->ClampView(scene_->view);
    scene_->Update(frameDelta);
  }
  if (stage_ != kStageFinished || !player_) return ticked;
  // The loading screen slides away first, or waits for its button.
  if (loadingPanel_ && loadingPanel_->IsVisible()) {
    slide_.Tick(std::min(frameDelta, 0.016f) * 0.65f);
    if (Sliding()) return ticked;
  }
  if (continueButton_) continueButton_->SetVisible(waitingForContinue_);
  if (continueButton_ && waitingForContinue_) return ticked;
  ShowPanels(false);
  player_->Tick(frameDelta);
  if (!player_->IsFinished()) return ticked;
  player_.reset();
  leaving_ = true;
  gameflow::GameFlowManager::Instance().GoToState(kNextState, 0.0f);
  return ticked;
}

void PZ2LoadingState::RefreshLocalizedContent() {
  // Above the picture and below it, clear of its edge.
  SetUpText(title_, kTitleFont, kTitleKey, 0.08f, 0.1f);
  SetUpText(caption_, kCaptionFont, kCaptionKey, 0.72f, 0.08f);
}

void PZ2LoadingState::OnShown() {
  // A video that has the screen keeps it.
  if (!player_) ShowPanels(true);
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
  // A video lies over the frame and under the UI (its skip button).
  if (PlayerShows()) player_->Render();
  return true;
}

bool PZ2LoadingState::PlayerShows() const {
  return (stage_ == 1 || stage_ == kStageFinished) && player_ && !player_->IsFinished();
}

bool PZ2LoadingState::RenderOverlay() {
  if (PlayerShows()) return true;
  gameflow::LoadingState::RenderOverlay();
  if (scene_) scene_->RenderForeground(1.0f);
  return true;
}

void PZ2LoadingState::SceneKeys::OnKeyDown(const input::KeyState& key) {
  if (state_.IsActive() && state_.scene_) state_.scene_->OnKeyDown(static_cast<int32_t>(key.code));
}
