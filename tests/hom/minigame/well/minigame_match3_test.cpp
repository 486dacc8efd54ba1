// The match-three board: selecting and swapping with presses and drags, the
// swap back, the line scan, the cascade, edge scrolling and slides; then the
// move search and the two hints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "well_fixture.h"

namespace {

using Group = hom::HOMMatch3Well::MATCH_GROUP;
using well_test::Board;
using well_test::WellTest;

// These tests drive the board by hand: the pointer is placed, the button goes down or up, and Tick
// or Run moves time on before the board's own fields are read. Most tests start from LayDistinct,
// a layout with no move in it, and then Plant blocks of one kind, so that a line or move found
// later comes from the planted cells. Cells are given as column, then row.
class Match3Test : public WellTest {
 protected:
  // A press on the cell, a tick, the release and a tick, as a click does.
  void ClickCell(int32_t column, int32_t row) {
    // The pointer gets a tick of its own before the button goes down, and press and release fall
    // in separate ticks, so the board can see each change. The ticks have zero length, so a click
    // uses up none of the swap time that later tests measure.
    PointAt(board->CentreOf(column, row));
    board->Tick(0.0f);
    Press();
    board->Tick(0.0f);
    Lift();
    board->Tick(0.0f);
  }
  // Order counts, since slots are compared one by one. The count is checked first, which keeps the
  // loop inside the filled part of group.blocks; slots past the count are not looked at.
  static bool Holds(const Group& group, std::vector<well::BaseBlock*> blocks) {
    if (group.count != static_cast<int32_t>(blocks.size())) return false;
    for (size_t i = 0; i < blocks.size(); ++i)
      if (group.blocks[i] != blocks[i]) return false;
    return true;
  }
};

TEST_F(Match3Test, PressesSelectDeselectAndMoveTheSelection) {
  board->LayDistinct();
  ClickCell(1, 1);
  EXPECT_EQ(board->firstSelected, board->At(1, 1));
  EXPECT_EQ(board->At(1, 1)->state, well::BaseBlock::kStateSelected);
  ClickCell(3, 1);
  EXPECT_EQ(board->firstSelected, board->At(3, 1)) << "two cells away takes the selection";
  EXPECT_EQ(board->secondSelected, nullptr);
  EXPECT_EQ(board->At(1, 1)->state, well::BaseBlock::kStateNormal);
  // From (3, 1) to (4, 2) both column and row change by one, so the press moves the selection
  // instead of starting a swap.
  ClickCell(4, 2);
  EXPECT_EQ(board->firstSelected, board->At(4, 2)) << "a diagonal neighbour is no neighbour";
  EXPECT_FALSE(board->IsSwapping());
  ClickCell(4, 2);
  EXPECT_EQ(board->firstSelected, nullptr) << "a second press deselects";
  // The item's click that follows the press is not taken a second time.
  PointAt(board->CentreOf(2, 2));
  // The pointer rests on an unselected block and nothing is selected, so a click taken here would
  // show up as a new firstSelected.
  game->ClickWell();
  EXPECT_EQ(board->firstSelected, nullptr);
}

TEST_F(Match3Test, ADragOntoANeighbourSwapsWithoutASecondClick) {
  board->LayDistinct();
  PointAt(board->CentreOf(2, 2));
  board->Tick(0.0f);
  Press();
  board->Tick(0.01f);
  EXPECT_TRUE(board->dragging);
  board->Tick(0.01f);
  EXPECT_FALSE(board->IsSwapping()) << "held still over the first block";
  // The button is still down from the press on (2, 2). One row further in the same column is a
  // direct neighbour, so the next tick alone starts the swap.
  PointAt(board->CentreOf(2, 3));
  board->Tick(0.01f);
  EXPECT_TRUE(board->IsSwapping());
  EXPECT_EQ(board->secondSelected, board->At(2, 3));
  Lift();
}

// Each way takes about 0.2 s. The running time at the checks is 0.19 (going forth), 0.21 (coming
// back), 0.38 (still coming back) and 0.42 (done).
TEST_F(Match3Test, ASwapWithoutALineGoesForthAndBack) {
  board->LayDistinct();
  // Both pointers are taken before the swap, because afterwards the same cell holds the other
  // block.
  well::BaseBlock* a = board->At(0, 0);
  well::BaseBlock* b = board->At(1, 0);
  ClickCell(0, 0);
  ClickCell(1, 0);
  ASSERT_TRUE(board->IsSwapping());
  Run(0.19f);
  EXPECT_TRUE(board->IsSwapping());
  EXPECT_FALSE(board->swappingBack);
  EXPECT_EQ(board->GetBlock(0, 0), a) << "the cells change when the swap ends";
  Run(0.02f);
  EXPECT_TRUE(board->swappingBack) << "no line: the way back";
  // The cells really do change hands at the end of the first leg, even though no line came of it;
  // the way back exchanges them a second time.
  EXPECT_EQ(board->GetBlock(0, 0), b);
  Run(0.17f);
  EXPECT_TRUE(board->IsSwapping());
  Run(0.04f);
  EXPECT_FALSE(board->IsSwapping());
  EXPECT_EQ(board->GetBlock(0, 0), a);
  EXPECT_EQ(board->GetBlock(1, 0), b);
  EXPECT_EQ(board->firstSelected, nullptr);
  EXPECT_EQ(a->state, well::BaseBlock::kStateNormal);
}

TEST_F(Match3Test, ASwapThatLinesUpClearsTheLineAndTheBoardRefills) {
  board->LayDistinct();
  // The planted blocks miss a row only at (0, 0). Swapping (0, 0) with (0, 1) brings the third one
  // up and completes columns 0 to 2 of row 0.
  board->Plant(0, 1);
  board->Plant(1, 0);
  board->Plant(2, 0);
  board->refills = true;
  board->BuildSpawnList();
  ClickCell(0, 0);
  ClickCell(0, 1);
  Run(0.21f);
  ASSERT_FALSE(board->results.empty());
  EXPECT_EQ(board->results.back().threes, 1);
  // Two seconds leave time for the fall and the refill. Which blocks arrive is left open; the
  // check is just that no cell stays empty.
  Run(2.0f);
  for (int32_t c = 0; c < 6; ++c)
    for (int32_t r = 0; r < 6; ++r) EXPECT_NE(board->GetBlock(c, r), nullptr) << c << "," << r;
}

// A block may count in a row and in a column at once: with (0, 0) as the corner, five planted
// blocks give two threes. A gap ends a run, so columns 0, 1 and 3 give nothing.
TEST_F(Match3Test, TheScanFindsFivesFoursAndThreesAlongRowsAndColumns) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> planted;
    int threes, fours, fives;
  } cases[] = {
      {"a row of six: one five, the sixth left", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 0, 0, 1},
      {"a row of four", {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, 0, 1, 0},
      {"a row and a column through one block", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}, 2, 0, 0},
      {"two apart", {{0, 3}, {1, 3}, {3, 3}}, 0, 0, 0},
  };
  // With removal off the planted blocks keep their cells, so At can still name them after the
  // scan.
  board->removes = false;
  for (const Case& c : cases) {
    board->LayDistinct();
    for (auto [x, y] : c.planted) board->Plant(x, y);
    // ResolveMatches adds one entry to results per call, and the size check below relies on
    // starting from none.
    board->results.clear();
    board->ResolveMatches();
    ASSERT_EQ(board->results.size(), 1u);
    const auto& result = board->results[0];
    EXPECT_EQ(result.threes, c.threes) << c.what;
    EXPECT_EQ(result.fours, c.fours) << c.what;
    EXPECT_EQ(result.fives, c.fives) << c.what;
  }
  // The six in a row are laid again to see which five are taken: columns 0 to 4 in order, leaving
  // column 5 over.
  board->LayDistinct();
  for (int x = 0; x < 6; ++x) board->Plant(x, 0);
  board->results.clear();
  board->ResolveMatches();
  EXPECT_TRUE(Holds(board->results[0].groups[0],
                    {board->At(0, 0), board->At(1, 0), board->At(2, 0), board->At(3, 0), board->At(4, 0)}));
}

// The expected values are pixels per second on a 1366 by 768 screen. At the very edge the speed is
// 512, and 6 pixels in from the left it is 256.
TEST_F(Match3Test, ThePointerAtAScreenEdgeScrollsTheBoard) {
  board->LayDistinct();
  struct Case {
    math::Vec2 at;
    float dx, dy;
  } cases[] = {
      {{0.0f, 0.5f}, -512.0f, 0.0f},
      {{6.0f / 1366.0f, 0.5f}, -256.0f, 0.0f},
      {{1.0f, 0.5f}, 512.0f, 0.0f},
      {{0.5f, 0.0f}, 0.0f, -512.0f},
      {{0.5f, 0.5f}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    // Starting at 0.05 leaves room to scroll towards zero. At -512 pixels a second, 0.02 s moves
    // 10.24 pixels, about 0.0075 of the width, which ends near 0.0425.
    board->SetScroll({0.05f, 0.05f});
    PointAt(c.at);
    board->Tick(0.02f);
    EXPECT_NEAR((board->scroll.x - 0.05f) / 0.02f * 1366.0f, c.dx, 2.0f) << c.at.x;
    EXPECT_NEAR((board->scroll.y - 0.05f) / 0.02f * 768.0f, c.dy, 2.0f) << c.at.y;
  }
  // While the board slides in, neither clicks nor the edge move anything.
  board->SlideIn();
  board->SetScroll({0.05f, 0.05f});
  // This is the spot that scrolled at full speed in the first case, so an unchanged scroll must
  // come from the slide.
  PointAt({0.0f, 0.5f});
  board->Tick(0.02f);
  EXPECT_FLOAT_EQ(board->scroll.x, 0.05f);
  board->OnClick(board->CentreOf(1, 1), false);
  EXPECT_EQ(board->firstSelected, nullptr);
}

// The slide covers a height of 1.0 in one second at even speed, ending at 0.1. After 0.25 s y is
// -0.65 and after 0.75 s it is -0.15; the last tick runs to 1.05 s and stops at 0.1 without
// overshooting.
TEST_F(Match3Test, ASlideMovesTheBoardFromItsRestingPlaceAndBack) {
  board->SlideIn();
  EXPECT_NEAR(board->origin.y, 0.1f - 1.0f, 1e-6f);
  board->Tick(0.25f);
  EXPECT_NEAR(board->origin.y, 0.1f - 0.75f, 1e-5f);
  board->Tick(0.5f);
  EXPECT_NEAR(board->origin.y, 0.1f - 0.25f, 1e-5f);
  board->Tick(0.3f);
  EXPECT_NEAR(board->origin.y, 0.1f, 1e-6f);
  EXPECT_FALSE(board->IsSliding());
  board->complete = true;
  EXPECT_TRUE(game->IsWellSolved());
  board->SlideOut();
  EXPECT_FALSE(game->IsWellSolved()) << "solved once the slide has ended";
}

// ---- the move search

TEST_F(Match3Test, TheBlockBelowTheGapIsFoundWithItsAnchor) {
  board->LayDistinct();
  // The gap is (2, 2). Moving (2, 3) into it completes columns 1 to 3 of row 2, and the group
  // lists its blocks by column, starting with the anchor (1, 2).
  board->Plant(1, 2);
  board->Plant(2, 3);
  board->Plant(3, 2);
  std::vector<Group> moves;
  EXPECT_EQ(board->FindMoves(&moves, true, false, false, 0), 1);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_TRUE(Holds(moves[0], {board->At(1, 2), board->At(2, 3), board->At(3, 2)}));
  EXPECT_FALSE(board->HasNoMoves());
}

TEST_F(Match3Test, ThreesOnlyNeverReportLongerMoves) {
  board->LayDistinct();
  // Moving (2, 2) into (2, 3) joins columns 1 to 4 of row 3. The same blocks also hold a move of
  // three, which is what the second search must report.
  for (auto [x, y] : {std::pair{1, 3}, {2, 2}, {3, 3}, {4, 3}}) board->Plant(x, y);
  std::vector<Group> all;
  board->FindMoves(&all, true, true, true, 0);
  bool four = false;
  for (const Group& group : all)
    if (group.blocks[0] == board->At(1, 3)) four = group.count == 4;
  EXPECT_TRUE(four) << "the four-move is preferred at its anchor";
  std::vector<Group> threes;
  EXPECT_GT(board->FindMoves(&threes, true, false, false, 0), 0);
  for (const Group& group : threes) EXPECT_EQ(group.count, 3);
  // A null list is accepted when just the number is wanted. The last argument caps the result,
  // while 0 sets no cap.
  EXPECT_EQ(board->FindMoves(nullptr, true, true, true, 1), 1) << "the limit";
}

TEST_F(Match3Test, ABoardWithOnlyAVerticalMoveHasMoves) {
  board->LayDistinct();
  EXPECT_TRUE(board->HasNoMoves()) << "nothing alike";
  // Moving (2, 1) into the gap at (2, 2) completes rows 2 to 4 of column 2. No row offers a move,
  // so a search along rows alone would call this board dead.
  board->Plant(2, 1);
  board->Plant(2, 3);
  board->Plant(2, 4);
  EXPECT_FALSE(board->HasNoMoves());
  std::vector<Group> moves;
  ASSERT_EQ(board->FindMoves(&moves, true, false, false, 0), 1);
  EXPECT_TRUE(Holds(moves[0], {board->At(2, 1), board->At(2, 3), board->At(2, 4)}));
  // The watch finds it after its second; a board flagged dead finds none.
  board->noMoves = true;
  // The planted move is still there and all lengths are allowed, so the zero comes from the flag
  // alone.
  EXPECT_EQ(board->FindMoves(&moves, true, true, true, 0), 0);
  EXPECT_TRUE(board->HasNoMoves());
}

TEST_F(Match3Test, TheNoMoveWatchLooksOneSecondAfterTheBoardSettles) {
  board->LayDistinct();
  // Restarting the timer makes the second count from here: at 0.9 s the flag is still down, at 1.1
  // s it is up.
  board->noMoveTimer.Restart();
  Run(0.9f);
  EXPECT_FALSE(board->noMoves);
  Run(0.2f);
  EXPECT_TRUE(board->noMoves);
}

TEST_F(Match3Test, ARequestedHintStaysThreeSecondsAndTheWobbleWaits) {
  board->LayDistinct();
  board->Plant(1, 2);
  board->Plant(2, 3);
  board->Plant(3, 2);
  std::vector<Group> moves;
  ASSERT_EQ(board->FindMoves(&moves, true, false, false, 0), 1);
  // The fixture's board runs the hint clock through its idle switch only:
  // the clock is driven here as the switch would.
  board->ShowHint(moves[0]);
  ASSERT_NE(board->hint, nullptr);
  EXPECT_EQ(board->At(2, 3)->state, well::BaseBlock::kStateSelected);
  // The wobble falls due at 0.5 s, well inside the hint's three seconds, so the two overlap and
  // the wobble has to wait.
  board->idleHintTimer.remaining = 0.5f;
  for (int i = 0; i < 290; ++i) board->TickHint(0.01f);
  EXPECT_NE(board->hint, nullptr) << "still shown at 2.9 s";
  EXPECT_FALSE(board->At(2, 3)->wobbling) << "the expired wobble waits for the hint";
  // Eleven more steps bring the total to 3.01 s, just past the end of the hint.
  for (int i = 0; i < 11; ++i) board->TickHint(0.01f);
  EXPECT_EQ(board->hint, nullptr);
  EXPECT_EQ(board->At(2, 3)->state, well::BaseBlock::kStateNormal);
  EXPECT_TRUE(board->At(1, 2)->wobbling) << "the only move wobbles once the hint has gone";
  // The wobble sets its timer back to 8 s when it starts; the tolerance allows for a step or two
  // run since then.
  EXPECT_NEAR(board->idleHintTimer.remaining, 8.0f, 0.02f);
}

TEST_F(Match3Test, ASlidingBlockOfAHintIsLeftAsItIs) {
  board->LayDistinct();
  Group group;
  group.count = 3;
  // The group has five slots and a count of three, so the unused ones are null and must not be
  // reached by the highlighting.
  group.blocks = {board->At(0, 0), board->At(1, 0), board->At(2, 0), nullptr, nullptr};
  board->At(1, 0)->moving = true;
  board->HighlightGroup(&group, true);
  EXPECT_EQ(board->At(0, 0)->state, well::BaseBlock::kStateSelected);
  EXPECT_EQ(board->At(1, 0)->state, well::BaseBlock::kStateNormal);
  board->At(1, 0)->moving = false;
}

}  // namespace
