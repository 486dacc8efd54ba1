// The "pz_match3" kind: its record named by CustomData (a missing or
// misspelt name logged, the board left empty), UseBomb absent, 0 or 1, the
// background from the record, and hints: none on a board without a move,
// one (answer 2) on a board with one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/log_capture.h"
#include "core/random.h"
#include "game/app/pz2_data.h"
#include "game/wells/pz2_match3_well.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using pz2::PZ2MinigameMatch3;
using testing_util::LogCapture;

// Makes match-3 games from one small 4 by 4 well and the record "stones"; each test varies just
// the row of the minigame's data.
class Match3KindTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(9);
    // There are two separate random generators, and seeding one leaves the other alone, so both
    // get a fixed seed.
    num::Random::Global().Seed(9);
    pz2::RegisterWellBlocks();
    hom::HOMMinigameFactory::Instance().Add("pz_match3", &PZ2MinigameMatch3::Create, true);
    Write("infos/match3.lua", R"(Match3 = {
      { Name = "stones", Well = "well/s.lua", Background = "well/back", red = 1, blue = 1, green = 1 },
    })");
    // Lists 16 tiles with the same ID, for x and y from 0 to 3, so the board is a full square
    // without gaps.
    std::string tiles = "Blocks = {}\nTiles = {\n";
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) tiles += "{ x = " + std::to_string(x) + ", y = " + std::to_string(y) + ", ID = 1 },\n";
    Write("well/s.lua", tiles + "}\n");
  }
  void TearDown() override {
    // The game goes first, because its board points at a record of the table destroyed next, and
    // the room it was made with belongs to the fixture.
    game.reset();
    hom::DestroyTable<PZ2Match3Data>();
    MinigameTest::TearDown();
  }
  // The fixture owns the game and the caller gets a bare pointer, which dies with the next Make or
  // at TearDown.
  PZ2MinigameMatch3* Make(const std::string& row) {
    Minigames("{ Name = 'm', Type = 'pz_match3', " + row + " }");
    game.reset(static_cast<PZ2MinigameMatch3*>(
        hom::HOMMinigameFactory::Instance().Create("pz_match3", Record("m"), &room, nullptr)));
    return game.get();
  }
  std::unique_ptr<PZ2MinigameMatch3> game;
};

// Without the parameter, and with 0, bombs stay off; 1 turns them on. The flag must reach the
// board as well as the game. Each params text ends in a comma so that CustomData can follow it.
TEST_F(Match3KindTest, UseBombIsOnlyOnAboveZero) {
  struct Case {
    const char* params;
    bool bombs;
  } cases[] = {{"", false}, {"Parameters = 'UseBomb[0]', ", false}, {"Parameters = 'UseBomb[1]', ", true}};
  for (const Case& c : cases) {
    PZ2MinigameMatch3* m = Make(std::string(c.params) + "CustomData = 'stones'");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->useBomb, c.bombs) << c.params;
    ASSERT_NE(m->GetBoard(), nullptr);
    EXPECT_EQ(m->GetBoard()->bombsEnabled, c.bombs) << c.params;
    EXPECT_EQ(m->GetBackgroundName(), "well/back");
  }
}

TEST_F(Match3KindTest, AMissingRecordIsLoggedAndLeavesTheBoardEmpty) {
  struct Case {
    const char* row;
    const char* line;
  } cases[] = {{"CustomData = 'stonez'", "Cannot load customdata stonez! Misprint?"},
               {"CustomData = ''", "pz2_match3 requires non-empty CustomData!"}};
  for (const Case& c : cases) {
    // The capture starts before Make, because the message is logged while the game is being made;
    // a new one for each case keeps the lines apart.
    LogCapture log;
    PZ2MinigameMatch3* m = Make(c.row);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(log.Contains(c.line, MSG_BADDATA)) << c.row;
    ASSERT_NE(m->GetBoard(), nullptr);
    // The game and its board still exist after a bad name, but without a record, so code using the
    // board has to allow for a null info.
    EXPECT_EQ(m->GetBoard()->info, nullptr);
    EXPECT_EQ(m->GetBackgroundName(), "");
    EXPECT_EQ(m->GiveHint(0), 0) << "nothing to hint on an empty board";
  }
}

TEST_F(Match3KindTest, AHintNeedsAMove) {
  PZ2MinigameMatch3* m = Make("CustomData = 'stones'");
  pz2::PZ2Match3Well* board = m->GetBoard();
  ASSERT_NE(board, nullptr);
  // Every block its own colour: no swap lines anything up.
  int32_t colour = 0;
  // The colours run from 0 to 15 over the 16 blocks, so no two match. GetBlock takes the column
  // first, then the row.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 4; ++c) board->GetBlock(c, r)->SetColor(colour++);
  EXPECT_EQ(m->GiveHint(0), 0);
  EXPECT_EQ(board->hint, nullptr);
  // Two reds and a red one swap away.
  board->GetBlock(0, 0)->SetColor(well::kColorRed);
  board->GetBlock(1, 0)->SetColor(well::kColorRed);
  // Blocks (0, 0) and (1, 0) are red, and so is (2, 1); swapping that one with (2, 0) puts three
  // reds in a line along row 0.
  board->GetBlock(2, 1)->SetColor(well::kColorRed);
  EXPECT_EQ(m->GiveHint(0), 2);
  EXPECT_NE(board->hint, nullptr);
}

}  // namespace
