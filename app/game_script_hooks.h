#pragma once
// What the script services (the language switch, the font loader and the
// file dialogs) ask of the application and of the subsystems that stand
// above the shell: the UI manager, the popups and the audio. The composition
// root installs one of these at start-up (SetScriptServiceHooks); until then
// every call does nothing and every question gets the engine's default, so
// the services also run on their own (tests, tools).

#include <cstdint>
#include <string>

namespace lang {
class LangManager;
}

// What a file dialog is opened with.
struct FileDialogRequest {
  bool save = false;
  std::string filterName = "All Files (*.*)";
  std::string filterPattern = "*.*";
  std::string defaultExtension;
  std::string title;
  std::string initialFolder;
  // Ask before replacing an existing file (save dialogs).
  bool overwritePrompt = false;
};

// The application's platform object (GameApp::CreatePlatform): the file
// dialogs are reached through it. The base has no dialogs: every dialog
// answers as cancelled.
class AppPlatform {
 public:
  virtual ~AppPlatform() = default;
  // The chosen path, or empty when the player cancelled.
  virtual std::string RunFileDialog(const FileDialogRequest& /*request*/) { return {}; }
};

class ScriptServiceHooks {
 public:
  virtual ~ScriptServiceHooks() = default;

  // Application ---------------------------------------------------------------
  // GameApp::LanguageFilePath.
  virtual std::string LanguageFilePath(const std::string& language) { return "localization/" + language + ".bin"; }
  // GameApp::DefaultLanguage.
  virtual std::string DefaultLanguage() { return "english"; }
  // GameApp::FontsFile; the default asks the application installed in the
  // core's service hooks, else "fonts/fonts.lua".
  virtual std::string FontsFile();
  // The application's platform object, or null.
  virtual AppPlatform* GetPlatform() { return nullptr; }
  // The language list; the process's language manager by default.
  virtual lang::LangManager& Languages();

  // UI manager ----------------------------------------------------------------
  // Replaces the name by its first existing platform variant
  // (ui::UIManager::FindPlatformFile); unchanged by default.
  virtual void FindPlatformFile(std::string& /*fileName*/) {}
  // The UI manager's language name.
  virtual void SetUILanguageName(const std::string& /*name*/) {}
  // Reloads the skins, panel images and sprite sets (ui::UIManager::OnLanguageChanged).
  virtual void OnUILanguageChanged() {}
  // Applies the fonts again to every panel and text (ui::UIManager::ReloadFonts).
  virtual void ReloadUIFonts() {}
  // The UI's East Asian text flag.
  virtual void SetEastAsianText(bool /*on*/) {}

  // Subsystems ---------------------------------------------------------------------
  // The text table changed: the UI lays its texts out again, the game states
  // refresh their localised content, the sound banks stop their loops (the
  // application's subsystem list).
  virtual void LanguageChanged() {}

  // Popups ------------------------------------------------------------------------
  // The stock message box (gameflow::UIPopupManager::ShowPrompt) with the
  // texts of three keys.
  virtual void ShowPrompt(const std::string& /*titleKey*/, const std::string& /*textKey*/,
                          const std::string& /*buttonKey*/) {}

  // Audio -----------------------------------------------------------------------
  // Stops the looping sounds of the sound banks (audio::StopBankLoops).
  virtual void StopBankLoops() {}
};

// The installed hooks, or the defaults. The installer keeps the object alive
// while it is installed; null goes back to the defaults.
ScriptServiceHooks& GetScriptServiceHooks();
void SetScriptServiceHooks(ScriptServiceHooks* hooks);
