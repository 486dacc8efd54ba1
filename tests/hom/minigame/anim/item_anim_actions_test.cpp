// The designer-scripted item animations: action lists per piece and event
// that replace or accompany the minigame's change and keep the piece or the
// minigame waiting, and counters summed from the pieces' states and shown
// in the room's widgets once the minigame is idle.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/data/item_anim_tables.h"
#include "hom/minigame/anim/hom_item_anim_actions.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/minigame/minigame_fakes.h"
#include "hom/room_fixture.h"

namespace item_anim_actions_test {

using room_test::Journal;
using testing_util::LogCapture;

// HOLD[text]: writes "hold text" and stays queued while holding is set.
class HoldAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  // Static, so one flag governs all queued HoldActions at once. The fixture's SetUp sets it back
  // to true, because a test that released it would otherwise let the next test's holds finish at
  // once.
  static inline bool holding = true;
  void Run() override { Journal().push_back("hold " + Var1()); }
  // Asked while the action sits in a piece's queue. Run has already written its line by then, so
  // the flag alone decides how long the piece stays occupied.
  bool IsDone() const override { return !holding; }
  static hom::HOMAction* Create(hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) {
    return new HoldAction(t, r, m);
  }
};

// A minigame whose pieces report their flags.
class StateGame : public minigame_testing::FakeMinigame {
 public:
  using FakeMinigame::FakeMinigame;
  // A piece missing from the map gives false and leaves flags untouched, so a caller must look at
  // the result before it reads the flags.
  bool GetItemState(hom::HOMItem* item, int32_t& flags) override {
    auto it = states.find(item);
    if (it == states.end()) return false;
    flags = it->second;
    return true;
  }
  // The test's own switch is added to the fake's answer and can't hide a busy state the base class
  // reports.
  bool IsBusy() override { return busy || FakeMinigame::IsBusy(); }
  std::map<hom::HOMItem*, int32_t> states;
  bool busy = false;
};

// Each test starts with the six-row table below, four pieces in the room and a minigame called
// "logs". Three of the pieces have a row of their own, while "other" has none and so depends on
// the default row.
class ActionAnimTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
    hom::HOMActionFactory::Instance().Register("HOLD", &HoldAction::Create, true);
    HoldAction::holding = true;
    // A row without Item is the default for its set. The table has two defaults for "logs", a row
    // whose condition is false and a row without a set name, so the odd inputs are loaded together
    // with the regular ones.
    Write("infos/minigame_actionanim.lua", R"(MinigameActionAnim = {
      { Name = "logs", OnMoveTo = "NOTE[roll]", OnSwap = "NOTE[swap]", RunOnce = true, OnWrong = "NOTE[default wrong]" },
      { Name = "logs", Item = "barrow", OnCorrect = "HOLD[path]", BlockGame = true, BlockAnim = true },
      { Name = "logs", Item = "log", OnReveal = "NOTE[reveal]", OnCorrect = "HOLD[log]", BlockItem = true },
      { Name = "logs", OnMoveTo = "NOTE[second default]" },
      { Name = "logs", Item = "shut", OnReveal = "NOTE[never]", Condition = "false" },
      { Item = "nameless", OnReveal = "NOTE[x]" },
    })");
    barrow = Piece("barrow");
    log = Piece("log");
    other = Piece("other");
    shut = Piece("shut");
    info.name = "logs";
    // The animation finds its rows through the minigame's name when the spec has no brackets, so
    // info has to be attached before Made runs Init.
    game.info = &info;
  }
  // Builds a QueueItem, whose Tick works through the actions queued on it. The tests rely on that
  // when they tick a piece by hand to move a HOLD along.
  room_test::TestItem* Piece(const std::string& name) {
    auto* item = new room_test::QueueItem(&room);
    item->Name = name;
    item->Layer = item->BaseLayer = 1;
    item->Size = item->HomeSize = {0.1f, 0.1f};
    room.GetItems().Add(item);
    return item;
  }
  // Goes through the same factory as the game does, so the spec text is tested too. "actionanim"
  // takes the minigame's own set and "actionanim[nobody]" names another one. The result is null if
  // the factory gives back a different kind.
  std::unique_ptr<hom::HOMMinigameActionAnim> Made(const std::string& spec = "actionanim") {
    std::unique_ptr<hom::HOMMinigameActionAnim> anim(
        dynamic_cast<hom::HOMMinigameActionAnim*>(hom::HOMMinigameItemAnim::Create(spec, &game)));
    if (anim) anim->Init();
    return anim;
  }
  room_test::TestRoom room;
  hom::MinigameInfo info;
  StateGame game{&room};
  room_test::TestItem *barrow = nullptr, *log = nullptr, *other = nullptr, *shut = nullptr;
};

TEST_F(ActionAnimTest, RowsReplaceOrAccompanyTheChangeAndTheDefaultServesPiecesWithoutARow) {
  LogCapture capture;
  auto anim = Made();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->finished, 0);
  // The fourth row is a second default for "logs". The message is logged, and the later checks
  // show the first default still in use: "note roll" appears and "note second default" doesn't.
  EXPECT_TRUE(capture.Contains("Minigame action anim 'logs' has more than one default entry!!", MSG_BADDATA));
  // The log's row has BlockItem but not BlockAnim. The return value follows BlockAnim, so the list
  // runs and the call still answers false.
  EXPECT_FALSE(anim->ShowItem(log, 0)) << "without BlockAnim the minigame shows it too";
  EXPECT_EQ(Journal(), std::vector<std::string>{"note reveal"});
  Journal().clear();
  EXPECT_FALSE(anim->ShowItem(shut, 0)) << "its condition does not hold";
  EXPECT_TRUE(Journal().empty());
  // An item with its own row and no OnWrong does not fall back to the default.
  EXPECT_FALSE(anim->OnItemWrong(log, 0));
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(anim->OnItemWrong(other, 0));
  EXPECT_EQ(Journal(), std::vector<std::string>{"note default wrong"});
}

TEST_F(ActionAnimTest, BlockGameHoldsTheMinigameUntilThePiecesActionsAreDone) {
  auto anim = Made();
  EXPECT_TRUE(anim->OnItemCorrect(barrow, 0)) << "BlockAnim: the actions replace the change";
  EXPECT_TRUE(anim->IsBusy());
  EXPECT_FALSE(anim->IsItemBusy(barrow, 0)) << "only the game waits";
  // The piece ticks before the animation: its queue runs the HOLD first, then the animation looks
  // at whether the list has finished. With holding still true, both ticks leave the minigame
  // waiting.
  barrow->Tick(0.1f);
  anim->Tick(0.1f);
  EXPECT_TRUE(anim->IsBusy());
  // Once released, the same pair of ticks ends the wait: the piece finishes its action and the
  // animation then takes its block back, which brings blockingCount to 0.
  HoldAction::holding = false;
  barrow->Tick(0.1f);
  anim->Tick(0.1f);
  EXPECT_FALSE(anim->IsBusy());
  EXPECT_EQ(anim->blockingCount, 0);

  HoldAction::holding = true;
  // The log's row sets BlockItem in place of BlockGame, so the wait is tied to this piece and the
  // minigame itself stays free.
  EXPECT_FALSE(anim->OnItemCorrect(log, 0));
  EXPECT_TRUE(anim->IsItemBusy(log, 0));
  EXPECT_FALSE(anim->IsBusy());
  // Forgetting a piece ends its wait even though holding is still true and the HOLD could not have
  // finished.
  anim->ForgetItem(log, 0);
  EXPECT_FALSE(anim->IsItemBusy(log, 0));
}

TEST_F(ActionAnimTest, RunOnceSharesADefaultListBetweenTwoPieces) {
  auto anim = Made();
  // The shut piece has a row, but its condition is false, so the default serves it as it serves
  // "other". RunOnce then turns two uses of one row into one "note swap".
  anim->SwapItems(other, shut, 0, 0, {}, {}, 0, 0);
  EXPECT_EQ(Journal(), std::vector<std::string>{"note swap"}) << "both use the default row: once";
  Journal().clear();
  // A move without a slot piece: the default's list once, the moved piece
  // using that very row.
  anim->MoveItem(other, 0.5f, 0.5f, nullptr, nullptr);
  EXPECT_EQ(Journal(), std::vector<std::string>{"note roll"});
  Journal().clear();
  // The barrow has its own row: the default's list runs for the room too.
  anim->MoveItem(barrow, 0.5f, 0.5f, nullptr, nullptr);
  EXPECT_EQ(Journal(), std::vector<std::string>{"note roll"});
}

TEST_F(ActionAnimTest, WithoutASetTheAnimationEndsItself) {
  // The name in brackets takes the place of the minigame's name. No row belongs to "nobody", so
  // Init marks the animation finished, and later events fall through to the minigame.
  auto anim = Made("actionanim[nobody]");
  EXPECT_EQ(anim->finished, 1);
  EXPECT_FALSE(anim->ShowItem(log, 0));
}

// ---------------------------------------------------------------- widgets

class WidgetAnimTest : public ActionAnimTest {
 protected:
  // Adds the widget table on top of the action fixture, reusing its pieces and the "logs"
  // minigame. The barrow has two entries for "clear", and the last row has an empty Item.
  void SetUp() override {
    ActionAnimTest::SetUp();
    Write("infos/minigame_widgetitems.lua", R"(MinigameWidgetItems = {
      { Name = "logs", Item = "log", Widget = "infected", Value = 1, OnWrong = true },
      { Name = "logs", Item = "barrow", Widget = "infected", Value = 1, OnWrong = true },
      { Name = "logs", Item = "barrow", Widget = "clear", Value = 1.7, OnCorrect = true },
      { Name = "logs", Item = "barrow", Widget = "clear", Value = 1, OnSelection = true },
      { Name = "logs", Item = "other", Widget = "debt", Value = -1.5, OnWrong = true },
      { Name = "logs", Item = "", Widget = "skipped", Value = 5 },
    })");
  }
};

TEST_F(WidgetAnimTest, CountersSumThePiecesStatesOnceTheMinigameIsIdle) {
  LogCapture capture;
  // Made on the stack without the factory. Init sets finished because the room has no widget to
  // show the sums in, yet the test goes on calling Tick directly, since the sums are kept without
  // a display.
  hom::HOMMinigameWidgetAnim anim(&game);
  anim.Init();
  EXPECT_EQ(anim.finished, 1) << "no widget in the room";
  EXPECT_TRUE(capture.Contains("No widget items or indicatorset items were found in minigame room: ", MSG_BADDATA));
  // Counters stand in the order their names first appear in the table: infected, clear, debt. The
  // repeated names add no new counter, and "skipped" is left out because its row names no piece.
  ASSERT_EQ(anim.order.size(), 3u);
  EXPECT_EQ(anim.order[0]->name, "infected");
  EXPECT_EQ(anim.order[2]->name, "debt");

  // The sums, without a display to show them in.
  game.states = {{log, 0}, {barrow, hom::HOMMinigameBase::kItemCorrect | hom::HOMMinigameBase::kItemSelected},
                 {other, 0}};
  EXPECT_FALSE(anim.OnItemCorrect(barrow, 0)) << "every change is the minigame's";
  // The change has marked the sums as out of date, but a tick during a busy minigame leaves them
  // alone. The refresh waits for the first idle tick, which also clears dirty.
  game.busy = true;
  anim.Tick(0.1f);
  EXPECT_EQ(anim.SumOf("infected"), 0.0f) << "no refresh while the minigame is busy";
  game.busy = false;
  anim.Tick(0.1f);
  // Flags of 0 mean not correct, so the log adds 1 through OnWrong, while the correct barrow adds
  // nothing here: 1 + 0 = 1. For "clear" the barrow is both correct and selected, which gives 1.7
  // + 1 = 2.7.
  EXPECT_EQ(anim.SumOf("infected"), 1.0f) << "the untouched wrong log counts";
  EXPECT_NEAR(anim.SumOf("clear"), 2.7f, 1e-5f) << "two entries of one piece both add";
  EXPECT_NEAR(anim.SumOf("debt"), -1.5f, 1e-5f);
  EXPECT_FALSE(anim.dirty);
}

TEST_F(WidgetAnimTest, AMinigameWithoutDataIsLeftWithoutTheAnimation) {
  LogCapture capture;
  // Changed before Init, which looks the data up by this name. The table still holds the "logs"
  // rows, so what is tested is a missing set and not a missing table.
  info.name = "nobody";
  hom::HOMMinigameWidgetAnim anim(&game);
  anim.Init();
  EXPECT_EQ(anim.finished, 1);
  EXPECT_TRUE(capture.Contains("No widget item data found for minigame: nobody", MSG_BADDATA));
}

}  // namespace item_anim_actions_test
