// A real SDL window under the offscreen driver: events pushed into SDL's queue
// travel through the platform window and the handler to the input hubs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/window_handler_native.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "platform/system/folders.h"
#include "platform/window/window.h"

namespace {

// Writes down input from both hubs in one list, so the order between mouse and keyboard can be
// checked. Being constructed is enough to receive events; no test registers it.
class Listener : public input::MouseListener, public input::KeyboardListener {
 public:
  void OnMouseDown(const input::ButtonState& b, const input::PointerState&) override {
    events.push_back("down" + std::to_string(b.button));
  }
  void OnMouseUp(const input::ButtonState& b, const input::PointerState&) override {
    events.push_back("up" + std::to_string(b.button));
  }
  void OnMouseMove(const math::Vec2&, const math::Vec2& p) override {
    position = p;
    events.push_back("move");
  }
  void OnMouseWheel(int32_t step, const input::PointerState&) override {
    events.push_back("wheel" + std::to_string(step));
  }
  void OnKeyDown(const input::KeyState& k) override { events.push_back("key" + std::to_string(k.code)); }
  void OnKeyUp(const input::KeyState& k) override { events.push_back("keyup" + std::to_string(k.code)); }
  void OnChar(uint32_t c) override { events.push_back("char" + std::to_string(c)); }
  std::vector<std::string> events;
  // The last position heard, as fractions of the window's width and height and not in pixels.
  math::Vec2 position;
};

// Counts the requests only. The window stays as it is, so the rest of the test does not run in a
// changed mode.
class CountingHooks : public WindowHandlerHooks {
 public:
  void ToggleFullscreen() override { ++toggles; }
  int toggles = 0;
};

// Queues one key event for the given window. The modifiers travel inside the event, so Alt need
// not be pressed by an event of its own.
void PushKey(uint32_t window, uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod) {
  SDL_Event e;
  // SDL_Event is a union; zeroing it keeps stray bytes out of fields not set here, such as the
  // repeat count. SDL_PushEvent copies the event, so a local one is enough.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.windowID = window;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

TEST(SdlWindow, OffscreenWindowCarriesPushedInputToListeners) {
  // Must come before the window is made, as SDL reads the variable when its video starts. The last
  // argument 0 leaves a driver already chosen in the environment in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing_util::LogCapture log;
  testing_util::TempDir data;
  // The override outlives the test while the folder belongs to data, so it is cleared on the last
  // line.
  platform::SetUserDataFolderOverride(data.Path());
  // The hubs are shared by the process; a button or key left down by another test would change the
  // events seen here.
  input::Mouse::Instance().ResetState();
  input::Keyboard::Instance().ResetState();
  util::ScreenMetrics::Instance().Reset();

  CountingHooks hooks;
  WindowHandlerNative handler(platform::CreateSdlWindow(), &hooks);
  handler.SetAppFolderName("SdlTest");
  ASSERT_TRUE(handler.CreateMainWindow("Game", "Game", 0, 0, 640, 480)) << handler.GetWindow().ErrorText();
  EXPECT_TRUE(platform::IsHeadlessVideo());
  EXPECT_GT(handler.GetDesktopWidth(), 0);
  // Takes the events of the window's creation out of the queue before a listener exists, so the
  // list below holds pushed input only.
  handler.PumpMessages(0.0f);
  EXPECT_TRUE(handler.IsActive()) << "an offscreen window is in front from the first pump";

  auto* native = static_cast<SDL_Window*>(handler.GetWindow().NativeHandle());
  ASSERT_NE(native, nullptr);
  // SDL events name their window by this id, and the pushed ones have to carry it to reach this
  // window.
  const uint32_t id = SDL_GetWindowID(native);
  int w = 0, h = 0;
  SDL_GetWindowSize(native, &w, &h);
  // The expected positions rest on this size: 160 / 640 is 0.25 and 360 / 480 is 0.75.
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 480);

  Listener listener;
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = 160;
  e.motion.y = 360;
  SDL_PushEvent(&e);
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = id;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.state = SDL_PRESSED;
  SDL_PushEvent(&e);
  // The event is reused without zeroing: the window and the button stay, only the type and the
  // state change.
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  std::memset(&e, 0, sizeof e);
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = id;
  e.wheel.y = 2;
  SDL_PushEvent(&e);
  PushKey(id, SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
  std::memset(&e, 0, sizeof e);
  e.type = SDL_TEXTINPUT;
  e.text.windowID = id;
  // The three bytes E2 82 AC are U+20AC in UTF-8, which is 8364, so this one event gives char97
  // and char8364.
  std::strcpy(e.text.text, "a\xE2\x82\xAC");  // a and the euro sign
  SDL_PushEvent(&e);
  PushKey(id, SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
  PushKey(id, SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE);
  // Return with Alt held is the full screen shortcut. It reaches the hook and not the listeners,
  // so no key event for it is expected.
  PushKey(id, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  handler.PumpMessages(0.01f);
  // A release in the same pump as its press waits for the next pump, so a
  // frame sees the button down.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"move", "down1"}));
  // The hub counts buttons from 0, and the right one is 1.
  EXPECT_TRUE(input::Mouse::Instance().GetPointer(0).buttons[1].down);
  // The wheel, key and text events came after the held release, so they waited with it and arrive
  // now in their old order.
  handler.PumpMessages(0.01f);

  // The wheel's 2 arrives as a single step of 1. Key codes are the hub's own and not SDL's: 65 for
  // A, whatever the case of the text, and 121 for F10.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"move", "down1", "up1", "wheel1", "key65", "char97",
                                                       "char8364", "keyup65", "key121"}));
  EXPECT_FALSE(input::Mouse::Instance().GetPointer(0).buttons[1].down);
  EXPECT_FLOAT_EQ(listener.position.x, 0.25f);
  EXPECT_FLOAT_EQ(listener.position.y, 0.75f);
  EXPECT_EQ(hooks.toggles, 1);
  // The live pointer of a window nobody sees is where the last move put it.
  const math::Vec2 live = input::Mouse::Instance().GetPosition(0);
  EXPECT_FLOAT_EQ(live.x, 0.25f);

  // Full screen is the desktop's own mode; back to the window afterwards.
  handler.EnterFullscreen();
  EXPECT_TRUE(handler.IsFullscreen());
  // The same native window is asked for its size afterwards, so the change of mode must not have
  // made a new one.
  handler.EnterWindowed(640, 480);
  SDL_GetWindowSize(native, &w, &h);
  EXPECT_EQ(w, 640);

  // Closing destroys the window during the pump, so native must not be used from here on.
  std::memset(&e, 0, sizeof e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = id;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_PushEvent(&e);
  handler.PumpMessages(0.01f);
  EXPECT_TRUE(handler.IsQuit());
  EXPECT_FALSE(handler.GetWindow().Exists());
  platform::SetUserDataFolderOverride("");
}

// Queues one touch event. SDL gives finger positions as fractions from 0 to 1, so they need no
// window size. The touch device is the same for every finger; only the finger id tells them apart.
void PushFinger(uint32_t window, uint32_t type, SDL_FingerID finger, float x, float y) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.tfinger.windowID = window;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1.0f;
  SDL_PushEvent(&e);
}

// Queues a window event that needs no data besides its kind, such as the pointer leaving or
// entering.
void PushWindowEvent(uint32_t window, uint8_t event) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// Each finger on the window keeps one pointer of the mouse hub from its
// touch to its lift, the first free one; the first finger is the mouse's
// pointer too. The pointer leaving the window and coming back is followed.
TEST(SdlWindow, FingersKeepTheirPointersAndThePointerComingInIsFollowed) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing_util::LogCapture log;
  testing_util::TempDir data;
  platform::SetUserDataFolderOverride(data.Path());
  input::Mouse::Instance().ResetState();
  util::ScreenMetrics::Instance().Reset();
  CountingHooks hooks;
  WindowHandlerNative handler(platform::CreateSdlWindow(), &hooks);
  handler.SetAppFolderName("SdlTest");
  ASSERT_TRUE(handler.CreateMainWindow("Game", "Game", 0, 0, 640, 480)) << handler.GetWindow().ErrorText();
  handler.PumpMessages(0.0f);
  const uint32_t id = SDL_GetWindowID(static_cast<SDL_Window*>(handler.GetWindow().NativeHandle()));
  input::Mouse& mouse = input::Mouse::Instance();
  Listener listener;

  // The ids are neither small nor rising on purpose: pointers go by the order of touching, so 77
  // gets pointer 0 and 12 gets pointer 1.
  PushFinger(id, SDL_FINGERDOWN, 77, 0.25f, 0.75f);
  PushFinger(id, SDL_FINGERDOWN, 12, 0.5f, 0.5f);
  PushFinger(id, SDL_FINGERMOTION, 12, 0.75f, 0.25f);
  handler.PumpMessages(0.01f);
  // The second finger sends the listener nothing; its touch and its move show only in pointer 1.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"move", "down0"})) << "the first finger moves the mouse";
  EXPECT_FLOAT_EQ(mouse.GetPointer(0).position.x, 0.25f);
  EXPECT_TRUE(mouse.GetPointer(0).touch);
  EXPECT_TRUE(mouse.GetPointer(0).buttons[0].down);
  EXPECT_FLOAT_EQ(mouse.GetPointer(1).position.x, 0.75f);
  EXPECT_FLOAT_EQ(mouse.GetPointer(1).position.y, 0.25f);
  EXPECT_TRUE(mouse.GetPointer(1).buttons[0].down);

  // The first finger lifts; a new one takes its free pointer, not the next.
  PushFinger(id, SDL_FINGERUP, 77, 0.25f, 0.75f);
  // The press was delivered by an earlier pump, so this release need not wait and takes effect at
  // once.
  handler.PumpMessages(0.01f);
  EXPECT_FALSE(mouse.GetPointer(0).buttons[0].down);
  EXPECT_TRUE(mouse.GetPointer(1).buttons[0].down);
  PushFinger(id, SDL_FINGERDOWN, 5, 0.125f, 0.5f);
  // A press of finger 5 and a lift of finger 12 share one pump. They belong to different pointers,
  // so neither holds the other back.
  PushFinger(id, SDL_FINGERUP, 12, 0.75f, 0.25f);
  handler.PumpMessages(0.01f);
  EXPECT_FLOAT_EQ(mouse.GetPointer(0).position.x, 0.125f);
  EXPECT_TRUE(mouse.GetPointer(0).buttons[0].down);
  EXPECT_FALSE(mouse.GetPointer(1).buttons[0].down);
  // Pointer 0 was free again for finger 5, so two pointers are enough for three fingers in turn.
  EXPECT_FALSE(mouse.GetPointer(2).buttons[0].down) << "no third pointer was taken";

  PushWindowEvent(id, SDL_WINDOWEVENT_LEAVE);
  handler.PumpMessages(0.01f);
  EXPECT_FALSE(handler.IsMouseInside());
  // No motion event follows, so the entering alone has to set the flag again.
  PushWindowEvent(id, SDL_WINDOWEVENT_ENTER);
  handler.PumpMessages(0.01f);
  EXPECT_TRUE(handler.IsMouseInside()) << "coming back in, before any move";
  platform::SetUserDataFolderOverride("");
}

}  // namespace
