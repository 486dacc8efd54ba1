// The game's link maze with indicators: which entries make one, a node
// lighting an indicator only when it stands on one of its waypoints, the
// forced win lighting all, and no win while an indicator still fades.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "game/minigames/pz2_minigame_linkmaze.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "hom/play/room/hom_layout.h"

namespace {

using testing_util::LogCapture;

// The maze with its node items made as test items: the fixture's room has
// no pictures to make them from.
class TestMaze : public PZ2MinigameLinkMaze {
 public:
  using PZ2MinigameLinkMaze::PZ2MinigameLinkMaze;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new TestMaze(room); }
  // Stands in for the maze's own item making. The caller gets either an item already placed on its
  // waypoint or null, so it need not handle an unplaced one.
  hom::HOMItem* MakeNodeItem(const std::string& name, const std::string& image, hom::WaypointInfo* waypoint) override {
    if (!layout) return nullptr;
    auto* item = new room_test::TestItem(room);
    item->Name = name;
    item->Image = image;
    // The size is set before placing because the position on a waypoint depends on it, as the
    // alignment call in Beside shows.
    item->Size = item->HomeSize = {0.05f, 0.05f};
    if (!layout->PlaceItemOnWaypoint(item, waypoint, true)) {
      // Nothing else is handed the item when placing fails, so it is deleted here.
      delete item;
      return nullptr;
    }
    return item;
  }
};

// Each test passes its indicator entries to Data, gets a started maze from Make, and then moves
// the token by hand with Beside. The checks read the indicators' lit flags directly, mostly
// without running a frame.
class GameMazeTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(5);
    pz2::RegisterMinigameKinds();
    hom::HOMMinigameFactory::Instance().Add("test_pz_linkmaze", &TestMaze::Create, true);
    Item("backdrop", 0, {0.0f, 0.0f}, {1.0f, 1.0f})->Active = false;
    // Three waypoints in a row, 0.2 apart and linked 1 to 2 to 3. Ids 7, 8 and 9, which the tests
    // use for bad entries, do not exist.
    Write("layouts/board.lua",
          "Waypoints = { { UID = 1, Pos = { 0.2, 0.3 }, Type = 0, Layer = 3 }, { UID = 2, Pos = { 0.4, 0.3 }, Type = 5, Layer = 3 },"
          " { UID = 3, Pos = { 0.6, 0.3 }, Type = 0, Layer = 3 } }"
          " Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 } }");
    for (const char* name : {"lamp_a", "lamp_b"}) Item(name, 1, {0.8f, 0.8f}, {0.05f, 0.05f});
  }
  void Data(const std::string& indicators) {
    // The indicators go into the same list as the token, so the maze has to sort them from the
    // nodes by their CustomData.
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'nodes', Item = 'token', Params = 'wp[2]', CustomData = '1' }, " + indicators + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_linkmaze', ItemList = 'nodes', Layout = 'board', CustomData = 'rope',"
              " Parameters = 'EmptySlots[5]' }");
  }
  std::unique_ptr<PZ2MinigameLinkMaze> Make() {
    // The record says pz_linkmaze, but the factory is asked for the test name, so the test class
    // is made from ordinary data.
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("test_pz_linkmaze", Record("m"), &room, nullptr);
    std::unique_ptr<PZ2MinigameLinkMaze> game(dynamic_cast<PZ2MinigameLinkMaze*>(made));
    if (game) game->Start();
    return game;
  }
  // The token's item set beside where waypoint 2 would put it.
  static void Beside(PZ2MinigameLinkMaze& game, float dx) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_FALSE(game.nodes.empty());
    hom::HOMItem* token = game.nodes.front()->item;
    ASSERT_NE(token, nullptr);
    const hom::WaypointInfo* way = game.layout->FindWaypoint(2);
    // Uses the waypoint's alignment and the token's size, so that dx is the exact distance from
    // where the maze would put the token.
    const math::Vec2 at = hom::AlignToWaypoint(way->Alignment, way->GetPosition(), token->Size);
    token->SetPosition(at + math::Vec2(dx, 0.0f), true);
    // Updates at once, so the lit flags are right without a Tick.
    game.UpdateIndicators();
  }
};

TEST_F(GameMazeTest, IndicatorEntriesMakeNoNodesAndBadOnesAreLogged) {
  LogCapture log;
  // Covers both separators and a capital letter. The first entry keeps waypoint 2 and loses 9, the
  // second has no valid waypoint left, and the third names an item the room lacks, so one
  // indicator remains.
  Data("{ Name = 'nodes', Item = 'lamp_a', CustomData = 'indicator[2;9]' },"
       " { Name = 'nodes', Item = 'lamp_b', CustomData = 'Indicator[7,8]' },"
       " { Name = 'nodes', Item = 'gone', CustomData = 'indicator[2]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->noRotate) << "forced on";
  ASSERT_EQ(game->indicators.size(), 1u);
  EXPECT_EQ(game->indicators[0].item->Name, "lamp_a");
  ASSERT_EQ(game->indicators[0].waypoints.size(), 1u) << "the id without a waypoint dropped";
  EXPECT_EQ(game->indicators[0].waypoints[0]->UID, 2u);
  EXPECT_TRUE(log.Contains(" Some waypoints do not exist in layout: 7,8"));
  EXPECT_TRUE(log.Contains("Item does not exist in room: gone"));
  for (const auto* node : game->nodes)
    EXPECT_TRUE(!node->entry || node->entry->item == "token") << "no indicator became a node";
  EXPECT_FALSE(room.FindItem("lamp_a")->Visible) << "hidden until lit";
}

TEST_F(GameMazeTest, ANodeLightsAnIndicatorWithinItsReachAndTheForcedWinLightsAll) {
  Data("{ Name = 'nodes', Item = 'lamp_a', CustomData = 'indicator[2]' },"
       " { Name = 'nodes', Item = 'lamp_b', CustomData = 'indicator[3]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->indicators.size(), 2u);
  Beside(*game, 0.03f);
  EXPECT_TRUE(game->indicators[0].lit) << "0.0009 away";
  // Waypoint 3 is another 0.2 along, so the token is about 0.17 from it, far out of reach.
  EXPECT_FALSE(game->indicators[1].lit);
  Beside(*game, 0.04f);
  // The reach is compared as a squared distance: 0.03 gives 0.0009 and lights, 0.04 gives 0.0016
  // and does not. An indicator also goes out again when the node moves off.
  EXPECT_FALSE(game->indicators[0].lit) << "0.0016 away";
  EXPECT_FALSE(game->IsBoardSolved());
  // The token is still out of reach of both waypoints, so only the forced flag can light them.
  game->forced = true;
  game->UpdateIndicators();
  EXPECT_TRUE(game->indicators[0].lit);
  EXPECT_TRUE(game->indicators[1].lit);
}

TEST_F(GameMazeTest, TheMazeIsNotSolvedWhileAnIndicatorStillShowsItself) {
  Data("{ Name = 'nodes', Item = 'lamp_a', CustomData = 'indicator[2]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  Beside(*game, 0.0f);
  ASSERT_TRUE(game->indicators[0].lit);
  // One frame is enough to queue the lamp's showing but not to finish it.
  game->Tick(1.0f / 60.0f);
  hom::HOMItem* lamp = room.FindItem("lamp_a");
  EXPECT_FALSE(lamp->ActionQueue.empty()) << "showing";
  EXPECT_FALSE(game->IsBoardSolved()) << "lit, but still fading in";
  // Ends the fade without waiting for it. The lit flag was already set, so the empty queue is what
  // lets the board count as solved.
  lamp->FinishQueuedActions();
  EXPECT_TRUE(lamp->IsVisible());
  EXPECT_TRUE(game->IsBoardSolved());
}

TEST_F(GameMazeTest, AMazeWithoutIndicatorsIsSolvedAtOnce) {
  // The only indicator names a waypoint that does not exist and is dropped. With an empty list
  // there is nothing left to light, so the board counts as solved before any move.
  Data("{ Name = 'nodes', Item = 'lamp_a', CustomData = 'indicator[9]' }");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->indicators.empty());
  EXPECT_TRUE(game->IsBoardSolved());
}

}  // namespace
