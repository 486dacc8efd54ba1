/*
 * Turns the events of one platform window into calls on the mouse and keyboard hubs, and keeps
 * focus, display mode and letterbox state in step with that window. The constructor registers the
 * handler and measures the desktop, CreateMainWindow opens the window, and PumpMessages then
 * drains the events on each call before it polls focus. Mode switches set the client size and
 * fullscreen_ first, then run RestoreDevice, which places the window and resets the display from
 * those fields. Whatever belongs to the application, renderer or audio goes out through hooks_,
 * which is never null.
 */
#include "app/window_handler_native.h"

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/player_messages.h"
#include "app/system_services.h"
#include "app/window_cursor.h"
#include "app/window_resolution.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/scrolling.h"
#include "core/timer.h"
#include "core/utf.h"
#include "platform/gfx/picture_fit.h"
#include "platform/input/virtual_keys.h"
#include "platform/system/os_services.h"
#include "platform/system/url.h"

namespace {

using platform::WindowEvent;
using platform::WindowEventType;

// The lock file that keeps a second copy of the game off the same save folder.
constexpr const char* kInstanceLockName = "instance.lock";
// Longest dropped file name taken, as the system's drop buffer holds.
constexpr size_t kLongestDroppedName = 511;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

struct LanguageCode {
  const char* code;
  const char* name;
};

// Codes are compared by exact equality in GetOSLanguage, so an entry must be spelt the way the
// platform reports it. The name is what LanguageFileExists is asked about, so it has to match the
// game's own name for the language.
constexpr LanguageCode kLanguages[] = {
    {"zh", "chinese"}, {"de", "german"},  {"en", "english"},  {"es", "spanish"},
    {"fr", "french"},  {"it", "italian"}, {"ja", "japanese"}, {"ko", "korean"},
    {"nl", "dutch"},   {"pt", "portuguese"}, {"ru", "russian"}, {"sv", "swedish"},
};

// Edge scrolling reads the pointer and the display mode through the handler.
class HandlerPointerSource : public math::ScrollPointerSource {
 public:
  math::Vec2 GetPointerPosition() const override { return input::Mouse::Instance().GetPosition(0); }
  // Full screen with the 4:3 pick: a wide design on a regular desktop.
  bool IsFullscreenFourThree() const override {
    // Looks the handler up on each call, as there may be none before start-up or after the window
    // is destroyed; the answer is then false.
    const WindowHandler* h = WindowHandler::Current();
    return h && h->IsFullscreen() && h->IsWindowWide() && !h->IsDesktopWide();
  }
};

// Static storage keeps the address given to math::Scrolling valid however long a particular
// handler lives.
HandlerPointerSource g_pointerSource;

}  // namespace

// A null hooks pointer selects the built-in defaults, so the rest of the class calls hooks_
// without testing it. DetectBaseResolution queries the desktop through window_, so the window
// object must be given here even though it is not created until CreateMainWindow.
WindowHandlerNative::WindowHandlerNative(std::unique_ptr<platform::Window> window, WindowHandlerHooks* hooks)
    : window_(std::move(window)), hooks_(hooks ? hooks : &defaultHooks_) {
  SetCurrent(this);
  math::Scrolling::SetPointerSource(&g_pointerSource);
  desktopWide_ = DetectBaseResolution();
}

WindowHandlerNative::~WindowHandlerNative() {
  // Another handler may have become the current one in the meantime; that one keeps its place.
  if (Current() == this) SetCurrent(nullptr);
  if (math::Scrolling::GetPointerSource() == &g_pointerSource) math::Scrolling::SetPointerSource(nullptr);
  cursorCache_.DeleteAll();
  if (window_ && window_->Exists()) window_->Destroy();
}

// Runs in a fixed order: take the instance lock, measure the desktop, shrink the size if it has to
// fit, record it, then create the window. The sizes are recorded before creation so that the hooks
// already know the virtual screen when the window appears.
bool WindowHandlerNative::CreateMainWindow(const std::string& className, const std::string& title, int32_t, int32_t,
                                           int32_t w, int32_t h) {
  title_ = title;
  className_ = className;
  LOG(MSG_COMMENT) << "Starting up application " << className;

  if (!LockInstance()) {
    LOG(MSG_FATAL) << "Already one instance of game running!";
    return false;
  }

  QueryDesktopMode(desktopWidth_, desktopHeight_, desktopBits_);
  if (ShouldFitWindow()) FitWindowSize(w, h, desktopWidth_, desktopHeight_);

  // A provisional centred place: a desktop width of 1920 and a window width of 1024 give 448.
  // RefreshWindowRect replaces it with the window's real position once the window exists.
  windowX_ = static_cast<int32_t>(static_cast<uint32_t>(desktopWidth_ - w) / 2);
  windowY_ = static_cast<int32_t>(static_cast<uint32_t>(desktopHeight_ - h) / 2);
  // Client and base size start out equal. Later display changes move only the client size, while
  // the base size stays the design's size that ClientToViewport scales to.
  clientWidth_ = baseWidth_ = w;
  clientHeight_ = baseHeight_ = h;
  windowWide_ = h != 0 && IsWideAspect(static_cast<float>(w) / static_cast<float>(h));
  hooks_->SetVirtualScreenSize(w, h);

  const bool created = window_->Create(title, w, h);
  LOG(MSG_COMMENT) << "Window created";
  if (!created || !window_->Exists()) {
    LOG(MSG_FATAL) << "Unable to create window!";
    ShowSystemErrorBox(window_->ErrorText());
    // Gives the lock back, so that a failed start does not keep another one out of the save
    // folder.
    instanceLock_.Release();
    return false;
  }
  // Records the state the window really has; PlaceWindow compares against it to decide whether a
  // switch is needed.
  windowFullscreen_ = false;
  platform::SetCursor(nullptr);
  RefreshWindowRect();
  return true;
}

// Refuses only when another holder has the lock. With no save folder, or when the lock fails for a
// different reason, the game still starts. A repeated call while the lock is held succeeds at
// once.
bool WindowHandlerNative::LockInstance() {
  if (instanceLock_.IsHeld()) return true;
  const std::string saveFolder = GetSaveFolderPath(GetAppFolderName());
  return saveFolder.empty() ||
         instanceLock_.Acquire(saveFolder + kInstanceLockName) != platform::InstanceLock::Result::kHeldElsewhere;
}

void WindowHandlerNative::ShowSystemErrorBox(const std::string& message) {
  if (message.empty()) return;
  const std::string caption = "Windows Error: " + message;
  LOG(MSG_ERROR) << caption;
  SystemMessageBox(util::ToWide(caption), util::ToWide(message));
}

bool WindowHandlerNative::InitGraphics() {
  LOG(MSG_INIT) << "DX9 found: trying to initialize!";
  if (hooks_->StartRenderer(*window_)) {
    LOG(MSG_INIT) << "DirectX9 initialized successfully!";
    if (hooks_->ConfigBool("DisableRenderTargets", false)) {
      hooks_->DisableRenderTargets();
      LOG(MSG_COMMENT) << "Disabling the use of render targets via config!!";
    }
    return true;
  }
  LOG(MSG_ERROR) << "DirectX9 failed to initialized!";
  LOG(MSG_ERROR) << "Failed to load DirectX successfully";
  const std::string text =
      "Unable to initialize graphics. Is DX9 installed? Please install the latest graphics driver for your "
      "graphics card from its maker.";
  const std::string caption = "Failed to init graphics. Exiting";
  // When the box cannot be shown, the same text goes to the log, so the reason for the failed
  // start is kept either way.
  if (!platform::ShowMessageBox(caption, text, window_.get(), true))
    LOG(MSG_ERROR) << "Message box: " << caption << ": " << text;
  return false;
}

// May be called again: the window is destroyed only while it exists, and the flags just get the
// same values. Current() is null afterwards if this was the current handler, so code that runs
// during shutdown must test it.
bool WindowHandlerNative::DestroyMainWindow() {
  if (window_->Exists()) window_->Destroy();
  sleeping_ = true;
  quit_ = true;
  if (Current() == this) SetCurrent(nullptr);
  return true;
}

bool WindowHandlerNative::PumpMessages(float frameDelta) {
  WindowEvent e;
  // Existence is tested before every poll because handling an event can destroy the window, for
  // example a close without a prompt.
  while (window_->Exists() && window_->PollEvent(e)) {
    HandleEvent(e);
    while (!posted_.empty()) {
      // Copied out and removed before it is handled, since HandleEvent may add to the same queue.
      // Posted events run right after the event that raised them, ahead of the next system event.
      const WindowEvent posted = posted_.front();
      posted_.pop_front();
      HandleEvent(posted);
    }
  }

  // Taken after the events, not before. A suspend or session lock has already called OnFocusLost
  // and cleared active_, and this late reading keeps the code below from reporting the same loss a
  // second time.
  const bool wasActive = active_;
  minimised_ = window_->Exists() && window_->IsMinimised();
  active_ = !minimised_ && !systemSleep_ && window_->Exists() && window_->HasFocus();
  if (active_ && !wasActive) {
    LOG(MSG_COMMENT) << "GAIN_FOCUS in WindowHandlerWin32::Tick";
    OnFocusGained();
    return true;
  }
  if (!active_ && wasActive) {
    LOG(MSG_COMMENT) << "LOST_FOCUS in WindowHandlerWin32::Tick";
    OnFocusLost();
    return true;
  }
  // Reached only in a pump without a focus change. A pending turn goes first, and the restore
  // countdown stands still during that pump.
  if (orientationPending_) {
    UpdateOrientation();
  } else if (restorePending_) {
    restoreCountdown_ -= frameDelta;
    if (restoreCountdown_ < 0.0f) {
      LOG(MSG_COMMENT) << "HasFocus = " << (active_ ? 1 : 0);
      ++restoreAttempts_;
      LOG(MSG_COMMENT) << "Try to restore resolution after sleep/lock #" << restoreAttempts_;
      // The retry goes through OnFocusLost because that is where RestoreDesktopMode runs and
      // restoreOk_ is set. The focus-lost hook therefore runs again with every attempt.
      OnFocusLost();
      // The count starts at 0 on unlock. Failed attempts 1 to 5 each wait another 0.3, and the
      // sixth gives up because 6 > 5.
      if (restoreOk_ || restoreAttempts_ > 5) restorePending_ = false;
      else restoreCountdown_ = 0.3f;
    }
  }
  return true;
}

void WindowHandlerNative::HandleEvent(const WindowEvent& e) {
  // Comes before the switch so that the waking event is handled by an active game: OnFocusGained
  // sets active_, and an ordinary key then passes the test in HandleKeyDown instead of being lost.
  if (screensaverSleep_) {
    const bool wakes = e.type == WindowEventType::kMouseMove || e.type == WindowEventType::kWheel ||
                       e.type == WindowEventType::kKeyDown ||
                       (e.type == WindowEventType::kButtonDown && (e.button == 0 || e.button == 2));
    if (wakes) OnFocusGained();
  }
  switch (e.type) {
    case WindowEventType::kClose:
      HandleClose();
      break;
    case WindowEventType::kMinimised:
      minimised_ = true;
      break;
    case WindowEventType::kRestored:
      minimised_ = false;
      break;
    case WindowEventType::kMaximiseAsked:
      // The window keeps its size.
      window_->Restore();
      break;
    case WindowEventType::kDisplayChanged:
      HandleDisplayChanged();
      break;
    case WindowEventType::kMouseMove:
      HandleMouseMove(e.x, e.y);
      break;
    case WindowEventType::kMouseLeave:
      HandleLeave();
      break;
    case WindowEventType::kMouseEnter:
      if (!mouseInside_) {
        mouseInside_ = true;
        input::Mouse::Instance().OnEnterWindow();
      }
      break;
    case WindowEventType::kTouchDown:
    case WindowEventType::kTouchMove:
    case WindowEventType::kTouchUp: HandleTouch(e); break;
    case WindowEventType::kButtonDown:
      if (e.button < 0 || e.button > 2 || !window_->Exists()) break;
      // Capture starts with the first button held and ends with the last one released. Buttons 0
      // and 2 down make the mask 1 + 4 = 5; letting go of 0 leaves 4, so the capture stays.
      if (heldButtons_ == 0) window_->SetMouseCapture(true);
      heldButtons_ |= 1 << e.button;
      input::Mouse::Instance().OnButtonDown(e.button);
      break;
    case WindowEventType::kButtonUp:
      if (e.button < 0 || e.button > 2) break;
      // The bit is cleared before the capture is given up, so a capture-lost event that follows
      // finds nothing held and sends no second release.
      heldButtons_ &= ~(1 << e.button);
      input::Mouse::Instance().OnButtonUp(e.button, 0);
      if (heldButtons_ == 0) window_->SetMouseCapture(false);
      break;
    case WindowEventType::kCaptureLost: {
      // Without the capture, the releases may never arrive, so each held button is released here.
      // A mask of 5 releases buttons 0 and 2.
      const int32_t held = heldButtons_;
      heldButtons_ = 0;
      for (int32_t b = 0; b < 3; ++b)
        if (held & (1 << b)) input::Mouse::Instance().OnButtonUp(b, 0);
      break;
    }
    case WindowEventType::kWheel:
      input::Mouse::Instance().OnWheel(e.wheel);
      break;
    case WindowEventType::kKeyDown:
      HandleKeyDown(e);
      break;
    case WindowEventType::kKeyUp:
      HandleKeyUp(e);
      break;
    case WindowEventType::kText:
      // Text reaches the hub one 16-bit unit at a time, so a character that takes two units makes
      // two OnChar calls.
      if (active_)
        for (char16_t unit : util::ToWide(e.text)) input::Keyboard::Instance().OnChar(unit);
      break;
    case WindowEventType::kDropFile:
      // The size counts bytes, not characters: 511 bytes pass and 512 are ignored.
      if (e.text.size() > kLongestDroppedName) {
        LOG(MSG_WARNING) << "Dropped file name too long, ignored";
        break;
      }
      OnFileDropped(e.text);
      break;
    case WindowEventType::kFocusGained:
    case WindowEventType::kFocusLost:
      // Focus is polled after the pump.
      break;
    case WindowEventType::kSuspend:
      // Set before OnFocusLost, which looks at it and then neither minimises the window nor tries
      // to restore the desktop mode while the system goes to sleep.
      systemSleep_ = true;
      if (active_) {
        LOG(MSG_WARNING) << "LOST_FOCUS from PBT_APMSUSPEND";
        OnFocusLost();
        active_ = false;
      }
      LOG(MSG_WARNING) << "SLEEP MODE START";
      break;
    case WindowEventType::kResume:
      systemSleep_ = false;
      LOG(MSG_WARNING) << "SLEEP MODE END";
      break;
    case WindowEventType::kSessionLock:
      LOG(MSG_WARNING) << "WTS_SESSION_LOCK";
      systemSleep_ = true;
      // Must be worked out before active_ is cleared below. It is true only when focus was already
      // gone in full screen and the last desktop restore had not succeeded; the unlock then starts
      // the retries.
      lostBeforeLock_ = !active_ && fullscreen_ && !restoreOk_;
      if (lostBeforeLock_) LOG(MSG_WARNING) << "Lost focus before lock, try to restore resolution later";
      if (active_) {
        LOG(MSG_WARNING) << "LOST_FOCUS due to WTS_SESSION_LOCK";
        OnFocusLost();
        active_ = false;
      }
      break;
    case WindowEventType::kSessionUnlock:
      systemSleep_ = false;
      LOG(MSG_WARNING) << "WTS_SESSION_UNLOCK";
      // Arms the retry loop in PumpMessages. systemSleep_ is already false by then, as it has to
      // be for OnFocusLost to try the restore. When nothing was lost before the lock, this also
      // cancels retries still pending.
      restoreCountdown_ = 0.1f;
      restorePending_ = lostBeforeLock_;
      restoreAttempts_ = 0;
      if (restorePending_) LOG(MSG_WARNING) << "Try to restore resolution now";
      break;
    case WindowEventType::kSizeMoveStarted:
      hooks_->OnSizeMoveStarted();
      inSizeMove_ = true;
      LOG(MSG_COMMENT) << "Entersizemove started...";
      break;
    case WindowEventType::kSizeMoveEnded:
      hooks_->OnSizeMoveEnded();
      inSizeMove_ = false;
      LOG(MSG_COMMENT) << "... Entersizemove ended";
      break;
    case WindowEventType::kMonitorPower:
      if (fullscreen_) break;  // refused
      if (active_) {
        LOG(MSG_WARNING) << "SCREENSAVER\\SLEEP STARTS. LOST_FOCUS";
        OnFocusLost();
        active_ = false;
        screensaverSleep_ = true;
      }
      break;
  }
}

// With confirmation on, the popup's Yes closes the window later, so nothing is destroyed here. If
// no popup could be shown, the window is destroyed at once, since otherwise the player's request
// would have no effect.
void WindowHandlerNative::HandleClose() {
  if (ConfirmQuit()) {
    if (!hooks_->ShowQuitPrompt(QuitPromptKey())) DestroyMainWindow();
    return;
  }
  CloseWindow(0, 0);
}

void WindowHandlerNative::HandleMouseMove(int32_t x, int32_t y) {
  mousePixelX_ = x;
  mousePixelY_ = y;
  const bool wasInside = mouseInside_;
  // Inside means inside the game picture, not the window. Over a letterbox bar u may be -0.1: the
  // pointer then counts as outside and its stored position is clamped to 0.
  mouseInside_ = true;
  float u = 0.0f, v = 0.0f;
  ClientToViewport(x, y, u, v);
  if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) {
    mouseInside_ = false;
    u = Clamp01(u);
    v = Clamp01(v);
  }
  mouseX_ = u;
  mouseY_ = v;
  input::Mouse& mouse = input::Mouse::Instance();
  // The hub gets the clamped position first and the enter or leave notice after it. The notice is
  // sent only when the state flips, not on every move along a bar.
  mouse.OnMove(math::Vec2(u, v));
  if (!mouseInside_ && wasInside) mouse.OnLeaveWindow();
  else if (mouseInside_ && !wasInside) mouse.OnEnterWindow();
  // The window reports the pointer leaving by itself.
  if (mouseInside_ && !trackingLeave_) trackingLeave_ = true;
}

// Touch points are clamped like the mouse but leave mouseInside_ and the stored mouse position
// alone.
void WindowHandlerNative::HandleTouch(const WindowEvent& e) {
  float u = 0.0f, v = 0.0f;
  ClientToViewport(e.x, e.y, u, v);
  const math::Vec2 at(Clamp01(u), Clamp01(v));
  input::Mouse& mouse = input::Mouse::Instance();
  if (e.type == WindowEventType::kTouchDown) mouse.OnTouchDown(e.pointer, at);
  else if (e.type == WindowEventType::kTouchUp) mouse.OnTouchUp(e.pointer, at);
  else mouse.OnTouchMove(e.pointer, at);
}

void WindowHandlerNative::HandleLeave() {
  const bool wasInside = mouseInside_;
  mouseInside_ = false;
  trackingLeave_ = false;
  // A pointer that crossed a letterbox bar on its way out has already been reported as gone, so
  // the hub is not told again.
  if (wasInside) input::Mouse::Instance().OnLeaveWindow();
}

void WindowHandlerNative::HandleKeyDown(const WindowEvent& e) {
  namespace vk = platform::vk;
  // Alt held (or Alt itself, or F10) makes a system key: it never reaches
  // the keyboard hub except F10.
  if (e.alt || e.key == vk::kMenu || e.key == vk::kF10) {
    if (e.key == vk::kReturn) {
      if (e.alt) hooks_->ToggleFullscreen();
    } else if (e.key == vk::kF10) {
      if (active_) input::Keyboard::Instance().OnKeyDown(vk::kF10);
    } else if (e.key == vk::kF4) {
      if (active_) {
        WindowEvent close;
        close.type = WindowEventType::kClose;
        // Alt+F4 is queued as a close event instead of closing here. PumpMessages handles it next,
        // so it takes the same route through HandleClose, prompt included, as any other close.
        posted_.push_back(close);
      }
    }
    // Other Alt combinations end here and do not reach the game as key presses.
    return;
  }
  if (active_ && e.key > 0) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(e.key));
}

void WindowHandlerNative::HandleKeyUp(const WindowEvent& e) {
  // Releases always reach the hub, even with Alt held, so that a key let go
  // after Alt was pressed cannot stay down.
  if (active_ && e.key > 0) input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(e.key));
}

// Only notes that the desktop turned; PumpMessages acts on it once the queue is empty. Going from
// 1920 x 1080 to 1080 x 1920 sets the flag, while a new size with the same orientation does
// nothing. Equal sides count as landscape.
void WindowHandlerNative::HandleDisplayChanged() {
  platform::DisplayMode mode;
  if (!window_->QueryDesktopMode(mode)) return;
  const bool nowPortrait = mode.width < mode.height;
  if (nowPortrait != portrait_) {
    portrait_ = nowPortrait;
    LOG(MSG_COMMENT) << "Orientation has changed!!";
    orientationPending_ = true;
  }
}

void WindowHandlerNative::UpdateOrientation() {
  LOG(MSG_COMMENT) << "Updating window orientation...";
  // Cleared before the early returns, so the turn is dealt with once and IsReady is no longer held
  // back by it.
  orientationPending_ = false;
  if (quit_ || hooks_->IsShuttingDown()) return;
  if (fullscreen_) {
    hooks_->OnFullscreenOrientationChanged();
    return;
  }
  // A window is reopened with its longer side as the width, whichever way the desktop turned: a
  // client size of 768 x 1024 asks for 1024 x 768.
  const int32_t larger = clientWidth_ > clientHeight_ ? clientWidth_ : clientHeight_;
  const int32_t smaller = clientWidth_ > clientHeight_ ? clientHeight_ : clientWidth_;
  EnterWindowed(larger, smaller);
}

// Full screen takes the whole desktop from (0, 0), a window its client area. The choice follows
// fullscreen_, so that flag must be up to date before the call.
void WindowHandlerNative::RefreshWindowRect() {
  if (fullscreen_) {
    platform::DisplayMode mode;
    window_->QueryDesktopMode(mode);
    rectLeft_ = rectTop_ = 0;
    rectRight_ = mode.width;
    rectBottom_ = mode.height;
  } else {
    int32_t x = 0, y = 0, w = 0, h = 0;
    window_->GetClientRect(x, y, w, h);
    rectLeft_ = x;
    rectTop_ = y;
    rectRight_ = x + w;
    rectBottom_ = y + h;
  }
  windowX_ = rectLeft_;
  windowY_ = rectTop_;
}

bool WindowHandlerNative::ClientToViewport(int32_t x, int32_t y, float& u, float& v) {
  // Read anew for each conversion, because the player or the window manager can change the window
  // between two events.
  RefreshWindowRect();
  const float width = static_cast<float>(rectRight_ - rectLeft_);
  const float height = static_cast<float>(rectBottom_ - rectTop_);
  // A window without an area, which would mean dividing by zero below, gives (0, 0) and false.
  if (width <= 0.0f || height <= 0.0f) {
    u = v = 0.0f;
    return false;
  }
  // The back buffer shows at the largest size of its shape in the window
  // (the desktop in full screen), whatever size the window has come to: a
  // window manager may give it another size than the one asked for, or the
  // player resize it. The pointer is first a fraction of the back buffer.
  const platform::gfx::PictureRect at =
      platform::gfx::FitPicture(clientWidth_, clientHeight_, static_cast<int32_t>(width), static_cast<int32_t>(height));
  // If the picture starts at x 240 and is 1440 wide, client x 960 becomes (960 - 240) / 1440 =
  // 0.5. Positions beside the picture fall below 0 or above 1 and are left so for the caller.
  u = (static_cast<float>(x) - static_cast<float>(at.x)) / static_cast<float>(at.width);
  v = (static_cast<float>(y) - static_cast<float>(at.y)) / static_cast<float>(at.height);
  const util::ScreenMetrics& metrics = util::ScreenMetrics::Instance();
  if (metrics.offsetX != 0 || metrics.offsetY != 0) {
    // The bars of the design in the back buffer are back-buffer pixels.
    float bufferWidth = static_cast<float>(at.width), bufferHeight = static_cast<float>(at.height);
    if (clientWidth_ > 0 && clientHeight_ > 0) {
      bufferWidth = static_cast<float>(clientWidth_);
      bufferHeight = static_cast<float>(clientHeight_);
    }
    const float s = hooks_->PixelScale();
    // Example: an 800-wide design at scale 2 in a 1920-wide buffer has offsetX 80. The middle, u =
    // 0.5, becomes 960 / 2 - 80 = 400, and 400 / 800 is 0.5 again. The buffer's left edge, u = 0,
    // becomes -80 / 800 = -0.1, which HandleMouseMove takes as outside.
    if (s > 0.0f && baseWidth_ > 0 && baseHeight_ > 0) {
      // Back-buffer pixels to design pixels, as the renderer places them:
      // the design's own size, not what the bars leave, since both the
      // scaled size and the offsets are rounded.
      u = (u * bufferWidth / s - static_cast<float>(metrics.offsetX)) / static_cast<float>(baseWidth_);
      v = (v * bufferHeight / s - static_cast<float>(metrics.offsetY)) / static_cast<float>(baseHeight_);
    } else {
      // Without a usable scale or base size, the bars are removed as fractions of the buffer,
      // taking both sides as equal. With ox = 0.1, u = 0.1 maps to 0 and u = 0.9 to 1.
      const float ox = s * static_cast<float>(metrics.offsetX) / bufferWidth;
      const float oy = s * static_cast<float>(metrics.offsetY) / bufferHeight;
      u = (u - ox) / (1.0f - 2.0f * ox);
      v = (v - oy) / (1.0f - 2.0f * oy);
    }
  }
  return true;
}

// Clamps here because ClientToViewport does not. After false, u and v are not to be used: they may
// be untouched or zero.
bool WindowHandlerNative::GetLivePointer(float& u, float& v) {
  int32_t x = 0, y = 0;
  if (!window_->Exists() || !window_->GetPointer(x, y)) return false;
  if (!ClientToViewport(x, y, u, v)) return false;
  u = Clamp01(u);
  v = Clamp01(v);
  return true;
}

void WindowHandlerNative::OnFocusGained() {
  LOG(MSG_COMMENT) << "GAINED FOCUS";
  hooks_->OnFocusGained();
  // Set here as well as in PumpMessages, because HandleEvent calls this directly when input ends
  // the screensaver state.
  active_ = true;
  screensaverSleep_ = false;
  if (fullscreen_) {
    // The size is non-zero only if OnFocusLost saved one. It is cleared below, so each saved mode
    // is asked for once.
    if (restoreWidth_ && restoreHeight_) ChangeDisplayMode(restoreWidth_, restoreHeight_, desktopBits_);
    window_->Show();
    if (!hooks_->IsDeviceUsable())
      LOG(MSG_COMMENT) << "Device is no longer valid after regaining focus... reset will occur later";
  }
  restoreWidth_ = restoreHeight_ = 0;
}

void WindowHandlerNative::OnFocusLost() {
  hooks_->OnFocusLost();
  // Hiding and showing the window during a mode switch can look like a loss of focus. Minimising
  // it then would upset the switch, so only the hook above hears of it.
  if (inModeChange_ || hooks_->IsOpeningOrResetting()) return;
  if (desktopWide_) {
    if (!fullscreen_) return;
    // The current mode is saved before the desktop mode is restored, so that OnFocusGained can ask
    // for it again. restoreOk_ keeps the outcome for the session lock and the retry loop. When
    // this condition fails in full screen, the plain minimise at the end applies.
    if (!widePicked_ && modeChanged_ && !systemSleep_) {
      LOG(MSG_COMMENT) << "Resolution was changed. Restoring...";
      platform::DisplayMode mode;
      window_->QueryDesktopMode(mode);
      restoreWidth_ = mode.width;
      restoreHeight_ = mode.height;
      window_->Minimise();
      restoreOk_ = RestoreDesktopMode();
      return;
    }
  }
  if (fullscreen_ && !systemSleep_) window_->Minimise();
}

// An inactive game waits a hundred times longer per frame, unless the application wants to keep
// running in the background. sleeping_ records which wait was used last.
void WindowHandlerNative::FrameSleep() {
  if (!active_ && hooks_->SleepWhenInactive()) {
    util::Sleep(100);
    sleeping_ = true;
  } else {
    util::Sleep(1);
    sleeping_ = false;
  }
}

void WindowHandlerNative::GetFrameBorder(int32_t& width, int32_t& height) { window_->GetFrameBorder(width, height); }

bool WindowHandlerNative::Minimise() {
  window_->Minimise();
  return true;
}

bool WindowHandlerNative::Show() {
  window_->Show();
  return true;
}

void WindowHandlerNative::PlaceWindow(int32_t width, int32_t height, bool fullscreen, bool centre) {
  if (!window_->Exists()) return;
  // Full screen covers the desktop in its own mode; a window is sized to
  // the display and stays where the player put it.
  if (fullscreen != windowFullscreen_ || !fullscreen) {
    // windowFullscreen_ changes only when the switch succeeds, so a failed one is tried again at
    // the next call. A window already in full screen is left alone, whereas a plain window is
    // sized every time.
    if (window_->SetFullscreen(fullscreen, width, height)) windowFullscreen_ = fullscreen;
  }
  if (!fullscreen && centre) window_->Centre();
  RefreshWindowRect();
}

// Works entirely from the client size and fullscreen_, so callers set those first, as
// EnterFullscreen and EnterWindowed do.
bool WindowHandlerNative::RestoreDevice() {
  // The window follows the display mode before the device is reset on it.
  PlaceWindow(clientWidth_, clientHeight_, fullscreen_, false);
  return hooks_->ResetDisplay(clientWidth_, clientHeight_, fullscreen_);
}

void WindowHandlerNative::EnterFullscreen() {
  int32_t w = clientWidth_, h = clientHeight_;
  // A wide desktop picks a wide size, and a regular desktop picks a 4:3 size only for a wide
  // window. In the remaining case, or when a pick returns false, the client size stays as it was.
  if (desktopWide_) {
    if (hooks_->PickWideRes(w, h)) SetClientSize(w, h);
  } else if (windowWide_) {
    if (hooks_->Pick43Res(w, h)) SetClientSize(w, h);
  }
  hooks_->ComputeScreenOffsets();
  fullscreen_ = true;
  // The old value is put back at the end, so a switch nested in another does not clear the outer
  // one's flag. While it is set, IsReady is false and OnFocusLost stops after its hook.
  const bool wasInModeChange = inModeChange_;
  inModeChange_ = true;
  window_->Hide();
  RestoreDevice();
  Show();
  inModeChange_ = wasInModeChange;
}

void WindowHandlerNative::EnterWindowed(int32_t w, int32_t h) {
  util::ScreenMetrics& metrics = util::ScreenMetrics::Instance();
  // A size from the command line overrides the arguments, and needs both numbers: with 800 x 600
  // given, a request for 1024 x 768 still opens 800 x 600. The horizontal offset is then kept and
  // only the vertical one cleared.
  if (HasCommandLineSize()) {
    w = cmdWidth_;
    h = cmdHeight_;
    metrics.SetOffsets(metrics.offsetX, 0);
  } else {
    metrics.SetOffsets(0, 0);
  }
  clientWidth_ = w;
  clientHeight_ = h;
  fullscreen_ = false;
  const bool wasInModeChange = inModeChange_;
  inModeChange_ = true;
  window_->Hide();
  RestoreDevice();
  Show();
  inModeChange_ = wasInModeChange;
}

// A listed code such as "de" gives "german", and an unlisted one keeps the default. If the text
// table of the result cannot be read, the default is returned without a further check.
std::string WindowHandlerNative::GetOSLanguage() {
  const std::string code = platform::UserLanguageCode();
  std::string language = hooks_->DefaultLanguage();
  for (const LanguageCode& l : kLanguages)
    if (code == l.code) language = l.name;
  if (!hooks_->LanguageFileExists(language)) return hooks_->DefaultLanguage();
  return language;
}

// The path comes back empty on failure each time, so callers must test it; the flag limits only
// the message.
std::string WindowHandlerNative::GetSaveFolder() {
  const std::string path = GetSaveFolderPath(GetAppFolderName());
  // Once a run is enough: the folder is asked for more than once.
  if (path.empty() && !saveFolderReported_) {
    saveFolderReported_ = true;
    OnFocusLost();
    // The player can only mend what the box names: the folder and why.
    MessageBox(hooks_->LocalizedText("SAVE_GAME_ERROR_HEADER", u"Savegame Error"),
               hooks_->LocalizedText("SAVE_GAME_ERROR_MSG", u"Error creating savegame folder!") + u"\n" +
                   util::ToWide(SaveFolderFailure()));
  }
  return path;
}

void WindowHandlerNative::SetCursorFile(const std::string& fileName) {
  CachedCursor* cached = cursorCache_.Find(fileName);
  if (!cached) {
    // The cache owns the entry until the destructor's DeleteAll. A failed load is stored as well,
    // with its null handle, so the same file name is not read again.
    cached = new CachedCursor;
    cached->fileName = fileName;
    cached->handle = LoadCursorFromFile(fileName);
    cursorCache_.Insert(fileName, cached);
  }
  platform::SetCursor(cached->handle);
}

// On failure the arguments stay untouched. CreateMainWindow and DetectBaseResolution depend on
// that: they ignore the result and keep the sizes they had.
bool WindowHandlerNative::QueryDesktopMode(int32_t& width, int32_t& height, int32_t& bits) {
  platform::DisplayMode mode;
  if (!window_->QueryDesktopMode(mode)) return false;
  width = mode.width;
  height = mode.height;
  bits = mode.bits;
  return true;
}

bool WindowHandlerNative::ChangeDisplayMode(int32_t w, int32_t h, int32_t bits) {
  platform::DisplayMode screen;
  window_->QueryDesktopMode(screen);
  // Turns the request to match the screen's present orientation: 1920 x 1080 asked for on a 1080 x
  // 1920 screen counts as the same mode and succeeds. The bit depth is not compared.
  if ((w < h) != (screen.width < screen.height)) std::swap(w, h);
  if (screen.width == w && screen.height == h) return true;
  // Full screen here is the desktop's own mode, letterboxed: the desktop
  // mode itself is never changed.
  LOG(MSG_WARNING) << "Failed to change desktop resolution to " << w << h << bits;
  return false;
}

bool WindowHandlerNative::RestoreDesktopMode() {
  int32_t w = desktopWidth_, h = desktopHeight_;
  // The stored size dates from start-up, so its sides are swapped if the desktop has been turned
  // since.
  if (portrait_ != startedPortrait_) std::swap(w, h);
  return ChangeDisplayMode(w, h, desktopBits_);
}

bool WindowHandlerNative::DetectBaseResolution() {
  QueryDesktopMode(desktopWidth_, desktopHeight_, desktopBits_);
  LOG(MSG_INIT) << "Using base system resolution: " << desktopWidth_ << " x " << desktopHeight_ << " x "
                << desktopBits_;
  // startedPortrait_ is kept as the reference for RestoreDesktopMode, while portrait_ follows
  // later turns.
  portrait_ = startedPortrait_ = desktopWidth_ < desktopHeight_;
  if (portrait_) LOG(MSG_INIT) << "Portrait mode Detected !";
  if (IsWideDesktop(desktopWidth_, desktopHeight_)) {
    LOG(MSG_INIT) << "Wide screen Detected !";
    return true;
  }
  LOG(MSG_INIT) << "Regular screen Detected !";
  return false;
}

// Uses the same offsets that ClientToViewport removes from the pointer, so the drawn area and the
// pointer agree.
void WindowHandlerNative::GetViewportRect(float& left, float& top, float& right, float& bottom) {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  ViewportFromOffsets(m.offsetX, m.offsetY, static_cast<int32_t>(m.width), static_cast<int32_t>(m.height), left, top,
                      right, bottom);
}

bool WindowHandlerNative::IsReady() {
  // Beyond the base test, a pending turn, a drag of the frame, a mode switch and a pending restore
  // each hold the game back, as window and display may not match during them.
  return WindowHandler::IsReady() && !orientationPending_ && !inSizeMove_ && !inModeChange_ && !restorePending_;
}

void WindowHandlerNative::SetTitle(const std::u16string& text) { SetTitleA(util::ToUtf8(text)); }

// Keeps a copy because RefreshTitle sets the title again from title_.
void WindowHandlerNative::SetTitleA(const std::string& textUtf8) {
  title_ = textUtf8;
  window_->SetTitle(textUtf8);
}

void WindowHandlerNative::OpenURL(const std::string& address) {
  switch (platform::OpenUrl(address)) {
    case platform::UrlResult::kOpened:
      break;
    // A refused address is only logged; the player gets a message just when a browser was tried
    // and could not start.
    case platform::UrlResult::kRefused:
      LOG(MSG_WARNING) << "Refused to open an address that is not a web address: " << address;
      break;
    case platform::UrlResult::kFailed:
      LOG(MSG_ERROR) << "Unable to start the browser for " << address;
      // The click did nothing on screen: the player is told why, and where
      // the page is.
      MessageBox(hooks_->LocalizedText("BROWSER_FAILED_HEADER", u"No Web Browser"),
                 hooks_->LocalizedText("BROWSER_FAILED_MSG", u"No web browser could be started to show the page:") +
                     u"\n" + util::ToWide(address));
      break;
  }
}

bool WindowHandlerNative::SetWallpaper(const std::string& imagePath, std::string& copiedPath) {
  return SetDesktopWallpaper(imagePath, copiedPath);
}

void WindowHandlerNative::MessageBox(const std::u16string& caption, const std::u16string& text) {
  // The game shows it in its own window, over whatever screen is up, rather
  // than in a system box that stops the game or never appears; what
  // happened is logged where it happened, at its own level.
  LOG(MSG_COMMENT) << "Message box: " << util::ToUtf8(caption) << ": " << util::ToUtf8(text);
  PlayerMessages::Instance().Post(caption, text);
}

void WindowHandlerNative::SystemMessageBox(const std::u16string& caption, const std::u16string& text) {
  const std::string c = util::ToUtf8(caption);
  const std::string t = util::ToUtf8(text);
  if (!platform::ShowMessageBox(c, t, window_.get(), false)) LOG(MSG_WARNING) << "Message box: " << c << ": " << t;
}

bool WindowHandlerNative::FitWindowSize(int32_t& width, int32_t& height, int32_t desktopWidth, int32_t desktopHeight) {
  float sx = 1.0f, sy = 1.0f;
  // The leading :: is needed because this method hides the free function of the same name. The
  // width and height are changed in place, and the hook hears the factors only if the window
  // really shrank.
  if (!::FitWindowSize(width, height, desktopWidth, desktopHeight, sx, sy)) return false;
  hooks_->OnWindowFitted(sx, sy);
  return true;
}
