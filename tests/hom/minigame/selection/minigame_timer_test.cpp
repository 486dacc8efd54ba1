// The timer minigame: dials whose target wraps through 0, the default
// period, a clip timer on an item that is no clip, ordered picks, the hint
// that picks once the dials arrive, list labels that leave the dials
// running, and the saved round.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/selection/hom_minigame_timer.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameTimer;
using minigame_base_test::MinigameTest;

// Turns the dials of timer minigames to known angles by ticking them for exact times, then checks
// when a dial counts as being at its mark and what that means for picks, hints and labels. List
// and Make build the game from Lua rows, Start sets the dials running, and TurnTo brings one to an
// angle before a test clicks or asks for a hint. Angles are in degrees, and a full turn takes
// turn.start seconds. The UI class keeps what the game last sent to its item list, so that a test
// can read which labels are still wanted.
class ListUI : public minigame_base_test::TestUI {
 public:
  using TestUI::TestUI;
  void FillItemList(hom::HOListEntry* records, int32_t count, bool) override {
    // Cleared on each fill, so the vector mirrors the latest list and indices match the order of
    // the records. A record that is not yet found is stored as true.
    wanted.clear();
    for (int32_t i = 0; i < count; ++i) wanted.push_back(!records[i].found);
  }
  std::vector<bool> wanted;
};

class TimerTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(3);
  }
  void List(const std::string& rows) {
    Write("infos/itemlist.lua", "ItemList = { " + rows + " }");
    hom::ItemListData::Instance()->Load();
  }
  std::unique_ptr<HOMMinigameTimer> Make(const std::string& name) {
    // The cast is unchecked and relies on "timer" making this class. A null result stays null and
    // is caught by the ASSERT_NE in the tests.
    return std::unique_ptr<HOMMinigameTimer>(static_cast<HOMMinigameTimer*>(
        hom::HOMMinigameFactory::Instance().Create("timer", Record(name), &room, nullptr)));
  }
  static int32_t Click(HOMMinigameTimer& game, hom::HOMItem* item) {
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
  // The dial turned to the angle by ticking its timer.
  static void TurnTo(HOMMinigameTimer& game, HOMMinigameTimer::TIMER_ITEM_BASE* timer, float degrees) {
    // Works for rotating timers alone; the cast does not check the kind.
    auto* dial = static_cast<HOMMinigameTimer::TIMER_ITEM_ROTATE*>(timer);
    // Timer and item are both set back to zero, so the result does not depend on where the dial
    // stood. With a turn of 4 s, 90 degrees takes 4 * 90 / 360 = 1 s. The tick goes to the whole
    // game, so everything else in it moves on by the same time.
    dial->turn.Restart();
    dial->item->Rotation = 0.0f;
    game.Tick(dial->turn.start * degrees / 360.0f);
  }
};

TEST_F(TimerTest, DialTargetsWrapThroughZeroAndDefaultToHalfATurn) {
  // The first dial's target runs from 350 through 0 to 10, a span of 20 degrees. The second has
  // -90 and 270, which are the same angle once brought into 0 to 360.
  List("{ Name = 'l', Item = 'wrap', Params = \"Timer['rotate'], Angle1[350], Angle2[10], Time[4]\" },"
       " { Name = 'l', Item = 'same', Params = \"Timer['rotate'], Angle1[-90], Angle2[270]\" },"
       " { Name = 'l', Item = 'clip', Params = \"Timer['video'], Frames['1-3;5']\" },"
       " { Name = 'l', Item = 'odd', Params = \"Timer['spring']\" }");
  Minigames("{ Name = 'm', Type = 'timer', ItemList = 'l', ItemC = 1 }");
  for (const char* n : {"wrap", "same", "clip", "odd"}) Item(n);
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->timers.size(), 3u) << "an unknown timer kind is an ordinary entry";
  ASSERT_EQ(game->entries.size(), 1u);
  // The timers keep the order of the list rows: wrap, same, clip. The casts below depend on it.
  auto* wrap = static_cast<HOMMinigameTimer::TIMER_ITEM_ROTATE*>(game->timers[0]);
  auto* same = static_cast<HOMMinigameTimer::TIMER_ITEM_ROTATE*>(game->timers[1]);
  EXPECT_FLOAT_EQ(wrap->turn.start, 4.0f);
  EXPECT_FLOAT_EQ(same->turn.start, 5.0f) << "without Time a turn takes 5 s";
  EXPECT_FLOAT_EQ(same->angle1, 0.0f) << "equal angles (-90 is 270) give 0 to 180";
  EXPECT_FLOAT_EQ(same->angle2, 180.0f);
  struct Case {
    float rotation;
    // 349 and 11 lie one degree outside the wrapped target on either side, while 355 and 5 lie
    // within it on both sides of 0. 180 is the far edge of the default range and still counts.
    bool wrapAt, sameAt;
  } cases[] = {{355.0f, true, false}, {5.0f, true, true}, {180.0f, false, true},
               {349.0f, false, false}, {11.0f, false, true}, {190.0f, false, false}};
  for (const Case& c : cases) {
    wrap->item->Rotation = c.rotation;
    same->item->Rotation = c.rotation;
    EXPECT_EQ(wrap->IsAtTarget(), c.wrapAt) << c.rotation;
    EXPECT_EQ(same->IsAtTarget(), c.sameAt) << c.rotation;
  }
  game->Start();
  ASSERT_TRUE(same->running);
  // The cases above left the dial at 190, so it is put back to 0. Then 1.25 / 5 * 360 = 90, and
  // another 2.5 s adds 180 to make 270.
  same->item->Rotation = 0.0f;
  game->Tick(1.25f);
  EXPECT_NEAR(same->item->Rotation, 90.0f, 0.01f) << "a quarter of its 5 s turn";
  game->Tick(2.5f);
  EXPECT_NEAR(same->item->Rotation, 270.0f, 0.01f);
  game->timers[2]->Start();
  EXPECT_FALSE(game->timers[2]->IsAtTarget()) << "a clip timer on an item that is no clip never arrives";
  game->Stop();
}

TEST_F(TimerTest, OrderedPicksHintsAndLabels) {
  // UseTimer ties first to the hand, so picking it depends on the hand being between 350 and 10.
  // second has no timer and is wrong just for coming too early.
  List("{ Name = 'l', Item = 'hand', Params = \"Timer['rotate'], Angle1[350], Angle2[10], Time[4]\" },"
       " { Name = 'l', Item = 'first', CustomData = '1', Params = \"UseTimer['hand']\" },"
       " { Name = 'l', Item = 'second', CustomData = '2' }, { Name = 'l', Item = 'cup', Params = 'decoy' }");
  Minigames("{ Name = 'm', Type = 'timer', ItemList = 'l', ItemC = 2, Rounds = 2, Parameters = 'Ordered' }");
  Items("{ Name = 'hand' }, { Name = 'first' }, { Name = 'second' }, { Name = 'cup' }");
  hom::HOMItem* hand = Item("hand");
  hom::HOMItem* first = Item("first");
  hom::HOMItem* second = Item("second");
  hom::HOMItem* cup = Item("cup");
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  ListUI ui(&room);
  ui.hasList = true;
  game->SetUI(&ui);
  game->Start();
  ASSERT_EQ(game->correctSet.size(), 2u);
  ASSERT_EQ(game->correctSet[0]->item, first);
  HOMMinigameTimer::TIMER_ITEM_BASE* timer = game->timers[0];
  ASSERT_EQ(timer->item, hand);
  ASSERT_TRUE(timer->running);
  game->Tick(0.6f);  // the start message

  // Out of turn: wrong, and the round fails.
  EXPECT_EQ(Click(*game, second), 1);
  EXPECT_TRUE(game->roundOver);
  EXPECT_FALSE(game->roundWon);
  // The first tick passes the pause after the failed round and the short second one lets the round
  // be set up again.
  game->Tick(0.6f);
  game->Tick(0.01f);
  EXPECT_FALSE(game->roundOver);
  EXPECT_EQ(game->round, 0) << "the same round again";

  // The labels ask without stopping the dial.
  TurnTo(*game, timer, 2.0f);
  ASSERT_TRUE(timer->IsAtTarget());
  game->UpdateUI();
  // Three labels for four rows: the hand is a timer and gets none, which makes first index 0.
  ASSERT_EQ(ui.wanted.size(), 3u);
  EXPECT_TRUE(ui.wanted[0]) << "first is wanted while the hand is at its mark";
  EXPECT_TRUE(timer->running) << "a label never stops a timer";

  // A hint waits for the hand, then picks without a click.
  TurnTo(*game, timer, 90.0f);
  // The hand stands at 90, away from its mark, so the hint cannot pick yet. It answers 2 and
  // leaves autoPick set for later ticks to act on.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_TRUE(game->autoPick);
  game->Tick(0.5f);
  EXPECT_TRUE(game->selected.empty()) << "not while the hand is away";
  // The hand has run 1 s to reach 90 degrees and 0.5 s since, so it stands at 135. With 2.45 s
  // more that is 3.95 s of a 4 s turn, 3.95 / 4 * 360 = 355.5, inside the target.
  game->Tick(2.45f);  // the hand reaches 355.5 degrees
  ASSERT_EQ(game->selected.size(), 1u) << hand->Rotation;
  EXPECT_EQ(game->selected[0]->item, first);
  EXPECT_FALSE(timer->running) << "the pick stops the hand";
  EXPECT_FALSE(game->autoPick);

  // A failed round starts the stopped hand again.
  EXPECT_EQ(Click(*game, cup), 1) << "a decoy is never right";
  EXPECT_TRUE(game->roundOver);
  game->Tick(0.6f);
  game->Tick(0.01f);
  EXPECT_TRUE(timer->running);
  game->Stop();
}

TEST_F(TimerTest, TheRecordRestoresItsRound) {
  // The part before the colon names the round and the part after it the place, so early belongs to
  // round 1 and late to round 2.
  List("{ Name = 'l', Item = 'hand', Params = \"Timer['rotate']\" },"
       " { Name = 'l', Item = 'early', CustomData = '1:1' }, { Name = 'l', Item = 'late', CustomData = '2:1' }");
  Minigames("{ Name = 'm', Type = 'timer', ItemList = 'l', ItemC = 1, Rounds = 2 }");
  Item("hand");
  hom::HOMItem* early = Item("early");
  hom::HOMItem* late = Item("late");
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(early->Visible);
  EXPECT_FALSE(late->Visible) << "round 1 shows only its own entries";
  // The game is driven through the interface for saved rounds, without Start. The index has to be
  // set before SetupRound, which draws the round for it.
  hom::HOMRoundSaveTarget& target = *game;
  EXPECT_EQ(target.GetRoundCount(), 2);
  target.SetRoundIndex(1);
  target.SetupRound();
  // Two ways of counting meet here: the save index starts at 0 and GetRound at 1, so index 1 is
  // round 2.
  EXPECT_EQ(game->GetRound(), 2);
  ASSERT_EQ(game->correctSet.size(), 1u);
  EXPECT_EQ(game->correctSet[0]->item, late);
  EXPECT_TRUE(late->Visible);
  EXPECT_EQ(target.GetRoundIndex(), 1);
}

}  // namespace
