#pragma once
// What the application asks of the front end (the game flow's screens and
// popups, the UI's panels and the audio), which stands above the shell,
// besides the life-cycle calls of its subsystem list. The composition root
// installs one (GameApp::SetHooks); until then every call does nothing and
// every question gets the answer of a program without a front end.

#include <cstdint>
#include <string>

class GameApp;

// The front end's settings object as the application keeps it: made by
// GameApp::NewSettings, set up once with the main menu, asked to switch the
// display on Alt+Enter, deleted with the application. The game flow's
// GameSettings is one.
class AppSettings {
 public:
  virtual ~AppSettings() = default;
  // Once, when the application builds the main menu.
  virtual void Init() {}
  // Whether the display may switch between full screen and a window now.
  virtual bool CanChangeDisplayNow() { return false; }
  // The player's switch between full screen and a window (Alt+Enter).
  virtual void SwitchDisplayMode() {}
};

// The achievements object as the application keeps it: made by
// GameApp::NewAchievements, deleted with the store it belongs to. The game
// flow's Achievements is one.
class AppAchievements {
 public:
  virtual ~AppAchievements() = default;
};

class GameAppHooks {
 public:
  virtual ~GameAppHooks() = default;

  // The defaults of the application's factories; null without a front end.
  virtual AppSettings* NewSettings() { return nullptr; }
  virtual AppAchievements* NewAchievements() { return nullptr; }
  // The default main menu's screens and buttons (when the application uses
  // it) and the links panel's finishing step, once the settings are set up.
  virtual void RegisterMainMenu(GameApp& /*app*/, bool /*useDefaultMenu*/) {}

  // Start-up warnings: whether the sound device works, how many popups are
  // open, and the stock message box with the texts of three keys.
  virtual bool IsSoundAvailable() { return false; }
  virtual int32_t CountOpenPopups() { return 0; }
  virtual void ShowPrompt(const std::string& /*titleKey*/, const std::string& /*textKey*/,
                          const std::string& /*buttonKey*/) {}
  // The stock message box with a caption and a text as they are, in front
  // of everything, for a message the player must read; false when it cannot
  // be shown now (the box is up or on its way, the screens are switching,
  // no front end), and the message then waits.
  virtual bool ShowMessage(const std::u16string& /*caption*/, const std::u16string& /*text*/) { return false; }

  // The UI's version tags: replaceAll removes every tag first.
  virtual void AddVersionTag(const std::string& /*tag*/, bool /*replaceAll*/) {}
  // Sets the text of the named widget of the named panel; false when the
  // panel or the widget is missing.
  virtual bool SetWidgetText(const std::string& /*panel*/, const std::string& /*widget*/,
                             const std::string& /*text*/) {
    return false;
  }
  // The UI's current language name.
  virtual std::string InterfaceLanguage() { return "English"; }

  // The loading panel the UI loaded at start-up: its progress (0..1), hiding
  // it, and drawing it directly in a loading step's frame (hidden first).
  virtual void SetLoadingProgress(float /*progress*/) {}
  virtual void HideLoadingPanel() {}
  virtual void DrawLoadingPanel() {}
};
