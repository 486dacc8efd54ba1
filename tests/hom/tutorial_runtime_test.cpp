// The framework's tutorial runtime: the seven condition kinds over the top
// room, the inventory and the open minigame; the trigger's "nopopup" and
// "nodialog" parameters and its wait while letterbox bars are up; the white
// and black lists of the running step; no tick while the state changes
// rooms or an item is on its way; a dialog step that could show nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "data_fixture.h"
#include "dialog/tutorial.h"
#include "dialog/tutorial_event.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/data/minigame_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/progress/hom_tutorial.h"
#include "room_fixture.h"

namespace tutorial_runtime_test {

using hom::HOMTutorial;

// Gives one answer for every item, so a test can put "an item is on its way" on and off without
// moving anything.
class FakeProgress : public hom::HOMProgressAnswers {
 public:
  bool transition = false;
  bool InventoryTransitionRuns(const hom::ItemInfo*) override { return transition; }
};

// Null while closed, as when no minigame is open. The record can be filled beforehand and counts
// once open is set.
class FakeMinigames : public hom::HOMMinigameServices {
 public:
  hom::MinigameInfo record;
  bool open = false;
  const hom::MinigameInfo* TopMinigameRecord() override { return open ? &record : nullptr; }
};

class FakeLogic : public hom::HOMActionHooks {
 public:
  std::string asked;
  bool EvaluateComplexLogic(const std::string& expression, const hom::HOMRoom*) override {
    asked = expression;
    return expression == "%yes";
  }
};

// Puts the framework's tutorial on top of a real room cache, inventory and popup manager, with
// fakes for item transitions, the minigame and the logic expressions. The keyword store is real
// and has a folder of its own.
class TutorialRuntimeTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The rows of an earlier test must go, or the table written below would not be read.
    tutorial::TutorialData::Destroy();
    hom::HOMTutorialSaveData::Instance().ClearAll();
    HOMTutorial::RegisterKinds();
    // The services keep pointers to members of this fixture, so TearDown has to uninstall each of
    // them before the members are destroyed.
    hom::HOMProgressServices::Install(&progress_);
    hom::HOMProgressHooks::Install(&hooks_);
    hom::HOMMinigameServices::Install(&minigames_);
    hom::HOMActionHooks::Install(&logic_);
    Write("infos/items.lua", "Items = { { Name = 'key', IsInventory = true } }");
    // "look" has "key" on both lists, pauses the game and ends with a keyword. "shy" and "quiet"
    // wait for the same keyword and differ in their trigger parameter. "talk" names a dialog that
    // no test provides.
    Write("infos/tutorial.lua",
          "Tutorial = {\n"
          "{ Name = 'look', Type = 'wait', WhiteList = 'key', BlackList = 'key, candle', PauseGame = true,"
          "  EndConditionSet = 'keyword[found]' },\n"
          "{ Name = 'shy', Type = 'wait', TriggerData = 'lamp_seen', TriggerParams = 'nopopup' },\n"
          "{ Name = 'quiet', Type = 'wait', TriggerData = 'lamp_seen', TriggerParams = 'nodialog' },\n"
          "{ Name = 'talk', Type = 'dialog', Message = 'nobody' },\n"
          "}\n");
  }
  void TearDown() override {
    hom::HOMCutsceneBars::Instance().Reset(true);
    HOMPopupManager::Destroy();
    hom::HOMActionHooks::Uninstall(&logic_);
    hom::HOMMinigameServices::Uninstall(&minigames_);
    hom::HOMProgressHooks::Uninstall(&hooks_);
    hom::HOMProgressServices::Uninstall(&progress_);
    hom::HOMInventory::ResetDefault();
    hom::HOMTutorialSaveData::Instance().ClearAll();
    tutorial::TutorialData::Destroy();
    while (hall_ && hom::HOMRoomCache::Instance().Contains(hall_)) hom::HOMRoomCache::Instance().ReleaseRoom(hall_);
    RoomTest::TearDown();
  }
  // The hall on top of the room cache, with a visible key and a hidden vase.
  void Hall() {
    // The room table and the layer file must both be written before Load can find the hall.
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
    Write("rooms/hall.lua", "Layers = {}");
    hall_ = hom::HOMRoomCache::Instance().AcquireRoom(nullptr, false);
    // An ASSERT in a helper leaves the helper alone, so the caller wraps this call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(hall_->Load("hall"));
    AddItem(*hall_, "key", 1);
    AddItem(*hall_, "vase", 1)->SetVisible(false);
  }
  // Passes false as the default, so a condition that cannot be answered reads as not holding
  // instead of passing unnoticed.
  static bool Test(const char* kind, const std::string& data, tutorial::TutorialEvent* step = nullptr) {
    return tutorial::TutorialConditionTester::Instance().Test(kind, data, step, false);
  }

  testing_util::TempDir folder_;
  // Built from the path of folder_, which must therefore be declared first.
  data_test::KeywordStore store_{folder_.Path()};
  FakeProgress progress_;
  hom::HOMProgressHookAnswers hooks_;
  FakeMinigames minigames_;
  FakeLogic logic_;
  // Stays null in tests that do not call Hall; TearDown then has no room to release.
  hom::HOMRoom* hall_ = nullptr;
};

TEST_F(TutorialRuntimeTest, TheSevenConditionKindsAnswerFromTheStoreTheInventoryTheTopRoomAndTheMinigame) {
  // Without a room even a missing item does not count as gone, although "nowhere" does once the
  // hall is there.
  EXPECT_FALSE(Test("roomitem", "vase")) << "no room: no answer";
  EXPECT_FALSE(Test("room", "hall"));
  ASSERT_NO_FATAL_FAILURE(Hall());
  store_.Set("found");
  hom::HOMInventory::Instance()->AddItem("key", true, 1);
  // Written in mixed case, so that the lower-case and upper-case look-ups below show that case
  // does not matter.
  minigames_.record.name = "Lock_Box";
  minigames_.record.type = "combination";
  struct Case {
    const char* kind;
    const char* data;
    bool expected;
  } cases[] = {
      {"keyword", "found", true},
      {"keyword", "lost", false},
      {"inventory", "key", true},
      {"inventory", "coin", false},
      {"roomitem", "vase", true},
      {"roomitem", "key", false},
      {"roomitem", "nowhere", true},
      {"room", "HALL", true},
      {"room", "garden", false},
      {"minigame", "lock_box", false},
      {"minigame_type", "combination", false},
      {"logic", "%yes", true},
      {"logic", "%no", false},
  };
  // "roomitem" holds for an item that is hidden or missing and fails for a visible one. The two
  // minigame rows fail although the record fits, because no minigame is open yet.
  for (const Case& c : cases) EXPECT_EQ(Test(c.kind, c.data), c.expected) << c.kind << " " << c.data;
  minigames_.open = true;
  EXPECT_TRUE(Test("minigame", "LOCK_BOX"));
  EXPECT_TRUE(Test("minigame_type", "Combination"));
  EXPECT_FALSE(Test("minigame_type", "jigsaw"));

  // While an item flies, what it leaves or reaches is not yet settled,
  // unless the step pauses the game.
  progress_.transition = true;
  // The same two conditions held a moment ago; the running transition alone turns them off.
  EXPECT_FALSE(Test("inventory", "key"));
  EXPECT_FALSE(Test("roomitem", "vase"));
  // "look" has PauseGame set, which is what lets its conditions be answered during the transition.
  HOMTutorial tutorial(nullptr, "game");
  tutorial.Start("look");
  ASSERT_NE(tutorial.GetCurrent(), nullptr);
  EXPECT_TRUE(Test("inventory", "key", tutorial.GetCurrent())) << "a step that pauses the game";
  EXPECT_TRUE(Test("roomitem", "vase", tutorial.GetCurrent()));
}

TEST_F(TutorialRuntimeTest, TheTriggerWaitsForPopupsDialogsAndLetterboxBars) {
  std::vector<std::string> started;
  hom::HOMTutorialTrigger trigger(
      "game", [&](const std::string& name) { started.push_back(name); }, [] { return nullptr; });
  trigger.Collect();
  // The two rows with trigger data are collected; "look" and "talk" have none.
  ASSERT_EQ(trigger.GetPending().size(), 2u);
  store_.Set("lamp_seen");
  // The address of this local marks who put up the bars, and the same address takes them down.
  int owner = 0;
  hom::HOMCutsceneBars::Instance().Add(&owner, nullptr);
  EXPECT_FALSE(trigger.Check()) << "nothing fires while the bars are up";
  hom::HOMCutsceneBars::Instance().Remove(&owner);

  // A dialog overlay waiting to open holds both: "nopopup" for any overlay,
  // "nodialog" for a dialog.
  auto* dialog = new hom::HOMOverlay("talk", nullptr);
  dialog->type = hom::HOMOverlay::kTypeDialog;
  HOMPopupManager::Instance().AddOverlay(dialog, true, "", "", "");
  // Asks Matches directly instead of Check, so nothing fires and both records stay on the list for
  // the next question.
  auto tryFirst = [&](const char* name) {
    for (tutorial::TutorialInfo* record : trigger.GetPending())
      if (record->Name == name) return trigger.Matches(record);
    // Without this failure a record that had left the list would look like a refusal and satisfy
    // the EXPECT_FALSE lines.
    ADD_FAILURE() << name << " not waiting";
    return false;
  };
  EXPECT_FALSE(tryFirst("shy")) << "an overlay waits to open";
  EXPECT_TRUE(tryFirst("quiet")) << "a dialog still queued is not open";
  // The tick opens the waiting dialog; until then it counts for "nopopup" but not for "nodialog".
  HOMPopupManager::Instance().Tick(0.1f);
  EXPECT_FALSE(tryFirst("shy"));
  EXPECT_FALSE(tryFirst("quiet")) << "the dialog is open";
  dialog->Close("");
  // The closed dialog needs one more tick before it stops holding the records back.
  HOMPopupManager::Instance().Tick(0.1f);
  EXPECT_TRUE(tryFirst("shy"));
  EXPECT_TRUE(tryFirst("quiet"));
  EXPECT_TRUE(trigger.Check());
  // Both records match now, yet a single check starts one step.
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(TutorialRuntimeTest, OnlyTheWhiteListCountsWhenBothAreFilled) {
  HOMTutorial tutorial(nullptr, "game");
  tutorial.Start("look");
  hom::HOMProgressHooks& hooks = hom::HOMProgressHooks::Get();
  // This differs from the engine's runner, where a name on both lists is refused.
  EXPECT_TRUE(hooks.TutorialAllowsName("KEY")) << "on the white list, though on the black list too";
  EXPECT_FALSE(hooks.TutorialAllowsName("rug")) << "not on the white list";
}

TEST_F(TutorialRuntimeTest, TheTutorialStandsStillWhileTheStateIsBusyOrAnItemIsOnItsWay) {
  HOMTutorial tutorial(nullptr, "game");
  bool busy = true;
  tutorial.SetBusyTest([&] { return busy; });
  tutorial.Start("look");
  // The end condition holds from here on, so without the busy test the step would end in the ticks
  // that follow.
  store_.Set("found");
  for (int i = 0; i < 3; ++i) tutorial.Tick(0.1f);
  EXPECT_EQ(tutorial.GetCurrent()->GetName(), "look") << "a room change holds it";
  busy = false;
  // One hold replaces the other, which shows that each is enough by itself.
  progress_.transition = true;
  for (int i = 0; i < 3; ++i) tutorial.Tick(0.1f);
  EXPECT_EQ(tutorial.GetCurrent()->GetName(), "look") << "an item on its way holds it";
  progress_.transition = false;
  for (int i = 0; i < 3; ++i) tutorial.Tick(0.1f);
  // "look" has no Next, so its end stops the tutorial.
  EXPECT_TRUE(tutorial.IsStopped()) << "free again, the step ends and the chain with it";
}

TEST_F(TutorialRuntimeTest, ADialogStepThatCouldShowNothingEndsWithALogLine) {
  testing_util::LogCapture log;
  HOMTutorial tutorial(nullptr, "game");
  tutorial.Start("talk");
  // Four ticks give the step time to try its dialog and give up.
  for (int i = 0; i < 4; ++i) tutorial.Tick(0.1f);
  EXPECT_TRUE(tutorial.IsStopped()) << "no room, no dialog: the step does not hold the tutorial";
  EXPECT_TRUE(log.Contains("Tutorial step talk could not show the dialog nobody; the step ends"));
}

}  // namespace tutorial_runtime_test
