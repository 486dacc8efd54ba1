// The debug drawer: shapes wholly off screen are dropped, full pools drop
// with the programmer line, filled shapes keep the drawing order, and the
// shapes' geometry.

#include <gtest/gtest.h>

#include <cmath>

#include "core/spline.h"
#include "gfx_fixture.h"
#include "gfx/dd_man.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

class DebugDrawTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    ASSERT_TRUE(graphics_->BeginScene());
    Device().ClearRecord();
  }
  void TearDown() override {
    graphics_->EndScene();
    RendererTest::TearDown();
  }
  dd::DdMan& dd_ = dd::DdMan::Instance();
};

TEST_F(DebugDrawTest, ShapesWhollyOffScreenAreDropped) {
  dd_.AddLine2D({-0.5f, 0.2f}, {-0.1f, 0.8f}, 0xFFFFFFFFu);
  dd_.AddLine2D({-0.5f, 0.2f}, {0.3f, 0.8f}, 0xFFFFFFFFu);
  dd_.AddBox2D({1.1f, 0.1f}, {1.5f, 0.2f}, 0xFFFFFFFFu);
  dd_.AddCircle2D({1.05f, 0.5f}, 0.1f, 0xFFFFFFFFu);   // reaches back onto the screen
  dd_.AddCircle2D({1.2f, 0.5f}, 0.1f, 0xFFFFFFFFu);
  dd_.AddFan2D({0.5f, -0.2f}, 0.1f, 0, 90, 0xFFFFFFFFu, 0xFF000000u);
  EXPECT_EQ(dd_.Queued(dd::DdMan::kLine), 1);
  EXPECT_EQ(dd_.Queued(dd::DdMan::kBox), 0);
  EXPECT_EQ(dd_.Queued(dd::DdMan::kCircle), 1);
  EXPECT_EQ(dd_.Queued(dd::DdMan::kFan), 0);
}

TEST_F(DebugDrawTest, AFullPoolDropsTheShape) {
  for (int i = 0; i < dd::DdMan::kLineCapacity; ++i) dd_.AddLine2D({0.1f, 0.1f}, {0.2f, 0.2f}, 0xFFFFFFFFu);
  testing_util::LogCapture log;
  dd_.AddLine2D({0.1f, 0.1f}, {0.2f, 0.2f}, 0xFFFFFFFFu);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
  EXPECT_EQ(dd_.Queued(dd::DdMan::kLine), dd::DdMan::kLineCapacity);
  dd_.Flush();
  // 25000 lines of two vertices in batches of under 3000 vertices.
  uint32_t vertices = 0;
  for (const pg::RecordedDraw& d : Device().Draws()) {
    EXPECT_EQ(d.type, pg::PrimitiveType::kLineList);
    EXPECT_LT(d.vertexCount, 3000u);
    vertices += d.vertexCount;
  }
  EXPECT_EQ(vertices, 50000u);
  EXPECT_EQ(dd_.Queued(dd::DdMan::kLine), 0);
}

TEST_F(DebugDrawTest, LinesAreBatchedAndFilledShapesDrawInOrder) {
  dd_.AddLine2D({0.0f, 0.0f}, {0.5f, 0.5f}, 0xFF00FF00u);
  dd_.AddBox2D({0.6f, 0.6f}, {0.4f, 0.4f}, 0x80FF0000u, true);
  dd_.AddLine2D({0.1f, 0.0f}, {0.5f, 0.5f}, 0xFF00FF00u);
  dd_.Flush();
  // Lines first (both lines gathered), then the box: its fill as triangles,
  // then its outline as lines.
  const auto& draws = Device().Draws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].type, pg::PrimitiveType::kLineList);
  EXPECT_EQ(draws[0].vertexCount, 4u);
  EXPECT_EQ(draws[1].type, pg::PrimitiveType::kTriangleList);
  EXPECT_EQ(draws[1].vertexCount, 6u);
  // The corners given the wrong way round fill the same rectangle.
  EXPECT_FLOAT_EQ(draws[1].Vertex(0).x, 320.0f);
  EXPECT_FLOAT_EQ(draws[1].Vertex(0).y, 240.0f);
  EXPECT_NEAR(draws[1].Vertex(2).x, 480.0f, 1e-3f);
  EXPECT_EQ(draws[1].Vertex(0).color, 0x80FF0000u);
  EXPECT_EQ(draws[2].type, pg::PrimitiveType::kLineList);
  EXPECT_EQ(draws[2].vertexCount, 8u);
  // The vertex colour is drawn, not a texture.
  EXPECT_EQ(draws[0].state.colorOp[0], static_cast<uint32_t>(pg::kTopSelectArg1));
  EXPECT_EQ(draws[0].state.colorArg1[0], static_cast<uint32_t>(pg::kTaDiffuse));
  EXPECT_EQ(draws[0].state.texture[0], 0u);
}

TEST_F(DebugDrawTest, ArrowsAddTheirHead) {
  dd_.AddLine2D({0.2f, 0.5f}, {0.7f, 0.5f}, 0xFFFFFFFFu, true);
  const dd::Line2D& l = dd_.LineAt(0);
  // d = (0.5, 0), n = (0, -0.5): heads at e - 0.2d +- 0.1n.
  EXPECT_FLOAT_EQ(l.head[1].x, 0.6f);
  EXPECT_FLOAT_EQ(l.head[1].y, 0.45f);
  EXPECT_FLOAT_EQ(l.head[3].y, 0.55f);
  dd_.Flush();
  EXPECT_EQ(Device().Draws()[0].vertexCount, 6u);
}

TEST_F(DebugDrawTest, CirclesLookRoundOnA4To3Screen) {
  dd_.AddCircle2D({0.5f, 0.5f}, 0.1f, 0xFFFFFFFFu, true);
  dd_.Flush();
  const auto& draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].vertexCount, 48u);  // 16 triangles
  EXPECT_EQ(draws[0].Vertex(0).color, dd::Circle2D::kFillColour);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < draws[1].vertexCount; ++i) {
    minX = std::min(minX, draws[1].Vertex(i).x);
    maxX = std::max(maxX, draws[1].Vertex(i).x);
    minY = std::min(minY, draws[1].Vertex(i).y);
    maxY = std::max(maxY, draws[1].Vertex(i).y);
  }
  // 0.15 of the width and 0.2 of the height: 120 pixels both ways.
  EXPECT_NEAR(maxX - minX, 120.0f, 0.5f);
  EXPECT_NEAR(maxY - minY, 120.0f, 0.5f);
}

TEST_F(DebugDrawTest, FansRunFromTheSmallerAngle) {
  dd_.AddFan2D({0.5f, 0.5f}, 0.2f, 90.0f, 0.0f, 0xFFFFFFFFu, 0x80000000u);
  dd_.Flush();
  const auto& draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].vertexCount, 60u);  // 20 triangles
  EXPECT_EQ(draws[1].vertexCount, 44u);  // 20 chords and two radii
  // q(0) at 0 degrees is straight above the centre.
  EXPECT_NEAR(draws[1].Vertex(0).x, 400.0f, 0.1f);
  EXPECT_NEAR(draws[1].Vertex(0).y, 300.0f - 120.0f, 0.1f);
}

TEST_F(DebugDrawTest, SplinesDrawTheirSegmentsAndNodes) {
  math::Spline2D spline(16);
  spline.AddNode({0.1f, 0.1f});
  spline.AddNode({0.5f, 0.5f});
  spline.AddNode({0.9f, 0.1f});
  spline.kind = 2;  // straight lines
  spline.drawSteps = 4;
  dd_.AddSpline2(&spline, 0.0f, 0xFFFFFFFFu, true, {0, 0}, 1.0f);
  dd_.Flush();
  // Two segments of four lines, three nodes of four lines.
  ASSERT_EQ(Device().Draws().size(), 1u);
  EXPECT_EQ(Device().Draws()[0].vertexCount, (2 * 4 + 3 * 4) * 2u);
  spline.closed = true;
  Device().ClearRecord();
  dd_.AddSpline2(&spline, 0.0f, 0xFFFFFFFFu, false, {0, 0}, 1.0f);
  dd_.Flush();
  EXPECT_EQ(Device().Draws()[0].vertexCount, 3 * 4 * 2u);
}

TEST_F(DebugDrawTest, ClearDropsWithoutDrawing) {
  dd_.AddBox2D({0.1f, 0.1f}, {0.2f, 0.2f}, 0xFFFFFFFFu);
  dd_.Clear();
  dd_.Flush();
  EXPECT_TRUE(Device().Draws().empty());
}

}  // namespace
