#pragma once
// The shell's hook interfaces as the engine answers them: the application's
// own answers (app/shell_services.h) with the parts that belong to the
// subsystems above the shell. Cross-subsystem rules live here, e.g. that the
// audio resumes on focus only when the current state lets it.

#include "app/shell_services.h"
#include "ui/ui_services.h"

namespace engine {

class EngineWindowHooks : public ShellWindowHooks {
 public:
  using ShellWindowHooks::ShellWindowHooks;

  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnSizeMoveStarted() override;
  void OnSizeMoveEnded() override;
  void OnWindowFitted(float scaleX, float scaleY) override;
};

class EngineScriptHooks : public ShellScriptHooks {
 public:
  using ShellScriptHooks::ShellScriptHooks;

  void FindPlatformFile(std::string& fileName) override;
  void SetUILanguageName(const std::string& name) override;
  void OnUILanguageChanged() override;
  void ReloadUIFonts() override;
  void SetEastAsianText(bool on) override;
  void ShowPrompt(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey) override;
  void StopBankLoops() override;
};

class EngineCursorHooks : public ShellCursorHooks {
 public:
  void LoadSpriteSet(const std::string& path) override;
};

// The widgets' sounds go to the audio: an event the audio manager knows,
// else a sound of the bank or a sound file. Every loaded panel goes to the
// game flow's links panel, which places its entries and hides the "upsell"
// widgets when there are none.
class EngineUIServices : public ui::UIServices {
 public:
  void PlaySound(const std::string& name) override;
  void OnPanelLoaded(ui::UIWidget* panel) override;
};

}  // namespace engine
