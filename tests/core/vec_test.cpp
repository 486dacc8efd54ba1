/*
 * Checks vector arithmetic in two, three and four components, and the packing of float colours
 * into one 32-bit value and back. The tests share no state, so they can run in any order. Equality
 * is asked for where binary floats hold the result exactly, a tolerance where rounding may enter.
 */
#include "core/vec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using math::Vec2;
using math::Vec3;
using math::Vec4;

TEST(Vec2, NormalizeKeepsZeroAndScalesOthers) {
  // A zero length must not be divided by: 0/0 gives NaN, which equals nothing, so the comparison
  // below would fail.
  Vec2 zero;
  zero.Normalize();
  EXPECT_EQ(zero, Vec2(0.0f, 0.0f));
  Vec2 v(3.0f, 4.0f);
  v.Normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
}

TEST(Vec2, RotateUsesDegreesWithTheStoredFactor) {
  Vec2 v(1.0f, 0.0f);
  v.Rotate(90.0f);
  // 90 * 0.01745 = 1.5705, a hair short of a quarter turn.
  EXPECT_NEAR(v.x, std::cos(1.5705f), 1e-6f);
  EXPECT_NEAR(v.y, std::sin(1.5705f), 1e-6f);
  // About 0.0003 of x is left over, which is pi/2 minus 1.5705.
  EXPECT_GT(v.x, 0.0f);
}

TEST(Vec2, ArithmeticAndDivideByReciprocal) {
  Vec2 v(1.0f, 2.0f);
  v += Vec2(1.0f, 1.0f);
  v -= Vec2(0.5f, 0.5f);
  v *= 2.0f;
  EXPECT_EQ(v, Vec2(3.0f, 5.0f));
  v /= 4.0f;
  EXPECT_FLOAT_EQ(v.x, 0.75f);
  EXPECT_FLOAT_EQ(v.y, 1.25f);
  EXPECT_EQ(-Vec2(1.0f, -2.0f), Vec2(-1.0f, 2.0f));
  EXPECT_EQ(Vec2(4.0f, 2.0f) / 2.0f, Vec2(2.0f, 1.0f));
  EXPECT_EQ(2.0f * Vec2(1.0f, 2.0f), Vec2(2.0f, 4.0f));
}

TEST(Vec2, PerpendicularUnit) {
  // (0, 2) giving (1, 0) fixes the side: it is (y, -x) over the length, not (-y, x).
  const Vec2 p = math::PerpendicularUnit(Vec2(0.0f, 2.0f));
  EXPECT_FLOAT_EQ(p.x, 1.0f);
  EXPECT_FLOAT_EQ(p.y, 0.0f);
  EXPECT_EQ(math::PerpendicularUnit(Vec2()), Vec2());
}

TEST(Vec3, PerpendicularsAreUnitAndOrthogonal) {
  // Holds the directions where one helper axis is parallel to the input, and one input that is not
  // of unit length, so the result must be normalized on its own.
  const Vec3 inputs[] = {{1, 0, 0}, {0, 0, 1}, {0.3f, 0.4f, 0.5f}, {0, 0, -1}, {1, 0, 0.001f}};
  for (const Vec3& v : inputs) {
    for (const Vec3& p : {v.PerpendicularFromZ(), v.PerpendicularFromX()}) {
      EXPECT_NEAR(p.Length(), 1.0f, 1e-5f);
      EXPECT_NEAR(p.Dot(v), 0.0f, 1e-5f);
    }
  }
  // Along z, the z axis cannot serve: y takes its place.
  const Vec3 p = Vec3(0, 0, 1).PerpendicularFromZ();
  EXPECT_FLOAT_EQ(p.x, 1.0f);  // cross((0,1,0), (0,0,1)) = (1,0,0)
  Vec3 zero;
  zero.Normalize();
  EXPECT_EQ(zero, Vec3());
}

TEST(Vec4, Arithmetic) {
  Vec4 a(1, 2, 3, 4);
  a += Vec4(1, 1, 1, 1);
  a *= 0.5f;
  EXPECT_EQ(a, Vec4(1.0f, 1.5f, 2.0f, 2.5f));
  EXPECT_EQ(2.0f * Vec4(1, 2, 3, 4) - Vec4(1, 1, 1, 1), Vec4(1, 3, 5, 7));
  a.SetZero();
  EXPECT_EQ(a, Vec4());
}

// The expected value is laid out as 0xAARRGGBB.
struct PackCase {
  float r, g, b, a;
  uint32_t expected;
};

// NaN and 1e30 fit no integer; their channel becomes 0 and the alpha beside it is untouched.
TEST(PackColor, TruncatesAndWrapsWithoutClamping) {
  const PackCase cases[] = {
      {1.0f, 0.5f, 0.0f, 1.0f, 0xFFFF7F00u},   // 127.5 truncates to 127
      {1.5f, 0.0f, 0.0f, 1.0f, 0xFF7E0000u},   // 382 mod 256 = 126
      {0.999f, 0.0f, 0.0f, 0.0f, 0x00FE0000u}, // 254.7 -> 254
      {0.0f, 0.0f, 1.0f, 0.0f, 0x000000FFu},
      {-0.5f, 0.0f, 0.0f, 0.0f, 0x00810000u},  // -127 keeps its low byte
      {NAN, 0.0f, 0.0f, 1.0f, 0xFF000000u},
      {1e30f, 0.0f, 0.0f, 1.0f, 0xFF000000u},
  };
  for (const PackCase& c : cases) {
    EXPECT_EQ(math::PackColor(c.r, c.g, c.b, c.a), c.expected) << c.r << " " << c.g << " " << c.b << " " << c.a;
  }
  EXPECT_EQ(math::PackColor(Vec4(1.0f, 0.5f, 0.0f, 1.0f)), 0xFFFF7F00u);
}

TEST(PackColor, ChannelsReadBack) {
  const uint32_t c = 0x80FF3300u;
  EXPECT_FLOAT_EQ(math::ColorAlpha(c), 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(math::ColorRed(c), 1.0f);
  EXPECT_FLOAT_EQ(math::ColorGreen(c), 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(math::ColorBlue(c), 0.0f);
}

}  // namespace
