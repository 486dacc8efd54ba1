// The picky customer: one customer (a subset of the list) served at a time,
// the next one coming when one is served, in list order with OrderedSet and
// at random without; clicks refused while a found thing flies; the wrong
// reaction shown on the thing clicked; every find flying the same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/minigames/pz2_minigame_hoguess.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/data/item_list_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/room/hom_minigame_save_data.h"

namespace {

using pz2::PZ2MinigameHOGuess;

// Each test writes its data as Lua text, lets Make build the game through the factory, and drives
// it by Click or by direct calls. Serving turns the one active record into a name to compare. The
// room, the factory, the transition manager and the save data outlast a single game, so TearDown
// has to leave the shared managers idle for the next test.
class PickyCustomerTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    pz2::RegisterMinigameKinds();
    ui_ = std::make_unique<minigame_base_test::TestUI>(&room);
    Items(
        "{ Name = 'key', IsVisible = true }, { Name = 'pen', IsVisible = true }, { Name = 'cup', IsVisible = true },"
        " { Name = 'shell1', IsVisible = true, Group = 'shells' }, { Name = 'shell2', IsVisible = true, Group = 'shells' },"
        " { Name = 'shell3', IsVisible = true, Group = 'shells' }");
    Write("infos/groups.lua", "Groups = { { Name = 'shells' } }");
    hom::ItemGroupData::Instance()->Load();
    // The cup has a data record but no customer wants it, and the crate is in the room with no
    // data record at all. These are the two kinds of wrong thing the tests click.
    for (const char* name : {"key", "pen", "cup", "shell1", "shell2", "shell3", "crate"}) Item(name);
    // Three customers: one wants the key, one the shells, one the pen.
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'l', Item = 'key', IsStatic = true },"
          " { Name = 'l', Item = 'shells', IsGroup = true }, { Name = 'l', Item = 'pen', IsStatic = true } }");
    hom::ItemListData::Instance()->Load();
  }
  void TearDown() override {
    // The manager is a singleton. A flight left running would keep it busy, and clicks in the next
    // test would be refused with 3. It is stopped while the room and its items still exist.
    hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
    hom::HOMMinigameSaveData::Instance().Reset();
    // The UI was built on the room's address, so it goes before the base takes the fixture down.
    ui_.reset();
    MinigameTest::TearDown();
  }
  std::unique_ptr<PZ2MinigameHOGuess> Make(const std::string& parameters) {
    // The level-one Lua brackets let quotes and square brackets through unescaped. With plain
    // double brackets, FoundTransition['go_inv'] would end the string at its own last bracket and
    // leave a stray one behind.
    Minigames("{ Name = 'shop', Type = 'pz_pickycustomer', ItemList = 'l', ItemC = 6, Parameters = [=[" + parameters +
              "]=] }");
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_pickycustomer", Record("shop"), &room, nullptr);
    // The cast gives null if the factory made nothing or another class, so callers assert on the
    // result before using it.
    auto game = std::unique_ptr<PZ2MinigameHOGuess>(dynamic_cast<PZ2MinigameHOGuess*>(made));
    if (game) game->SetUI(ui_.get());
    return game;
  }
  // Wraps the room item for the length of the call and hands back the game's answer: 1 for a find,
  // 3 for a refused click.
  int32_t Click(PZ2MinigameHOGuess& game, const std::string& name) {
    hom::HOMGameItem click(nullptr, room.FindItem(name));
    return game.OnItemClick(&click);
  }
  // The customer being served, or empty.
  static std::string Serving(PZ2MinigameHOGuess& game) {
    // Exactly one record must be active. None or several both give the empty string, which no
    // customer's name equals.
    if (game.active.size() != 1) return std::string();
    const auto& record = game.active.front();
    // A group customer answers with the group's name, so the result stays "shells" whichever shell
    // was clicked last.
    if (record.group) return record.group->group->name;
    return record.picked->item ? record.picked->item->Name : record.picked->record->name;
  }
  std::unique_ptr<minigame_base_test::TestUI> ui_;
};

TEST_F(PickyCustomerTest, InOrderEachServedCustomerIsReplacedByTheNextUntilTheListIsDone) {
  auto game = Make("OrderedSet");
  ASSERT_NE(game, nullptr);
  game->Start();
  EXPECT_EQ(Serving(*game), "key");
  // The count includes the customer being served, so it starts at 3 and drops only when a customer
  // is fully served.
  EXPECT_EQ(game->SubsetsLeft(), 3);
  EXPECT_EQ(Click(*game, "pen"), 3) << "the pen's customer is not served yet";
  EXPECT_EQ(Serving(*game), "key");
  ASSERT_EQ(Click(*game, "key"), 1);
  EXPECT_EQ(Serving(*game), "shells") << "the served customer is replaced";
  EXPECT_EQ(game->SubsetsLeft(), 2);
  const int32_t wanted = game->active.front().group->required;
  // With one shell wanted the loop below would not run, and a half-served group would go
  // unchecked. With three, shell1 and shell2 are clicked in the loop and shell3 completes the
  // order.
  ASSERT_GE(wanted, 2);
  for (int32_t i = 1; i < wanted; ++i) {
    ASSERT_EQ(Click(*game, "shell" + std::to_string(i)), 1);
    EXPECT_EQ(Serving(*game), "shells") << "still wants more";
    EXPECT_EQ(game->SubsetsLeft(), 2);
  }
  ASSERT_EQ(Click(*game, "shell" + std::to_string(wanted)), 1);
  EXPECT_EQ(Serving(*game), "pen");
  EXPECT_EQ(game->SubsetsLeft(), 1);
  EXPECT_FALSE(game->IsSolved());
  ASSERT_EQ(Click(*game, "pen"), 1);
  EXPECT_TRUE(game->active.empty());
  EXPECT_EQ(game->SubsetsLeft(), 0);
  EXPECT_TRUE(game->IsSolved());
  game->Stop();
}

TEST_F(PickyCustomerTest, WithoutOrderedSetTheFirstCustomerIsDrawnAtRandom) {
  std::set<std::string> first;
  for (unsigned seed = 0; seed < 40; ++seed) {
    // Seeded before Make because the first customer is already drawn when Make returns; Start is
    // not called here. Fixed seeds keep the result repeatable on one C library.
    std::srand(seed);
    auto game = Make("");
    ASSERT_NE(game, nullptr);
    first.insert(Serving(*game));
  }
  EXPECT_EQ(first, (std::set<std::string>{"key", "shells", "pen"}));
}

TEST_F(PickyCustomerTest, AFindOutsideTheServedCustomerSendsNobodyAwayAndDrawsNobody) {
  auto game = Make("OrderedSet");
  ASSERT_NE(game, nullptr);
  game->Start();
  // The pool size shows whether a new customer was drawn, which the served name alone would not
  // prove.
  const size_t pooled = game->pool.size();
  for (const char* name : {"pen", "cup", "shell1", "crate"}) {
    EXPECT_FALSE(game->RetireFound(room.FindItem(name))) << name;
    EXPECT_EQ(Serving(*game), "key") << name;
    EXPECT_EQ(game->pool.size(), pooled) << name;
  }
  EXPECT_FALSE(game->RetireFound(nullptr));
  // Called directly, this empties the active list and leaves it empty. A click, as in the first
  // test, goes on to bring the next customer.
  EXPECT_TRUE(game->RetireFound(room.FindItem("key")));
  EXPECT_TRUE(game->active.empty()) << "taken out; the refill is the base's";
  game->Stop();
}

TEST_F(PickyCustomerTest, AClickWhileAFoundThingFliesIsRefused) {
  auto game = Make("OrderedSet");
  ASSERT_NE(game, nullptr);
  game->Start();
  // The cup flies and the key is clicked, so the refusal comes from the flight and not from
  // anything about the clicked item. The same click gives 1 once the flight is stopped.
  ASSERT_NE(hom::HOMItemTransitionManager::Instance().StartForItem("found_item", room.FindItem("cup"), &room, nullptr),
            nullptr);
  ASSERT_TRUE(hom::HOMItemTransitionManager::Instance().IsBusy());
  EXPECT_EQ(Click(*game, "key"), 3);
  EXPECT_EQ(Serving(*game), "key") << "nothing found";
  hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  ASSERT_FALSE(hom::HOMItemTransitionManager::Instance().IsBusy());
  EXPECT_EQ(Click(*game, "key"), 1);
  game->Stop();
}

TEST_F(PickyCustomerTest, TheWrongReactionIsShownOnTheThingClicked) {
  auto game = Make("OrderedSet");
  ASSERT_NE(game, nullptr);
  game->Start();
  // Throws away the lines written by Start, so that the search below sees only what the click
  // caused.
  minigame_base_test::Take();
  Click(*game, "crate");
  const std::vector<std::string> lines = minigame_base_test::Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ui wrong crate"), lines.end());
  game->Stop();
}

TEST_F(PickyCustomerTest, EveryFindFliesByTheMinigamesFoundTransitionAndAnEndEffectIsAlwaysMade) {
  auto game = Make("OrderedSet,FoundTransition['go_inv']");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->info, nullptr);
  game->Start();
  // A wanted thing, one that is not wanted yet and one without a data record must all get the same
  // transition.
  for (const char* name : {"key", "shell1", "crate"})
    EXPECT_EQ(game->GetItemFoundTransition(room.FindItem(name), nullptr), "go_inv") << name;
  EXPECT_TRUE(game->ForcesEndEffect());
  EXPECT_TRUE(game->ReportsWrongItem());
  // One active record at a time is what Serving relies on; the refill after a find then brings the
  // next customer.
  EXPECT_EQ(game->ActiveLimit(), 1);
  EXPECT_TRUE(game->RefillOnFound());
  game->Stop();
}

}  // namespace
