// The framework's tutorial of an in-game state: the save data hears of each
// step it reaches and forgets an aborted or ended one, the rooms' questions
// reach the running tutorial through the progress hooks, the keyword
// condition, and the trigger that fires steps by keyword once per player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "dialog/tutorial.h"
#include "dialog/tutorial_event.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/progress/hom_tutorial.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace framework_tutorial_test {

using hom::HOMTutorial;
using hom::HOMTutorialSaveData;

// Tutorial data, save data, popups and widgets are all singletons, so they are cleared both before
// and after each test to keep one test's steps and records out of the next.
class FrameworkTutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tutorial::TutorialData::Destroy();
    HOMTutorialSaveData::Instance().ClearAll();
    HOMTutorial::RegisterKinds();
    hom::HOMProgressHooks::Install(&hooks_);
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    // look, take and last form a chain through Next, and the first two end on a keyword. The two
    // tips stand outside the chain and wait for the same keyword, lamp_seen; only branch_tip may
    // fire beside a running tutorial.
    root_.Write("infos/tutorial.lua",
                "Tutorial = {\n"
                "{ Name = 'look', Type = 'wait', Next = 'take', WhiteList = 'key', "
                "EndConditionSet = 'keyword[found]' },\n"
                "{ Name = 'take', Type = 'wait', Next = 'last', BlackList = 'candle', "
                "EndConditionSet = 'keyword[taken]' },\n"
                "{ Name = 'last', Type = 'default' },\n"
                "{ Name = 'lamp_tip', Type = 'wait', TriggerData = 'lamp_seen' },\n"
                "{ Name = 'branch_tip', Type = 'wait', TriggerData = 'lamp_seen', TriggerBranch = true },\n"
                "}\n");
  }
  void TearDown() override {
    hom::HOMProgressHooks::Uninstall(&hooks_);
    HOMTutorialSaveData::Instance().ClearAll();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    tutorial::TutorialData::Destroy();
  }
  // Describes the record kept under "game", the key the tests give their tutorials, as one
  // comparable string: "take", "take +trigger" while a trigger still waits, or "(none)" without a
  // record.
  static std::string Saved() {
    const hom::TutorialSaveInfo* saved = HOMTutorialSaveData::Instance().GetSavedState("game");
    return saved ? saved->EventName + (saved->Trigger ? " +trigger" : "") : std::string("(none)");
  }
  static std::string Step(const HOMTutorial& t) { return t.GetCurrent() ? t.GetCurrent()->GetName() : "(none)"; }

  testing_util::DataRoot root_;
  testing_util::TempDir folder_;
  data_test::KeywordStore store_{folder_.Path()};
  // Installed by address in SetUp, so TearDown has to uninstall it before the fixture is
  // destroyed.
  hom::HOMProgressHookAnswers hooks_;
};

TEST_F(FrameworkTutorialTest, EachStepReachedIsSavedAndAnEndedOrAbortedTutorialLeavesNoRecord) {
  {
    // Lives in its own block so that its destructor runs before the check that no tutorial is
    // current.
    HOMTutorial tutorial(nullptr, "game");
    EXPECT_EQ(HOMTutorial::Current(), &tutorial);
    tutorial.Start("look");
    EXPECT_EQ(Saved(), "look") << "the first step is remembered too";
    // "found" is not set yet, so this tick triggers the step but cannot end it.
    tutorial.Tick(0.1f);
    EXPECT_EQ(Step(tutorial), "look");
    store_.Set("found");
    tutorial.Tick(0.1f);
    EXPECT_EQ(Step(tutorial), "take");
    EXPECT_EQ(Saved(), "take");
    store_.Set("taken");
    // The step triggers, its end conditions hold, the last step triggers.
    for (int i = 0; i < 3; ++i) tutorial.Tick(0.1f);
    EXPECT_EQ(Step(tutorial), "(none)");
    EXPECT_TRUE(tutorial.IsStopped());
    EXPECT_EQ(Saved(), "(none)") << "the end of the chain drops the record";
  }
  EXPECT_EQ(HOMTutorial::Current(), nullptr);
  HOMTutorial tutorial(nullptr, "game");
  // A chain can be entered in the middle; the record then names that step and not the head of the
  // chain.
  tutorial.Start("take");
  ASSERT_EQ(Saved(), "take");
  tutorial.Abort();
  EXPECT_EQ(Saved(), "(none)");
  EXPECT_TRUE(tutorial.IsStopped());
}

TEST_F(FrameworkTutorialTest, TheRoomsAskTheRunningTutorialWhatItAllows) {
  hom::HOMProgressHooks& hooks = hom::HOMProgressHooks::Get();
  EXPECT_FALSE(hooks.TutorialRunning());
  // With no tutorial running nothing is restricted, not even a name on a step's black list.
  EXPECT_TRUE(hooks.TutorialAllowsName("candle"));
  auto tutorial = std::make_unique<HOMTutorial>(nullptr, "game");
  tutorial->Start("look");
  EXPECT_TRUE(hooks.TutorialRunning());
  EXPECT_EQ(hooks.TutorialStepName(), "look");
  // The table spells it 'key': names are compared without regard to case.
  EXPECT_TRUE(hooks.TutorialAllowsName("KEY"));
  EXPECT_FALSE(hooks.TutorialAllowsName("candle")) << "only the white list's names";
  EXPECT_TRUE(hooks.TutorialAllowsItem(nullptr));
  store_.Set("found");
  // Two ticks are needed even though the keyword is already set: the first triggers "look", the
  // second finds its end condition met and moves on to "take".
  tutorial->Tick(0.1f);
  tutorial->Tick(0.1f);
  EXPECT_TRUE(hooks.TutorialAllowsName("rug"));
  EXPECT_FALSE(hooks.TutorialAllowsName("Candle")) << "the black list's names";
  // Destroying the tutorial is enough to lift its restrictions; no Abort is needed.
  tutorial.reset();
  EXPECT_FALSE(hooks.TutorialRunning());
  EXPECT_TRUE(hooks.TutorialAllowsName("candle"));
}

TEST_F(FrameworkTutorialTest, TheTriggerFiresAKeywordsStepOncePerPlayerAndKeepsTheRecordWhileItWaits) {
  std::vector<std::string> started;
  // The trigger reads this through its last callback at the time it asks, so assigning it later
  // changes which tutorial the trigger sees.
  HOMTutorial* running = nullptr;
  hom::HOMTutorialTrigger trigger(
      "game", [&](const std::string& name) { started.push_back(name); }, [&] { return running; });
  trigger.Collect();
  // Of the five steps only the two with TriggerData are collected.
  ASSERT_EQ(trigger.GetPending().size(), 2u);
  EXPECT_FALSE(trigger.Check()) << "its keyword is not set";
  store_.Set("lamp_seen");
  // Both steps wait for lamp_seen, but with no tutorial running only lamp_tip starts; branch_tip
  // stays pending.
  EXPECT_TRUE(trigger.Check());
  EXPECT_EQ(started, (std::vector<std::string>{"lamp_tip"}));
  // The mark of a fired step is a keyword made from its name and "_tutorial_triggered". It is kept
  // in the store, outside the trigger object.
  EXPECT_TRUE(store_.TestKeywords("lamp_tip_tutorial_triggered", false, nullptr));

  // While a tutorial runs only the branch step may fire, as its side step.
  HOMTutorial tutorial(nullptr, "game");
  // Attached before Start, so the records written for the steps can also say that a trigger is
  // waiting.
  tutorial.SetTrigger(&trigger);
  tutorial.Start("look");
  running = &tutorial;
  EXPECT_TRUE(tutorial.HasWaitingTriggers());
  store_.Set("found");
  tutorial.Tick(0.1f);
  tutorial.Tick(0.1f);
  EXPECT_EQ(Saved(), "take +trigger") << "the trigger still waits for a step";
  EXPECT_TRUE(trigger.Check());
  // The fired step sits on top as a side step of the running tutorial.
  EXPECT_EQ(tutorial.GetTopTriggered()->GetName(), "branch_tip");
  EXPECT_TRUE(trigger.GetPending().empty());

  // Only Collect is called on this second trigger, so it needs no callbacks.
  hom::HOMTutorialTrigger again("game", nullptr, nullptr);
  again.Collect();
  EXPECT_TRUE(again.GetPending().empty()) << "a fired step is not collected again";
  tutorial.SetTrigger(nullptr);
}

// A tutorial kind with a companion: made once when a start leaves the
// tutorial running, ticked with it, and moved by the hint actions' calls.
class PointingMarker : public hom::HOMHintMarker {
 public:
  void Start() override { ++starts; }
  void Tick(float dt) override { ticked += dt; }
  void Place(const math::Vec2& centre, float extent, bool inRoom) override {
    placed = centre;
    placedExtent = extent;
    room = inRoom;
  }
  // Takes the width alone as the extent, which makes the value expected from the widget below easy
  // to tell from its height.
  float Measure(const math::Vec2& size) override { return size.x; }
  int starts = 0;
  float ticked = 0.0f;
  math::Vec2 placed;
  float placedExtent = 0.0f;
  // Starts as true so that finding it false later proves that Place was called for something
  // outside the room.
  bool room = true;
};

class PointingTutorial : public HOMTutorial {
 public:
  using HOMTutorial::HOMTutorial;
  // Counts its calls, so the test can tell a marker that was kept from one made again. The new
  // marker is handed to the caller, and the test only looks at it through GetHintMarker.
  hom::HOMHintMarker* CreateCompanion() override {
    ++made;
    return new PointingMarker;
  }
  int made = 0;
};

TEST_F(FrameworkTutorialTest, ATutorialKindsCompanionIsMadeOnceItRunsAndTheHintsMoveIt) {
  PointingTutorial tutorial(nullptr, "game");
  // Construction alone makes no companion; a call from the base constructor could not reach this
  // class's override anyway.
  EXPECT_EQ(tutorial.GetHintMarker(), nullptr);
  tutorial.Start("look");
  ASSERT_NE(tutorial.GetHintMarker(), nullptr);
  auto* marker = static_cast<PointingMarker*>(tutorial.GetHintMarker());
  EXPECT_EQ(marker->starts, 1);
  // A second Start on the same tutorial must keep the marker it already has.
  tutorial.Start("take");
  EXPECT_EQ(tutorial.made, 1) << "one companion for the tutorial's life";
  tutorial.Tick(0.25f);
  EXPECT_FLOAT_EQ(marker->ticked, 0.25f);
  ui::UIWidget widget;
  // The marker goes to the widget's centre: x is 10 + 30 / 2 = 25 and y is 20 + 40 / 2 = 40. The
  // extent is 30, the width that Measure returns.
  widget.SetAbsPos({10.0f, 20.0f});
  widget.SetSize({30.0f, 40.0f});
  hom::HOMProgressAnswers answers;
  answers.TutorialPointAtWidget(&widget);
  EXPECT_FLOAT_EQ(marker->placed.x, 25.0f);
  EXPECT_FLOAT_EQ(marker->placed.y, 40.0f);
  EXPECT_FLOAT_EQ(marker->placedExtent, 30.0f);
  EXPECT_FALSE(marker->room);
  // The framework's own tutorial makes none, and the hints place nothing.
  HOMTutorial plain(nullptr, "game");
  plain.Start("look");
  EXPECT_EQ(plain.GetHintMarker(), nullptr);
  // Nothing is checked afterwards: the point is that the call returns when there is no marker to
  // move.
  answers.TutorialPointAtWidget(&widget);
}

}  // namespace framework_tutorial_test
