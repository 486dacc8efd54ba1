// The match-path board: drawing a path with the button held, stepping
// back, letting go with short and long paths, the sparks along the path,
// the groups of connected blocks, and the reset that slides the board out.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "well_fixture.h"

namespace {

using well_test::PathBoard;
using well_test::PathKind;

// Each test lays out blocks as strings, one string per row and one letter per colour, then draws
// with To, Press and Lift. These helpers change the mouse and tick the board once, so a path grows
// by at most one block per call. The results are read from the current path, the block states and
// the cleared list. The fixture owns the game, and the board pointer is valid only as long as that
// game lives.
class MatchPathTest : public minigame_base_test::MinigameTest {
 protected:
  // Both random generators get fixed seeds so that runs repeat. The mouse is shared by all tests
  // and must start with no button held. The kind has to be registered, and its record loaded,
  // before Create can make the game.
  void SetUp() override {
    MinigameTest::SetUp();
    num::Random::Global().Seed(7);
    num::CRandom::Seed(5);
    input::Mouse::Instance().ResetState();
    hom::HOMMinigameFactory::Instance().Add("test_matchpath", &PathKind::Create, true);
    Minigames("{ Name = 'mp', Type = 'test_matchpath', Rounds = 2 }");
    // The cast holds because this type name was registered with PathKind::Create. The null check
    // must come before GetBoard, which is called through the pointer.
    game.reset(static_cast<PathKind*>(
        hom::HOMMinigameFactory::Instance().Create("test_matchpath", Record("mp"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
    board = game->GetBoard();
  }
  // The game goes first, before the base fixture is torn down, because it was created with a
  // pointer to the room.
  void TearDown() override {
    game.reset();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  // The pointer jumps straight to the cell's centre, so cells in between are not touched on the
  // way.
  void To(int32_t column, int32_t row) {
    input::Mouse::Instance().OnMove(board->CentreOf(column, row));
    board->Tick(0.01f);
  }
  void Press() {
    input::Mouse::Instance().OnButtonDown(0);
    board->Tick(0.01f);
  }
  void Lift() {
    input::Mouse::Instance().OnButtonUp(0, 0);
    board->Tick(0.01f);
  }
  // Returns a copy, so a path read here does not change with later ticks.
  std::vector<well::BaseBlock*> Path() const { return board->currentPath.blocks; }

  std::unique_ptr<PathKind> game;
  PathBoard* board = nullptr;
};

TEST_F(MatchPathTest, APathTakesDiagonalNeighboursOfItsColourOnly) {
  board->Lay({"r.....", ".r.r..", "..g...", "......", "......", "......"});
  To(0, 0);
  Press();
  ASSERT_EQ(Path().size(), 1u);
  EXPECT_EQ(board->At(0, 0)->state, well::BaseBlock::kStateSelected);
  To(1, 1);
  // This block has the right colour but lies two columns from (1, 1), the end of the path. The
  // green one tried next does touch (1, 1), but has the wrong colour.
  To(3, 1);
  EXPECT_EQ(Path(), (std::vector<well::BaseBlock*>{board->At(0, 0), board->At(1, 1)})) << "the far block is not taken";
  To(2, 2);
  EXPECT_EQ(Path().size(), 2u) << "another colour is not taken";
  EXPECT_EQ(board->At(3, 1)->state, well::BaseBlock::kStateNormal);
}

TEST_F(MatchPathTest, GoingBackOntoTheSecondToLastBlockShortensThePath) {
  board->Lay({"rrr...", "......", "......", "......", "......", "......"});
  To(0, 0);
  Press();
  To(1, 0);
  To(2, 0);
  ASSERT_EQ(Path().size(), 3u);
  // The path is (0, 0), (1, 0), (2, 0), so stepping back means returning to (1, 0). Jumping to (0,
  // 0) neither shortens the path nor adds the block twice.
  To(0, 0);
  EXPECT_EQ(Path().size(), 3u) << "the first block is not the second-to-last";
  To(1, 0);
  EXPECT_EQ(Path().size(), 2u);
  EXPECT_EQ(board->At(2, 0)->state, well::BaseBlock::kStateNormal);
  EXPECT_EQ(board->At(1, 0)->state, well::BaseBlock::kStateSelected);
}

TEST_F(MatchPathTest, LettingGoClearsThreeOrMoreAndDropsShorterPaths) {
  board->Lay({"rr....", "rrr...", "......", "......", "......", "......"});
  To(0, 0);
  Press();
  To(1, 0);
  Lift();
  EXPECT_TRUE(Path().empty());
  EXPECT_TRUE(board->cleared.empty());
  EXPECT_EQ(board->At(0, 0)->state, well::BaseBlock::kStateNormal);
  EXPECT_EQ(board->At(1, 0)->state, well::BaseBlock::kStateNormal);
  // The pointers are kept because the cells are empty by the end of the test.
  well::BaseBlock* path[3] = {board->At(0, 1), board->At(1, 1), board->At(2, 1)};
  To(0, 1);
  Press();
  To(1, 1);
  To(2, 1);
  // The release is sent without Lift to separate two steps: the first zero-length tick marks the
  // blocks as removed and empties the path, and the second takes them out of their cells.
  input::Mouse::Instance().OnButtonUp(0, 0);
  board->Tick(0.0f);
  EXPECT_EQ(board->cleared, (std::vector<well::BaseBlock*>(path, path + 3)));
  EXPECT_EQ(board->firsts, 1);
  EXPECT_TRUE(Path().empty());
  for (well::BaseBlock* block : path) EXPECT_EQ(block->state, well::BaseBlock::kStateRemoved);
  board->Tick(0.0f);
  for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(board->GetBlock(c, 1), nullptr) << "all three at once";
}

TEST_F(MatchPathTest, APressOffTheBlocksDrawsNothing) {
  board->Lay({"rrr...", "......", "......", "......", "......", "......"});
  // The button goes down away from the blocks and stays down. Moving onto a row of reds afterwards
  // does not start a path, since that needs a press on a block.
  input::Mouse::Instance().OnMove({0.9f, 0.9f});
  Press();
  To(0, 0);
  To(1, 0);
  EXPECT_TRUE(Path().empty());
}

TEST_F(MatchPathTest, SparksComeEveryHundredthUpToTenABlockAndVanishAtTheEnd) {
  // Cells wide enough that a spark's flight outlasts forty spawns.
  board->SetGeometry(6, 6, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.15f, 0.15f});
  board->Lay({"rrrr..", "......", "......", "......", "......", "......"});
  To(0, 0);
  Press();
  To(1, 0);
  To(2, 0);
  To(3, 0);
  ASSERT_EQ(Path().size(), 4u);
  // Sparks made while the path was drawn are dropped, so the count starts from zero.
  board->trail->Clear();
  size_t most = 0;
  size_t previous = board->trail->sparks.size();
  bool vanished = false;
  for (int i = 0; i < 300; ++i) {
    // A tick slightly longer than the spawn interval of 0.01 s keeps rounding from leaving a tick
    // without a spark.
    board->Tick(0.0101f);
    if (i < 20) {
      EXPECT_EQ(board->trail->sparks.size(), static_cast<size_t>(i + 1)) << "one each tick of 0.0101 s";
    }
    const size_t now = board->trail->sparks.size();
    EXPECT_LE(now, previous + 1) << "one spark a tick at most";
    // The path is held unchanged throughout the loop, so a falling count means that sparks have
    // reached its end.
    if (now < previous) vanished = true;
    // One that reached the last block goes on the next tick.
    for (const auto& spark : board->trail->sparks) EXPECT_LE(spark.index, 4);
    most = std::max(most, now);
    previous = now;
  }
  // Four blocks at ten sparks each give the ceiling of 40.
  EXPECT_EQ(most, 40u);
  EXPECT_TRUE(vanished) << "sparks that reached the fourth block are gone";
  Lift();
  EXPECT_TRUE(board->trail->sparks.empty());
}

TEST_F(MatchPathTest, GroupsOfConnectedBlocksMergeAndPairsAreDropped) {
  // The left three are (0, 0), (1, 0) and (0, 1). The right three are (5, 0), (5, 1) and (4, 2),
  // the last joined by a diagonal. The pair in row 3 is two rows away from the left group, so it
  // stays a pair.
  board->Lay({"rr...r", "r....r", "....r.", "rr....", "......", "......"});
  std::vector<std::unique_ptr<hom::MATCH_PATH>> groups;
  EXPECT_EQ(board->FindGroups(groups), 2) << "two threes; the pair at the bottom is dropped";
  for (const auto& group : groups) {
    EXPECT_EQ(group->Size(), 3u);
    EXPECT_TRUE(group->silent);
  }
  // A V whose arms first meet at its lowest block is one group.
  board->Lay({"r...r.", ".r.r..", "..r...", "......", "......", "......"});
  // The old groups are dropped so that groups[0] below is the V.
  groups.clear();
  EXPECT_EQ(board->FindGroups(groups), 1);
  EXPECT_EQ(groups[0]->Size(), 5u);
  EXPECT_EQ(board->At(0, 0)->state, well::BaseBlock::kStateNormal) << "a silent group leaves the blocks alone";
}

TEST_F(MatchPathTest, AResetSlidesTheBoardOutBeforeTheGameStartsAgain) {
  board->Lay({"rrr...", "......", "......", "......", "......", "......"});
  // The count is compared with its value here, as games may already have been started during
  // setup.
  const int before = game->newGames;
  game->Reset(false);
  EXPECT_TRUE(game->resetPending);
  // The board is ticked before the game, so a slide that ends in a step is already over when the
  // game looks at its pending reset.
  const auto run = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      board->Tick(0.01f);
      game->Tick(0.01f);
    }
  };
  run(50);
  EXPECT_TRUE(game->resetPending);
  EXPECT_NEAR(board->origin.y, 0.1f + 0.5f, 0.02f) << "half way out";
  EXPECT_EQ(game->newGames, before);
  // Together with the first 50 ticks this makes 1.02 s, just past the one-second slide out. The
  // new game has begun, but its slide in has barely started.
  run(52);
  EXPECT_FALSE(game->resetPending);
  EXPECT_EQ(game->newGames, before + 1);
  EXPECT_TRUE(board->IsSliding()) << "sliding back in";
  EXPECT_EQ(board->GetBlock(0, 0), nullptr) << "the board was emptied for the new game";
}

// Solve takes the three blocks although they differ in colour and form no path. A solved well
// needs both the complete flag and a board at rest, so starting a slide turns the answer back to
// false.
TEST_F(MatchPathTest, SolvingClearsTheBoardAndNeedsTheSlideToEnd) {
  board->Lay({"rgb...", "......", "......", "......", "......", "......"});
  game->Solve();
  EXPECT_EQ(board->cleared.size(), 3u);
  EXPECT_EQ(board->firsts, 1);
  board->complete = true;
  EXPECT_TRUE(game->IsWellSolved());
  board->SlideOut();
  EXPECT_FALSE(game->IsWellSolved());
}

}  // namespace
