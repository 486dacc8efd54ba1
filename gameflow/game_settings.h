#pragma once
// Minimal stand-ins of the front end's settings object and achievements
// object, which the application makes through its factories and keeps
// through the shell's interfaces (AppSettings, AppAchievements). Neither
// shows anything yet, and the display mode cannot be switched while running;
// the game flow fills them in.

#include "app/game_application_hooks.h"
#include "gameflow/achievements.h"

namespace ui {
class UIWidget;
}

class GameSettings : public AppSettings {
 public:
  // Once, when the application builds the main menu.
  void Init() override { initialised_ = true; }
  bool IsInitialised() const { return initialised_; }
  // Whether the display may switch between full screen and a window now.
  bool CanChangeDisplayNow() override { return false; }
  // Switches between full screen and a window (Alt+Enter, the settings box).
  virtual void ToggleFullscreen(ui::UIWidget* /*widget*/, bool /*fromUser*/) {}
  void SwitchDisplayMode() override { ToggleFullscreen(nullptr, true); }
  // The settings popup, the profile selection and the quit question.
  virtual void OpenSettings() {}
  virtual void OpenProfileSelection() {}
  // Asks with the Yes/No box; Yes closes the main window.
  virtual void ConfirmQuit();
  // The settings popup opened by someone else, handed over to be set up.
  virtual void TakeSettingsPopup(ui::UIWidget* /*popup*/) {}

 private:
  bool initialised_ = false;
};

