// The engine's tutorial: the table, the runner (start redirect, skipped
// steps, side steps, interface levels, white and black lists, chains that
// loop), the steps (waiting, polling, repeating, the message box and the
// Yes/No question), the condition tests against stubs and through the UI
// manager, and the automatic trigger.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "dialog/tutorial.h"
#include "dialog/tutorial_event.h"
#include "dialog/tutorial_trigger.h"
#include "gameflow/ui_popup_manager.h"
#include "ui/ui_level_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace tutorial_runner_test {

using tutorial::Tutorial;
using tutorial::TutorialConditionTester;
using tutorial::TutorialData;
using tutorial::TutorialEvent;
using tutorial::TutorialInfo;
using Strings = std::vector<std::string>;

// The test condition "flag[name]": holds while the named flag is set; every
// test is counted.
std::map<std::string, bool>& Flags() {
  // Held in a function so that FlagHolds, a plain function without an object, and the tests share
  // one map. SetUp empties it.
  static std::map<std::string, bool> flags;
  return flags;
}
int& FlagTests() {
  static int tests = 0;
  return tests;
}
// The count goes up before the answer is known, so failing tests count too. The poll test relies
// on this to see on which ticks a step asked.
bool FlagHolds(const std::string& data, TutorialEvent*) {
  ++FlagTests();
  // A name that was not set is inserted as false, so an unknown flag simply does not hold.
  return Flags()[data];
}

// Every action run, as "type data target".
Strings& ActionsRun() {
  static Strings actions;
  return actions;
}
// The step's name comes first to show which step ran the action. With no target the text ends
// after the arrow, as in "ask: yes -> ".
void RecordAction(const std::string& data, const std::string& target, TutorialEvent* step) {
  ActionsRun().push_back(step->GetName() + ": " + data + " -> " + target);
}

// Makes two hooks of the runner visible: how often a starter was answered yes, and the names of
// the steps in the order they started.
class Runner : public Tutorial {
 public:
  int accepted = 0;
  Strings started;
  void OnStarterAccepted() override { ++accepted; }
  void OnStepStarted(TutorialEvent* step) override { started.push_back(step->GetName()); }
};

// Builds the Lua text of a panel file. The children are pasted in as they are, each ending in a
// comma, which Lua accepts after the last entry as well.
std::string Panel(const std::string& name, const std::string& children) {
  return "Panel = { Name = '" + name + "', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {" + children + "} }\n";
}
std::string Child(const std::string& name) {
  return "{ Name = '" + name + "', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } },";
}

// The table, the popups, the interface levels and the UI manager are shared by the whole process,
// so they are reset both before and after each test. A test calls Table first, which also creates
// the runner.
class TutorialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops rows an earlier test loaded, so that the next Instance call reads the file of this
    // test.
    TutorialData::Destroy();
    Flags().clear();
    FlagTests() = 0;
    ActionsRun().clear();
    TutorialConditionTester::Instance().Register("flag", &FlagHolds, true);
    tutorial::TutorialActionHandler::Instance().Register("record", &RecordAction, true);
    ui::UILevelManager::Instance().Reset();
    Popups().Reset();
    ui::UIManager::Instance().Reset();
    // Panels for the yes/no question and the message box. The child names are the ones the tests
    // look up to read the text or press a button.
    data_.Write("ui/Yesno.ui", Panel("Yesno", Child("YesNoText") + Child("YesWidget") + Child("NoWidget")));
    data_.Write("ui/Prompt.ui", Panel("Prompt", Child("namebox") + Child("messagebox") + Child("btn_ok")));
  }
  void TearDown() override {
    // The runner goes first, while the popups, the levels and the table its steps work with are
    // still there.
    runner_.reset();
    // One test puts stubs in place of these queries; later tests need the engine's own answers
    // back.
    TutorialConditionTester::Queries() = TutorialConditionTester::EngineDefaults();
    Popups().Reset();
    ui::UIManager::Instance().Reset();
    ui::UILevelManager::Instance().Reset();
    TutorialData::Destroy();
  }
  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }

  // Writing the file is not enough: Destroy drops the loaded rows and Instance reads the new ones.
  // The new runner has empty records, so a test may call this several times.
  void Table(const std::string& rows) {
    data_.Write("infos/tutorial.lua", "Tutorial = {\n" + rows + "}\n");
    TutorialData::Destroy();
    TutorialData::Instance();
    runner_ = std::make_unique<Runner>();
  }
  // A stopped runner may have no current step. The placeholder lets a comparison fail with a
  // readable text where a null pointer would crash.
  std::string Current() const {
    return runner_->GetCurrent() ? runner_->GetCurrent()->GetName() : std::string("(none)");
  }
  void Ticks(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) runner_->Tick(dt);
  }

  testing_util::DataRoot data_;
  std::unique_ptr<Runner> runner_;
};

// The extra text is pasted into the Lua row unchanged, so string values in it need their own
// quotes.
std::string Row(const std::string& name, const std::string& type, const std::string& extra = "") {
  return "{ Name = '" + name + "', Type = '" + type + "'" + (extra.empty() ? "" : ", " + extra) + " },\n";
}

// ------------------------------------------------------------------ the table

TEST_F(TutorialTest, TheTableReadsEveryFieldAndBothConditionForms) {
  // Row "a" mixes the forms the parser must accept. In the condition set "+" and ";" separate
  // items while the comma inside the brackets stays part of the data. "bad" has no data and
  // "flag[]" has empty data, so two of the four items remain. The name lists split at a comma, a
  // slash and a bar.
  Table(Row("a", "wait",
            "Next = 'b', Message = 'MSG_A', MessageX = 0.25, ConditionSet = 'flag[x] + popup_open[(a,b)]; bad; "
            "flag[]', EndConditionType = 'flag', EndConditionData = 'ignored', PollInterval = 2, "
            "WhiteList = 'key, door/candle', BlackList = 'lamp|rug', Params = 'speed[2],fast', "
            "TriggerParams = 'nopopup', UILevel = 3, PauseGame = true, TriggerBranch = true, TriggerData = 'k1'") +
        Row("b", "default", "ConditionType = 'flag', ConditionData = 'y', EndConditionType = 'flag'") +
        "{ Type = 'wait' },\n" + Row("a", "prompt"));
  TutorialData& data = TutorialData::Instance();
  ASSERT_EQ(data.Count(), 2) << "a row without a name is skipped, a second 'a' keeps the first";
  const TutorialInfo* a = data.Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Type, "wait");
  EXPECT_FLOAT_EQ(a->MessageX, 0.25f);
  // MessageY is not in the row; -1 stands for a coordinate that was not given.
  EXPECT_FLOAT_EQ(a->MessageY, -1.0f);
  // With a set given the single keys are ignored; items without data drop.
  EXPECT_EQ(a->Conditions, (std::vector<tutorial::TutorialCondition>{{"flag", "x"}, {"popup_open", "(a,b)"}}));
  // The set given is for the start conditions, yet it turns off the single keys of the end
  // conditions too.
  EXPECT_TRUE(a->EndConditions.empty());
  EXPECT_EQ(a->WhiteList, (Strings{"key", "door", "candle"}));
  EXPECT_EQ(a->BlackList, (Strings{"lamp", "rug"}));
  // Each parameter text fills its own set.
  EXPECT_EQ(a->Params.GetInt("speed"), 2);
  EXPECT_TRUE(a->Params.HasFlag("fast"));
  EXPECT_FALSE(a->Params.HasFlag("nopopup"));
  EXPECT_TRUE(a->TriggerParams.HasFlag("nopopup"));
  EXPECT_FALSE(a->TriggerParams.Has("speed"));
  const TutorialInfo* b = data.Find("b");
  // Row "b" has no set, so its single type and data form the one condition.
  EXPECT_EQ(b->Conditions, (std::vector<tutorial::TutorialCondition>{{"flag", "y"}}));
  EXPECT_TRUE(b->EndConditions.empty()) << "a single end condition needs its data";
  EXPECT_EQ(b->UILevel, -1);
  // Row "a" alone gives a level and trigger data; one such row is enough for the whole table.
  EXPECT_TRUE(data.UsesUILevels());
  EXPECT_TRUE(data.UsesTriggers());
}

// ------------------------------------------------------------------ the runner

TEST_F(TutorialTest, AStartRedirectLeadsToTheNamedStepEitherWay) {
  Table(Row("intro", "wait", "Start = 'welcome'") + Row("welcome", "wait"));
  Strings startedWith;
  // The callback captures nothing and reaches the list through the owner pointer. The same pointer
  // is the key for unsubscribing.
  Tutorial::GetEvents().TutorialStarted.Subscribe(&startedWith, [](Tutorial*, TutorialInfo* r, void* owner, intptr_t) {
    static_cast<Strings*>(owner)->push_back(r->Name);
  });
  // An empty name starts at the first row, "intro", whose redirect then leads to "welcome".
  runner_->Start("");
  EXPECT_EQ(Current(), "welcome");
  runner_->Start("INTRO");
  EXPECT_EQ(Current(), "welcome");
  // The redirect is applied by Start; the first row of the table is still "intro".
  EXPECT_EQ(TutorialData::Instance().GetFirst(true)->Name, "intro");
  // Listeners get the record the tutorial really starts with, not the one that was asked for.
  EXPECT_EQ(startedWith, (Strings{"welcome", "welcome"}));
  EXPECT_EQ(runner_->started, (Strings{"welcome", "welcome"}));
  // The event outlives this test, so the pointer to the local list must be taken out before the
  // list goes.
  Tutorial::GetEvents().TutorialStarted.Unsubscribe(&startedWith);
}

TEST_F(TutorialTest, AStepWhosePrerequisitesFailIsSkippedWithALine) {
  Table(Row("first", "default", "Next = 'middle'") +
        Row("middle", "default", "Next = 'last', Prerequisites = 'flag[ready]'") + Row("last", "wait"));
  testing_util::LogCapture log;
  runner_->Start("first");
  // Start does not run through a step that has no conditions; it takes a tick to finish it.
  EXPECT_EQ(Current(), "first");
  runner_->Tick(0.1f);
  // One tick finishes "first", passes over "middle" and makes "last" current, so a skipped step
  // costs no extra tick.
  EXPECT_EQ(Current(), "last");
  EXPECT_TRUE(log.Contains("Skipping tutorial event due to failed prerequisites: middle"));
  EXPECT_FALSE(runner_->IsStopped());
}

TEST_F(TutorialTest, AChainThatComesBackToAStepItSkippedEndsWithALine) {
  // y and z skip each other for ever without the guard.
  Table(Row("x", "default", "Next = 'y'") + Row("y", "default", "Next = 'z', Prerequisites = 'flag[no]'") +
        Row("z", "default", "Next = 'y', Prerequisites = 'flag[no]'") + Row("side", "wait"));
  testing_util::LogCapture log;
  runner_->Start("x");
  // "x" finishes, "y" and "z" fail their prerequisites, and "z" leads back to "y". At this second
  // meeting the chain ends, all within one tick.
  runner_->Tick(0.1f);
  EXPECT_TRUE(runner_->IsStopped());
  EXPECT_EQ(runner_->GetCurrent(), nullptr);
  EXPECT_TRUE(log.Contains("Tutorial chain comes back to 'y'"));
  // A looping main chain (a, b, a) does not hold up the side-step check.
  Table(Row("a", "wait", "Next = 'b'") + Row("b", "wait", "Next = 'a'") + Row("side", "wait"));
  runner_->Start("a");
  // "b" is refused because it lies on the main chain. To find that "side" does not, the check has
  // to follow a, b, a and still come to an end.
  EXPECT_FALSE(runner_->Trigger("b"));
  EXPECT_TRUE(runner_->Trigger("side"));
}

TEST_F(TutorialTest, SideStepsAreRefusedOnTheMainChainAndPauseTheMainStep) {
  Table(Row("m1", "default", "Next = 'm2', ConditionSet = 'flag[go]'") + Row("m2", "wait") +
        Row("side", "wait", "EndConditionSet = 'flag[sideDone]'"));
  runner_->Start("m1");
  // The refused names are, in turn, an empty one, the current step, a later step of the main chain
  // in another case, and one that is not in the table.
  for (const char* refused : {"", "m1", "M2", "nosuch"}) EXPECT_FALSE(runner_->Trigger(refused)) << refused;
  ASSERT_TRUE(runner_->Trigger("side"));
  EXPECT_EQ(runner_->GetTriggeredCount(), 1u);
  // From here the main step's condition holds, so nothing but the side step keeps it from going
  // on.
  Flags()["go"] = true;
  Ticks(3);
  EXPECT_EQ(Current(), "m1") << "the main step waits while the side step runs";
  EXPECT_FALSE(runner_->GetCurrent()->IsTriggered());
  EXPECT_TRUE(runner_->GetTopTriggered()->IsTriggered());
  Flags()["sideDone"] = true;
  runner_->Tick(0.1f);
  // The tick that ends the side step does not yet move the main chain. "m1" gets its turn on the
  // next tick, finds the flag set and passes on to "m2".
  EXPECT_EQ(runner_->GetTriggeredCount(), 0u);
  EXPECT_EQ(Current(), "m1");
  runner_->Tick(0.1f);
  EXPECT_EQ(Current(), "m2");
}

TEST_F(TutorialTest, AStepsInterfaceLevelHoldsWhileItIsCurrentAndStopFreesEveryLevel) {
  Table(Row("a", "default", "Next = 'b'") + Row("b", "wait", "UILevel = 2"));
  ui::UILevelManager& levels = ui::UILevelManager::Instance();
  Strings enabled;
  levels.Register(1, {}, [&] { enabled.push_back("level 1"); });
  levels.Register(3, {}, [&] { enabled.push_back("level 3"); });
  runner_->Start("a");
  // Step "a" has no level of its own; the level on row "b" is enough to make the whole tutorial
  // begin at 0.
  EXPECT_EQ(levels.GetLevel(), 0) << "a tutorial with levels starts at level 0";
  runner_->Tick(0.1f);
  EXPECT_EQ(Current(), "b");
  // Going from 0 to 2 passes level 1, whose callback runs, and stays below level 3, whose callback
  // does not.
  EXPECT_EQ(levels.GetLevel(), 2);
  EXPECT_EQ(enabled, (Strings{"level 1"})) << "the step's level is set with notification";
  runner_->Stop();
  // Level -1 opens everything. Had the stop notified as well, "level 3" would now be in the list.
  EXPECT_EQ(levels.GetLevel(), -1);
  EXPECT_EQ(enabled, (Strings{"level 1"})) << "the stop frees every level without notification";
}

TEST_F(TutorialTest, WhiteAndBlackListsLetNamesThroughInAnyCase) {
  // The lists of the main step, those of the side step, and the answer expected for each name. An
  // empty side text means that no side step is started.
  struct Case {
    std::string lists;
    std::string side;
    std::map<std::string, bool> allowed;
  };
  // A name must pass every running step: it has to be on the white list if there is one, and must
  // not be on the black list. With "key" on the main white list and "lamp" on the side one, both
  // are refused, each by the other step.
  const Case cases[] = {
      {"WhiteList = 'key,Door'", "", {{"KEY", true}, {"door", true}, {"candle", false}}},
      {"BlackList = 'Candle'", "", {{"candle", false}, {"CANDLE", false}, {"key", true}}},
      {"WhiteList = 'key,candle', BlackList = 'candle'", "", {{"key", true}, {"candle", false}, {"rug", false}}},
      // The side step's lists come first.
      {"WhiteList = 'key'", "WhiteList = 'lamp'", {{"key", false}, {"lamp", false}, {"rug", false}}},
      {"", "BlackList = 'lamp'", {{"lamp", false}, {"key", true}}},
      // The main step's lists still count beneath the side step's.
      {"BlackList = 'key'", "WhiteList = 'key,lamp'", {{"key", false}, {"lamp", true}, {"rug", false}}},
      {"WhiteList = 'lamp'", "WhiteList = 'key,lamp'", {{"key", false}, {"LAMP", true}}},
  };
  for (const Case& c : cases) {
    Table(Row("main", "wait", c.lists) + Row("side", "wait", c.side));
    // The runner is new for each case, and with no step running even a name on no list is let
    // through.
    EXPECT_TRUE(runner_->IsAllowed("anything")) << "nothing runs yet";
    runner_->Start("main");
    if (!c.side.empty()) {
      ASSERT_TRUE(runner_->Trigger("side"));
    }
    for (const auto& [name, allowed] : c.allowed)
      EXPECT_EQ(runner_->IsAllowed(name), allowed) << c.lists << " / " << c.side << ": " << name;
  }
}

TEST_F(TutorialTest, TheFlagsComeFromTheSideStepFirst) {
  Table(Row("main", "wait", "PauseGame = true, BlockNavigation = true") +
        Row("side", "wait", "DisableUI = true, DisableGame = true"));
  EXPECT_FALSE(runner_->IsGamePaused());
  runner_->Start("main");
  EXPECT_TRUE(runner_->IsGamePaused());
  EXPECT_TRUE(runner_->IsNavigationBlocked());
  EXPECT_FALSE(runner_->IsUIDisabled());
  ASSERT_TRUE(runner_->Trigger("side"));
  // The main step still stands beneath, but its pause does not count while the side step, which
  // asks for none, is on top. Unlike the name lists, the flags of the two steps are not combined.
  EXPECT_FALSE(runner_->IsGamePaused());
  EXPECT_FALSE(runner_->IsNavigationBlocked());
  EXPECT_TRUE(runner_->IsUIDisabled());
  EXPECT_TRUE(runner_->IsGameDisabled());
}

// ------------------------------------------------------------------ the steps

TEST_F(TutorialTest, AWaitWithoutEndConditionsNeverFinishes) {
  Table(Row("hold", "wait", "Next = 'after'") + Row("after", "wait"));
  runner_->Start("hold");
  // 200 ticks of 0.5 s are 100 s, far beyond a few ticks' delay.
  Ticks(200, 0.5f);
  EXPECT_EQ(Current(), "hold");
  // Without start conditions the step triggers, but being triggered is not being done: a wait
  // needs an end condition to finish.
  EXPECT_TRUE(runner_->GetCurrent()->IsTriggered());
  EXPECT_FALSE(runner_->GetCurrent()->IsDone());
  runner_->Stop();
  EXPECT_TRUE(runner_->IsStopped());
}

TEST_F(TutorialTest, APollIntervalTestsAtTheFirstTickAndThenEveryInterval) {
  Table(Row("poll", "wait", "ConditionSet = 'flag[never]', PollInterval = 2"));
  runner_->Start("poll");
  std::vector<int> testsAt;
  for (int i = 1; i <= 20; ++i) {
    // The counter before and after the tick tells whether this tick asked the condition, however
    // many times it did.
    const int before = FlagTests();
    runner_->Tick(0.5f);
    if (FlagTests() > before) testsAt.push_back(i);
  }
  // Tick 1 tests; the timer then counts its 2 s down over the next ticks and
  // the tick after it has run out (below zero, on tick 6) tests again.
  EXPECT_EQ(testsAt, (std::vector<int>{1, 7, 13, 19}));
}

TEST_F(TutorialTest, ARepeatIntervalRestartsTheStepOrJumpsToItsRepeatStep) {
  Table(Row("nag", "wait", "ConditionSet = 'flag[never]', RepeatInterval = 5") +
        Row("jump", "wait", "ConditionSet = 'flag[never]', RepeatInterval = 5, Repeat = 'elsewhere', Next = 'x'") +
        Row("elsewhere", "wait") + Row("x", "wait"));
  Strings starts;
  Tutorial::GetEvents().StepStarted.Subscribe(&starts, [](Tutorial*, TutorialInfo* r, void* owner, intptr_t) {
    static_cast<Strings*>(owner)->push_back(r->Name);
  });
  runner_->Start("nag");
  // 56 ticks are 28 s. The restarts fall on ticks 11, 22, 33, 44 and 55, which with the first
  // start makes six.
  Ticks(56, 0.5f);
  // Started once, then again each time the 5 s have run out (on every
  // eleventh tick of 0.5 s) while the conditions fail.
  EXPECT_EQ(starts.size(), 6u);
  // A restart is not a trigger; the step still waits for its conditions.
  EXPECT_FALSE(runner_->GetCurrent()->IsTriggered());
  EXPECT_EQ(Current(), "nag");
  starts.clear();
  runner_->Start("jump");
  Ticks(10, 0.5f);
  // Ten ticks are exactly 5 s, and the step still stands: the time must have run below zero, not
  // just down to it.
  EXPECT_EQ(Current(), "jump");
  runner_->Tick(0.5f);
  runner_->Tick(0.5f);
  EXPECT_EQ(Current(), "elsewhere") << "the repeat step replaces the step's Next";
  EXPECT_EQ(starts, (Strings{"jump", "elsewhere"}));
  Tutorial::GetEvents().StepStarted.Unsubscribe(&starts);
}

TEST_F(TutorialTest, AStepRunsItsActionWhenItTriggers) {
  // "halfway" names an action but no data, and "unknown" names a type that nobody registered. Both
  // steps trigger without running anything, so one line is recorded for three steps.
  Table(Row("act", "default", "ActionType = 'record', ActionData = 'open', ActionTarget = 'door'") +
        Row("halfway", "default", "ActionType = 'record'") +
        Row("unknown", "default", "ActionType = 'nosuch', ActionData = 'x'"));
  for (const char* name : {"act", "halfway", "unknown"}) {
    runner_->Start(name);
    runner_->Tick(0.1f);
  }
  EXPECT_EQ(ActionsRun(), (Strings{"act: open -> door"}));
}

TEST_F(TutorialTest, AStarterAnsweredNoAbortsTheTutorialAndYesGoesOn) {
  Table(Row("ask", "starter", "Message = 'TUT_START', Next = 'go', ActionType = 'record', ActionData = 'yes'") +
        Row("go", "wait") + Row("silent", "starter", "Next = 'go'"));
  runner_->Start("ask");
  runner_->Tick(0.1f);
  // The tick makes the step ask its question; the popup manager then needs its own update before
  // the box is shown.
  Popups().Update();
  gameflow::UIPopup* box = Popups().FindPopup(gameflow::UIPopupManager::kYesNoLookup);
  ASSERT_TRUE(box && box->IsShown());
  EXPECT_EQ(box->FindWidget("YesNoText")->GetTextString(), "TUT_START");
  Popups().GetNoWidget()->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The answer takes effect inside the click, without a further tick.
  EXPECT_TRUE(runner_->IsStopped());
  Ticks(5);
  EXPECT_EQ(Current(), "ask") << "the chain does not advance after a no";
  // The starter's action belongs to the yes; a no must leave no trace of it.
  EXPECT_TRUE(ActionsRun().empty());
  EXPECT_EQ(runner_->accepted, 0);

  // Lets the answered box close before the same question is put again.
  Popups().Update();
  // A new runner starts with a count of 0, so the 1 expected below comes from this answer alone.
  runner_ = std::make_unique<Runner>();
  runner_->Start("ask");
  runner_->Tick(0.1f);
  Popups().Update();
  Popups().GetYesWidget()->FireEvent(ui::UIWidget::kEventLmbRelease);
  EXPECT_EQ(runner_->accepted, 1);
  EXPECT_EQ(ActionsRun(), (Strings{"ask: yes -> "}));
  // The yes has already been counted and its action run, but the chain moves on with the next
  // tick.
  runner_->Tick(0.1f);
  EXPECT_EQ(Current(), "go");

  // Without a message the starter is done at once; an answer after its
  // step is gone reaches nothing.
  runner_ = std::make_unique<Runner>();
  runner_->Start("silent");
  runner_->Tick(0.1f);
  EXPECT_EQ(Current(), "go");
  Popups().Update();
  runner_->Start("ask");
  runner_->Tick(0.1f);
  Popups().Update();
  // The runner goes while its question is still on the screen. The click that follows must not
  // reach the destroyed step, though the box has to react to it.
  runner_.reset();
  Popups().GetYesWidget()->FireEvent(ui::UIWidget::kEventLmbRelease);
  Popups().Update();
  EXPECT_FALSE(box->IsShown()) << "the box still closes";
}

TEST_F(TutorialTest, APromptIsDoneWhenItsBoxIsClosed) {
  Table(Row("note", "prompt", "Message = 'TUT_NOTE', Next = 'after'") + Row("after", "wait"));
  runner_->Start("note");
  runner_->Tick(0.1f);
  Popups().Update();
  gameflow::UIPopup* box = Popups().FindPopup(gameflow::UIPopupManager::kPromptName);
  ASSERT_TRUE(box && box->IsShown());
  // The box shows the name of the step beside its message.
  EXPECT_EQ(box->FindWidget("namebox")->GetTextString(), "note");
  EXPECT_EQ(box->FindWidget("messagebox")->GetTextString(), "TUT_NOTE");
  // Time alone does not finish a prompt; without the click it would stay current.
  Ticks(3);
  EXPECT_EQ(Current(), "note");
  box->FindWidget("btn_ok")->FireEvent(ui::UIWidget::kEventLmbRelease);
  // The click closes the box, and the step's end is noticed on the next tick.
  runner_->Tick(0.1f);
  EXPECT_EQ(Current(), "after");
}

// ------------------------------------------------------------------ conditions

struct Stub {
  // These statics hold what the stub queries answer. The query lambdas capture nothing and read
  // them, so the test can change an answer after the queries are installed.
  static std::map<std::string, bool>& Open() {
    static std::map<std::string, bool> open;
    return open;
  }
  static Strings& PanelAsks() {
    static Strings asks;
    return asks;
  }
  static bool& Transition() {
    static bool running = false;
    return running;
  }
  static std::string& State() {
    static std::string name;
    return name;
  }
};

TEST_F(TutorialTest, TheEngineConditionsAskTheEngineThroughTheirQueries) {
  Stub::Open() = {{"Options", true}};
  Stub::PanelAsks().clear();
  Stub::Transition() = false;
  Stub::State() = "GameScreen";
  // The queries are given by position: popup open, panel or widget visible, transition running,
  // name of the state, version in a list.
  TutorialConditionTester::Queries() = {[](const std::string& name) { return Stub::Open()[name]; },
                                        [](const std::string& panel, const std::string& widget) {
                                          Stub::PanelAsks().push_back(panel + "/" + widget);
                                          return panel == "hud";
                                        },
                                        [] { return Stub::Transition(); }, [] { return Stub::State(); },
                                        [](const std::string& list) { return list == "demo"; }};
  TutorialConditionTester& t = TutorialConditionTester::Instance();
  struct Case {
    const char* type;
    const char* data;
    bool holds;
  };
  // Types and state names match in any case. An unknown type and a condition without data both
  // give the default, which is true unless the caller passes another.
  const Case cases[] = {
      {"popup_open", "Options", true},
      {"popup_open", "Pause", false},
      {"POPUP_CLOSE", "Pause", true},
      {"popup_close", "Options", false},
      {"panel_visible", "hud[map]", true},
      {"panel_hidden", "hud", false},
      {"panel_visible", "menu", false},
      {"panel_hidden", "menu", true},
      {"gamestate", "gamescreen", true},
      {"gamestate", "MainMenu", false},
      {"version", "demo", true},
      {"version", "full", false},
      {"nosuch", "x", true},
      {"popup_open", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Test(c.type, c.data, nullptr), c.holds) << c.type << "[" << c.data << "]";
  // Four panel cases make four calls: the hidden test asks the same question as the visible one
  // and turns the answer round. An empty widget name means the panel itself.
  EXPECT_EQ(Stub::PanelAsks(), (Strings{"hud/map", "hud/", "menu/", "menu/"}));
  EXPECT_FALSE(t.Test("popup_open", "", nullptr, false)) << "without data the default answers";
  Stub::Transition() = true;
  // The state is still "GameScreen", which held above, so the transition alone makes the
  // difference.
  EXPECT_FALSE(t.Test("gamestate", "GameScreen", nullptr)) << "not while a screen transition runs";
}

TEST_F(TutorialTest, PanelVisibleNeedsThePanelAndItsWidgetShownWithEveryParent) {
  // "map" lies in "bar", which lies in the panel, so that a parent between the two can be hidden
  // on its own.
  data_.Write("ui/hud.ui", Panel("hud", "{ Name = 'bar', Pos = { 0, 0 }, Size = { 0.1, 0.1 }, Children = {" +
                                            Child("map") + "} },"));
  // No stubs are installed here: the conditions go through the default queries to this loaded
  // panel.
  ui::UIWidget* hud = ui::UIManager::Instance().LoadPanel("ui/hud.ui");
  ASSERT_NE(hud, nullptr);
  TutorialConditionTester& t = TutorialConditionTester::Instance();
  hud->SetVisible(false);
  EXPECT_FALSE(t.Test("panel_visible", "hud", nullptr)) << "loaded but hidden";
  EXPECT_TRUE(t.Test("panel_hidden", "hud", nullptr));
  EXPECT_FALSE(t.Test("panel_visible", "hud[map]", nullptr));
  hud->SetVisible(true);
  EXPECT_TRUE(t.Test("panel_visible", "hud", nullptr));
  EXPECT_TRUE(t.Test("panel_visible", "hud[map]", nullptr));
  // The panel and "map" keep their own visible flags; hiding "bar" between them must be enough.
  hud->FindChild("bar")->SetVisible(false);
  EXPECT_FALSE(t.Test("panel_visible", "hud[map]", nullptr)) << "a hidden parent hides the widget";
  EXPECT_TRUE(t.Test("panel_hidden", "hud[map]", nullptr));
  // With the panel shown, a widget that does not exist still counts as not visible.
  EXPECT_FALSE(t.Test("panel_visible", "hud[nosuch]", nullptr));
  EXPECT_FALSE(t.Test("panel_visible", "nosuch", nullptr));
}

// ------------------------------------------------------------------ the trigger

class Trigger : public tutorial::TutorialTrigger {
 public:
  using TutorialTrigger::TutorialTrigger;
  // The fields below are the answers the test gives to the base class, which decides what to
  // collect and when to fire.
  bool busy = false;
  bool branch = false;
  Strings fired;
  std::map<std::string, bool> matches;
  Strings wasFired;
  Tutorial* runner = nullptr;
  bool IsBusy() override { return busy; }
  bool AllowsBranch() override { return branch; }
  // A record the test did not list is inserted as false and so does not match.
  bool Matches(TutorialInfo* r) override { return matches[r->Name]; }
  // The name is noted before the runner starts the step. Without a runner the call is only
  // recorded, which is enough to test the order of firing. True reports the record as fired.
  bool Fire(TutorialInfo* r) override {
    fired.push_back(r->Name);
    if (runner) runner->Start(r->Name);
    return true;
  }
  bool WasFired(TutorialInfo* r) override {
    for (const std::string& n : wasFired)
      if (n == r->Name) return true;
    return false;
  }
  Strings Pending() const {
    Strings names;
    for (const TutorialInfo* r : GetPending()) names.push_back(r->Name);
    return names;
  }
};

TEST_F(TutorialTest, TheTriggerCollectsByOwnerAndFiresOneMatchPerCheck) {
  // Each row stands for one rule: "plain" has no trigger data and is not collected, "owned"
  // belongs to a state, "done" was fired before, and "br" may branch.
  Table(Row("plain", "wait") + Row("a", "wait", "TriggerData = 'k'") +
        Row("owned", "wait", "TriggerData = 'k', TriggerState = 'Game'") + Row("b", "wait", "TriggerData = 'k'") +
        Row("done", "wait", "TriggerData = 'k'") + Row("br", "wait", "TriggerData = 'k', TriggerBranch = true"));
  Trigger orphan;
  orphan.wasFired = {"done"};
  orphan.Collect();
  EXPECT_EQ(orphan.Pending(), (Strings{"a", "b", "br"})) << "an owned record needs its owner";
  // The owner is compared without regard to case: "GAME" collects the row of "Game". Rows without
  // an owner are collected as well.
  Trigger game("GAME");
  game.wasFired = {"done"};
  game.Collect();
  EXPECT_EQ(game.Pending(), (Strings{"a", "owned", "b", "br"}));
  EXPECT_EQ(game.GetBranchCount(), 1);

  // "owned" is left out on purpose; it does not match and so must still be waiting at the end.
  game.matches = {{"a", true}, {"b", true}, {"br", true}};
  EXPECT_TRUE(game.Check());
  EXPECT_EQ(game.fired, (Strings{"a"})) << "one record per check, the first in file order";
  EXPECT_TRUE(game.Check());
  // "a" still matches, but it left the waiting list when it fired, so the second check comes to
  // "b".
  EXPECT_EQ(game.fired, (Strings{"a", "b"}));
  // Busy: only a branch record may fire, and only when branches are allowed.
  game.busy = true;
  // "br" matches and is a branch record, yet it must wait until branching is allowed.
  EXPECT_FALSE(game.Check());
  game.branch = true;
  EXPECT_TRUE(game.Check());
  EXPECT_EQ(game.fired, (Strings{"a", "b", "br"}));
  EXPECT_EQ(game.GetBranchCount(), 0);
  EXPECT_EQ(game.Pending(), (Strings{"owned"}));
}

TEST_F(TutorialTest, AStepStartedOutsideItsTriggerLeavesItWithAWarning) {
  Table(Row("a", "wait", "TriggerData = 'k'") + Row("b", "wait", "TriggerData = 'k'"));
  Trigger trigger;
  trigger.Collect();
  // With a runner set, Fire starts the step from within the check, which is the case that must
  // give no warning.
  trigger.runner = runner_.get();
  trigger.matches = {{"a", true}};
  testing_util::LogCapture log;
  EXPECT_TRUE(trigger.Check());
  EXPECT_FALSE(log.Contains("outside of its trigger")) << "the step it fires itself";
  // Started directly, with "b" still waiting in the trigger. The record has to leave the list, or
  // a later check could fire the same step again.
  runner_->Start("b");
  EXPECT_TRUE(log.Contains("Tutorial event 'b' is being called outside of its trigger", 3));
  // "a" left by firing and "b" by the start from outside.
  EXPECT_TRUE(trigger.GetPending().empty());
}

}  // namespace tutorial_runner_test
