#include "game/app/pz2_app.h"

#include <algorithm>
#include <cmath>

#include "anim/pack_cache.h"
#include "app/abstract_camera.h"
#include "app/cmdline_parser.h"
#include "app/console.h"
#include "app/console_fonts.h"
#include "game/ui/pz2_file_dialog.h"
#include "app/game_script.h"
#include "app/system_services.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/timer.h"
#include "cutscene/char_data.h"
#include "dialog/dialog_data.h"
#include "dialog/guide_layout.h"
#include "game/app/pz2_achievements.h"
#include "game/app/pz2_audio.h"
#include "game/states/pz2_ce_minigame_state.h"
#include "game/ui/pz2_strategy_guide.h"
#include "game/states/pz2_credits_state.h"
#include "game/states/pz2_end_scene_state.h"
#include "game/states/pz2_extras_menu_state.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_game_settings.h"
#include "game/fx/pz2_popup_animations.h"
#include "game/ui/pz2_game_ui.h"
#include "game/states/pz2_game_state.h"
#include "game/states/pz2_loading_state.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/app/pz2_sys_opt.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_link.h"
#include "gameflow/game_settings.h"
#include "gameflow/game_state.h"
#include "gfx/graphics.h"
#include "gfx/screen_vertex.h"
#include "hom/audio/hom_audio_manager.h"
#include "platform/input/input_state.h"
#include "platform/window/cursor.h"
#include "res/vfs.h"
#include "ui/fonts/font_manager.h"
#include "ui/ui_manager.h"

namespace {

// Process-wide pacing values of the game layer.
float gAverageFrameTime = 0.015f;
float gSleepAmount = 0.0f;
// Without forced vertical sync: the sleep that stretches short frames
// towards kFrameTarget, grown or shrunk by a fifth of the gap each frame.
float gAdaptiveSleep = 0.0f;
constexpr float kFrameTarget = 0.004f;
double gLastFrameClock = -1.0;
float gKeepAwakeTime = 0.0f;
// The frame pacer: when the next frame may start, and the average time
// between frames it has seen (to tell a vertical sync that really waits
// from one that is granted but returns at once).
double gNextFrameStart = -1.0;
double gLastPacedFrame = -1.0;
float gPacedInterval = 0.0f;
// How long the system's wait cursor may stay up before the game's cursor is
// put back.
constexpr float kWaitCursorPatience = 1.5f;
float gWaitCursorCountdown = kWaitCursorPatience;

}  // namespace

void SetupLogOutputs() {
  util::Log& log = util::Log::Instance();
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, util::Log::kToFile);
  log.SetLevelOutputs(MSG_FATAL, util::Log::kToFile | util::Log::kToHook2);
  log.SetLevelOutputs(MSG_BADDATA, util::Log::kToFile | util::Log::kToHook3);
}

void PZ2ApplyCommandLine(const std::string& commandLine, WindowHandler* handler) {
  ApplyCommandLine(commandLine, handler);
}

PZ2App::PZ2App(WindowHandler* handler, const std::string& ownerText, const std::string& logPath)
    : GameApp(handler, ownerText, logPath) {
  // A mask without sink bits silences the level.
  util::Log& log = util::Log::Instance();
  log.SetLevelOutputs(MSG_INIT, 0x01);
  log.SetLevelOutputs(MSG_LOAD, 0x01);
  log.SetLevelOutputs(MSG_COMMENT, 0x01);
  util::Timer::Instance().SetSmoothing(0.5f);
  loadingFramesOff_ = true;
}

void PZ2App::ResetPacing() {
  gAverageFrameTime = 0.015f;
  gSleepAmount = 0.0f;
  gAdaptiveSleep = 0.0f;
  gLastFrameClock = -1.0;
  gKeepAwakeTime = 0.0f;
  gWaitCursorCountdown = kWaitCursorPatience;
  gNextFrameStart = -1.0;
  gLastPacedFrame = -1.0;
  gPacedInterval = 0.0f;
}

float PZ2App::GetSleepAmount() { return gSleepAmount; }
float PZ2App::GetAdaptiveSleep() { return gAdaptiveSleep; }
void PZ2App::SetAverageFrameTime(float seconds) { gAverageFrameTime = seconds; }
float PZ2App::GetAverageFrameTime() { return gAverageFrameTime; }

bool PZ2App::DisplayPacesFrames() {
  Graphics* g = Graphics::Instance();
  return g && g->PresentWaitsForDisplay();
}

int32_t PZ2App::DisplayRefreshRate() {
  Graphics* g = Graphics::Instance();
  return g ? g->DisplayRefreshRate() : 0;
}

float PZ2App::FramePeriod() {
  int32_t rate = DisplayRefreshRate();
  if (rate <= 0) rate = kDefaultRefreshRate;
  rate = std::clamp<int32_t>(rate, 24, 360);
  return 1.0f / static_cast<float>(rate);
}

void PZ2App::HoldFrameRate() {
  const float period = FramePeriod();
  double now = util::Timer::GetTime();
  if (gLastPacedFrame >= 0.0) {
    const float interval = static_cast<float>(now - gLastPacedFrame);
    gPacedInterval = gPacedInterval > 0.0f ? gPacedInterval * 0.9f + interval * 0.1f : interval;
  }
  GameRMS* store = GetStore();
  const bool cheatFast = store && store->IsCheatProfile() && platform::IsAltDown();
  // A sync that is granted yet returns at once (frames well above the
  // refresh rate) does not pace: the game does.
  const bool displayWaits = DisplayPacesFrames() && gPacedInterval >= period * 0.75f;
  if (cheatFast || displayWaits) {
    gSleepAmount = 0.0f;
    gNextFrameStart = -1.0;
  } else {
    gSleepAmount = gNextFrameStart > now ? static_cast<float>(gNextFrameStart - now) : 0.0f;
    if (gSleepAmount > 0.0f) {
      // Whole milliseconds, rounded up: a frame never starts early.
      util::Sleep(static_cast<uint32_t>(std::ceil(gSleepAmount * 1000.0f)));
      now = util::Timer::GetTime();
    }
    // Counted from this frame's start: a late frame is not made up for by
    // hurrying the next ones.
    gNextFrameStart = now + period;
  }
  gLastPacedFrame = now;
}

void PZ2App::PaceFrame() {
  util::Timer& timer = util::Timer::Instance();
  WindowHandler* handler = GetHandler();
  const bool active = handler && handler->IsActive();
  // The splash and loading frames are held to the refresh rate too; an
  // inactive window sleeps in the handler instead.
  if (active) HoldFrameRate();
  if (!started_) return;
  if (!active) {
    timer.SetMaxDelta(0.1f);
    return;
  }
  double now = util::Timer::GetTime();
  if (gLastFrameClock < 0.0) gLastFrameClock = now;
  float dt = static_cast<float>(now - gLastFrameClock);
  GameRMS* store = GetStore();
  const bool cheatFast = store && store->IsCheatProfile() && platform::IsAltDown();
  if (!vsync_ && !cheatFast) {
    // The refresh-rate hold above keeps frames from running away; this one
    // lengthens frames still shorter than the target (a display faster
    // than the target's rate), so the game never spins.
    gAdaptiveSleep += (kFrameTarget - gAverageFrameTime) * 0.2f;
    if (gAdaptiveSleep < 0.0f) {
      gAdaptiveSleep = 0.0f;
    } else if (dt > 0.0f && dt < 0.02f && gAdaptiveSleep > 0.0005f) {
      util::Sleep(static_cast<uint32_t>(gAdaptiveSleep * 1000.0f));
      now = util::Timer::GetTime();
      dt = static_cast<float>(now - gLastFrameClock);
    }
  }
  gLastFrameClock = now;
  if (dt < 0.00001f) return;
  const float h = dt < 0.1f ? dt : 0.1f;
  if (h > 2.0f * gAverageFrameTime) {
    timer.SetMaxDelta(gAverageFrameTime);
    gAverageFrameTime = gAverageFrameTime * 0.95f + h * 0.05f;
  } else {
    timer.SetMaxDelta(0.0625f);
    gAverageFrameTime = gAverageFrameTime * 0.8f + h * 0.2f;
  }
}

bool PZ2App::Tick() {
  PaceFrame();
  const bool result = GameApp::Tick();
  RunChores(util::Timer::Instance().GetFrameDelta());
  return result;
}

void PZ2App::RunChores(float frameStep) {
  if (started_) {
    pz2::PZ2PopupAnimations::Instance().Update(frameStep);
    WatchWaitCursor(frameStep);
    WindowHandler* handler = GetHandler();
    const bool inactive = !handler || handler->IsSleeping() || !handler->IsActive();
    // The strategy guide ticks while it has anything open and the window is
    // active.
    if (guide_ && guide_->HasOpenPanels() && !inactive) guide_->Tick(frameStep);
    if (handler && handler->IsFullscreen() && !inactive) {
      gKeepAwakeTime += frameStep;
      if (gKeepAwakeTime >= kKeepAwakePeriod) {
        gKeepAwakeTime = 0.0f;
        KeepDisplayAwake();
      }
    }
  }
  audio::AudioManager::Instance().Update(frameStep);
}

void PZ2App::KeepDisplayAwake() { KeepAwake(255); }

bool PZ2App::IsWaitCursorShown() {
  const platform::CursorHandle wait = platform::GetSystemCursor(platform::SystemCursor::kWait);
  return wait && platform::GetCurrentCursor() == wait;
}

void PZ2App::WatchWaitCursor(float frameStep) {
  WindowHandler* handler = GetHandler();
  if (handler && (handler->IsMouseInside() || handler->IsFullscreen())) WindowCursor::Instance().Update(frameStep);
  // Only the system cursor can get stuck on the wait shape (a busy spell of
  // the system); the custom cursor draws itself every frame.
  GameRMS* store = GetStore();
  if (!handler || !handler->IsActive() || handler->IsSleeping() || WindowCursor::Instance().IsCustomEnabled() ||
      !store || !store->UseSystemCursor())
    return;
  if (!IsWaitCursorShown()) {
    gWaitCursorCountdown = kWaitCursorPatience;
    return;
  }
  gWaitCursorCountdown -= frameStep;
  if (gWaitCursorCountdown >= 0.0f) return;
  if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->Update(true);
  gWaitCursorCountdown = kWaitCursorPatience;
}

void PZ2App::SetVersionWidgets(int32_t version, int32_t build) {
  for (const char* name : kVersionPanels) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(name);
    if (!panel) continue;
    if (ui::UIWidget* child = panel->FindChild("version")) child->SetTextF("Version %i.%i", version, build);
  }
}

bool PZ2App::InitFonts() {
  // No font is made here: the fonts file names them all.
  FontManager::Instance().RegisterFontFiles("", 32, 32);
  GameRMS* store = GetStore();
  ApplyLanguage(store ? store->GetLanguage() : DefaultLanguage());
  // Debug texts need a font even when the fonts file names no "Default".
  shell::FontService& fonts = shell::GetFontService();
  if (!fonts.GetDefault())
    if (shell::FontRef* small = fonts.Find("smallfont")) fonts.SetDefault(small);
  LOG(MSG_INIT) << "Font manager initialized";
  return true;
}

bool PZ2App::PostInit() {
  // 2D drawing snaps to whole pixels.
  SetPixelSnap(true);
  // The animation packs are made again whenever they are missing: the
  // user's cache keeps them (the program's folder may be read-only).
  if (WindowHandler* handler = GetHandler()) {
    const std::string cache = GetCacheFolderPath(handler->GetAppFolderName());
    if (!cache.empty()) bones::SetPackFolder(cache);
  }
  // The archives and the record store are in place: the policy object
  // starts the framework's audio (with the player's volumes). Without a
  // sound device it logs why and stays silent.
  if (hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance()) policy->PostInit();
  return true;
}

PZ2App::~PZ2App() { EnableMenuClickSound(false); }

void PZ2App::StartStrategyGuide() {
  if (guide_) return;
  guide::BodyUsesScrollList = true;
  guide_ = std::make_unique<pz2::PZ2StrategyGuide>();
  guide_->Init();
}

void PZ2App::StopStrategyGuide() {
  if (!guide_) return;
  guide_->Shutdown();
  guide_.reset();
}

void PZ2App::Teardown() {
  StopStrategyGuide();
  pz2::PZ2GameUI::Forget();
  GameApp::Teardown();
}

bool PZ2App::Shutdown() {
  StopStrategyGuide();
  pz2::PZ2GameUI::Forget();
  EnableMenuClickSound(false);
  // The characters' pictures go before the renderer does.
  cutscene::CharDataSet::Shutdown();
  // The sparkle panels go with the UI manager's panels, before the particle cache.
  pz2::PZ2PopupAnimations::Destroy();
  return GameApp::Shutdown();
}

bool PZ2App::InitConsole() {
  // The game's console neither opens nor draws, and keeps no lines it ran.
  console::Console& console = console::Console::Instance();
  console.SetLocked(true);
  console.SetEcho(false);
  return true;
}

bool PZ2App::EnterFirstState() {
  if (IsQuitRequested()) return false;
  hooks::SetLoadingCallback(nullptr, nullptr);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.RegisterState("loading", new PZ2LoadingState(GetCamera()))) return false;
  flow.JumpToState("loading");
  return true;
}

std::string PZ2App::SaveFileName() {
  const std::string& part = GetSaveName();
  return "pz2" + (part.empty() ? std::string() : "_" + part) + ".rms";
}

bool PZ2App::MountArchives() {
  vfs::FileSystem& files = vfs::FileSystem::Instance();
  dataArchiveMissing_ = files.MountArchive("data.arc") == nullptr;
  if (dataArchiveMissing_) return false;
  script::SetPrecompiledScripts(true);
  if (bonusContent_) bonusContent_ = files.MountArchive("ce_data.arc") != nullptr;
  files.MountLanguageArchives(".arc");
  return true;
}

void PZ2App::ProcessAppWarnings() {
  GameApp::ProcessAppWarnings();
  if (hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance()) policy->RegisterContent();
  RegisterStates();
  if (IsQuitRequested()) return;
  RegisterMainMenu();
  StartStrategyGuide();
  SetVersionWidgets(1, 0);
  // The menu is up: its theme plays (the menu asks for it again on every
  // entry) and a click sounds.
  hom::HOMAudioManager::Instance().PlayMusic(pz2::PZ2MainMenuState::kMenuMusic, "");
  EnableMenuClickSound(true);
  started_ = true;
}

void PZ2App::ToggleFullscreen() {
  GameApp::ToggleFullscreen();
  if (auto* settings = dynamic_cast<GameSettings*>(GetSettings())) settings->RefreshFullscreenCheckBox();
}

GameSettings* PZ2App::NewSettings() { return new PZ2GameSettings; }

AppAchievements* PZ2App::NewAchievements() { return new PZ2Achievements; }

GameRMS* PZ2App::NewRMS() {
  vsync_ = ReadConfigBool("ForceVSync", vsync_);
  WindowHandler* handler = GetHandler();
  return new PZ2GameRMS(handler ? handler->GetSaveFolder() : std::string(), SaveFileName());
}

void PZ2App::RegisterStates() {
  // The flow refuses a name it holds already: a second run keeps the
  // states of the first.
  pz2::RegisterMainMenuState(*this, GetCamera());
  pz2::RegisterExtrasMenu(GetCamera());
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(pz2::PZ2CreditsState::kName))
    flow.RegisterState(pz2::PZ2CreditsState::kName, new pz2::PZ2CreditsState(GetCamera()));
  // The game screen brings its map screen with it.
  pz2::RegisterGameScreen(GetCamera());
  // The closing story, which leads on to the credits.
  pz2::RegisterEndScene(GetCamera());
  // With bonus content, the bonus viewer replays the stories of the bonus
  // menu's cutscene list, and the bonus replay its minigames.
  // The bonus minigame replay comes with it.
  if (HasBonusContent()) pz2::RegisterBonusReplayStates(GetCamera());
}

bool PZ2App::RegisterMainMenu() {
  // The settings; the front end's main menu, its credits and the popups'
  // dimmer ("ui/fade_panel.ui", FADE_EFFECT_DURATION).
  const bool registered = GameApp::RegisterMainMenu();
  // The dialogs' panel is loaded now, hidden until a dialog shows it.
  const std::string& dialogPanel = cutscene::DialogSceneData::Instance().GetSettings().panel;
  if (!dialogPanel.empty()) {
    ui::UIManager& ui = ui::UIManager::Instance();
    ui::UIWidget* panel = ui.FindPanel(dialogPanel);
    if (!panel) panel = ui.LoadPanel("ui/" + dialogPanel + ".ui");
    if (panel) panel->SetVisible(false);
  }
  BindMainMenuButtons();
  // The popups loaded so far fade in and out; the focus-lost popup keeps
  // its own fade.
  pz2::PZ2PopupAnimations& animations = pz2::PZ2PopupAnimations::Instance();
  animations.ExcludePopup("focus_lost");
  animations.InstallPopupHooks();
  return registered;
}

void PZ2App::BindMainMenuButtons() {
  auto* menu = dynamic_cast<gameflow::UIState*>(gameflow::GameFlowManager::Instance().Find(kMainMenuState));
  if (!menu) return;
  constexpr int32_t kRelease = ui::UIWidget::kEventLmbRelease;
  menu->SetWidgetCallback("change_user", kRelease, [this]() {
    if (auto* settings = dynamic_cast<GameSettings*>(GetSettings())) settings->OpenProfileSelection();
  });
  menu->SetWidgetCallback("settings", kRelease, [this]() {
    if (auto* settings = dynamic_cast<GameSettings*>(GetSettings())) settings->OpenSettings();
  });
  menu->SetWidgetCallback("achievements", kRelease, [this]() {
    if (auto* achievements = dynamic_cast<Achievements*>(GetAchievements())) achievements->Open();
  });
  menu->SetWidgetCallback("MORE_GAMES", kRelease,
                          [this]() { gameflow::UIGameLink::Instance().OpenByName(MoreGamesName()); });
  menu->SetWidgetCallback("quit_game", kRelease, [this]() {
    auto* settings = dynamic_cast<GameSettings*>(GetSettings());
    if (!OnQuitButton(0, 0) && settings) settings->ConfirmQuit();
  });
}

AppPlatform* PZ2App::NewPlatform() { return new pz2::PZ2Platform; }
