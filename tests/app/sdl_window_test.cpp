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
  math::Vec2 position;
};

class CountingHooks : public WindowHandlerHooks {
 public:
  void ToggleFullscreen() override { ++toggles; }
  int toggles = 0;
};

void PushKey(uint32_t window, uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod) {
  SDL_Event e;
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
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  testing_util::LogCapture log;
  testing_util::TempDir data;
  platform::SetUserDataFolderOverride(data.Path());
  input::Mouse::Instance().ResetState();
  input::Keyboard::Instance().ResetState();
  util::ScreenMetrics::Instance().Reset();

  CountingHooks hooks;
  WindowHandlerNative handler(platform::CreateSdlWindow(), &hooks);
  handler.SetAppFolderName("SdlTest");
  ASSERT_TRUE(handler.CreateMainWindow("Game", "Game", 0, 0, 640, 480)) << handler.GetWindow().ErrorText();
  EXPECT_TRUE(platform::IsHeadlessVideo());
  EXPECT_GT(handler.GetDesktopWidth(), 0);
  handler.PumpMessages(0.0f);
  EXPECT_TRUE(handler.IsActive()) << "an offscreen window is in front from the first pump";

  auto* native = static_cast<SDL_Window*>(handler.GetWindow().NativeHandle());
  ASSERT_NE(native, nullptr);
  const uint32_t id = SDL_GetWindowID(native);
  int w = 0, h = 0;
  SDL_GetWindowSize(native, &w, &h);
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
  std::strcpy(e.text.text, "a\xE2\x82\xAC");  // a and the euro sign
  SDL_PushEvent(&e);
  PushKey(id, SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_NONE);
  PushKey(id, SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE);
  PushKey(id, SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  handler.PumpMessages(0.01f);

  EXPECT_EQ(listener.events, (std::vector<std::string>{"move", "down1", "up1", "wheel1", "key65", "char97",
                                                       "char8364", "keyup65", "key121"}));
  EXPECT_FLOAT_EQ(listener.position.x, 0.25f);
  EXPECT_FLOAT_EQ(listener.position.y, 0.75f);
  EXPECT_EQ(hooks.toggles, 1);
  // The live pointer of a window nobody sees is where the last move put it.
  const math::Vec2 live = input::Mouse::Instance().GetPosition(0);
  EXPECT_FLOAT_EQ(live.x, 0.25f);

  // Full screen is the desktop's own mode; back to the window afterwards.
  handler.EnterFullscreen();
  EXPECT_TRUE(handler.IsFullscreen());
  handler.EnterWindowed(640, 480);
  SDL_GetWindowSize(native, &w, &h);
  EXPECT_EQ(w, 640);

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

}  // namespace
