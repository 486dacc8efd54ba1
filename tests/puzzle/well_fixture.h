#pragma once
// A well board on the recording renderer at 800 x 600, in a fresh working
// folder holding a block picture, with a block kind and a scrolling well
// of the test's own: the kind counts its hooks and notes where it is
// drawn, the well makes blocks by kind name ("plain" has the picture,
// "ghost" has none, "nothing" is not made) and counts its own hooks. The
// frame timer runs on the renderer's fake clock, moved by the test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/anim_fixture.h"
#include "core/timer.h"
#include "puzzle/game_scroll_well.h"
#include "puzzle/well_block.h"

namespace well_test {

using anim_test::ExpectVec;
using anim_test::PngBytes;
using anim_test::ReadFile;
using anim_test::WriteFile;

class TestBlock : public well::BaseBlock {
 public:
  TestBlock(well::BaseWell* owner, std::string kindName) : BaseBlock(owner), kind(std::move(kindName)) {}
  void LoadVisual() override {
    if (kind == "plain") sprite.Load("block.png", {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  }
  std::string GetKindName() const override { return kind; }
  void OnPlaced() override { ++placed; }
  void OnRemoved() override { ++removed; }
  void OnTakenOut() override { ++takenOut; }
  void OnTimer() override { ++timers; }
  void RenderClippedAt(const math::Vec2& position, const math::Vec2& clipMin, const math::Vec2& clipMax) override {
    drawnCells.push_back({cellColumn, cellRow});
    BaseBlock::RenderClippedAt(position, clipMin, clipMax);
  }
  void QueueRenderClipped(ui::UIObjEdgeQueue& queue, ui::UIObjEdgeQueue& overlay, const math::Vec2& clipMin,
                          const math::Vec2& clipMax) override {
    drawnCells.push_back({cellColumn, cellRow});
    BaseBlock::QueueRenderClipped(queue, overlay, clipMin, clipMax);
  }

  std::string kind;
  int placed = 0;
  int removed = 0;
  int takenOut = 0;
  int timers = 0;
  // Shared by every block of a test, in drawing order.
  static inline std::vector<well::Cell> drawnCells;
};

class TestWell : public well::GameScrollWell {
 public:
  TestWell() : GameScrollWell(7) {}

  well::BaseBlock* CreateBlock(const std::string& kind, const std::string& colour, int32_t column, int32_t row,
                               int32_t columnCount, int32_t rowCount) override {
    made.push_back({kind, colour, column, row, columnCount, rowCount});
    if (kind == "nothing") return nullptr;
    auto* block = new TestBlock(this, kind);
    block->SetColor(well::BlockColorFromName(colour));
    block->SetSize(columnCount > 0 ? columnCount : 1, rowCount > 0 ? rowCount : 1);
    block->LoadVisual();
    return block;
  }
  void RemoveBlock(well::BaseBlock* block, bool destroy) override {
    int32_t column, row;
    block->GetCell(column, row);
    if (GetBlock(column, row) == block) CellAt(column, row) = nullptr;
    if (destroy) DeleteBlock(block);
  }
  void OnSettled() override { ++settled; }
  void OnChanged() override { ++changed; }

  // A block of the kind placed at once at the cell.
  TestBlock* Add(int32_t column, int32_t row, int32_t columnCount = 1, int32_t rowCount = 1,
                 const char* colour = "red", const char* kind = "plain") {
    auto* block = static_cast<TestBlock*>(CreateBlock(kind, colour, column, row, columnCount, rowCount));
    PutBlock(block, column, row);
    return block;
  }

  struct Made {
    std::string kind, colour;
    int32_t column, row, columns, rows;
  };
  std::vector<Made> made;
  int settled = 0;
  int changed = 0;
};

class WellTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    WriteFile("block.png", PngBytes(16, 16, 0xFF3060C0u));
    TestBlock::drawnCells.clear();
    // The first tick on this clock only starts the timer's count.
    util::Timer::Instance().Tick();
  }
  void TearDown() override {
    TestBlock::drawnCells.clear();
    // The blocks' pictures belong to the renderer that goes next.
    owned_.reset();
    RendererTest::TearDown();
  }

  // The frame timer's running time moves on by the seconds.
  void PassTime(double seconds) {
    clock_.Advance(seconds);
    util::Timer::Instance().Tick();
  }
  static float Now() { return util::Timer::Instance().GetTotalTime(); }

  gfx_test::WorkingFolder folder_;
  std::unique_ptr<TestWell> owned_ = std::make_unique<TestWell>();
  // The test's well.
  TestWell& well_ = *owned_;
};

}  // namespace well_test
