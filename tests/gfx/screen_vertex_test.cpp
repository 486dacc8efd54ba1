// Quad builders: positions in screen fractions to pixel positions, with the
// half-pixel shift, snapping, letterbox offsets and the texture corners.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gfx_fixture.h"
#include "gfx/screen_vertex.h"

namespace {

using math::Vec2;

class QuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_test::ResetRendererState();
    util::ScreenMetrics::Instance().Update(800, 600);
  }
  void TearDown() override { gfx_test::ResetRendererState(); }
  ScreenVertex v_[6] = {};
};

void ExpectVertex(const ScreenVertex& v, float x, float y, float u, float t) {
  EXPECT_FLOAT_EQ(v.x, x);
  EXPECT_FLOAT_EQ(v.y, y);
  EXPECT_FLOAT_EQ(v.u, u);
  EXPECT_FLOAT_EQ(v.v, t);
  EXPECT_FLOAT_EQ(v.z, 0.0f);
  EXPECT_FLOAT_EQ(v.rhw, 1.0f);
}

TEST_F(QuadTest, FullScreenQuadSitsHalfAPixelBeforeTheGrid) {
  EXPECT_EQ(BuildScreenQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, 0x80FF0000u, v_), 6);
  // bottom-left, top-left, bottom-right, top-right, bottom-right, top-left
  ExpectVertex(v_[0], -0.5f, 599.5f, 0, 1);
  ExpectVertex(v_[1], -0.5f, -0.5f, 0, 0);
  ExpectVertex(v_[2], 799.5f, 599.5f, 1, 1);
  ExpectVertex(v_[3], 799.5f, -0.5f, 1, 0);
  ExpectVertex(v_[4], 799.5f, 599.5f, 1, 1);
  ExpectVertex(v_[5], -0.5f, -0.5f, 0, 0);
  for (const ScreenVertex& v : v_) EXPECT_EQ(v.colour, 0x80FF0000u);
}

TEST_F(QuadTest, SnappingRoundsEdgesToWholePixels) {
  struct Case {
    bool snap;
    float x, w;
    float left, right;
  } cases[] = {
      {false, 0.3333f, 0.25f, 266.14f, 466.14f},
      {true, 0.3333f, 0.25f, 266.5f, 466.5f},   // floor(266.64 + 0.5) = 267
      {true, 0.001f, 0.001f, 0.5f, 1.5f},       // 0.8 px rounds to 1, 1.6 px to 2
  };
  for (const Case& c : cases) {
    SetPixelSnap(c.snap);
    BuildScreenQuad({c.x, 0.5f}, {c.w, 0.1f}, {0, 0}, {1, 1}, 0, v_);
    EXPECT_NEAR(v_[1].x, c.left, 0.01f) << c.snap << " " << c.x;
    EXPECT_NEAR(v_[3].x, c.right, 0.01f) << c.snap << " " << c.x;
  }
}

TEST_F(QuadTest, OffsetsMoveEveryBuilderAlike) {
  auto build = [this](int which) {
    const Vec2 corners[4] = {{0.1f, 0.1f}, {0.1f, 0.4f}, {0.5f, 0.1f}, {0.5f, 0.4f}};
    switch (which) {
      case 0: BuildScreenQuad({0.1f, 0.2f}, {0.3f, 0.4f}, {0, 0}, {1, 1}, 0, v_); break;
      case 1: BuildRotatedScreenQuad({0.5f, 0.5f}, {0.2f, 0.1f}, 30.0f, {0, 0}, {1, 1}, 0, v_); break;
      case 2: BuildScreenQuadFromCorners(v_, nullptr, corners, nullptr); break;
      case 3: BuildSegmentQuad({0, 0}, v_, {1, 1}, {0.1f, 0.1f}, {0.6f, 0.3f}, 0.01f, 0); break;
      case 4: BuildOrientedScreenQuad(1, {0.2f, 0.2f}, {0.3f, 0.2f}, {0, 0}, {1, 1}, 0, v_); break;
    }
  };
  for (int which = 0; which < 5; ++which) {
    util::ScreenMetrics::Instance().SetOffsets(0, 0);
    build(which);
    ScreenVertex base[6];
    std::copy(v_, v_ + 6, base);
    util::ScreenMetrics::Instance().SetOffsets(40, 0);
    build(which);
    for (int i = 0; i < 6; ++i) {
      EXPECT_FLOAT_EQ(v_[i].x, base[i].x + 40.0f) << which;
      EXPECT_FLOAT_EQ(v_[i].y, base[i].y) << which;
    }
  }
}

TEST_F(QuadTest, RotatedQuadAtZeroIsTheUnshiftedRectangle) {
  BuildRotatedScreenQuad({0.5f, 0.5f}, {0.25f, 0.5f}, 0.0f, {0, 0}, {1, 1}, 0xFFFFFFFFu, v_);
  ExpectVertex(v_[0], 300.0f, 150.0f, 0, 0);
  ExpectVertex(v_[1], 500.0f, 150.0f, 1, 0);
  ExpectVertex(v_[2], 500.0f, 450.0f, 1, 1);
  ExpectVertex(v_[5], 300.0f, 450.0f, 0, 1);
  EXPECT_FLOAT_EQ(v_[3].x, v_[0].x);
  EXPECT_FLOAT_EQ(v_[4].y, v_[2].y);
}

TEST_F(QuadTest, RotatedQuadTurnsCounterClockwiseAndKeepsItsShapeInPixels) {
  // A quarter turn of a 200 x 100 pixel quad gives a 100 x 200 pixel one.
  BuildRotatedScreenQuad({0.5f, 0.5f}, {0.25f, 1.0f / 6.0f}, 90.0f, {0, 0}, {1, 1}, 0, v_);
  // The top-left corner (-,-) goes to the bottom-left on screen.
  EXPECT_NEAR(v_[0].x, 350.0f, 0.1f);
  EXPECT_NEAR(v_[0].y, 400.0f, 0.1f);
  EXPECT_NEAR(v_[2].x, 450.0f, 0.1f);
  EXPECT_NEAR(v_[2].y, 200.0f, 0.1f);
}

TEST_F(QuadTest, OrientedQuads) {
  ScreenVertex plain[6], swapped[6];
  BuildScreenQuad({0.1f, 0.1f}, {0.2f, 0.3f}, {0.25f, 0.5f}, {0.75f, 1.0f}, 0, swapped);
  BuildOrientedScreenQuad(2, {0.1f, 0.1f}, {0.2f, 0.3f}, {0.75f, 1.0f}, {0.25f, 0.5f}, 0, v_);
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(v_[i].u, swapped[i].u);
    EXPECT_FLOAT_EQ(v_[i].v, swapped[i].v);
  }
  BuildScreenQuad({0.1f, 0.1f}, {0.2f, 0.3f}, {0, 0}, {1, 1}, 0, plain);
  BuildOrientedScreenQuad(7, {0.1f, 0.1f}, {0.2f, 0.3f}, {0, 0}, {1, 1}, 0, v_);
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(v_[i].x, plain[i].x);

  // A quarter turn: on screen the width comes from s.y and the height from
  // s.x, each corrected for the aspect (800 x 600).
  BuildOrientedScreenQuad(1, {0.0f, 0.0f}, {0.3f, 0.4f}, {0, 0}, {1, 1}, 0, v_);
  // Vertex 1 is the top-left corner, vertex 2 the bottom-right.
  EXPECT_FLOAT_EQ(v_[1].x, -0.5f);
  EXPECT_FLOAT_EQ(v_[1].y, -0.5f);
  EXPECT_NEAR(v_[2].x, 0.4f * 600 - 0.5f, 0.01f);
  EXPECT_NEAR(v_[2].y, 0.3f * 800 - 0.5f, 0.01f);
  // Orientation 1: top-left (uv0.u, uv1.v), bottom-right (uv1.u, uv0.v).
  EXPECT_FLOAT_EQ(v_[1].u, 0.0f);
  EXPECT_FLOAT_EQ(v_[1].v, 1.0f);
  EXPECT_FLOAT_EQ(v_[2].u, 1.0f);
  EXPECT_FLOAT_EQ(v_[2].v, 0.0f);
  BuildOrientedScreenQuad(3, {0.0f, 0.0f}, {0.3f, 0.4f}, {0, 0}, {1, 1}, 0, v_);
  EXPECT_FLOAT_EQ(v_[1].u, 1.0f);
  EXPECT_FLOAT_EQ(v_[1].v, 0.0f);
}

TEST_F(QuadTest, CornerQuadDefaults) {
  const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  const uint32_t colours[4] = {1, 2, 3, 4};
  BuildScreenQuadFromCorners(v_, nullptr, corners, colours);
  // bottom-left, top-left, bottom-right, top-right, bottom-right, top-left
  const uint32_t expected[6] = {2, 1, 4, 3, 4, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v_[i].colour, expected[i]);
  ExpectVertex(v_[0], -0.5f, 599.5f, 0, 1);
  ExpectVertex(v_[3], 799.5f, -0.5f, 1, 0);
  BuildScreenQuadFromCorners(v_, nullptr, corners, nullptr);
  for (const ScreenVertex& v : v_) EXPECT_EQ(v.colour, 0xFFFFFFFFu);
}

TEST_F(QuadTest, SegmentStripIsIsotropicInPixels) {
  // A vertical segment: the strip's half width is d x W pixels across.
  BuildSegmentQuad({0, 0}, v_, {1, 1}, {0.5f, 0.25f}, {0.5f, 0.75f}, 0.0125f, 0xFF00FF00u);
  EXPECT_FLOAT_EQ(v_[0].x, 410.0f);  // F - o: n = (-1, 0)
  EXPECT_FLOAT_EQ(v_[2].x, 390.0f);  // F + o
  EXPECT_FLOAT_EQ(v_[0].y, 150.0f);
  EXPECT_FLOAT_EQ(v_[1].y, 450.0f);
  // u across (uvA.u on the minus side), v along (uvB.v at the start).
  EXPECT_FLOAT_EQ(v_[0].u, 0.0f);
  EXPECT_FLOAT_EQ(v_[0].v, 1.0f);
  EXPECT_FLOAT_EQ(v_[1].u, 1.0f);
  EXPECT_FLOAT_EQ(v_[1].v, 0.0f);
  // A line quad is a segment with u from 0 to 1 across and v 0.5.
  BuildLineQuad({0.1f, 0.1f}, {0.2f, 0.1f}, 0.01f, 0, v_);
  for (const ScreenVertex& v : v_) EXPECT_FLOAT_EQ(v.v, 0.5f);
  // A zero-length segment makes a zero-width strip, not a NaN.
  BuildSegmentQuad({0, 0}, v_, {1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f}, 0.01f, 0);
  for (const ScreenVertex& v : v_) EXPECT_FALSE(std::isnan(v.x));
}

TEST_F(QuadTest, FitQuadToAspect) {
  Vec2 p(0.0f, 0.2f), s(1.0f, 0.5f);
  EXPECT_TRUE(FitQuadToAspect(1024, 768, 1366, 768, p, s, 0.05f));
  EXPECT_NEAR(p.x, (1366.0f - 1024.0f) / (2.0f * 1366.0f), 1e-5f);
  EXPECT_NEAR(s.x, 1024.0f / 1366.0f, 1e-5f);
  EXPECT_FLOAT_EQ(p.y, 0.2f);
  EXPECT_FLOAT_EQ(s.y, 0.5f);
  Vec2 q(0.3f, 0.2f), t(0.4f, 0.5f);
  EXPECT_FALSE(FitQuadToAspect(1024, 768, 1024, 768, q, t, 0.05f));
  EXPECT_FALSE(FitQuadToAspect(1024, 768, 800, 600, q, t, 0.05f));  // same shape
  EXPECT_FALSE(FitQuadToAspect(0, 768, 1366, 768, q, t, 0.05f));
  EXPECT_FLOAT_EQ(q.x, 0.3f);
  EXPECT_FLOAT_EQ(t.x, 0.4f);
  EXPECT_FALSE(FitSpanToAspect(1024, 768, 1366, 768, nullptr, nullptr, 0.05f));
  float length = 1.0f;
  EXPECT_TRUE(FitSpanToAspect(1024, 768, 1366, 768, nullptr, &length, 0.05f));
  EXPECT_NEAR(length, 1024.0f / 1366.0f, 1e-5f);
}

TEST_F(QuadTest, RotateScreenVectorCorrectsForAspect) {
  Vec2 v(0.1f, 0.0f);
  RotateScreenVector(v, 1.5707963f);
  // 80 pixels right become 80 pixels down: 80 / 600 of the height.
  EXPECT_NEAR(v.x, 0.0f, 1e-6f);
  EXPECT_NEAR(v.y, 80.0f / 600.0f, 1e-6f);
  Vec2 w(0.1f, 0.0f);
  RotateScreenVectorScaled(w, 1.5707963f, 1.0f, true);
  EXPECT_NEAR(w.y, 80.0f / 600.0f, 1e-6f);
}

TEST_F(QuadTest, SnapToPixel) {
  Vec2 p(0.3333f, 0.0009f);
  SnapToPixel(p);
  EXPECT_FLOAT_EQ(p.x, 267.0f / 800.0f);
  EXPECT_FLOAT_EQ(p.y, 1.0f / 600.0f);
}

TEST(CopyPixelRowsTest, PitchedCopies) {
  uint32_t source[20];
  for (uint32_t i = 0; i < 20; ++i) source[i] = i + 1;
  uint8_t destination[96] = {};
  // Equal pitch: one copy.
  EXPECT_TRUE(CopyPixelRows(2, destination, source, 10, 40));
  EXPECT_EQ(std::memcmp(destination, source, 80), 0);
  // A row longer than the pitch: nothing.
  uint8_t untouched[96] = {};
  EXPECT_FALSE(CopyPixelRows(2, untouched, source, 10, 32));
  for (uint8_t b : untouched) EXPECT_EQ(b, 0);
  // A wider pitch: rows land pitch bytes apart.
  uint8_t wide[96] = {};
  EXPECT_TRUE(CopyPixelRows(2, wide, source, 10, 48));
  uint32_t second;
  std::memcpy(&second, wide + 48, 4);
  EXPECT_EQ(second, 11u);
  std::memcpy(&second, wide + 40, 4);
  EXPECT_EQ(second, 0u);
}

}  // namespace
