#pragma once
// The application's side of the seams. ShellServices installs, for as long
// as it lives, the application's answers to what the layers below ask of it
// (the renderer's host, the record store's services, the core's view of the
// application, the mouse hub's and the cursor manager's questions). The
// Shell*Hooks classes are the application's answers to the shell's own hook
// interfaces; the composition root installs them, extended with the
// subsystems above the shell.

#include <memory>
#include <string>

#include "app/game_script_hooks.h"
#include "app/window_cursor.h"
#include "app/window_handler_hooks.h"

class GameApp;

class ShellServices {
 public:
  explicit ShellServices(GameApp& app);
  ~ShellServices();
  ShellServices(const ShellServices&) = delete;
  ShellServices& operator=(const ShellServices&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The window handler's questions to the application and the renderer. A
// display reset releases the device objects of the application's subsystems
// and the renderer's, resets the device and restores them.
class ShellWindowHooks : public WindowHandlerHooks {
 public:
  explicit ShellWindowHooks(GameApp& app) : app_(app) {}

  bool SleepWhenInactive() override;
  void ToggleFullscreen() override;
  bool IsShuttingDown() override;
  std::string DefaultLanguage() override;
  bool LanguageFileExists(const std::string& language) override;
  void ComputeScreenOffsets() override;
  bool ConfigBool(const std::string& key, bool defaultValue) override;
  std::u16string LocalizedText(const std::string& key, const std::u16string& fallback) override;

  bool StartRenderer(platform::Window& window) override;
  void DisableRenderTargets() override;
  void SetVirtualScreenSize(int32_t width, int32_t height) override;
  float PixelScale() override;
  bool IsDeviceUsable() override;
  bool IsOpeningOrResetting() override;
  bool PickWideRes(int32_t& width, int32_t& height) override;
  bool Pick43Res(int32_t& width, int32_t& height) override;
  bool ResetDisplay(int32_t width, int32_t height, bool fullscreen) override;
  void OnFullscreenOrientationChanged() override;

 protected:
  GameApp& app_;
};

// The script services' questions to the application; a language change
// goes to the application's subsystems.
class ShellScriptHooks : public ScriptServiceHooks {
 public:
  explicit ShellScriptHooks(GameApp& app) : app_(app) {}

  std::string LanguageFilePath(const std::string& language) override;
  std::string DefaultLanguage() override;
  std::string FontsFile() override;
  AppPlatform* GetPlatform() override;
  lang::LangManager& Languages() override;
  void LanguageChanged() override;

 protected:
  GameApp& app_;
};

// The cursors read their files through the file system.
class ShellCursorHooks : public CursorHooks {
 public:
  bool ReadFile(const std::string& path, std::string& bytes) override;
};
