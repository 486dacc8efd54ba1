// The in-game state's developer tools: the debug menu with and without
// cheats, the developer hotkeys, screenshot names and the one-frame "No UI"
// capture, the debug flags and the framed debug log.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/debug_menu.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "common/quiet_log_file.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/room_data.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/hom_tools_services.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/state/hom_cheat_hotkey.h"
#include "hom/state/hom_game_state.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"

namespace {

// The fixture only constructs this and passes it to nobody, yet flipping cheats changes the menu
// the state builds. Both answers are plain fields, so a test sets them before it enters a state.
class DevPolicy : public hom::HOMSysOpt {
 public:
  bool AreCheatsAllowed() override { return cheats; }
  bool ShowsDevMenu() override { return devMenu; }
  bool cheats = false;
  bool devMenu = true;
};

// A game state cut down so that it runs without game content: room changes report success without
// loading anything and the content tick does nothing. The screenshot callbacks only record what
// they were told, which lets a test check names and completion without looking at image files.
class DevState : public HOMGameState {
 public:
  // The name matters to the tests: it is what the hotkey records carry as their state and what the
  // debug log prints as the current state.
  DevState() : HOMGameState(nullptr, "") { SetName("game"); }
  bool ChangeRoom(const std::string&) override { return true; }
  void TickContent(float, bool) override {}
  bool CheatHotkeysAllowed() override { return hotkeys; }
  void OnScreenshotStarted(const std::string& name) override { started.push_back(name); }
  void OnScreenshotDone() override { ++done; }
  // Has to be set before Enter(), because that is when the hotkeys are registered.
  bool hotkeys = false;
  std::vector<std::string> started;
  int done = 0;
};

class GameStateDevTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    HOMPopupManager::Destroy();
    ui::UIManager::Instance().Reset();
    // Remembered before the switch to the temporary folder, since TearDown has to return there.
    previous_ = std::filesystem::current_path();
    // Without a record store screenshots go to the working folder.
    std::filesystem::current_path(dir_.Path());
    // The counter is shared by all states and outlives them, so without this reset the expected
    // file names would depend on which tests ran earlier.
    HOMGameState::ScreenshotCounter() = 0;
  }
  // The state goes first, while the managers it was entered with are still set up. The working
  // folder is left before dir_ is destroyed, because some platforms refuse to delete a current
  // folder. The UI is switched on again in case a test stopped in the middle of a "No UI" capture.
  void TearDown() override {
    state_.reset();
    std::filesystem::current_path(previous_);
    ui::UIManager::Instance().uiEnabled = true;
    HOMPopupManager::Destroy();
    RoomTest::TearDown();
  }
  // Replaces whatever state the test had, so a reference from an earlier call dangles after the
  // next one. The old state is destroyed after the new one is constructed but before the new one
  // is entered.
  DevState& Entered() {
    state_ = std::make_unique<DevState>();
    state_->Enter();
    return *state_;
  }
  // The menu's groups and how many entries each has (the exit entry left out).
  static std::map<std::string, int> Groups() {
    std::map<std::string, int> groups;
    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    for (int32_t i = 0; i < menu.GetEntryCount(); ++i) {
      const dd::DebugMenu::Entry& e = menu.GetEntry(i);
      // The exit entry is recognised by its address, not by its group or label.
      if (&e != menu.GetExitEntry()) ++groups[e.group];
    }
    return groups;
  }

  // Declared before state_, so it is destroyed after it and the state can still consult it to the
  // end.
  DevPolicy policy_;
  testing_util::TempDir dir_;
  std::filesystem::path previous_;
  std::unique_ptr<DevState> state_;
};

TEST_F(GameStateDevTest, TheMenuHasItsCheatGroupsOnlyWithCheats) {
  Entered();
  EXPECT_EQ(Groups(), (std::map<std::string, int>{
                          {"System", 9}, {"Render Debug", 8}, {"Goals and hints", 1}, {"SysInfo", 1}}));
  const dd::DebugMenu::Entry* save = dd::DebugMenu::Instance().FindEntry("Save Game", "System");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->order, HOMGameState::kDebugMenuOrder);
  EXPECT_TRUE(save->closeAfterAction);
  EXPECT_FALSE(dd::DebugMenu::Instance().FindEntry("Toggle FPS", "Render Debug")->closeAfterAction);
  // Leaving the state must remove all its entries; otherwise the second Entered() below would add
  // to the first menu and the counts would be too high.
  state_->Exit();
  EXPECT_TRUE(Groups().empty());

  // Set before entering, as the groups are chosen while the menu is built. The total rises from 19
  // entries to 29: six data tests, three room entries and one more under "Goals and hints".
  policy_.cheats = true;
  Entered();
  EXPECT_EQ(Groups(), (std::map<std::string, int>{{"System", 9},
                                                  {"Render Debug", 8},
                                                  {"Goals and hints", 2},
                                                  {"Data Tests", 6},
                                                  {"SysInfo", 1},
                                                  {"Room Debugging", 3}}));
  // The current room's label, and the orders rising in the listed order.
  dd::DebugMenu::Entry* current = dd::DebugMenu::Instance().FindEntry("Current Room", "Room Debugging");
  ASSERT_NE(current, nullptr);
  // Handed to the callback as a buffer; the returned text may point into it, so it has to live as
  // long as the result is used.
  std::string label;
  EXPECT_STREQ(current->valueCallback(label, *current, current->valueUserData), "not loaded");
  EXPECT_GT(current->order, dd::DebugMenu::Instance().FindEntry("Registered versions", "SysInfo")->order);
  state_.reset();  // a state going without its exit takes its entries along
  EXPECT_TRUE(Groups().empty());
}

// "Test data" runs the room test: every room of the table loads once with
// the data verifier listening, and its report goes to "test_room.log".
TEST_F(GameStateDevTest, TestDataLoadsEveryRoomForTheVerifierAndWritesItsReport) {
  struct Verifier : hom::HOMToolsServices {
    void VerifyRoom(hom::HOMRoom* room) override { verified.push_back(room->GetName()); }
    void ReportUnloadableRoom(const hom::RoomInfo* room) override {
      missing.push_back(room->file + " " + room->name);
    }
    void WriteReport() override { LOG(MSG_COMMENT) << "the verifier's report"; }
    std::vector<std::string> verified;
    std::vector<std::string> missing;
  } verifier;
  // The verifier is a local object, so it has to be uninstalled before the test body ends.
  hom::HOMToolsServices::Install(&verifier);
  // Both rooms are in the table but only the hall gets a file. The hall therefore loads and
  // reaches VerifyRoom, while the attic ends up in ReportUnloadableRoom.
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'attic', File = 'rooms/attic.lua' }");
  Write("rooms/hall.lua", "Layers = { }");
  policy_.cheats = true;
  Entered();
  dd::DebugMenu::Entry* test = dd::DebugMenu::Instance().FindEntry("Test data", "Data Tests");
  ASSERT_NE(test, nullptr);
  // The report lies beside the game's log.
  util::Log& log = util::Log::Instance();
  // The log is shared by the whole process, so its path is kept and restored after the action. An
  // empty path means no file was open, and then the log stays closed.
  const std::string logBefore = log.GetPath();
  log.Close();
  log.Open(dir_.Path() + "/pz2.log", false);
  test->action(test->userData, test->argument);
  log.Close();
  if (!logBefore.empty()) log.Open(logBefore, true);
  hom::HOMToolsServices::Uninstall(&verifier);
  EXPECT_EQ(verifier.verified, std::vector<std::string>{"hall"});
  EXPECT_EQ(verifier.missing, std::vector<std::string>{"rooms/attic.lua attic"});
  const std::string report = testing_util::TempDir::Read(dir_.Path() + "/test_room.log");
  EXPECT_NE(report.find("the verifier's report"), std::string::npos) << report;
}

TEST_F(GameStateDevTest, ALabelledToggleShowsItsState) {
  DevState& s = Entered();
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  dd::DebugMenu::Entry* items = menu.FindEntry("Toggle debug room items", "Render Debug");
  ASSERT_NE(items, nullptr);
  std::string label;
  EXPECT_STREQ(items->valueCallback(label, *items, items->valueUserData), "off");
  EXPECT_FALSE(s.GetDebugDraw());
  items->action(items->userData, items->argument);
  EXPECT_STREQ(items->valueCallback(label, *items, items->valueUserData), "on");
  // A room-item or room-hint bit switches debug drawing on; the rooms see it.
  EXPECT_TRUE(s.GetDebugDraw());
  EXPECT_EQ(s.GetDebugDrawMask(), HOMGameState::kDebugRoomItems);
  // Cleared by hand, so that the next toggle shows its own effect and not what the room item bit
  // left behind.
  s.SetDebugDraw(false);
  // The argument is worked out as two above that of the room items entry, not read from the widget
  // entry, so this line depends on how the flags are numbered.
  menu.FindEntry("Toggle debug widgets", "Render Debug")->action(&s, items->argument + 2);
  EXPECT_FALSE(s.GetDebugDraw()) << "the widget bit alone leaves debug drawing as it is";
}

TEST_F(GameStateDevTest, HotkeysAreRegisteredOnlyWhenTheStateAllowsThem) {
  // Compared as a difference, since the registry is shared and may already hold records of others.
  const size_t before = hom::HOMCheatHotkey::Instance().GetRecords().size();
  Entered();
  EXPECT_EQ(hom::HOMCheatHotkey::Instance().GetRecords().size(), before);
  state_->Exit();
  state_ = std::make_unique<DevState>();
  state_->hotkeys = true;
  state_->Enter();
  const auto& records = hom::HOMCheatHotkey::Instance().GetRecords();
  // K, J, T, P, Ctrl+Shift+P and the ten digits; no achievements here.
  EXPECT_EQ(records.size(), before + 15);
  EXPECT_EQ(records.back().state, "game");
  state_->Exit();
  EXPECT_EQ(hom::HOMCheatHotkey::Instance().GetRecords().size(), before);
}

TEST_F(GameStateDevTest, ScreenshotsSkipExistingNamesInTheScreenshotsFolder) {
  dir_.Write("screenshots/screenshot_0.jpg", "x");
  dir_.Write("screenshots/screenshot_1.jpg", "x");
  DevState& s = Entered();
  s.RequestScreenshot(false);
  // The first request also keeps its own UI setting, so IsScreenshotNoUI() stays false although
  // this call passes true.
  s.RequestScreenshot(true);  // ignored: one is pending
  EXPECT_EQ(s.GetScreenshotState(), HOMGameState::kScreenshotRequested);
  EXPECT_FALSE(s.IsScreenshotNoUI());
  // One shot takes two calls: the first picks the name and starts saving, the second reports
  // completion and clears the state. The counter starts at 0 and names 0 and 1 exist, so the first
  // free one is 2.
  s.TakeScreenshot();
  EXPECT_EQ(s.started, (std::vector<std::string>{"screenshots/screenshot_2.jpg"}));
  EXPECT_EQ(s.GetScreenshotState(), HOMGameState::kScreenshotSaving);
  s.TakeScreenshot();
  EXPECT_EQ(s.done, 1);
  EXPECT_EQ(s.GetScreenshotState(), HOMGameState::kScreenshotNone);
  s.RequestScreenshot(false);
  s.TakeScreenshot();
  EXPECT_EQ(s.started.back(), "screenshots/screenshot_3.jpg");
}

TEST_F(GameStateDevTest, TheNoUIScreenshotHidesTheUIForTheCapturedFrameOnly) {
  DevState& s = Entered();
  ui::UIManager& ui = ui::UIManager::Instance();
  s.Tick(0.02f);
  EXPECT_TRUE(ui.uiEnabled);
  // The UI goes off at the request itself, not at the next tick, so the frame about to be drawn is
  // already without it.
  s.RequestScreenshot(true);
  EXPECT_FALSE(ui.uiEnabled);  // the frame drawn after this tick is captured
  s.Tick(0.02f);
  EXPECT_EQ(s.started.size(), 1u);
  EXPECT_FALSE(ui.uiEnabled);
  s.Tick(0.02f);  // the capture is done: the next frame has the UI again
  EXPECT_TRUE(ui.uiEnabled);
  EXPECT_EQ(s.done, 1);
}

TEST_F(GameStateDevTest, AScreenshotFolderThatCannotBeMadeKeepsTheRequest) {
  // A plain file with the folder's name makes creating the folder fail.
  dir_.Write("screenshots", "a file in the way");
  DevState& s = Entered();
  testing_util::LogCapture log;
  s.RequestScreenshot(false);
  s.TakeScreenshot();
  EXPECT_TRUE(log.Contains("Failed to create folder 'screenshots' !!"));
  // The request stays pending and no name was handed out, so the state is not stuck in saving.
  EXPECT_EQ(s.GetScreenshotState(), HOMGameState::kScreenshotRequested);
  EXPECT_TRUE(s.started.empty());
}

TEST_F(GameStateDevTest, TheDebugLogIsFramedAndNamesTheState) {
  DevState& s = Entered();
  testing_util::LogCapture log;
  s.WriteDebugLog();
  EXPECT_TRUE(log.Contains(std::string(80, '+')));
  // The frame is 80 characters wide: 24 for the text with its leading plus, 55 spaces and the
  // closing plus.
  EXPECT_TRUE(log.Contains("+ START DEBUG LOG OUTPUT" + std::string(55, ' ') + "+"));
  EXPECT_TRUE(log.Contains("CURRENT STATE:  game"));
  EXPECT_TRUE(log.Contains("STATE TYPE:     hom_game_state"));
  EXPECT_TRUE(log.Contains("+ END DEBUG LOG OUTPUT"));
  s.WriteMemoryReport();
  EXPECT_TRUE(log.Contains("+ START MEMREPORT OUTPUT"));
}

// The debug log lists the primed action triggers; asked for by the
// developer, it reaches a log that leaves comments out.
TEST_F(GameStateDevTest, TheDebugLogListsThePrimedTriggersAndReachesAQuietLog) {
  Write("infos/action_triggers.lua", R"(ActionTriggers = { { Name = "bell_rings", Action = "NONE" } })");
  data_test::KeywordStore store(dir_.Path());
  // Drops triggers primed by earlier tests, which would otherwise raise the expected total of 1.
  hom::ActionTriggerManager::Instance().Reset();
  hom::ActionTriggerManager::Instance().Prime("bell_rings");
  DevState& s = Entered();
  std::string text;
  {
    testing_util::QuietLogFile file;
    s.WriteDebugLog();
    // An ordinary comment as a counter-check: its absence below proves the log really is quiet, so
    // the debug log got through on its own account.
    LOG(MSG_COMMENT) << "other chatter";
    text = file.Text();
  }
  hom::ActionTriggerManager::Instance().Reset();
  // The heading is padded to the same 80 columns: 23 characters of text and 57 spaces.
  for (const std::string& line : {std::string("+ START DEBUG LOG OUTPUT"), std::string("CURRENT STATE:  game"),
                                  " PRIMED ACTION TRIGGERS" + std::string(57, ' '), std::string("    * bell_rings"),
                                  std::string(" Total Triggers Primed: 1"), std::string("+ END DEBUG LOG OUTPUT")})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\nnot in\n" << text;
  EXPECT_EQ(text.find("other chatter"), std::string::npos);
}

// With checkpoints in the game the menu has their group, whose entry writes
// the checkpoint report into the log, also a quiet one; it goes with the
// state's menu.
TEST_F(GameStateDevTest, TheCheckpointsHaveTheirEntryWhileTheMenuIsBuilt) {
  // Makes the manager start afresh, so that entering the state finds the checkpoints written here
  // and not an earlier test's.
  hom::HOMCheckpointManager::Instance().Shutdown();
  Write("infos/checkpoints.lua", "Checkpoints = { { Name = 'hall_entered', Group = 'cottage' } }");
  Entered();
  // Groups() returns a fresh map, so a missing group reads as 0 here and fails the comparison.
  EXPECT_EQ(Groups()["Checkpoints"], 1);
  dd::DebugMenu::Entry* output = dd::DebugMenu::Instance().FindEntry("Output checkpoints to log", "Checkpoints");
  ASSERT_NE(output, nullptr);
  std::string text;
  {
    testing_util::QuietLogFile file;
    output->action(output->userData, output->argument);
    text = file.Text();
  }
  EXPECT_NE(text.find("\tCheckpoint Info"), std::string::npos) << text;
  EXPECT_NE(text.find("[o] hall_entered"), std::string::npos) << text;
  state_->Exit();
  EXPECT_EQ(Groups().count("Checkpoints"), 0u);
  // Checkpoints left loaded would add their group to the menus of later tests, which compare the
  // complete list of groups.
  hom::HOMCheckpointManager::Instance().Shutdown();
}

}  // namespace
