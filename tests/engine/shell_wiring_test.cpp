// The shell's pieces as the running application connects them: the window
// handler's switch to full screen, the mouse hub and the renderer's device
// recovery, the player's system-cursor choice, the window-frame drag and the
// touch scroller's bars on the renderer.

#include <gtest/gtest.h>

#include "app/input_mouse.h"
#include "app/system_services.h"
#include "app/touch_scroll.h"
#include "app_fixture.h"
#include "audio/audio.h"
#include "audio/bass_audio.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/recording_device.h"

namespace app_test {
namespace {

namespace pg = platform::gfx;

// Forces the full-screen answer in code, so the test using it does not depend on what a store
// holds.
class FullScreenApp : public TestApp {
 public:
  using TestApp::TestApp;
  bool StartFullscreen() override { return true; }
};

// Counts deliveries and ignores positions. Creating one is enough to receive input, as the tests
// never register it by hand; it must therefore exist before the messages are pumped.
class Pointer : public input::MouseListener {
 public:
  void OnMouseMove(const math::Vec2&, const math::Vec2&) override { ++moves; }
  void OnMouseDown(const input::ButtonState&, const input::PointerState&) override { ++presses; }
  int moves = 0;
  int presses = 0;
};

class ShellWiringTest : public AppFixture {
 protected:
  FullScreenApp& MakeFullScreenApp() {
    // The raw pointer is taken before the move, because afterwards the handler holds the window
    // and the local unique_ptr is empty. The tests script the window through window_, so it is
    // valid only as long as the handler keeps that window.
    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    window_->desktop = {1920, 1080, 32};
    handler_ = new WindowHandlerNative(std::move(window));
    return Attach(new FullScreenApp(handler_, "", root_ / "pz2.log"));
  }
  // The cast is unchecked: it relies on the current device being a RecordingDevice, and on one
  // existing, so call it only after the application has started.
  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(Dx9Graphics::CurrentDevice()); }
};

// Through the renderer's own placing: a window the player moved stays where
// it is when the display is reset windowed (a lost device, a new size); one
// that comes back from full screen, where the renderer forgets its place,
// is centred again.
TEST_F(ShellWiringTest, AMovedWindowStaysOnResetsAndIsCentredAfterFullScreen) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow(1024, 576));
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(handler_->IsFullscreen()) << "a new store starts in full screen";
  // 5 differs from the centred place, which is (1920 - 1024) / 2 = 448 across and (1080 - 576) / 2
  // = 252 down, so the checks can tell centring from a return to the old position.
  window_->windowedX = window_->windowedY = 5;  // where the window stood before
  handler_->EnterWindowed(1024, 576);
  EXPECT_EQ(window_->rectX, (1920 - 1024) / 2);
  EXPECT_EQ(window_->rectY, (1080 - 576) / 2);

  // Writing the rectangle directly plays the part of the player's drag. 40 and 30 are far from the
  // centred 448 and 252, so a reset that centred again would show.
  window_->rectX = 40;
  window_->rectY = 30;
  ASSERT_TRUE(handler_->RestoreDevice());
  EXPECT_EQ(window_->rectX, 40);
  EXPECT_EQ(window_->rectY, 30);
  // The size changes while the place must not: centring 800 by 600 would have given 560 and 240
  // instead of 40 and 30.
  handler_->EnterWindowed(800, 600);
  EXPECT_EQ(window_->width, 800);
  EXPECT_EQ(window_->rectX, 40);
  EXPECT_EQ(window_->rectY, 30);

  handler_->EnterFullscreen();
  ASSERT_TRUE(handler_->IsFullscreen());
  handler_->EnterWindowed(800, 600);
  // The same call as before the switch now gives 560 and 240, so the full-screen visit alone makes
  // the difference.
  EXPECT_EQ(window_->rectX, (1920 - 800) / 2);
  EXPECT_EQ(window_->rectY, (1080 - 600) / 2);
}

TEST_F(ShellWiringTest, LeavingAndReenteringFullScreenKeepsTheApplicationsChoice) {
  FullScreenApp& app = MakeFullScreenApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.IsFullscreen());
  ASSERT_TRUE(handler_->IsFullscreen());
  // A file dialog leaves full screen for a moment and comes back.
  handler_->EnterWindowed(handler_->GetClientWidth(), handler_->GetClientHeight());
  EXPECT_FALSE(handler_->IsFullscreen());
  handler_->EnterFullscreen();
  EXPECT_TRUE(handler_->IsFullscreen());
  // The handler's mode and the application's own answer are separate states; both are checked,
  // along with the window itself, since they could drift apart during the round trip.
  EXPECT_TRUE(app.IsFullscreen());
  EXPECT_TRUE(window_->fullscreen);
}

TEST_F(ShellWiringTest, MouseInputIsDroppedWhileTheRendererRecovers) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  // The mouse hub is a single shared instance, so positions and buttons from an earlier test would
  // otherwise carry over into this one.
  input::Mouse::Instance().ResetState();
  Pointer pointer;
  window_->PushMove(100, 100);
  handler_->PumpMessages(0.01f);
  // Proves that the listener is connected; without this the unchanged counts further down would
  // also pass for a listener that never hears anything.
  EXPECT_EQ(pointer.moves, 1);

  Device().Faults().LoseDevice(100);
  Graphics* g = Graphics::Instance();
  // The renderer has to be refusing work before the input is pushed, otherwise the rest would
  // exercise ordinary delivery.
  ASSERT_FALSE(g->BeginScene());
  ASSERT_FALSE(g->CanRender());
  // Held by value, so a later change in the hub cannot alter what it is compared with.
  const math::Vec2 before = input::Mouse::Instance().GetPointer(0).position;
  window_->PushMove(600, 400);
  window_->PushButton(0, true);
  handler_->PumpMessages(0.01f);
  EXPECT_EQ(pointer.moves, 1);
  EXPECT_EQ(pointer.presses, 0);
  EXPECT_EQ(input::Mouse::Instance().GetPointer(0).position, before) << "not even the state is stored";
  EXPECT_FALSE(input::Mouse::Instance().GetPointer(0).buttons[0].down);
}

// Notes the name asked for instead of setting a cursor, so the choice can be checked without
// touching the real one.
class RecordingManager : public WindowCursorManager {
 public:
  void GetSystemCursor(const WindowCursorMap* mapping) override { systemNames.push_back(mapping->systemName); }
  std::vector<std::string> systemNames;
};

TEST_F(ShellWiringTest, TheStoredSystemCursorChoiceSelectsSystemCursors) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  RecordingManager manager;
  manager.AddCursor("pointer", "arrow", 0, "arrow", 0);
  manager.AddCursor("grab", "hand", 1, "hand", 1);
  manager.RequestCursor(1, false, false);
  manager.Update(false);
  EXPECT_TRUE(manager.systemNames.empty()) << "the game's own cursors by default";

  // The manager already exists and has updated once, so this also shows that a choice stored later
  // still takes effect.
  app.GetStore()->SetUseSystemCursor(true);
  // The request moves from 1 to 0, so the expected name is arrow, not hand.
  manager.RequestCursor(0, false, false);
  manager.Update(false);
  EXPECT_EQ(manager.systemNames, (std::vector<std::string>{"arrow"}));
}

// Stands in for the sound back end while it lives (a back end that never
// opens a device), and records the calls.
class RecordingAudio : public audio::BassAudio {
 public:
  RecordingAudio() { audio::Audio::SetInstance(this); }
  // Clears the global pointer, which would otherwise dangle once this object goes out of scope at
  // the end of the test.
  ~RecordingAudio() override { audio::Audio::SetInstance(nullptr); }
  // A copy's destructor would clear the instance while the original was still in use, hence no
  // copying.
  RecordingAudio(const RecordingAudio&) = delete;
  RecordingAudio& operator=(const RecordingAudio&) = delete;
  void PauseAll() override { calls.push_back("pause"); }
  void ResumeAll() override { calls.push_back("resume"); }
  std::vector<std::string> calls;
};

TEST_F(ShellWiringTest, DraggingTheWindowFramePausesTheSound) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  // Handles what start-up left in the queue before the recorder exists, so that only the drag's
  // calls are recorded.
  handler_->PumpMessages(0.01f);
  RecordingAudio sound;
  window_->PushSimple(platform::WindowEventType::kSizeMoveStarted);
  handler_->PumpMessages(0.01f);
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"pause"})) << "the sound pauses while the frame is dragged";
  EXPECT_TRUE(handler_->IsInSizeMove());
  EXPECT_FALSE(handler_->IsReady());
  window_->PushSimple(platform::WindowEventType::kSizeMoveEnded);
  handler_->PumpMessages(0.01f);
  // The list is never emptied between the steps, so this also rules out a second pause.
  EXPECT_EQ(sound.calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_TRUE(handler_->IsReady());
  EXPECT_TRUE(app.Tick());
}

TEST_F(ShellWiringTest, TouchScrollBarsAreOneUntexturedTriangleList) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  TouchScroll scroll;
  // Twice the view's width and its height: only the horizontal bar shows.
  scroll.SetBounds(math::Vec2(0.0f, 0.0f), math::Vec2(2.0f, 1.0f));
  // Drops whatever start-up drew, leaving the count below to the scroller alone.
  Device().ClearRecord();
  scroll.Render();
  ASSERT_EQ(Device().Draws().size(), 1u);
  const pg::RecordedDraw& draw = Device().Draws()[0];
  EXPECT_EQ(draw.type, pg::PrimitiveType::kTriangleList);
  // Two rectangles of two triangles each make 4; a vertical bar would raise the count.
  EXPECT_EQ(draw.primitiveCount, 4u) << "the frame and the fill of one bar";
  EXPECT_EQ(draw.state.texture[0], 0u);
  // The bar lies along the bottom of the screen.
  EXPECT_GT(draw.Vertex(0).y, 768.0f * 0.9f);
}

TEST_F(ShellWiringTest, TheWallpaperNamesTheLocalisedImage) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  const std::string cwd = std::filesystem::current_path().string();
  std::string used;
  // The language belongs to a shared instance, so it is put back at the end. The checks in between
  // are EXPECTs, which do not leave the function, so a failure still reaches that line.
  const std::string language = ui::UIManager::Instance().GetLanguage();
  ui::UIManager::Instance().SetLanguage("german");
  // The path is reported through used even though the call returns false. The language is added to
  // the folder, not to the file name.
  EXPECT_FALSE(handler_->SetWallpaper("bonus/wall.jpg", used));
  EXPECT_EQ(used, cwd + "/bonus_german/wall.jpg");
  ui::UIManager::Instance().SetLanguage("english");
  // English adds no suffix, and the backslash comes back as a forward slash.
  EXPECT_FALSE(SetDesktopWallpaper("bonus\\wall.jpg", used));
  EXPECT_EQ(used, cwd + "/bonus/wall.jpg");
  ui::UIManager::Instance().SetLanguage(language);
}

TEST_F(ShellWiringTest, SpriteCursorsAreDrawnByTheRendererAtThePointer) {
  std::vector<uint32_t> pixels(16 * 16, 0xFF20C020u);
  std::vector<uint8_t> png;
  ASSERT_TRUE(pg::EncodePng(pixels.data(), 16, 16, 16 * 4, true, &png));
  // Both files must be in place before Start, after which the cursor is expected to be loaded. The
  // string is built from a range because PNG data can contain zero bytes.
  root_.Write("cursors/arrow.png", std::string(png.begin(), png.end()));
  root_.Write("cursors/cursors.lua",
              "Cursors = { { Name = 'arrow', Image = 'cursors/arrow.png', OffsetX = 4, OffsetY = 2, ClipX = 8 } }\n"
              "Settings = { ForceCursors = true }\n");
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  WindowCursor& cursor = WindowCursor::Instance();
  ASSERT_NE(cursor.GetCurrent(), nullptr);
  EXPECT_EQ(cursor.GetCurrent()->name, "arrow");
  EXPECT_TRUE(cursor.IsSpriteMode());

  window_->PushMove(683, 384);
  handler_->PumpMessages(0.01f);
  cursor.Render();  // ends the frame the start-up began
  Device().ClearRecord();
  cursor.Update(0.01f);
  cursor.Render();
  ASSERT_EQ(Device().Draws().size(), 1u);
  const pg::RecordedDraw& draw = Device().Draws()[0];
  EXPECT_NE(draw.state.texture[0], 0u);
  EXPECT_EQ(draw.primitiveCount, 2u);
  // At the pointer less the hotspot, eight pixels wide (the clip) and
  // sixteen high, the picture cut at the clip.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, maxU = 0.0f;
  // Taking the extremes of all vertices keeps the checks independent of the order in which the
  // corners are sent.
  for (uint32_t i = 0; i < draw.vertexCount; ++i) {
    const pg::RecordedVertex v = draw.Vertex(i);
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
    maxU = std::max(maxU, v.u);
  }
  const math::Vec2 pointer = input::Mouse::Instance().GetPosition(0);
  // The pointer position is a fraction of the screen: 683 of 1366 is 0.5, so the left edge is
  // expected near 683 - 4 = 679, and the top near 384 - 2 = 382.
  EXPECT_NEAR(minX, pointer.x * 1366.0f - 4.0f, 1.0f);
  EXPECT_NEAR(minY, pointer.y * 768.0f - 2.0f, 1.0f);
  EXPECT_NEAR(maxX - minX, 8.0f, 0.01f);
  EXPECT_NEAR(maxY - minY, 16.0f, 0.01f);
  // The clip keeps 8 of the picture's 16 columns, so the texture coordinate ends at 8 / 16 = 0.5;
  // a value of 1 would mean the whole picture was squeezed into the narrower shape.
  EXPECT_NEAR(maxU, 0.5f, 0.001f);
}

}  // namespace
}  // namespace app_test
