#pragma once
// The one game window as the engine sees it: created once, pumped once a
// frame for its events, asked for its focus and minimised state, switched
// between a window and the desktop's full screen. The real window lives over
// SDL; a scripted one answers the same interface in tests.

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// What happened to the window since the last pump, in the terms the window
// handler works with. Positions are client pixels; keys are Windows
// virtual-key codes (0 when the key has none).
enum class WindowEventType : uint8_t {
  kClose,          // the user asked to close the window
  kMinimised,      // the window was minimised
  kRestored,       // the window came back from minimised or maximised
  kMaximiseAsked,  // something maximised the window; the handler refuses it
  kMouseMove,      // x, y
  kMouseLeave,     // the pointer left the client area
  kButtonDown,     // button 0 left, 1 right, 2 middle
  kButtonUp,
  kWheel,          // delta in Windows units (120 per notch, positive away from the user)
  kKeyDown,        // key, alt (Alt was held)
  kKeyUp,
  kText,           // text: UTF-8 characters typed
  kDropFile,       // text: the dropped file's path
  kCaptureLost,    // the window lost the mouse capture while buttons were held
  kFocusGained,    // keyboard focus arrived (focus is also polled)
  kFocusLost,
  kDisplayChanged, // the desktop's mode or orientation may have changed
  kSuspend,        // the system is about to sleep (no Linux source; tests feed it)
  kResume,         // the system woke up
  kSessionLock,    // the session was locked (no Linux source; tests feed it)
  kSessionUnlock,
  kMonitorPower,   // the monitor is being switched off (no Linux source)
  kSizeMoveStarted,  // the user began dragging or sizing the window frame (no Linux source:
                     // window managers move windows without stopping the program)
  kSizeMoveEnded,
  // The pointer came into the client area.
  kMouseEnter,
  // A finger touched the window, moved on it or left it: pointer (0 to 10,
  // one per finger), x, y.
  kTouchDown,
  kTouchMove,
  kTouchUp,
};

struct WindowEvent {
  WindowEventType type = WindowEventType::kClose;
  int32_t x = 0;
  int32_t y = 0;
  int32_t button = 0;
  int32_t wheel = 0;
  int32_t key = 0;
  // The finger's pointer of the touch events.
  int32_t pointer = 0;
  bool alt = false;
  bool repeat = false;
  std::string text;
};

struct DisplayMode {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bits = 0;
};

class Window {
 public:
  virtual ~Window() = default;

  // Opens the window with the client size, centred on the desktop. False
  // when the system refuses; ErrorText then says why.
  virtual bool Create(const std::string& titleUtf8, int32_t clientWidth, int32_t clientHeight) = 0;
  virtual void Destroy() = 0;
  virtual bool Exists() const = 0;

  // Takes the next queued event; false when none is left.
  virtual bool PollEvent(WindowEvent& event) = 0;

  virtual bool IsMinimised() const = 0;
  // True when the window has the keyboard focus (the foreground window).
  virtual bool HasFocus() const = 0;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Minimise() = 0;
  virtual void Restore() = 0;
  virtual void SetTitle(const std::string& titleUtf8) = 0;

  // Full screen is the desktop's own mode with the picture letterboxed; the
  // desktop mode is never changed. Windowed, the window takes the client
  // size and keeps its place (leaving full screen, the place it had before).
  virtual bool SetFullscreen(bool on, int32_t clientWidth, int32_t clientHeight) = 0;
  // Moves the window to the middle of the desktop.
  virtual void Centre() = 0;

  // The extra width and height the desktop's window frame adds; 0 when the
  // system does not say.
  virtual void GetFrameBorder(int32_t& width, int32_t& height) const = 0;
  // The client area's outer rectangle on the desktop and its size.
  virtual void GetClientRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const = 0;
  // The live pointer in client pixels; false when it cannot be read.
  virtual bool GetPointer(int32_t& x, int32_t& y) const = 0;
  virtual void SetMouseCapture(bool on) = 0;

  virtual bool QueryDesktopMode(DisplayMode& mode) const = 0;

  // True when nothing can be shown to a person (offscreen or dummy video).
  virtual bool IsHeadless() const = 0;
  // The library's window object, for the renderer below this layer; null
  // for a window that has none.
  virtual void* NativeHandle() const = 0;
  virtual std::string ErrorText() const = 0;
};

// The real window over SDL's video subsystem (started on first use).
std::unique_ptr<Window> CreateSdlWindow();

// True when SDL's video driver draws nowhere a person can see
// (SDL_VIDEODRIVER offscreen or dummy).
bool IsHeadlessVideo();

}  // namespace platform
