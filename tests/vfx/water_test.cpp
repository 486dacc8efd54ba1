// The water ripples: the height field's limits, disturbing it, the wave
// step's timing and integer rule, the mesh drawn over the visible cells
// with its shading colours, and an index list that always matches the
// vertices written, through the recording device.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/screen_metrics.h"
#include "gfx/graphics.h"
#include "gfx/image_cache.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_water.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

class WaterTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    vfx_test::WriteFile("pool.png", vfx_test::PngOf(8, 8, std::vector<uint32_t>(64, 0xFF2050A0u)));
  }
};

TEST_F(WaterTest, CreateSizesTheGridTheVisibleBlockAndItsIndices) {
  vfx::VFXWater water({0.0f, 0.0f}, {1.0f, 1.0f});
  ASSERT_TRUE(water.Create(20, 10, "pool.png"));
  EXPECT_FLOAT_EQ(water.GetCellWidth(), 0.05f);
  EXPECT_FLOAT_EQ(water.GetCellHeight(), 0.1f);
  ASSERT_NE(water.GetTextureCache(), nullptr);
  EXPECT_GE(water.GetTextureCache()->width, 1024u);
  EXPECT_GE(water.GetTextureCache()->height, 1024u);
  // Columns 1 (trunc(-0.05 / 0.05) raised) to 18 (trunc(1.1 / 0.05) = 22
  // lowered to C - 2); rows 1 to 8.
  int32_t c0, c1, r0, r1;
  water.VisibleRange({0, 0}, c0, c1, r0, r1);
  EXPECT_EQ(c0, 1);
  EXPECT_EQ(c1, 18);
  EXPECT_EQ(r0, 1);
  EXPECT_EQ(r1, 8);
  EXPECT_EQ(water.GetBlockWidth(), 18);
  EXPECT_EQ(water.GetBlockHeight(), 8);
  EXPECT_EQ(water.GetIndexCount(), 17 * 7 * 6);
  EXPECT_TRUE(water.Background().HasImage());
}

TEST_F(WaterTest, CreateRefusesGridsItCannotDrawAndRunsWithoutItsBackground) {
  vfx::VFXWater tooBig({0, 0}, {1, 1});
  EXPECT_FALSE(tooBig.Create(300, 300, "pool.png")) << "more vertices than 16-bit indices reach";
  vfx::VFXWater tooSmall({0, 0}, {1, 1});
  EXPECT_FALSE(tooSmall.Create(2, 10, "pool.png"));
  vfx::VFXWater bare({0, 0}, {1, 1});
  EXPECT_TRUE(bare.Create(10, 10, "")) << "a missing background is only logged";
  EXPECT_FALSE(bare.Background().HasImage());
  RefuseRenderTargets();
  vfx::VFXWater noCache({0, 0}, {1, 1});
  EXPECT_FALSE(noCache.Create(10, 10, "pool.png"));
}

TEST_F(WaterTest, HeightsAreClampedAndTheBorderAndTheGroundNeverMove) {
  vfx::VFXWater water({0.1f, 0.2f}, {0.5f, 0.5f});
  water.SetHeight(50, 3, 3);
  EXPECT_EQ(water.GetHeight(3, 3), 0) << "no grid yet";
  ASSERT_TRUE(water.Create(10, 10, "pool.png"));
  water.Ground()[4 + 10 * 4] = 1;
  struct Case {
    int32_t value, column, row, want;
  };
  const Case cases[] = {
      {100, 3, 3, 75}, {-5, 3, 5, 0}, {40, 5, 5, 40},  // clamped, kept
      {40, 0, 5, 0},   {40, 5, 0, 0}, {40, 9, 5, 0}, {40, 5, 9, 0},  // the border
      {40, 4, 4, 0},   // ground
  };
  for (const Case& c : cases) {
    water.SetHeight(c.value, c.column, c.row);
    EXPECT_EQ(water.GetHeight(c.column, c.row), c.want) << c.value << " at " << c.column << ", " << c.row;
  }
  // Disturbing takes the nearest cell: half a cell rounds up.
  const float cw = water.GetCellWidth(), ch = water.GetCellHeight();
  water.Disturb({0.1f + 6.5f * cw, 0.2f + 2.2f * ch}, 30.7f);
  EXPECT_EQ(water.GetHeight(7, 2), 30);
  water.Disturb({0.1f + 0.49f * cw, 0.2f + 5.0f * ch}, 30.0f);
  EXPECT_EQ(water.GetHeight(0, 5), 0) << "column 0 is border";
  water.Disturb({0.05f, 0.5f}, 30.0f);
  water.Disturb({0.1f + 10.6f * cw, 0.5f}, 30.0f);
  for (int32_t r = 0; r < 10; ++r) EXPECT_EQ(water.GetHeight(9, r), 0);
}

TEST_F(WaterTest, AStepRunsOncePastAThirtiethAndSpreadsHalfTheNeighboursLessDamping) {
  vfx::VFXWater water({0, 0}, {1, 1});
  ASSERT_TRUE(water.Create(10, 10, "pool.png"));
  water.Ground()[3 + 10 * 5] = 1;
  water.SetHeight(75, 5, 5);
  water.Update(0.02f, {0, 0});
  EXPECT_EQ(water.GetHeight(5, 5), 75) << "0.02 s: no step yet";
  EXPECT_FLOAT_EQ(water.GetAccumulator(), 0.02f);
  water.Update(0.02f, {0, 0});
  EXPECT_FLOAT_EQ(water.GetAccumulator(), 0.0f) << "stepped; the extra 0.0067 s dropped";
  for (auto [c, r] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) EXPECT_EQ(water.GetHeight(c, r), 37) << c << "," << r;
  EXPECT_EQ(water.GetHeight(5, 5), 0);
  EXPECT_EQ(water.GetPreviousHeight(5, 5), 75) << "the arrays swapped";
  EXPECT_EQ(water.GetHeight(4, 4), 0);
  // The next step: a diagonal cell gets (37 + 37) >> 1 = 37, minus 37 >> 6.
  water.Update(0.04f, {0, 0});
  EXPECT_EQ(water.GetHeight(4, 4), 37);
  EXPECT_EQ(water.GetHeight(5, 5), (4 * 37 >> 1) - 75 - (((4 * 37 >> 1) - 75) >> 6));
  // The ripple reaches the ground cell beside (4, 5), which never moves.
  for (int k = 0; k < 4; ++k) {
    water.Update(0.04f, {0, 0});
    EXPECT_EQ(water.GetHeight(3, 5), 0) << k;
  }
}

TEST_F(WaterTest, TheMeshIsShadedBySlopeAndGroundIsDrawnTransparent) {
  util::ScreenMetrics::Instance().Update(800, 600);
  vfx::VFXWater water({0, 0}, {1, 1});
  ASSERT_TRUE(water.Create(10, 10, "pool.png"));
  ASSERT_TRUE(water.BeginBackground({0, 0}));
  water.EndBackground();
  water.SetHeight(60, 4, 5);  // column 5's left neighbour: dx = 60 there
  water.Ground()[6 + 10 * 6] = 1;
  water.tintRed = 220.0f;
  water.tintBlue = 10.0f;
  Device().ClearRecord();
  water.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  const pg::RecordedDraw& d = Draws()[0];
  EXPECT_TRUE(d.indexed);
  EXPECT_EQ(d.indices.size(), static_cast<size_t>(water.GetIndexCount()));
  const int32_t w = water.GetBlockWidth();
  // Vertex (i, j) stands for cell (1 + i, 1 + j), drawn at (i, j) cells.
  auto at = [&](int32_t c, int32_t r) { return d.Vertex(static_cast<uint32_t>((c - 1) + (r - 1) * w)); };
  // Half a pixel up and left of its place, as sprites are drawn.
  EXPECT_NEAR(at(2, 3).x, 79.5f, 1e-3f);
  EXPECT_NEAR(at(2, 3).y, 119.5f, 1e-3f);
  EXPECT_EQ(at(5, 5).color, 0xFFFFFF46u) << "220 + 60 clamped, 200 + 60, 10 + 60";
  EXPECT_EQ(at(3, 5).color, 0xFFA08C00u) << "220 - 60, 200 - 60, 10 - 60 clamped";
  EXPECT_EQ(at(6, 6).color, 0u) << "ground";
  EXPECT_EQ(at(2, 2).color, 0xFFDCC80Au);
  // The slope moves the texture coordinate by 0.1 x dx / columns.
  const float plain = at(2, 5).u;
  EXPECT_NEAR(at(5, 5).u - (plain + 3.0f * 80.0f / 1024.0f), 0.1f * 60.0f / 10.0f, 1e-4f);
  water.shading = false;
  Device().ClearRecord();
  water.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws()[0].Vertex(0).color, 0xFFFFFFFFu);
}

// Water placed away from the screen's origin drew nothing and never
// rippled: the cells the screen shows are those from the view less the
// water's position on, as the mesh is drawn.
TEST_F(WaterTest, WaterAwayFromTheOriginRipplesAndDrawsTheCellsTheScreenShows) {
  util::ScreenMetrics::Instance().Update(800, 600);
  vfx::VFXWater water({0.5f, 0.6f}, {0.4f, 0.3f});
  ASSERT_TRUE(water.Create(20, 10, "pool.png"));  // cells 0.02 x 0.03
  struct Case {
    Vec2 view;
    int32_t c0, c1, r0, r1;
  };
  // Columns trunc((view.x - 0.5 - 0.05) / 0.02) to trunc((view.x - 0.5 + 1.1)
  // / 0.02), rows likewise, each kept in 1 to count - 2.
  for (const Case& c : {Case{{0.0f, 0.0f}, 1, 18, 1, 8}, Case{{0.7f, 0.0f}, 7, 18, 1, 8},
                        Case{{0.0f, 0.75f}, 1, 18, 3, 8}, Case{{-0.31f, -0.42f}, 1, 14, 1, 2}}) {
    int32_t c0, c1, r0, r1;
    water.VisibleRange(c.view, c0, c1, r0, r1);
    EXPECT_EQ(c0, c.c0) << c.view.x << "," << c.view.y;
    EXPECT_EQ(c1, c.c1) << c.view.x << "," << c.view.y;
    EXPECT_EQ(r0, c.r0) << c.view.x << "," << c.view.y;
    EXPECT_EQ(r1, c.r1) << c.view.x << "," << c.view.y;
  }
  EXPECT_EQ(water.GetBlockWidth(), 18);
  EXPECT_EQ(water.GetBlockHeight(), 8);
  // A touch in its middle ripples out.
  water.Disturb({0.5f + 10 * 0.02f, 0.6f + 5 * 0.03f}, 60.0f);
  ASSERT_EQ(water.GetHeight(10, 5), 60);
  water.Update(0.04f, {0, 0});
  for (auto [c, r] : {std::pair{9, 5}, {11, 5}, {10, 4}, {10, 6}})
    EXPECT_EQ(water.GetHeight(c, r), 30) << c << "," << r;
  // And it draws the whole block, each cell where the water lies.
  ASSERT_TRUE(water.BeginBackground({0, 0}));
  water.EndBackground();
  Device().ClearRecord();
  water.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  const pg::RecordedDraw& d = Draws()[0];
  EXPECT_EQ(d.indices.size(), static_cast<size_t>(17 * 7 * 6));
  EXPECT_NEAR(d.Vertex(0).x, 0.5f * 800.0f - 0.5f, 1e-2f) << "cell 1 at the water's left edge";
  EXPECT_NEAR(d.Vertex(0).y, 0.6f * 600.0f - 0.5f, 1e-2f);
  EXPECT_NEAR(d.Vertex(3).x, (0.5f + 3 * 0.02f) * 800.0f - 0.5f, 1e-2f);
}

TEST_F(WaterTest, TheIndicesAlwaysMatchTheVerticesWrittenEvenAtTheGridsFarEnd) {
  vfx::VFXWater water({0, 0}, {2.0f, 1.0f});
  ASSERT_TRUE(water.Create(40, 10, "pool.png"));
  ASSERT_TRUE(water.BeginBackground({0, 0}));
  water.EndBackground();
  // A wave along a row, so that every view shows the rippling mesh.
  for (int32_t c = 1; c < 39; ++c) water.SetHeight(30, c, 5);
  const int32_t w = water.GetBlockWidth(), h = water.GetBlockHeight();
  for (float view : {0.0f, 0.5f, 0.9f, 1.2f, 3.0f}) {
    Device().ClearRecord();
    water.Render({view, 0.0f}, 1.0f);
    ASSERT_EQ(Draws().size(), 1u) << view;
    const pg::RecordedDraw& d = Draws()[0];
    // Every vertex the indices reach was written this frame: a regular
    // grid, one cell apart, row by row.
    const float cellPixels = water.GetCellWidth() * 800.0f, rowPixels = water.GetCellHeight() * 600.0f;
    for (int32_t j = 0; j < h; ++j)
      for (int32_t i = 0; i < w; ++i) {
        const pg::RecordedVertex v = d.Vertex(static_cast<uint32_t>(i + j * w));
        const pg::RecordedVertex o = d.Vertex(0);
        ASSERT_NEAR(v.x - o.x, static_cast<float>(i) * cellPixels, 1e-2f) << view << ": " << i << "," << j;
        ASSERT_NEAR(v.y - o.y, static_cast<float>(j) * rowPixels, 1e-2f) << view << ": " << i << "," << j;
      }
    for (uint32_t k : d.indices) EXPECT_LT(k, static_cast<uint32_t>(w * h));
  }
}

TEST_F(WaterTest, TheBackgroundFillsTheCacheWithBlendingOffAndTheScaleIsIgnored) {
  vfx::VFXWater water({0, 0}, {1, 1});
  ASSERT_TRUE(water.Create(10, 10, "pool.png"));
  Device().ClearRecord();
  ASSERT_TRUE(water.BeginBackground({0.0f, 0.0f}));
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0].state.alphaBlend, 0u);
  EXPECT_NE(Draws()[0].state.renderTarget, 0u);
  water.EndBackground();
  Device().ClearRecord();
  water.Render({0, 0}, 1.0f);
  water.Render({0, 0}, 3.0f);
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[0].Vertex(5).x, Draws()[1].Vertex(5).x) << "the water keeps to the screen";
  // An owner whose own first drawing covers the screen leaves the
  // background out; the cache is still the target, cleared.
  Device().ClearRecord();
  ASSERT_TRUE(water.BeginBackground({0.0f, 0.0f}, false));
  EXPECT_TRUE(Draws().empty());
  water.EndBackground();
  Device().ClearRecord();
  water.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().size(), 1u) << "the cache still holds a picture to draw";
}

// The cache's pixels carry no alpha, so the mesh blends only where shaded
// ground cells are drawn transparent; blending is on again after it.
TEST_F(WaterTest, TheMeshBlendsOnlyWhereShadedGroundIsDrawnTransparent) {
  struct Case {
    const char* what;
    bool shading;
    bool ground;
    uint32_t blend;
  };
  // Water that blends, drawn after each case: blending is on again.
  vfx::VFXWater probe({0, 0}, {1, 1});
  ASSERT_TRUE(probe.Create(10, 10, "pool.png"));
  ASSERT_TRUE(probe.BeginBackground({0.0f, 0.0f}));
  probe.EndBackground();
  probe.Ground()[2 + 10 * 2] = 1;
  for (const Case& c : {Case{"shaded water", true, false, 0u}, Case{"shaded, with ground", true, true, 1u},
                        Case{"unshaded, with ground", false, true, 0u}}) {
    vfx::VFXWater water({0, 0}, {1, 1});
    ASSERT_TRUE(water.Create(10, 10, "pool.png"));
    ASSERT_TRUE(water.BeginBackground({0.0f, 0.0f}));
    water.EndBackground();
    water.shading = c.shading;
    if (c.ground) water.Ground()[5 + 10 * 5] = 1;
    Device().ClearRecord();
    water.Render({0, 0}, 1.0f);
    probe.Render({0, 0}, 1.0f);
    ASSERT_EQ(Draws().size(), 2u) << c.what;
    EXPECT_EQ(Draws()[0].state.alphaBlend, c.blend) << c.what;
    EXPECT_EQ(Draws()[1].state.alphaBlend, 1u) << c.what << ": blending on again after it";
  }
}

// Still water is sampled nearest, for every pixel meets a texel's centre;
// one displaced corner anywhere the frame shows brings linear filtering
// back for the whole mesh. Either way the picture is clamped at its edges,
// and the renderer's sampling is as before once the water is drawn.
TEST_F(WaterTest, StillWaterIsSampledNearestAndRipplingWaterLinearly) {
  Graphics* g = Graphics::Instance();
  ASSERT_NE(g, nullptr);
  struct Case {
    const char* what;
    bool linearBefore;
    int32_t height;
    bool ground;
    uint32_t filter;
    bool mesh;
  };
  for (const Case& c : {Case{"still", true, 0, false, pg::kFilterPoint, false},
                        Case{"a ripple", true, 40, false, pg::kFilterLinear, true},
                        Case{"still, unfiltered renderer", false, 0, false, pg::kFilterPoint, false},
                        Case{"a ripple, unfiltered renderer", false, 40, false, pg::kFilterPoint, true},
                        Case{"still, with transparent ground", true, 0, true, pg::kFilterPoint, true}}) {
    vfx::VFXWater water({0, 0}, {1.1f, 1.1f});
    ASSERT_TRUE(water.Create(10, 10, "pool.png"));
    ASSERT_TRUE(water.BeginBackground({0, 0}));
    water.EndBackground();
    // A cell near the far corner: only two corners of the mesh move.
    water.SetHeight(c.height, 8, 8);
    if (c.ground) water.Ground()[2 + 10 * 2] = 1;
    g->SetFiltering(c.linearBefore);
    ui::UISprite after;
    after.Load("pool.png", {0, 0}, {1, 1}, false);
    Device().ClearRecord();
    water.Render({0, 0}, 1.0f);
    after.Draw();
    ASSERT_EQ(Draws().size(), 2u) << c.what;
    // Still water of one colour is one flat picture: its outline alone,
    // from the mesh's first corner to its last.
    const pg::RecordedDraw& water_draw = Draws()[0];
    EXPECT_EQ(water_draw.indexed, c.mesh) << c.what;
    if (!c.mesh) {
      const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
      const float right = static_cast<float>(water.GetBlockWidth() - 1) * water.GetCellWidth() * m.width - 0.5f;
      const float bottom = static_cast<float>(water.GetBlockHeight() - 1) * water.GetCellHeight() * m.height - 0.5f;
      ASSERT_EQ(water_draw.primitiveCount, 2u) << c.what;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (uint32_t i = 0; i < 6; ++i) {
        const pg::RecordedVertex v = water_draw.Vertex(i);
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
        EXPECT_EQ(v.color, 0xFFC8C8C8u) << c.what << ": the water's tint";
      }
      EXPECT_NEAR(x0, -0.5f, 1e-3f) << c.what;
      EXPECT_NEAR(y0, -0.5f, 1e-3f) << c.what;
      EXPECT_NEAR(x1, right, 1e-2f) << c.what;
      EXPECT_NEAR(y1, bottom, 1e-2f) << c.what;
    }
    const pg::DrawState& drawn = Draws()[0].state;
    EXPECT_EQ(drawn.magFilter[0], c.filter) << c.what;
    EXPECT_EQ(drawn.minFilter[0], c.filter) << c.what;
    EXPECT_EQ(drawn.addressU[0], pg::kAddressClamp) << c.what;
    EXPECT_EQ(drawn.addressV[0], pg::kAddressClamp) << c.what;
    const pg::DrawState& next = Draws()[1].state;
    EXPECT_EQ(next.magFilter[0], c.linearBefore ? pg::kFilterLinear : pg::kFilterPoint) << c.what;
    EXPECT_EQ(next.addressU[0], pg::kAddressWrap) << c.what;
    EXPECT_EQ(g->linearFiltering, c.linearBefore) << c.what;
  }
  g->SetFiltering(true);
}

}  // namespace
