#pragma once
// GameApp: the engine's application. Its one instance owns the window
// handler, the configuration state ("config.ini"), the record store, the
// settings, the achievements and the frame camera; it runs the start-up
// sequence, the per-frame update, the in-place reload of the whole game and
// the ordered shut-down. The game derives its own application from it and
// supplies the pure operations; every subsystem reaches the application, its
// window handler and its record store through GameApp::Instance.
//
// The subsystems above the shell take part through the application's
// subsystem list (app_subsystem.h) and its hooks (game_application_hooks.h),
// which the composition root fills; the application names none of them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_subsystem.h"
#include "app/game_application_hooks.h"
#include "core/notify_event.h"
#include "core/state_holder.h"

class WindowHandler;
class GameRMS;
class AppPlatform;
namespace lang {
class LangManager;
}
namespace camera {
class FbCamera;
}

// The application's modal object (GameApp::OpenModal): open, close and a
// flag that says it finished as soon as it opened.
class GameModal {
 public:
  virtual ~GameModal() = default;
  bool finished = false;
  virtual bool Open() { return true; }
  virtual void Close() {}
};

class GameApp {
 public:
  // Start-up warning kinds.
  enum AppWarning : int32_t {
    kWarningResolutionTooSmall = 0,
    kWarningPortrait = 1,
    kWarningNoSound = 2,
    kWarningLowHardware = 3,
  };
  // Events told to the shut-down listeners.
  static constexpr int32_t kShutdownBegins = 2;
  static constexpr int32_t kShutdownEnded = 3;

  static constexpr int32_t kDefaultLoadingTotal = 1000;

  using ShutdownCallback = void (*)();
  using ShutdownListener = void (*)(void* user, int32_t event);

  // The handler becomes the application's (deleted by the destructor); the
  // second argument is not read; the log file opens at the path.
  GameApp(WindowHandler* handler, const std::string& unused, const std::string& logPath);
  virtual ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The application, or null before it is made and after it is gone.
  static GameApp* Instance();

  // ---- Virtual operations, in the order of the virtual table ----
  virtual bool Start();
  virtual bool Shutdown();
  virtual bool Tick();
  virtual void RunUIReloadCallback();
  virtual bool CloseWindow();
  virtual bool RestoreDevice();
  virtual void RequestReload() { reloadRequested_ = true; }
  virtual bool HasBonusContent() { return false; }
  virtual bool IsPlatformVariant() { return false; }
  virtual bool HasDistroID() { return !distroId_.empty(); }
  virtual bool IsStreamEdition() { return false; }
  virtual bool SaveInShutdown() { return true; }
  virtual bool UsesAchievements() { return true; }
  virtual void SetVersionWidgets(int32_t version, int32_t build);
  virtual void BuildTitle(const std::string& text);
  virtual std::string TitleKey() { return "GAME_TITLE"; }
  virtual bool InitFonts() = 0;
  virtual bool PostInit() = 0;
  virtual bool InitConsole() = 0;
  virtual bool EnterFirstState() = 0;
  virtual std::string SaveFileName() = 0;
  virtual bool MountArchives() = 0;
  virtual void ProcessAppWarnings();
  virtual void ShowAppWarning();
  virtual bool DeferAppWarnings() { return false; }
  virtual bool CheckSoundDevice() { return false; }
  virtual bool AllowFullscreen() { return true; }
  virtual bool StartFullscreen() { return false; }
  virtual bool AllowNarrowWindow() { return false; }
  virtual bool SleepWhenInactive() { return true; }
  // The access code of the hidden cheat mode is a setting ("CheatProfileName"
  // in config.ini), never a literal in the program; without it there is none.
  virtual std::string CheatProfileName() { return ReadConfigString("CheatProfileName", ""); }
  virtual bool IsCheatMode();
  virtual bool UseAutoReload() { return false; }
  virtual std::string LanguageFilePath(const std::string& language) {
    return "localization/" + language + ".bin";
  }
  virtual std::string DefaultLanguage() { return "english"; }
  virtual bool UseDefaultMainMenu() { return true; }
  virtual std::string FontsFile() { return "fonts/fonts.lua"; }
  virtual void ToggleFullscreen();
  virtual std::string MoreGamesName() { return "more_games"; }
  virtual bool UseLinksOption() { return false; }
  virtual bool UsesMoreGamesSprites() { return true; }
  virtual bool LocalizePaths() { return true; }
  virtual void LocalizedPath(std::string& path);
  virtual bool OpenModal(int32_t kind);
  virtual void CloseModal();
  virtual bool IsQuitRequested();
  virtual bool UseVersionTags() { return true; }
  virtual bool UseExtraVersionTags() { return UseVersionTags(); }
  // A keyframed scene that cannot be loaded is not replaced by the
  // placeholder scene "temp_video".
  virtual bool SuppressesTempVideo() { return false; }
  virtual bool OnStartUp();
  virtual void CreatePlatform();
  // The platform object CreatePlatform keeps; the base's dialogs answer as
  // cancelled.
  virtual AppPlatform* NewPlatform();
  virtual GameRMS* NewRMS();
  // The front end's objects; the defaults are the hooks' (none without them).
  virtual AppAchievements* NewAchievements();
  virtual AppSettings* NewSettings();
  virtual GameModal* NewModal(int32_t /*kind*/) { return nullptr; }
  virtual void LoadConfig(const std::string& fileName);
  virtual void Teardown();
  virtual bool RegisterMainMenu();
  virtual void BuildVersionTags();
  virtual bool OnQuitButton(int32_t /*a*/, int32_t /*b*/) { return false; }

  // ---- Other operations ----
  // Ignored for a null function and once shut-down has begun; a function
  // registered again moves to the end with its new flag.
  void AddShutdownCallback(ShutdownCallback callback, bool early);
  void RemoveShutdownCallback(ShutdownCallback callback);
  void AddShutdownListener(ShutdownListener listener, void* user);
  // Appends the kind unless the list holds it already.
  void AddAppWarning(int32_t kind);
  bool HasAppWarnings() const { return !appWarnings_.empty(); }
  const std::vector<int32_t>& GetAppWarnings() const { return appWarnings_; }
  static std::string AppWarningText(int32_t kind);
  void SetLoadingTotal(int32_t total);
  // The window or full-screen decision and the opening of the display.
  bool SetupWindow();
  void ComputeScreenOffsets(bool fullscreen);
  bool BeginLoadingFrame();
  bool EndLoadingFrame();
  // The loading step the UI manager's loading callback runs.
  static void ReloadCallback(void* app);
  bool SkipRenderWhileAsleep();
  void RecoverAfterFailedRender();
  // Shows the first message waiting for the player (PlayerMessages) in the
  // front end's stock message box, once the start-up is over and the front
  // end can show one; the frame calls it.
  void ShowPlayerMessage();

  // Configuration readers on the table "Config" of "config.ini".
  std::string ReadConfigString(const std::string& key, const std::string& defaultValue) const;
  int32_t ReadConfigInt(const std::string& key) const;
  bool ReadConfigBool(const std::string& key, bool defaultValue) const;

  // ---- State, as the other subsystems read it ----
  WindowHandler* GetHandler() const { return handler_; }
  GameRMS* GetStore() const { return store_.get(); }
  camera::FbCamera* GetCamera() const { return camera_.get(); }
  AppPlatform* GetPlatform() const { return platform_.get(); }
  AppSettings* GetSettings() const { return settings_.get(); }
  AppAchievements* GetAchievements() const { return achievements_.get(); }
  GameModal* GetModal() const { return modal_.get(); }
  const script::StateHolder& GetConfig() const { return config_; }
  int32_t GetLoadingCount() const { return loadingCount_; }
  int32_t GetLoadingTotal() const { return loadingTotal_; }
  bool IsStartEntered() const { return startEntered_; }
  bool IsRunning() const { return running_; }
  bool IsShuttingDown() const { return shuttingDown_; }
  bool IsReloadRequested() const { return reloadRequested_; }
  bool IsFullscreen() const { return fullscreen_; }
  const std::string& GetSaveName() const { return saveName_; }
  const std::string& GetDistroId() const { return distroId_; }
  std::vector<std::string>& SettingsTexts() { return settingsTexts_; }
  size_t GetShutdownCallbackCount() const { return shutdownCallbacks_.size(); }

  // Fired after the visible screen rectangle changed (the window's size or
  // the emulated screen's): whatever keeps itself at an edge of the screen
  // lays itself out again.
  static num::NotifyEvent<GameApp>& ScreenChanged();

  // The languages the text tables offer (the process's language manager).
  virtual lang::LangManager& Languages();

  // While set, the loading frames draw nothing (the game sets it).
  void SetLoadingFramesOff(bool off) { loadingFramesOff_ = off; }
  bool GetLoadingFramesOff() const { return loadingFramesOff_; }
  // A hard stop of the renderer's start (no usable adapter) was reported:
  // the start fails and the program ends once it has shut down.
  bool HadFatalStop() const { return fatalStop_; }
  void SetFatalStop() { fatalStop_ = true; }

  // The subsystems above the shell, in the order of the shut-down.
  AppSubsystems& Subsystems() { return subsystems_; }
  // The front end's side; null restores the defaults. The installer keeps
  // the object alive while it is installed.
  void SetHooks(GameAppHooks* hooks) { hooks_ = hooks ? hooks : &defaultHooks_; }
  GameAppHooks& Hooks() const { return *hooks_; }
  // Deletes the frame camera (its place in the shut-down is a list entry).
  void DestroyCamera();

 protected:
  camera::FbCamera* MakeCamera();

  bool loadingFramesOff_ = false;
  bool fullscreen_ = false;
  bool warnForcedFullscreen_ = false;
  bool warnPortrait_ = false;

 private:
  struct ShutdownEntry {
    ShutdownCallback callback;
    bool early;
  };
  struct ListenerEntry {
    ShutdownListener listener;
    void* user;
  };
  void ChooseLanguage();
  void LoadTextTable(const std::string& chosen);
  void TellShutdownListeners(int32_t event);

  std::unique_ptr<camera::FbCamera> camera_;
  WindowHandler* handler_ = nullptr;
  script::StateHolder config_;
  int32_t loadingCount_ = 0;
  int32_t loadingTotal_ = kDefaultLoadingTotal;
  bool startEntered_ = false;
  std::unique_ptr<AppAchievements> achievements_;
  std::unique_ptr<AppPlatform> platform_;
  std::unique_ptr<GameRMS> store_;
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<GameModal> modal_;
  std::string saveName_ = "qkp";
  std::string distroId_;
  std::vector<ShutdownEntry> shutdownCallbacks_;
  std::vector<int32_t> appWarnings_;
  bool running_ = false;
  bool shuttingDown_ = false;
  bool reloadRequested_ = false;
  bool fatalStop_ = false;
  std::vector<std::string> settingsTexts_;
  std::vector<ListenerEntry> shutdownListeners_;
  double lastLoadingFrame_ = -1.0;
  AppSubsystems subsystems_;
  GameAppHooks defaultHooks_;
  GameAppHooks* hooks_ = &defaultHooks_;
};
