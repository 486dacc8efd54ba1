#pragma once
// The engine's interface to the system's window and desktop: it opens the
// one game window, pumps its messages into the input hubs, tracks focus,
// minimising, sleep and session locks, switches between a window and full
// screen, sets the title, knows the save folder and the system language,
// opens web addresses and shows message boxes.

#include <cstdint>
#include <string>

class WindowHandler {
 public:
  WindowHandler();
  virtual ~WindowHandler();
  WindowHandler(const WindowHandler&) = delete;
  WindowHandler& operator=(const WindowHandler&) = delete;

  // The process-wide handler, or null; the native handler sets it while it lives.
  static WindowHandler* Current();

  virtual bool CreateMainWindow(const std::string& className, const std::string& title, int32_t unused1,
                                int32_t unused2, int32_t clientWidth, int32_t clientHeight) = 0;
  virtual bool InitGraphics() = 0;
  virtual bool DestroyMainWindow() { return true; }
  virtual bool PumpMessages(float /*frameDelta*/) { return true; }
  virtual bool OnFrameRendered(int32_t /*value*/) { return true; }
  virtual bool RestoreDevice() { return true; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual void FrameSleep() {}
  virtual bool OnAppShutdown() { return true; }
  virtual void RefreshTitle();
  virtual void GetFrameBorder(int32_t& /*width*/, int32_t& /*height*/) {}
  virtual bool Minimise() = 0;
  virtual bool Show() = 0;
  virtual void EnterFullscreen() = 0;
  virtual void EnterWindowed(int32_t width, int32_t height) = 0;
  virtual std::string GetOSLanguage() = 0;
  virtual std::string GetSaveFolder() = 0;
  virtual std::string GetDocumentsFolderName() { return {}; }
  virtual void SetAppFolderName(const std::string& name) { appFolderName_ = name; }
  virtual void SetCursorFile(const std::string& fileName) = 0;
  virtual bool GetDesktopMode(int32_t& width, int32_t& height, int32_t& bits);
  virtual bool QueryDesktopMode(int32_t& width, int32_t& height, int32_t& bits) = 0;
  virtual bool ChangeDisplayMode(int32_t width, int32_t height, int32_t bits) = 0;
  virtual bool RestoreDesktopMode() = 0;
  virtual bool DetectBaseResolution() = 0;
  virtual void GetViewportRect(float& left, float& top, float& right, float& bottom);
  virtual bool IsReady();
  virtual void SetTitle(const std::u16string& text);
  virtual void SetTitleA(const std::string& textUtf8);
  virtual int32_t GetBaseWidth() { return baseWidth_; }
  virtual int32_t GetBaseHeight() { return baseHeight_; }
  virtual void SetSize(int32_t width, int32_t height) {
    cmdWidth_ = width;
    cmdHeight_ = height;
  }
  virtual bool CanSwitchDisplayMode() { return true; }
  virtual void OpenURL(const std::string& /*address*/) {}
  virtual bool SetWallpaper(const std::string& /*imagePath*/, std::string& /*copiedPath*/) { return false; }
  // A message the player must read while the game goes on: shown once, in
  // the stock message box of the game's own window (PlayerMessages).
  virtual void MessageBox(const std::u16string& /*caption*/, const std::u16string& /*text*/) {}
  // A message of a start that failed: the game's screens will not come, so
  // the system shows it in a box of its own (or the log keeps it).
  virtual void SystemMessageBox(const std::u16string& /*caption*/, const std::u16string& /*text*/) {}
  virtual std::u16string QuitPromptKey() { return u"QUIT_YES_NO"; }
  virtual std::string GetAppFolderName() { return appFolderName_; }
  virtual bool ConfirmQuit() { return false; }
  // Puts the window at the display's size and mode; the renderer calls it
  // when it opens or resets its display. A window keeps its place on the
  // desktop unless centre is set.
  virtual void PlaceWindow(int32_t /*width*/, int32_t /*height*/, bool /*fullscreen*/, bool /*centre*/) {}

  // The handler's state, as the application and the other subsystems read it.
  const std::string& GetTitle() const { return title_; }
  const std::string& GetClassName() const { return className_; }
  int32_t GetClientWidth() const { return clientWidth_; }
  int32_t GetClientHeight() const { return clientHeight_; }
  void SetClientSize(int32_t width, int32_t height) {
    clientWidth_ = width;
    clientHeight_ = height;
  }
  int32_t GetCmdWidth() const { return cmdWidth_; }
  int32_t GetCmdHeight() const { return cmdHeight_; }
  bool HasCommandLineSize() const { return cmdWidth_ != 0 && cmdHeight_ != 0; }
  int32_t GetDesktopWidth() const { return desktopWidth_; }
  int32_t GetDesktopHeight() const { return desktopHeight_; }
  int32_t GetDesktopBits() const { return desktopBits_; }
  int32_t GetWindowX() const { return windowX_; }
  int32_t GetWindowY() const { return windowY_; }
  bool IsSleeping() const { return sleeping_; }
  bool IsQuit() const { return quit_; }
  bool IsFullscreen() const { return fullscreen_; }
  void SetFullscreenFlag(bool on) { fullscreen_ = on; }
  bool IsDesktopWide() const { return desktopWide_; }
  bool IsWidePicked() const { return widePicked_; }
  void SetWidePicked(bool on) { widePicked_ = on; }
  bool IsModeChanged() const { return modeChanged_; }
  bool IsWindowWide() const { return windowWide_; }
  bool IsPortrait() const { return portrait_; }
  bool StartedPortrait() const { return startedPortrait_; }
  bool IsActive() const { return active_; }
  bool IsMinimised() const { return minimised_; }
  bool IsSystemSleep() const { return systemSleep_; }
  float GetMouseX() const { return mouseX_; }
  float GetMouseY() const { return mouseY_; }
  int32_t GetMousePixelX() const { return mousePixelX_; }
  int32_t GetMousePixelY() const { return mousePixelY_; }
  bool IsMouseInside() const { return mouseInside_; }

  // Turns client pixels into fractions of the game viewport (unclamped),
  // undoing the letterbox bars; false when the pointer cannot be converted.
  virtual bool ClientToViewport(int32_t x, int32_t y, float& u, float& v) {
    u = static_cast<float>(x);
    v = static_cast<float>(y);
    return false;
  }
  // The live pointer in viewport fractions, clamped to [0, 1]; false when
  // it cannot be read (the hubs then use their stored position).
  virtual bool GetLivePointer(float& /*u*/, float& /*v*/) { return false; }

 protected:
  std::string appFolderName_;
  std::string className_;
  std::string title_;
  int32_t clientWidth_ = 0;
  int32_t clientHeight_ = 0;
  int32_t baseWidth_ = 0;
  int32_t baseHeight_ = 0;
  int32_t desktopWidth_ = 0;
  int32_t desktopHeight_ = 0;
  int32_t desktopBits_ = 0;
  int32_t cmdWidth_ = 0;
  int32_t cmdHeight_ = 0;
  int32_t windowX_ = 0;
  int32_t windowY_ = 0;
  bool sleeping_ = false;
  bool quit_ = false;
  bool fullscreen_ = false;
  bool desktopWide_ = false;
  bool widePicked_ = false;
  bool modeChanged_ = false;
  bool windowWide_ = false;
  bool portrait_ = false;
  bool startedPortrait_ = false;
  bool active_ = false;
  bool minimised_ = false;
  bool systemSleep_ = false;
  float mouseX_ = 0.0f;
  float mouseY_ = 0.0f;
  int32_t mousePixelX_ = 0;
  int32_t mousePixelY_ = 0;
  bool mouseInside_ = true;

  static void SetCurrent(WindowHandler* handler);
};
