#pragma once
// What the renderer reads of the window handler and asks of the application.
// Both stand above the renderer, so the application installs one of these
// (Graphics::SetHost) when it creates the renderer; until then every answer
// is the harmless default of a window at the design size that has the focus,
// so the renderer also runs on its own (tests, tools, benchmarks).

#include <cstdint>

namespace gfx {

class GraphicsHost {
 public:
  virtual ~GraphicsHost();

  // The window handler's state.
  virtual int32_t BaseWidth() { return 800; }
  virtual int32_t BaseHeight() { return 600; }
  // The client area; without a window handler, the renderer's back buffer
  // (the base size before there is one).
  virtual int32_t ClientWidth();
  virtual int32_t ClientHeight();
  virtual int32_t DesktopWidth() { return 1920; }
  virtual int32_t DesktopHeight() { return 1080; }
  virtual int32_t DesktopBits() { return 32; }
  virtual bool IsActive() { return true; }
  virtual bool IsMinimised() { return false; }
  virtual bool IsSleeping() { return false; }
  virtual bool IsDesktopWide() { return false; }
  virtual bool IsWindowWide() { return false; }
  virtual bool IsWidePicked() { return false; }
  virtual void SetWidePicked(bool /*on*/) {}
  virtual bool IsPortrait() { return false; }
  virtual bool StartedPortrait() { return false; }
  // A failed device re-creation ends the program through the window.
  virtual void DestroyWindow() {}
  // The hard stop of a start without a usable adapter: the application
  // shows the message box and ends the program. Without an application
  // nothing more happens and the renderer's start fails.
  virtual void FatalStop(const char* /*caption*/, const char* /*text*/) {}

  // Places the window for the mode: full screen at the size, or a window
  // whose client area is exactly the size, centred the first time (window x
  // and y of -1) and kept where it is afterwards.
  virtual void PlaceWindow(int32_t /*width*/, int32_t /*height*/, bool /*fullscreen*/, bool /*opening*/,
                           int32_t& /*windowX*/, int32_t& /*windowY*/) {}

  // The application.
  virtual bool HasApplication() { return false; }
  // The application has a window handler (the window state above is then
  // the handler's, not a default).
  virtual bool HasWindowHandler() { return false; }
  // Records a start-up warning (3: hardware below the minimum).
  virtual void AddAppWarning(int32_t /*warning*/) {}
  // Recomputes the screen offsets for the mode and hands them to the
  // renderer (Graphics::SetScreenOffsets).
  virtual void ComputeScreenOffsets(bool /*fullscreen*/) {}
  // The configuration's forced full-screen size ("FixedWidth",
  // "FixedHeight"); 0 when not set.
  virtual int32_t ConfigInt(const char* /*key*/, int32_t defaultValue) { return defaultValue; }

  // The two resolution lists of the window set-up (list 0 for 32-bit modes,
  // list 1 for 16-bit modes). The renderer sets them up from the desktop
  // and virtual sizes, offers every mode it enumerates, forces a size when
  // the configuration asks, and finishes the pass.
  virtual void ResolutionListsBegin() {}
  virtual void ResolutionListOffer(int32_t /*list*/, uint32_t /*width*/, uint32_t /*height*/) {}
  virtual void ResolutionListsForce(uint32_t /*width*/, uint32_t /*height*/) {}
  virtual void ResolutionListsFinish() {}
  // The list's pick; desktopWide tells whether the list classed its desktop
  // wide. False when the list picked nothing.
  virtual bool ResolutionListPick(int32_t /*list*/, bool& /*desktopWide*/, uint32_t& /*width*/,
                                  uint32_t& /*height*/) {
    return false;
  }
};

// Whether a full-screen mode suits the game: landscape, or both sides at
// least 1024 (the renderer's rule for its resolution lists).
bool IsDisplayModeSupported(uint32_t width, uint32_t height);

}  // namespace gfx
