#pragma once
// What the window handler asks of the application, the renderer, the game
// flow, the audio and the animations, which stand above it. The composition
// root installs one of these at start-up; until then every answer is the
// harmless default, so the handler also runs on its own (tests, headless
// runs).

#include <cstdint>
#include <string>

namespace platform {
class Window;
}

class WindowHandlerHooks {
 public:
  virtual ~WindowHandlerHooks() = default;

  // Application.
  virtual bool SleepWhenInactive() { return true; }
  // Alt+Enter.
  virtual void ToggleFullscreen() {}
  virtual bool IsShuttingDown() { return false; }
  virtual std::string DefaultLanguage() { return "english"; }
  // Whether the text table of a language can be read; without an
  // application nothing is checked.
  virtual bool LanguageFileExists(const std::string& /*language*/) { return true; }
  // The application's screen offsets for its full-screen choice.
  virtual void ComputeScreenOffsets() {}
  virtual bool ConfigBool(const std::string& /*key*/, bool defaultValue) { return defaultValue; }
  // A localised text, or the fallback when the text table has none.
  virtual std::u16string LocalizedText(const std::string& /*key*/, const std::u16string& fallback) {
    return fallback;
  }
  // The Yes/No popup that confirms quitting; its Yes closes the window.
  // False when no popup could be shown.
  virtual bool ShowQuitPrompt(const std::u16string& /*textKey*/) { return false; }

  // Renderer.
  // Creates and starts the renderer on the window; false (with the renderer
  // deleted again) when it cannot start.
  virtual bool StartRenderer(platform::Window& /*window*/) { return false; }
  virtual void DisableRenderTargets() {}
  virtual void SetVirtualScreenSize(int32_t /*width*/, int32_t /*height*/) {}
  virtual float PixelScale() { return 1.0f; }
  virtual bool IsDeviceUsable() { return true; }
  // The renderer is opening its display or resetting its device.
  virtual bool IsOpeningOrResetting() { return false; }
  // Full-screen back-buffer picks; false leaves the size as it is.
  virtual bool PickWideRes(int32_t& /*width*/, int32_t& /*height*/) { return false; }
  virtual bool Pick43Res(int32_t& /*width*/, int32_t& /*height*/) { return false; }
  // Releases the device objects (fonts, renderer, screen-scaling target),
  // resets the device at the size and mode, and tells the panels, fonts and
  // renderer; false when the reset fails.
  virtual bool ResetDisplay(int32_t /*width*/, int32_t /*height*/, bool /*fullscreen*/) { return true; }
  // The desktop turned while in full screen: the renderer is told and the
  // settings re-apply the display mode.
  virtual void OnFullscreenOrientationChanged() {}

  // Game flow and audio.
  // Resume time, audio resume (when the state allows) and the state's own
  // focus-gained step.
  virtual void OnFocusGained() {}
  // Audio pause and the state's own focus-lost step.
  virtual void OnFocusLost() {}
  // The window frame is being dragged or sized: the voice-over and the
  // audio pause; afterwards the audio resumes unless the current state
  // keeps it paused.
  virtual void OnSizeMoveStarted() {}
  virtual void OnSizeMoveEnded() {}

  // Animations.
  // The window was shrunk to fit a small desktop by these factors: the
  // animated characters shrink with it.
  virtual void OnWindowFitted(float /*scaleX*/, float /*scaleY*/) {}
};
