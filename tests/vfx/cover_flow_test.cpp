// The cover-flow image row: the layout targets of the current and the side
// entries, whole and partial movement, the scroll and corner motion, hit
// tests, the drawing order, and each entry's 10 x 4 grid with its mirror
// image's greys, through the recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui/widgets/vfx_scroll_data.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

class CoverFlowTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    vfx_test::WriteFile("cover.png", vfx_test::PngOf(8, 8, std::vector<uint32_t>(64, 0xFF808080u)));
    row_.spacing = 0.1f;
    row_.entrySize = {0.2f, 0.3f};
  }

  void Fill(int n) {
    for (int i = 0; i < n; ++i) row_.AddImage("cover.png");
  }
  // Lands every corner on its target.
  void Settle() {
    for (int i = 0; i < 20; ++i) row_.Update(1.0f);
  }

  vfx::VFXScrollData row_;
};

TEST_F(CoverFlowTest, TheDefaultsComeFromTheScreen) {
  vfx::VFXScrollData row;
  EXPECT_FLOAT_EQ(row.spacing, 200.0f / 800.0f);
  ExpectVec(row.entrySize, 512.0f / 800.0f, 512.0f / 600.0f);
  EXPECT_EQ(row.cornerSpeed, 5.0f);
  EXPECT_EQ(row.scrollSpeed, 5.0f);
  EXPECT_FALSE(row.partialMovement);
  EXPECT_EQ(row.FindCurrent(), -1) << "an empty row";
  EXPECT_EQ(row.HitTest({0.5f, 0.5f}), -1);
}

TEST_F(CoverFlowTest, TheCurrentEntryIsFlatAndTheOthersStandSlantedOnEitherSide) {
  Fill(5);
  row_.SetTarget(2.0f);
  Settle();
  EXPECT_EQ(row_.FindCurrent(), 2);
  // Centre (0.5, 0.5); w 0.2, h 0.3; top 0.35; sides 0.1 wide, short
  // edges 0.15 tall from 0.425.
  struct Case {
    int32_t index;
    int32_t placement;
    Vec2 targets[4];
  };
  const Case cases[] = {
      {2, vfx::VFXScrollEntry::kCurrent, {{0.4f, 0.35f}, {0.4f, 0.65f}, {0.6f, 0.65f}, {0.6f, 0.35f}}},
      {1, vfx::VFXScrollEntry::kRight, {{0.6f, 0.425f}, {0.6f, 0.575f}, {0.7f, 0.65f}, {0.7f, 0.35f}}},
      {0, vfx::VFXScrollEntry::kRight, {{0.7f, 0.425f}, {0.7f, 0.575f}, {0.8f, 0.65f}, {0.8f, 0.35f}}},
      {3, vfx::VFXScrollEntry::kLeft, {{0.3f, 0.35f}, {0.3f, 0.65f}, {0.4f, 0.575f}, {0.4f, 0.425f}}},
      {4, vfx::VFXScrollEntry::kLeft, {{0.2f, 0.35f}, {0.2f, 0.65f}, {0.3f, 0.575f}, {0.3f, 0.425f}}},
  };
  for (const Case& c : cases) {
    const vfx::VFXScrollEntry* e = row_.GetEntry(c.index);
    EXPECT_EQ(e->placement, c.placement) << c.index;
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(e->targets[k].x, c.targets[k].x, 1e-5f) << c.index << " corner " << k;
      EXPECT_NEAR(e->targets[k].y, c.targets[k].y, 1e-5f) << c.index << " corner " << k;
      EXPECT_EQ(e->corners[k], e->targets[k]) << "settled";
    }
  }
}

TEST_F(CoverFlowTest, PartialMovementRestsBetweenEntriesAndShiftsTheRow) {
  Fill(5);
  row_.SetTarget(2.3f);
  EXPECT_EQ(row_.GetTarget(), 3.0f) << "whole entries only";
  row_.partialMovement = true;
  row_.SetTarget(2.3f);
  EXPECT_FLOAT_EQ(row_.GetTarget(), 2.3f);
  struct Case {
    float position;
    int32_t current;
    float shift;  // of the current entry's left edge from 0.4
  };
  for (const Case& c : {Case{2.3f, 2, 0.03f}, Case{2.7f, 3, -0.03f}}) {
    row_.SetTarget(c.position);
    Settle();
    EXPECT_EQ(row_.FindCurrent(), c.current) << c.position;
    EXPECT_NEAR(row_.GetEntry(c.current)->targets[0].x, 0.4f + c.shift, 1e-5f) << c.position;
  }
}

TEST_F(CoverFlowTest, ThePositionAndTheCornersChaseTheirTargetsAtTheirSpeeds) {
  Fill(4);
  row_.SetTarget(3.0f);
  row_.Update(0.1f);
  EXPECT_FLOAT_EQ(row_.GetPosition(), 0.5f) << "5 entries a second";
  row_.SetTarget(0.7f);
  row_.partialMovement = true;
  row_.SetTarget(0.7f);
  row_.Update(0.1f);
  EXPECT_FLOAT_EQ(row_.GetPosition(), 0.7f) << "nearer than a step: onto the target";
  // A new entry flies in from (0, 0): after t seconds its corner has moved
  // 5 t toward its target, and lands after distance / 5.
  vfx::VFXScrollData row;
  row.entrySize = {0.2f, 0.3f};
  row.AddImage("cover.png");
  const vfx::VFXScrollEntry* e = row.GetEntry(0);
  EXPECT_EQ(e->corners[0], Vec2(0.0f, 0.0f));
  const float distance = e->targets[0].Length();
  row.Update(0.05f);
  EXPECT_NEAR(e->corners[0].Length(), 0.25f, 1e-5f);
  row.Update(distance / 5.0f - 0.05f + 1e-4f);
  EXPECT_EQ(e->corners[0], e->targets[0]);
}

TEST_F(CoverFlowTest, AHitTestTriesTheCurrentEntryFirstThenTheRowInOrder) {
  Fill(4);
  row_.spacing = 0.02f;  // the side entries overlap each other and the current one
  row_.SetTarget(2.0f);
  Settle();
  // 0.61 lies in entry 1 (0.52..0.62) and entry 0 (0.54..0.64); 0.59 in the
  // current entry too.
  EXPECT_EQ(row_.HitTest({0.59f, 0.5f}), 2);
  EXPECT_EQ(row_.HitTest({0.61f, 0.5f}), 0) << "the earlier of the two in the list";
  EXPECT_EQ(row_.HitTest({0.63f, 0.5f}), 0);
  EXPECT_EQ(row_.HitTest({0.5f, 0.9f}), -1) << "below every entry";
  EXPECT_EQ(row_.HitTest({0.6f, 0.35f}), 2) << "edges count";
}

TEST_F(CoverFlowTest, TheFarthestEntriesAreDrawnFirstAndTheCurrentOneLast) {
  Fill(5);
  row_.SetTarget(2.0f);
  Settle();
  Device().ClearRecord();
  row_.Render({0, 0}, 1.0f);
  // Two draws per entry (picture, mirror); order by the picture's left x.
  ASSERT_EQ(Draws().size(), 10u);
  std::vector<float> lefts;
  for (size_t i = 0; i < Draws().size(); i += 2) lefts.push_back(Draws()[i].Vertex(0).x);
  // Entries 0, 1 (right, list order), then 4, 3 (left, last first), then 2.
  const float want[] = {0.7f, 0.6f, 0.2f, 0.3f, 0.4f};
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(lefts[i], want[i] * 800.0f, 0.01f) << i;
}

TEST_F(CoverFlowTest, EachEntryIsATenByFourGridAndItsMirrorFadesFromTheFarEdge) {
  Fill(1);
  Settle();
  Device().ClearRecord();
  row_.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 2u);
  const pg::RecordedDraw& picture = Draws()[0];
  const pg::RecordedDraw& mirror = Draws()[1];
  for (const pg::RecordedDraw* d : {&picture, &mirror}) {
    EXPECT_TRUE(d->indexed);
    EXPECT_EQ(d->vertexCount, 40u);
    ASSERT_EQ(d->indices.size(), 162u);
  }
  // The first column's first cell: (0, 5, 4) and (0, 1, 5).
  EXPECT_EQ(std::vector<uint32_t>(picture.indices.begin(), picture.indices.begin() + 6),
            (std::vector<uint32_t>{0, 5, 4, 0, 1, 5}));
  // Column 1 starts after column 0's 9 rows.
  EXPECT_EQ(picture.indices[54], 1u);
  // Vertex r x 4 + k at t = r / 9 down, u = k / 3 across; the picture white.
  const pg::RecordedVertex v = picture.Vertex(2 * 4 + 3);
  EXPECT_NEAR(v.x, 0.6f * 800.0f, 0.01f);
  EXPECT_NEAR(v.y, (0.35f + 0.3f * 2.0f / 9.0f) * 600.0f, 0.01f);
  EXPECT_NEAR(v.u, 1.0f, 1e-6f);
  EXPECT_NEAR(v.v, 2.0f / 9.0f, 1e-6f);
  EXPECT_EQ(v.color, 0xFFFFFFFFu);
  // The mirror: row 0 at the far edge (a height below the gap), grey 0.5,
  // down to 0.05 on row 9 next to the entry.
  const float gap = 10.0f / 600.0f;
  EXPECT_NEAR(mirror.Vertex(0).y, (0.65f + gap + 0.3f) * 600.0f, 0.01f);
  EXPECT_NEAR(mirror.Vertex(36).y, (0.65f + gap) * 600.0f, 0.01f);
  for (uint32_t r = 0; r < 10; ++r) {
    const uint32_t grey = static_cast<uint32_t>(static_cast<float>(10 - r) / 20.0f * 255.0f + 0.5f);
    const uint32_t c = mirror.Vertex(r * 4).color;
    EXPECT_EQ(c >> 24, 255u) << r;
    EXPECT_NEAR(static_cast<float>((c >> 16) & 0xFF), static_cast<float>(grey), 1.0f) << "row " << r;
    EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF);
  }
  EXPECT_NEAR(mirror.Vertex(0).v, 0.0f, 1e-6f) << "the image's top at the far edge";
}

TEST_F(CoverFlowTest, AnEntrySpanningTheLeftEdgeIsDrawnAndOneWhollyOffIsNot) {
  Fill(3);
  row_.SetTarget(0.0f);
  Settle();
  auto drawnWith = [&](const Vec2& view) {
    Device().ClearRecord();
    row_.GetEntry(0)->Render(view, 1.0f);
    return Draws().size();
  };
  EXPECT_EQ(drawnWith({0, 0}), 2u);
  // Corners at x 0.4 .. 0.6, all y off the screen's 0..1 band below; the
  // entry spans the left edge at view x 0.5.
  EXPECT_EQ(drawnWith({0.5f, -0.5f}), 2u) << "spanning the left edge";
  EXPECT_EQ(drawnWith({0.7f, -0.5f}), 0u) << "wholly left of the screen";
  EXPECT_EQ(drawnWith({-0.7f, 0.0f}), 0u) << "wholly right of it";
}

}  // namespace
