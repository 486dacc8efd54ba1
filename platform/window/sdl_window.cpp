// The game window over SDL2. Events are turned into the window handler's own
// terms here, so nothing above this folder sees SDL.

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/input/key_table.h"
#include "platform/system/end_signals.h"
#include "platform/window/window.h"

namespace platform {

bool IsHeadlessVideo() {
  const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!driver) driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver) return false;
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

namespace {

// SDL's video stays up, and its OpenGL library loaded, from the first window
// to the end of the process: stopping them would free every cursor made so
// far and unload Mesa, which loses what it allocated, and a renderer that
// opens the window again needs both anyway.
bool StartVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // The ending signals are the program's own (end_signals.h), caught before
  // SDL would take SIGINT and SIGTERM: the window turns them into a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  CatchEndSignals();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

bool HoldOpenGlLibrary() {
  static bool held = false;
  static bool tried = false;
  if (!tried) {
    tried = true;
    held = SDL_GL_LoadLibrary(nullptr) == 0;
  }
  return held;
}

int32_t ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

class SdlWindow : public Window {
 public:
  ~SdlWindow() override { Destroy(); }

  bool Create(const std::string& titleUtf8, int32_t clientWidth, int32_t clientHeight) override {
    if (window_) return true;
    // The handler decides itself what closing and losing focus mean.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (!StartVideo(error_)) return false;
    headless_ = IsHeadlessVideo();
    const int pos = SDL_WINDOWPOS_CENTERED;
    // The renderer needs an OpenGL-capable window; a driver without OpenGL
    // still gets a window so the rest of the program can run.
    if (HoldOpenGlLibrary())
      window_ = SDL_CreateWindow(titleUtf8.c_str(), pos, pos, clientWidth, clientHeight,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_)
      window_ = SDL_CreateWindow(titleUtf8.c_str(), pos, pos, clientWidth, clientHeight,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error_ = SDL_GetError();
      return false;
    }
    id_ = SDL_GetWindowID(window_);
    // Drivers that show nothing never send focus events: such a window is
    // in front from the start.
    focused_ = headless_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    minimised_ = false;
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StartTextInput();
    return true;
  }

  void Destroy() override {
    if (window_) {
      if (captured_) SDL_CaptureMouse(SDL_FALSE);
      captured_ = false;
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }

  bool Exists() const override { return window_ != nullptr; }

  bool PollEvent(WindowEvent& out) override {
    if (!window_) return false;
    if (pendingFocusLost_) {
      pendingFocusLost_ = false;
      out = WindowEvent();
      out.type = WindowEventType::kFocusLost;
      return true;
    }
    if (TakeEndRequest()) {
      out = WindowEvent();
      out.type = WindowEventType::kClose;
      return true;
    }
    if (heldRelease_) {
      heldRelease_ = false;
      out = releaseEvent_;
      pressedThisPump_ = 0;
      return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      out = WindowEvent();
      if (!Translate(e, out)) continue;
      if (out.type == WindowEventType::kButtonDown) pressedThisPump_ |= 1u << out.button;
      if (out.type == WindowEventType::kButtonUp && (pressedThisPump_ & (1u << out.button))) {
        // A press and its release within one pump would leave a frame that
        // never sees the button down, and what polls the button once a frame
        // would miss the click: the release and everything after it wait for
        // the next pump.
        releaseEvent_ = out;
        heldRelease_ = true;
        pressedThisPump_ = 0;
        return false;
      }
      return true;
    }
    pressedThisPump_ = 0;
    return false;
  }

  bool IsMinimised() const override { return minimised_; }
  bool HasFocus() const override { return window_ && focused_; }

  void Show() override {
    if (!window_) return;
    SDL_ShowWindow(window_);
    if (minimised_) SDL_RestoreWindow(window_);
    minimised_ = false;
  }
  void Hide() override {
    if (window_) SDL_HideWindow(window_);
  }
  void Minimise() override {
    if (!window_) return;
    SDL_MinimizeWindow(window_);
    minimised_ = true;
  }
  void Restore() override {
    if (!window_) return;
    SDL_RestoreWindow(window_);
    minimised_ = false;
  }
  void SetTitle(const std::string& titleUtf8) override {
    if (window_) SDL_SetWindowTitle(window_, titleUtf8.c_str());
  }

  bool SetFullscreen(bool on, int32_t clientWidth, int32_t clientHeight) override {
    if (!window_) return false;
    if (on) return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
    if (clientWidth > 0 && clientHeight > 0) SDL_SetWindowSize(window_, clientWidth, clientHeight);
    return true;
  }

  void Centre() override {
    if (window_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void GetFrameBorder(int32_t& w, int32_t& h) const override {
    w = h = 0;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window_ && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
      w = left + right;
      h = top + bottom;
    }
  }

  void GetClientRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const override {
    x = y = w = h = 0;
    if (!window_) return;
    int px = 0, py = 0, pw = 0, ph = 0;
    SDL_GetWindowPosition(window_, &px, &py);
    SDL_GetWindowSize(window_, &pw, &ph);
    x = px;
    y = py;
    w = pw;
    h = ph;
  }

  bool GetPointer(int32_t& x, int32_t& y) const override {
    if (!window_) return false;
    if (!headless_ && SDL_GetMouseFocus() == window_) {
      int px = 0, py = 0;
      SDL_GetMouseState(&px, &py);
      x = px;
      y = py;
      return true;
    }
    // Outside the window, or with no real pointer at all: where the last
    // move message left it.
    if (!pointerKnown_) return false;
    x = lastX_;
    y = lastY_;
    return true;
  }

  void SetMouseCapture(bool on) override {
    if (!window_ || captured_ == on) return;
    captured_ = on;
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
  }

  bool QueryDesktopMode(DisplayMode& mode) const override {
    std::string error;
    if (!StartVideo(error)) return false;
    SDL_DisplayMode dm;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    const bool ok = SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &dm) == 0;
    if (ok) {
      mode.width = dm.w;
      mode.height = dm.h;
      const int bytes = SDL_BYTESPERPIXEL(dm.format);
      mode.bits = bytes > 0 ? bytes * 8 : 32;
    }
    return ok;
  }

  bool IsHeadless() const override { return headless_; }
  void* NativeHandle() const override { return window_; }
  std::string ErrorText() const override { return error_; }

 private:
  bool ForUs(uint32_t windowId) const { return windowId == 0 || windowId == id_; }

  bool Translate(const SDL_Event& e, WindowEvent& out) {
    switch (e.type) {
      case SDL_QUIT:
        out.type = WindowEventType::kClose;
        return true;
      case SDL_WINDOWEVENT:
        if (!ForUs(e.window.windowID)) return false;
        return TranslateWindowEvent(e.window, out);
      case SDL_DISPLAYEVENT:
        out.type = WindowEventType::kDisplayChanged;
        return true;
      case SDL_MOUSEMOTION:
        if (!ForUs(e.motion.windowID) || e.motion.which == SDL_TOUCH_MOUSEID) return false;
        out.type = WindowEventType::kMouseMove;
        out.x = lastX_ = e.motion.x;
        out.y = lastY_ = e.motion.y;
        pointerKnown_ = true;
        return true;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (!ForUs(e.button.windowID) || e.button.which == SDL_TOUCH_MOUSEID) return false;
        const int32_t b = ButtonIndex(e.button.button);
        if (b < 0) return false;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::kButtonDown : WindowEventType::kButtonUp;
        out.button = b;
        out.x = e.button.x;
        out.y = e.button.y;
        return true;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: return TranslateFinger(e.tfinger, out);
      case SDL_MOUSEWHEEL: {
        if (!ForUs(e.wheel.windowID) || e.wheel.y == 0) return false;
        int32_t steps = e.wheel.y;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        out.type = WindowEventType::kWheel;
        out.wheel = steps * 120;
        return true;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!ForUs(e.key.windowID)) return false;
        out.type = e.type == SDL_KEYDOWN ? WindowEventType::kKeyDown : WindowEventType::kKeyUp;
        out.key = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
        // Alt without Ctrl makes a system key; Ctrl+Alt is how AltGr types.
        out.alt = (e.key.keysym.mod & KMOD_ALT) != 0 && (e.key.keysym.mod & KMOD_CTRL) == 0;
        out.repeat = e.key.repeat != 0;
        return true;
      case SDL_TEXTINPUT:
        if (!ForUs(e.text.windowID)) return false;
        out.type = WindowEventType::kText;
        out.text = e.text.text;
        return true;
      case SDL_DROPFILE:
        if (!e.drop.file) return false;
        out.type = WindowEventType::kDropFile;
        out.text = e.drop.file;
        SDL_free(e.drop.file);
        return ForUs(e.drop.windowID);
      default:
        return false;
    }
  }

  bool TranslateWindowEvent(const SDL_WindowEvent& w, WindowEvent& out) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        out.type = WindowEventType::kClose;
        return true;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        out.type = WindowEventType::kMinimised;
        return true;
      case SDL_WINDOWEVENT_RESTORED:
        minimised_ = false;
        out.type = WindowEventType::kRestored;
        return true;
      case SDL_WINDOWEVENT_MAXIMIZED:
        out.type = WindowEventType::kMaximiseAsked;
        return true;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        out.type = WindowEventType::kFocusGained;
        return true;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        // Losing focus ends the capture, as another window taking the
        // mouse does; the held buttons are released first.
        if (captured_) {
          captured_ = false;
          SDL_CaptureMouse(SDL_FALSE);
          out.type = WindowEventType::kCaptureLost;
          pendingFocusLost_ = true;
          return true;
        }
        out.type = WindowEventType::kFocusLost;
        return true;
      case SDL_WINDOWEVENT_LEAVE:
        out.type = WindowEventType::kMouseLeave;
        return true;
      case SDL_WINDOWEVENT_ENTER: out.type = WindowEventType::kMouseEnter; return true;
      case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        out.type = WindowEventType::kDisplayChanged;
        return true;
      default:
        return false;
    }
  }

  // Each finger on the window keeps one pointer (0 to 10) from its touch to
  // its lift; fingers beyond the eleventh are not followed.
  bool TranslateFinger(const SDL_TouchFingerEvent& f, WindowEvent& out) {
    if (!ForUs(f.windowID) || !window_) return false;
    int32_t slot = -1;
    for (int32_t i = 0; i < kFingers; ++i)
      if (fingerUsed_[i] && fingers_[i] == f.fingerId) slot = i;
    if (slot < 0 && f.type == SDL_FINGERDOWN) {
      for (int32_t i = 0; i < kFingers && slot < 0; ++i)
        if (!fingerUsed_[i]) slot = i;
      if (slot >= 0) {
        fingerUsed_[slot] = true;
        fingers_[slot] = f.fingerId;
      }
    }
    if (slot < 0) return false;
    if (f.type == SDL_FINGERUP) fingerUsed_[slot] = false;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    out.type = f.type == SDL_FINGERDOWN ? WindowEventType::kTouchDown
               : f.type == SDL_FINGERUP ? WindowEventType::kTouchUp
                                        : WindowEventType::kTouchMove;
    out.pointer = slot;
    out.x = static_cast<int32_t>(f.x * static_cast<float>(w));
    out.y = static_cast<int32_t>(f.y * static_cast<float>(h));
    return true;
  }

  static constexpr int32_t kFingers = 11;
  SDL_FingerID fingers_[kFingers] = {};
  bool fingerUsed_[kFingers] = {};
  SDL_Window* window_ = nullptr;
  uint32_t id_ = 0;
  bool headless_ = false;
  bool focused_ = false;
  bool minimised_ = false;
  bool captured_ = false;
  bool pendingFocusLost_ = false;
  bool heldRelease_ = false;
  uint32_t pressedThisPump_ = 0;
  WindowEvent releaseEvent_;
  bool pointerKnown_ = false;
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
  std::string error_;
};

}  // namespace

std::unique_ptr<Window> CreateSdlWindow() { return std::make_unique<SdlWindow>(); }

}  // namespace platform
