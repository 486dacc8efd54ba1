// The game's unique combination with row and column indicators: which
// entries declare one, the marks right without animation from the start,
// and a mark's running show or hide finished before the next decision.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_combi_unique.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameCombi;
using testing_util::LogCapture;

// Each test calls Board, then Make, then works on the game's own lists directly. SetUp swaps the
// shared sprite test for one that accepts any name, so the symbols need no image files, and
// TearDown puts the saved one back for whatever test follows in the same process.
class GameUniqueTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // Both the engine's generator and the C library's are seeded, so a scramble drawing on either
    // repeats from run to run.
    num::Random::Global().Seed(5);
    std::srand(5);
    loads_ = HOMMinigameCombi::SpriteLoads();
    HOMMinigameCombi::SpriteLoads() = [](const std::string&) { return true; };
    pz2::RegisterMinigameKinds();
  }
  void TearDown() override {
    HOMMinigameCombi::SpriteLoads() = loads_;
    MinigameTest::TearDown();
  }
  // Builds one item list row as Lua text. The trailing comma lets rows be joined end to end, and
  // the extra fields must bring their own leading comma, as in ", CustomData = 'indicator[r0]'".
  static std::string Entry(const std::string& item, int variations, const std::string& more = std::string()) {
    return "{ Name = 'pieces', Item = '" + item + "', VariationC = " + std::to_string(variations) + more + " },";
  }
  // A 2 x 2 board (a fixed anchor and three tiles of anchor, ship and
  // star) and the marks given.
  void Board(const std::string& marks) {
    // Variation 0 of a tile is the picture its item starts with, sym_anchor, and the names in
    // CustomData follow it, so variation 1 is the ship.
    Write("infos/itemlist.lua",
          "ItemList = { " + Entry("fixed", 1, ", CustomData = 'sym_anchor'") +
              Entry("t_right", 3, ", CustomData = 'sym_ship,sym_star'") +
              Entry("t_down", 3, ", CustomData = 'sym_ship,sym_star'") +
              Entry("t_corner", 3, ", CustomData = 'sym_ship,sym_star'") + marks + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_combi_unique', ItemList = 'pieces', Parameters = 'GlobalRefresh, GridW[2], GridH[2]' }");
    Item("fixed", 1, {0.1f, 0.1f}, {0.2f, 0.2f})->SetImage("other_picture");
    // The tiles are 0.2 wide and high and start at 0.1 and 0.3, so they meet edge to edge as two
    // columns and two rows.
    for (const auto& [name, at] : std::vector<std::pair<std::string, math::Vec2>>{
             {"t_right", {0.3f, 0.1f}}, {"t_down", {0.1f, 0.3f}}, {"t_corner", {0.3f, 0.3f}}})
      Item(name, 1, at, {0.2f, 0.2f})->SetImage("sym_anchor");
    // The marks lie away from the board. No item named "lost" is made, which lets an entry name
    // one that the room does not have.
    for (const char* mark : {"row_0", "row_1", "col_0", "col_1", "odd"}) Item(mark, 1, {0.8f, 0.8f}, {0.05f, 0.05f});
  }
  // Board must have run first, because Record("m") needs the record it writes. The cast gives null
  // for a game of another type, so the tests check the result.
  std::unique_ptr<PZ2MinigameCombiUnique> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("pz_combi_unique", Record("m"), &room, nullptr);
    return std::unique_ptr<PZ2MinigameCombiUnique>(dynamic_cast<PZ2MinigameCombiUnique*>(made));
  }
  // Sets the pieces in list order (right, down, corner) without a click or a signal. The keys are
  // refreshed once all pieces have changed, and the caller then asks for the marks. There must be
  // no more variations than pieces.
  static void Show(PZ2MinigameCombiUnique& game, const std::vector<int32_t>& variations) {
    for (size_t i = 0; i < variations.size(); ++i) {
      HOMMinigameCombi::COMBI_ITEM& piece = *game.pieces[i];
      piece.current = variations[i];
      game.ApplyVariation(piece.item, piece.name, piece.current);
    }
    game.RefreshKeys();
  }
  HOMMinigameCombi::ImageTest loads_ = nullptr;
};

TEST_F(GameUniqueTest, IndicatorEntriesWatchARowOrAColumnAndTheRestGoToTheFramework) {
  // Upper and lower case both count, and a letter other than r, such as x, gives a column. The
  // list order differs from the index order, so the checks below also show that the marks keep the
  // order of their entries.
  Board(Entry("row_1", 1, ", CustomData = 'indicator[R1]'") + Entry("row_0", 0, ", CustomData = 'indicator[r0]'") +
        Entry("col_1", 1, ", CustomData = 'indicator[x1]'") + Entry("col_0", 1, ", CustomData = 'INDICATOR[c0]'") +
        Entry("odd", 1, ", CustomData = 'indicator[5]'") + Entry("lost", 1, ", CustomData = 'indicator[r1]'"));
  LogCapture log;
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->globalRefresh) << "forced off";
  struct Expected {
    const char* item;
    int32_t index;
    bool row;
  };
  const Expected expected[] = {{"row_1", 1, true}, {"row_0", 0, true}, {"col_1", 1, false}, {"col_0", 0, false}};
  ASSERT_EQ(game->indicators.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(game->indicators[i].item->Name, expected[i].item);
    EXPECT_EQ(game->indicators[i].index, expected[i].index) << expected[i].item;
    EXPECT_EQ(game->indicators[i].isRow, expected[i].row) << expected[i].item;
  }
  EXPECT_TRUE(log.Contains("Could not find indicator item 'lost' in room!!"));
  // One character in the brackets: the framework's, a fixed tile.
  ASSERT_EQ(game->fixedItems.size(), 2u);
  // Index 0 is the board's own fixed anchor, which comes first in the item list.
  EXPECT_EQ(game->fixedItems[1].first->Name, "odd");
  EXPECT_EQ(game->pieces.size(), 3u);
}

TEST_F(GameUniqueTest, AnEntryOfTwoVariationsNamingAnIndicatorIsAPiece) {
  Board(Entry("row_0", 2, ", CustomData = 'indicator[r0]'"));
  Item("row_0_001", 1, {0.6f, 0.6f}, {0.05f, 0.05f});
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->indicators.empty());
  // The three tiles plus this entry, which is last in the list and so last among the pieces.
  ASSERT_EQ(game->pieces.size(), 4u);
  EXPECT_EQ(game->pieces.back()->name, "row_0");
}

TEST_F(GameUniqueTest, TheMarksAreRightAtOnceAfterTheScrambleAndAnimatedAfterASignal) {
  Board(Entry("row_0", 1, ", CustomData = 'indicator[r0]'") + Entry("row_1", 1, ", CustomData = 'indicator[r1]'") +
        Entry("col_0", 1, ", CustomData = 'indicator[c0]'") + Entry("col_1", 1, ", CustomData = 'indicator[c1]'"));
  auto game = Make();
  ASSERT_NE(game, nullptr);
  game->Start();
  for (const auto& mark : game->indicators) {
    EXPECT_TRUE(mark.item->ActionQueue.empty()) << mark.item->Name << ": no animation at the start";
    // The scramble's result is not spelled out here, so the expected visibility is asked of the
    // grid itself.
    EXPECT_EQ(mark.item->IsVisible(),
              mark.isRow ? game->grid->IsRowUnique(mark.index) : game->grid->IsColumnUnique(mark.index))
        << mark.item->Name;
  }
  // anchor ship / ship anchor: the rows and columns all distinct.
  Show(*game, {1, 1, 0});
  // No queue is run between this call and the check, so the marks must already be visible when it
  // returns.
  game->UpdateIndicators(true);
  for (const auto& mark : game->indicators) EXPECT_TRUE(mark.item->IsVisible()) << mark.item->Name;
  // anchor ship / ship ship: the bottom row and right column go wrong, by
  // their hide actions.
  Show(*game, {1, 1, 1});
  game->OnItemWrong(game->pieces[2]->item);
  // The marks follow their entries: row_0, row_1, col_0, col_1, so 1 is the bottom row and 3 the
  // right column.
  hom::HOMItem* bottom = game->indicators[1].item;
  hom::HOMItem* right = game->indicators[3].item;
  EXPECT_FALSE(bottom->ActionQueue.empty()) << "hiding";
  EXPECT_FALSE(right->ActionQueue.empty());
  EXPECT_TRUE(game->indicators[0].item->ActionQueue.empty()) << "the top row stays";
  // Right again before the hide has run: it is finished first, then shown.
  Show(*game, {1, 1, 0});
  // Nothing has run the hide actions by now. A decision taken on a mark still halfway through
  // hiding could take it for shown and queue nothing.
  game->SignalCorrect(game->pieces[2]->item, false);
  EXPECT_FALSE(bottom->ActionQueue.empty()) << "showing again";
  bottom->FinishQueuedActions();
  right->FinishQueuedActions();
  EXPECT_TRUE(bottom->IsVisible());
  EXPECT_TRUE(right->IsVisible());
  game->Stop();
}

}  // namespace
