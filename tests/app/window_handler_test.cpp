/*
 * Drives a native window handler with a scripted window in place of a real one. A test queues
 * events or changes the window's fields, calls PumpMessages, then compares what the handler told
 * its hooks, the input listeners, the log and the window itself. The fixture lends the handler a
 * fake clock and a temporary save folder and resets the mouse, keyboard and screen metrics, which
 * are process-wide and would otherwise carry state from one test to the next. The handler owns the
 * scripted window, so a test's raw pointer to it is good only as long as that handler lives.
 */
#include "app/window_handler_native.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/window_resolution.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "core/scrolling.h"
#include "core/timer.h"
#include "platform/clock.h"
#include "platform/gfx/picture_fit.h"
#include "platform/input/virtual_keys.h"
#include "platform/system/folders.h"
#include "platform/system/url.h"
#include "platform/window/scripted_window.h"

namespace {

namespace vk = platform::vk;
using platform::WindowEventType;

// Counts what the handler asked of the layers above it.
class RecordingHooks : public WindowHandlerHooks {
 public:
  void ToggleFullscreen() override { ++toggles; }
  void OnFocusGained() override { ++gained; }
  void OnFocusLost() override { ++lost; }
  // The key is noted even when the answer is false. False means that no popup came up, and the
  // handler then closes the window without waiting for an answer.
  bool ShowQuitPrompt(const std::u16string& key) override {
    promptKey = key;
    return promptShown;
  }
  // Each reset becomes one string, for example "1366x768 full" or "1024x576 window", so a test can
  // compare size and mode in one go. The reset itself never fails here.
  bool ResetDisplay(int32_t w, int32_t h, bool fullscreen) override {
    resets.push_back(std::to_string(w) + "x" + std::to_string(h) + (fullscreen ? " full" : " window"));
    return true;
  }
  // The default "none" matches no language the tests ask for, so every language file exists until
  // a test names one as missing.
  bool LanguageFileExists(const std::string& language) override { return language != missingLanguage; }
  bool StartRenderer(platform::Window&) override { return rendererStarts; }
  // Just one key is under the test's control; any other gets the caller's own default back, as if
  // the config did not mention it.
  bool ConfigBool(const std::string& key, bool d) override { return key == "DisableRenderTargets" ? disableRT : d; }
  void DisableRenderTargets() override { ++rtDisabled; }
  void SetVirtualScreenSize(int32_t w, int32_t h) override { virtualSize = std::to_string(w) + "x" + std::to_string(h); }
  void OnSizeMoveStarted() override { sizeMoves.push_back("paused"); }
  void OnSizeMoveEnded() override { sizeMoves.push_back("resumed"); }
  float PixelScale() override { return pixelScale; }
  // A width of 0 stands for "no wide mode to offer": the outputs stay untouched and the handler
  // keeps the size it has.
  bool PickWideRes(int32_t& w, int32_t& h) override {
    if (wideW == 0) return false;
    w = wideW;
    h = wideH;
    return true;
  }

  int toggles = 0, gained = 0, lost = 0, rtDisabled = 0;
  float pixelScale = 1.0f;
  int32_t wideW = 0, wideH = 0;
  bool promptShown = false, rendererStarts = true, disableRT = false;
  std::u16string promptKey;
  std::vector<std::string> resets;
  std::string missingLanguage = "none";
  std::string virtualSize;
  std::vector<std::string> sizeMoves;
};

// Writes key events as short strings in order of arrival, for example "down65" for the A key. No
// test registers it with the keyboard: constructing one is enough to receive events, so it must
// exist before the pump whose events matter.
class KeyJournal : public input::KeyboardListener {
 public:
  void OnKeyDown(const input::KeyState& k) override { events.push_back("down" + std::to_string(k.code)); }
  void OnKeyUp(const input::KeyState& k) override { events.push_back("up" + std::to_string(k.code)); }
  void OnChar(uint32_t c) override { events.push_back("char" + std::to_string(c)); }
  std::vector<std::string> events;
};

// Like the key journal, it receives events from construction on. The event strings leave out
// positions; a move's position is kept in last, as a fraction of the design's width and height,
// and later moves overwrite it.
class MouseJournal : public input::MouseListener {
 public:
  void OnMouseDown(const input::ButtonState& b, const input::PointerState&) override {
    events.push_back("down" + std::to_string(b.button));
  }
  void OnMouseUp(const input::ButtonState& b, const input::PointerState&) override {
    events.push_back("up" + std::to_string(b.button));
  }
  void OnMouseMove(const math::Vec2&, const math::Vec2& p) override {
    last = p;
    events.push_back("move");
  }
  // The step is what the hub passes on, not the raw wheel value: a raw -240 is recorded as
  // "wheel-1".
  void OnMouseWheel(int32_t step, const input::PointerState&) override {
    events.push_back("wheel" + std::to_string(step));
  }
  void OnMouseEnter(const input::PointerState&) override { events.push_back("enter"); }
  void OnMouseLeave(const input::PointerState&) override { events.push_back("leave"); }
  std::vector<std::string> events;
  math::Vec2 last;
};

// The hooks, clock, log and folder are members, so they exist before SetUp builds the handler and
// are destroyed only after TearDown has removed it.
class WindowHandlerTest : public ::testing::Test {
 protected:
  // The save folder and the clock are replaced before the handler is constructed, so it never sees
  // the real ones.
  void SetUp() override {
    platform::SetUserDataFolderOverride(data.Path());
    platform::SetClock(&clock);
    input::Mouse::Instance().ResetState();
    input::Keyboard::Instance().ResetState();
    util::ScreenMetrics::Instance().Reset();
    auto w = std::make_unique<platform::ScriptedWindow>();
    // The raw pointer is taken before the move, because ownership passes to the handler and w is
    // empty afterwards.
    window = w.get();
    handler = std::make_unique<WindowHandlerNative>(std::move(w), &hooks);
    // The backslash separates folder levels: the save folder for this name ends in Game/SE/.
    handler->SetAppFolderName("Game\\SE");
  }
  // The handler goes first, while its hooks, clock and save folder are still in place. The clock
  // must then be withdrawn because it is a member of the fixture and dies with it.
  void TearDown() override {
    handler.reset();
    util::ScreenMetrics::Instance().Reset();
    platform::SetClock(nullptr);
    platform::SetUserDataFolderOverride("");
  }
  // A failed ASSERT in this helper leaves only the helper, not the test that called it. The first
  // pump is part of opening: it is what makes the window active and reports the first focus gain.
  void Open() {
    ASSERT_TRUE(handler->CreateMainWindow("Game", "Game title", 0, 0, 1366, 768));
    handler->PumpMessages(0.0f);
  }

  testing_util::LogCapture log;
  testing_util::TempDir data;
  platform::FakeClock clock;
  RecordingHooks hooks;
  // Not owned: it dangles once the handler is reset or replaced, so tests that do so keep a
  // pointer of their own or assign this one anew.
  platform::ScriptedWindow* window = nullptr;
  std::unique_ptr<WindowHandlerNative> handler;
};

TEST_F(WindowHandlerTest, OpensCentredAndIsActiveFromTheFirstPump) {
  // The constructor alone makes the handler the current one and reads the desktop size; neither
  // needs a window yet.
  EXPECT_EQ(WindowHandler::Current(), handler.get());
  EXPECT_TRUE(handler->IsDesktopWide());
  EXPECT_TRUE(log.Contains("Using base system resolution: 1920 x 1080 x 32", MSG_INIT));
  EXPECT_TRUE(log.Contains("Wide screen Detected !", MSG_INIT));
  Open();
  EXPECT_EQ(window->title, "Game title");
  EXPECT_EQ(hooks.virtualSize, "1366x768");
  // Centred on the 1920 x 1080 desktop: (1920 - 1366) / 2 = 277 and (1080 - 768) / 2 = 156.
  EXPECT_EQ(handler->GetWindowX(), 277);
  EXPECT_EQ(handler->GetWindowY(), 156);
  EXPECT_EQ(handler->GetBaseWidth(), 1366);
  EXPECT_TRUE(handler->IsWindowWide());
  EXPECT_TRUE(handler->IsActive());
  EXPECT_TRUE(handler->IsReady());
  EXPECT_EQ(hooks.gained, 1);
  EXPECT_TRUE(log.Contains("Starting up application Game", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("GAIN_FOCUS in WindowHandlerWin32::Tick"));
  // The lock file sits in the save folder.
  struct stat st {};
  EXPECT_EQ(stat((data.Path() + "/Quarrow/Game/SE/instance.lock").c_str(), &st), 0);
}

// The lock belongs to the save folder, not to the program: the fixture's handler holds Game/SE
// throughout, so a second handler fails there while Game/CE is free. All of them live in one
// process, so the lock has to work between handlers as well.
TEST_F(WindowHandlerTest, ASecondCopyOnTheSameSaveFolderIsRefused) {
  Open();
  auto other = std::make_unique<WindowHandlerNative>(std::make_unique<platform::ScriptedWindow>());
  other->SetAppFolderName("Game\\SE");
  EXPECT_FALSE(other->CreateMainWindow("Game", "Game", 0, 0, 1366, 768));
  EXPECT_TRUE(log.Contains("Already one instance of game running!", MSG_FATAL));
  // Another product folder is another save folder.
  auto third = std::make_unique<WindowHandlerNative>(std::make_unique<platform::ScriptedWindow>());
  third->SetAppFolderName("Game\\CE");
  EXPECT_TRUE(third->CreateMainWindow("Game", "Game", 0, 0, 1366, 768));
}

TEST_F(WindowHandlerTest, AWindowThatCannotBeMadeFails) {
  // Setting this after construction is early enough, since the window is created only in
  // CreateMainWindow.
  window->failCreate = true;
  EXPECT_FALSE(handler->CreateMainWindow("Game", "Game", 0, 0, 1366, 768));
  EXPECT_TRUE(log.Contains("Unable to create window!", MSG_FATAL));
  EXPECT_TRUE(log.Contains("scripted failure", MSG_ERROR));
}

TEST_F(WindowHandlerTest, GraphicsStartAndFailure) {
  Open();
  // The config flag is read during InitGraphics, so it has to be set before the call. The
  // renderer's answer is changed between the two calls to get a success and a failure from the
  // same handler.
  hooks.disableRT = true;
  EXPECT_TRUE(handler->InitGraphics());
  EXPECT_EQ(hooks.rtDisabled, 1);
  EXPECT_TRUE(log.Contains("Disabling the use of render targets via config!!"));
  hooks.rendererStarts = false;
  EXPECT_FALSE(handler->InitGraphics());
  EXPECT_TRUE(log.Contains("DirectX9 failed to initialized!", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Failed to init graphics. Exiting"));
}

TEST_F(WindowHandlerTest, MouseMessagesReachTheHubWithCapture) {
  Open();
  MouseJournal mouse;
  // The middle of the 1366 x 768 window, hence the fractions 0.5 and 0.5 below.
  window->PushMove(683, 384);
  window->PushButton(0, true);
  window->PushButton(1, true);
  window->PushButton(0, false);
  window->PushButton(1, false);
  platform::WindowEvent wheel;
  wheel.type = WindowEventType::kWheel;
  wheel.wheel = -240;
  window->Push(wheel);
  handler->PumpMessages(0.01f);
  EXPECT_EQ(mouse.events, (std::vector<std::string>{"move", "down0", "down1", "up0", "up1", "wheel-1"}));
  EXPECT_NEAR(mouse.last.x, 0.5f, 0.001f);
  EXPECT_NEAR(mouse.last.y, 0.5f, 0.001f);
  EXPECT_EQ(handler->GetMousePixelX(), 683);
  // Captured with the first held button, released with the last.
  EXPECT_EQ(window->calls, (std::vector<std::string>{"create", "capture", "release"}));
  EXPECT_FALSE(window->captured);

  // The live pointer follows the window while active.
  window->pointerX = 1366;
  window->pointerY = 0;
  // No pump comes before this read: the hub asks the window for its pointer directly. 1366 / 1366
  // gives 1.0, so the right edge counts as the full width.
  const math::Vec2 live = input::Mouse::Instance().GetPosition(0);
  EXPECT_FLOAT_EQ(live.x, 1.0f);
  EXPECT_FLOAT_EQ(live.y, 0.0f);
}

TEST_F(WindowHandlerTest, LosingTheCaptureReleasesEveryHeldButton) {
  Open();
  MouseJournal mouse;
  window->PushButton(2, true);
  window->PushButton(0, true);
  window->PushSimple(WindowEventType::kCaptureLost);
  handler->PumpMessages(0.01f);
  // The made-up releases go by button number, 0 before 2, and not by the order in which the
  // buttons were pressed.
  EXPECT_EQ(mouse.events, (std::vector<std::string>{"down2", "down0", "up0", "up2"}));
  EXPECT_EQ(handler->HeldButtons(), 0);
}

TEST_F(WindowHandlerTest, LeavingTheLetterboxedViewport) {
  Open();
  MouseJournal mouse;
  // A design of 1166 x 768 centred in the 1366 x 768 window: bars of 100 px.
  util::ScreenMetrics::Instance().SetOffsets(100, 0);
  window->PushMove(683, 384);
  window->PushMove(50, 384);  // in the left bar, still inside the client area
  window->PushMove(683, 300);
  handler->PumpMessages(0.01f);
  // The pointer counts as inside from the start, so the first move brings no "enter". At a
  // crossing the move is reported first and "leave" or "enter" after it.
  EXPECT_EQ(mouse.events, (std::vector<std::string>{"move", "move", "leave", "move", "enter"}));
  window->PushMove(50, 384);
  handler->PumpMessages(0.01f);
  // Pixel 50 lies 50 pixels left of the viewport, which would be a negative fraction; listeners
  // get 0 instead.
  EXPECT_EQ(mouse.last.x, 0.0f) << "clamped to the edge";
  EXPECT_FALSE(handler->IsMouseInside());
  window->PushSimple(WindowEventType::kMouseLeave);
  handler->PumpMessages(0.01f);
  EXPECT_EQ(mouse.events.back(), "leave") << "the window's own leave after the viewport's adds nothing";
  mouse.events.clear();
  window->PushMove(683, 384);
  window->PushSimple(WindowEventType::kMouseLeave);
  handler->PumpMessages(0.01f);
  // The pointer was outside after the previous moves, so coming back gives "enter", and this time
  // the window's own leave is reported, as the pointer was inside when it came.
  EXPECT_EQ(mouse.events, (std::vector<std::string>{"move", "enter", "leave"}));
}

// Full screen shows the back buffer over a desktop of another size and
// aspect, at the largest size of its shape (a 16:9 buffer on a 16:10
// desktop: 1920 x 1080, 60 pixels of black above and below): a desktop pixel
// is first a fraction of the back buffer, and the letterbox bars of the
// design are back-buffer pixels.
TEST_F(WindowHandlerTest, FullScreenPointerFollowsTheBackBufferNotTheDesktop) {
  // The fixture's handler is removed before its successor is built, since a handler makes itself
  // the current one as it is constructed.
  handler = nullptr;
  auto w = std::make_unique<platform::ScriptedWindow>();
  // The desktop has to be set before the handler is constructed, because that is when its size is
  // read.
  w->desktop = {1920, 1200, 32};
  window = w.get();
  handler = std::make_unique<WindowHandlerNative>(std::move(w), &hooks);
  ASSERT_TRUE(handler->IsDesktopWide());
  ASSERT_TRUE(handler->CreateMainWindow("Game", "Game title", 0, 0, 960, 640));
  handler->PumpMessages(0.0f);
  // A 1280 x 720 back buffer; the 960 x 640 design sits between bars of 160
  // and 40 back-buffer pixels.
  hooks.wideW = 1280;
  hooks.wideH = 720;
  // On a wide desktop the size comes from PickWideRes, so the back buffer becomes 1280 x 720
  // although the window was opened at 960 x 640.
  handler->EnterFullscreen();
  ASSERT_TRUE(handler->IsFullscreen());
  ASSERT_EQ(handler->GetClientWidth(), 1280);
  // (1280 - 960) / 2 = 160 and (720 - 640) / 2 = 40; at a pixel scale of 1 design pixels and
  // back-buffer pixels are the same.
  util::ScreenMetrics::Instance().SetOffsets(160, 40);
  MouseJournal mouse;
  // The row (600, 240) step by step: the picture is 1920 x 1080 and starts at y 60, so the
  // back-buffer point is 600 * 1280 / 1920 = 400 and (240 - 60) * 720 / 1080 = 120. Taking off the
  // bars leaves (240, 80), and dividing by 960 and 640 gives 0.25 and 0.125.
  const struct {
    int32_t x, y;
    float u, v;
  } cases[] = {
      {960, 600, 0.5f, 0.5f},     // the middle of the screen
      {240, 600, 0.0f, 0.5f},     // the design's left edge: 160 / 1280 of the desktop
      {1680, 600, 1.0f, 0.5f},    // its right edge
      {600, 240, 0.25f, 0.125f},  // back buffer (400, 120): design (240, 80)
      {960, 1050, 0.5f, 0.96875f},   // back buffer y 660: design y 620
  };
  for (const auto& c : cases) {
    window->PushMove(c.x, c.y);
    // Pumping after each move keeps the cases apart, as last holds only the latest position.
    handler->PumpMessages(0.01f);
    EXPECT_NEAR(mouse.last.x, c.u, 1e-4f) << c.x << "," << c.y;
    EXPECT_NEAR(mouse.last.y, c.v, 1e-4f) << c.x << "," << c.y;
  }
  // A back buffer drawn at half the design's scale: the bars are still
  // back-buffer pixels (the offsets are design pixels times the scale).
  hooks.pixelScale = 0.5f;
  util::ScreenMetrics::Instance().SetOffsets(320, 80);
  // 320 and 80 design pixels at scale 0.5 are bars of 160 and 40 buffer pixels. Desktop point
  // (240, 120) is buffer point (160, (120 - 60) * 2 / 3 = 40), exactly the design's top left
  // corner.
  window->PushMove(240, 120);
  handler->PumpMessages(0.01f);
  EXPECT_NEAR(mouse.last.x, 0.0f, 1e-4f);
  EXPECT_NEAR(mouse.last.y, 0.0f, 2e-3f);
}

// In a window the back buffer shows at the largest size of its shape in
// whatever size the window has, which is not always the size asked for (a
// window manager's choice, a resize): the pointer follows the picture where
// it is drawn, bars and crop included, at every window size. Each row
// samples two points of the design.
TEST_F(WindowHandlerTest, AWindowsPointerMeetsThePictureAtEveryWindowSize) {
  Open();
  MouseJournal mouse;
  const struct {
    int32_t bufferW, bufferH;  // the back buffer the game draws
    int32_t windowW, windowH;  // the window it is shown in
    float scale;               // the renderer's pixel scale for that buffer
    platform::gfx::PictureRect shown;  // where the back buffer shows in the window
  } rows[] = {
      {1366, 768, 1366, 768, 1.0f, {0, 0, 1366, 768}},           // the design's own size
      {1280, 720, 1280, 720, 0.9375f, {0, 0, 1280, 720}},        // the sample's window
      {1366, 600, 1366, 600, 0.78125f, {0, 0, 1366, 600}},       // wider: the design between bars
      {1024, 768, 1024, 768, 1.0f, {0, 0, 1024, 768}},           // 4:3: the sides cropped
      {1280, 720, 1000, 700, 0.9375f, {0, 68, 1000, 563}},       // resized: bars above and below
      {1366, 600, 1000, 600, 0.78125f, {0, 80, 1000, 439}},      // the design's bars, made narrower
      {1366, 600, 1366, 900, 0.78125f, {0, 150, 1366, 600}},     // the design's bars, made taller
      {1024, 768, 1366, 768, 1.0f, {171, 0, 1024, 768}},         // cropped, made wider: bars beside
      {800, 800, 600, 640, 800.0f / 768.0f, {0, 20, 600, 600}},  // cropped, resized
  };
  for (const auto& r : rows) {
    // The back buffer's size goes to the handler and the window's size straight into the scripted
    // window, so that the two can differ as they do after a resize.
    handler->SetClientSize(r.bufferW, r.bufferH);
    window->width = r.windowW;
    window->height = r.windowH;
    hooks.pixelScale = r.scale;
    // The offsets are in design pixels and turn negative where the design is cropped: for 1024 x
    // 768 at scale 1 the horizontal one is (1024 - 1366) / 2 = -171, and the design starts left of
    // the picture.
    const ScreenOffsets o = CenteringOffsets(r.bufferW, r.bufferH, 1366, 768, r.scale);
    util::ScreenMetrics::Instance().SetOffsets(o.x, o.y);
    // Where a point of the design is drawn: design pixels plus the offsets,
    // times the scale, in back-buffer pixels; then where the back buffer
    // shows in the window.
    const platform::gfx::PictureRect& shown = r.shown;
    // Checks the row's hand-written rectangle first, as the points below are computed from it. For
    // 1280 x 720 in 1000 x 700 the width is the limit: 720 * 1000 / 1280 = 562.5, rounded to 563,
    // and (700 - 563) / 2 leaves 68 above.
    EXPECT_EQ(platform::gfx::FitPicture(r.bufferW, r.bufferH, r.windowW, r.windowH), shown)
        << r.bufferW << "x" << r.bufferH << " in " << r.windowW << "x" << r.windowH;
    // Each axis has its own factor because the shown size is rounded to whole pixels: 1000 / 1280
    // is 0.78125 but 563 / 720 is about 0.78194.
    const float toWindowX = static_cast<float>(shown.width) / static_cast<float>(r.bufferW);
    const float toWindowY = static_cast<float>(shown.height) / static_cast<float>(r.bufferH);
    const float pictureW = 1366.0f * r.scale * toWindowX;
    const float pictureH = 768.0f * r.scale * toWindowY;
    // Both points stay visible even in the most cropped row. At 800 x 800 the picture shows 768 of
    // the design's 1366 pixels across, from pixel 299 on, and the quarter point is at 341.5. A
    // point in the cropped part would be outside the window.
    for (const float f : {0.25f, 0.75f}) {
      const float x = static_cast<float>(shown.x) + (static_cast<float>(o.x) + f * 1366.0f) * r.scale * toWindowX;
      const float y = static_cast<float>(shown.y) + (static_cast<float>(o.y) + f * 768.0f) * r.scale * toWindowY;
      // Adding 0.5 before the cast rounds to the nearest window pixel, as the values are positive.
      window->PushMove(static_cast<int32_t>(x + 0.5f), static_cast<int32_t>(y + 0.5f));
      handler->PumpMessages(0.01f);
      const std::string row = std::to_string(r.bufferW) + "x" + std::to_string(r.bufferH) + " in " +
                              std::to_string(r.windowW) + "x" + std::to_string(r.windowH) + " at " +
                              std::to_string(f);
      // A pointer can only be on a whole pixel, so the answer may be off by a fraction of one. The
      // tolerance is one window pixel expressed as a share of the design's drawn width.
      EXPECT_NEAR(mouse.last.x, f, 1.0f / pictureW) << row;
      EXPECT_NEAR(mouse.last.y, f, 1.0f / pictureH) << row;
    }
  }
}

TEST_F(WindowHandlerTest, KeysAndCharacters) {
  Open();
  KeyJournal keys;
  window->PushKey('A', true);
  window->PushText("a\xC3\xA9\xF0\x9F\x98\x80");  // a, é and an emoji as two code units
  window->PushKey('A', false);
  window->PushKey(0, true);  // a key without a code
  handler->PumpMessages(0.01f);
  // Text arrives as UTF-16 code units: the emoji U+1F600 becomes the surrogate pair 55357 and
  // 56832, sent as two characters. Order against the key events is kept, and the key with code 0
  // leaves no entry at all.
  EXPECT_EQ(keys.events, (std::vector<std::string>{"down65", "char97", "char233", "char55357", "char56832",
                                                   "up65"}));
}

TEST_F(WindowHandlerTest, SystemKeys) {
  Open();
  KeyJournal keys;
  window->PushKey(vk::kMenu, true, true);         // Alt alone: swallowed
  window->PushKey(vk::kReturn, true, true);       // Alt+Enter: full screen
  window->PushKey(vk::kReturn, false, true);      // releases always reach the hub
  window->PushKey('X', true, true);               // other Alt combinations do not
  window->PushKey(vk::kF10, true, false);         // F10 is a system key that the hub gets
  window->PushKey(vk::kF10, false, false);
  window->PushKey(vk::kReturn, true, false);      // Enter alone is a key
  handler->PumpMessages(0.01f);
  EXPECT_EQ(hooks.toggles, 1);
  // 121 is F10 and 13 is Enter. There is no "up13" for Alt+Enter: its press was not passed on, and
  // a release alone brings listeners no event. The single "down13" is the later Enter without Alt.
  EXPECT_EQ(keys.events, (std::vector<std::string>{"down121", "up121", "down13"}));
  EXPECT_FALSE(handler->IsQuit());

  window->PushKey(vk::kF4, true, true);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsQuit()) << "Alt+F4 closes while active";
}

TEST_F(WindowHandlerTest, AltF4AndKeysDoNothingWhileInactive) {
  Open();
  KeyJournal keys;
  // No event announces the focus loss: the handler compares the window's focus on each pump. It
  // gets a pump of its own here, so the keys that follow arrive when the handler is already
  // inactive.
  window->focused = false;
  handler->PumpMessages(0.01f);
  EXPECT_FALSE(handler->IsActive());
  window->PushKey(vk::kF4, true, true);
  // Characters are dropped along with keys, so text typed while another window has the focus
  // cannot end up in the game.
  window->PushKey('B', true);
  window->PushText("b");
  handler->PumpMessages(0.01f);
  EXPECT_FALSE(handler->IsQuit());
  EXPECT_TRUE(keys.events.empty());
}

TEST_F(WindowHandlerTest, ClosingWithAndWithoutConfirmation) {
  Open();
  window->PushSimple(WindowEventType::kClose);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsQuit());
  EXPECT_TRUE(handler->IsSleeping());
  // Closing destroys the window and withdraws the handler as the current one, while the handler
  // object lives on and can still be asked about its state.
  EXPECT_FALSE(window->Exists());
  EXPECT_EQ(WindowHandler::Current(), nullptr);
}

// Differs from the plain handler only in ConfirmQuit, which sends a close request through the quit
// prompt first.
class ConfirmingHandler : public WindowHandlerNative {
 public:
  using WindowHandlerNative::WindowHandlerNative;
  bool ConfirmQuit() override { return true; }
};

TEST_F(WindowHandlerTest, AConfirmedCloseAsksFirst) {
  auto w = std::make_unique<platform::ScriptedWindow>();
  platform::ScriptedWindow* win = w.get();
  // The fixture's handler, and with it the window that the fixture's pointer names, is gone from
  // here on; the test works with win.
  handler.reset();
  ConfirmingHandler confirming(std::move(w), &hooks);
  confirming.SetAppFolderName("Confirm");
  ASSERT_TRUE(confirming.CreateMainWindow("Game", "Game", 0, 0, 1366, 768));
  hooks.promptShown = true;
  win->PushSimple(WindowEventType::kClose);
  confirming.PumpMessages(0.01f);
  // A shown prompt takes over the decision: the close request is used up and the window stays, so
  // a second request can follow below.
  EXPECT_FALSE(confirming.IsQuit());
  EXPECT_EQ(hooks.promptKey, u"QUIT_YES_NO");
  // No popup could be shown: the window goes at once.
  hooks.promptShown = false;
  win->PushSimple(WindowEventType::kClose);
  confirming.PumpMessages(0.01f);
  EXPECT_TRUE(confirming.IsQuit());
}

TEST_F(WindowHandlerTest, MaximiseIsRefusedAndMinimiseTracked) {
  Open();
  window->PushSimple(WindowEventType::kMaximiseAsked);
  handler->PumpMessages(0.01f);
  // The request is answered by telling the window to restore itself, so it never stays maximised.
  EXPECT_EQ(window->calls.back(), "restore");
  window->PushSimple(WindowEventType::kMinimised);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsMinimised());
  // Being minimised ends the active state in the same pump, with one focus loss reported.
  EXPECT_FALSE(handler->IsActive());
  EXPECT_EQ(hooks.lost, 1);
  EXPECT_TRUE(log.Contains("LOST_FOCUS in WindowHandlerWin32::Tick"));
}

TEST_F(WindowHandlerTest, InactiveFramesSleepAndForgetHeldKeys) {
  Open();
  KeyJournal keys;
  window->PushKey('K', true);
  handler->PumpMessages(0.01f);
  ASSERT_TRUE(input::Keyboard::Instance().IsKeyDown('K'));

  // Sleeping moves the fake clock forward, so the length of each frame's sleep can be read from it
  // without waiting.
  const double before = clock.Now();
  handler->FrameSleep();
  // An active frame gives up one millisecond.
  EXPECT_NEAR(clock.Now() - before, 0.001, 1e-9);
  EXPECT_FALSE(handler->IsSleeping());

  window->focused = false;
  handler->PumpMessages(0.01f);
  handler->FrameSleep();
  // Both sleeps add up: 0.001 from the active frame and 0.1 from the inactive one.
  EXPECT_NEAR(clock.Now() - before, 0.101, 1e-9);
  EXPECT_TRUE(handler->IsSleeping());
  EXPECT_FALSE(input::Keyboard::Instance().Update(0.1f));
  EXPECT_FALSE(input::Keyboard::Instance().IsKeyDown('K'));
  // Held keys are dropped silently. Code that waits for a release to end an action does not get
  // one after a focus loss.
  EXPECT_EQ(keys.events, (std::vector<std::string>{"down75"})) << "forgotten without a release";
}

TEST_F(WindowHandlerTest, SleepLockAndMonitorPower) {
  Open();
  window->PushSimple(WindowEventType::kSuspend);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsSystemSleep());
  EXPECT_FALSE(handler->IsActive());
  EXPECT_EQ(hooks.lost, 1);
  EXPECT_TRUE(log.Contains("LOST_FOCUS from PBT_APMSUSPEND", MSG_WARNING));
  EXPECT_TRUE(log.Contains("SLEEP MODE START", MSG_WARNING));
  window->PushSimple(WindowEventType::kResume);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsActive());
  // The first gain came from opening the window, the second from the resume.
  EXPECT_EQ(hooks.gained, 2);

  window->PushSimple(WindowEventType::kSessionLock);
  handler->PumpMessages(0.01f);
  EXPECT_FALSE(handler->IsActive());
  EXPECT_TRUE(log.Contains("LOST_FOCUS due to WTS_SESSION_LOCK"));
  window->PushSimple(WindowEventType::kSessionUnlock);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsActive());
  EXPECT_FALSE(handler->IsRestorePending());

  // Windowed, a monitor switched off counts as a focus loss; the next
  // pointer move counts as focus gained.
  const int gainedBefore = hooks.gained;
  // The steps above have already changed both counters, so what follows is measured against their
  // present values.
  const int lostBefore = hooks.lost;
  window->PushSimple(WindowEventType::kMonitorPower);
  window->PushMove(10, 10);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(log.Contains("SCREENSAVER\\SLEEP STARTS. LOST_FOCUS"));
  EXPECT_EQ(hooks.lost, lostBefore + 1);
  // The loss and the gain happen within one pump, in the order the two events were queued, which
  // is why the handler ends up active.
  EXPECT_EQ(hooks.gained, gainedBefore + 1);
  EXPECT_FALSE(handler->IsScreensaverSleep());
  EXPECT_TRUE(handler->IsActive());

  // In full screen it is refused.
  handler->SetFullscreenFlag(true);
  window->PushSimple(WindowEventType::kMonitorPower);
  handler->PumpMessages(0.01f);
  // An unchanged count shows that the full-screen handler did not take the event as a focus loss.
  EXPECT_EQ(hooks.lost, lostBefore + 1);
}

TEST_F(WindowHandlerTest, DraggingTheFramePausesTheSoundAndTheFrame) {
  Open();
  window->PushSimple(WindowEventType::kSizeMoveStarted);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(handler->IsInSizeMove());
  // Dragging does not cost the focus: the handler stays active and only IsReady turns false, so
  // the two must not be used for one another.
  EXPECT_TRUE(handler->IsActive());
  EXPECT_FALSE(handler->IsReady()) << "the frame waits while the window is dragged";
  EXPECT_TRUE(log.Contains("Entersizemove started...", MSG_COMMENT));
  window->PushSimple(WindowEventType::kSizeMoveEnded);
  handler->PumpMessages(0.01f);
  EXPECT_FALSE(handler->IsInSizeMove());
  EXPECT_TRUE(handler->IsReady());
  EXPECT_TRUE(log.Contains("... Entersizemove ended", MSG_COMMENT));
  EXPECT_EQ(hooks.sizeMoves, (std::vector<std::string>{"paused", "resumed"}));
}

// Keeps the names passed to OnFileDropped, each drop event giving at most one call.
class DropJournal : public WindowHandlerNative {
 public:
  using WindowHandlerNative::WindowHandlerNative;
  bool OnFileDropped(const std::string& name) override {
    dropped.push_back(name);
    return true;
  }
  std::vector<std::string> dropped;
};

TEST_F(WindowHandlerTest, DroppedFilesReachTheHandlerOneByOne) {
  auto w = std::make_unique<platform::ScriptedWindow>();
  platform::ScriptedWindow* win = w.get();
  handler.reset();
  DropJournal dropping(std::move(w), &hooks);
  dropping.SetAppFolderName("Drop");
  ASSERT_TRUE(dropping.CreateMainWindow("Game", "Game", 0, 0, 1366, 768));
  // The third name has 512 characters with its slash and is already refused, so the longest
  // accepted name is shorter than that; the fourth, at 601, is well past the limit. The space in
  // the first name must not split it.
  for (const std::string& name : {std::string("/tmp/a level.lua"), std::string("/tmp/b.png"),
                                  "/" + std::string(511, 'x'), "/" + std::string(600, 'y')}) {
    platform::WindowEvent drop;
    drop.type = WindowEventType::kDropFile;
    drop.text = name;
    win->Push(drop);
  }
  dropping.PumpMessages(0.01f);
  // Names longer than the system's drop buffer are not taken.
  ASSERT_EQ(dropping.dropped.size(), 2u);
  EXPECT_EQ(dropping.dropped[0], "/tmp/a level.lua");
  EXPECT_EQ(dropping.dropped[1], "/tmp/b.png");
  EXPECT_TRUE(log.Contains("Dropped file name too long", MSG_WARNING));
}

TEST_F(WindowHandlerTest, FullScreenMinimisesOnFocusLoss) {
  Open();
  // The hooks offer no wide mode here, so full screen keeps the window's 1366 x 768.
  handler->EnterFullscreen();
  EXPECT_TRUE(handler->IsFullscreen());
  EXPECT_TRUE(window->fullscreen);
  EXPECT_EQ(hooks.resets.back(), "1366x768 full");
  window->focused = false;
  handler->PumpMessages(0.01f);
  EXPECT_EQ(window->calls.back(), "minimise");
  window->focused = true;
  // The scripted window does not come back by itself, so the test clears the minimised state
  // together with giving the focus back. The handler answers with "show".
  window->minimised = false;
  handler->PumpMessages(0.01f);
  EXPECT_EQ(window->calls.back(), "show");

  handler->EnterWindowed(1024, 576);
  EXPECT_FALSE(window->fullscreen);
  EXPECT_EQ(window->width, 1024);
  EXPECT_EQ(hooks.resets.back(), "1024x576 window");
  // A command-line size overrides what EnterWindowed is given.
  util::ScreenMetrics::Instance().SetOffsets(30, 40);
  handler->SetSize(800, 600);
  handler->EnterWindowed(1366, 768);
  EXPECT_EQ(hooks.resets.back(), "800x600 window");
  // SetSize and the EnterWindowed after it leave the horizontal offset alone but bring the
  // vertical one to 0.
  EXPECT_EQ(util::ScreenMetrics::Instance().offsetX, 30);
  EXPECT_EQ(util::ScreenMetrics::Instance().offsetY, 0);
}

TEST_F(WindowHandlerTest, TurningTheDesktopKeepsTheWindowLandscape) {
  Open();
  window->desktop = {1080, 1920, 32};
  window->PushSimple(WindowEventType::kDisplayChanged);
  handler->PumpMessages(0.01f);
  EXPECT_TRUE(log.Contains("Orientation has changed!!"));
  EXPECT_TRUE(log.Contains("Updating window orientation..."));
  EXPECT_FALSE(handler->IsOrientationPending());
  // The desktop is now 1080 wide, narrower than the window, and still the display is reset to 1366
  // x 768 rather than to a turned 768 x 1366. The pending change is settled within the pump that
  // reported it.
  EXPECT_EQ(hooks.resets.back(), "1366x768 window");
}

TEST_F(WindowHandlerTest, SaveFolderAndItsFailure) {
  // Asking for the folder also creates it, with its parent levels, and the path ends in a slash so
  // that a file name can be appended directly.
  const std::string folder = handler->GetSaveFolder();
  EXPECT_EQ(folder, data.Path() + "/Quarrow/Game/SE/");
  struct stat st {};
  EXPECT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));

  // A file stands where the folder should be.
  const std::string blocker = data.Write("blocked/Quarrow", "not a folder");
  platform::SetUserDataFolderOverride(data.Path() + "/blocked");
  // An empty string is the sign of failure; callers have to check for it before they append a file
  // name.
  EXPECT_EQ(handler->GetSaveFolder(), "");
  EXPECT_TRUE(log.Contains("Unable to create path for savegame: ", MSG_ERROR));
  EXPECT_FALSE(log.Contains("Unable to create path", MSG_FATAL)) << "the game goes on without the folder";
  EXPECT_TRUE(log.Contains("Savegame Error: Error creating savegame folder!"));
}

TEST_F(WindowHandlerTest, SystemLanguage) {
  struct Case {
    const char* lang;
    const char* missing;
    const char* answer;
  };
  // The part before the underscore decides: "de_DE.UTF-8" gives german. An unsupported language,
  // the "C" locale and a language whose file is missing all fall back to english.
  const Case cases[] = {{"de_DE.UTF-8", "none", "german"},    {"sv_SE", "none", "swedish"},
                        {"pt_BR.UTF-8", "none", "portuguese"}, {"fi_FI", "none", "english"},
                        {"C", "none", "english"},              {"fr_FR", "french", "english"}};
  const char* savedAll = std::getenv("LC_ALL");
  const char* savedMessages = std::getenv("LC_MESSAGES");
  // The values are copied because the pointer from getenv may go stale as soon as the environment
  // is changed.
  const std::optional<std::string> all = savedAll ? std::optional<std::string>(savedAll) : std::nullopt;
  const std::optional<std::string> messages =
      savedMessages ? std::optional<std::string>(savedMessages) : std::nullopt;
  // By the usual locale rules both variables outrank LANG, so they have to be out of the way for
  // the cases to take effect.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  const char* savedLang = std::getenv("LANG");
  const std::optional<std::string> lang = savedLang ? std::optional<std::string>(savedLang) : std::nullopt;
  for (const Case& c : cases) {
    setenv("LANG", c.lang, 1);
    hooks.missingLanguage = c.missing;
    // EXPECT rather than ASSERT: a failed case must not leave the function before the environment
    // is put back below.
    EXPECT_EQ(handler->GetOSLanguage(), c.answer) << c.lang;
  }
  if (lang) setenv("LANG", lang->c_str(), 1);
  else unsetenv("LANG");
  if (all) setenv("LC_ALL", all->c_str(), 1);
  if (messages) setenv("LC_MESSAGES", messages->c_str(), 1);
}

TEST_F(WindowHandlerTest, OnlyWebAddressesAreOpened) {
  std::vector<std::string> opened;
  platform::SetUrlLauncherForTest([&](const std::vector<std::string>& argv) {
    // The address is the launcher's argument at index 1, after the command itself.
    opened.push_back(argv[1]);
    return true;
  });
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf /", ""}) {
    // Clearing the log for each address makes every one of them produce its own warning; otherwise
    // the first would satisfy all the checks.
    log.Clear();
    handler->OpenURL(address);
    EXPECT_TRUE(log.Contains("Refused to open an address that is not a web address", MSG_WARNING)) << address;
  }
  handler->OpenURL("https://example.com/more");
  // The launcher refers to the local vector opened, so it is taken out before that vector goes out
  // of scope.
  platform::SetUrlLauncherForTest(nullptr);
  // Only the web address got as far as the launcher; the refused ones were stopped before it.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/more"}));
}

TEST_F(WindowHandlerTest, TitleAndWallpaper) {
  Open();
  handler->SetTitle(u"Caf\u00e9");
  // The title is given as UTF-16 and kept as UTF-8, where U+00E9 takes the two bytes C3 A9.
  EXPECT_EQ(window->title, "Caf\xC3\xA9");
  EXPECT_EQ(handler->GetTitle(), "Caf\xC3\xA9");
  // Emptying the window's own title shows that RefreshTitle sends the one the handler has stored.
  window->title.clear();
  handler->RefreshTitle();
  EXPECT_EQ(window->title, "Caf\xC3\xA9");
  std::string used;
  EXPECT_FALSE(handler->SetWallpaper("bonus\\wall.jpg", used));
  // The path is filled in even though the call fails, with the backslash turned into a slash. The
  // tail compared is 15 characters long, the length of "/bonus/wall.jpg".
  EXPECT_EQ(used.substr(used.size() - 15), "/bonus/wall.jpg");
  EXPECT_TRUE(log.Contains("wallpaper", MSG_WARNING));
}

}  // namespace

namespace {

TEST_F(WindowHandlerTest, EdgeScrollingReadsThePointerThroughTheHandler) {
  // The handler registers itself as the pointer source when constructed, so the source is there
  // before any window is open.
  const math::ScrollPointerSource* source = math::Scrolling::GetPointerSource();
  ASSERT_NE(source, nullptr);
  Open();
  // Integer division gives pixel 341, and 341 / 1366 is about 0.2496, within the tolerance of
  // 0.25.
  window->PushMove(1366 / 4, 768 / 2);
  handler->PumpMessages(0.01f);
  EXPECT_NEAR(source->GetPointerPosition().x, 0.25f, 0.001f);
  EXPECT_FALSE(source->IsFullscreenFourThree()) << "windowed";
  handler->SetFullscreenFlag(true);
  EXPECT_FALSE(source->IsFullscreenFourThree()) << "a wide desktop takes the wide pick";
  // Destroying the handler also withdraws the pointer source, so scrolling is not left with a
  // pointer to a dead object. The source variable must not be used after this.
  handler.reset();
  EXPECT_EQ(math::Scrolling::GetPointerSource(), nullptr);

  auto regular = std::make_unique<platform::ScriptedWindow>();
  // 1024 x 768 is a 4:3 desktop. It is set before the handler is constructed, which is when the
  // desktop's shape is determined.
  regular->desktop = {1024, 768, 32};
  WindowHandlerNative fourThree(std::move(regular));
  fourThree.SetAppFolderName("FourThree");
  ASSERT_TRUE(fourThree.CreateMainWindow("Game", "Game", 0, 0, 1366, 768));
  fourThree.SetFullscreenFlag(true);
  EXPECT_TRUE(math::Scrolling::GetPointerSource()->IsFullscreenFourThree());
}

}  // namespace

namespace {

TEST_F(WindowHandlerTest, TheRendererPlacesTheWindowAtTheDisplaySize) {
  Open();
  // The renderer centres a window it has no position for.
  handler->PlaceWindow(800, 600, false, true);
  EXPECT_EQ(window->width, 800);
  // 560 pixels from the left; the handler's stored position has to agree with the window's.
  EXPECT_EQ(window->rectX, (1920 - 800) / 2);
  EXPECT_EQ(handler->GetWindowX(), (1920 - 800) / 2);
  handler->PlaceWindow(1920, 1080, true, false);
  EXPECT_TRUE(window->fullscreen);
  EXPECT_EQ(handler->GetWindowX(), 0);
  handler->PlaceWindow(1920, 1080, true, false);
  // The second full-screen request adds no call: size and mode are the same as before. Centring
  // appears as a separate call after "windowed".
  EXPECT_EQ(window->calls, (std::vector<std::string>{"create", "windowed", "centre", "fullscreen"}))
      << "an unchanged full screen is left alone";
}

// A window the player moved stays where it is when the display is reset in
// windowed mode (a new size, a lost device); only the renderer's centring
// moves it.
TEST_F(WindowHandlerTest, WindowedResetsKeepAWindowThePlayerMoved) {
  Open();
  // Writing the rectangle directly stands for the player dragging the window; the handler gets no
  // event about it.
  window->rectX = 100;
  window->rectY = 50;
  handler->EnterWindowed(1024, 576);
  EXPECT_EQ(window->width, 1024);
  EXPECT_EQ(window->height, 576);
  EXPECT_EQ(window->rectX, 100);
  EXPECT_EQ(window->rectY, 50);
  // The handler has taken over the window's actual position, not kept the centred one from
  // opening.
  EXPECT_EQ(handler->GetWindowX(), 100);
  EXPECT_EQ(handler->GetWindowY(), 50);
  ASSERT_TRUE(handler->RestoreDevice());
  EXPECT_EQ(window->rectX, 100);
  EXPECT_EQ(window->rectY, 50);
  handler->PlaceWindow(1024, 576, false, false);
  EXPECT_EQ(window->rectX, 100);
  // Searching to the end of the list without a match shows that none of the resets so far centred
  // the window.
  EXPECT_EQ(window->calls.end(), std::find(window->calls.begin(), window->calls.end(), "centre"));
  // With the last argument true the player's position is given up: (1920 - 1024) / 2 = 448 and
  // (1080 - 576) / 2 = 252.
  handler->PlaceWindow(1024, 576, false, true);
  EXPECT_EQ(window->rectX, (1920 - 1024) / 2);
  EXPECT_EQ(window->rectY, (1080 - 576) / 2);
}

}  // namespace
