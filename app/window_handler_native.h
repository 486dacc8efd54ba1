#pragma once
// The window handler over the platform's window: the messages of the one
// game window become input-hub calls, focus is polled after every pump, and
// full screen is the desktop's own mode with the picture letterboxed.

#include <deque>
#include <memory>
#include <string>

#include "app/window_handler.h"
#include "app/window_handler_hooks.h"
#include "core/named_set.h"
#include "platform/system/instance_lock.h"
#include "platform/window/cursor.h"
#include "platform/window/window.h"

class WindowHandlerNative : public WindowHandler {
 public:
  // Takes the window (real or scripted); hooks may be null and may be set
  // later. Reads and classes the desktop mode.
  explicit WindowHandlerNative(std::unique_ptr<platform::Window> window, WindowHandlerHooks* hooks = nullptr);
  ~WindowHandlerNative() override;

  void SetHooks(WindowHandlerHooks* hooks) { hooks_ = hooks ? hooks : &defaultHooks_; }
  platform::Window& GetWindow() { return *window_; }

  bool CreateMainWindow(const std::string& className, const std::string& title, int32_t unused1, int32_t unused2,
                        int32_t clientWidth, int32_t clientHeight) override;
  bool InitGraphics() override;
  bool DestroyMainWindow() override;
  bool PumpMessages(float frameDelta) override;
  bool RestoreDevice() override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void FrameSleep() override;
  void GetFrameBorder(int32_t& width, int32_t& height) override;
  bool Minimise() override;
  bool Show() override;
  void EnterFullscreen() override;
  void EnterWindowed(int32_t width, int32_t height) override;
  std::string GetOSLanguage() override;
  std::string GetSaveFolder() override;
  void SetCursorFile(const std::string& fileName) override;
  bool QueryDesktopMode(int32_t& width, int32_t& height, int32_t& bits) override;
  bool ChangeDisplayMode(int32_t width, int32_t height, int32_t bits) override;
  bool RestoreDesktopMode() override;
  bool DetectBaseResolution() override;
  void GetViewportRect(float& left, float& top, float& right, float& bottom) override;
  bool IsReady() override;
  void SetTitle(const std::u16string& text) override;
  void SetTitleA(const std::string& textUtf8) override;
  void OpenURL(const std::string& address) override;
  bool SetWallpaper(const std::string& imagePath, std::string& copiedPath) override;
  void MessageBox(const std::u16string& caption, const std::u16string& text) override;
  void SystemMessageBox(const std::u16string& caption, const std::u16string& text) override;
  void PlaceWindow(int32_t width, int32_t height, bool fullscreen, bool centre) override;

  // One copy of the game per save folder: takes the folder's lock unless it
  // is held already. False only when another copy holds it; a lock file
  // that cannot be made does not stop the game. CreateMainWindow takes it
  // too; the program entry takes it first, before anything is written.
  bool LockInstance();

  virtual bool OnFileDropped(const std::string& /*fileName*/) { return true; }
  virtual bool ShouldFitWindow() { return false; }
  virtual bool FitWindowSize(int32_t& width, int32_t& height, int32_t desktopWidth, int32_t desktopHeight);
  virtual void CloseWindow(int32_t /*unused1*/, int32_t /*unused2*/) { DestroyMainWindow(); }

  bool ClientToViewport(int32_t x, int32_t y, float& u, float& v) override;
  bool GetLivePointer(float& u, float& v) override;

  // The session and power events have no source on this system; they keep
  // their handling and tests feed them as window events.
  bool IsScreensaverSleep() const { return screensaverSleep_; }
  bool IsRestorePending() const { return restorePending_; }
  bool IsOrientationPending() const { return orientationPending_; }
  bool IsInSizeMove() const { return inSizeMove_; }
  int32_t HeldButtons() const { return heldButtons_; }

 private:
  void HandleEvent(const platform::WindowEvent& e);
  void HandleClose();
  void HandleMouseMove(int32_t x, int32_t y);
  void HandleLeave();
  // A finger of a touch screen: the mouse hub's pointer of its slot.
  void HandleTouch(const platform::WindowEvent& e);
  void HandleKeyDown(const platform::WindowEvent& e);
  void HandleKeyUp(const platform::WindowEvent& e);
  void HandleDisplayChanged();
  void UpdateOrientation();
  void RefreshWindowRect();
  // A box with the system's message for the last failure, and its log line.
  void ShowSystemErrorBox(const std::string& message);

  struct CachedCursor {
    platform::CursorHandle handle = nullptr;
    std::string fileName;
    ~CachedCursor() { platform::DestroyCursor(handle); }
  };

  std::unique_ptr<platform::Window> window_;
  WindowHandlerHooks defaultHooks_;
  WindowHandlerHooks* hooks_;
  std::deque<platform::WindowEvent> posted_;
  platform::InstanceLock instanceLock_;
  num::NamedSet<CachedCursor*> cursorCache_{true, true, false};
  int32_t rectLeft_ = 0;
  int32_t rectTop_ = 0;
  int32_t rectRight_ = 0;
  int32_t rectBottom_ = 0;
  bool saveFolderReported_ = false;
  bool windowFullscreen_ = false;
  bool screensaverSleep_ = false;
  bool trackingLeave_ = false;
  bool inModeChange_ = false;
  bool lostBeforeLock_ = false;
  bool restorePending_ = false;
  bool restoreOk_ = true;
  float restoreCountdown_ = 0.0f;
  int32_t restoreAttempts_ = 0;
  int32_t restoreWidth_ = 0;
  int32_t restoreHeight_ = 0;
  int32_t heldButtons_ = 0;
  bool inSizeMove_ = false;
  bool orientationPending_ = false;
};
