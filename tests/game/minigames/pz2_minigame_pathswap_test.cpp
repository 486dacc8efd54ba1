// The game's path swap with switches: the switches' paths found from their
// waypoint pairs (and the bad pairs logged), the one active switch choosing
// which paths the player may use and which items show, and every path open
// while the framework scrambles or solves.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_pathswap.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/room/hom_minigame_save_data.h"

namespace {

using testing_util::LogCapture;

// Lays four pieces on a row of waypoints joined by three paths. A test calls Data with its switch
// entries and then Make, which reads the list and layout written before it.
class GamePathSwapTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(7);
    pz2::RegisterMinigameKinds();
    // Waypoints on the middles of p1 .. p4 along a row; the paths 1-2, 2-3
    // and 3-4.
    Write("layouts/ways.lua",
          "Waypoints = { { UID = 1, Pos = { 0.05, 0.15 }, Type = 0 }, { UID = 2, Pos = { 0.15, 0.15 }, Type = 0 },"
          " { UID = 3, Pos = { 0.25, 0.15 }, Type = 0 }, { UID = 4, Pos = { 0.35, 0.15 }, Type = 0 } }"
          " Paths = { { PathPoints = { 1, 2 } }, { PathPoints = { 2, 3 } }, { PathPoints = { 3, 4 } } }");
    // Piece i starts at 0.1 * (i - 1) and is 0.1 wide, so p1 has its middle at (0.05, 0.15), on
    // waypoint 1, and p4 at (0.35, 0.15), on waypoint 4.
    for (int i = 1; i <= 4; ++i) Item("p" + std::to_string(i), 10 + i, {0.1f * static_cast<float>(i - 1), 0.1f}, {0.1f, 0.1f});
    // Two switches and the items they show, placed well away from the row of pieces.
    for (const char* name : {"left", "right", "lamp_a", "lamp_b", "both"}) Item(name, 5, {0.5f, 0.6f}, {0.05f, 0.05f});
  }
  void TearDown() override {
    // The saved minigame states are shared by the process; without the reset a later test could
    // start from this one's board.
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  // Switch entries carry the same list name as the pieces and follow them, so the game itself has
  // to tell the two apart by their CustomData.
  void Data(const std::string& switches) {
    std::string entries;
    for (int i = 1; i <= 4; ++i) entries += "{ Name = 'pieces', Item = 'p" + std::to_string(i) + "' },";
    Write("infos/itemlist.lua", "ItemList = { " + entries + switches + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_pathswap', ItemList = 'pieces', Layout = 'ways' }");
  }
  // The game is returned unstarted, so that a test can look at the state before Start. Null means
  // the factory made nothing or another class.
  std::unique_ptr<PZ2MinigamePathSwap> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_pathswap", Record("m"), &room, nullptr);
    return std::unique_ptr<PZ2MinigamePathSwap>(dynamic_cast<PZ2MinigamePathSwap*>(made));
  }
  // Wraps the named room item for the length of one click and returns the game's answer. The tests
  // expect 1 for a click that was taken and 3 for a piece without an open path.
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  bool Shown(const std::string& name) { return room.FindItem(name)->IsVisible(); }
  // The path record between the waypoints' pieces.
  static PZ2MinigamePathSwap::SWAP_PATH* PathOf(PZ2MinigamePathSwap& game, uint32_t from, uint32_t to) {
    // The direction counts: a path is found by its first and last waypoint as the layout lists
    // them, so 1 to 2 is found and 2 to 1 gives null.
    for (const auto& record : game.paths)
      if (record->path->waypoints.front()->UID == from && record->path->waypoints.back()->UID == to)
        return record.get();
    return nullptr;
  }
};

// With no switch there is no active one, so the paths are closed to the player. Each of the three
// flags alone is enough to open them.
TEST_F(GamePathSwapTest, WithoutASwitchThePlayerCanUseNoPathButTheScrambleAndTheSolveCan) {
  Data("");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->paths.size(), 3u);
  game->Start();
  EXPECT_EQ(game->active, nullptr);
  for (const auto& record : game->paths) EXPECT_FALSE(game->CanUsePath(record.get()));
  EXPECT_EQ(Click(*game, "p1"), 3) << "no path open";
  game->scrambling = true;
  for (const auto& record : game->paths) EXPECT_TRUE(game->CanUsePath(record.get())) << "scrambling";
  // Each flag is cleared before the next is set, so no check can pass thanks to an earlier one.
  game->scrambling = false;
  game->autoSolving = true;
  for (const auto& record : game->paths) EXPECT_TRUE(game->CanUsePath(record.get())) << "solving";
  game->autoSolving = false;
  game->forced = true;
  for (const auto& record : game->paths) EXPECT_TRUE(game->CanUsePath(record.get())) << "forced";
  game->Stop();
}

// The two declarations differ on purpose: the word switch in either case, one pair or two parted
// by a bar, and item names parted by a semicolon or a comma.
TEST_F(GamePathSwapTest, TheActiveSwitchOpensItsPathsAndShowsItsItemsAnItemOfBothSetsStaying) {
  Data("{ Name = 'pieces', Item = 'left', CustomData = 'switch[1,2]', AppData = 'lamp_a;both' },"
       " { Name = 'pieces', Item = 'right', CustomData = 'Switch[3,4|2,3]', AppData = 'lamp_b,both' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->switches.size(), 2u) << "switches make no pieces";
  EXPECT_EQ(game->pieces.size(), 4u);
  // A switch keeps its paths in the order its pairs are written, so the second one has 3 - 4
  // before 2 - 3.
  EXPECT_EQ(game->switches[0]->paths, std::vector<PZ2MinigamePathSwap::SWAP_PATH*>{PathOf(*game, 1, 2)});
  EXPECT_EQ(game->switches[1]->paths,
            (std::vector<PZ2MinigamePathSwap::SWAP_PATH*>{PathOf(*game, 3, 4), PathOf(*game, 2, 3)}));
  // Before Start no switch is active, so the items of both switches are hidden, the shared one
  // included.
  for (const char* name : {"lamp_a", "lamp_b", "both"}) EXPECT_FALSE(Shown(name)) << name << " hidden at first";
  game->Start();
  // Start makes the first declared switch active, which shows its items and opens the path 1 - 2.
  ASSERT_EQ(game->active, game->switches[0].get());
  EXPECT_TRUE(Shown("lamp_a"));
  EXPECT_TRUE(Shown("both"));
  EXPECT_FALSE(Shown("lamp_b"));
  EXPECT_TRUE(game->CanUsePath(PathOf(*game, 1, 2)));
  EXPECT_FALSE(game->CanUsePath(PathOf(*game, 2, 3)));
  // The other switch: its lamp lit, the first one's dark, the shared item
  // left as it is.
  EXPECT_EQ(Click(*game, "right"), 1);
  EXPECT_EQ(game->active, game->switches[1].get());
  // The change hides what only the old switch lists and shows what the new one lists. An item of
  // both must stay visible, so hiding the old set last would break this.
  EXPECT_FALSE(Shown("lamp_a"));
  EXPECT_TRUE(Shown("lamp_b"));
  EXPECT_TRUE(Shown("both")) << "listed by both switches";
  // The old switch's path closes as the new one's open; the paths of two switches do not add up.
  EXPECT_FALSE(game->CanUsePath(PathOf(*game, 1, 2)));
  EXPECT_TRUE(game->CanUsePath(PathOf(*game, 3, 4)));
  // The active switch again: taken, nothing changes.
  EXPECT_EQ(Click(*game, "right"), 1);
  EXPECT_EQ(game->active, game->switches[1].get());
  // A piece swaps only along an open path.
  game->Stop();
}

// One bad pair does not spoil its neighbours. Of the six pairs of 'left', two have the wrong
// number of UIDs, 1,1 names one waypoint twice, 1,9 names a missing waypoint and 1,3 has no path,
// which leaves 3,4.
TEST_F(GamePathSwapTest, BadSwitchDeclarationsAreLoggedAndTheRestIsUsed) {
  Data("{ Name = 'pieces', Item = 'gone', CustomData = 'switch[1,2]', AppData = 'lamp_a' },"
       " { Name = 'pieces', Item = 'left', CustomData = 'switch[1,2,3|2|1,1|1,9|1,3|3,4]', AppData = 'lamp_a,nowhere' },"
       " { Name = 'pieces', Item = 'right', CustomData = 'switch[]' }");
  // The declarations are read while the game is made, so the capture has to be in place before
  // Make.
  LogCapture log;
  auto game = Make();
  ASSERT_NE(game, nullptr);
  const char* lines[] = {
      "Could not find item 'gone' in room!!",
      "Could not find item 'nowhere' in room!!",
      "Unrecognized waypoint UID pair data (1,2,3) in expression: 1,2,3|2|1,1|1,9|1,3|3,4",
      "Unrecognized waypoint UID pair data (2) in expression: 1,2,3|2|1,1|1,9|1,3|3,4",
      "Bad waypoint UID pair data (1,1) in expression: 1,2,3|2|1,1|1,9|1,3|3,4",
      "Bad waypoint UID pair data (1,9) in expression: 1,2,3|2|1,1|1,9|1,3|3,4",
      "Could not find any path for UID pair data (1,3)",
      "Minigame itemlist entry 'right' does not have any visible item sets!!",
      "Minigame itemlist entry 'right' does not have waypoint UID pairs!!",
  };
  for (const char* line : lines) EXPECT_TRUE(log.Contains(line)) << line;
  // The entry with the missing item 'gone' gives no switch, while 'left' and 'right' stay in spite
  // of their faults.
  ASSERT_EQ(game->switches.size(), 2u);
  EXPECT_EQ(game->switches[0]->paths, std::vector<PZ2MinigamePathSwap::SWAP_PATH*>{PathOf(*game, 3, 4)});
  // 'lamp_a' is kept and the unknown 'nowhere' is dropped, so the list holds no null for it.
  EXPECT_EQ(game->switches[0]->items.size(), 1u);
  // A switch without pairs still counts as a switch; it just opens no path.
  EXPECT_TRUE(game->switches[1]->paths.empty());
  EXPECT_EQ(game->pieces.size(), 4u) << "the missing switch item's entry is taken too";
}

}  // namespace
