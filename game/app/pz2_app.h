#pragma once
// The game's application over the engine's GameApp: it pins the log and
// timer settings, mounts the game's archives, names the save file, makes the
// game's record store, settings and achievements, sets up fonts and the
// console, enters the loading screen, registers the game's content and
// states once loading has finished, sets up the main menu, paces the frames
// and runs the game-wide chores of every frame. The strategy
// guide is the framework's, made once the content is registered and ticked
// while one of its panels is open.

#include <memory>
#include <string>

#include "app/game_application.h"
#include "gameflow/game_settings.h"
#include "hom/progress/hom_strategy_guide.h"

class PZ2App : public GameApp {
 public:
  PZ2App(WindowHandler* handler, const std::string& ownerText, const std::string& logPath);
  // The menu's click listens to the mouse hub, which is a static of its own:
  // it must end with the application, never at exit.
  ~PZ2App() override;

  bool Tick() override;
  bool Shutdown() override;
  // The guide goes before the panels it shows do.
  void Teardown() override;
  bool HasBonusContent() override { return bonusContent_; }
  bool IsPlatformVariant() override { return true; }
  bool IsStreamEdition() override { return false; }
  void SetVersionWidgets(int32_t version, int32_t build) override;
  bool InitFonts() override;
  bool PostInit() override;
  bool InitConsole() override;
  bool EnterFirstState() override;
  std::string SaveFileName() override;
  bool MountArchives() override;
  void ProcessAppWarnings() override;
  bool DeferAppWarnings() override { return true; }
  bool CheckSoundDevice() override { return true; }
  bool AllowFullscreen() override { return true; }
  bool StartFullscreen() override { return IsStreamEdition(); }
  bool AllowNarrowWindow() override { return true; }
  bool SleepWhenInactive() override { return true; }
  // The game makes its own main menu and credits.
  bool UseDefaultMainMenu() override { return false; }
  void ToggleFullscreen() override;
  bool LocalizePaths() override { return true; }
  bool SuppressesTempVideo() override { return true; }
  GameRMS* NewRMS() override;
  // The editors' file dialogs are in-game dialogs.
  AppPlatform* NewPlatform() override;
  // The game's settings object.
  GameSettings* NewSettings() override;
  // The game's achievements, whose list shows each level's target on a line.
  AppAchievements* NewAchievements() override;
  // The settings and the front end's menu, the dialogs' panel, the game's
  // main menu buttons.
  bool RegisterMainMenu() override;
  // The game's states, in their order; a name the flow holds already stays.
  void RegisterStates();

  // The game's main menu state, whose buttons the application binds.
  static constexpr const char* kMainMenuState = "main_menu";
  // The panels that show the version text, in this order.
  static constexpr const char* kVersionPanels[] = {"credits", "main_menu", "settings"};
  // Full-screen play keeps the display awake once per this many seconds.
  static constexpr float kKeepAwakePeriod = 15.0f;

  // The refresh rate frames are held to when the display does not say.
  static constexpr int32_t kDefaultRefreshRate = 60;

  // Holds frames to the display's refresh rate (by sleeping, unless the
  // display's vertical sync is in effect and waits), from the first frame
  // on; and, once the game's states are up, the frame timer's largest
  // step. First step of every frame.
  void PaceFrame();
  // Present waits for the display's refresh.
  virtual bool DisplayPacesFrames();
  // The display's refresh rate, 0 when unknown.
  virtual int32_t DisplayRefreshRate();
  // The time between frames the pacer aims at.
  float FramePeriod();
  // Updates the custom cursor; with the system cursor in use, a wait cursor
  // left up for 1.5 s makes the cursor manager apply its cursor again.
  void WatchWaitCursor(float frameStep);
  // The system's wait cursor is the current pointer.
  virtual bool IsWaitCursorShown();
  // The chores of a frame after the engine's: once the states are up, the
  // wait-cursor watch and, in active full screen, the keep-awake call; the
  // audio's update always.
  void RunChores(float frameStep);
  // Tells the system to keep the display on.
  virtual void KeepDisplayAwake();

  bool IsStarted() const { return started_; }
  hom::HOMStrategyGuide* GetStrategyGuide() const { return guide_.get(); }
  bool IsVSyncForced() const { return vsync_; }
  bool IsDataArchiveMissing() const { return dataArchiveMissing_; }

  // The pacing state shared by the process (tests put it back).
  static void ResetPacing();
  // The last sleep the pacer asked for, in seconds.
  static float GetSleepAmount();
  // The sleep that stretches short frames when vertical sync is not forced.
  static float GetAdaptiveSleep();
  // Tests start the running average where they need it.
  static void SetAverageFrameTime(float seconds);
  static float GetAverageFrameTime();

 private:
  void HoldFrameRate();
  // The one strategy guide: made with its panels (their body a scroll list)
  // and shut down before the interface goes.
  void StartStrategyGuide();
  void StopStrategyGuide();
  void BindMainMenuButtons();

  std::unique_ptr<hom::HOMStrategyGuide> guide_;
  bool started_ = false;
  // "ForceVSync" of the configuration, on unless it says otherwise.
  bool vsync_ = true;
  bool dataArchiveMissing_ = true;
  bool bonusContent_ = true;
};

// The log outputs of the program entry: every level to the file only, the
// fatal and bad-data lines also to their hooks.
void SetupLogOutputs();

// The game's command line: the option "size" with a width and a height.
void PZ2ApplyCommandLine(const std::string& commandLine, WindowHandler* handler);
