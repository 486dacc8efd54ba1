/*
 * Checks the numeric helpers of the core library against values worked out by hand: screen ratios,
 * timers, rounding, angles, plane and box geometry, and small stateful classes such as the
 * follower, shake detector, polygon and phase list. The free functions are mostly tested with
 * tables or single calls, while the classes are driven through a sequence of calls in which each
 * expectation depends on the state left by the calls before it. Edge cases sit next to the normal
 * ones: ties, empty ranges, zero lengths, NaN and infinity. Tests whose results depend on the
 * screen size hold a ScreenMetricsGuard and expect the numbers of an 800 x 600 screen.
 */
#include "core/math_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/phase_list.h"
#include "core/screen_metrics.h"
#include "core/shake_detector.h"
#include "core/transformed_polygon.h"
#include "screen_metrics_guard.h"

namespace {

using math::Vec2;
using math::Vec3;

// --- Screen metrics --------------------------------------------------------

TEST(ScreenMetrics, DefaultsAndUpdate) {
  testing_util::ScreenMetricsGuard guard;
  util::ScreenMetrics m;
  EXPECT_EQ(m.width, 800u);
  EXPECT_EQ(m.height, 600u);
  EXPECT_FLOAT_EQ(m.widthOverHeight, 1.3333334f);
  EXPECT_FLOAT_EQ(m.heightOverWidth, 0.75f);
  EXPECT_FLOAT_EQ(m.inverseWidth, 0.00125f);
  EXPECT_FLOAT_EQ(m.inverseHeight, 0.0016666667f);
  m.Update(1366, 768);
  EXPECT_EQ(m.width, 1366u);
  EXPECT_FLOAT_EQ(m.widthOverHeight, 1366.0f / 768.0f);
  EXPECT_FLOAT_EQ(m.heightOverWidth, 768.0f / 1366.0f);
  EXPECT_FLOAT_EQ(m.inverseWidth, 1.0f / 1366.0f);
  EXPECT_FLOAT_EQ(m.inverseHeight, 1.0f / 768.0f);
  // A zero size would make the reciprocals infinite: it is ignored.
  m.Update(0, 600);
  // The whole call is dropped, not just the zero: width is still 1366 from the update before.
  EXPECT_EQ(m.width, 1366u);
  EXPECT_TRUE(std::isfinite(m.inverseWidth));
  m.SetOffsets(-3, 7);
  EXPECT_EQ(m.offsetX, -3);
  EXPECT_EQ(m.offsetY, 7);
}

// --- Counter ---------------------------------------------------------------

TEST(Counter, ProgressElapsedAndExpiry) {
  math::Counter c;
  c.Start(2.0f);
  c.Tick(0.5f);
  EXPECT_FLOAT_EQ(c.GetProgress(), 0.25f);
  EXPECT_FLOAT_EQ(c.GetElapsed(), 0.5f);
  EXPECT_FALSE(c.IsExpired());
  // Five ticks of 0.5 in all take remaining from 2.0 to -0.5. Tick lets it run below zero, while
  // elapsed time and progress stop at the full duration.
  for (int i = 0; i < 4; ++i) c.Tick(0.5f);
  EXPECT_TRUE(c.IsExpired());
  EXPECT_FLOAT_EQ(c.remaining, -0.5f);
  EXPECT_FLOAT_EQ(c.GetElapsed(), 2.0f);
  EXPECT_FLOAT_EQ(c.GetProgress(), 1.0f);

  // With no duration, progress would be 0 / 0; it counts as complete instead. Progress 1 therefore
  // doesn't imply IsExpired.
  math::Counter zero(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(zero.GetProgress(), 1.0f);
  EXPECT_FALSE(zero.IsExpired());  // remaining 0 is not below zero
}

TEST(Counter, TickClampedStopsJustBelowZeroAndHonoursOverride) {
  math::Counter c(1.0f, 0.1f);
  c.TickClamped(1.0f);
  // The clamp stops at -0.00001 and not at 0 because IsExpired needs remaining to be below zero; a
  // clamp to 0 would leave the counter unexpired for good.
  EXPECT_FLOAT_EQ(c.remaining, -0.00001f);
  EXPECT_TRUE(c.IsExpired());

  // TickClamped has to go through the virtual Tick: the override takes 2 * 0.25 off 1.0 and leaves
  // 0.5, where the base version would leave 0.75.
  struct Doubling : math::Counter {
    void Tick(float dt) override { remaining -= 2.0f * dt; }
  } d;
  d.Start(1.0f);
  d.TickClamped(0.25f);
  EXPECT_FLOAT_EQ(d.remaining, 0.5f);
}

// --- Float comparisons and rounding ---------------------------------------

TEST(Compare, NearlyEqual) {
  EXPECT_TRUE(math::IsNearlyEqual(1.0f, 1.000005f));
  EXPECT_FALSE(math::IsNearlyEqual(1.0f, 1.0001f));
  EXPECT_TRUE(math::NearlyEqual2D(Vec2(1.0f, 2.0f), Vec2(1.000005f, 1.999995f)));
  // One component out of tolerance is enough to make the vectors differ, even when the other
  // matches exactly.
  EXPECT_FALSE(math::NearlyEqual2D(Vec2(1.0f, 2.0f), Vec2(1.0f, 2.001f)));
}

TEST(Rounding, RoundToIntTable) {
  // Ties go towards positive infinity, as in floor(x + 0.5f): -1.5 gives -1 and 2.5 gives 3,
  // unlike rounding away from zero or to even. At -8388609 the float sum -8388608.5 can't be
  // represented and rounds to -8388608, hence the result one higher than the input. NaN and values
  // outside the int32 range give the smallest int32.
  const struct {
    float in;
    int32_t out;
  } cases[] = {{0.5f, 1},   {2.5f, 3},   {-0.5f, 0}, {-1.5f, -1}, {-2.5f, -2}, {0.49f, 0},
               {-8388609.0f, -8388608},  {3e9f, std::numeric_limits<int32_t>::min()},
               {-3e9f, std::numeric_limits<int32_t>::min()}, {NAN, std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) EXPECT_EQ(math::RoundToInt(c.in), c.out) << c.in;
}

TEST(Rounding, NextPowerOfTwo) {
  // The result is never below 2 in this table, even for negative input, and an exact power of two
  // from 2 up is kept. Above 2^31 the next power doesn't fit in 32 bits, so the result is 0; the
  // 64-bit input makes that case expressible.
  const struct {
    int64_t in;
    uint32_t out;
  } cases[] = {{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {3, 4}, {640, 1024}, {1024, 1024},
               {2147483648LL, 2147483648u}, {2147483649LL, 0}};
  for (const auto& c : cases) EXPECT_EQ(math::NextPowerOfTwo(c.in), c.out) << c.in;
}

// --- Angles ----------------------------------------------------------------

TEST(Angles, DiffAndNormalize) {
  // The result is the signed short way from the first angle to the second: 350 - 10 = 340 becomes
  // -20. An exact half turn stays +180.
  EXPECT_FLOAT_EQ(math::AngleDiff(10.0f, 350.0f), -20.0f);
  EXPECT_FLOAT_EQ(math::AngleDiff(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(math::AngleDiff(0.0f, 180.0f), 180.0f);
  // NormalizeAngle works in place and yields a value in [0, 360), so 360 itself becomes 0. For
  // example -720.5 needs three full turns: -720.5 + 1080 = 359.5.
  const struct {
    float in;
    float out;
  } cases[] = {{-30.0f, 330.0f}, {720.0f, 0.0f}, {360.0f, 0.0f}, {-720.5f, 359.5f}, {45.0f, 45.0f}};
  for (const auto& c : cases) {
    float a = c.in;
    math::NormalizeAngle(a);
    EXPECT_FLOAT_EQ(a, c.out) << c.in;
  }
  // Values the loop could never finish on are folded instead of hanging.
  for (float bad : {1e30f, -1e30f, INFINITY, NAN}) {
    // Taking 360 from 1e30f leaves it unchanged, as the step is far below float precision. Both
    // comparisons below are false for NaN, so they also prove that NaN was replaced by a number.
    float a = bad;
    math::NormalizeAngle(a);
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 360.0f);
  }
}

TEST(Angles, DirectionsPointTheRightWay) {
  testing_util::ScreenMetricsGuard guard;
  // Angle 0 is up on screen; the direction angle of a point straight above is
  // atan2(0, -dy) + 180, a full turn.
  const Vec2 up = math::AngleToVector(0.0f);
  EXPECT_NEAR(up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(up.y, -1.0f, 1e-5f);
  EXPECT_NEAR(math::DirectionAngle(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.4f)), 360.0f, 1e-3f);
  // Right is 270 and down is 180, so with y growing downwards the angles run counter-clockwise on
  // screen: up, left, down, right.
  EXPECT_NEAR(math::DirectionAngle(Vec2(0.5f, 0.5f), Vec2(0.6f, 0.5f)), 270.0f, 1e-3f);
  EXPECT_NEAR(math::VectorAngle(Vec2(0.0f, 1.0f)), 180.0f, 1e-3f);
  // AngleToVector inverts DirectionAngle.
  const Vec2 d = math::AngleToVector(math::DirectionAngle(Vec2(0, 0), Vec2(-0.3f, 0.4f)));
  // The offset (-0.3, 0.4) has length 0.5, and the result is the unit vector: (-0.6, 0.8).
  EXPECT_NEAR(d.x, -0.6f, 1e-3f);
  EXPECT_NEAR(d.y, 0.8f, 1e-3f);

  // Measured in pixels: (0.1, 0.1) of an 800 x 600 screen is 80 x 60 pixels.
  const float screen = math::DirectionAngleScreen(Vec2(0, 0), Vec2(0.1f, 0.1f));
  EXPECT_NEAR(screen, std::atan2(80.0f, 60.0f) * 57.2957f + 180.0f, 1e-3f);
  EXPECT_NEAR(math::AngleBetweenScreen(Vec2(1, 0), Vec2(0, 1)), 90.0f, 1e-3f);
  EXPECT_NEAR(math::AngleBetweenScreen(Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f)), 0.0f, 1e-2f);
  // AngleBetween is signed, so swapping the two vectors flips the sign.
  EXPECT_NEAR(math::AngleBetween(Vec2(1, 0), Vec2(0, 1)), 90.0f, 1e-3f);
  EXPECT_NEAR(math::AngleBetween(Vec2(0, 1), Vec2(1, 0)), -90.0f, 1e-3f);

  // The scaled variants stretch one axis by the screen ratio. Down (180) has y = 1, times 800 /
  // 600 = 1.3333; right (270) has x = 1, times 600 / 800 = 0.75.
  const Vec2 sy = math::AngleToVectorScaledY(180.0f);
  EXPECT_NEAR(sy.y, 1.0f * 1.3333334f, 1e-4f);
  const Vec2 sx = math::AngleToVectorScaledX(270.0f);
  EXPECT_NEAR(sx.x, 0.75f, 1e-4f);
}

TEST(AngleFollower, DistanceAndShortWayAcrossZero) {
  math::AngleFollower f(90.0f, 350.0f);
  f.SetTarget(10.0f);
  EXPECT_FLOAT_EQ(f.GetDistance(), 20.0f);
  // At 90 degrees a second, 0.1 s is a step of 9. The follower goes up from 350 to 359 and on
  // through 0, because that way is 20 degrees and the other 340.
  f.Tick(0.1f);
  EXPECT_FLOAT_EQ(f.current, 359.0f);
  f.Tick(0.1f);  // 11 degrees left, less than two steps: snap
  EXPECT_FLOAT_EQ(f.current, 10.0f);

  math::AngleFollower g(10.0f, 0.0f);
  g.SetTarget(90.0f);
  g.Tick(1.0f);
  EXPECT_FLOAT_EQ(g.current, 10.0f);
  // Set moves current and target together, so no turn is left to make.
  g.Set(45.0f);
  EXPECT_FLOAT_EQ(g.current, 45.0f);
  EXPECT_FLOAT_EQ(g.target, 45.0f);
  EXPECT_TRUE(g.enabled);

  // Direction of 0 degrees is about (-1, 0).
  const Vec2 dir = math::AngleFollower(1.0f, 0.0f).GetDirection();
  // This convention differs from AngleToVector, where 0 degrees is up, (0, -1). A direction from
  // one must not be mixed with an angle meant for the other.
  EXPECT_NEAR(dir.x, -1.0f, 1e-4f);
  EXPECT_NEAR(dir.y, 0.0f, 1e-4f);
}

TEST(SnapToSteps, Table) {
  // The n steps divide the range from min to max, so 4 steps over 0..1 give the stops 0, 0.25,
  // 0.5, 0.75 and 1. Values outside the range end on its nearest limit. In the last row a step is
  // 16 / 1000 = 0.016, but floats near 1e8 lie 8 apart, so adding one step would not change the
  // value.
  const struct {
    float v;
    int32_t n;
    float min, max;
    float out;
  } cases[] = {
      {0.3f, 4, 0.0f, 1.0f, 0.25f},   {0.375f, 4, 0.0f, 1.0f, 0.5f},  // tie goes up
      {1.2f, 4, 0.0f, 1.0f, 1.0f},    {-1.0f, 4, 0.0f, 1.0f, 0.0f},
      {0.3f, 1, 0.0f, 1.0f, 0.3f},    {0.3f, 4, 1.0f, 0.0f, 0.3f},    // n < 2, max < min: unchanged
      {0.9f, 4, 0.0f, 1.0f, 1.0f},    {5.0f, 2, 5.0f, 5.0f, 5.0f},    // empty range
      {1e8f + 8.0f, 1000, 1e8f, 1e8f + 16.0f, 1e8f + 8.0f},           // step below float precision
  };
  for (const auto& c : cases) {
    float v = c.v;
    math::SnapToSteps(v, c.n, c.min, c.max);
    EXPECT_FLOAT_EQ(v, c.out) << c.v << " n " << c.n;
  }
}

// --- Geometry --------------------------------------------------------------

TEST(Geometry, RectsOverlapIsStrict) {
  EXPECT_TRUE(math::RectsOverlap(Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, 0.5f), Vec2(2, 2)));
  EXPECT_FALSE(math::RectsOverlap(Vec2(0, 0), Vec2(1, 1), Vec2(1, 0), Vec2(2, 1)));  // touching
  // The x ranges are identical and only y is apart: both axes must overlap.
  EXPECT_FALSE(math::RectsOverlap(Vec2(0, 0), Vec2(1, 1), Vec2(0, 2), Vec2(1, 3)));
}

TEST(Geometry, ClosestPointAndDistance) {
  const Vec2 a(0, 0), b(2, 0);
  // The last argument limits the result to the segment. The foot of (3, 1) on the line is (3, 0),
  // which lies past b and is pulled back to (2, 0) when the limit is on.
  EXPECT_EQ(math::ClosestPointOnSegment(a, b, Vec2(3, 1), true), Vec2(2, 0));
  EXPECT_EQ(math::ClosestPointOnSegment(a, b, Vec2(3, 1), false), Vec2(3, 0));
  EXPECT_EQ(math::ClosestPointOnSegment(a, b, Vec2(1, 5), true), Vec2(1, 0));
  // The foot lies before a, so the distance is measured to a itself: a 3-4-5 triangle.
  EXPECT_FLOAT_EQ(math::DistanceToSegment(a, b, Vec2(-3, 4)), 5.0f);
  // A segment of length 0 is its one point (no division by zero).
  EXPECT_EQ(math::ClosestPointOnSegment(a, a, Vec2(1, 1), true), a);
  EXPECT_FLOAT_EQ(math::DistanceToSegment(a, a, Vec2(3, 4)), 5.0f);
}

TEST(Geometry, SegmentIntersect) {
  Vec2 out;
  ASSERT_TRUE(math::SegmentIntersect(Vec2(0, 0), Vec2(2, 2), Vec2(0, 2), Vec2(2, 0), out));
  EXPECT_EQ(out, Vec2(1, 1));
  // Sharing an end point is a hit at that point.
  ASSERT_TRUE(math::SegmentIntersect(Vec2(0, 0), Vec2(1, 1), Vec2(1, 1), Vec2(2, 0), out));
  EXPECT_EQ(out, Vec2(1, 1));
  // Collinear and parallel segments never intersect.
  EXPECT_FALSE(math::SegmentIntersect(Vec2(0, 0), Vec2(2, 0), Vec2(1, 0), Vec2(3, 0), out));
  EXPECT_FALSE(math::SegmentIntersect(Vec2(0, 0), Vec2(2, 0), Vec2(0, 1), Vec2(2, 1), out));
  // Crossing lines whose crossing lies beyond one segment.
  EXPECT_FALSE(math::SegmentIntersect(Vec2(0, 0), Vec2(1, 0), Vec2(2, -1), Vec2(2, 1), out));
}

TEST(Geometry, PointInQuadEvenOdd) {
  const Vec2 square[4] = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  EXPECT_TRUE(math::PointInQuad(square, Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(math::PointInQuad(square, Vec2(1.5f, 0.5f)));
  EXPECT_FALSE(math::PointInQuad(square, Vec2(-0.1f, 0.5f)));
  // The point (0.1, 0.1) lies in the diamond's bounding box but outside its edges, so a plain box
  // test would fail here.
  const Vec2 diamond[4] = {Vec2(0.5f, 0), Vec2(1, 0.5f), Vec2(0.5f, 1), Vec2(0, 0.5f)};
  EXPECT_TRUE(math::PointInQuad(diamond, Vec2(0.5f, 0.5f)));
  EXPECT_FALSE(math::PointInQuad(diamond, Vec2(0.1f, 0.1f)));
}

TEST(Geometry, PointInRotatedRect) {
  testing_util::ScreenMetricsGuard guard;
  const Vec2 pos(0.5f, 0.5f), size(0.2f, 0.1f);
  // Centred, the rectangle reaches half its size each way: x from 0.4 to 0.6 and y from 0.45 to
  // 0.55.
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.55f, 0.52f), pos, size, 0.0f, true));
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.61f, 0.5f), pos, size, 0.0f, true));
  // Not centred, the rectangle spans x from pos.x - w to pos.x, y from pos.y - h to pos.y.
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.35f, 0.45f), pos, size, 0.0f, false));
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.55f, 0.52f), pos, size, 0.0f, false));
  // A quarter turn about the centre makes the tall side horizontal.
  EXPECT_FALSE(math::PointInRotatedRect(Vec2(0.5f, 0.58f), pos, size, 0.0f, true));
  // The point is 0.08 below the centre, more than half the height (0.05) but less than half the
  // width (0.1), so it is inside only once the rectangle is turned.
  EXPECT_TRUE(math::PointInRotatedRect(Vec2(0.5f, 0.58f), pos, size, 90.0f, true));
}

TEST(Geometry, CircleSegmentContact) {
  float depth = 0.0f;
  Vec2 normal;
  // The two radii add up to 0.6 and the centre is 0.5 from the segment, which leaves a depth of
  // 0.1. The normal has unit length and points from the segment towards the circle.
  ASSERT_TRUE(math::CircleSegmentContact(Vec2(1, 0.5f), Vec2(0, 0), Vec2(2, 0), 0.3f, 0.3f, depth, normal));
  EXPECT_NEAR(depth, 0.1f, 1e-6f);
  EXPECT_EQ(normal, Vec2(0, 1));
  // Beyond an end the closest point is the end.
  ASSERT_TRUE(math::CircleSegmentContact(Vec2(2.5f, 0), Vec2(0, 0), Vec2(2, 0), 0.3f, 0.3f, depth, normal));
  EXPECT_EQ(normal, Vec2(1, 0));
  EXPECT_FALSE(math::CircleSegmentContact(Vec2(1, 1), Vec2(0, 0), Vec2(2, 0), 0.3f, 0.3f, depth, normal));
  // A segment of length 0 is never a contact here, even with radii that reach it, since it gives
  // no usable direction. DistanceToSegment treats the same case as a point.
  EXPECT_FALSE(math::CircleSegmentContact(Vec2(0, 0), Vec2(1, 1), Vec2(1, 1), 5.0f, 5.0f, depth, normal));
}

TEST(Geometry, BoxOutcodeAndClip) {
  const Vec3 max(1, 1, 1), min(-1, -1, -1);
  // The box functions take max before min. The two outside points lie on opposite sides of all
  // three axes, so together they set each of the six bits once and share none.
  EXPECT_EQ(math::BoxOutcode(Vec3(0, 0, 0), max, min), 0u);
  EXPECT_EQ(math::BoxOutcode(Vec3(2, -2, 2), max, min), 1u | 8u | 0x20u);
  EXPECT_EQ(math::BoxOutcode(Vec3(-2, 2, -2), max, min), 2u | 4u | 0x10u);

  Vec3 out;
  ASSERT_TRUE(math::ClipSegmentToBox(max, min, Vec3(0, 0, 0), Vec3(5, 5, 5), out));
  EXPECT_EQ(out, Vec3(0, 0, 0));  // start inside
  // An end point inside the box is returned as it is, not the point where the segment enters. A
  // face crossing is worked out when both ends are outside.
  ASSERT_TRUE(math::ClipSegmentToBox(max, min, Vec3(5, 5, 5), Vec3(0.5f, 0, 0), out));
  EXPECT_EQ(out, Vec3(0.5f, 0, 0));  // end inside
  EXPECT_FALSE(math::ClipSegmentToBox(max, min, Vec3(2, 0, 0), Vec3(3, 0, 0), out));  // same side
  ASSERT_TRUE(math::ClipSegmentToBox(max, min, Vec3(-3, 0.5f, 0), Vec3(3, 0.5f, 0), out));
  EXPECT_EQ(out, Vec3(-1, 0.5f, 0));  // enters through the x = min face
  // Passes beside a corner: no face crossing lies within the box.
  EXPECT_FALSE(math::ClipSegmentToBox(max, min, Vec3(-3, 0, 0), Vec3(0, 3, 0), out));

  Vec2 hit;
  // Here the corners come as min, then max, the reverse of the box functions above. The segment
  // meets y = 0 before y = 1, and the entry point is the one reported.
  ASSERT_TRUE(math::SegmentRectEntry(Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, -1), Vec2(0.5f, 2), hit));
  EXPECT_EQ(hit, Vec2(0.5f, 0));
  EXPECT_FALSE(math::SegmentRectEntry(Vec2(0, 0), Vec2(1, 1), Vec2(2, -1), Vec2(2, 2), hit));
}

TEST(Geometry, SegmentCrossesVolume) {
  const Vec2 min(0.2f, 0.2f), max(0.4f, 0.4f);
  EXPECT_TRUE(math::SegmentCrossesVolume(min, max, Vec2(0, 0.3f), Vec2(1, 0.3f)));  // straight through
  EXPECT_TRUE(math::SegmentCrossesVolume(min, max, Vec2(0.3f, 0.3f), Vec2(1, 0.3f)));  // from inside out
  // The test is for crossing the border: a segment wholly inside doesn't count, so the result
  // can't serve as an overlap check.
  EXPECT_FALSE(math::SegmentCrossesVolume(min, max, Vec2(0.25f, 0.25f), Vec2(0.35f, 0.35f)));  // inside
  EXPECT_FALSE(math::SegmentCrossesVolume(min, max, Vec2(0, 0), Vec2(1, 0)));  // outside
}

TEST(Matrices, CopyUnitYAndRotation) {
  float src[16], dst[16] = {};
  for (int i = 0; i < 16; ++i) src[i] = static_cast<float>(i);
  math::CopyMatrix4(dst, src);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(dst[i], src[i]);
  // Starting from 5 in all components shows that each of them is overwritten, zeros included.
  math::Vec4 r(5, 5, 5, 5);
  math::SetUnitY4(r);
  EXPECT_EQ(r, math::Vec4(0, 1, 0, 0));
  // A rotation times its opposite must give the identity matrix.
  const math::Matrix3 m = math::MultiplyMatrix3(math::RotationMatrix3(0.5f), math::RotationMatrix3(-0.5f));
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.0f : 0.0f, 1e-6f);
}

// --- Shake detector --------------------------------------------------------

TEST(ShakeDetector, CountsStrokesByLength) {
  // Two counted strokes are needed, the timeout is 0.2, and 0.05, 0.1 and 0.2 are the lengths for
  // levels 1 to 3.
  math::ShakeDetector s(2, 0.2f, 0.05f, 0.1f, 0.2f);
  bool turned = true;
  // Without a Start call the first Update begins tracking from its own position. It also has to
  // clear turned, which was set to true beforehand.
  EXPECT_EQ(s.Update(Vec2(0, 0), turned), 0);
  EXPECT_FALSE(turned);
  EXPECT_TRUE(s.IsTracking());
  EXPECT_EQ(s.Update(Vec2(0.1f, 0), turned), 0);
  // The reversal is noticed at the sample after the peak, and the stroke is measured to that
  // sample: 0.09, not 0.1. The next stroke starts there, which is why 0.2 later gives 0.11. The
  // return value stays 0 until the second counted stroke.
  EXPECT_EQ(s.Update(Vec2(0.09f, 0), turned), 0);  // turn 0.09 from the start: level 1
  EXPECT_TRUE(turned);
  EXPECT_EQ(s.GetStrokeCount(), 1);
  EXPECT_EQ(s.Update(Vec2(0.2f, 0), turned), 2);  // turn 0.11 from 0.09: level 2
  EXPECT_TRUE(turned);
}

TEST(ShakeDetector, ShortStrokesAndTimeout) {
  math::ShakeDetector s(1, 0.2f, 0.05f, 0.1f, 0.2f);
  bool turned = false;
  const Vec2 start(0, 0);
  s.Start(&start);
  s.Update(Vec2(0.3f, 0), turned);
  EXPECT_EQ(s.Update(Vec2(0.28f, 0), turned), 3);  // 0.28 >= mag3
  // Now strokes only 0.02 long: they turn but do not count.
  s.Start(&start);
  s.Update(Vec2(0.02f, 0), turned);
  // The turn is reported even though its length is below 0.05; turned and the stroke count are
  // independent.
  EXPECT_EQ(s.Update(Vec2(0.0f, 0), turned), 0);
  EXPECT_TRUE(turned);
  EXPECT_EQ(s.GetStrokeCount(), 0);
  // A counted stroke is dropped once the timer passes the timeout.
  s.Init(2, 0.2f, 0.05f, 0.1f, 0.2f);
  s.Start(&start);
  s.Update(Vec2(0.2f, 0), turned);
  s.Update(Vec2(0.1f, 0), turned);  // the turn lies 0.1 from the start
  EXPECT_EQ(s.GetStrokeCount(), 1);
  s.Tick(0.15f);
  EXPECT_EQ(s.GetStrokeCount(), 1);
  // The timer is now at 0.15 + 0.1 = 0.25, past the 0.2 limit. Only the strokes are lost; tracking
  // goes on.
  s.Tick(0.1f);
  EXPECT_EQ(s.GetStrokeCount(), 0);
  EXPECT_TRUE(s.IsTracking());
  s.Reset(nullptr);  // the item states' name for Start
  EXPECT_FALSE(s.IsTracking());
}

// --- Transformed polygon ---------------------------------------------------

TEST(TransformedPolygon, ContainsAfterScaleAndTurn) {
  math::TransformedPolygon poly;
  EXPECT_EQ(poly.id, -1);
  EXPECT_FALSE(poly.Contains(Vec2(0, 0)));
  // A unit square about the origin, in the winding the test expects.
  for (const Vec2& p : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) poly.AddPoint(p);
  EXPECT_TRUE(poly.Contains(Vec2(0.5f, 0.5f)));
  EXPECT_TRUE(poly.Contains(Vec2(1.0f, 0.0f)));  // on an edge
  EXPECT_FALSE(poly.Contains(Vec2(1.5f, 0.0f)));
  // The x scale of 2 widens the square to -2..2 while y stays within -1..1.
  poly.SetTransform(2.0f, 1.0f, 0.0f);
  EXPECT_TRUE(poly.Contains(Vec2(1.5f, 0.0f)));
  EXPECT_FALSE(poly.Contains(Vec2(0.0f, 1.5f)));
  poly.SetTransform(2.0f, 1.0f, 90.0f);  // the long side now runs along y
  EXPECT_FALSE(poly.Contains(Vec2(1.5f, 0.0f)));
  EXPECT_TRUE(poly.Contains(Vec2(0.0f, 1.5f)));
  const Vec2* t = poly.GetTransformedPoints();
  // The expected values use the same rounded factor 0.01745 as the angle conversion; an exact 90
  // degrees would differ by about 0.0003, well beyond the 1e-6 tolerance.
  const float a = 90.0f * 0.01745f;
  // Scaling comes before turning: (-1, -1) becomes (-2, -1), which turns to about (-1, 2). The
  // transform starts from the points as added, so the second SetTransform doesn't multiply the
  // scale to 4.
  EXPECT_NEAR(t[0].x, std::cos(a) * 2 * -1 + std::sin(a) * -1, 1e-6f);
  EXPECT_NEAR(t[0].y, -std::sin(a) * 2 * -1 + std::cos(a) * -1, 1e-6f);
}

TEST(TransformedPolygon, HoldsAtMostSixteenPoints) {
  math::TransformedPolygon poly;
  for (int i = 0; i < 20; ++i) poly.AddPoint(Vec2(static_cast<float>(i), 0));
  // Points after the sixteenth are dropped, and the last slot keeps its own point instead of being
  // overwritten.
  EXPECT_EQ(poly.pointCount, 16);
  EXPECT_EQ(poly.points[15], Vec2(15, 0));
}

// --- Phase list ------------------------------------------------------------

TEST(PhaseList, SegmentsAndLocalProgress) {
  math::PhaseList phases;
  EXPECT_EQ(phases.SegmentOf(0.5f), -1);
  EXPECT_FLOAT_EQ(phases.LocalProgress(0.5f), 0.0f);
  // The points are added out of order on purpose: the segments below rely on the sorted order 0,
  // 0.5, 1.
  phases.Add(1.0f);
  phases.Add(0.0f);
  phases.Add(0.5f);
  phases.Add(0.500001f);  // within 0.00001 of 0.5: ignored
  ASSERT_EQ(phases.GetPoints().size(), 3u);
  // Segments are numbered by the index of their upper point, starting at 1. A value on a shared
  // point belongs to the segment above it, and values past the end stay in the last one.
  EXPECT_EQ(phases.SegmentOf(0.25f), 1);
  EXPECT_EQ(phases.SegmentOf(0.5f), 2);
  EXPECT_EQ(phases.SegmentOf(1.5f), 2);
  EXPECT_FLOAT_EQ(phases.LocalProgress(0.25f), 0.5f);
  // Progress is measured within the segment: (0.75 - 0.5) / (1 - 0.5) = 0.5. Outside the list it
  // is held to 0 or 1.
  EXPECT_FLOAT_EQ(phases.LocalProgress(0.75f), 0.5f);
  EXPECT_FLOAT_EQ(phases.LocalProgress(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(phases.LocalProgress(-1.0f), 0.0f);
}

}  // namespace
