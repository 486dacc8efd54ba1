// The game's picture swap with a flask: its indicator entries making no
// pieces, the potions poured from held pieces sorted heaviest lowest and
// capped at three, one piece pouring once, bad weights reported and never
// poured, and the flask's and the reset item's clicks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_potionswap.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_minigame_save_data.h"

namespace {

using testing_util::LogCapture;

// Five bottles and the parts of a flask share one item list. A test calls Data with the weights
// and flask entries, then Make, and pours through clicks on the room's items.
class GamePotionSwapTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(5);
    pz2::RegisterMinigameKinds();
    // The bottles stand side by side, each 0.1 wide, on layers 11 to 15.
    for (int i = 1; i <= 5; ++i) Item("b" + std::to_string(i), 10 + i, {0.1f * static_cast<float>(i - 1), 0.1f}, {0.1f, 0.1f});
    for (const char* name : {"flask", "empty", "l1", "l2", "l3"}) Item(name, 5, {0.6f, 0.6f}, {0.1f, 0.1f});
  }
  void TearDown() override {
    // Clears the shared saved states, so the next test does not take up this one's order of
    // bottles.
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  // Bottles b1 .. b5 with the weights given, then the flask's entries.
  void Data(const std::vector<std::string>& weights, const std::string& flask) {
    // Weight i goes to bottle i + 1 as its AppData text, written as given, so a test can pass a
    // malformed one; an empty text stands for a bottle without a weight.
    std::string entries;
    for (size_t i = 0; i < weights.size(); ++i)
      entries += "{ Name = 'pieces', Item = 'b" + std::to_string(i + 1) + "', AppData = '" + weights[i] + "' },";
    Write("infos/itemlist.lua", "ItemList = { " + entries + flask + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_potionswap', ItemList = 'pieces' }");
  }
  // A complete flask: its base, the reset item and three layers. The reset entry is written with
  // capitals, so the flask is set up only if case is ignored.
  static std::string Flask() {
    return "{ Name = 'pieces', Item = 'flask', AppData = 'indicator' },"
           " { Name = 'pieces', Item = 'empty', AppData = 'Indicator[Reset]' },"
           " { Name = 'pieces', Item = 'l1', AppData = 'indicator[layer1]' },"
           " { Name = 'pieces', Item = 'l2', AppData = 'indicator[layer2]' },"
           " { Name = 'pieces', Item = 'l3', AppData = 'indicator[layer3]' }";
  }
  // Creating the game already reads the indicator entries, so its flask can be checked without a
  // Start.
  std::unique_ptr<PZ2MinigamePotionSwap> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_potionswap", Record("m"), &room, nullptr);
    return std::unique_ptr<PZ2MinigamePotionSwap>(dynamic_cast<PZ2MinigamePotionSwap*>(made));
  }
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  // Pours bottle i as if held.
  void Pour(PZ2MinigamePotionSwap& game, size_t i) {
    // The piece is marked as held directly, without a first click on the bottle. The index counts
    // from 0, so Pour(game, 0) pours b1.
    game.selected = game.pieces[i].get();
    EXPECT_EQ(Click(game, "flask"), 1);
    // The hold is dropped by hand, so the next click begins with nothing selected.
    game.selected = nullptr;
  }
  // What each layer shows: its picture, or "" when hidden.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const char* name : {"l1", "l2", "l3"}) {
      hom::HOMItem* layer = room.FindItem(name);
      // A hidden layer may still carry an old picture, so visibility is asked first.
      out.push_back(layer->IsVisible() ? layer->Image : std::string());
    }
    return out;
  }
};

// The list has ten entries, but the five of the flask must not become pieces the player could
// swap.
TEST_F(GamePotionSwapTest, TheFlasksEntriesMakeNoPiecesAndItsLayersStartHiddenOnTheFlask) {
  LogCapture log;
  Data({"weight[2]", "weight[5]", "weight[3]", "weight[1]", ""}, Flask());
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->pieces.size(), 5u);
  EXPECT_EQ(game->baseIndicator, room.FindItem("flask"));
  EXPECT_EQ(game->resetItem, room.FindItem("empty"));
  for (const char* name : {"l1", "l2", "l3"}) {
    // The layers hang on the flask as their parent, which ties them to it in the room.
    EXPECT_EQ(room.FindItem(name)->Parent, room.FindItem("flask")) << name;
    EXPECT_FALSE(room.FindItem(name)->IsVisible()) << name;
  }
  // The messages for a missing base, layer or reset item share the words "was setup", so one check
  // covers the three kinds.
  EXPECT_FALSE(log.Contains("was setup"));
  EXPECT_EQ(game->WeightOf(game->pieces[1].get()), 5);
  EXPECT_EQ(game->WeightOf(game->pieces[4].get()), 0) << "no AppData";
}

// The heaviest potion takes layer 3, the lowest. Weight 2 alone sits there; after 5 and 3 are
// poured it moves up, giving 5 on layer 3, 3 on layer 2 and 2 on layer 1. A picture's name is the
// layer's item name, an underscore and the weight.
TEST_F(GamePotionSwapTest, PotionsShowHeaviestLowestAFourthAndARepeatIgnored) {
  Data({"weight[2]", "weight[5]", "weight[3]", "weight[1]", ""}, Flask());
  auto game = Make();
  ASSERT_NE(game, nullptr);
  Pour(*game, 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", "l3_2"})) << "one potion on layer 3";
  // The bottle is still the same piece, so pouring it again must add no second potion of weight 2.
  Pour(*game, 0);
  EXPECT_EQ(game->potions.size(), 1u) << "the same bottle pours once";
  Pour(*game, 1);
  Pour(*game, 2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"l1_2", "l2_3", "l3_5"}));
  // The flask is full at three potions; the fourth, of weight 1, neither joins them nor pushes one
  // out.
  Pour(*game, 3);
  EXPECT_EQ(game->potions.size(), 3u) << "a fourth is ignored";
  EXPECT_EQ(Shown(), (std::vector<std::string>{"l1_2", "l2_3", "l3_5"}));
  // Clicking a layer pours too; the reset empties.
  EXPECT_EQ(Click(*game, "empty"), 1);
  // Both the list of potions and the pictures must be emptied, or the next pour would sort the new
  // potion among old ones.
  EXPECT_TRUE(game->potions.empty());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", ""}));
  game->selected = game->pieces[3].get();
  // A layer lies over the flask and would catch the click, so it has to pour as the flask does.
  // The reset left room for bottle b4, so its weight 1 shows on layer 3.
  EXPECT_EQ(Click(*game, "l2"), 1);
  game->selected = nullptr;
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", "l3_1"}));
}

TEST_F(GamePotionSwapTest, AnEmptyFlaskClickAndAnEmptyResetChangeNothing) {
  Data({"weight[2]", "weight[5]", "", "", ""}, Flask());
  auto game = Make();
  ASSERT_NE(game, nullptr);
  // With no bottle held there is nothing to pour, but the click is still answered with 1 and must
  // not select the flask as if it were a piece.
  EXPECT_EQ(Click(*game, "flask"), 1) << "taken, not passed on";
  EXPECT_TRUE(game->potions.empty());
  EXPECT_EQ(game->selected, nullptr);
  // Resetting a flask that holds nothing is taken as well and leaves the layers hidden.
  EXPECT_EQ(Click(*game, "empty"), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"", "", ""}));
}

// A duplicate entry leaves its own slot unfilled: l1 is a second base, so layer 1 is missing, and
// l3 repeats layer 2, so layer 3 is missing. The reset item is not in the room, and "lid" is no
// known part.
TEST_F(GamePotionSwapTest, BadWeightsAndIndicatorEntriesAreReported) {
  LogCapture log;
  Data({"weight[0]", "weight[x]", "7", "", ""},
       "{ Name = 'pieces', Item = 'flask', AppData = 'indicator' }, { Name = 'pieces', Item = 'l1', AppData = 'indicator' },"
       " { Name = 'pieces', Item = 'l2', AppData = 'indicator[layer2]' }, { Name = 'pieces', Item = 'l3', AppData = "
       "'indicator[layer2]' },"
       " { Name = 'pieces', Item = 'nowhere', AppData = 'indicator[reset]' }, { Name = 'pieces', Item = 'empty', AppData "
       "= 'indicator[lid]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  for (const char* line : {"Potionswap item b1 contains invalid weight argument weight[0] !!",
                           "Potionswap item b2 contains invalid weight argument weight[x] !!",
                           "Already one indicator base declared, ignoring additional l1 !!",
                           "Already one indicator (level 2) declared, ignoring additional l3 !!",
                           "Could not find item nowhere to use as indicator reset!!",
                           "Unrecognized custom appdata indicator[lid] in potionswap game!!",
                           "No indicator potion layer 1 was setup!!", "No indicator potion layer 3 was setup!!",
                           "No indicator reset item was setup!!"})
    EXPECT_TRUE(log.Contains(line)) << line;
  // The first entry for layer 2 stands, so its duplicate is ignored and does not undo it.
  EXPECT_FALSE(log.Contains("No indicator potion layer 2 was setup!!"));
  EXPECT_EQ(game->pieces.size(), 5u) << "bad weights still make pieces";
  EXPECT_EQ(game->WeightOf(game->pieces[2].get()), 7) << "a bare number is the weight";
  // Weights 0 and x are the two bad ones; pouring either bottle is taken as a click but adds no
  // potion.
  Pour(*game, 0);
  Pour(*game, 1);
  EXPECT_TRUE(game->potions.empty()) << "never poured";
  // The bottle with the bare number 7 pours normally, which shows that the refusals above came
  // from the weights and not from the incomplete flask.
  Pour(*game, 2);
  EXPECT_EQ(game->potions.size(), 1u);
}

// Without any indicator entry the game is still made; the lack is told in the log alone.
TEST_F(GamePotionSwapTest, NoFlaskIsReported) {
  LogCapture log;
  Data({"weight[2]", "", "", "", ""}, "");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("No base indicator item was setup!!"));
  EXPECT_TRUE(log.Contains("No indicator reset item was setup!!"));
}

}  // namespace
