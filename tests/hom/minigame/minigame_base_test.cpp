// The minigame base: options from the minigames table, rounds, the life
// cycle's order, winning, skipping, leaving, the end and round effects,
// saved state, progress, the item-list helpers, the layout and item
// animation, hit testing, the item reports, widget commands, the hint
// video, the render passes and the developer hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/debug_menu.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "core/strman.h"
#include "hom/data_fixture.h"
#include "hom/core/hom_framework_ui_hooks.h"
#include "hom/data/effect_data.h"
#include "hom/data/item_state_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/item/hom_item_render_helper.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/ui/hom_framework_ui_answers.h"
#include "hom/ui/hom_touch_scroll.h"
#include "minigame_base_fixture.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace minigame_base_test {

namespace {

using testing_util::LogCapture;

// ================================================================ options

TEST_F(MinigameTest, OptionsTakeParametersFirstAndThePairsUpToTheFirstEmptyName) {
  // speed stands in both places, with 2.5 in Parameters and 9 as a pair, so the value read back
  // shows which one wins. The empty Param3 ends the pairs: Param4 is filled in but is not reached.
  Minigames(R"({ Name = 'opts', Type = 'test_kind', Parameters = "speed[2.5], shuffle, label['blue']",
                 Param1 = 'speed', Value1 = 9, Param2 = 'extra', Value2 = 4, Param3 = '', Value3 = 5,
                 Param4 = 'late', Value4 = 6 })");
  auto game = Make("opts");
  struct Case {
    const char* key;
    float value;
  } cases[] = {{"speed", 2.5f},                        // "Parameters" wins over the pair
               {"shuffle", 1.0f},                      // a bare flag
               {"extra", 4.0f},    {"late", -1.0f},    // after the first empty name
               {"missing", -1.0f}, {"label", -1.0f}};  // a text is no number
  // The default of -1 marks an option that was not found or holds no number, as no option of the
  // row has a negative value.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game->GetParamFloat(c.key, -1.0f), c.value) << c.key;
  EXPECT_EQ(game->GetParamString("label", "none"), "blue");
  EXPECT_EQ(game->GetParamString("nothing", "none"), "none");

  // A minigame that was given no record answers with the caller's default.
  TestKind bare(&room);
  EXPECT_FLOAT_EQ(bare.GetParamFloat("speed", -1.0f), -1.0f);
  EXPECT_EQ(bare.GetParamString("label", "none"), "none");
}

// The sample game's rows: the study's minigames read their options as
// parameter sets.
TEST_F(MinigameTest, TheStudysMinigamesReadTheirOptions) {
  std::ifstream in(std::filesystem::path(PZ_SOURCE_DATA) / "infos" / "minigames.lua");
  std::stringstream text;
  text << in.rdbuf();
  // The sample table is copied into the test's own data folder, because the load on the next line
  // reads the file from there.
  Write("infos/minigames.lua", text.str());
  hom::MinigameData::Instance()->Load();

  auto desk = Make("study_ho");
  ASSERT_NE(desk->GetRecord(), nullptr);
  EXPECT_TRUE(desk->GetRecord()->options.Has("HintSlaveHO"));
  // A bare flag reads as 1 and as no text.
  EXPECT_FLOAT_EQ(desk->GetParamFloat("HintSlaveHO", -1.0f), 1.0f);
  EXPECT_EQ(desk->GetParamString("HintSlaveHO", "none"), "none");
  auto map = Make("torn_map");
  EXPECT_FLOAT_EQ(map->GetParamFloat("RotateAngles", -1.0f), 4.0f);
  EXPECT_FLOAT_EQ(map->GetParamFloat("ShuffleWaypoints", -1.0f), 2.0f);
  auto bench = Make("lamp_workbench");
  // The row yields no number for dials, so the default comes back.
  EXPECT_FLOAT_EQ(bench->GetParamFloat("dials", -1.0f), -1.0f);
}

// The factory gives the kind its holder before its record, and the record
// before anyone else sees the kind.
TEST_F(MinigameTest, TheFactorySetsTheHolderBeforeTheOptionsAreRead) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  EXPECT_EQ(game->GetHolder(), &holder);
  // One line and no more: the options are read a single time, and the holder was known by then.
  // Had the record come first, the line would lack "with holder".
  EXPECT_EQ(Take(), std::vector<std::string>{"read options with holder"});
  EXPECT_EQ(game->GetName(), "m");
}

// ================================================================= rounds

TEST_F(MinigameTest, RoundsAgainstTheHoldersRound) {
  // r0 sets Rounds to 0 and r1 leaves it out; the table below expects both to behave as a minigame
  // of one round.
  Minigames(
      "{ Name = 'r0', Type = 'test_kind', Rounds = 0 }, { Name = 'r1', Type = 'test_kind' },"
      " { Name = 'r3', Type = 'test_kind', Rounds = 3 }");
  // roundIndex counts from 0 and the round from 1, so r3 at index 1 is in round 2 of 3 and not in
  // its last. The ranges bind when there is a holder and more than one round: r0 at index 4 is in
  // round 5 and still inside the range 1 to 1. A range without an upper end takes rounds below its
  // lower end too, so (3, -1) holds in rounds 1 and 2 of r3.
  struct Case {
    const char* name;
    int32_t roundIndex;  // -1: no holder
    int32_t round;
    bool last;
    bool in23;     // IsRoundInRange(2, 3)
    bool in3open;  // IsRoundInRange(3, -1): RoundMin 3 without RoundMax
    bool in1only;  // IsRoundInRange(1, 1)
  } cases[] = {
      {"r0", 0, 1, true, true, true, true},   {"r0", 4, 5, true, true, true, true},
      {"r1", 0, 1, true, true, true, true},   {"r3", -1, 1, true, true, true, true},
      {"r3", 0, 1, false, false, true, true}, {"r3", 1, 2, false, true, true, false},
      {"r3", 2, 3, true, true, true, false},
  };
  for (const Case& c : cases) {
    hom::HOMMinigameHolder holder(&room);
    holder.roundIndex = c.roundIndex;
    // The holder is declared before the game in the loop body and so outlives it; the game keeps a
    // pointer to it. A null holder stands for the row with index -1.
    auto game = Make(c.name, c.roundIndex >= 0 ? &holder : nullptr);
    const std::string label = std::string(c.name) + " round index " + std::to_string(c.roundIndex);
    EXPECT_EQ(game->GetRound(), c.round) << label;
    EXPECT_EQ(game->IsLastRound(), c.last) << label;
    EXPECT_EQ(game->IsRoundInRange(2, 3), c.in23) << label;
    EXPECT_EQ(game->IsRoundInRange(3, -1), c.in3open) << label;
    EXPECT_EQ(game->IsRoundInRange(1, 1), c.in1only) << label;
  }
}

// ============================================================= life cycle

TEST_F(MinigameTest, StartTickAndStopRunInTheirOrder) {
  Minigames("{ Name = 'm', Type = 'test_kind', HintID = 'MG_HINT', ItemAnim = 'test_anim', EndDelayFX = 'test_end' }");
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  TestUI ui(&room);
  game->SetUI(&ui);
  game->SetItemAnim("test_anim");
  // The policy has to allow the developer menu before Start, which is when the entries are added.
  policy.devMenu = true;
  Take();

  game->Start();
  EXPECT_EQ(Take(), (std::vector<std::string>{"ui activate", "update ui", "instruction shown", "anim started"}));
  EXPECT_TRUE(hom::MinigameUIRegistry::Instance().IsCurrent(&ui));
  EXPECT_NE(dd::DebugMenu::Instance().FindEntry("Skip Game", "m"), nullptr) << "the developer entries";

  game->AddAutomator(new TestAutomator(game.get()));
  // The end effect runs during the tick below but adds no line to it, as TestEnd writes nothing
  // when it is ticked.
  game->StartEndEffect(false);
  Take();
  game->Tick(0.25f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"anim tick", "auto tick", "ui tick", "instruction kept"}));
  // The play time goes on counting while the end effect runs.
  EXPECT_FLOAT_EQ(game->playTime, 0.25f);

  game->Stop();
  // The automators are stopped first and dropped, then the animation, and the UI goes last.
  EXPECT_EQ(Take(), (std::vector<std::string>{"auto stop", "anim stop", "ui deactivate"}));
  EXPECT_TRUE(game->GetAutomators().empty());
  EXPECT_EQ(dd::DebugMenu::Instance().FindEntry("Skip Game", "m"), nullptr);
  // ui was declared after game and so is destroyed before it. Without this the game would hold a
  // pointer to a dead UI while it is torn down.
  game->SetUI(nullptr);
}

TEST_F(MinigameTest, ADisableTouchScrollMinigameHoldsTheScrollerOffWhileItRunsAndThawsOnlyWhatItFroze) {
  hom::HOMFrameworkUIHookAnswers hooks;
  hom::HOMFrameworkUIHooks::Install(&hooks);
  Minigames("{ Name = 'still', Type = 'test_kind', DisableTouchScroll = true }, { Name = 'free', Type = 'test_kind' }");
  hom::HOMTouchScroll* scroll = hom::HOMTouchScroll::Instance();
  struct Case {
    const char* name;
    bool frozenBefore, frozenWhileRunning;
  };
  // The second case decides the rule: the scroller was already held when the minigame started, so
  // Stop has to leave it held. Thawing it without asking who froze it would pass the first case
  // and fail here.
  for (const Case& c : {Case{"still", false, true}, Case{"still", true, true}, Case{"free", false, false}}) {
    SCOPED_TRACE(std::string(c.name) + (c.frozenBefore ? " frozen before" : ""));
    scroll->SetSuspended(c.frozenBefore);
    hom::HOMMinigameHolder holder(&room);
    auto game = Make(c.name, &holder);
    game->Start();
    EXPECT_EQ(scroll->IsSuspended(), c.frozenWhileRunning);
    game->Stop();
    EXPECT_EQ(scroll->IsSuspended(), c.frozenBefore) << "thawed only when the minigame froze it";
  }
  hom::HOMFrameworkUIHooks::Uninstall(&hooks);
  // The scroller is a single shared instance; destroying it keeps a suspended state from reaching
  // later tests.
  hom::HOMTouchScroll::DestroyInstance();
}

TEST_F(MinigameTest, AutomatorsRunOneAfterAnother) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  auto game = Make("m");
  Take();
  // Both are handed to the game and not deleted here. Once the game has retired the first one, the
  // test no longer touches it.
  auto* first = new TestAutomator(game.get());
  auto* second = new TestAutomator(game.get());
  // A null automator is passed over: it takes no place in the queue, and the one added after it
  // still starts at once.
  game->AddAutomator(nullptr);
  game->AddAutomator(first);
  game->AddAutomator(second);
  EXPECT_EQ(Take(), std::vector<std::string>{"auto start"}) << "only the first starts";
  EXPECT_TRUE(game->IsBusy());
  first->done = true;
  game->Tick(0.1f);
  // An automator that is done still gets its tick, then it is stopped and reported, and the next
  // one starts within the same tick. The newcomer waits for its own first tick: there is one "auto
  // tick" in the list, not two.
  EXPECT_EQ(Take(), (std::vector<std::string>{"auto tick", "auto stop", "automator done", "auto start"}));
  ASSERT_EQ(game->GetAutomators().size(), 1u);
  EXPECT_TRUE(second->running);
}

// ===================================================================== win

TEST_F(MinigameTest, WinningTheLastRoundTellsTheRegistryAndTheUI) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rounds = 2, EndDelayFX = '' }");
  std::vector<std::string> won;
  // The lambda captures nothing, so it can serve as a plain function pointer. The list comes back
  // through the owner argument, and the same address is the key for Unsubscribe.
  auto onWon = [](hom::HOMMinigameBase* m, void* owner, intptr_t) {
    static_cast<std::vector<std::string>*>(owner)->push_back("won " + m->GetName());
  };
  hom::MinigameRegistry::Instance().Won.Subscribe(&won, onWon);
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  TestUI ui(&room);
  game->SetUI(&ui);
  Take();

  // Round 1 of 2: the flags are set and the holder is asked for a status refresh, but neither the
  // registry nor the UI hears of a win.
  game->Win();
  EXPECT_TRUE(game->over && game->won);
  EXPECT_TRUE(won.empty()) << "a round won is not the minigame won";
  EXPECT_TRUE(holder.statusRefreshPending);
  EXPECT_EQ(Take(), std::vector<std::string>{});

  game->StartRound(1);
  EXPECT_FALSE(game->over || game->won) << "the next round starts afresh";
  // The round is read from the holder, not from the call to StartRound, so the index must be moved
  // on before Win can count as the last round's.
  holder.roundIndex = 1;
  Take();
  game->Win();
  EXPECT_EQ(won, std::vector<std::string>{"won m"});
  EXPECT_EQ(Take(), std::vector<std::string>{"ui won"});

  // The registry outlives this test while the list of names is a local; a subscription left behind
  // would write to a dead list.
  hom::MinigameRegistry::Instance().Won.Unsubscribe(&won);
  game->SetUI(nullptr);
}

TEST_F(MinigameTest, ASkipForcesAWinButTheWinGameEntryOnlyForcesTheSolution) {
  Minigames("{ Name = 'm', Type = 'test_kind', EndDelayFX = '' }");
  std::vector<std::string> events;
  auto note = [](hom::HOMMinigameBase*, void* owner, intptr_t value) {
    static_cast<std::vector<std::string>*>(owner)->push_back(value ? "won" : "forced");
  };
  hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
  // One callback serves both events. The value given at subscription tells them apart: 0 writes
  // "forced" and 1 writes "won".
  registry.Forced.Subscribe(&events, note, 0);
  registry.Won.Subscribe(&events, note, 1);
  {
    auto game = Make("m");
    Take();
    game->Skip();
    game->Skip();  // a second skip while the first is pending does nothing
    EXPECT_EQ(Take(), std::vector<std::string>{"solve"});
    // Skip raises the forced event before the won event, and each comes once although Skip was
    // called twice.
    EXPECT_EQ(events, (std::vector<std::string>{"forced", "won"}));
    EXPECT_TRUE(game->forced && game->won && !game->forcedByCheat);
  }
  events.clear();
  {
    // The Win Game entry is added when cheats are allowed, so the policy is set before
    // AddDebugMenu.
    policy.cheats = true;
    auto game = Make("m");
    game->AddDebugMenu();
    Take();
    dd::DebugMenu::Entry* entry = dd::DebugMenu::Instance().FindEntry("Win Game", "m");
    ASSERT_NE(entry, nullptr);
    // Called the way the menu would, with the entry's own data and argument.
    entry->action(entry->userData, entry->argument);
    EXPECT_EQ(Take(), std::vector<std::string>{"solve"});
    EXPECT_EQ(events, std::vector<std::string>{"forced"}) << "the holder sees the solved minigame and ends it";
    // Unlike Skip, the entry leaves won unset and marks the force as a cheat; the minigame is
    // solved but not yet ended.
    EXPECT_TRUE(game->forced && game->forcedByCheat && !game->won);
    game->RemoveDebugMenu();
  }
  // Both events were subscribed with the same owner, and each has to be released by itself.
  registry.Forced.Unsubscribe(&events);
  registry.Won.Unsubscribe(&events);
}

// A skip finishes the end effect only once the automators and the item
// animation are idle.
TEST_F(MinigameTest, ASkipWaitsForTheBusyPartsBeforeItFinishesTheEndEffect) {
  // The same wait is checked for either reason. The two parts are freed in different ways: the
  // automator through its own done flag, the animation through the static busy flag.
  Minigames("{ Name = 'm', Type = 'test_kind', EndDelayFX = 'test_end' }");
  for (const char* busyPart : {"automator", "item animation"}) {
    SCOPED_TRACE(busyPart);
    auto game = Make("m");
    game->SetItemAnim("test_anim");
    TestAutomator* automator = nullptr;
    if (std::string(busyPart) == "automator") {
      automator = new TestAutomator(game.get());
      game->AddAutomator(automator);
    } else {
      TestAnim::busy = true;
    }
    game->Skip();
    // Drops the lines of the skip itself, such as "solve", so that the check below sees just what
    // the two ticks did.
    Take();
    game->Tick(0.1f);
    game->Tick(0.1f);
    // rfind with position 0 can match at the start of the line and nowhere else, so this asks
    // whether the line begins with "finish". Other lines, such as those of the ticks, are allowed.
    for (const std::string& line : Take()) EXPECT_EQ(line.rfind("finish", 0), std::string::npos) << line;
    EXPECT_TRUE(game->skipPending);

    if (automator) automator->done = true;
    else TestAnim::busy = false;
    game->Tick(0.1f);  // the automator goes
    game->Tick(0.1f);
    const std::vector<std::string> lines = Take();
    // The effect is started by the waiting skip itself and then finished by force. Here just the
    // presence of both lines is checked, not their places.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "start test_end"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "finish test_end now"), lines.end());
    EXPECT_FALSE(game->skipPending);
  }
}

// ================================================================ leaving

// The room's blocking action of these tests: it runs until the room
// completes it.
class HoldAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // Lets a leave request complete the action before its time, which the case of the busy room
  // counts on.
  bool CanCompleteEarly() const override { return true; }
  void OnFinish() override { Journal().push_back("hold completed"); }
  static hom::HOMAction* Create(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) {
    return new HoldAction(t, r, m);
  }
};

// Stands for an open interaction popup: it answers that navigation is blocked and leaves the other
// hooks as they are.
class PopupHooks : public hom::HOMFrameworkUIHooks {
 public:
  bool InteractionBlocksNavigation() override { return true; }
};

TEST_F(MinigameTest, WhetherAMinigameMayBeLeft) {
  Minigames("{ Name = 'm', Type = 'test_kind', EndDelayFX = 'test_end' }");
  hom::HOMActionFactory::Instance().Register("HOLD", &HoldAction::Create, true);
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the game
    // and the room handed in.
    void (*arrange)(TestKind& game, AreaRoom& room);
    bool allowed;
    // A refused request can still have an effect: it finishes the running end effect or completes
    // the room's blocking action, so that a later request may get through. Null means that nothing
    // was written.
    const char* committed;  // what a committed request did, if anything
  } cases[] = {
      {"a playing minigame", [](TestKind&, AreaRoom&) {}, true, nullptr},
      {"set-up failed", [](TestKind& g, AreaRoom&) { g.setupFailed = true; }, false, nullptr},
      {"an interaction popup",
       [](TestKind&, AreaRoom&) {
         // Static, because the installed hooks have to outlive the lambda: they are asked after it
         // has returned.
         static PopupHooks hooks;
         hom::HOMFrameworkUIHooks::Install(&hooks);
       },
       false, nullptr},
      {"the end effect runs", [](TestKind& g, AreaRoom&) { g.StartEndEffect(false); }, false, "finish test_end now"},
      {"over", [](TestKind& g, AreaRoom&) { g.SetOver(); }, false, nullptr},
      {"the kind refuses", [](TestKind& g, AreaRoom&) { g.allowsLeave = false; }, false, nullptr},
      {"already closing", [](TestKind& g, AreaRoom&) { g.closing = true; }, false, nullptr},
      {"the room is busy", [](TestKind&, AreaRoom& r) { r.RunActions("HOLD", std::string(), false); }, false,
       "hold completed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = Make("m");
    c.arrange(*game, room);
    Take();
    // CanLeave(false) just asks. The empty journal on the next check proves it, even for the cases
    // in which a request would finish something.
    EXPECT_EQ(game->CanLeave(false), c.allowed);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "asking changes nothing";
    // The case "already closing" starts with the flag set. Its request is refused, yet the flag
    // stays, so the expected value is allowed or wasClosing.
    const bool wasClosing = game->closing;
    EXPECT_EQ(game->RequestLeave(), c.allowed);
    EXPECT_EQ(game->closing, c.allowed || wasClosing);
    const std::vector<std::string> lines = Take();
    if (c.committed) EXPECT_NE(std::find(lines.begin(), lines.end(), c.committed), lines.end());
    else EXPECT_EQ(lines, std::vector<std::string>{});
    // The hooks and the room are shared by all cases, so a popup or an action of one case must be
    // gone before the next.
    hom::HOMFrameworkUIHooks::Install(nullptr);
    room.FinishAllActions();
  }
  auto game = Make("m");
  // leaveDisabled does not change the answer to the question, only that to the request: CanLeave
  // still says yes while RequestLeave refuses and leaves closing unset.
  game->leaveDisabled = true;
  EXPECT_TRUE(game->CanLeave(false));
  EXPECT_FALSE(game->RequestLeave()) << "a kind that may not be left by a click";
  EXPECT_FALSE(game->closing);
}

// ============================================================ end effects

TEST_F(MinigameTest, WithoutAnEndEffectNameOnlyAnUnconditionalRequestMakesOne) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rounds = 2, EndDelayFX = '', WinRoundFX = 'test_round' }");
  hom::HOMMinigameHolder holder(&room);
  // Made directly instead of through Make, because TestKind's own SetInfo would already create an
  // effect and hide the case under test.
  TestKind game(&room);
  game.SetHolder(&holder);
  game.hom::HOMMinigameBase::SetInfo(Record("m"));  // the base's, which makes no effect
  // With true an effect is made only for a row that names one. The name is empty here, so nothing
  // comes of it.
  game.CreateEndEffect(true);
  EXPECT_EQ(game.GetEndEffect(), nullptr);
  // This is round 1 of 2 and the row does name a round effect, yet none is made, since the end
  // effect's name is empty.
  game.StartEndEffect(false);
  EXPECT_EQ(game.GetRoundEffect(), nullptr) << "no round effect without an end effect's name";
  EXPECT_EQ(game.GetEndEffect(), nullptr);
  game.CreateEndEffect(false);
  ASSERT_NE(game.GetEndEffect(), nullptr) << "asked for by its empty name: the default";
  EXPECT_FALSE(game.GetEndEffect()->HasVisual());
}

// Which effect StartEndEffect plays depends on the holder's round: index 0 of 2 rounds gives the
// round effect, index 1 the end effect.
TEST_F(MinigameTest, ARoundWonPlaysTheRoundEffectAndTheLastRoundTheEndEffect) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rounds = 2, EndDelayFX = 'test_end', WinRoundFX = 'test_round' }");
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  // The end effect already exists before anything is won, because TestKind makes it as soon as it
  // gets its record.
  ASSERT_NE(game->GetEndEffect(), nullptr);
  Take();
  game->StartEndEffect(false);
  EXPECT_EQ(Take(), std::vector<std::string>{"start test_round"});
  EXPECT_TRUE(game->IsEndEffectRunning(false));
  // The argument narrows the question: false counts a running round effect as well, true asks for
  // the end effect alone.
  EXPECT_FALSE(game->IsEndEffectRunning(true));
  EXPECT_FALSE(game->IsInteractive());
  // The game drops the round effect when it is over. The count of 100 ticks, 10 seconds in all,
  // ends the loop if that does not happen, and the check after it then fails.
  for (int i = 0; i < 100 && game->GetRoundEffect(); ++i) game->Tick(0.1f);
  EXPECT_EQ(game->GetRoundEffect(), nullptr);
  const std::vector<std::string> lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "round effect done"), lines.end());
  EXPECT_TRUE(game->IsInteractive());

  holder.roundIndex = 1;
  game->StartEndEffect(false);
  // The start of the end effect is reported to the kind, after the effect itself was started. The
  // round effect above had no such line.
  EXPECT_EQ(Take(), (std::vector<std::string>{"start test_end", "end effect started"}));
  game->StartEndEffect(false);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "a running end effect is not started again";
  EXPECT_FALSE(game->IsEndEffectDone());
  // The forced finish is passed on to the effect, which shows in the " now" of its line.
  EXPECT_TRUE(game->FinishEndEffect(true));
  EXPECT_EQ(Take(), std::vector<std::string>{"finish test_end now"});
}

// ============================================================ saved state

// The kind's state in a record of the tests: its play time, as a number.
class TestSave : public hom::AbstractMinigameSave {
 public:
  using AbstractMinigameSave::AbstractMinigameSave;
  // Returns whether the state was taken; a negative value counts as unusable and refuses the load.
  bool ApplyTo(hom::HOMMinigameBase* minigame) override {
    minigame->playTime = static_cast<float>(value);
    return value >= 0;
  }
  bool CaptureFrom(hom::HOMMinigameBase* minigame) override {
    // The fraction of a second is lost here, so the test saves 42.0 and can expect exactly 42
    // back.
    value = static_cast<int32_t>(minigame->playTime);
    return true;
  }
  static hom::AbstractMinigameSave* Create(hom::HOMMinigameSaveData::MINIGAME_SAVE* type,
                                           hom::HOMMinigameSaveData::BodyReader reader,
                                           hom::HOMMinigameSaveData::BodyWriter writer) {
    return new TestSave(type, reader, writer);
  }
  int32_t value = 0;
};

TEST_F(MinigameTest, StateIsSavedAndRestoredThroughTheSaveRegistryUnlessTheDataSaysNo) {
  Minigames(
      "{ Name = 'kept', Type = 'test_kind', Rounds = 2, ItemAnim = 'test_anim' },"
      " { Name = 'unsaved', Type = 'test_kind', DisableSaveData = true }");
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  // The save data is shared by the whole program, so types and states left by other tests are
  // dropped first.
  saves.Reset();
  Item("lit_a");
  // The type is registered under the kind's name. Without it nothing can be saved, as the last
  // block of this test shows.
  ASSERT_NE(saves.RegisterType("test_kind", &TestSave::Create, nullptr, nullptr, true), nullptr);

  hom::HOMMinigameHolder holder(&room);
  // The second round, so the items of index 1 are the ones that a load has to show.
  holder.roundIndex = 1;
  hom::HOMItem* roundOne = Item("bg_001", 5);
  hom::HOMItem* roundTwo = Item("bg_002", 5);
  // The pictures start out the wrong way round for round 2: the first visible, the second hidden.
  // A load that leaves them alone would therefore be noticed.
  roundTwo->Visible = false;
  holder.roundItems.push_back(
      std::make_unique<hom::HOMMinigameHolder::RoundRecord>(hom::HOMMinigameHolder::RoundRecord{roundOne, 0}));
  holder.roundItems.push_back(
      std::make_unique<hom::HOMMinigameHolder::RoundRecord>(hom::HOMMinigameHolder::RoundRecord{roundTwo, 1}));

  {
    auto game = Make("kept", &holder);
    EXPECT_FALSE(game->HasStoredState()) << "a fresh minigame has nothing to resume";
    EXPECT_FALSE(game->LoadState(Record("kept"))) << "nothing saved yet";
    game->SetItemAnim("test_anim");
    game->playTime = 42.0f;
    Take();
    EXPECT_TRUE(game->SaveState(Record("kept")));
    // Saving flushes the item animation, and no other part writes a line.
    EXPECT_EQ(Take(), std::vector<std::string>{"anim flush"});
    // While fresh is set, HasStoredState says no whatever is stored, so it has to be cleared
    // before asking.
    game->fresh = false;
    EXPECT_TRUE(game->HasStoredState());
  }
  {
    // A new game that shares just the save data and the holder with the first, so a play time of
    // 42 can come from nowhere but the stored state.
    auto game = Make("kept", &holder);
    game->SetItemAnim("test_anim");
    Take();
    ASSERT_TRUE(game->LoadState(Record("kept")));
    EXPECT_FLOAT_EQ(game->playTime, 42.0f);
    EXPECT_FALSE(roundOne->Visible) << "the round's items show at once";
    EXPECT_TRUE(roundTwo->Visible);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "no correct item to show again";
  }
  {
    auto game = Make("unsaved", &holder);
    // Clearing fresh rules it out as the reason for the refusal; what is left is DisableSaveData.
    game->fresh = false;
    EXPECT_FALSE(game->HasStoredState());
    EXPECT_FALSE(game->SaveState(Record("unsaved")));
    EXPECT_FALSE(game->LoadState(Record("unsaved")));
  }
  // This also drops the registered type, which is what the last block is about.
  saves.Reset();
  {
    auto game = Make("kept", &holder);
    game->fresh = false;
    EXPECT_FALSE(game->HasStoredState()) << "no save type for the kind";
    EXPECT_FALSE(game->SaveState(Record("kept")));
  }
}

// ======================================================= progress and items

class ItemStates {
 public:
  ItemStates() {
    correct.name = "right";
    correct.isCorrect = true;
    wrong.name = "wrong";
  }
  void Set(hom::HOMItem* item, bool isCorrect) {
    // The state is made on the first call; later calls change what it points to and keep the
    // object.
    if (!item->State) item->State = new hom::HOMItemState(item);
    // The item gets a pointer into this object, so the ItemStates has to stay alive for as long as
    // its items are asked about their states.
    item->State->info = isCorrect ? &correct : &wrong;
  }
  hom::ItemStateInfo correct;
  hom::ItemStateInfo wrong;
};

TEST_F(MinigameTest, ProgressAndCorrectnessFollowTheRoomsItems) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  ItemStates states;
  // An item without a state. It is not counted, which is why the total below is 0 and not 1.
  Item("plain");
  auto game = Make("m");
  // The values of -1 differ from the expected counts, so a call that left them unwritten would
  // show.
  int32_t done = -1, total = -1;
  EXPECT_TRUE(game->AreItemsCorrect(true)) << "no item has a state";
  EXPECT_FLOAT_EQ(game->GetProgress(&done, &total), 0.0f);
  EXPECT_EQ(total, 0);

  // A new item with a state: the room's count changed, so it counts.
  hom::HOMItem* a = Item("a");
  states.Set(a, false);
  EXPECT_FALSE(game->AreItemsCorrect(true));
  hom::HOMItem* b = Item("b");
  states.Set(b, true);
  EXPECT_FALSE(game->AreItemsCorrect(true));
  // One of the two items with a state is correct, so the progress is 1 / 2 = 0.5.
  EXPECT_FLOAT_EQ(game->GetProgress(&done, &total), 0.5f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(total, 2);
  // Hiding the wrong item separates the two forms: true asks about visible items only, false about
  // hidden ones too.
  a->Visible = false;
  EXPECT_TRUE(game->AreItemsCorrect(true)) << "a hidden wrong item does not count when only visible ones do";
  EXPECT_FALSE(game->AreItemsCorrect(false));
  states.Set(a, true);
  EXPECT_TRUE(game->AreItemsCorrect(false));
  EXPECT_FLOAT_EQ(game->GetProgress(nullptr, nullptr), 1.0f);

  game->won = true;
  states.Set(a, false);
  // a is wrong again, so counting the items would give 0.5; the won flag goes before the count.
  EXPECT_FLOAT_EQ(game->GetProgress(&done, &total), 1.0f) << "a won minigame counts everything done";
}

// With a total of 0 there is no share to work out, so the won flag alone decides between 0 and 1.
TEST_F(MinigameTest, ProgressWithoutCountedItemsIsWhetherTheMinigameWasWon) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  auto game = Make("m");
  EXPECT_FLOAT_EQ(game->GetProgress(nullptr, nullptr), 0.0f);
  game->won = true;
  EXPECT_FLOAT_EQ(game->GetProgress(nullptr, nullptr), 1.0f);
}

struct Listed {
  std::vector<std::string> names;
  // Matches the callback of ForEachListedItem. The list that is being filled travels through the
  // untyped user pointer.
  static void Add(const std::string& name, const hom::ItemListEntry*, void* user) {
    static_cast<Listed*>(user)->names.push_back(name);
  }
};

TEST_F(MinigameTest, TheItemListIsWalkedByItsOptions) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rounds = 3 }");
  Items(
      "{ Name = 'shell_a', Group = 'shells' }, { Name = 'shell_b', Group = 'shells' },"
      " { Name = 'shell_c', Group = 'shells' }, { Name = 'cup' }");
  // The rows of the list cover one option each: numbered variations, a group, an external item and
  // bounds on the round. The list huge is for the cut at the load.
  Write("infos/itemlist.lua", R"(ItemList = {
      { Name = 'list', Item = 'cup' }, { Name = 'list', Item = 'box', VariationC = 3 },
      { Name = 'list', Item = 'one', VariationC = 1 },
      { Name = 'list', Item = 'shells', IsGroup = true, GroupC = 2 },
      { Name = 'list', Item = 'far', IsExternal = true }, { Name = 'list', Item = 'late', RoundMin = 3 },
      { Name = 'list', Item = 'early', RoundMin = 1, RoundMax = 1 },
      { Name = 'huge', Item = 'tile', VariationC = 2000000000 } })");
  {
    LogCapture log;
    hom::ItemListData::Instance()->Load();
    // Rows are counted from 1 across the whole file, so the only row of huge is row 8.
    EXPECT_TRUE(log.Contains("Item list huge: tile has 2000000000 variations, cut at 999 (infos/itemlist.lua, row 8)"));
  }
  for (const char* name : {"shell_a", "shell_b", "shell_c"}) Item(name);
  // Hidden, so a group walk that takes visible members has just shell_a and shell_b to pick from.
  room.FindItem("shell_c")->Visible = false;
  hom::HOMMinigameHolder holder(&room);
  holder.roundIndex = 1;
  auto game = Make("m", &holder);
  const hom::ItemListInfo* list = hom::ItemListData::Instance()->Find("list");
  ASSERT_NE(list, nullptr);
  const auto walk = [&](int32_t options) {
    // A fresh list for each walk, so one walk's names do not mix with the next one's.
    Listed out;
    game->ForEachListedItem(list, &Listed::Add, &out, options);
    return out.names;
  };
  using Names = std::vector<std::string>;
  // Without options the group and the external item are left out, and the round bounds are not
  // looked at, which is why early is there in round 2. VariationC = 3 turns box into box_001 to
  // box_003, while VariationC = 1 keeps the bare name one.
  const Names plain = {"cup", "box_001", "box_002", "box_003", "one", "late", "early"};
  EXPECT_EQ(walk(0), plain);
  EXPECT_EQ(walk(hom::HOMMinigameBase::kListGroups),
            (Names{"cup", "box_001", "box_002", "box_003", "one", "shells", "late", "early"}));
  EXPECT_EQ(walk(hom::HOMMinigameBase::kListExternal),
            (Names{"cup", "box_001", "box_002", "box_003", "one", "far", "late", "early"}));
  EXPECT_EQ(walk(hom::HOMMinigameBase::kListRoundOnly), (Names{"cup", "box_001", "box_002", "box_003", "one", "late"}))
      << "round 2: the entry of round 1 only drops out, RoundMin 3 without RoundMax stays";

  // Expanded, a group gives GroupC of its visible members, each once.
  const Names expanded = walk(hom::HOMMinigameBase::kListGroups | hom::HOMMinigameBase::kListExpandGroups);
  // Five names come before the group: cup, three boxes and one. Its two members are therefore at
  // places 5 and 6.
  Names members(expanded.begin() + 5, expanded.begin() + 7);
  // The members are picked at random, so they are sorted before they are compared.
  std::sort(members.begin(), members.end());
  EXPECT_EQ(expanded.size(), plain.size() + 2);
  EXPECT_EQ(members, (Names{"shell_a", "shell_b"}));
  // A fixed seed makes the twenty walks below come out the same in each run.
  num::Random::Global().Seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const Names withHidden = walk(hom::HOMMinigameBase::kListGroups | hom::HOMMinigameBase::kListExpandGroups |
                                  hom::HOMMinigameBase::kListHiddenToo);
    ASSERT_EQ(withHidden.size(), plain.size() + 2);
    // The two picks of one walk must differ: a member is not drawn twice.
    EXPECT_NE(withHidden[5], withHidden[6]);
    seen.insert(withHidden.begin() + 5, withHidden.begin() + 7);
  }
  EXPECT_EQ(seen.size(), 3u) << "with hidden items all three members are picked now and then";

  // An absurd number of variants stops at the three-digit names (the
  // table's load cut it).
  {
    Listed out;
    game->ForEachListedItem(hom::ItemListData::Instance()->Find("huge"), &Listed::Add, &out, 0);
    ASSERT_EQ(out.names.size(), 999u);
    EXPECT_EQ(out.names.back(), "tile_999");
  }

  // A list entry is found by its name, a numbered variant or its group.
  game->itemList = list;
  const hom::ItemListEntry* entry = nullptr;
  // The search ignores case, and the numbered name box_002 leads back to the entry box.
  EXPECT_TRUE(game->FindListEntry("BOX_002", &entry, true));
  EXPECT_EQ(entry->item, "box");
  EXPECT_TRUE(game->FindListEntry("shell_b", &entry, true));
  // shell_b is not in the list itself. It is found through its Group, shells, which the list
  // names.
  EXPECT_EQ(entry->item, "shells");
  // With false as the last argument the group is not searched, so the same name is not found.
  EXPECT_FALSE(game->FindListEntry("shell_b", &entry, false));
  // The entry has three variations, so the number 4 is out of range. The place for the result may
  // be null.
  EXPECT_FALSE(game->FindListEntry("box_004", nullptr, true));
}

TEST_F(MinigameTest, ItemLabelsAreBuiltIntoTheArrayOfTheFirstCall) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  Items("{ Name = 'cup' }, { Name = 'key' }, { Name = 'coin' }");
  auto game = Make("m");
  hom::HOMItem* cup = Item("cup");
  hom::HOMItem* plain = Item("plain");  // no record
  hom::HOMItem* key = Item("key");
  int32_t count = -1;
  // Stores the piece's index as the colour, which makes visible what the callback was given.
  const auto shout = [](int32_t piece, hom::HOListEntry& record, hom::HOMMinigameBase*) { record.color = piece; };
  game->BuildItemLabels({cup, plain, key}, count, nullptr, nullptr, shout);
  ASSERT_NE(game->displayRecords, nullptr);
  const std::vector<hom::HOListEntry>* first = game->displayRecords.get();
  // The array has one place for each piece passed in, also for the one without a record, so its
  // size is 3 while count says that 2 are filled.
  ASSERT_EQ(first->size(), 3u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ((*first)[0].name, "cup");
  EXPECT_EQ((*first)[0].text, u"cup");
  EXPECT_EQ((*first)[0].kind, hom::HOListEntry::kItem);
  // ref is the address of the name in the item's record, not a copy of the text.
  EXPECT_EQ((*first)[0].ref, &cup->Info->name);
  EXPECT_EQ((*first)[1].name, "key");
  // key is the second label but the third piece passed in, because plain was skipped; the index is
  // that of the piece.
  EXPECT_EQ((*first)[1].color, 2) << "the callback sees the piece's index";

  // Later calls keep the array: more pieces than it has room for are left
  // out, and a filter passes over pieces.
  hom::HOMItem* coin = Item("coin");
  const auto notKey = [](hom::HOMItem* item, void*) { return item->Name != "key"; };
  // The filter drops key, so coin, cup and coin fill the three places and the last cup finds no
  // room. The same item may be listed twice.
  game->BuildItemLabels({coin, key, cup, coin, cup}, count, notKey, nullptr, nullptr);
  ASSERT_EQ(game->displayRecords.get(), first);
  EXPECT_EQ(first->size(), 3u);
  EXPECT_EQ(count, 3);
  EXPECT_EQ((*first)[0].name, "coin");
  EXPECT_EQ((*first)[1].name, "cup");
  // The first call left the colour 2 in this record and this call passes no callback, so the -1
  // must come from clearing it.
  EXPECT_EQ((*first)[1].color, -1) << "each record is cleared before it is filled";
}

// ================================================== layout and item animation

TEST_F(MinigameTest, ALayoutThatDoesNotLoadIsLoggedAndDropped) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  auto game = Make("m");
  Write("layouts/board.lua",
        "Settings = { OrigWidth = 1366, OrigHeight = 768 }"
        " Waypoints = { { UID = 1, Pos = { 0.5, 0.5 }, Type = 0 } }");
  LogCapture log;
  game->LoadLayout("board");
  EXPECT_NE(game->GetLayout(), nullptr);
  game->LoadLayout("");
  EXPECT_NE(game->GetLayout(), nullptr) << "an empty name changes nothing";
  game->LoadLayout("missing");
  // A failed load does not keep the old layout: the board loaded above is gone, too.
  EXPECT_EQ(game->GetLayout(), nullptr);
  EXPECT_TRUE(log.Contains("Failed to load layout missing for minigame!!!"));
}

TEST_F(MinigameTest, TheItemAnimationsLayerIsANumberOrTheLayerInFrontOfAnItem) {
  Minigames(
      "{ Name = 'num', Type = 'test_kind', ItemAnimLayer = '7' },"
      " { Name = 'item', Type = 'test_kind', ItemAnimLayer = 'desk' },"
      " { Name = 'gone', Type = 'test_kind', ItemAnimLayer = 'attic' },"
      " { Name = 'never', Type = 'test_kind', ItemAnimLayer = '-9999' },"
      " { Name = 'none', Type = 'test_kind' }");
  // The smaller layer is the one in front, so the animation for an item on layer 4 goes to layer
  // 3.
  Item("desk", 4);
  struct Case {
    const char* name;
    int32_t layer;  // -1: no layer item
    const char* line;
  } cases[] = {{"num", 7, nullptr},
               {"item", 3, nullptr},
               {"gone", -1, "gone: Could not find item 'attic' in room !!"},
               {"never", -1, "never: Invalid ItemAnimLayer data '-9999' !!"},
               {"none", -1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = Make(c.name);
    // Starts after Make, so it holds just the lines that SetItemAnim causes.
    LogCapture log;
    game->SetItemAnim("test_anim");
    // The animation is made in all five cases; bad layer data costs it the layer item and nothing
    // more.
    ASSERT_NE(game->GetItemAnim(), nullptr);
    // The helper item joins the room under the minigame's name with "_itemanimlayer" added, for
    // example num_itemanimlayer.
    hom::HOMItem* layerItem = room.FindItem(std::string(c.name) + "_itemanimlayer");
    if (c.layer < 0) {
      EXPECT_EQ(game->animLayerItem, nullptr);
    } else {
      ASSERT_NE(layerItem, nullptr);
      EXPECT_EQ(layerItem, game->animLayerItem);
      EXPECT_EQ(layerItem->Layer, c.layer);
    }
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line));
    }
    if (std::string(c.name) == "gone") {
      // A name that matches no item gives two lines: one for the item that was not found and one
      // for the data as a whole.
      EXPECT_TRUE(log.Contains("gone: Invalid ItemAnimLayer data 'attic' !!"));
    }
    if (!c.line) {
      // A good value and a missing one are both silent.
      EXPECT_EQ(log.Count("ItemAnimLayer"), 0u);
    }
  }
  // Without a name there is no animation.
  auto game = Make("none");
  game->SetItemAnim("test_anim");
  // The empty name removes the animation set on the line before.
  game->SetItemAnim("");
  EXPECT_EQ(game->GetItemAnim(), nullptr);
  // A name that no one registered leaves the minigame without an animation, just like an empty
  // one.
  game->SetItemAnim("no_such_anim");
  EXPECT_EQ(game->GetItemAnim(), nullptr);
}

TEST_F(MinigameTest, TheLayerItemDrawsTheItemAnimationOnce) {
  Minigames("{ Name = 'm', Type = 'test_kind', ItemAnimLayer = '3' }");
  auto game = Make("m");
  game->SetItemAnim("test_anim");
  ASSERT_NE(game->animLayerItem, nullptr);
  Take();
  game->RenderBack({0.0f, 0.0f}, 1.0f);
  game->RenderMain({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "the passes leave the animation to the layer item";
  // The layer item draws the back and the main part of the animation together, at its own place
  // among the room's items.
  game->animLayerItem->Draw({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"anim back", "anim main"}));

  // Stopped, the minigame takes the layer item out of play.
  hom::HOMItemRenderHelper* layerItem = game->animLayerItem;
  game->Stop();
  EXPECT_EQ(game->animLayerItem, nullptr);
  EXPECT_TRUE(layerItem->Deleted);
  Take();
  layerItem->Draw({0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{});
  // With the layer item gone, the minigame's own pass draws the animation again.
  game->RenderMain({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"anim main"});
}

// ================================================================ hit test

TEST_F(MinigameTest, TheAreaTakesPointsOnItsBorder) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  room.areaMin = {0.2f, 0.25f};
  room.areaMax = {0.6f, 0.75f};
  // The room needs an item: with none the minigame would count as full screen and the area would
  // not be asked.
  Item("back", 10, {0.0f, 0.0f}, {1.0f, 1.0f});
  auto game = Make("m");
  EXPECT_FALSE(game->IsFullScreen());
  struct Case {
    math::Vec2 point;
    bool hit;
  } cases[] = {{{0.2f, 0.25f}, true},  {{0.6f, 0.75f}, true},  {{0.4f, 0.5f}, true},
               {{0.19f, 0.5f}, false}, {{0.4f, 0.76f}, false}, {{0.61f, 0.25f}, false}};
  for (const Case& c : cases) EXPECT_EQ(game->HitTest(c.point), c.hit) << c.point.x << ", " << c.point.y;

  // A room without items leaves the minigame covering the screen.
  AreaRoom empty;
  // The area is narrowed here as well, yet the point near the corner is hit, because a full-screen
  // minigame does not look at it.
  empty.areaMin = {0.2f, 0.25f};
  TestKind whole(&empty);
  EXPECT_TRUE(whole.IsFullScreen());
  EXPECT_TRUE(whole.HitTest({0.01f, 0.01f}));
}

// A disc the room is clipped to.
class Disc : public hom::HOMClipShape {
 public:
  Disc(math::Vec2 c, float r) : centre(c), radius(r) {}
  bool Contains(const math::Vec2& p) const override {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    // Compares the squares, which needs no root; the rim belongs to the disc.
    return dx * dx + dy * dy <= radius * radius;
  }
  void GetBounds(math::Vec2& min, math::Vec2& max) const override {
    min = {centre.x - radius, centre.y - radius};
    max = {centre.x + radius, centre.y + radius};
  }
  math::Vec2 centre;
  float radius;
};

// A room clipped to a shape takes the points of the shape inside the area,
// and those over its items; a room without one takes its view. The display
// area reaches out to the shape's bounds.
TEST_F(MinigameTest, AClippedRoomTakesThePointsOfItsShapeAndShowsItsBounds) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  room.areaMin = {0.2f, 0.25f};
  room.areaMax = {0.6f, 0.75f};
  Item("knob", 10, {0.5f, 0.65f}, {0.05f, 0.05f});
  auto game = Make("m");
  ASSERT_FALSE(game->IsFullScreen());
  // The disc reaches from 0.45 to 0.65 across and from 0.4 to 0.6 down, so it sticks out of the
  // area, which ends at 0.6, on one side. The point (0.63, 0.5) lies 0.08 from the centre, inside
  // the disc but past the area.
  const Disc disc({0.55f, 0.5f}, 0.1f);
  struct Case {
    const char* what;
    math::Vec2 point;
    bool clipped;
    bool unclipped;
  } cases[] = {
      {"in the disc", {0.55f, 0.5f}, true, true},
      {"in the area, off the disc", {0.25f, 0.3f}, false, true},
      {"off the disc, over an item", {0.52f, 0.67f}, true, true},
      {"in the disc, out of the area", {0.63f, 0.5f}, false, false},
  };
  for (const bool clipped : {false, true}) {
    room.clip = clipped ? &disc : nullptr;
    for (const Case& c : cases)
      EXPECT_EQ(game->HitTest(c.point), clipped ? c.clipped : c.unclipped) << c.what << (clipped ? ", clipped" : "");
    math::Vec2 min, max;
    game->GetDisplayArea(min, max);
    EXPECT_NEAR(min.x, 0.2f, 1e-6f);
    EXPECT_NEAR(min.y, 0.25f, 1e-6f);
    // The right edge of the disc is 0.55 + 0.1 = 0.65. The other three edges of the disc lie
    // inside the area and change nothing.
    EXPECT_NEAR(max.x, clipped ? 0.65f : 0.6f, 1e-6f) << "the disc reaches past the scroll bounds";
    EXPECT_NEAR(max.y, 0.75f, 1e-6f);
  }
  // disc is a local that is destroyed before the game and the room, so the room must let go of it
  // here.
  room.clip = nullptr;
}

TEST_F(MinigameTest, AnIrregularMinigameTakesPointsOverItsItemsActiveOrNot) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  room.areaMax = {0.8f, 0.8f};
  hom::HOMItem* piece = Item("piece", 1, {0.1f, 0.1f}, {0.2f, 0.2f});
  piece->Active = false;
  // Made by hand, because irregular has to be set before the record is given, and Make would
  // already have given it.
  TestKind game(&room);
  game.irregular = true;
  game.SetInfo(Record("m"));
  EXPECT_FALSE(game.IsFullScreen());
  for (const bool before : {false, true}) {
    // Run with both values: the hit test needs the switch on for its own search and must put back
    // what it found, not simply false.
    hom::HOMItem::HitInactive = before;
    EXPECT_TRUE(game.HitTest({0.2f, 0.2f})) << "an item that is not active counts";
    EXPECT_FALSE(game.HitTest({0.5f, 0.5f})) << "inside the area but over no item";
    EXPECT_EQ(hom::HOMItem::HitInactive, before) << "the switch is back as it was";
  }
  hom::HOMItem::HitInactive = false;
}

TEST_F(MinigameTest, AnItemIsWantedWhenTheListNamesItOrItsFirstConnection) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  // lid has two connections, so the checks below can tell the first from the second.
  Items("{ Name = 'lid', Connections = 'box, chest' }, { Name = 'cup' }");
  auto game = Make("m");
  hom::HOMItem* lid = Item("lid");
  hom::HOMItem* cup = Item("cup");
  EXPECT_TRUE(game->IsItemWanted(cup)) << "without a UI";
  TestUI ui(&room);
  game->SetUI(&ui);
  EXPECT_TRUE(game->IsItemWanted(cup)) << "a UI without a list";
  ui.hasList = true;
  // Asked while the UI has a list that is still empty: no item at all counts as wanted, whereas
  // cup does not.
  EXPECT_TRUE(game->IsItemWanted(nullptr));
  EXPECT_FALSE(game->IsItemWanted(cup));
  EXPECT_FALSE(game->IsItemWanted(lid));
  ui.listed = {"box"};
  EXPECT_TRUE(game->IsItemWanted(lid)) << "through its first connection";
  ui.listed = {"chest"};
  EXPECT_FALSE(game->IsItemWanted(lid)) << "only the first connection is asked";
  ui.listed = {"lid"};
  EXPECT_TRUE(game->IsItemWanted(lid));
  game->SetUI(nullptr);
}

// ============================================================ item reports

TEST_F(MinigameTest, CorrectWrongAndSelectedItemsAreReportedInOrder) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  Items("{ Name = 'cup', OnMinigameCorrect = 'NOTE[right]', OnMinigameWrong = 'NOTE[wrong]' }");
  auto game = Make("m");
  game->SetItemAnim("test_anim");
  TestUI ui(&room);
  game->SetUI(&ui);
  hom::HOMItem* cup = Item("cup");
  hom::MinigameRegistry& registry = hom::MinigameRegistry::Instance();
  // One callback for the three events; the number given at subscription says which of them was
  // raised.
  auto note = [](hom::HOMMinigameBase*, hom::HOMItem* item, void*, intptr_t kind) {
    Journal().push_back(std::string(kind == 0   ? "event correct "
                                    : kind == 1 ? "event wrong "
                                                : "event selected ") +
                        NameOf(item));
  };
  registry.ItemCorrect.Subscribe(this, note, 0);
  registry.ItemWrong.Subscribe(this, note, 1);
  registry.ItemSelected.Subscribe(this, note, 2);
  Take();

  // The order is fixed: the registry's event, the animation, the UI, and last the item's own data
  // actions. The 2 is handed to the animation unchanged.
  game->OnItemCorrect(cup, 2, false);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"event correct cup", "anim correct cup 2", "ui correct cup", "note right"}));
  // Takes the same path as OnItemCorrect but with the flag 0, as the animation's line shows.
  game->SignalCorrect(cup, false);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"event correct cup", "anim correct cup 0", "ui correct cup", "note right"}));
  game->OnItemWrong(cup);
  EXPECT_EQ(Take(), (std::vector<std::string>{"event wrong cup", "anim wrong cup", "ui wrong cup", "note wrong"}));
  game->OnItemSelected(cup);
  EXPECT_EQ(Take(), (std::vector<std::string>{"event selected cup", "ui selected cup"}));
  // With true the click counts as a wrong item, with the full report and the answer 1. With false,
  // or without an item, the answer is 0 and nothing is reported.
  EXPECT_EQ(game->OnInvalidClick(cup, true), 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"event wrong cup", "anim wrong cup", "ui wrong cup", "note wrong"}));
  EXPECT_EQ(game->OnInvalidClick(cup, false), 0);
  EXPECT_EQ(game->OnInvalidClick(nullptr, true), 0);
  game->OnItemCorrect(nullptr, 0, true);
  game->OnItemWrong(nullptr);
  EXPECT_EQ(Take(), std::vector<std::string>{});

  // The fixture itself is the owner of the three subscriptions and is gone after this test, so
  // each event has to release it.
  for (hom::MinigameRegistry::ItemEvent* event : {&registry.ItemCorrect, &registry.ItemWrong, &registry.ItemSelected})
    event->Unsubscribe(this);
  game->SetUI(nullptr);
}

TEST_F(MinigameTest, AFailedTriggerTellsTheUIAndRunsTheDataActionsOnTheItemOrTheRoom) {
  Minigames("{ Name = 'm', Type = 'test_kind', OnTriggerFailed = 'NOTE[refused]' }");
  auto game = Make("m");
  TestUI ui(&room);
  game->SetUI(&ui);
  Take();
  // Without an item the row's actions run on the room. The UI is told first, and it is told of the
  // null item as well.
  game->OnTriggerFailed(nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"ui trigger failed none", "note refused"}));
  // Running the actions leaves the room marked as changed.
  EXPECT_TRUE(room.IsChanged());
  game->SetUI(nullptr);
}

// ========================================================= widget commands

TEST_F(MinigameTest, CloseAndResetCommandsAskTheKindFirst) {
  Minigames("{ Name = 'm', Type = 'test_kind', OnResetGame = 'NOTE[reset]' }");
  auto game = Make("m");
  Take();
  // False means that no one took the command: neither an empty one nor a word that the base and
  // the kind do not know.
  EXPECT_FALSE(game->OnWidgetCommand("", "", nullptr));
  EXPECT_FALSE(game->OnWidgetCommand("wave", "", nullptr));
  EXPECT_TRUE(game->OnWidgetCommand("hint", "now", nullptr));
  EXPECT_EQ(Take(), std::vector<std::string>{"button hint now"});

  // True says that the command was recognised, not that it was carried out; the empty journal
  // shows that nothing was reset.
  EXPECT_TRUE(game->OnWidgetCommand("reset", "", nullptr));
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "a kind without reset is not reset";
  game->resetEnabled = true;
  // The upper-case letter is on purpose part of the check: commands are compared without regard to
  // case.
  EXPECT_TRUE(game->OnWidgetCommand("Reset", "", nullptr));
  EXPECT_EQ(Take(), std::vector<std::string>{"note reset"});

  game->SetOver();
  EXPECT_TRUE(game->OnWidgetCommand("close", "", nullptr));
  EXPECT_FALSE(game->closing) << "an ended minigame is not left by a command";
  // The same command works again once the flag is cleared, so it was the ended state that held it
  // back.
  game->over = false;
  EXPECT_TRUE(game->OnWidgetCommand("CLOSE", "", nullptr));
  EXPECT_TRUE(game->closing);
}

// ============================================================== hint video

struct VideoLog {
  // Static, as the player is a set of plain function pointers and its functions have no object to
  // keep notes in.
  static inline std::vector<std::string> played;
  static inline bool refuse = false;
  static inline std::string playing;
  static hom::HOMVideoOverlay* Play(hom::HOMMinigameBase*, const std::string& name, const std::string& part) {
    played.push_back(name + "[" + part + "]");
    if (refuse) return nullptr;
    playing = name;
    static int overlay = 0;
    // The address of the static int serves as a handle that is not null and stays the same. It is
    // no real overlay: it may be compared and handed back, but not looked into.
    return reinterpret_cast<hom::HOMVideoOverlay*>(&overlay);
  }
  static void Stop(hom::HOMVideoOverlay*) { played.push_back("stop"); }
  static std::string Name(const hom::HOMVideoOverlay*) { return playing; }
};

class HintVideoTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // The player is shared by all minigames, so the one in place is kept and put back in TearDown.
    saved_ = hom::HOMMinigameBase::HintVideo();
    hom::HOMMinigameBase::HintVideo() = {&VideoLog::Play, &VideoLog::Stop, &VideoLog::Name};
    VideoLog::played.clear();
    VideoLog::refuse = false;
  }
  void TearDown() override {
    hom::HOMMinigameBase::HintVideo() = saved_;
    // One of the tests inserts this text. Removing it here also covers a test that stops half way.
    lang::StrMan::Instance().Remove("clip_txt", true);
    MinigameTest::TearDown();
  }
  hom::HOMMinigameBase::HintVideoPlayer saved_;
};

TEST_F(HintVideoTest, TheHintVideosPartIsVideoWithoutOrWithEmptyBrackets) {
  Minigames(
      "{ Name = 'plain', Type = 'test_kind', HintVideo = 'clip' },"
      " { Name = 'empty', Type = 'test_kind', HintVideo = 'clip[]' },"
      " { Name = 'own', Type = 'test_kind', HintVideo = 'clip[slow]' },"
      " { Name = 'none', Type = 'test_kind' }");
  struct Case {
    const char* name;
    bool played;
    const char* asked;
  } cases[] = {{"plain", true, "clip[video]"},
               {"empty", true, "clip[video]"},
               {"own", true, "clip[slow]"},
               {"none", false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoLog::played.clear();
    auto game = Make(c.name);
    // Without brackets or with empty ones the part "video" is asked for; a part named in the
    // brackets is used as it is.
    EXPECT_EQ(game->PlayHintVideo(), c.played);
    EXPECT_EQ(VideoLog::played, c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
    EXPECT_EQ(game->IsBusy(), c.played);
    if (c.played) {
      // A second request is answered with true but starts nothing, so the list of calls still
      // holds one entry.
      EXPECT_TRUE(game->PlayHintVideo()) << "a second hint while it plays";
      EXPECT_EQ(VideoLog::played.size(), 1u) << "starts nothing";
      // A playing video makes the minigame busy and keeps a win from being forced until it has
      // ended.
      EXPECT_FALSE(game->CanForceWin());
      // A won round stops the video, which frees the minigame at once.
      game->OnRoundWon(false, false);
      EXPECT_EQ(VideoLog::played.back(), "stop");
      EXPECT_FALSE(game->IsBusy());
    }
  }
}

TEST_F(HintVideoTest, AVideoThatCannotPlayIsLoggedAndTheVideoEndingIsHeardOnce) {
  Minigames("{ Name = 'm', Type = 'test_kind', HintVideo = 'clip[]' }");
  auto game = Make("m");
  VideoLog::refuse = true;
  LogCapture log;
  EXPECT_FALSE(game->PlayHintVideo());
  EXPECT_TRUE(log.Contains("Unable to setup minigame hint video 'clip[]' !!"));
  // The pointer is left null after the refusal, so the next hint can try again, as the request
  // further down does.
  EXPECT_EQ(game->hintVideo, nullptr);

  VideoLog::refuse = false;
  ASSERT_TRUE(game->PlayHintVideo());
  hom::HOMVideoOverlay* video = game->hintVideo;
  int another = 0;
  game->OnHintVideoFinished(nullptr);
  // The address of some other variable plays a foreign overlay. It is compared with the running
  // one and passed over, as the null before it was.
  game->OnHintVideoFinished(reinterpret_cast<hom::HOMVideoOverlay*>(&another));
  EXPECT_EQ(game->hintVideo, video) << "another overlay's end";
  game->OnHintVideoFinished(video);
  EXPECT_EQ(game->hintVideo, nullptr);
  EXPECT_TRUE(game->CanForceWin());
}

TEST_F(HintVideoTest, TheVideosTextShowsForTheMessageTime) {
  Minigames("{ Name = 'm', Type = 'test_kind', HintVideo = 'clip' }");
  auto game = Make("m");
  Take();
  ASSERT_TRUE(game->PlayHintVideo());
  // A video without a text plays without a message.
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "no text for the video";
  // The video has to end first, since a request while it plays would start nothing and show no
  // text.
  game->OnHintVideoFinished(game->hintVideo);
  // The text is looked up under the video's name with "_txt" added, here clip_txt.
  lang::StrMan::Instance().Insert("clip_txt", new lang::StrEntry{u"Watch the dial", "clip_txt"});
  ASSERT_TRUE(game->PlayHintVideo());
  EXPECT_EQ(Take(), std::vector<std::string>{"message Watch the dial for 4 s"});
  // While the video plays, its text can be shown again on request, for the same 4 seconds.
  game->ShowHintText();
  EXPECT_EQ(Take(), std::vector<std::string>{"message Watch the dial for 4 s"});
  game->OnHintVideoFinished(game->hintVideo);
  game->ShowHintText();
  EXPECT_EQ(Take(), std::vector<std::string>{}) << "only while the video plays";
}

// ============================================================ render passes

TEST_F(MinigameTest, TheRenderPassesDrawTheirPartsInOrder) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rounds = 2, EndDelayFX = 'test_end', WinRoundFX = 'test_round' }");
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  game->SetItemAnim("test_anim");
  TestUI ui(&room);
  game->SetUI(&ui);
  game->AddAutomator(new TestAutomator(game.get()));
  game->StartEndEffect(false);  // the round effect
  // Moving the round on while the round effect still runs lets the end effect start beside it, so
  // one pass draws both.
  holder.roundIndex = 1;
  game->StartEndEffect(false);  // and the end effect
  Take();
  game->RenderBack({0.0f, 0.0f}, 1.0f);
  // The end effect is drawn before the round effect, here and in the main pass.
  EXPECT_EQ(Take(), (std::vector<std::string>{"anim back", "auto back", "back test_end", "back test_round"}));
  game->RenderMain({0.0f, 0.0f}, 1.0f);
  // The UI lies between: over the animation and the automator, and under both effects.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"anim main", "auto main", "ui render", "main test_end", "main test_round"}));
  game->RenderTop({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"ui top"});
  game->RenderAnimOverlay({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(Take(), std::vector<std::string>{"anim overlay"});
  game->SetUI(nullptr);
}

// ========================================================= developer hooks

TEST_F(MinigameTest, TheDebugMenuHoldsTheMinigamesEntries) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  struct Case {
    bool cheats;
    bool reset;
    // The order numbers run on without a gap, so Reset Game gets 10002 behind Win Game but 10001
    // where cheats are off and that entry is missing.
    std::vector<std::pair<std::string, int32_t>> entries;
  } cases[] = {
      {false, false, {{"Skip Game", 9999}, {"Close Game", 10000}}},
      {true, false, {{"Skip Game", 9999}, {"Close Game", 10000}, {"Win Game", 10001}}},
      {true, true, {{"Skip Game", 9999}, {"Close Game", 10000}, {"Win Game", 10001}, {"Reset Game", 10002}}},
      {false, true, {{"Skip Game", 9999}, {"Close Game", 10000}, {"Reset Game", 10001}}},
  };
  for (const Case& c : cases) {
    policy.cheats = c.cheats;
    auto game = Make("m");
    // Set before AddDebugMenu, which asks the kind whether it can be reset when it puts the
    // entries together.
    game->resetEnabled = c.reset;
    game->AddDebugMenu();
    std::vector<std::pair<std::string, int32_t>> found;
    for (int32_t i = 0; i < menu.GetEntryCount(); ++i)
      if (menu.GetEntry(i).group == "m") found.emplace_back(menu.GetEntry(i).name, menu.GetEntry(i).order);
    // Sorted by the order number, so the check does not depend on how the menu stores its entries.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(found, c.entries) << "cheats " << c.cheats << ", reset " << c.reset;
    game->RemoveDebugMenu();
    EXPECT_EQ(menu.FindEntry("Skip Game", "m"), nullptr);
  }
  TestKind bare(&room);
  // Without a record there is no name to group the entries under, so none are added.
  bare.AddDebugMenu();
  EXPECT_EQ(menu.FindEntry("Skip Game", ""), nullptr) << "nothing without the minigame's data";
}

TEST_F(MinigameTest, TheDebugEntriesActOnlyOnTheCurrentMinigame) {
  Minigames("{ Name = 'below', Type = 'test_kind' }, { Name = 'top', Type = 'test_kind' }");
  auto below = Make("below");
  // Made last and so the current one, though neither of the two has been started.
  auto top = Make("top");
  below->AddDebugMenu();
  top->AddDebugMenu();
  Take();
  for (const char* group : {"below", "top"}) {
    dd::DebugMenu::Entry* skip = dd::DebugMenu::Instance().FindEntry("Skip Game", group);
    // The entries of below exist and can be called, but they do nothing while another minigame is
    // the current one.
    skip->action(skip->userData, skip->argument);
    dd::DebugMenu::Entry* close = dd::DebugMenu::Instance().FindEntry("Close Game", group);
    close->action(close->userData, close->argument);
  }
  EXPECT_FALSE(below->forced || below->closing);
  EXPECT_TRUE(top->forced && top->closing);
  // One line for four actions: only the skip of top got as far as solving.
  EXPECT_EQ(Take(), std::vector<std::string>{"solve"});
  below->RemoveDebugMenu();
  top->RemoveDebugMenu();
}

TEST_F(MinigameTest, StatusNamesAndBits) {
  // A name belongs to a single bit. A mix such as 3, which is start and busy together, an unknown
  // bit such as 64, and 0 all give the empty text.
  struct Case {
    int32_t bit;
    const char* name;
  } cases[] = {{1, "start"},  {2, "busy"}, {4, "over"}, {8, "win"}, {16, "wrong"},
               {32, "stuck"}, {0, ""},     {3, ""},     {64, ""},   {-1, ""}};
  for (const Case& c : cases) EXPECT_STREQ(hom::HOMMinigameBase::StatusName(c.bit), c.name) << c.bit;

  Minigames("{ Name = 'm', Type = 'test_kind' }");
  hom::HOMMinigameHolder holder(&room);
  auto game = Make("m", &holder);
  int32_t bits = 0;
  // There is a holder, but it is not active yet: the call answers false and leaves the bits alone.
  EXPECT_FALSE(game->GetStatusFlags(bits));
  EXPECT_EQ(bits, 0);
  holder.active = true;
  // A waiting automator makes the minigame busy, which gives the bit 2.
  game->AddAutomator(new TestAutomator(game.get()));
  game->Win();
  bits = 16;  // a kind's own bit stays
  EXPECT_TRUE(game->GetStatusFlags(bits));
  // The bits are added to those passed in: start 1, busy 2, over 4 and win 8, with the 16 from
  // before, make 31.
  EXPECT_EQ(bits, 1 | 2 | 4 | 8 | 16);
}

TEST_F(MinigameTest, TheStatusItemShowsThePictureOfTheStatus) {
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  hom::HOMMinigameHolder holder(&room);
  hom::HOMItem* lamp = Item("lamp");
  // Both pictures are set, since the start picture is what the item falls back to at the end of
  // this test.
  lamp->Image = lamp->InitialImage = "lamp_off";
  holder.statusItem = lamp;
  holder.statusParams.Parse("win['lamp_green'], default['lamp_amber']");
  // The holder gets the bare pointer; release keeps the unique_ptr from deleting the game at the
  // end of this line.
  holder.minigame = Make("m", &holder).release();
  holder.UpdateStatusItem(true);
  // The status has no picture of its own among the parameters, so the default one is shown.
  EXPECT_EQ(lamp->Image, "lamp_amber");
  holder.minigame->Win();
  EXPECT_TRUE(holder.statusRefreshPending) << "the minigame asks for the update on the next tick";
  // Win itself does not touch the picture; it changes with the next update.
  EXPECT_EQ(lamp->Image, "lamp_amber");
  holder.UpdateStatusItem(true);
  EXPECT_FALSE(holder.statusRefreshPending);
  EXPECT_EQ(lamp->Image, "lamp_green");
  // The new parameters take the place of the old ones: neither the win nor the default picture is
  // left to choose.
  holder.statusParams.Parse("stuck['x']", true);
  holder.UpdateStatusItem(true);
  EXPECT_EQ(lamp->Image, "lamp_off") << "no picture for the status: the start picture";
}

TEST_F(MinigameTest, EveryRoundNeedsAnEntryOfTheItemList) {
  Minigames("{ Name = 'm', Type = 'test_kind', Rounds = 3 }, { Name = 'one', Type = 'test_kind' }");
  Write("infos/itemlist.lua", R"(ItemList = {
      { Name = 'gappy', Item = 'a', RoundMin = 1, RoundMax = 1 }, { Name = 'gappy', Item = 'c', RoundMin = 3, RoundMax = 3 },
      { Name = 'full', Item = 'a', RoundMin = 1, RoundMax = 1 }, { Name = 'full', Item = 'b', RoundMin = 2 } })");
  hom::ItemListData::Instance()->Load();
  auto game = Make("m");
  LogCapture log;
  game->CheckRoundItemLists();
  EXPECT_EQ(log.Count("Minigame m"), 0u) << "no item list, nothing to check";
  // gappy covers rounds 1 and 3 of 3, so round 2 is the one that is reported.
  game->itemList = hom::ItemListData::Instance()->Find("gappy");
  game->CheckRoundItemLists();
  EXPECT_TRUE(log.Contains("Minigame m does not have items in itemlist gappy for Round 2 !!!"));
  // The rounds that do have items are not mentioned.
  EXPECT_EQ(log.Count("does not have items"), 1u);
  game->itemList = hom::ItemListData::Instance()->Find("full");
  game->CheckRoundItemLists();
  EXPECT_EQ(log.Count("does not have items"), 1u) << "RoundMin 2 without RoundMax covers rounds 2 and 3";
}

TEST_F(MinigameTest, TheItemListIsLookedUpByNameAndAMissingOneIsLoggedAndLeftNull) {
  Minigames("{ Name = 'found', Type = 'test_kind', ItemList = 'shells' },"
            "{ Name = 'lost', Type = 'test_kind', ItemList = 'nowhere' }, { Name = 'none', Type = 'test_kind' }");
  Write("infos/itemlist.lua", "ItemList = { { Name = 'shells', Item = 'a' } }");
  hom::ItemListData::Instance()->Load();
  auto game = Make("found");
  LogCapture log;
  game->LookUpItemList();
  EXPECT_EQ(game->itemList, hom::ItemListData::Instance()->Find("shells"));
  EXPECT_NE(game->itemList, nullptr);
  // The same game gets another row, so its list pointer still holds shells until the look-up
  // replaces it.
  game->SetInfo(Record("lost"));
  game->LookUpItemList();
  // A name that is not found clears the list instead of keeping the one of the row before.
  EXPECT_EQ(game->itemList, nullptr);
  EXPECT_TRUE(log.Contains("Could not find itemlist nowhere for minigame lost", MSG_BADDATA));
  game->SetInfo(Record("found"));
  game->LookUpItemList();
  game->SetInfo(Record("none"));
  game->LookUpItemList();
  EXPECT_EQ(game->itemList, nullptr) << "a row without a list drops the list of the row before";
  // The row without a list adds no line; a missing name is not a mistake in the data.
  EXPECT_EQ(log.Count("Could not find itemlist"), 1u);
}

// ================================================================ item effects

// An effect kind that writes down where it started and where its owner
// stood then.
class ItemEffectProbe : public hom::HOMEffect {
 public:
  void Start() override {
    std::ostringstream line;
    // target holds the size of the item here. The line is built inside Start, so it shows what was
    // set before the effect was started.
    line << "effect " << record->name << " at " << position.x << "," << position.y << " size " << target.x << ","
         << target.y << " layer " << layer << " owner " << NameOf(ownerItem);
    // The owner's position is read at this moment, which shows where the item stood while the
    // effect started, not where it stands afterwards.
    if (ownerItem) line << " standing at " << ownerItem->Position.x << "," << ownerItem->Position.y;
    Journal().push_back(line.str());
  }
  static hom::HOMEffect* Make(const hom::EffectInfo*) { return new ItemEffectProbe; }
};

TEST_F(MinigameTest, AnItemEffectPlaysTheMinigamesNamedRowOverTheItemAtItsTargetAndAMissingRowIsNone) {
  hom::HOMEffectFactory::GetRegistry().Register("mg_probe", &ItemEffectProbe::Make);
  // The first row carries the minigame's name and the suffix. The second has a fitting suffix but
  // belongs to another name, so it must not be picked.
  Write("infos/effects.lua", R"(Effects = {
      { Name = "m_oncorrect", Type = "mg_probe", File = "x" },
      { Name = "other_onwrong", Type = "mg_probe", File = "x" } })");
  Minigames("{ Name = 'm', Type = 'test_kind' }");
  hom::HOMItem* piece = Item("piece", 1, {0.1f, 0.2f}, {0.2f, 0.1f});
  auto game = Make("m");
  hom::HOMEffectFactory& manager = hom::HOMEffectFactory::Instance();
  manager.Clear();
  Journal().clear();
  LogCapture log;
  EXPECT_EQ(game->PlayItemEffect("_oncorrect", piece, {0.5f, 0.6f}), 0);
  // The probe saw the item at the target (0.5, 0.6), though it was placed at (0.1, 0.2): it is
  // moved for the start of the effect and put back afterwards, as the checks below show.
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "effect m_oncorrect at 0.5,0.6 size 0.2,0.1 layer 0 owner piece standing at 0.5,0.6"}));
  ASSERT_EQ(manager.GetEffects().size(), 1u) << "the manager runs and draws it";
  EXPECT_EQ(manager.GetEffects()[0]->ownerItem, piece);
  EXPECT_FLOAT_EQ(piece->Position.x, 0.1f) << "the item stays where it is";
  EXPECT_FLOAT_EQ(piece->Position.y, 0.2f);

  // Another minigame's row, a suffix of no row, or no item: nothing, and
  // nothing said.
  EXPECT_EQ(game->PlayItemEffect("_onwrong", piece, {0.5f, 0.6f}), 0);
  EXPECT_EQ(game->PlayItemEffect("_oncorrect", nullptr, {0.5f, 0.6f}), 0);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(manager.GetEffects().size(), 1u);
  EXPECT_EQ(log.Count("m_onwrong"), 0u);
  EXPECT_FLOAT_EQ(piece->Position.x, 0.1f);
  // The effect still running points to an item of the room, so it is dropped while that item
  // exists.
  manager.Clear();
}

}  // namespace

}  // namespace minigame_base_test
