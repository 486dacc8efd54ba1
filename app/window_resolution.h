#pragma once
// The rules that decide how the fixed design size is shown: wide or regular
// screens, the full-screen resolution picked from the modes on offer, the
// start-up choice between a window and full screen, the offsets that centre
// the design in the back buffer, and shrinking a window that does not fit.

#include <cstdint>
#include <string>

class WindowHandler;

// Wide: the ratio is above 1.5 or below 1.3333334; 1.3333334 to 1.5 is
// regular. Portrait ratios (below 1) are wide too.
bool IsWideAspect(float ratio);

// One pass over the display modes between Begin and Pick finds the mode
// nearest the target size with the desktop's shape.
class WindowResolution {
 public:
  virtual ~WindowResolution() = default;

  // Answers whether the pass is active: all four sizes must be non-zero.
  bool Begin(uint32_t targetWidth, uint32_t targetHeight, uint32_t nativeWidth, uint32_t nativeHeight);
  // Offers one mode; true when it became the best so far.
  bool Consider(uint32_t width, uint32_t height);
  virtual bool Pick(uint32_t& width, uint32_t& height);
  virtual bool UsesScaledCompare() const { return false; }
  virtual bool IsModeSupported(uint32_t /*width*/, uint32_t /*height*/) const { return true; }

  void SetForced(uint32_t width, uint32_t height) {
    forcedWidth_ = width;
    forcedHeight_ = height;
  }
  void Clear();

  bool IsActive() const { return active_; }
  bool ExactFound() const { return exactFound_; }
  bool ExactIsNative() const { return exactIsNative_; }
  uint32_t BestWidth() const { return bestWidth_; }
  uint32_t BestHeight() const { return bestHeight_; }

 private:
  uint32_t bestWidth_ = 0;
  uint32_t bestHeight_ = 0;
  uint32_t nativeWidth_ = 0;
  uint32_t nativeHeight_ = 0;
  uint32_t forcedWidth_ = 0;
  uint32_t forcedHeight_ = 0;
  int32_t bestDx_ = 0;
  int32_t bestDy_ = 0;
  bool exactFound_ = false;
  bool exactIsNative_ = false;
  bool nativeWide_ = false;
  bool nativePortrait_ = false;
  uint32_t targetWidth_ = 0;
  uint32_t targetHeight_ = 0;
  bool active_ = false;
};

// Whether a desktop of this size is classed wide: a wide ratio of its long
// side over its short side, with the long side above 800.
bool IsWideDesktop(int32_t width, int32_t height);

// The offsets, in virtual-screen pixels, that centre a design of the base
// size in a back buffer of the client size at the renderer's pixel scale.
struct ScreenOffsets {
  int32_t x = 0;
  int32_t y = 0;
};
ScreenOffsets CenteringOffsets(int32_t clientWidth, int32_t clientHeight, int32_t baseWidth, int32_t baseHeight,
                               float pixelScale);
// CenteringOffsets with the one-time "Small screen detected" report of a
// design taller than the screen.
ScreenOffsets ComputeScreenOffsets(int32_t clientWidth, int32_t clientHeight, int32_t baseWidth, int32_t baseHeight,
                                   float pixelScale);

// Shrinks a window that does not fit the desktop to 1024 (wide) or 800
// wide and at most 600 high; false when it fits or a size is missing.
// scaleX, scaleY receive the animation scale factors of the shrink.
bool FitWindowSize(int32_t& width, int32_t& height, int32_t desktopWidth, int32_t desktopHeight, float& scaleX,
                   float& scaleY);

// The renderer's back-buffer size for a wide or a 4:3 screen; false while
// there is no renderer.
bool PickRendererResolution(bool wide, int32_t& width, int32_t& height);

// The viewport as fractions of the window: cropped when an offset is negative.
void ViewportFromOffsets(int32_t offsetX, int32_t offsetY, int32_t virtualWidth, int32_t virtualHeight, float& left,
                         float& top, float& right, float& bottom);

// What the start-up choice between window and full screen asks of the
// application, the renderer and the configuration.
class WindowSetupEnv {
 public:
  virtual ~WindowSetupEnv() = default;
  virtual bool StartFullscreen() { return false; }
  virtual bool AllowFullscreen() { return true; }
  virtual bool AllowNarrowWindow() { return false; }
  virtual bool LargeTexturesOK() { return true; }
  // The renderer's full-screen back-buffer picks; false leaves the size.
  virtual bool PickWideRes(int32_t& /*width*/, int32_t& /*height*/) { return false; }
  virtual bool Pick43Res(int32_t& /*width*/, int32_t& /*height*/) { return false; }
  virtual void ComputeScreenOffsets(bool /*fullscreen*/) {}
  virtual int32_t ConfigInt(const std::string& /*key*/, int32_t defaultValue) { return defaultValue; }
  virtual bool OpenDisplay(int32_t width, int32_t height, bool fullscreen) = 0;
  // After a failed full-screen open: offsets back to 0 in the renderer too.
  virtual void ResetScreenOffsets() {}
  virtual void FlushLog() {}
  virtual void OnDisplayOpened() {}
};

struct WindowSetupResult {
  bool fullscreen = false;
  bool warnForcedFullscreen = false;
  bool warnPortrait = false;
};

// The start-up decision and the opening of the display. fullscreen comes in
// as the saved choice and goes out as the mode opened; the handler's client
// size is updated on the way. False when no display could be opened, after
// the message box.
bool SetupWindow(WindowHandler& handler, WindowSetupEnv& env, WindowSetupResult& result);
