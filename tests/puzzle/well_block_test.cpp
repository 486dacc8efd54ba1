// Well blocks: the colour table, matching, the slide from cell to cell and
// its arrival, the fall rule over anchor cells, the periodic timer, and the
// removal and move requests that must not change what they refuse.

#include <gtest/gtest.h>

#include "well_fixture.h"

namespace {

using well::BaseBlock;
using well_test::ExpectVec;
using well_test::TestBlock;
using well_test::TestWell;

class WellBlockTest : public well_test::WellTest {
 protected:
  // A well of the size, cells of the size, at the origin, unscrolled.
  void Grid(int32_t columns, int32_t rows, float cell) {
    well_.SetGeometry(columns, rows, {0.0f, 0.0f}, {1.0f, 1.0f}, {cell, cell});
  }
};

TEST(WellColours, NamesAndIndicesBothWays) {
  struct Case {
    const char* name;
    int32_t index;
  };
  const Case fromName[] = {
      {"blue", 0},      {"ANY", 34},  {"Turqoise", 6},  {"turquoise", 2}, {"generic12", 29},
      {"none", 30},     {"empty", 31}, {"filled", 32},  {"", 2},          {"lime", 17},
  };
  for (const Case& c : fromName) EXPECT_EQ(well::BlockColorFromName(c.name), c.index) << c.name;
  const Case toName[] = {{"red", 2}, {"turqoise", 6}, {"generic1", 18}, {"none", 30}, {"none", 33},
                         {"any", 34}, {"none", 35},   {"none", -1}};
  for (const Case& c : toName) EXPECT_EQ(well::BlockColorName(c.index), c.name) << c.index;
  // Every named index but 30 and 33 reads back as itself.
  for (int32_t i = 0; i < well::kColorCount; ++i)
    if (i != 30 && i != 33) {
      EXPECT_EQ(well::BlockColorFromName(well::BlockColorName(i)), i) << i;
    }
}

TEST_F(WellBlockTest, TheWildcardMatchesEveryColourAndOnlyIt) {
  Grid(4, 4, 0.1f);
  TestBlock* any = well_.Add(0, 0, 1, 1, "any");
  TestBlock* black = well_.Add(1, 0, 1, 1, "black");
  for (int32_t i = 0; i < well::kColorCount; ++i) EXPECT_TRUE(any->Matches(i)) << i;
  EXPECT_TRUE(black->Matches(well::kColorBlack));
  EXPECT_TRUE(black->Matches(well::kColorAny));
  EXPECT_FALSE(black->Matches(well::kColorBlue));
  EXPECT_FALSE(black->Matches(well::kColorNone));
}

TEST_F(WellBlockTest, ABlockCreatedIsOneRedCellUnplaced) {
  Grid(4, 4, 0.1f);
  TestBlock block(&well_, "plain");
  EXPECT_EQ(block.colour, well::kColorRed);
  EXPECT_EQ(block.state, BaseBlock::kStateNormal);
  ExpectVec(block.GetPixelSize(), 0.1f, 0.1f);  // one cell of the well
  EXPECT_EQ(block.cellColumn, -1);
  EXPECT_EQ(block.cellRow, -1);
  EXPECT_FALSE(block.HasImage());
  block.SetSize(2, 3);
  ExpectVec(block.GetPixelSize(), 0.2f, 0.3f);
}

// The slide moves exactly one step a frame along each axis and snaps once
// less than a step is left, then registers the block at its new cell.
TEST_F(WellBlockTest, ASlideArrivesOnceLessThanAStepIsLeft) {
  struct Case {
    float cell;
    float dt;
    std::vector<float> xs;  // the block's x after each update; it arrives on the last
  };
  const Case cases[] = {
      {0.05f, 0.1f, {0.05f}},
      {0.25f, 0.1f, {0.1f, 0.2f, 0.25f}},
      // Exactly a step left is not less than a step: one more update.
      {0.25f, 0.125f, {0.125f, 0.25f, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell << " " << c.dt);
    TestWell w;
    w.SetGeometry(4, 1, {0.0f, 0.0f}, {1.0f, 1.0f}, {c.cell, c.cell});
    TestBlock* block = w.Add(0, 0);
    EXPECT_EQ(block->MoveTo(1, 0), nullptr) << "the lookup's answer: nothing there";
    EXPECT_TRUE(block->moving);
    for (size_t i = 0; i < c.xs.size(); ++i) {
      const bool last = i + 1 == c.xs.size();
      EXPECT_EQ(block->Update(c.dt), !last) << i;
      EXPECT_NEAR(block->GetPixelPos().x, c.xs[i], 1e-5f) << i;
      EXPECT_EQ(w.GetBlock(1, 0) == block, last) << "registered only on arrival";
    }
    EXPECT_EQ(w.GetBlock(0, 0), nullptr);
    EXPECT_EQ(block->cellColumn, 1);
    ExpectVec(block->slideOffset, 0.0f, 0.0f);
  }
}

TEST_F(WellBlockTest, TheSlideIgnoresTheDrawOffsetAndFollowsTheSpeed) {
  Grid(4, 4, 0.25f);
  well_.slideSpeed = 0.5f;
  TestBlock* block = well_.Add(0, 3);
  block->drawOffset = {0.01f, 0.0f};
  block->MoveTo(1, 3);
  block->Update(0.1f);
  ExpectVec(block->GetPixelPos(), 0.05f + 0.01f, 0.75f);
  block->Update(0.3f);
  ExpectVec(block->GetPixelPos(), 0.2f + 0.01f, 0.75f);
  EXPECT_TRUE(block->moving);
  block->Update(0.2f);  // 0.05 left, less than the step of 0.1
  EXPECT_FALSE(block->moving);
  EXPECT_EQ(well_.GetBlock(1, 3), block);
  ExpectVec(block->GetPixelPos(), 0.25f + 0.01f, 0.75f);
}

TEST_F(WellBlockTest, MovingOntoAnotherBlocksAnchorChangesNothing) {
  Grid(4, 4, 0.1f);
  TestBlock* a = well_.Add(0, 0);
  TestBlock* b = well_.Add(1, 0);
  EXPECT_EQ(a->MoveTo(1, 0), b);
  EXPECT_FALSE(a->moving);
  int32_t column, row;
  a->GetCell(column, row);
  EXPECT_EQ(column, 0);
  // Onto its own cell: no slide.
  EXPECT_EQ(a->MoveTo(0, 0), a);
  EXPECT_FALSE(a->moving);
}

// Only the anchor cells under a block count, and only inside the well
// above its bottom row.
TEST_F(WellBlockTest, ABlockFallsOnlyWhenEveryAnchorUnderItIsEmpty) {
  Grid(5, 4, 0.1f);
  TestBlock* tall = well_.Add(3, 2, 1, 2);
  tall->Fall();
  EXPECT_FALSE(tall->moving) << "row 2 + height 2 is the bottom";
  well_.RemoveBlock(tall, true);
  TestBlock* low = well_.Add(3, 2);
  low->Fall();
  EXPECT_TRUE(low->moving);
  EXPECT_EQ(low->targetRow, 3);
  low->SetCell(3, 2);
  TestBlock* under = well_.Add(3, 3);
  low->Fall();
  EXPECT_FALSE(low->moving);
  // A two-wide block over one full and one empty anchor stays.
  TestBlock* wide = well_.Add(2, 1, 2, 1);
  wide->Fall();
  EXPECT_FALSE(wide->moving) << "(3, 2) is taken";
  well_.RemoveBlock(low, true);
  wide->Fall();
  EXPECT_TRUE(wide->moving);
  // The grid holds a wide block at its anchor alone.
  EXPECT_EQ(well_.GetBlock(3, 1), nullptr);
  EXPECT_EQ(well_.GetBlock(3, 3), under);
  // A block outside the grid or not placed never falls.
  TestBlock loose(&well_, "plain");
  loose.Fall();
  EXPECT_FALSE(loose.moving);
  TestBlock* edge = well_.Add(4, 0, 2, 1);
  edge->Fall();
  EXPECT_FALSE(edge->moving) << "column 4 + width 2 is beyond the well";
}

TEST_F(WellBlockTest, AnArrivingBlockSettlesAndFallsOn) {
  Grid(1, 4, 0.05f);
  TestBlock* block = well_.Add(0, 0);
  block->Fall();
  // Each arrival falls again at once until the bottom.
  for (int i = 0; i < 3; ++i) block->Update(0.1f);
  EXPECT_EQ(well_.GetBlock(0, 3), block);
  EXPECT_FALSE(block->moving);
  // The walk down a column finds no block at its end.
  well_.Add(0, 2);
  EXPECT_EQ(well_.GetBlock(0, 2)->PassDown(), nullptr);
}

TEST_F(WellBlockTest, TheTimerFiresEachTimeItRunsOut) {
  Grid(2, 2, 0.1f);
  TestBlock* block = well_.Add(0, 1);
  for (int i = 0; i < 10; ++i) block->Update(0.1f);
  EXPECT_EQ(block->timers, 0) << "inactive while its start is not above 0";
  block->timer = math::Counter(0.25f, 0.25f);
  const int expected[] = {0, 0, 1, 1, 1, 2};
  for (int i = 0; i < 6; ++i) {
    block->Update(0.1f);
    EXPECT_EQ(block->timers, expected[i]) << i;
  }
  EXPECT_NEAR(block->timer.remaining, 0.25f, 1e-5f) << "set back to the start value";
}

TEST_F(WellBlockTest, RemovalHooksComeOnceAndDiscardingIsQuiet) {
  Grid(2, 2, 0.1f);
  TestBlock* a = well_.Add(0, 0);
  a->FlagRemoved();
  a->FlagRemoved();
  EXPECT_EQ(a->removed, 1);
  EXPECT_EQ(a->state, BaseBlock::kStateRemoved);
  TestBlock* b = well_.Add(1, 0);
  b->Discard();
  b->FlagRemoved();
  EXPECT_EQ(b->removed, 0);
  EXPECT_EQ(b->state, BaseBlock::kStateDiscarded);
  b->Select();
  EXPECT_EQ(b->state, BaseBlock::kStateSelected);
  b->Deselect();
  EXPECT_EQ(b->state, BaseBlock::kStateNormal);
}

TEST_F(WellBlockTest, APixelPositionPutsTheBlockExactlyThereOffTheGrid) {
  well_.SetGeometry(5, 5, {0.1f, 0.2f}, {0.5f, 0.5f}, {0.1f, 0.1f});
  TestBlock block(&well_, "plain");
  block.SetPixelPos({0.37f, 0.41f});
  int32_t column, row;
  block.GetCell(column, row);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 2);
  ExpectVec(block.GetPixelPos(), 0.37f, 0.41f);
  EXPECT_EQ(well_.GetBlock(2, 2), nullptr) << "the grid is not told";
}

}  // namespace
