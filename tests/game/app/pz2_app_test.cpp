// The game's application: its save-file name, its frame pacing, its log
// outputs and the program's arguments.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/console.h"
#include "app/console_fonts.h"
#include "app/window_cursor.h"
#include "base/log.h"
#include "common/temp_dir.h"
#include "core/scripthelper.h"
#include "core/timer.h"
#include "dialog/dialog_data.h"
#include "game/app/pz2_app.h"
#include "game/app/pz2_entry.h"
#include "game/app/pz2_handler.h"
#include "game/app/pz2_sys_opt.h"
#include "gameflow/achievements.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/root/hom_framework.h"
#include "platform/clock.h"
#include "platform/system/folders.h"
#include "platform/window/scripted_window.h"
#include "res/archive_writer.h"
#include "res/game_rms.h"
#include "res/vfs.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"
#include "vfx/vfx_splash.h"

namespace {

// Runs the application against a clock the test moves by hand, a scripted window and a temporary
// working folder, so that pacing, saving, archive mounting and start-up can be checked to the
// millisecond. Most tests build an app, bring its window to the front, then advance the clock and
// call the frame methods, reading results from process-wide objects such as the frame timer, the
// log and the file system. Because that state outlives a single app, the fixture saves or resets
// part of it, and tests that change more put it back themselves. Tests with several rows delete
// the app, clear its pointer and close the log before the next row.
class PZ2AppTest : public ::testing::Test {
 protected:
  // The fake clock has to be installed before the timer is restarted, or the timer would take its
  // starting point from the real clock. The log masks are saved because building an app changes
  // them for the whole process.
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(root_.Path());
    platform::SetUserDataFolderOverride(root_ / "userdata");
    platform::SetClock(&clock_);
    clock_.Set(50.0);
    util::Timer::RestartClock();
    PZ2App::ResetPacing();
    for (int level = 0; level < 8; ++level) masks_[level] = util::Log::Instance().GetLevelOutputs(level);
  }
  // The app goes first, while the clock, folders and log it was built with are still in place. The
  // clock is taken out before the timer restarts, so the timer no longer refers to a fixture
  // member about to be destroyed. The working folder is moved back before the temporary one is
  // removed.
  void TearDown() override {
    delete app_;
    util::Log::Instance().Close();
    for (int level = 0; level < 8; ++level) util::Log::Instance().SetLevelOutputs(level, masks_[level]);
    util::Timer::Instance().SetMaxDelta(util::Timer::kDefaultMaxDelta);
    PZ2App::ResetPacing();
    platform::SetClock(nullptr);
    util::Timer::RestartClock();
    platform::SetUserDataFolderOverride("");
    std::filesystem::current_path(saved_);
  }

  // The window pointer is taken before the move, since the handler owns the window afterwards;
  // window_ is only borrowed, to let a test change the focus. Only app_ is deleted by the fixture,
  // so a test calling this again must delete the previous app first.
  PZ2App& MakeApp() {
    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    handler_ = new PZ2Handler(std::move(window));
    app_ = new PZ2App(handler_, "", root_ / "pz2.log");
    return *app_;
  }

  // The window opened and in front, and the game's states registered: the
  // frames are paced from here on.
  void StartPacing() {
    // The order counts: the handler learns that the window is in front only when messages are
    // pumped, and the app counts as started only after ProcessAppWarnings.
    ASSERT_TRUE(handler_->CreateMainWindow("t", "t", 0, 0, 1366, 768));
    handler_->PumpMessages(0.0f);
    ASSERT_TRUE(handler_->IsActive());
    app_->ProcessAppWarnings();
    ASSERT_TRUE(app_->IsStarted());
  }

  testing_util::TempDir root_;
  std::filesystem::path saved_;
  platform::FakeClock clock_;
  platform::ScriptedWindow* window_ = nullptr;
  PZ2Handler* handler_ = nullptr;
  PZ2App* app_ = nullptr;
  // One output mask for each log level from 0 to 7, as found before the test.
  uint32_t masks_[8] = {};
};

TEST_F(PZ2AppTest, TheSaveFileIsNamedAfterTheConfiguredSaveName) {
  struct Case {
    const char* config;
    const char* file;
  };
  // A configuration without a save name falls back to the built-in one, whereas a name given as
  // empty drops the suffix and its underscore: '' gives pz2.rms, 'x' gives pz2_x.rms.
  const Case cases[] = {
      {"", "pz2_quarrow.rms"},
      {"Config = { SaveFile = '' }", "pz2.rms"},
      {"Config = { SaveFile = 'x' }", "pz2_x.rms"},
  };
  for (const Case& c : cases) {
    root_.Write("config.ini", c.config);
    PZ2App& app = MakeApp();
    app.LoadConfig("config.ini");
    EXPECT_EQ(app.SaveFileName(), c.file);
    ASSERT_NE(app.GetStore(), nullptr);
    EXPECT_EQ(std::filesystem::path(app.GetStore()->GetSavePath()).filename(), c.file);
    // The game's store: chunked, with its own volume defaults, and the
    // game's cheat name as the store's setting.
    EXPECT_TRUE(app.GetStore()->UseChunkedFormat());
    EXPECT_FLOAT_EQ(app.GetStore()->DefaultMusicVolume(), 70.0f);
    EXPECT_EQ(GameRMS::CheatProfileName(), "") << "no cheat code unless the configuration names one";
    // The pointer is cleared because TearDown deletes it again, which does nothing on null.
    // Closing the log lets the next app start afresh on the same log path.
    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
  }
}

// The masks are read in two stages: first as SetupLogOutputs leaves them, then after the app's
// constructor, which cuts the start-up levels down while script messages still go to the file.
TEST_F(PZ2AppTest, TheGameSilencesItsStartUpChatter) {
  SetupLogOutputs();
  util::Log& log = util::Log::Instance();
  EXPECT_EQ(log.GetLevelOutputs(MSG_ERROR), util::Log::kToFile);
  EXPECT_EQ(log.GetLevelOutputs(MSG_FATAL), 0x22u);
  EXPECT_EQ(log.GetLevelOutputs(MSG_BADDATA), 0x42u);
  MakeApp();
  EXPECT_EQ(log.GetLevelOutputs(MSG_INIT), 0x01u);
  EXPECT_EQ(log.GetLevelOutputs(MSG_LOAD), 0x01u);
  EXPECT_EQ(log.GetLevelOutputs(MSG_COMMENT), 0x01u);
  EXPECT_EQ(log.GetLevelOutputs(MSG_SCRIPT), util::Log::kToFile);
  EXPECT_TRUE(app_->GetLoadingFramesOff());
}

TEST_F(PZ2AppTest, NoPacingBeforeTheStatesAreRegistered) {
  MakeApp();
  // 0.2 is a marker: it differs from the steps pacing sets in these tests (0.015, 0.0625 and 0.1),
  // so finding it unchanged shows that PaceFrame left the timer alone.
  util::Timer::Instance().SetMaxDelta(0.2f);
  app_->PaceFrame();
  EXPECT_FLOAT_EQ(util::Timer::Instance().GetMaxDelta(), 0.2f);
}

// The running average starts at 0.015 s and takes in a twentieth of each new frame. The half
// second counts as 0.1, so the average becomes 0.95 * 0.015 + 0.05 * 0.1 = 0.01925, while the
// largest step is held at the 0.015 from before the spike.
TEST_F(PZ2AppTest, ASlowFrameHoldsTheTimeStepAtTheAverage) {
  MakeApp();
  StartPacing();
  app_->PaceFrame();  // takes the clock as the previous reading
  clock_.Advance(0.5);
  app_->PaceFrame();
  // Capped to 0.1; a spike: the largest step becomes the old average.
  EXPECT_FLOAT_EQ(util::Timer::Instance().GetMaxDelta(), 0.015f);
  EXPECT_NEAR(PZ2App::GetAverageFrameTime(), 0.01925f, 1e-6f);
  // An ordinary frame opens the step again.
  clock_.Advance(0.016);
  // 16 ms is no spike against an average of about 19 ms, so the limit returns to its ordinary 1/16
  // s.
  app_->PaceFrame();
  EXPECT_FLOAT_EQ(util::Timer::Instance().GetMaxDelta(), 0.0625f);
}

// The game's application with the display's answers under the test's control.
class DisplayApp : public PZ2App {
 public:
  using PZ2App::PZ2App;
  bool DisplayPacesFrames() override { return displayWaits; }
  int32_t DisplayRefreshRate() override { return refreshRate; }
  bool displayWaits = false;
  // Zero means the rate is unknown, in which case frames are held to 60 a second.
  int32_t refreshRate = 0;
};

// Each row gives the time a frame spends on its own work and the time between frames that must
// result once PaceFrame has slept. The last row covers a display that claims to wait but returns
// after 1 ms: the claim alone must not switch the sleep off.
TEST_F(PZ2AppTest, FramesAreHeldToTheRefreshRateUnlessTheDisplayWaits) {
  struct Case {
    const char* what;
    bool displayWaits;
    int32_t refreshRate;
    double work;       // the frame's own time, the display's wait included
    double perFrame;   // the time between frames it must come to
  };
  const Case cases[] = {
      {"no vertical sync, the rate unknown: 60 a second", false, 0, 0.001, 1.0 / 60.0},
      {"no vertical sync on a 75 Hz display", false, 75, 0.001, 1.0 / 75.0},
      {"a slow frame is not slept after", false, 60, 0.030, 0.030},
      {"the display's vertical sync waits", true, 60, 1.0 / 60.0, 1.0 / 60.0},
      {"a sync granted but returning at once", true, 60, 0.001, 1.0 / 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pacing figures are static and outlive the app, so without this a row would start from
    // the average the previous row left behind.
    PZ2App::ResetPacing();
    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    handler_ = new PZ2Handler(std::move(window));
    auto* app = new DisplayApp(handler_, "", root_ / "pz2.log");
    // Kept in the fixture as well, so that TearDown deletes the app when an assertion ends the
    // test early.
    app_ = app;
    app->displayWaits = c.displayWaits;
    app->refreshRate = c.refreshRate;
    StartPacing();
    // Twenty frames go unmeasured, to let the averages settle before the clock is read.
    for (int i = 0; i < 20; ++i) {
      clock_.Advance(c.work);
      app_->PaceFrame();
    }
    const double start = clock_.Now();
    for (int i = 0; i < 200; ++i) {
      clock_.Advance(c.work);
      app_->PaceFrame();
    }
    // The clock moves by the work and by what the app sleeps, so the mean shows the sleep. At 60
    // Hz with 1 ms of work, 15.67 ms remain, the sleep is 16 ms and the frame comes to 17 ms,
    // inside the allowed 16.67 to 17.67.
    const double perFrame = (clock_.Now() - start) / 200.0;
    // Sleeps are whole milliseconds rounded up: never shorter than the
    // period, and less than a millisecond longer.
    EXPECT_GE(perFrame, c.perFrame - 1e-9);
    EXPECT_LT(perFrame, c.perFrame + 0.001);
    // Picks out the row whose own 16.7 ms already fill the period. The other row with displayWaits
    // set works for only 1 ms and does need the sleep, so it is left out here.
    if (c.displayWaits && c.work > 0.01) {
      EXPECT_FLOAT_EQ(PZ2App::GetSleepAmount(), 0.0f);
    }
    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
  }
}

// Without forced vertical sync the adaptive sleep moves by a fifth of the
// gap between the 4 ms target and the running average each frame: from a
// 1 ms average it grows by 0.6 ms, and on a display faster than the target
// (360 Hz) short frames lengthen towards 4 ms. With "ForceVSync" on (the
// default) it never sleeps, and frames stay at the display's rate.
TEST_F(PZ2AppTest, WithoutForcedVerticalSyncShortFramesStretchTowardsTheTarget) {
  struct Case {
    const char* config;
    bool forced;
    double lowest, highest;  // the time between frames it comes to
  };
  // The first range lies around the 4 ms target. The second starts at the 2.78 ms period of 360 Hz
  // and leaves 1 ms for rounding: 1 ms of work leaves 1.78 ms, slept as 2, which makes a frame of
  // 3 ms.
  const Case cases[] = {
      {"Config = { ForceVSync = false }", false, 0.0035, 0.0046},
      {"", true, 1.0 / 360.0, 1.0 / 360.0 + 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    PZ2App::ResetPacing();
    // Written before LoadConfig, which finds it by its bare name because the temporary folder is
    // the working folder. The file is rewritten for each row, so an empty text really means the
    // defaults.
    root_.Write("config.ini", c.config);
    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    handler_ = new PZ2Handler(std::move(window));
    auto* app = new DisplayApp(handler_, "", root_ / "pz2.log");
    app_ = app;
    app->LoadConfig("config.ini");
    ASSERT_NE(app->GetStore(), nullptr);
    EXPECT_EQ(app->IsVSyncForced(), c.forced);
    app->refreshRate = 360;
    StartPacing();
    app_->PaceFrame();
    // The average is set by hand, after one frame has given the pacing a previous clock reading,
    // so that a single adaptive step can be checked: (0.004 - 0.001) / 5 = 0.0006 s.
    PZ2App::SetAverageFrameTime(0.001f);
    clock_.Advance(0.001);
    app_->PaceFrame();
    EXPECT_NEAR(PZ2App::GetAdaptiveSleep(), c.forced ? 0.0f : 0.0006f, 1e-6f);
    // The sleep closes only a fifth of the gap per frame, so it needs many frames to settle; these
    // hundred are not measured.
    for (int i = 0; i < 100; ++i) {
      clock_.Advance(0.001);
      app_->PaceFrame();
    }
    const double start = clock_.Now();
    for (int i = 0; i < 200; ++i) {
      clock_.Advance(0.001);
      app_->PaceFrame();
    }
    const double perFrame = (clock_.Now() - start) / 200.0;
    EXPECT_GE(perFrame, c.lowest);
    EXPECT_LT(perFrame, c.highest);
    if (c.forced) {
      EXPECT_FLOAT_EQ(PZ2App::GetAdaptiveSleep(), 0.0f);
    }
    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
  }
}

// At a 60 Hz refresh the frames are held to it whether or not vertical sync
// is forced: the adaptive sleep adds nothing, so the game asks no more of
// the processor with "ForceVSync" off than with it on.
TEST_F(PZ2AppTest, AtTheDisplaysRateTheAdaptiveSleepAddsNothing) {
  for (const char* config : {"Config = { ForceVSync = false }", ""}) {
    SCOPED_TRACE(config);
    PZ2App::ResetPacing();
    root_.Write("config.ini", config);
    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    handler_ = new PZ2Handler(std::move(window));
    auto* app = new DisplayApp(handler_, "", root_ / "pz2.log");
    app_ = app;
    app->LoadConfig("config.ini");
    ASSERT_NE(app->GetStore(), nullptr);
    // The 16.7 ms period is well above the 4 ms target, so the average frame leaves no shortfall
    // for the adaptive sleep to fill, although the work itself takes only 1 ms.
    app->refreshRate = 60;
    StartPacing();
    for (int i = 0; i < 100; ++i) {
      clock_.Advance(0.001);
      app_->PaceFrame();
    }
    const double start = clock_.Now();
    for (int i = 0; i < 120; ++i) {
      clock_.Advance(0.001);
      app_->PaceFrame();
    }
    // The millisecond of tolerance covers sleeps rounded up to whole milliseconds: 1 ms of work
    // and 16 ms of sleep make 17 ms rather than 16.67.
    EXPECT_NEAR((clock_.Now() - start) / 120.0, 1.0 / 60.0, 0.001);
    EXPECT_FLOAT_EQ(PZ2App::GetAdaptiveSleep(), 0.0f);
    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
  }
}

// StartPacing is not used, because it would register the states; the window is only opened and
// brought to the front. Without a hold, sixty frames of 1 ms would take 0.06 s, but at 60 a second
// they must take at least a full second.
TEST_F(PZ2AppTest, SplashAndLoadingFramesAreHeldToTheRefreshRate) {
  MakeApp();
  ASSERT_TRUE(handler_->CreateMainWindow("t", "t", 0, 0, 1366, 768));
  handler_->PumpMessages(0.0f);
  ASSERT_TRUE(handler_->IsActive());
  ASSERT_FALSE(app_->IsStarted());
  util::Timer::Instance().SetMaxDelta(0.2f);
  app_->PaceFrame();
  const double start = clock_.Now();
  for (int i = 0; i < 60; ++i) {
    clock_.Advance(0.001);
    app_->PaceFrame();
  }
  EXPECT_GE(clock_.Now() - start, 1.0 - 1e-6);
  // The frame timer's step is left alone until the game's states are up.
  EXPECT_FLOAT_EQ(util::Timer::Instance().GetMaxDelta(), 0.2f);
}

TEST_F(PZ2AppTest, AnInactiveWindowCapsTheStepAndSkipsPacing) {
  MakeApp();
  StartPacing();
  // The scripted window only records the loss of focus; the handler notices it at the next pump.
  window_->focused = false;
  handler_->PumpMessages(0.0f);
  ASSERT_FALSE(handler_->IsActive());
  // Set by hand to the ordinary limit, so that the 0.1 found afterwards can only come from this
  // PaceFrame.
  util::Timer::Instance().SetMaxDelta(0.0625f);
  app_->PaceFrame();
  EXPECT_FLOAT_EQ(util::Timer::Instance().GetMaxDelta(), 0.1f);
}

// The edition is worked out anew at each call from the files in the working folder: with neither
// archive the bonus edition, with data.arc alone the standard one, with both the bonus edition
// again. The documents folder does not change with it.
TEST_F(PZ2AppTest, TheHandlerNamesTheGameFolders) {
  MakeApp();
  // No data.arc in the working folder: counted as the bonus edition.
  EXPECT_TRUE(HasBonusDataFile());
  EXPECT_EQ(handler_->GetAppFolderName(), "GlimmeroxCE");
  // A single character is enough, since the check asks whether the file is there and does not read
  // it as an archive.
  root_.Write("data.arc", "x");
  EXPECT_FALSE(HasBonusDataFile());
  EXPECT_EQ(handler_->GetAppFolderName(), "GlimmeroxSE");
  root_.Write("ce_data.arc", "x");
  EXPECT_EQ(handler_->GetAppFolderName(), "GlimmeroxCE");
  EXPECT_EQ(handler_->GetDocumentsFolderName(), "My games/Glimmerox");
  EXPECT_EQ(handler_->IconResourceId(), 101);
}

// The game's application with the system's cursor shape under the test's control.
class WaitCursorApp : public PZ2App {
 public:
  using PZ2App::PZ2App;
  bool IsWaitCursorShown() override { return wait; }
  bool wait = false;
};

// Counts the choices the cursor manager makes.
class CountingCursors : public WindowCursorManager {
 public:
  void OnChoice(const WindowCursorMap*& /*mapping*/) override { ++choices; }
  int choices = 0;
};

TEST_F(PZ2AppTest, AWaitCursorLeftUpOneAndAHalfSecondsIsReplaced) {
  auto window = std::make_unique<platform::ScriptedWindow>();
  window_ = window.get();
  handler_ = new PZ2Handler(std::move(window));
  auto* app = new WaitCursorApp(handler_, "", root_ / "pz2.log");
  app_ = app;
  root_.Write("config.ini", "Config = {}");
  app->LoadConfig("config.ini");
  ASSERT_NE(app->GetStore(), nullptr);
  ASSERT_TRUE(handler_->CreateMainWindow("t", "t", 0, 0, 1366, 768));
  handler_->PumpMessages(0.0f);
  ASSERT_TRUE(handler_->IsActive());
  CountingCursors cursors;
  cursors.AddCursor("arrow", "arrow", 1, "", 0);
  app->wait = true;

  // With the game's own cursors the wait cursor is none of its business.
  app->GetStore()->SetUseSystemCursor(false);
  // Five seconds, far beyond the limit, so the zero below comes from the setting and not from too
  // short a wait.
  for (int i = 0; i < 20; ++i) app->WatchWaitCursor(0.25f);
  EXPECT_EQ(cursors.choices, 0);

  app->GetStore()->SetUseSystemCursor(true);
  // This switch belongs to the whole process, so the end of the test turns it on again.
  WindowCursor::Instance().SetCustomEnabled(false);
  // Six quarters make exactly 1.5, with no rounding in a float, so this tests the limit itself:
  // the cursor is replaced only once the time is above it.
  for (int i = 0; i < 6; ++i) app->WatchWaitCursor(0.25f);
  EXPECT_EQ(cursors.choices, 0) << "1.5 s is still patience";
  app->WatchWaitCursor(0.25f);
  EXPECT_EQ(cursors.choices, 1) << "past 1.5 s the cursor is applied again";

  // A frame without the wait cursor starts the count again.
  for (int i = 0; i < 5; ++i) app->WatchWaitCursor(0.25f);
  app->wait = false;
  app->WatchWaitCursor(0.25f);
  app->wait = true;
  for (int i = 0; i < 6; ++i) app->WatchWaitCursor(0.25f);
  EXPECT_EQ(cursors.choices, 1);
  app->WatchWaitCursor(0.25f);
  EXPECT_EQ(cursors.choices, 2);

  // Nothing is counted while the window is in the background.
  window_->focused = false;
  handler_->PumpMessages(0.0f);
  ASSERT_FALSE(handler_->IsActive());
  for (int i = 0; i < 20; ++i) app->WatchWaitCursor(0.25f);
  EXPECT_EQ(cursors.choices, 2);
  WindowCursor::Instance().SetCustomEnabled(true);
}

// A font manager holding one font, "smallfont".
class OneFont : public shell::FontService {
 public:
  class Font : public shell::FontRef {
   public:
    math::Vec2 Measure(const std::string& /*text*/) override { return {}; }
    float GetLineHeight() override { return 0.02f; }
    void Draw(const std::string&, const math::Vec2&, float, uint32_t, uint32_t) override {}
  };
  // Any other name gets null, so the test passes only if the app asks for this font by name.
  shell::FontRef* Find(const std::string& name) override { return name == "smallfont" ? &font : nullptr; }
  shell::FontRef* GetDefault() override { return defaultFont; }
  void SetDefault(shell::FontRef* f) override { defaultFont = f; }
  Font font;
  shell::FontRef* defaultFont = nullptr;
};

TEST_F(PZ2AppTest, TheSmallFontIsTheDefaultWhenTheFontsNameNone) {
  OneFont fonts;
  shell::SetFontService(&fonts);
  MakeApp();
  EXPECT_TRUE(app_->InitFonts());
  EXPECT_EQ(fonts.defaultFont, &fonts.font);
  // The service is a process-wide pointer to a local object, so it has to be cleared before the
  // test returns.
  shell::SetFontService(nullptr);
}

// The game's application with the keep-awake calls counted.
class AwakeApp : public PZ2App {
 public:
  using PZ2App::PZ2App;
  void KeepDisplayAwake() override { ++calls; }
  int calls = 0;
};

TEST_F(PZ2AppTest, FullScreenPlayKeepsTheDisplayAwakeOncePerFifteenSeconds) {
  auto window = std::make_unique<platform::ScriptedWindow>();
  window_ = window.get();
  handler_ = new PZ2Handler(std::move(window));
  auto* app = new AwakeApp(handler_, "", root_ / "pz2.log");
  app_ = app;
  // Before the states are up nothing is kept awake.
  handler_->SetFullscreenFlag(true);
  // Twenty seconds, more than one full interval, so the zero shows that an app not yet started
  // makes no call.
  for (int i = 0; i < 40; ++i) app->RunChores(0.5f);
  EXPECT_EQ(app->calls, 0);
  StartPacing();
  struct Case {
    const char* what;
    bool fullscreen;
    bool focused;
    float seconds;
    int calls;
  };
  // With the window both full screen and in front, the expected count is the number of whole 15 s
  // intervals: 14.5 s gives 0, 15 s gives 1 and 45 s gives 3. Losing either condition gives 0
  // however long it lasts.
  const Case cases[] = {
      {"14.5 s of full screen", true, true, 14.5f, 0},
      {"15 s of full screen", true, true, 15.0f, 1},
      {"45 s of full screen", true, true, 45.0f, 3},
      {"60 s in a window", false, true, 60.0f, 0},
      {"60 s of full screen in the background", true, false, 60.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PZ2App::ResetPacing();
    handler_->SetFullscreenFlag(c.fullscreen);
    window_->focused = c.focused;
    handler_->PumpMessages(0.0f);
    app->calls = 0;
    // Runs one half-second chore per half second of the row: 29 for 14.5 s and 30 for 15 s. The
    // added quarter keeps the end test half a step away from the boundary, so rounding cannot add
    // or drop a frame.
    for (float t = 0.0f; t + 0.25f <= c.seconds + 1e-4f; t += 0.5f) app->RunChores(0.5f);
    EXPECT_EQ(app->calls, c.calls);
  }
}

TEST_F(PZ2AppTest, TheArchivesMountedDecideTheBonusContent) {
  // An archive of one file, as the build packs them.
  const auto pack = [&](const char* name) {
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open(root_ / name));
    const std::string bytes = "x = 1";
    ASSERT_TRUE(writer.Add(std::string(name) + ".lua", bytes.data(), static_cast<uint32_t>(bytes.size())));
    ASSERT_TRUE(writer.Finish());
  };
  struct Case {
    const char* what;
    bool data;
    bool bonus;
    bool missing;       // IsDataArchiveMissing
    bool bonusContent;  // HasBonusContent
    size_t archives;
  };
  // The bonus archive counts only beside data.arc. Without data.arc nothing is mounted and the
  // game runs from loose files, which count as having the bonus content, so the second row gives
  // the same answers as the first.
  const Case cases[] = {
      {"loose files", false, false, true, true, 0},
      {"the bonus archive without data.arc is not mounted", false, true, true, true, 0},
      {"data.arc alone", true, false, false, false, 1},
      {"data.arc and the bonus archive", true, true, false, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one folder, so archives left by the previous row have to go first.
    std::filesystem::remove(root_ / "data.arc");
    std::filesystem::remove(root_ / "ce_data.arc");
    if (c.data) {
      ASSERT_NO_FATAL_FAILURE(pack("data.arc"));
    }
    if (c.bonus) {
      ASSERT_NO_FATAL_FAILURE(pack("ce_data.arc"));
    }
    // Mounted archives and the compiled-script switch belong to the process, not to the app, and
    // deleting the app is not relied on to undo them. The same reset follows the last row.
    vfs::FileSystem::Instance().UnmountAll();
    script::SetPrecompiledScripts(false);
    PZ2App& app = MakeApp();
    EXPECT_EQ(app.MountArchives(), c.data);
    EXPECT_EQ(app.IsDataArchiveMissing(), c.missing);
    EXPECT_EQ(app.HasBonusContent(), c.bonusContent);
    EXPECT_EQ(script::GetPrecompiledScripts(), c.data) << "compiled scripts are looked for in the archive only";
    EXPECT_EQ(vfs::FileSystem::Instance().GetArchiveCount(), c.archives);
    // The save folder's edition agrees, before anything is mounted.
    EXPECT_EQ(HasBonusDataFile(), c.bonusContent);
    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
  }
  vfs::FileSystem::Instance().UnmountAll();
  script::SetPrecompiledScripts(false);
}

TEST_F(PZ2AppTest, TheSizeOnTheCommandLineNeedsTwoValuesAboveZero) {
  struct Case {
    const char* line;
    int32_t width;
    int32_t height;
  };
  // The two values stand or fall together: one that is missing, zero or negative leaves both at 0,
  // so "-size 800 -1" does not keep the 800.
  const Case cases[] = {
      {"-size 800 600", 800, 600}, {"-size 800", 0, 0},   {"-size 0 600", 0, 0},
      {"-size 800 -1", 0, 0},      {"-size -1 -1", 0, 0}, {"", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MakeApp();
    PZ2ApplyCommandLine(c.line, handler_);
    // The same call without a handler must simply do nothing; the size checked below is the one
    // from the call before.
    PZ2ApplyCommandLine(c.line, nullptr);
    EXPECT_EQ(handler_->GetCmdWidth(), c.width);
    EXPECT_EQ(handler_->GetCmdHeight(), c.height);
    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
  }
}

TEST_F(PZ2AppTest, TheVersionTextGoesToTheLoadedVersionPanels) {
  ui::UIManager& ui = ui::UIManager::Instance();
  // The manager is shared by the process, so panels from other tests are cleared first and these
  // at the end.
  ui.Reset();
  auto* menu = new ui::UIWidget("MAIN_MENU");
  // The child is spelled with a capital here and without one on the settings panel, and both must
  // receive the text.
  ui::UIWidget* menuVersion = menu->AddChild(std::make_unique<ui::UIWidget>("Version"));
  auto* settings = new ui::UIWidget("settings");
  ui::UIWidget* settingsVersion = settings->AddChild(std::make_unique<ui::UIWidget>("version"));
  auto* game = new ui::UIWidget("game_screen");
  ui::UIWidget* gameVersion = game->AddChild(std::make_unique<ui::UIWidget>("version"));
  for (ui::UIWidget* panel : {menu, settings, game}) ui.AddPanel(panel);
  MakeApp().SetVersionWidgets(1, 0);
  EXPECT_EQ(menuVersion->GetText(), "Version 1.0");
  EXPECT_EQ(settingsVersion->GetText(), "Version 1.0");
  EXPECT_EQ(gameVersion->GetText(), "") << "only the credits, the main menu and the settings";
  ui.Reset();
}

TEST_F(PZ2AppTest, TheGamesRegistrationsComeAfterTheFrameworksAndASecondRunAddsNothing) {
  root_.Write("config.ini", "Config = {}");
  struct Case {
    const char* what;
    bool dataArchive;
    bool achievements;
  };
  const Case cases[] = {{"loose files: the bonus edition", false, true}, {"data.arc alone", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(root_ / "data.arc");
    if (c.dataArchive) {
      // An archive finished without any entry is enough to be mounted and to count as data.arc
      // alone.
      vfs::ArchiveWriter writer;
      ASSERT_TRUE(writer.Open(root_ / "data.arc"));
      ASSERT_TRUE(writer.Finish());
    }
    vfs::FileSystem::Instance().UnmountAll();
    // These three are set to values other than the game's own, so the checks after RegisterContent
    // show that it changed them and that they were not already right.
    vfx::SplashDefaultImage() = "img/circle.png";
    cutscene::DialogCharAnimData::SetDefaultEnterAnim("");
    hom::HOMRoomCache::Instance().SetPerStateMode(false);
    // The framework is made before the policy, whose RegisterContent adds the game's actions
    // behind the framework's keywords.
    auto framework = std::make_unique<hom::HOMFramework>();
    auto policy = std::make_unique<PZ2SysOpt>();
    policy->Init();
    PZ2App& app = MakeApp();
    app.LoadConfig("config.ini");
    app.MountArchives();
    auto* achievements = dynamic_cast<Achievements*>(app.GetAchievements());
    ASSERT_NE(achievements, nullptr);

    policy->RegisterContent();
    EXPECT_EQ(!achievements->disabled, c.achievements);
    EXPECT_TRUE(hom::HOMRoomCache::Instance().IsPerStateMode());
    EXPECT_EQ(vfx::SplashDefaultImage(), "");
    EXPECT_EQ(cutscene::DialogCharAnimData::GetDefaultEnterAnim(), "fadein");
    EXPECT_EQ(cutscene::DialogCharAnimData::GetDefaultLeaveAnim(), "fadeout");
    // The game's actions stand after the framework's keywords, the indicator last.
    const std::vector<std::string> keywords = hom::HOMActionFactory::Instance().GetKeywords();
    ASSERT_FALSE(keywords.empty());
    EXPECT_EQ(keywords.back(), "SET_INDICATOR");
    const size_t handlers = console::Console::Instance().GetCommandHandlers().size();

    // Every completed loading registers again: nothing is there twice.
    policy->RegisterContent();
    EXPECT_EQ(hom::HOMActionFactory::Instance().GetKeywords(), keywords);
    EXPECT_EQ(console::Console::Instance().GetCommandHandlers().size(), handlers);
    EXPECT_EQ(!achievements->disabled, c.achievements);

    delete app_;
    app_ = nullptr;
    util::Log::Instance().Close();
    // Taken down in the reverse of the order in which they were made: the app, then the policy,
    // then the framework, so that the next row registers everything from the start.
    policy->Shutdown();
    policy.reset();
    framework.reset();
  }
  vfs::FileSystem::Instance().UnmountAll();
  // The process's own defaults back, and the dialog tables read from no data
  // here forgotten.
  vfx::SplashDefaultImage() = "img/circle.png";
  cutscene::DialogCharAnimData::SetDefaultEnterAnim("");
  cutscene::DialogCharAnimData::SetDefaultLeaveAnim("");
  cutscene::DialogSceneData::Destroy();
  cutscene::DialogCharAnimData::Destroy();
  hom::HOMRoomCache::Instance().SetPerStateMode(false);
}

TEST(ProgramArguments, DeveloperOptionsAndTheGamesCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int32_t frames;
    std::string screenshot;
    bool verbose;
    std::string commandLine;
    bool help = false;
    bool version = false;
    // -1 means that no lock was asked for, so rows that leave the option out need not mention it.
    int32_t holdLock = -1;
  };
  // The size option is accepted with one dash, two dashes or a slash and in any case, and is
  // passed on as "-size W H". Both values must be whole numbers from 1 to 16384. After --help the
  // rest is not judged, so --bogus does no harm there. A screenshot name needs a real picture
  // ending, so "png" alone is refused, while "shot.PNG" passes. For --hold-lock 7 is accepted, but
  // 8, -1 and the two-digit 00 are refused.
  const Case cases[] = {
      {{"pz2"}, true, 0, "", false, ""},
      {{"pz2", "-size", "800", "600"}, true, 0, "", false, "-size 800 600"},
      {{"pz2", "/SIZE", "800", "600"}, true, 0, "", false, "-size 800 600"},
      {{"pz2", "--size", "1", "16384"}, true, 0, "", false, "-size 1 16384"},
      {{"pz2", "--frames", "5", "-size", "1", "2", "--screenshot", "a b.jpg", "--verbose"},
       true, 5, "a b.jpg", true, "-size 1 2"},
      {{"pz2", "--help", "--bogus"}, true, 0, "", false, "", true},
      {{"pz2", "-h"}, true, 0, "", false, "", true},
      {{"pz2", "--verbose", "--version"}, true, 0, "", true, "", false, true},
      {{"pz2", "-title", "two words"}, false, 0, "", false, ""},
      {{"pz2", "-size", "0", "0"}, false, 0, "", false, ""},
      {{"pz2", "-size", "800"}, false, 0, "", false, ""},
      {{"pz2", "-size", "800", "16385"}, false, 0, "", false, ""},
      {{"pz2", "-size", "800", "7.9"}, false, 0, "", false, ""},
      {{"pz2", "-size", "-800", "600"}, false, 0, "", false, ""},
      {{"pz2", "800"}, false, 0, "", false, ""},
      {{"pz2", "--frames"}, false, 0, "", false, ""},
      {{"pz2", "--frames", "0"}, false, 0, "", false, ""},
      {{"pz2", "--frames", "ten"}, false, 0, "", false, ""},
      {{"pz2", "--screenshot"}, false, 0, "", false, ""},
      {{"pz2", "--screenshot", "shot.PNG"}, true, 0, "shot.PNG", false, ""},
      {{"pz2", "--screenshot", "shot.jpeg"}, true, 0, "shot.jpeg", false, ""},
      {{"pz2", "--screenshot", "shot.gif"}, false, 0, "", false, ""},
      {{"pz2", "--screenshot", "png"}, false, 0, "", false, ""},
      {{"pz2", "--hold-lock", "7", "--frames", "3"}, true, 3, "", false, "", false, false, 7},
      {{"pz2", "--hold-lock", "8"}, false, 0, "", false, ""},
      {{"pz2", "--hold-lock", "-1"}, false, 0, "", false, ""},
      {{"pz2", "--hold-lock", "00"}, false, 0, "", false, ""},
      {{"pz2", "--hold-lock"}, false, 0, "", false, ""},
  };
  for (const Case& c : cases) {
    // Fresh for each row, because the parser fills these in place and options from an earlier row
    // would otherwise remain.
    DevOptions dev;
    std::string commandLine;
    std::string error;
    const bool ok = ParseProgramArguments(c.args, dev, commandLine, error);
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "no arguments");
    EXPECT_EQ(ok, c.ok);
    // A refused line must come with a message. The options are not compared then, so callers
    // should not rely on what they hold after a failure.
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(dev.frames, c.frames);
    EXPECT_EQ(dev.screenshot, c.screenshot);
    EXPECT_EQ(dev.verbose, c.verbose);
    EXPECT_EQ(commandLine, c.commandLine);
    EXPECT_EQ(dev.help, c.help);
    EXPECT_EQ(dev.version, c.version);
    EXPECT_EQ(dev.holdLock, c.holdLock);
  }
}

}  // namespace
