// The well's border and effects: the parts each neighbour mask gives (the
// sixteen orthogonal combinations, the edge pieces and their one odd
// order), the masks a border computes over a well of playable cells and
// what it draws, and the effect pool with its drift.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "puzzle/well_border.h"
#include "puzzle/well_sfx.h"
#include "ui/sprite_set.h"
#include "well_fixture.h"

namespace {

using well::WellBorder;
using well_test::ExpectVec;
using well_test::TestWell;
using well_test::WriteFile;

// The part suffixes of a mask, in order.
std::vector<std::string> Parts(uint8_t mask) {
  int32_t numbers[WellBorder::kMaxPartsPerCell];
  WellBorder::PartsFromMask(mask, numbers);
  static const char* const kNames[] = {"none",    "l",       "r",       "t",       "b",      "corner_tl",
                                       "corner_tr", "corner_bl", "corner_br", "u_l",    "u_r",     "u_t",
                                       "u_b",     "edge_tl", "edge_tr", "edge_bl", "edge_br", "closed"};
  std::vector<std::string> out;
  for (int32_t n : numbers)
    if (n) out.push_back(kNames[n]);
  return out;
}

using V = std::vector<std::string>;
constexpr uint8_t T = WellBorder::kTop, L = WellBorder::kLeft, R = WellBorder::kRight, B = WellBorder::kBottom;
constexpr uint8_t TL = WellBorder::kTopLeft, TR = WellBorder::kTopRight, BL = WellBorder::kBottomLeft,
                  BR = WellBorder::kBottomRight;

TEST(WellBorderParts, TheOrthogonalNeighboursChooseTheMainPiece) {
  struct Case {
    uint8_t mask;
    V parts;
  };
  const Case cases[] = {
      {0, {}},
      {T, {"t"}},
      {L, {"l"}},
      {R, {"r"}},
      {B, {"b"}},
      {T | L, {"corner_tl"}},
      {T | R, {"corner_tr"}},
      {L | B, {"corner_bl"}},
      {R | B, {"corner_br"}},
      {L | R, {"l", "r"}},
      {T | B, {"t", "b"}},
      {L | R | B, {"u_t"}},
      {T | L | B, {"u_r"}},
      {T | L | R, {"u_b"}},
      {T | R | B, {"u_l"}},
      {T | L | R | B, {"closed"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parts(c.mask), c.parts) << int(c.mask);
}

TEST(WellBorderParts, AnOpenCornerWithBothSidesClosedAddsAnEdge) {
  struct Case {
    uint8_t mask;
    V parts;
  };
  const Case cases[] = {
      {TL, {"edge_tl"}},
      {T | L | BR, {"corner_tl", "edge_br"}},
      {L | B | TR, {"corner_bl", "edge_tr"}},
      {L | B | TL, {"corner_bl"}},
      {0xFF, {"closed"}},
      {TL | TR | BL | BR, {"edge_tl", "edge_tr", "edge_bl", "edge_br"}},
      {TL | BR, {"edge_tl", "edge_br"}},
      {T | BL | BR, {"t", "edge_bl", "edge_br"}},
      {L | R | TL | BR, {"l", "r"}},
      // The one cell whose edges come in another order.
      {TR | BL | BR, {"edge_tr", "edge_br", "edge_bl"}},
      {TL | TR | BL, {"edge_tl", "edge_tr", "edge_bl"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parts(c.mask), c.parts) << int(c.mask);
  // No mask gives more than four parts.
  for (int mask = 0; mask < 256; ++mask) {
    int32_t numbers[WellBorder::kMaxPartsPerCell];
    WellBorder::PartsFromMask(static_cast<uint8_t>(mask), numbers);
    for (int32_t n : numbers) EXPECT_TRUE(n >= 0 && n <= WellBorder::kPartCount);
  }
}

// A border around the playable cells the test names; every other cell of
// the well carries border.
class TestBorder : public WellBorder {
 public:
  TestBorder(well::BaseWell* well, std::set<std::pair<int32_t, int32_t>> open)
      : WellBorder(well, "frame", 3), openCells(std::move(open)) {}
  bool IsBorderCell(int32_t column, int32_t row) override { return !openCells.count({column, row}); }
  bool IsOpenCell(int32_t column, int32_t row) override { return openCells.count({column, row}) > 0; }
  std::set<std::pair<int32_t, int32_t>> openCells;
};

class WellBorderTest : public well_test::WellTest {
 protected:
  void SetUp() override {
    WellTest::SetUp();
    // The parts are sprite entries named after the base name.
    WriteFile("frame.png", well_test::PngBytes(8, 8, 0xFF806040u));
    for (const char* part : {"l", "r", "t", "b", "corner_tl", "corner_tr", "corner_bl", "corner_br", "u_l", "u_r",
                             "u_t", "u_b", "edge_tl", "edge_tr", "edge_bl", "edge_br", "closed"})
      ui::SpriteSet::Instance().AddSprite(std::string("frame_") + part, "frame.png", 1, 0, false, false, 0, 0, false,
                                          0, false, false, 0, 0);
  }
  void TearDown() override {
    ui::SpriteSet::Instance().Clear();
    WellTest::TearDown();
  }
  // Quads drawn by the border.
  uint32_t DrawnParts(WellBorder& border) {
    Device().ClearRecord();
    border.Render();
    uint32_t quads = 0;
    for (const auto& draw : Device().Draws()) quads += draw.vertexCount / 6;
    return quads;
  }
};

TEST_F(WellBorderTest, TheBorderRingsThePlayableCells) {
  {
    TestBorder early(&well_, {});
    EXPECT_EQ(early.columns, 0) << "made before the well's grid";
    early.UpdateAllCells();
    EXPECT_EQ(DrawnParts(early), 0u);
  }
  well_.SetGeometry(4, 4, {0.1f, 0.1f}, {0.4f, 0.4f}, {0.1f, 0.1f});
  // The middle two by two cells are playable.
  TestBorder border(&well_, {{1, 1}, {2, 1}, {1, 2}, {2, 2}});
  EXPECT_TRUE(border.GetPart(5).HasImage());
  // Each part is one cell large.
  ExpectVec(border.GetPart(17).size, 0.1f, 0.1f);
  EXPECT_EQ(border.PartName(0), "none");
  EXPECT_EQ(border.PartName(18), "none");
  EXPECT_EQ(border.PartName(9), "u_l");
  border.UpdateAllCells();
  EXPECT_EQ(border.GetCell(0, 0)->mask, WellBorder::kBottomRight);
  EXPECT_EQ(border.GetCell(0, 0)->parts[0], 16);
  EXPECT_EQ(border.GetCell(1, 0)->mask, WellBorder::kBottom | WellBorder::kBottomRight);
  EXPECT_EQ(border.GetCell(0, 1)->mask, WellBorder::kRight | WellBorder::kBottomRight);
  EXPECT_EQ(border.GetCell(1, 1)->mask, 0) << "a playable cell carries no border";
  EXPECT_EQ(border.GetCell(4, 0), nullptr);
  // Corners one part each, sides one each: twelve cells.
  EXPECT_EQ(DrawnParts(border), 12u);
  // A cell whose mask becomes 0 keeps parts it never draws.
  border.openCells.clear();
  border.UpdateCell(0, 0);
  EXPECT_EQ(border.GetCell(0, 0)->mask, 0);
  EXPECT_EQ(border.GetCell(0, 0)->parts[0], 16);
  EXPECT_EQ(DrawnParts(border), 11u);
  border.UpdateCell(-1, 0);
  // Cells scrolled off the screen are not drawn.
  border.UpdateAllCells();
  border.openCells = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  border.UpdateAllCells();
  well_.scroll = {0.25f, 0.0f};
  EXPECT_EQ(DrawnParts(border), 12u - 4u) << "column 0 lies left of the screen";
}

TEST_F(WellBorderTest, ThePoolPlaysAtMostItsSizeAndEffectsSinkWhileTheyPlay) {
  // A four-frame strip at two frames a second: two seconds.
  WriteFile("burst.png", well_test::PngBytes(32, 8, 0xFFFFFFFFu));
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite("burst", "burst.png", 4, 2, false, false, 0, 0, false, 0, false,
                                                false, 4, 1),
            nullptr);
  well_.SetGeometry(4, 4, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.1f, 0.1f});
  auto list = std::make_unique<well::WellSFX>(1, &well_);
  auto* pool = new well::SimpleSFX(9, list.get(), "burst", 3, true, true);
  list->sets.emplace_back(pool);
  well_.SetEffects(std::move(list));
  math::Vec2 size;
  pool->GetImageSize(size);
  ExpectVec(size, 8.0f / 800.0f, 8.0f / 600.0f);
  for (int i = 0; i < 4; ++i) pool->Spawn({0.1f * static_cast<float>(i), 0.2f}, {0.05f, 0.05f}, 0xFF00FF00u);
  EXPECT_EQ(pool->GetActiveCount(), 3);
  EXPECT_TRUE(pool->GetEntry(0).sprite.additive);
  // The board ticks its effects: each sinks half a unit a second until its
  // animation ends.
  for (int i = 0; i < 2; ++i) well_.Tick(0.25f);
  EXPECT_NEAR(pool->GetEntry(1).position.y, 0.45f, 1e-5f);
  for (int i = 0; i < 5; ++i) well_.Tick(0.25f);
  EXPECT_EQ(pool->GetActiveCount(), 3);
  EXPECT_NEAR(pool->GetEntry(0).position.y, 0.2f + 0.875f, 1e-5f);
  well_.Tick(0.25f);
  EXPECT_EQ(pool->GetActiveCount(), 0) << "two seconds played";
  EXPECT_NEAR(pool->GetEntry(0).position.y, 0.2f + 1.0f, 1e-5f);
  // Drawn through the board, untinted, at its offset.
  pool->Spawn({0.3f, 0.3f}, {0.1f, 0.1f}, 0xFF00FF00u);
  well_.GetEffects()->offset = {0.1f, 0.0f};
  Device().ClearRecord();
  well_.Render();
  ASSERT_EQ(Device().Draws().size(), 1u);
  EXPECT_EQ(Device().Draws()[0].Vertex(0).color, 0xFFFFFFFFu);
  EXPECT_NEAR(Device().Draws()[0].Vertex(0).x, 0.2f * 800.0f, 1.0f);
  // An empty pool spawns nothing.
  well::SimpleSFX none(0, well_.GetEffects(), "burst", -2, false, false);
  none.Spawn({0.0f, 0.0f}, {0.1f, 0.1f}, 0);
  EXPECT_EQ(none.GetActiveCount(), 0);
}

}  // namespace
