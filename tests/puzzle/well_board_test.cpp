// The well board: cells and positions, lookups at anchor cells, the step
// every 0.05 s with gravity and the delayed placements in due order, the
// removal pass against the end-of-tick sweep, the snapshot, swapping, the
// scroll window that draws only the cells near the view, clipping at the
// view's edge, the decorations' two passes, and blocks that would break the
// grid kept out of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/log_capture.h"
#include "puzzle/well_sfx.h"
#include "well_fixture.h"

namespace {

using well::BaseBlock;
using well::Cell;
using well_test::ExpectVec;
using well_test::TestBlock;
using well_test::TestWell;
using well_test::WriteFile;

class WellBoardTest : public well_test::WellTest {
 protected:
};

TEST_F(WellBoardTest, CellsAndPositionsTruncateTowardZero) {
  well_.SetGeometry(5, 4, {0.5f, 0.25f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  well_.scroll = {0.0f, 0.25f};
  ExpectVec(well_.CellToPixel(2, 1), 1.0f, 0.25f);
  EXPECT_EQ(well_.PixelToCell({0.125f, 0.5f}), (Cell{-1, 2})) << "-1.5 truncates to -1";
  ExpectVec(well_.CellSize(2, 3), 0.5f, 0.75f);
  EXPECT_EQ(well_.CellIndex(4, 3), 19);
  testing_util::LogCapture log;
  EXPECT_EQ(well_.CellIndex(5, 0), 0) << "outside the grid maps to cell 0";
  EXPECT_EQ(log.Count("--- PROGRAMMER ASSERT!!! ---"), 1u);
  // A cell size of 0 gives no endless cell number.
  well_.cellSize = {0.0f, 0.0f};
  const Cell far = well_.PixelToCell({0.7f, 0.0f});
  EXPECT_EQ(far.column, INT32_MAX);
}

TEST_F(WellBoardTest, LookupsFindBlocksAtTheirAnchorCellOnly) {
  {
    testing_util::LogCapture log;
    EXPECT_EQ(well_.GetBlock(0, 0), nullptr);
    EXPECT_EQ(well_.GetBlockByIndex(0), nullptr);
    EXPECT_EQ(log.Count("Not valid well: no blocks found!"), 2u);
    EXPECT_TRUE(log.Contains("Not valid well: no blocks found!", MSG_ERROR));
    well_.Render();  // nothing to draw before the grid exists
  }
  well_.SetGeometry(6, 6, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.1f, 0.1f});
  TestBlock* big = well_.Add(4, 4, 2, 2, "green");
  EXPECT_EQ(well_.GetBlock(4, 4), big);
  EXPECT_EQ(well_.GetBlock(5, 5), nullptr);
  EXPECT_EQ(well_.GetBlockAtPos({0.45f, 0.49f}), big);
  EXPECT_EQ(well_.GetBlock(6, 0), nullptr);
  EXPECT_EQ(well_.GetBlock(-1, 0), nullptr);
  EXPECT_EQ(big->placed, 1);

  TestWell small;
  small.SetGeometry(3, 3, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.1f, 0.1f});
  TestBlock* b = small.Add(1, 2);
  EXPECT_EQ(small.GetBlockByIndex(7), b);
  EXPECT_EQ(small.GetBlockByIndex(9), nullptr);
  EXPECT_EQ(small.GetBlockByIndex(-1), nullptr);
  EXPECT_EQ(small.CellIndexOfBlock(b), 7);
  EXPECT_EQ(small.CellIndexOfBlock(nullptr), 0);
}

TEST_F(WellBoardTest, CollectingByColourRectangleAndFreeArea) {
  well_.SetGeometry(4, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  TestBlock* red = well_.Add(0, 3);
  TestBlock* any = well_.Add(1, 3, 1, 1, "any");
  TestBlock* red2 = well_.Add(2, 1, 2, 2);
  std::vector<BaseBlock*> list;
  well_.CollectBlocksOfColor(well::kColorRed, list);
  EXPECT_EQ(list, (std::vector<BaseBlock*>{red2, red})) << "cell order; the wildcard is no red";
  list.clear();
  well_.CollectAllBlocks(list);
  EXPECT_EQ(list, (std::vector<BaseBlock*>{red, any, red2})) << "column by column, top to bottom";
  // A block sliding away from its cell to one inside the rectangle is left
  // out where it was found.
  red->MoveTo(0, 2);
  list.clear();
  well_.CollectBlocksInRect(0, 0, 3, 3, list);
  EXPECT_EQ(list, (std::vector<BaseBlock*>{any, red2}));
  EXPECT_TRUE(well_.IsAreaFree(0, 0, 2, 2));
  EXPECT_FALSE(well_.IsAreaFree(2, 1, 1, 1));
  EXPECT_FALSE(well_.IsAreaFree(3, 0, 2, 1)) << "beyond the right edge";
  EXPECT_FALSE(well_.IsAreaFree(0, 0, 1, INT32_MAX));
}

// Gravity and the delayed placements run on a fixed step: at most one step
// a tick, every 0.05 s, whatever the frame time.
TEST_F(WellBoardTest, TheStepRunsEveryFiftiethOfASecondAtMostOncePerTick) {
  well_.SetGeometry(2, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  int steps = 0;
  for (int tick = 1; tick <= 6; ++tick) {
    const int before = well_.changed;
    well_.Tick(0.02f);
    if (well_.changed > before) ++steps;
    EXPECT_EQ(steps, tick >= 6 ? 2 : tick >= 3 ? 1 : 0) << tick;
  }
  const int before = well_.changed;
  well_.Tick(0.5f);
  EXPECT_EQ(well_.changed, before + 1);
  EXPECT_NEAR(well_.stepTimer.remaining, 0.05f, 1e-6f);
  EXPECT_NEAR(well_.elapsed, 0.62f, 1e-5f);
}

TEST_F(WellBoardTest, GravityDropsBlocksAndTheBoardSettlesOnce) {
  well_.SetGeometry(1, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.05f, 0.05f});
  TestBlock* top = well_.Add(0, 0);
  TestBlock* bottom = well_.Add(0, 3);
  well_.Tick(0.06f);  // the step starts the fall
  EXPECT_TRUE(top->moving);
  for (int i = 0; i < 20; ++i) well_.Tick(0.06f);
  EXPECT_EQ(well_.GetBlock(0, 2), top);
  EXPECT_EQ(well_.GetBlock(0, 3), bottom);
  EXPECT_EQ(well_.settled, 1);
  EXPECT_FALSE(well_.busy);
  // Without gravity nothing falls.
  well_.gravity = false;
  well_.RemoveBlock(bottom, true);
  for (int i = 0; i < 5; ++i) well_.Tick(0.06f);
  EXPECT_EQ(well_.GetBlock(0, 2), top);
}

TEST_F(WellBoardTest, DelayedPlacementsComeInDueOrderOnTheStep) {
  well_.SetGeometry(4, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  well_.gravity = false;
  auto make = [&](const char* colour) {
    return static_cast<TestBlock*>(well_.CreateBlock("plain", colour, 0, 0, 1, 1));
  };
  TestBlock* now = make("blue");
  well_.ScheduleOrPlace(now, 3, 3, 0.0f);
  EXPECT_EQ(well_.GetBlock(3, 3), now) << "no delay places at once";
  EXPECT_FALSE(well_.busy);
  TestBlock* late = make("green");
  TestBlock* early = make("red");
  TestBlock* middle = make("yellow");
  TestBlock* alsoEarly = make("pink");
  well_.ScheduleOrPlace(late, 0, 0, 0.30f);
  well_.ScheduleOrPlace(early, 1, 0, 0.02f);
  well_.ScheduleOrPlace(middle, 2, 0, 0.12f);
  well_.ScheduleOrPlace(alsoEarly, 3, 0, 0.04f);
  EXPECT_TRUE(well_.busy);
  EXPECT_EQ(well_.GetPending().size(), 4u);
  // Nothing is due before its time, even on a step.
  well_.Tick(0.06f);
  EXPECT_EQ(well_.GetPending().size(), 4u);
  PassTime(0.05);
  const int changedBefore = well_.changed;
  well_.Tick(0.06f);
  // Both that were due are placed on this one step, the earlier first.
  EXPECT_EQ(well_.GetBlock(1, 0), early);
  EXPECT_EQ(well_.GetBlock(3, 0), alsoEarly);
  EXPECT_EQ(well_.GetBlock(2, 0), nullptr);
  EXPECT_EQ(well_.changed, changedBefore + 3) << "one for each placement and one for the step";
  EXPECT_EQ(well_.GetPending().back().block, middle);
  PassTime(0.1);
  well_.Tick(0.06f);
  EXPECT_EQ(well_.GetBlock(2, 0), middle);
  PassTime(0.2);
  well_.Tick(0.06f);
  EXPECT_EQ(well_.GetBlock(0, 0), late);
  EXPECT_TRUE(well_.GetPending().empty());
}

// A removed block leaves its cell in the very tick after the flag: through
// the removal pass (with its hooks) when the step runs, else through the
// sweep at the end of the tick (without them). Either way the board keeps
// it until it goes.
TEST_F(WellBoardTest, TheRemovalPassAndTheSweepBothEmptyTheCell) {
  well_.SetGeometry(3, 3, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  well_.gravity = false;
  TestBlock* swept = well_.Add(0, 2);
  swept->FlagRemoved();
  well_.Tick(0.01f);  // no step in this tick
  EXPECT_EQ(well_.GetBlock(0, 2), nullptr);
  EXPECT_EQ(swept->removed, 1) << "only the flag's";
  EXPECT_EQ(swept->takenOut, 0);
  EXPECT_EQ(well_.removedBlocks, std::vector<BaseBlock*>{swept});

  TestBlock* passed = well_.Add(1, 2);
  TestBlock* discarded = well_.Add(2, 2);
  passed->FlagRemoved();
  discarded->Discard();
  const int changedBefore = well_.changed;
  well_.Tick(0.05f);  // the step runs
  EXPECT_EQ(well_.GetBlock(1, 2), nullptr);
  EXPECT_EQ(well_.GetBlock(2, 2), nullptr);
  EXPECT_EQ(passed->removed, 2) << "once when flagged, once when taken out";
  EXPECT_EQ(passed->takenOut, 1);
  EXPECT_EQ(discarded->removed, 0);
  EXPECT_EQ(discarded->takenOut, 1);
  EXPECT_EQ(well_.changed, changedBefore + 3) << "one per block taken out and one for the step";
  EXPECT_EQ(well_.removedBlocks.size(), 3u);
}

TEST_F(WellBoardTest, MoreThanThreeHundredBlocksGoInOnePass) {
  well_.SetGeometry(20, 20, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.05f, 0.05f});
  std::vector<TestBlock*> blocks;
  for (int32_t c = 0; c < 20; ++c)
    for (int32_t r = 0; r < 20; ++r) blocks.push_back(well_.Add(c, r));
  for (TestBlock* b : blocks) b->FlagRemoved();
  well_.RemoveDeadBlocks();
  for (TestBlock* b : blocks) ASSERT_EQ(b->takenOut, 1);
  std::vector<BaseBlock*> left;
  well_.CollectAllBlocks(left);
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(well_.removedBlocks.size(), 400u);
}

TEST_F(WellBoardTest, SnapshotAndRestoreBuildTheBlocksAgain) {
  well_.SetGeometry(4, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  well_.Add(0, 3, 1, 1, "blue");
  well_.Add(1, 2, 2, 2, "any");
  well_.Add(3, 0, 1, 1, "red", "ghost");
  well_.Snapshot();
  ASSERT_EQ(well_.GetSnapshot().size(), 3u);
  // In cell order: (3, 0), (1, 2), (0, 3).
  const auto& big = well_.GetSnapshot()[1];
  EXPECT_EQ(big.column, 1);
  EXPECT_EQ(big.row, 2);
  EXPECT_EQ(big.columns, 2);
  EXPECT_EQ(big.kind, "plain");
  EXPECT_EQ(well_.GetSnapshot()[2].colour, well::kColorBlue);
  // The play goes on: blocks go, others come.
  well_.RemoveBlock(well_.GetBlock(0, 3), true);
  well_.Add(0, 0, 1, 1, "lime");
  well_.made.clear();
  well_.Restore();
  std::vector<BaseBlock*> blocks;
  well_.CollectAllBlocks(blocks);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(well_.GetBlock(0, 0), nullptr);
  ASSERT_NE(well_.GetBlock(0, 3), nullptr);
  EXPECT_EQ(well_.GetBlock(0, 3)->colour, well::kColorBlue);
  BaseBlock* rebuilt = well_.GetBlock(1, 2);
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(rebuilt->width, 2);
  EXPECT_EQ(rebuilt->colour, well::kColorAny);
  EXPECT_EQ(well_.GetBlock(3, 0)->GetKindName(), "ghost");
  ASSERT_EQ(well_.made.size(), 3u);
  EXPECT_EQ(well_.made[1].colour, "any");
}

TEST_F(WellBoardTest, SwappedBlocksTakeEachOthersCellAndSettle) {
  well_.SetGeometry(2, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  TestBlock* a = well_.Add(0, 3);
  TestBlock* b = well_.Add(1, 1);
  well_.SwapBlocks(a, b);
  EXPECT_EQ(well_.GetBlock(0, 3), b);
  EXPECT_EQ(well_.GetBlock(1, 1), a);
  EXPECT_EQ(b->cellColumn, 0);
  // a now hangs over an empty cell and starts to fall; b stands on the bottom.
  EXPECT_TRUE(a->moving);
  EXPECT_EQ(a->targetRow, 2);
  EXPECT_FALSE(b->moving);
  well_.SwapBlocks(a, nullptr);
  EXPECT_EQ(well_.GetBlock(1, 1), a);
  // A block whose cell lies outside the grid is not swapped.
  testing_util::LogCapture log;
  TestBlock loose(&well_, "plain");
  loose.SetCell(7, 7);
  well_.SwapBlocks(&loose, b);
  EXPECT_EQ(well_.GetBlock(0, 3), b);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
}

// A placement outside the grid, or onto a cell that holds a block, would
// lose a block; the board keeps the lost one with the taken-out blocks.
TEST_F(WellBoardTest, BlocksThatWouldBreakTheGridAreKeptOutOfIt) {
  well_.SetGeometry(3, 3, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  TestBlock* corner = well_.Add(0, 0);
  testing_util::LogCapture log;
  TestBlock* outside = well_.Add(5, 1);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
  EXPECT_EQ(well_.GetBlock(0, 0), corner) << "cell 0 keeps its block";
  EXPECT_EQ(outside->state, BaseBlock::kStateDiscarded);
  TestBlock* over = well_.Add(0, 0, 1, 1, "blue");
  EXPECT_EQ(well_.GetBlock(0, 0), over);
  EXPECT_EQ(corner->state, BaseBlock::kStateDiscarded);
  EXPECT_EQ(well_.removedBlocks, (std::vector<BaseBlock*>{outside, corner}));
  // A slide arriving on a cell that a placement took meanwhile.
  TestBlock* slider = well_.Add(1, 2);
  slider->MoveTo(2, 2);
  TestBlock* taker = well_.Add(2, 2);
  for (int i = 0; i < 4; ++i) slider->Update(0.1f);
  EXPECT_EQ(well_.GetBlock(2, 2), slider);
  EXPECT_EQ(well_.GetBlock(1, 2), nullptr);
  EXPECT_EQ(well_.removedBlocks.back(), taker);
  // Everything, also the blocks still waiting, goes with the board (the
  // sanitizer build sees a leak or a double free).
  well_.ScheduleOrPlace(well_.CreateBlock("plain", "red", 1, 1, 1, 1), 1, 1, 5.0f);
}

TEST_F(WellBoardTest, ScrollingStopsAtTheGridsEdges) {
  well_.SetGeometry(5, 5, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  well_.SetScroll({-1.0f, 5.0f});
  ExpectVec(well_.scroll, 0.0f, 0.25f);
  well_.SetGeometry(2, 2, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  well_.SetScroll({0.3f, 0.3f});
  // A grid smaller than the view does not scroll.
  ExpectVec(well_.scroll, 0.0f, 0.0f);
}

// Drawing visits only the cells near the visible window, whatever the size
// of the well.
TEST_F(WellBoardTest, OnlyTheCellsNearTheWindowAreDrawn) {
  well_.SetGeometry(20, 20, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.1f, 0.1f});
  for (int32_t c = 0; c < 20; ++c)
    for (int32_t r = 0; r < 20; ++r) well_.Add(c, r);
  auto drawnRange = [&](bool queued) {
    TestBlock::drawnCells.clear();
    queued ? well_.RenderQueued() : well_.Render();
    std::set<int32_t> columns, rows;
    for (const Cell& cell : TestBlock::drawnCells) {
      columns.insert(cell.column);
      rows.insert(cell.row);
    }
    return std::vector<int32_t>{*columns.begin(), *columns.rbegin(), *rows.begin(), *rows.rbegin()};
  };
  well_.SetScroll({0.55f, 0.0f});
  EXPECT_EQ(drawnRange(false), (std::vector<int32_t>{2, 14, 0, 9}));
  EXPECT_EQ(TestBlock::drawnCells.size(), 13u * 10u);
  well_.SetScroll({0.25f, 0.0f});
  EXPECT_EQ(drawnRange(false), (std::vector<int32_t>{0, 11, 0, 9}));
  well_.SetScroll({0.55f, 0.95f});
  EXPECT_EQ(drawnRange(false), (std::vector<int32_t>{2, 14, 6, 18}));
  // The batched drawing reaches one cell further each way.
  EXPECT_EQ(drawnRange(true), (std::vector<int32_t>{2, 15, 6, 19}));
}

TEST_F(WellBoardTest, AMarginBlockEndingBeforeTheWindowBothWaysIsNotDrawn) {
  well_.SetGeometry(20, 20, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.1f, 0.1f});
  well_.Add(2, 2);        // ends at (3, 3), before the window's (5, 5)
  well_.Add(6, 2);        // in the window's columns
  well_.Add(2, 3, 3, 1);  // reaches column 5
  well_.Add(1, 1, 1, 1, "red", "ghost");  // no picture
  well_.SetScroll({0.55f, 0.55f});
  well_.Render();
  EXPECT_EQ(TestBlock::drawnCells, (std::vector<Cell>{{2, 3}, {6, 2}}));
}

// Blocks are cut at the view's edges, directly and through the queues.
TEST_F(WellBoardTest, BlocksAreCutToTheView) {
  well_.SetGeometry(8, 1, {0.1f, 0.1f}, {0.3f, 0.3f}, {0.1f, 0.1f});
  well_.Add(0, 0);
  well_.Add(1, 0);
  well_.SetScroll({0.05f, 0.0f});
  for (bool queued : {false, true}) {
    SCOPED_TRACE(queued);
    Device().ClearRecord();
    queued ? well_.RenderQueued() : well_.Render();
    float minX = 1e9f, maxX = -1e9f;
    uint32_t vertices = 0;
    for (const auto& draw : Device().Draws())
      for (uint32_t i = 0; i < draw.vertexCount; ++i) {
        minX = std::min(minX, draw.Vertex(i).x);
        maxX = std::max(maxX, draw.Vertex(i).x);
        ++vertices;
      }
    EXPECT_EQ(vertices, 12u);
    // Column 0 lies at 0.05 .. 0.15 and is cut at the view's left, 0.1.
    EXPECT_NEAR(minX, 0.1f * 800.0f, 1.0f);
    EXPECT_NEAR(maxX, 0.25f * 800.0f, 1.0f);
  }
}

TEST_F(WellBoardTest, DecorationsDrawBehindAndInFrontByLayer) {
  WriteFile("deco_a.png", well_test::PngBytes(8, 8, 0xFFFF0000u));
  WriteFile("deco_b.png", well_test::PngBytes(8, 8, 0xFF00FF00u));
  well_.SetGeometry(4, 4, {0.0f, 0.0f}, {0.5f, 0.5f}, {0.1f, 0.1f});
  auto* a = well_.AddDecoration("deco_a.png", 0, 0, 9, 9, {0.01f, 0.0f}, 3, 0);
  auto* b = well_.AddDecoration("deco_b.png", 1, 0, 0, 0, {0.0f, 0.0f}, 0, 1);
  auto* c = well_.AddDecoration("deco_a.png", 2, 0, 0, 0, {0.0f, 0.0f}, 3, 0);
  auto* d = well_.AddDecoration("deco_b.png", 3, 0, 0, 0, {0.0f, 0.0f}, -4, 0);
  EXPECT_EQ(d->layer, 0);
  EXPECT_EQ(b->sprite.orientation, 1u);
  ExpectVec(a->GetPixelPos(), 0.01f, 0.0f);
  // Higher layers first, the order of adding kept within one.
  EXPECT_EQ(well_.GetDecorations(), (std::vector<well::BaseDecoration*>{a, c, b, d}));
  auto drawnQuads = [&](bool back) {
    Device().ClearRecord();
    well_.RenderDecorations(back);
    uint32_t quads = 0;
    for (const auto& draw : Device().Draws()) quads += draw.vertexCount / 6;
    return quads;
  };
  EXPECT_EQ(drawnQuads(true), 2u);
  EXPECT_EQ(drawnQuads(false), 2u);
  // Past the view's far corner a decoration is not drawn.
  c->SetPixelPos({0.75f, 0.2f});
  EXPECT_EQ(c->column, 7);
  EXPECT_EQ(drawnQuads(false), 1u);
}

TEST_F(WellBoardTest, AWellWithEffectsAndBlocksGoesCleanly) {
  auto well = std::make_unique<TestWell>();
  well->SetGeometry(3, 3, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.25f});
  auto effects = std::make_unique<well::WellSFX>(1, well.get());
  effects->sets.push_back(std::make_unique<well::SimpleSFX>(0, effects.get(), "block.png", 2, true, false));
  well::WellSFX* list = effects.get();
  well->SetEffects(std::move(effects));
  EXPECT_EQ(well->GetEffects(), list);
  well->Add(0, 2)->FlagRemoved();
  well->Add(1, 2);
  well->AddDecoration("block.png", 0, 0, 1, 1, {0.0f, 0.0f}, 1, 0);
  well->Tick(0.01f);
  well->Render();
  well.reset();
}

}  // namespace
