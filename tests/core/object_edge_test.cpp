#include "core/object_edge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "core/random.h"
#include "screen_metrics_guard.h"

namespace {

using math::ObjectEdge;
using math::ObjEdgeRect;
using math::Vec2;

// A disc; its rectangle is the square around it.
class Disc : public math::ObjectEdgeBase {
 public:
  Disc(Vec2 centre, float radius) : centre_(centre), radius_(radius) {}
  bool Contains(const Vec2& p) const override { return (p - centre_).Length() <= radius_; }
  Vec2 GetPosition() const override { return centre_ - Vec2(radius_, radius_); }
  Vec2 GetSize() const override { return Vec2(2 * radius_, 2 * radius_); }

 private:
  Vec2 centre_;
  float radius_;
};

// Contains nothing at all.
class Empty : public math::ObjectEdgeBase {
 public:
  bool Contains(const Vec2&) const override { return false; }
  Vec2 GetPosition() const override { return Vec2(0.4f, 0.4f); }
  Vec2 GetSize() const override { return Vec2(0.1f, 0.1f); }
};

class ObjectEdgeTest : public ::testing::Test {
 protected:
  testing_util::ScreenMetricsGuard metrics{800, 600};
};

TEST(ObjectEdgeTypes, NamesAndParsing) {
  const struct {
    const char* text;
    int32_t type;
  } parse[] = {{"line", 0}, {"EDGE", 1}, {"radial", 2}, {"Radial_Rev", 3}, {"outline", 4}, {"circle", 0}, {"", 0}};
  for (const auto& c : parse) EXPECT_EQ(ObjectEdge::ParseType(c.text), c.type) << c.text;
  EXPECT_STREQ(ObjectEdge::GetTypeName(3), "radial_rev");
  EXPECT_STREQ(ObjectEdge::GetTypeName(7), "line");
  EXPECT_STREQ(ObjectEdge::GetTypeName(-1), "line");
}

TEST(ObjectEdgeShapes, RectangleContainsEdgesAndOutsideIsStrict) {
  const ObjEdgeRect r(0.5f, 0.5f, 0.2f, 0.1f);
  EXPECT_TRUE(r.Contains(Vec2(0.5f, 0.5f)));
  EXPECT_TRUE(r.Contains(Vec2(0.7f, 0.6f)));
  EXPECT_FALSE(r.Contains(Vec2(0.71f, 0.6f)));
  EXPECT_FALSE(r.IsOutside(Vec2(0.7f, 0.6f)));
  EXPECT_TRUE(r.IsOutside(Vec2(0.49f, 0.55f)));
  EXPECT_TRUE(r.IsOutside(Vec2(0.55f, 0.61f)));
}

TEST_F(ObjectEdgeTest, OutlineOfARectangle) {
  ObjectEdge edge;
  edge.BuildFromRect(Vec2(0.5f, 0.5f), Vec2(0.2f, 0.1f), 8.0f, 0.0f, false);
  const auto& pts = edge.Points();
  ASSERT_FALSE(pts.empty());
  EXPECT_FLOAT_EQ(pts[0].x, 0.0f);
  EXPECT_FLOAT_EQ(pts[0].y, -1.0f / 600.0f);
  EXPECT_FLOAT_EQ(pts[1].x, 0.0f);  // down the left side
  EXPECT_FLOAT_EQ(pts[1].y, -1.0f / 600.0f + 8.0f / 600.0f);
  EXPECT_FLOAT_EQ(edge.GetBoundsMin().x, 0.0f);
  EXPECT_FLOAT_EQ(edge.GetBoundsMin().y, -1.0f / 600.0f);
  EXPECT_FLOAT_EQ(edge.GetBoundsMax().x, 0.2f);
  EXPECT_NEAR(edge.GetBoundsMax().y, 0.1f + 1.0f / 600.0f, 1e-6f);
  // 62 x 8 px: 8 points down each side (62 / 8 rounded up), 20 along each of
  // top and bottom (160 / 8).
  EXPECT_EQ(pts.size(), 8u + 20u + 8u + 20u);
}

TEST_F(ObjectEdgeTest, OutlineOffsetGrowsOnlyLeftAndRight) {
  ObjectEdge edge;
  edge.BuildFromRect(Vec2(0.5f, 0.5f), Vec2(0.2f, 0.1f), 8.0f, 4.0f, false);
  EXPECT_FLOAT_EQ(edge.GetBoundsMin().x, -4.0f / 800.0f);
  EXPECT_NEAR(edge.GetBoundsMax().x, 0.2f + 4.0f / 800.0f, 1e-6f);
  EXPECT_FLOAT_EQ(edge.GetBoundsMin().y, -1.0f / 600.0f);
}

TEST_F(ObjectEdgeTest, ShapeWithoutProbedPoints) {
  const Empty empty;
  ObjectEdge edge;
  edge.Build(empty, 4.0f, 0.0f, false, ObjectEdge::kLine);
  ObjectEdge outline;
  outline.BuildFromRect(empty.GetPosition(), empty.GetSize(), 4.0f, 0.0f, false);
  EXPECT_EQ(edge.GetPoints(), outline.GetPoints());  // "line" falls back to "outline"

  edge.Build(empty, 4.0f, 0.0f, false, ObjectEdge::kEdge);
  EXPECT_TRUE(edge.Points().empty());
  EXPECT_EQ(edge.GetRandomPoint(), Vec2());
  EXPECT_EQ(edge.GetRandomPointScaled(2.0f, 0.0f), Vec2());

  // "radial": every ray runs past 1.0 and keeps its last probed point.
  edge.Build(empty, 10.0f, 5.0f, false, ObjectEdge::kRadial);
  ASSERT_EQ(edge.Points().size(), 36u);
  const Vec2 centre(0.05f, 0.05f);  // relative to the position
  for (const Vec2& p : edge.Points()) {
    const float d = (p - centre).Length();
    EXPECT_GT(d, 0.98f);
    EXPECT_LE(d, 1.0f + 1e-4f);
  }
}

TEST_F(ObjectEdgeTest, RadialRaysEndWhereTheyLeaveTheShape) {
  const Disc disc(Vec2(0.5f, 0.5f), 0.1f);
  ObjectEdge edge;
  edge.Build(disc, 2.0f, 0.0f, false, ObjectEdge::kRadialRev);
  ASSERT_EQ(edge.Points().size(), 180u);
  const Vec2 centre(0.1f, 0.1f);
  for (const Vec2& p : edge.Points()) {
    const float d = (p - centre).Length();
    EXPECT_GT(d, 0.1f - 1e-5f);  // the first probe outside the disc
    EXPECT_LE(d, 0.1f + 2.0f / 800.0f + 1e-5f);
  }
  // The first ray points up.
  EXPECT_NEAR(edge.Points()[0].x, 0.1f, 1e-4f);
  EXPECT_LT(edge.Points()[0].y, 0.0f);
  // A step of 0 would never finish: no points.
  edge.Build(disc, 0.0f, 0.0f, false, ObjectEdge::kRadial);
  EXPECT_TRUE(edge.Points().empty());
}

TEST_F(ObjectEdgeTest, LinesTraceTheShapeInOrder) {
  const Disc disc(Vec2(0.5f, 0.5f), 0.1f);
  ObjectEdge edge;
  edge.Build(disc, 4.0f, 0.0f, true, ObjectEdge::kLine);
  const auto& pts = edge.Points();
  ASSERT_GT(pts.size(), 20u);
  const Vec2 centre(0.1f, 0.1f);
  for (const Vec2& p : pts) EXPECT_NEAR((p - centre).Length(), 0.1f, 0.012f);
  // Left side first, from the top row down.
  EXPECT_LT(pts[0].x, 0.1f);
  EXPECT_LT(pts[0].y, pts[1].y);
  // Building again replaces the first build's points.
  const size_t first = pts.size();
  edge.Build(disc, 4.0f, 0.0f, true, ObjectEdge::kLine);
  EXPECT_EQ(edge.Points().size(), first);
}

TEST_F(ObjectEdgeTest, ContourFollowsTheBoundary) {
  const Disc disc(Vec2(0.5f, 0.5f), 0.1f);
  ObjectEdge edge;
  edge.Build(disc, 4.0f, 0.0f, false, ObjectEdge::kEdge);
  const auto& pts = edge.Points();
  ASSERT_GT(pts.size(), 20u);
  const Vec2 centre(0.1f, 0.1f);
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR((pts[i] - centre).Length(), 0.1f, 0.015f) << i;
    if (i > 0) {  // neighbouring cells: at most one probe step apart on each axis
      EXPECT_LE(std::fabs(pts[i].x - pts[i - 1].x), 4.0f / 800.0f + 1e-5f);
      EXPECT_LE(std::fabs(pts[i].y - pts[i - 1].y), 4.0f / 600.0f + 1e-5f);
    }
  }
  // Stops near where it started instead of going round again.
  EXPECT_LT(pts.size(), 150u);
  EXPECT_LE(std::fabs(pts.back().x - pts.front().x) * 200.0f + std::fabs(pts.back().y - pts.front().y) * 150.0f,
            2.0f + 1e-3f);

  // An offset pushes every point away from the centre.
  ObjectEdge pushed;
  pushed.Build(disc, 4.0f, 8.0f, false, ObjectEdge::kEdge);
  ASSERT_EQ(pushed.Points().size(), pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    EXPECT_NEAR((pushed.Points()[i] - centre).Length(), (pts[i] - centre).Length() + 0.01f, 1e-4f);
  }
}

TEST_F(ObjectEdgeTest, SizesFarBeyondTheScreenGiveNoPoints) {
  // A broken size in a data file would otherwise be probed, and its points
  // stored, until memory runs out.
  for (const float size : {1.0e30f, INFINITY}) {
    ObjectEdge edge;
    edge.BuildFromRect(Vec2(0.0f, 0.0f), Vec2(size, 0.1f), 1.0f, 0.0f, false);
    EXPECT_TRUE(edge.Points().empty()) << size;
    edge.BuildFromRect(Vec2(0.0f, 0.0f), Vec2(0.1f, size), 1.0f, 0.0f, false);
    EXPECT_TRUE(edge.Points().empty()) << size;
    const ObjEdgeRect rect(0.0f, 0.0f, size, size);
    edge.Build(rect, 1.0f, 0.0f, false, ObjectEdge::kLine);
    EXPECT_TRUE(edge.Points().empty()) << size;
  }
  // Rays whose step is a tiny fraction of a pixel would take hours to walk.
  const Disc disc(Vec2(0.5f, 0.5f), 0.1f);
  ObjectEdge radial;
  radial.Build(disc, 1.0e-6f, 0.0f, false, ObjectEdge::kRadial);
  EXPECT_TRUE(radial.Points().empty());
  radial.Build(disc, 1.0f, 0.0f, false, ObjectEdge::kRadial);  // one pixel and one degree
  EXPECT_EQ(radial.Points().size(), 360u);
  // A room picture three screens wide still gets its outline, pixel by pixel.
  ObjectEdge wide;
  wide.BuildFromRect(Vec2(0.0f, 0.0f), Vec2(3.0f, 1.0f), 1.0f, 0.0f, false);
  EXPECT_GT(wide.Points().size(), 2u * (2400u + 600u));
}

TEST_F(ObjectEdgeTest, RandomPoints) {
  ObjectEdge edge;
  edge.BuildFromRect(Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f), 8.0f, 0.0f, false);
  num::Random::Global().Seed(7);
  for (int i = 0; i < 20; ++i) {
    const Vec2 p = edge.GetRandomPoint();
    bool listed = false;
    for (const Vec2& q : edge.Points()) listed = listed || q == p;
    EXPECT_TRUE(listed);
    // Scaled by 2 away from the centre of the bounds.
    const Vec2 c = (edge.GetBoundsMin() + edge.GetBoundsMax()) * 0.5f;
    const Vec2 s = edge.GetRandomPointScaled(2.0f, 0.0f);
    const float d = (s - c).Length();
    EXPECT_GT(d, 0.19f);
    EXPECT_LT(d, 0.3f);
  }
  ObjectEdge single;
  single.AddPoint(Vec2(0.3f, 0.3f));
  EXPECT_EQ(single.GetRandomPointScaled(5.0f, 0.0f), Vec2(0.3f, 0.3f));  // at the centre: unchanged
}

}  // namespace
