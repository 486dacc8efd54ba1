#include "app/game_application.h"

#include <algorithm>
#include <ctime>

#include "app/abstract_camera.h"
#include "app/auto_reload.h"
#include "app/console.h"
#include "app/game_script_hooks.h"
#include "app/player_messages.h"
#include "app/window_cursor.h"
#include "app/window_handler.h"
#include "app/window_resolution.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/lang_manager.h"
#include "core/path_util.h"
#include "core/profiler.h"
#include "core/random.h"
#include "core/service_hooks.h"
#include "core/string_util.h"
#include "core/strman.h"
#include "core/swear.h"
#include "core/timer.h"
#include "gfx/alpha_mask.h"
#include "gfx/dd_man.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics.h"
#include "platform/input/input_state.h"
#include "res/game_rms.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace {

GameApp* gInstance = nullptr;

// The panels that show the version text, in this order.
const char* const kVersionPanels[] = {"main_menu", "credits", "settings"};

bool IsAuto(const std::string& language) { return util::ToLower(language) == "auto"; }

// The save file's part of "SaveFile" when none is given or the given one
// cannot be used.
const char* const kDefaultSaveName = "quarrow";
// Room for the store's companions ("_", "_NN", ".tmp", ".old") and the
// game's prefix within a file name's 255 bytes.
constexpr size_t kLongestSaveName = 100;

// The configured save name when it names a file in the save folder; a name
// that would reach another folder, could never be created or would move
// the saves is refused with a log line, and the default is kept.
std::string CheckedSaveName(const std::string& configFile, const std::string& name) {
  const char* why = nullptr;
  if (name.size() > kLongestSaveName) why = "is longer than 100 characters";
  else if (name.find_first_of("/\\") != std::string::npos) why = "names a folder";
  else if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    why = "holds a control character";
  if (!why) return name;
  LOG(MSG_ERROR) << configFile << ": SaveFile \"" << (name.size() > 40 ? name.substr(0, 40) + "..." : name) << "\" " << why
                 << "; the saves keep the name \"" << kDefaultSaveName << "\"";
  return kDefaultSaveName;
}

// The application's window set-up, as the display-mode rules ask it.
class SetupEnv : public WindowSetupEnv {
 public:
  explicit SetupEnv(GameApp& app) : app_(app) {}
  bool StartFullscreen() override { return app_.StartFullscreen(); }
  bool AllowFullscreen() override { return app_.AllowFullscreen(); }
  bool AllowNarrowWindow() override { return app_.AllowNarrowWindow(); }
  bool LargeTexturesOK() override {
    Graphics* g = Graphics::Instance();
    return g && g->LargeTexturesOK();
  }
  bool PickWideRes(int32_t& width, int32_t& height) override { return PickRendererResolution(true, width, height); }
  bool Pick43Res(int32_t& width, int32_t& height) override { return PickRendererResolution(false, width, height); }
  void ComputeScreenOffsets(bool fullscreen) override { app_.ComputeScreenOffsets(fullscreen); }
  int32_t ConfigInt(const std::string& key, int32_t defaultValue) override {
    const int32_t v = app_.ReadConfigInt(key);
    return v != 0 ? v : defaultValue;
  }
  bool OpenDisplay(int32_t width, int32_t height, bool fullscreen) override {
    Graphics* g = Graphics::Instance();
    return g && g->OpenDisplay(width, height, fullscreen);
  }
  void ResetScreenOffsets() override {
    if (Graphics* g = Graphics::Instance()) {
      g->SetScreenOffsets(0, 0);
      g->ApplyScreenOffsets();
    }
  }
  void FlushLog() override { util::Log::Instance().Flush(); }
  void OnDisplayOpened() override {
    if (Graphics* g = Graphics::Instance()) {
      g->RegisterImageFormats();
      g->SetFiltering(g->graphicsClass >= 1);
    }
  }

 private:
  GameApp& app_;
};

}  // namespace

GameApp::GameApp(WindowHandler* handler, const std::string& /*unused*/, const std::string& logPath)
    : handler_(handler) {
  gInstance = this;

  // The text table of the system's language, or English when that has none.
  const std::string language = handler_ ? handler_->GetOSLanguage() : DefaultLanguage();
  const std::string path = LanguageFilePath(language);
  if (util::FileExists(path)) lang::StrMan::Instance().Load(path);
  else lang::StrMan::Instance().Load(LanguageFilePath("english"));

  util::Log& log = util::Log::Instance();
  log.Open(logPath, false);
  log.SetFlushEachLine(true);
  log.SetDecorate(true);
  LOG(MSG_INIT) << "Logfile created";
}

GameApp::~GameApp() {
  if (gInstance == this) gInstance = nullptr;
  // The reload callback installed by Start names this application: the UI
  // manager runs the loading callback before every panel load, and a later
  // application's start must not reach this one.
  hooks::SetLoadingCallback(nullptr, nullptr);
  settings_.reset();
  delete handler_;
  handler_ = nullptr;
  modal_.reset();
  shutdownCallbacks_.clear();
  appWarnings_.clear();
  config_.CloseState();
}

GameApp* GameApp::Instance() { return gInstance; }

// ---- Start-up ----

bool GameApp::Start() {
  startEntered_ = true;
  CreatePlatform();
  MountArchives();
  if (UseVersionTags()) BuildVersionTags();
  if (!OnStartUp()) return false;
  if (UseAutoReload()) AutoReload::Instance().Enable();
  // The C library's generator; the twister keeps the seed of its first use.
  num::CRandom::Seed(static_cast<uint32_t>(std::time(nullptr)));
  console::Console::Instance().Execute("ReloadGame()");
  InitConsole();
  hooks::SetLoadingCallback(&GameApp::ReloadCallback, this);
  EnterFirstState();
  hooks_->HideLoadingPanel();
  shuttingDown_ = false;
  running_ = true;
  return true;
}

bool GameApp::OnStartUp() {
  LoadConfig("config.ini");
  if (store_) fullscreen_ = store_->IsFullscreen();
  if (!Graphics::Instance()) {
    if (!handler_ || !handler_->InitGraphics()) return false;
    if (!SetupWindow()) return false;
    handler_->RefreshTitle();
  }
  if (store_) {
    std::string language = store_->GetLanguage();
    if (language.empty()) language = "english";
    console::Console::Instance().Execute("OnStartUp()");
    console::Console::Instance().Execute("SetupLanguage('" + language + "');");
  }
  WindowCursor::Instance().Load();
  LOG(MSG_INIT) << "Input initializes";
  PostInit();
  if (IsQuitRequested()) return false;
  InitFonts();
  console::Console& console = console::Console::Instance();
  console.Load("scripts/console.lua", "verdana");
  const int32_t remap = ReadConfigInt("RemapConsole");
  if (remap > 0) console.SetToggleKey(static_cast<uint32_t>(remap));
  LOG(MSG_INIT) << "Console initialized";
  util::SwearFilter::Instance();
  // The links panel, the loading sprites and the loading panel.
  subsystems_.StartUp();
  MakeCamera();
  return true;
}

camera::FbCamera* GameApp::MakeCamera() {
  camera_ = std::make_unique<camera::FbCamera>(math::Vec3(0.0f, 0.0f, 0.0f), math::Vec3(0.0f, 0.0f, 1.0f),
                                               math::Vec3(0.0f, 1.0f, 0.0f), 60.0f, 1.0f, 1.0f, 5000.0f);
  camera_->SetClearColour(0xFF000000u);
  camera_->LookAt({0.0f, 20.0f, -20.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  camera_->SetProjection(5.0f, 4000.0f, 30.0f, 1.3333334f);
  camera_->ClearScreen(true, true, true, 1.0f);
  return camera_.get();
}

void GameApp::CreatePlatform() { platform_.reset(NewPlatform()); }

AppPlatform* GameApp::NewPlatform() { return new AppPlatform; }

GameRMS* GameApp::NewRMS() {
  const std::string folder = handler_ ? handler_->GetSaveFolder() : std::string();
  return new GameRMS(folder, SaveFileName());
}

AppAchievements* GameApp::NewAchievements() { return hooks_->NewAchievements(); }
AppSettings* GameApp::NewSettings() { return hooks_->NewSettings(); }

// ---- Configuration ----

std::string GameApp::ReadConfigString(const std::string& key, const std::string& defaultValue) const {
  if (!config_.HasState()) return defaultValue;
  return config_.ReadString("Config", key, defaultValue);
}

int32_t GameApp::ReadConfigInt(const std::string& key) const {
  return config_.HasState() ? config_.ReadInt("Config", key) : 0;
}

bool GameApp::ReadConfigBool(const std::string& key, bool defaultValue) const {
  return config_.HasState() ? config_.ReadBool("Config", key, defaultValue) : defaultValue;
}

void GameApp::LoadConfig(const std::string& fileName) {
  // Each start reads the file afresh; nothing keeps values of the old state.
  config_.CloseState();
  config_.LoadScript(fileName);
  if (UsesAchievements()) achievements_.reset(NewAchievements());
  saveName_ = CheckedSaveName(fileName, ReadConfigString("SaveFile", kDefaultSaveName));
  distroId_ = ReadConfigString("DistroID", "");
  const std::string saveFolder = ReadConfigString("SaveFolder", "");
  if (!saveFolder.empty() && handler_) handler_->SetAppFolderName(saveFolder);
  DX9Surface::SetPow2Only(ReadConfigBool("EnableBaby", true));
  if (ReadConfigBool("LogTimestamp", false)) util::Log::Instance().SetTimestamps(true);
  if (UseVersionTags()) {
    const std::string tags = ReadConfigString("VersionTags", "");
    if (!tags.empty()) {
      std::vector<std::string> pieces;
      util::Tokenize(pieces, tags, ",;|+", true);
      for (const std::string& tag : pieces) hooks_->AddVersionTag(tag, false);
    }
  }
  // The access code of the hidden cheat mode is a setting of the store.
  GameRMS::SetCheatProfileName(CheatProfileName());
  store_.reset(NewRMS());
  GameRMS::SetInstance(store_.get());
  if (store_) {
    store_->Setup();
    store_->Load();
  }
  ChooseLanguage();
  BuildTitle("");
}

void GameApp::ChooseLanguage() {
  const std::string configured = ReadConfigString("Language", "auto");
  const bool forced = ReadConfigBool("ForceLang", false);
  const std::string saved = store_ ? store_->GetLanguage() : std::string();
  auto fromConfig = [&]() {
    if (!IsAuto(configured)) return configured;
    return handler_ ? handler_->GetOSLanguage() : DefaultLanguage();
  };
  std::string chosen;
  if (forced || saved.empty()) chosen = fromConfig();
  else chosen = Languages().Find(saved) ? saved : fromConfig();
  if (store_) store_->SetLanguage(chosen);
  LoadTextTable(store_ ? store_->GetLanguage() : chosen);
}

void GameApp::LoadTextTable(const std::string& chosen) {
  lang::StrMan& table = lang::StrMan::Instance();
  const std::string path = LanguageFilePath(chosen);
  if (util::FileExists(path)) {
    table.Load(path);
    return;
  }
  // Forced: the construction may have tried the English file already, and
  // the table answers true for its current file whether that loaded or not.
  if (table.Load(LanguageFilePath("english"), true)) {
    if (store_) store_->SetLanguage("english");
    return;
  }
  const lang::LangManager& languages = Languages();
  if (languages.GetCount() > 0) {
    const std::string first = languages.GetList().front()->name;
    table.Load(LanguageFilePath(first));
    if (store_) store_->SetLanguage(first);
  }
}

lang::LangManager& GameApp::Languages() { return lang::LangManager::Instance(); }

// ---- Version tags, title, version text, localised paths ----

void GameApp::BuildVersionTags() {
  GameAppHooks& tags = *hooks_;
  tags.AddVersionTag(HasBonusContent() ? "ce" : "se", true);
  if (!UseExtraVersionTags()) return;
  if (vfs::FileSystem::Instance().GetArchiveCount() > 0) tags.AddVersionTag("arc", false);
  if (IsStreamEdition()) tags.AddVersionTag("stream", false);
  tags.AddVersionTag("pc", false);
}

void GameApp::BuildTitle(const std::string& text) {
  const lang::StrMan& table = lang::StrMan::Instance();
  const std::string key = TitleKey();
  std::u16string title = table.GetText(key + (HasBonusContent() ? "_CE" : "_SE"));
  if (title.empty()) title = table.GetText(key);
  if (!handler_) return;
  if (!title.empty()) {
    handler_->SetTitle(title);
    return;
  }
  if (text.empty()) return;
  const std::u16string looked = table.GetText(text);
  if (!looked.empty()) handler_->SetTitle(looked);
  else handler_->SetTitleA(text);
}

void GameApp::SetVersionWidgets(int32_t version, int32_t build) {
  LOG(MSG_INIT) << "SetVersion";
  const std::string text = "Build version " + std::to_string(version) + "." + std::to_string(build);
  for (const char* name : kVersionPanels) hooks_->SetWidgetText(name, "Version", text);
}

void GameApp::LocalizedPath(std::string& path) {
  if (!LocalizePaths()) return;
  const std::string language = hooks_->InterfaceLanguage();
  if (util::ToLower(language) == "english") return;
  // "/" where the system's paths had "\": both separate folders here.
  path = util::GetDirectory(path) + "_" + language + "/" + util::GetFileName(path);
}

// ---- Start-up warnings ----

std::string GameApp::AppWarningText(int32_t kind) {
  switch (kind) {
    case kWarningResolutionTooSmall:
      return "RESOLUTION_TOO_SMALL_TXT";
    case kWarningPortrait:
      return "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT";
    case kWarningNoSound:
      return "NO_SOUND_DETECTED_TXT";
    case kWarningLowHardware:
      return "LOW_HARDWARE_SPEC_TXT";
    default:
      return "UNKNOWN_APPWARNING_ERROR";
  }
}

void GameApp::AddAppWarning(int32_t kind) {
  for (int32_t k : appWarnings_)
    if (k == kind) return;
  appWarnings_.push_back(kind);
}

void GameApp::ProcessAppWarnings() {
  if (warnForcedFullscreen_) {
    AddAppWarning(kWarningResolutionTooSmall);
    if (store_) store_->SetFullscreen(true);
    warnForcedFullscreen_ = false;
  } else if (warnPortrait_) {
    AddAppWarning(kWarningPortrait);
    if (store_) store_->SetFullscreen(false);
    warnPortrait_ = false;
  }
  if (CheckSoundDevice() && !hooks_->IsSoundAvailable()) AddAppWarning(kWarningNoSound);
  if (!DeferAppWarnings()) ShowAppWarning();
  startEntered_ = false;
}

void GameApp::ShowAppWarning() {
  if (hooks_->CountOpenPopups() > 0 || appWarnings_.empty()) return;
  const int32_t kind = appWarnings_.front();
  const std::string key = AppWarningText(kind);
  appWarnings_.erase(appWarnings_.begin());
  // Only the first three kinds are always shown; the low-hardware kind and
  // any unknown kind (negative ones too) need a text of their own.
  const bool always = kind >= kWarningResolutionTooSmall && kind < kWarningLowHardware;
  if (!always && lang::StrMan::Instance().GetText(key).empty()) return;
  hooks_->ShowPrompt("", key, "OK_TXT");
}

// ---- Frames ----

bool GameApp::Tick() {
  if (reloadRequested_) {
    reloadRequested_ = false;
    Teardown();
    Start();
    return true;
  }
  util::Timer& timer = util::Timer::Instance();
  const float delta = timer.GetFrameDelta();
  if (handler_) handler_->PumpMessages(delta);
  if (!IsQuitRequested()) {
    util::Profiler& profiler = util::Profiler::Instance();
    profiler.BeginFrame();
    timer.Tick();
    // The game flow: popups, the current state, input, rendering, pending
    // states, audio and video.
    subsystems_.Frame();
    ShowPlayerMessage();
    if (running_ && handler_ && (handler_->IsMouseInside() || handler_->IsFullscreen()))
      WindowCursor::Instance().Update(delta);
    profiler.EndFrame();
  }
  if (handler_) handler_->FrameSleep();
  return !IsQuitRequested();
}

void GameApp::ShowPlayerMessage() {
  // During the start-up the screens that show a message box are not up yet:
  // what the store's load reports waits for the first screen after it.
  if (startEntered_ || !running_ || shuttingDown_) return;
  PlayerMessages& messages = PlayerMessages::Instance();
  PlayerMessages::Message message;
  if (!messages.Peek(message)) return;
  if (hooks_->ShowMessage(message.caption, message.text)) messages.Pop();
}

bool GameApp::IsQuitRequested() { return handler_ && handler_->IsQuit(); }

bool GameApp::SkipRenderWhileAsleep() {
  if (!handler_) return false;
  if (!handler_->IsSystemSleep() &&
      (!handler_->IsFullscreen() || (handler_->IsActive() && !handler_->IsMinimised())))
    return false;
  util::Sleep(100);
  return true;
}

void GameApp::RecoverAfterFailedRender() {
  util::Sleep(100);
  if (!handler_ || handler_->IsSleeping()) return;
  if (handler_->IsFullscreen() &&
      (!handler_->IsActive() || handler_->IsMinimised() || platform::IsAltDown()))
    return;
  RestoreDevice();
}

bool GameApp::RestoreDevice() {
  if (handler_) handler_->RestoreDevice();
  return true;
}

void GameApp::RunUIReloadCallback() { hooks::RunLoadingCallback(); }

void GameApp::DestroyCamera() { camera_.reset(); }

void GameApp::SetLoadingTotal(int32_t total) {
  loadingCount_ = 0;
  if (total > 0) loadingTotal_ = total;
}

void GameApp::ReloadCallback(void* user) {
  auto* app = static_cast<GameApp*>(user);
  if (!app || app->loadingFramesOff_ || !app->BeginLoadingFrame()) return;
  ++app->loadingCount_;
  app->hooks_->SetLoadingProgress(static_cast<float>(app->loadingCount_) / static_cast<float>(app->loadingTotal_));
  app->hooks_->DrawLoadingPanel();
  app->EndLoadingFrame();
}

bool GameApp::BeginLoadingFrame() {
  Graphics* g = Graphics::Instance();
  if (!g || (handler_ && !handler_->IsActive())) return false;
  g->SetFiltering(true);
  g->ResetRenderStates();
  g->Clear(0xFFFFFFFFu, 1.0f, 0, 1, true, true);
  return g->BeginScene();
}

bool GameApp::EndLoadingFrame() {
  const double now = util::Timer::GetTime();
  if (lastLoadingFrame_ < 0.0) lastLoadingFrame_ = now;
  float delta = static_cast<float>(now - lastLoadingFrame_);
  lastLoadingFrame_ = now;
  delta = delta < util::Timer::kMinDelta ? util::Timer::kMinDelta : (delta > 0.1f ? 0.1f : delta);
  // The queued debug texts and the audio.
  subsystems_.LoadingFrame(delta);
  dd::DdMan::Instance().Flush();
  WindowCursor::Instance().Render();
  if (Graphics* g = Graphics::Instance()) {
    g->EndScene();
    g->Present();
    g->SetFiltering(true);
  }
  if (handler_) {
    handler_->FrameSleep();
    handler_->PumpMessages(delta);
    if (IsQuitRequested()) {
      handler_->OnAppShutdown();
      return false;
    }
  }
  return true;
}

// ---- Window ----

bool GameApp::SetupWindow() {
  if (!handler_) return false;
  SetupEnv env(*this);
  WindowSetupResult result;
  result.fullscreen = fullscreen_;
  const bool ok = ::SetupWindow(*handler_, env, result);
  fullscreen_ = result.fullscreen;
  warnForcedFullscreen_ = result.warnForcedFullscreen;
  warnPortrait_ = result.warnPortrait;
  return ok;
}

void GameApp::ComputeScreenOffsets(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (!handler_) return;
  Graphics* g = Graphics::Instance();
  const ScreenOffsets offsets =
      ::ComputeScreenOffsets(handler_->GetClientWidth(), handler_->GetClientHeight(), handler_->GetBaseWidth(),
                             handler_->GetBaseHeight(), g ? g->pixelScale : 1.0f);
  if (g) {
    g->SetScreenOffsets(offsets.x, offsets.y);
    g->ApplyScreenOffsets();
  }
  ScreenChanged().Fire(this);
}

num::NotifyEvent<GameApp>& GameApp::ScreenChanged() {
  static num::NotifyEvent<GameApp> event;
  return event;
}

void GameApp::ToggleFullscreen() {
  if (running_ && settings_ && settings_->CanChangeDisplayNow()) settings_->SwitchDisplayMode();
}

bool GameApp::CloseWindow() {
  CloseModal();
  if (handler_) handler_->DestroyMainWindow();
  return true;
}

bool GameApp::IsCheatMode() {
  // Without a store there is no profile, so no cheat profile either.
  return store_ && store_->IsCheatProfile();
}

// ---- Modal ----

bool GameApp::OpenModal(int32_t kind) {
  CloseModal();
  modal_.reset(NewModal(kind));
  if (!modal_) return false;
  const bool result = modal_->Open();
  if (modal_ && modal_->finished) CloseModal();
  return result;
}

void GameApp::CloseModal() {
  if (!modal_) return;
  modal_->Close();
  modal_.reset();
}

// ---- Main menu ----

bool GameApp::RegisterMainMenu() {
  settings_.reset(NewSettings());
  if (settings_) settings_->Init();
  hooks_->RegisterMainMenu(*this, UseDefaultMainMenu());
  return true;
}

// ---- Reload and shut-down ----

void GameApp::Teardown() {
  achievements_.reset();
  GameRMS::SetInstance(nullptr);
  store_.reset();
  WindowCursor::Instance().Release();
  if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->Clear();
  // Popups and states, panels, the caches of effects, the sprite sets and the
  // audio back end.
  subsystems_.Teardown();
  res::ResMan::Instance().DropAll();
  // The table also forgets its file: the next start asks for the same file
  // again, and a table that still named it would not read it.
  lang::StrMan::Instance().Unload();
  // The next start mounts the archives again; the old ones would stay in
  // the search order twice.
  vfs::FileSystem::Instance().UnmountAll();
}

void GameApp::AddShutdownCallback(ShutdownCallback callback, bool early) {
  if (!callback || shuttingDown_) return;
  RemoveShutdownCallback(callback);
  shutdownCallbacks_.push_back({callback, early});
}

void GameApp::RemoveShutdownCallback(ShutdownCallback callback) {
  for (auto it = shutdownCallbacks_.begin(); it != shutdownCallbacks_.end(); ++it)
    if (it->callback == callback) {
      shutdownCallbacks_.erase(it);
      return;
    }
}

void GameApp::AddShutdownListener(ShutdownListener listener, void* user) {
  if (listener) shutdownListeners_.push_back({listener, user});
}

void GameApp::TellShutdownListeners(int32_t event) {
  const std::vector<ListenerEntry> copy = shutdownListeners_;
  for (const ListenerEntry& l : copy) l.listener(l.user, event);
}

bool GameApp::Shutdown() {
  running_ = false;
  shuttingDown_ = true;
  for (size_t i = shutdownCallbacks_.size(); i-- > 0;) {
    if (i >= shutdownCallbacks_.size() || !shutdownCallbacks_[i].early) continue;
    const ShutdownCallback callback = shutdownCallbacks_[i].callback;
    shutdownCallbacks_.erase(shutdownCallbacks_.begin() + static_cast<std::ptrdiff_t>(i));
    callback();
  }
  TellShutdownListeners(kShutdownBegins);
  WindowCursor::Instance().Release();
  if (handler_) handler_->OnAppShutdown();
  LOG(MSG_INIT) << "Server connection shutdown";
  // The audio, the game flow, the fonts, the console, the frame camera and
  // the UI, in the list's order.
  subsystems_.Shutdown();
  res::ResMan::Instance().ReleaseAll();
  AlphaMaskCache::Instance().Clear(true);
  Graphics::Destroy();
  LOG(MSG_INIT) << "Graphics shutdown";
  platform_.reset();
  if (store_) {
    if (store_->IsLoaded() && SaveInShutdown()) store_->Save();
    store_->ReleaseChunks();
    GameRMS::SetInstance(nullptr);
    store_.reset();
  }
  for (size_t i = shutdownCallbacks_.size(); i-- > 0;) {
    if (i >= shutdownCallbacks_.size() || shutdownCallbacks_[i].early) continue;
    const ShutdownCallback callback = shutdownCallbacks_[i].callback;
    shutdownCallbacks_.erase(shutdownCallbacks_.begin() + static_cast<std::ptrdiff_t>(i));
    callback();
  }
  shutdownCallbacks_.clear();
  TellShutdownListeners(kShutdownEnded);
  shutdownListeners_.clear();
  return true;
}
