// The selection family: rounds drawn from the item list's round lists, the
// order their values give, static and duplicate entries, round ranges, and
// the selection kind's clicks (toggling, decoys, "EnableWrong", clicks
// between rounds and during the end effect).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/selection/hom_minigame_selection.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameSelection;
using hom::HOMMinigameSelectionBase;
using hom::SELECTION_ENTRY;
using hom::SelectionRoundList;
using minigame_base_test::MinigameTest;
using minigame_base_test::Take;

class SelectionTest : public MinigameTest {
 protected:
  // The fixed seed makes the random draws repeat from run to run. It is set after the base SetUp
  // so that a draw made there cannot shift the sequence.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(7);
  }
  // Call this before Make: the minigame has its entries as soon as it is created, so rows loaded
  // later would come too late for it.
  void List(const std::string& rows) {
    Write("infos/itemlist.lua", "ItemList = { " + rows + " }");
    hom::ItemListData::Instance()->Load();
  }
  std::unique_ptr<HOMMinigameSelection> Make(const std::string& name) {
    return std::unique_ptr<HOMMinigameSelection>(static_cast<HOMMinigameSelection*>(
        hom::HOMMinigameFactory::Instance().Create("selection", Record(name), &room, nullptr)));
  }
  // Calls the click handler directly and returns its answer. In these tests 1 means the click was
  // taken, 0 that it was not, and 3 that it went to the running end effect.
  static int32_t Click(HOMMinigameSelectionBase& game, hom::HOMItem* item) {
    hom::HOMGameItem click(nullptr, item);
    return game.OnItemClick(&click);
  }
  // Keeps the order of the list, and an entry without an item still takes a place as "?", so sizes
  // and positions can be compared.
  static std::vector<std::string> Names(const std::vector<SELECTION_ENTRY*>& list) {
    std::vector<std::string> out;
    for (const SELECTION_ENTRY* entry : list) out.push_back(entry->item ? entry->item->Name : "?");
    return out;
  }
};

TEST(SelectionRoundListTest, TokensGiveRoundsAndValues) {
  // The text counts rounds from 1 and the code from 0, so "2:5" is asked for as round 1 and gives
  // the value 5. The second argument of ValueAt picks among several pairs for the same round.
  const SelectionRoundList some = SelectionRoundList::Parse("2:5, 3:1");
  EXPECT_FALSE(some.HasRound(0));
  EXPECT_TRUE(some.HasRound(1));
  EXPECT_TRUE(some.HasRound(2));
  EXPECT_FALSE(some.HasRound(3));
  EXPECT_EQ(some.ValueAt(1, 0), 5);
  EXPECT_EQ(some.ValueAt(2, 0), 1);
  EXPECT_EQ(some.ValueAt(2, 1), 0) << "fewer matching pairs give 0";
  // A token without a colon is a value for every round, not a round number: "4" allows rounds 0 to
  // 4 alike, each with the value 4.
  const SelectionRoundList every = SelectionRoundList::Parse("4");
  for (int32_t r = 0; r < 5; ++r) {
    EXPECT_TRUE(every.HasRound(r));
    EXPECT_EQ(every.ValueAt(r, 0), 4);
  }
  EXPECT_TRUE(SelectionRoundList::Parse("").Empty());
  // For round 1 the pairs give 1 and 3 and the bare "x" adds a 0, which makes three values; index
  // 1 is the second of them, 3.
  const SelectionRoundList twice = SelectionRoundList::Parse("2:1,2:3,x");
  EXPECT_EQ(twice.CountRound(1), 3) << "a non-number is a value 0 for every round";
  EXPECT_EQ(twice.ValueAt(1, 1), 3);
}

TEST_F(SelectionTest, RoundListsChooseTheRoundsAndTheOrder) {
  // The values are sort keys, the lower one first, and an entry without values may land anywhere.
  // Entry a has no pair for round 1, so it cannot be drawn there.
  List("{ Name = 'l', Item = 'a', CustomData = '2:5,3:1' },"
       " { Name = 'l', Item = 'b', CustomData = '4' },"
       " { Name = 'l', Item = 'c' }");
  Minigames("{ Name = 'm', Type = 'selection', ItemList = 'l', ItemC = 3, Rounds = 3 }");
  for (const char* n : {"a", "b", "c"}) Item(n);
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->entries.size(), 3u);
  game->Start();
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilySelection);
  // Round 1: a is not allowed; b and c in some order.
  std::vector<std::string> first = Names(game->correctSet);
  // Neither b against c nor c against b is fixed by the values, so the names are sorted before
  // they are compared.
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::vector<std::string>{"b", "c"}));
  // The place of c is random, so one pass could come out right by chance; eight passes over both
  // rounds make a wrong order likely to show.
  for (int32_t pass = 0; pass < 8; ++pass) {
    // Round 2: b (4) before a (5); c anywhere. Round 3: a (1) before b (4).
    for (int32_t r : {1, 2}) {
      // The round is set and the old set emptied by hand, so BuildRound can be tested without
      // playing through the rounds before it.
      game->round = r;
      game->correctSet.clear();
      game->BuildRound();
      std::vector<std::string> order = Names(game->correctSet);
      ASSERT_EQ(order.size(), 3u);
      // What remains without c is the fixed pair. The find must succeed, since end() cannot be
      // erased; three entries drawn without repeats from a list of three include c.
      order.erase(std::find(order.begin(), order.end(), "c"));
      EXPECT_EQ(order, r == 1 ? (std::vector<std::string>{"b", "a"}) : (std::vector<std::string>{"a", "b"}));
    }
  }
  game->Stop();
}

TEST_F(SelectionTest, StaticEntriesAndRoundRanges) {
  // List 'k' holds nothing but the static rows, so the counts for the game that may repeat entries
  // come from the static rule alone. List 'l' adds the two ranged rows.
  List("{ Name = 'l', Item = 's', IsStatic = true },"
       " { Name = 'l', Item = 'd', IsStatic = true, CustomData = '2:1,2:3' },"
       " { Name = 'l', Item = 'r', RoundMin = 2, RoundMax = 3 },"
       " { Name = 'l', Item = 'o', RoundMin = 0, RoundMax = 1 },"
       " { Name = 'k', Item = 's', IsStatic = true },"
       " { Name = 'k', Item = 'd', IsStatic = true, CustomData = '2:1,2:3' }");
  Minigames("{ Name = 'dup', Type = 'selection', ItemList = 'k', ItemC = 3, Rounds = 4, Parameters = 'AllowDuplicates' },"
            " { Name = 'ranged', Type = 'selection', ItemList = 'l', ItemC = 6, Rounds = 4 },"
            " { Name = 'one', Type = 'selection', ItemList = 'l', ItemC = 6, Rounds = 1 }");
  for (const char* n : {"s", "d", "r", "o"}) Item(n);
  // The selection kind never repeats an entry; its family does with the option.
  struct Repeating : HOMMinigameSelection {
    using HOMMinigameSelection::HOMMinigameSelection;
    // Passes on the option that SetInfo read from the record's Parameters, so this kind repeats
    // entries just when 'AllowDuplicates' is given.
    bool AllowsDuplicates() override { return allowDuplicates; }
  };
  // Built directly because the factory would create the plain kind. SetInfo must run before
  // BuildRound, as it brings in the list and the options.
  auto dup = std::make_unique<Repeating>(&room);
  dup->SetInfo(Record("dup"));
  ASSERT_TRUE(dup->allowDuplicates);
  auto ranged = Make("ranged");
  ASSERT_NE(ranged, nullptr);
  // Counts how often an entry stands in the round's set. It reads the item's name unchecked, so
  // every row in the lists needs its item in the room.
  const auto countOf = [](HOMMinigameSelectionBase& game, const char* name) {
    return std::count_if(game.correctSet.begin(), game.correctSet.end(),
                         [&](const SELECTION_ENTRY* e) { return e->item->Name == name; });
  };
  // The round counts from 0, followed by the expected counts of s, d, r and o. In {1, 1, 2, 1, 1},
  // which is round 2, d appears twice because "2:1,2:3" names that round twice.
  struct Case {
    int32_t round;
    long s, d, r, o;
  } cases[] = {{0, 1, 0, 0, 1}, {1, 1, 2, 1, 1}, {2, 1, 0, 1, 1}, {3, 1, 0, 0, 1}};
  for (const Case& c : cases) {
    for (HOMMinigameSelectionBase* game : {static_cast<HOMMinigameSelectionBase*>(dup.get()),
                                           static_cast<HOMMinigameSelectionBase*>(ranged.get())}) {
      game->round = c.round;
      game->correctSet.clear();
      game->BuildRound();
    }
    EXPECT_EQ(countOf(*dup, "s"), c.s) << "round " << c.round + 1;
    EXPECT_EQ(countOf(*dup, "d"), c.d) << "round " << c.round + 1 << ": required as often as its list says";
    EXPECT_EQ(countOf(*ranged, "d"), c.d ? 1 : 0) << "round " << c.round + 1 << ": once without duplicates";
    EXPECT_EQ(countOf(*ranged, "r"), c.r) << "round " << c.round + 1 << ": RoundMin 2, RoundMax 3";
    EXPECT_EQ(countOf(*ranged, "o"), c.o) << "round " << c.round + 1 << ": a RoundMin of 0 ignores the range";
  }
  // A minigame of one round ignores every range.
  auto one = Make("one");
  ASSERT_NE(one, nullptr);
  // In round 1 r would be out of its range 2 to 3, yet it is drawn, as the game has one round. The
  // round list in CustomData is no range and still keeps d out.
  one->round = 0;
  one->BuildRound();
  EXPECT_EQ(one->correctSet.size(), 3u) << "s, r and o; d's list has no round 1";
}

TEST_F(SelectionTest, TwoOfThreePicksCorrectCompleteOnlyWhenTheThirdIsTakenBack) {
  // Entry x is allowed in round 2 only, so in round 1 it is a wrong pick that is not a decoy. The
  // values 1 and 2 fix the order of a and b.
  List("{ Name = 'l', Item = 'a', CustomData = '1' }, { Name = 'l', Item = 'b', CustomData = '2' },"
       " { Name = 'l', Item = 'x', CustomData = '2:1' }, { Name = 'l', Item = 'decoy_cup', Params = 'decoy' }");
  Minigames("{ Name = 'm', Type = 'selection', ItemList = 'l', ItemC = 2, Rounds = 2 }");
  hom::HOMItem* a = Item("a");
  hom::HOMItem* b = Item("b");
  hom::HOMItem* x = Item("x");
  hom::HOMItem* cup = Item("decoy_cup");
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  game->Start();
  ASSERT_EQ(Names(game->correctSet), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Click(*game, x), 1);
  EXPECT_TRUE(game->IsSelected(game->FindEntry(x))) << "a wrong pick stays selected";
  EXPECT_EQ(Click(*game, a), 1);
  EXPECT_EQ(Click(*game, cup), 1);
  EXPECT_EQ(Click(*game, b), 1);
  EXPECT_FALSE(game->roundOver) << "four picks, two correct";
  EXPECT_EQ(game->CountCorrectPicks(), 2);
  EXPECT_EQ(game->CountWrongPicks(), 2);
  EXPECT_EQ(Click(*game, cup), 1) << "the decoy taken back";
  EXPECT_FALSE(game->roundOver) << "three picks, two correct";
  EXPECT_EQ(Click(*game, x), 1);
  EXPECT_TRUE(game->roundOver) << "the third taken back completes the round";
  // The round number has already moved on while the old picks still stand; they go only with the
  // rebuild, two ticks further down.
  EXPECT_EQ(game->round, 1);
  // The between-round message is pending: clicks answer 0.
  EXPECT_EQ(game->pendingMessage, "SELECTION_CORRECT_MSG");
  EXPECT_EQ(Click(*game, a), 0);
  game->Tick(0.6f);  // the message
  game->Tick(0.1f);  // the rebuild
  EXPECT_FALSE(game->roundOver);
  EXPECT_TRUE(game->selected.empty());
  int32_t flags = 0;
  ASSERT_TRUE(game->GetItemState(cup, flags));
  EXPECT_NE(flags & hom::HOMMinigameBase::kItemExcluded, 0);
  // A decoy is never drawn.
  for (SELECTION_ENTRY* entry : game->correctSet) EXPECT_NE(entry->item, cup);
  game->Stop();
}

TEST_F(SelectionTest, EnableWrongOnlySignalsAndTheEndEffectTakesClicks) {
  // Entry b belongs to round 3, which a game of one round never reaches, so a is the only correct
  // item and b is sure to be a wrong click.
  List("{ Name = 'l', Item = 'a' }, { Name = 'l', Item = 'b', CustomData = '3:1' }");
  Minigames("{ Name = 'm', Type = 'selection', ItemList = 'l', ItemC = 1, Rounds = 1,"
            " Parameters = 'EnableWrong', EndDelayFX = 'test_end' }");
  hom::HOMItem* a = Item("a");
  hom::HOMItem* b = Item("b");
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  game->Start();
  ASSERT_EQ(Names(game->correctSet), (std::vector<std::string>{"a"}));
  Take();
  EXPECT_EQ(Click(*game, b), 1);
  EXPECT_TRUE(game->selected.empty()) << "with EnableWrong a wrong click selects nothing";
  EXPECT_EQ(Click(*game, a), 1);
  EXPECT_EQ(game->round, 1);
  // The tick lets the pause after the last round run out. CheckFinished then marks the game won
  // and starts the end effect, so it has to be called before won is read.
  game->Tick(0.6f);
  EXPECT_FALSE(game->CheckFinished()) << "won, its end effect running";
  EXPECT_TRUE(game->won);
  Take();
  EXPECT_EQ(Click(*game, a), 0) << "over";
  // With over set, a click answers 0 before the end effect is looked at. Clearing the flag by hand
  // leaves a won game whose effect still runs, the state in which a click cuts it short.
  game->over = false;
  EXPECT_EQ(Click(*game, a), 3) << "a click during the end effect finishes it";
  EXPECT_NE(std::find(minigame_base_test::Journal().begin(), minigame_base_test::Journal().end(), "finish test_end"),
            minigame_base_test::Journal().end());
  game->Stop();
}

}  // namespace
