// The game-flow manager and the screen-transition runner through their
// seams: recording states, a fake clock driving the frame timer, and the
// console line run when a transition ends.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "core/timer.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/transition.h"
#include "ui/ui_manager.h"
#include "vfx/vfx_vert_grid.h"

namespace {

using Strings = std::vector<std::string>;

// The log is kept outside the states because their destructors write to it too, and it must still
// be there when the manager deletes them.
Strings& Calls() {
  static Strings calls;
  return calls;
}

// Notes the order of its calls in Calls() and its time steps in its own vectors. Steps stay out of
// the shared log, so tests can compare that log exactly however many frames have run.
class RecordingState : public gameflow::GameState {
 public:
  explicit RecordingState(std::string tag) : tag_(std::move(tag)) {}
  ~RecordingState() override { Calls().push_back(tag_ + ".deleted"); }
  // The base version is still called here and in Exit, since the tests also check IsActive on
  // these states.
  bool Enter() override {
    GameState::Enter();
    Calls().push_back(tag_ + ".Enter");
    return true;
  }
  bool Exit() override {
    GameState::Exit();
    Calls().push_back(tag_ + ".Exit");
    return true;
  }
  void PrepareEnter() override { Calls().push_back(tag_ + ".PrepareEnter"); }
  bool Tick(float dt) override {
    ticks.push_back(dt);
    return true;
  }
  // Kept apart from ticks, so a test can tell whether a state ran normally or under a transition.
  bool TickInTransition(float dt) override {
    transitionTicks.push_back(dt);
    return true;
  }
  bool Render() override { return true; }

  std::vector<float> ticks;
  std::vector<float> transitionTicks;

 private:
  std::string tag_;
};

// Drives the shared flow manager with a fake clock. Frame is the one step of time: it moves the
// clock, lets the timer measure the step and updates the manager.
class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Flow().Reset();
    Flow().GetTransitions().Clear();
    // Focus came back long ago: time runs.
    Flow().SetResumeTime(-1000.0f);
    Calls().clear();
    // With smoothing off, a frame's step is what the clock moved. The Tick after the restart sets
    // the starting point, so the first Frame(0.05f) measures 0.05 s and nothing from before.
    util::Timer& timer = util::Timer::Instance();
    util::Timer::RestartClock();
    timer.SetSmoothing(0.0f);
    timer.Tick();
    // Gives a fade 0.8 s of phase, which the frame counts below rely on. One test sets another
    // base time, so it is set anew each time.
    gameflow::GameTransition::SetBaseTime(1.0f);
  }
  void TearDown() override {
    Flow().Reset();
    Flow().GetTransitions().Clear();
    // Put back because a test may end with the input off, and the UI manager and the timer are
    // shared with other tests.
    ui::UIManager::Instance().SetInputEnabled(true);
    util::Timer::Instance().SetSmoothing(util::Timer::kDefaultSmoothing);
  }
  static gameflow::GameFlowManager& Flow() { return gameflow::GameFlowManager::Instance(); }

  // Advances the clock and the frame timer by dt, then runs one frame.
  void Frame(float dt) {
    clock_.Advance(dt);
    util::Timer::Instance().Tick();
    Flow().Update();
  }
  RecordingState* Add(const std::string& name) {
    // The manager owns a registered state and deletes it on Reset or Shutdown, so the returned
    // pointer is good only until then.
    auto* s = new RecordingState(name);
    EXPECT_EQ(Flow().RegisterState(name, s), s);
    return s;
  }

  // Made before SetUp and destroyed after TearDown, so the timer reads the fake clock throughout a
  // test.
  testing_util::FakeClockScope clock_{100.0};
};

TEST_F(GameFlowTest, EnteringExitsTheOldStateBeforeTheNewOneIsPreparedAndEntered) {
  Add("a");
  Add("b");
  Flow().JumpToState("a");
  // Drops the entries from entering "a", so the comparison covers the switch alone.
  Calls().clear();
  Flow().JumpToState("B");  // names are found without regard to case
  EXPECT_EQ(Calls(), (Strings{"a.Exit", "b.PrepareEnter", "b.Enter"}));
  EXPECT_EQ(Flow().GetCurrentStateName(), "b");
  EXPECT_EQ(Flow().GetPreviousStateName(), "a");
  EXPECT_TRUE(Flow().GetCurrentState()->IsActive());
  EXPECT_FALSE(Flow().GetPreviousState()->IsActive());
}

TEST_F(GameFlowTest, UnknownNamesAndDuplicatesChangeNothing) {
  Add("menu");
  testing_util::LogCapture log;
  // A refused state is deleted by the manager, as the log below shows, so the caller must not
  // delete it or keep the pointer.
  EXPECT_EQ(Flow().RegisterState("MENU", new RecordingState("dup")), nullptr);
  EXPECT_TRUE(log.Contains("Duplicating the same game name into the game flow manager: MENU"));
  EXPECT_EQ(Calls(), (Strings{"dup.deleted"}));
  Flow().JumpToState("nowhere");
  EXPECT_TRUE(log.Contains("Trying to jump to an invalid state"));
  Flow().GoToState("nowhere", 0.0f);
  EXPECT_TRUE(log.Contains("Unable to go to state nowhere"));
  Flow().EnterState(nullptr);
  EXPECT_TRUE(log.Contains("Trying to enter an invalid state into game flow manager"));
  // The name given while no state is current. None of the failed requests entered "menu" or left
  // anything pending.
  EXPECT_EQ(Flow().GetCurrentStateName(), "unknown");
  EXPECT_EQ(Flow().GetPendingState(), nullptr);
}

TEST_F(GameFlowTest, APendingStateIsEnteredOnceItsDelayFallsBelowZeroAndOnlyTheLastRequestCounts) {
  RecordingState* a = Add("a");
  Add("b");
  Add("c");
  // With nothing current the first request is entered on the first frame with time.
  Flow().GoToState("a", 0.0f);
  Frame(0.02f);
  EXPECT_EQ(Flow().GetCurrentState(), a);
  Flow().GoToState("b", 0.05f);
  // Replaces the request for "b", which is then never entered. The delay goes from 0.05 to 0.02
  // and then to -0.01, so the switch comes on the second frame.
  Flow().GoToState("c", 0.05f);
  EXPECT_TRUE(Flow().IsSwitching());
  Frame(0.03f);
  EXPECT_EQ(Flow().GetCurrentStateName(), "a");
  Frame(0.03f);
  EXPECT_EQ(Flow().GetCurrentStateName(), "c");
  EXPECT_FALSE(Flow().IsSwitching());
  EXPECT_EQ(Flow().GetPreviousStateName(), "a");
}

TEST_F(GameFlowTest, WithinTheResumeDelayTheStateStandsStillButAPendingCountdownRuns) {
  RecordingState* a = Add("a");
  Add("b");
  Flow().JumpToState("a");
  // Focus came back just now: for 0.3 s the state's time stands still.
  Flow().SetResumeTime(static_cast<float>(util::Timer::GetTime()));
  Flow().GoToState("b", 0.05f);
  Frame(0.04f);
  // An ASSERT, because back() on an empty vector is undefined.
  ASSERT_FALSE(a->ticks.empty());
  EXPECT_EQ(a->ticks.back(), 0.0f);
  // The delay of 0.05 was at 0.01 after the first frame and is now at -0.03, although the state
  // itself was given steps of zero.
  Frame(0.04f);
  EXPECT_EQ(Flow().GetCurrentStateName(), "b") << "the pending delay saw the real time";
  auto* b = static_cast<RecordingState*>(Flow().GetCurrentState());
  // 0.13 s since focus came back, still inside the 0.3 s.
  Frame(0.05f);
  EXPECT_EQ(b->ticks.back(), 0.0f);
  // Without freezing the same frame gives the real step.
  Flow().SetFreezeWhenInactive(false);
  Frame(0.05f);
  EXPECT_NEAR(b->ticks.back(), 0.05f, 1e-4f);
  Flow().SetFreezeWhenInactive(true);
  // 0.18 s had passed before this frame and 0.48 s have after it. The delay is over, so the next
  // frame gives its real step with freezing on again.
  Frame(0.3f);
  Frame(0.05f);
  EXPECT_NEAR(b->ticks.back(), 0.05f, 1e-4f);
}

TEST_F(GameFlowTest, ResetForgetsEveryStateWithoutExitingAndShutdownExitsTheCurrentOne) {
  Add("a");
  Flow().JumpToState("a");
  Calls().clear();
  // Deletes the current state without calling Exit, unlike Shutdown below, which exits it first.
  Flow().Reset();
  EXPECT_EQ(Calls(), (Strings{"a.deleted"}));
  EXPECT_EQ(Flow().GetCurrentState(), nullptr);
  EXPECT_TRUE(Flow().GetFreezeWhenInactive());
  Add("b");
  Flow().JumpToState("b");
  Calls().clear();
  Flow().Shutdown();
  EXPECT_EQ(Calls(), (Strings{"b.Exit", "b.deleted"}));
}

// --- Transitions ---------------------------------------------------------------------

TEST_F(GameFlowTest, ARandomPickChoosesOnlyAmongTheSixRandomKinds) {
  gameflow::TransitionManager& runner = Flow().GetTransitions();
  ASSERT_EQ(runner.GetRandomKinds().size(), 6u);
  std::set<std::string> seen;
  // If the six kinds are equally likely, the chance that 400 picks miss a given one is (5/6)^400,
  // about 2e-32, so the comparison with the full set does not fail by chance.
  for (int i = 0; i < 400; ++i) {
    std::unique_ptr<gameflow::GameTransition> out, in;
    ASSERT_TRUE(runner.CreatePair("", out, in));
    seen.insert(out->kindName);
    EXPECT_EQ(out->kindName, in->kindName);
    EXPECT_FALSE(out->reversed);
    EXPECT_TRUE(in->reversed);
    EXPECT_EQ(in->runner, &runner);
    EXPECT_EQ(out->red + out->green + out->blue, 0) << "the runner's black";
  }
  EXPECT_EQ(seen, (std::set<std::string>{"xwipe", "circle", "grid", "roll", "iris", "fade"}));
  testing_util::LogCapture log;
  std::unique_ptr<gameflow::GameTransition> out, in;
  EXPECT_FALSE(runner.CreatePair("wobble", out, in));
  EXPECT_TRUE(log.Contains("Couldn't find transition wobble"));
  // Refused because "fade" exists and names are compared without regard to case. The factory that
  // returns null is only there to fill the argument.
  EXPECT_FALSE(runner.RegisterTransition("FADE", [](const std::string&) -> gameflow::GameTransition* {
    return nullptr;
  }, true, false));
  EXPECT_TRUE(log.Contains("already created a transition FADE"));
}

TEST_F(GameFlowTest, EveryKindsPhaseFollowsTheBaseTime) {
  // Set before the pairs are made, because a transition's timers have their lengths from the
  // moment it is created.
  gameflow::GameTransition::SetBaseTime(2.0f);
  gameflow::TransitionManager& runner = Flow().GetTransitions();
  // A fade's phase is 0.8 of the base time: 1.6 s here, 0.8 s with the fixture's 1.0. The hold
  // stays at 0.1 s for both.
  const std::vector<std::pair<std::string, float>> phases = {
      {"xwipe", 1.6f}, {"circle", 1.6f}, {"grid", 1.6f}, {"roll", 1.6f}, {"iris", 1.6f}, {"fade", 1.6f},
      {"fadewhite", 0.6f}, {"swirl", 1.6f}, {"swirl_all", 1.6f}};
  for (const auto& [name, phase] : phases) {
    std::unique_ptr<gameflow::GameTransition> out, in;
    ASSERT_TRUE(runner.CreatePair(name, out, in)) << name;
    EXPECT_NEAR(out->phase.start, phase, 1e-5f) << name;
    EXPECT_NEAR(out->hold.start, 0.1f, 1e-5f) << name;
  }
}

TEST_F(GameFlowTest, APairCoversTheOldStateSwitchesAndUncoversTheNewOneWithInputOffThroughout) {
  RecordingState* a = Add("a");
  RecordingState* b = Add("b");
  Flow().JumpToState("a");
  Strings order;
  // Notes which state is current when the callback runs, which shows whether the end comes before
  // or after the switch.
  Flow().TransitionTo("fade", "b", "", [&](gameflow::GameTransition* t) {
    order.push_back("end " + t->kindName + (Flow().GetCurrentState() == a ? " over a" : " over b"));
  });
  ASSERT_TRUE(Flow().GetTransitions().IsRunning());
  ui::UIManager& ui = ui::UIManager::Instance();
  int frames = 0;
  // The limit keeps a transition that never ends from hanging the test.
  while (Flow().GetCurrentState() == a && frames < 100) {
    Frame(0.05f);
    ++frames;
    // Asked again because the Frame above may just have made the switch. The qualified name picks
    // the mouse listener's IsEnabled from the UI manager's bases.
    if (Flow().GetCurrentState() == a) {
      EXPECT_FALSE(ui.input::MouseListener::IsEnabled());
    }
  }
  // 0.8 s of phase, then 0.1 s of hold: the end runs before the switch.
  EXPECT_GE(frames, 18);
  // 0.9 s in steps of 0.05 s is 18 frames; one more is allowed for rounding in the summed steps.
  EXPECT_LE(frames, 19);
  EXPECT_EQ(order, (Strings{"end fade over a"}));
  EXPECT_TRUE(a->ticks.empty()) << "the input hubs and the state's own tick rest while covered";
  EXPECT_FALSE(a->transitionTicks.empty());
  // The switch has been made but the second half still covers the new state, so the input stays
  // off until that is done too.
  ASSERT_NE(Flow().GetTransitions().GetIn(), nullptr);
  EXPECT_FALSE(ui.input::MouseListener::IsEnabled());
  while (Flow().GetTransitions().IsRunning() && frames < 100) {
    Frame(0.05f);
    ++frames;
  }
  EXPECT_TRUE(ui.input::MouseListener::IsEnabled());
  EXPECT_EQ(Flow().GetCurrentState(), b);
  EXPECT_EQ(order.size(), 1u) << "the in-transition has no end callback";
}

// The log says when a state begins to take the player's input: once no
// transition covers it, once per entry.
TEST_F(GameFlowTest, TheLogSaysOnceAStateTakesInputWhenNoTransitionCoversIt) {
  Add("a");
  Add("b");
  testing_util::LogCapture log;
  Flow().JumpToState("a");
  Frame(0.05f);
  Frame(0.05f);
  // Two frames and one message: it belongs to the entry, not to the frame.
  EXPECT_EQ(log.Count("Game state a takes input"), 1u);
  Flow().TransitionTo("fade", "b", "", {});
  int frames = 0;
  while (Flow().GetTransitions().IsRunning() && frames < 100) {
    Frame(0.05f);
    ++frames;
    // Holds for the whole pair, including the frames where "b" is already current but still being
    // uncovered, and the frame in which the pair ends.
    EXPECT_EQ(log.Count("Game state b takes input"), 0u) << "covered at frame " << frames;
  }
  ASSERT_EQ(Flow().GetCurrentStateName(), "b");
  Frame(0.05f);
  Frame(0.05f);
  EXPECT_EQ(log.Count("Game state b takes input"), 1u);
  Flow().JumpToState("a");
  Frame(0.05f);
  // The capture has been running since the start, so this counts the first entry as well.
  EXPECT_EQ(log.Count("Game state a takes input"), 2u) << "entered again";
}

// A kind nobody registered, asked for while a pair runs: the running pair
// goes, the name is logged, the switch still happens (at once) and the UI
// takes input again. Asked for while nothing runs, it leaves the input as
// it finds it.
TEST_F(GameFlowTest, AnUnknownKindSwitchesAtOnceAndGivesTheInputBack) {
  Add("a");
  RecordingState* b = Add("b");
  RecordingState* c = Add("c");
  Flow().JumpToState("a");
  ui::UIManager& ui = ui::UIManager::Instance();
  Flow().TransitionTo("fade", "b", "", {});
  // Two frames bring the fade well under way, so the next request meets a running pair that has
  // switched the input off.
  Frame(0.05f);
  Frame(0.05f);
  ASSERT_FALSE(ui.input::MouseListener::IsEnabled());
  testing_util::LogCapture log;
  Flow().TransitionTo("wobble", "c", "", {});
  EXPECT_TRUE(log.Contains("Couldn't find transition wobble", MSG_WARNING));
  EXPECT_FALSE(Flow().GetTransitions().IsRunning());
  EXPECT_TRUE(ui.input::MouseListener::IsEnabled());
  Frame(0.05f);
  EXPECT_EQ(Flow().GetCurrentState(), c);
  // 40 frames are 2 s, longer than the 0.9 s after which the fade would have entered "b", so a
  // leftover switch would show.
  for (int i = 0; i < 40; ++i) Frame(0.05f);
  EXPECT_EQ(Flow().GetCurrentState(), c) << "nothing of the deleted pair switches later";
  EXPECT_TRUE(ui.input::MouseListener::IsEnabled());

  // Now the input is off by the test's own doing and no pair runs, so the failed request must not
  // turn it on.
  ui.SetInputEnabled(false);
  Flow().TransitionTo("wobble", "b", "", {});
  Frame(0.05f);
  EXPECT_EQ(Flow().GetCurrentState(), b);
  EXPECT_FALSE(ui.input::MouseListener::IsEnabled()) << "the input was off before, and no pair switched it";
}

// There is no old state to cover, so the switch is made inside TransitionTo, without a Frame.
TEST_F(GameFlowTest, WithNothingCurrentATransitionSwitchesAtOnce) {
  Add("a");
  Flow().TransitionTo("fade", "a", "", {});
  EXPECT_EQ(Flow().GetCurrentStateName(), "a");
  EXPECT_FALSE(Flow().GetTransitions().IsRunning());
}

// Cell coverage of the three grid kinds at raw progress r.
struct Coverage {
  const char* kind;
  float r;
  int out;  // cells the out-transition covers
};

// Asks the transition about each cell of its grid. A full cover gives 2400.
int CoveredCells(const gameflow::GameTransitionGridBase& t) {
  int n = 0;
  for (int32_t j = 0; j < gameflow::GameTransitionGridBase::kRows; ++j)
    for (int32_t i = 0; i < gameflow::GameTransitionGridBase::kColumns; ++i) n += t.IsCellCovered(i, j) ? 1 : 0;
  return n;
}

TEST_F(GameFlowTest, TheGridKindsCoverTheirCellsAsTheyProgress) {
  // The kinds listed must derive from the grid base, because the casts below do not check it. The
  // moving edge counts as covered, so "grid" has one cell and "xwipe" 20 at progress 0.
  const Coverage cases[] = {
      {"grid", 0.0f, 1},    {"grid", 1.0f, 2400}, {"grid", 0.5f, 1260},
      {"circle", 1.0f, 2400}, {"xwipe", 1.0f, 2400}, {"xwipe", 0.0f, 20},
  };
  for (const Coverage& c : cases) {
    std::unique_ptr<gameflow::GameTransition> out, in;
    ASSERT_TRUE(Flow().GetTransitions().CreatePair(c.kind, out, in));
    for (auto* t : {out.get(), in.get()}) {
      // The timer counts down, so progress 0.5 of a 0.8 s phase means 0.4 s left. At full progress
      // the tiny amount taken off puts the timer just below zero, past its end.
      t->phase.remaining = t->phase.start * (1.0f - c.r) - (c.r >= 1.0f ? 1e-6f : 0.0f);
    }
    const auto& o = static_cast<const gameflow::GameTransitionGridBase&>(*out);
    const auto& i = static_cast<const gameflow::GameTransitionGridBase&>(*in);
    EXPECT_EQ(CoveredCells(o), c.out) << c.kind << " at " << c.r;
    // The in-transition uncovers what the out-transition covered, sharing the edge.
    EXPECT_GE(CoveredCells(i) + CoveredCells(o), 2400) << c.kind << " at " << c.r;
  }
}

TEST_F(GameFlowTest, TheSwirlKindsTwistTheirPictureOnTheSwirlGridOutAndBackIn) {
  std::unique_ptr<gameflow::GameTransition> out, in;
  ASSERT_TRUE(Flow().GetTransitions().CreatePair("swirl", out, in));
  auto& covering = static_cast<gameflow::GameTransitionSwirl&>(*out);
  auto& uncovering = static_cast<gameflow::GameTransitionSwirl&>(*in);
  EXPECT_EQ(covering.GetGrid(), nullptr) << "made on the first tick with time";
  // A quarter and three quarters of the phase: the covering half twists
  // further as it goes, the uncovering half untwists.
  const float phase = covering.phase.start;
  covering.Tick(0.25f * phase);
  uncovering.Tick(0.25f * phase);
  // The grids are read again after later ticks through these pointers, so a transition must keep
  // the grid it made.
  const vfx::VFXSwirlGrid* a = covering.GetGrid();
  const vfx::VFXSwirlGrid* b = uncovering.GetGrid();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->GetVertsAcross(), 31);
  EXPECT_FLOAT_EQ(a->maxAngle, 540.0f);
  EXPECT_FLOAT_EQ(a->timer.start, phase);
  EXPECT_FALSE(a->reverse);
  EXPECT_TRUE(b->reverse);
  EXPECT_NEAR(a->GetSwirl(), 0.25f, 1e-4f);
  EXPECT_NEAR(b->GetSwirl(), 0.75f, 1e-4f);
  // The colour follows the phase as it stood when the tick began.
  covering.Tick(0.5f * phase);
  uncovering.Tick(0.5f * phase);
  EXPECT_NEAR(a->GetSwirl(), 0.75f, 1e-4f);
  EXPECT_NEAR(b->GetSwirl(), 0.25f, 1e-4f);
  // The tick began at a quarter of the phase, so the covering colour is 1 - 0.25 = 0.75, while the
  // swirl already stands at three quarters.
  EXPECT_NEAR(a->red, 0.75f, 1e-4f) << "darkening while covering";
  EXPECT_NEAR(b->red, 0.25f, 1e-4f) << "brightening while uncovering";
  // A tick without time lets the colour catch up with the phase and moves nothing on.
  covering.Tick(0.0f);
  uncovering.Tick(0.0f);
  EXPECT_NEAR(a->red, 0.25f, 1e-4f);
  EXPECT_NEAR(b->red, 0.75f, 1e-4f);
}

TEST_F(GameFlowTest, ACapturingKindWithoutARenderTargetEndsAtOnceWithoutItsCommandOrCallback) {
  Add("a");
  Add("b");
  Flow().JumpToState("a");
  bool called = false;
  // No renderer: no render target can be made.
  Flow().TransitionTo("xfade", "b", "", [&](gameflow::GameTransition*) { called = true; });
  // Two frames are 0.04 s, far less than a pair needs to run, so reaching "b" shows that the
  // transition gave up rather than played.
  Frame(0.02f);
  Frame(0.02f);
  EXPECT_EQ(Flow().GetCurrentStateName(), "b");
  EXPECT_FALSE(Flow().GetTransitions().IsRunning());
  // A caller cannot count on the end callback: the state changes here although it was never
  // called.
  EXPECT_FALSE(called);
  Flow().TransitionTo("swirl", "a", "", [&](gameflow::GameTransition*) { called = true; });
  // Still only 0.08 s in all, so "swirl" is cut short in the same way.
  for (int i = 0; i < 4; ++i) Frame(0.02f);
  EXPECT_EQ(Flow().GetCurrentStateName(), "a");
  EXPECT_FALSE(called);
}

}  // namespace
