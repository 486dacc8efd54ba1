// The effect base's colour helpers and the vertex grids: indices, placement,
// brush opacity, the swirl's and the vortex's shapes and runs, drawn through
// the recording device.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/log_capture.h"
#include "gfx/dd_man.h"
#include "vfx/sfx_set.h"
#include "vfx/vfx_vert_grid.h"
#include "vfx_fixture.h"

namespace {

using math::Vec2;
namespace pg = platform::gfx;
using vfx_test::ExpectVec;
using vfx_test::Triangle;

TEST(ColourHelpers, TheAlphaIsReplacedWholeAndTruncated) {
  struct Case {
    uint32_t colour;
    float alpha;
    uint32_t want;
  };
  const Case cases[] = {
      {0x12345678u, 1.0f, 0xFF345678u}, {0xFF345678u, 0.0f, 0x00345678u}, {0xFF345678u, 0.5f, 0x7F345678u},
      {0x00ABCDEFu, 0.25f, 0x3FABCDEFu},
      // Outside 0..1 the product's low byte stands; no number counts as 0.
      {0x00ABCDEFu, 1.5f, 0x7EABCDEFu}, {0x80ABCDEFu, std::nanf(""), 0x00ABCDEFu},
  };
  for (const Case& c : cases) EXPECT_EQ(vfx::ColorWithAlpha(c.colour, c.alpha), c.want) << c.alpha;
  EXPECT_EQ(vfx::ColorWithAlphaByte(0xFF123456u, 0x00), 0x00123456u) << "the old alpha never survives";
  EXPECT_EQ(vfx::ColorWithAlphaByte(0x01123456u, 0x80), 0x80123456u);
}

TEST(CaptureSizes, TexturesTakeTheNextPowerOfTwoFromTwoUp) {
  struct Case {
    uint64_t n;
    uint32_t want;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {480, 512}, {1366, 2048}, {1u << 31, 1u << 31},
                        {(1ull << 31) + 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(vfx::PowerOfTwoAtLeast(c.n), c.want) << c.n;
}

class GridTest : public vfx_test::VfxTest {
 protected:
  // The grid's one draw.
  const pg::RecordedDraw& Drawn(vfx::VFXVertGrid& grid, Vec2 origin = {0, 0}, float scale = 1.0f) {
    Device().ClearRecord();
    grid.Render(origin, scale);
    EXPECT_EQ(Draws().size(), 1u);
    return Draws().back();
  }
};

TEST_F(GridTest, TheStripSnakesThroughTheRowsAndCoversTheRectangle) {
  vfx::VFXVertGrid grid;
  grid.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty()) << "no vertices before a resolution";
  grid.SetResolution(1, 1);
  ASSERT_EQ(grid.Vertices().size(), 4u);
  EXPECT_EQ(grid.Indices(), (std::vector<uint16_t>{0, 0, 2, 1, 3}));
  grid.SetResolution(2, 2);
  // Even rows run left to right, odd rows back, joined by repeated indices.
  EXPECT_EQ(grid.Indices(), (std::vector<uint16_t>{0, 0, 3, 1, 4, 2, 5, 5, 5, 8, 4, 7, 3, 6}));
  grid.SetResolution(7, 5);
  const pg::RecordedDraw& d = Drawn(grid);
  EXPECT_EQ(d.type, pg::PrimitiveType::kTriangleStrip);
  EXPECT_EQ(d.indices.size(), 5u * (2u * 8u + 1u));
  // The strip's triangles tile the screen: their areas add up to it.
  double area = 0;
  for (const Triangle& t : vfx_test::TrianglesOf(d)) area += std::fabs(vfx_test::SignedArea(t));
  EXPECT_NEAR(area, 800.0 * 600.0, 1.0);
}

TEST_F(GridTest, AResolutionWithoutCellsOrTooFineToDrawKeepsTheOldVertices) {
  vfx::VFXVertGrid grid;
  grid.SetResolution(3, 2);
  grid.SetResolution(0, 5);
  grid.SetResolution(5, 0);
  grid.SetResolution(-1, 4);
  EXPECT_EQ(grid.GetVertsAcross(), 4);
  EXPECT_EQ(grid.GetVertsDown(), 3);
  testing_util::LogCapture log;
  // 300 x 300 cells are 90,601 vertices: past what one 16-bit draw holds.
  grid.SetResolution(300, 300);
  EXPECT_EQ(grid.GetVertsAcross(), 4);
  EXPECT_TRUE(log.Contains("too fine to draw"));
  // The finest a list draw holds (swirl): 6 x cells indices up to 65,535.
  vfx::VFXSwirlGrid swirl;
  swirl.SetResolution(139, 78);
  EXPECT_EQ(swirl.GetVertsAcross(), 140);
  swirl.SetResolution(140, 79);
  EXPECT_EQ(swirl.GetVertsAcross(), 140) << "66,360 indices do not fit";
}

TEST_F(GridTest, VerticesArePlacedOnWholePixelsWithTheViewAndTintedByTheGrid) {
  vfx::VFXVertGrid grid;
  grid.SetResolution(2, 2);
  grid.x = 0.25f;
  grid.y = 0.5f;
  grid.width = 0.5f;
  grid.height = 0.25f;
  grid.textureLeft = 0.5f;
  grid.textureRight = 1.0f;
  grid.textureTop = 0.0f;
  grid.textureBottom = 0.5f;
  grid.red = 0.5f;
  grid.alpha = 0.5f;
  grid.VertexAt(1, 1).green = 0.0f;
  const pg::RecordedDraw& d = Drawn(grid, {0.1f, 0.0f}, 2.0f);
  ASSERT_EQ(d.vertexCount, 9u);
  // Vertex (2, 1): x = floor(2 x ((1 x 0.5 + 0.25) - 0.1) x 800 + 0.5).
  const pg::RecordedVertex v = d.Vertex(5);
  EXPECT_FLOAT_EQ(v.x, std::floor(2.0f * (0.75f - 0.1f) * 800.0f + 0.5f));
  EXPECT_FLOAT_EQ(v.y, std::floor(2.0f * (0.5f * 0.25f + 0.5f) * 600.0f + 0.5f));
  EXPECT_FLOAT_EQ(v.u, 1.0f);
  EXPECT_FLOAT_EQ(v.v, 0.25f);
  EXPECT_EQ(v.color, math::PackColor(0.5f, 1.0f, 1.0f, 0.5f));
  EXPECT_EQ(d.Vertex(4).color, math::PackColor(0.5f, 0.0f, 1.0f, 0.5f)) << "the vertex's own colour times the grid's";
}

TEST_F(GridTest, TheTextureSettersMapTheCornersAndBindTheTexture) {
  vfx::VFXVertGrid grid;
  grid.SetResolution(1, 1);
  // The pool hands out a 1024 x 1024 target for 512 x 512: half of it is used.
  ImageCache* cache = AllocateImageCache(512, 512, 32, __FILE__, "test", __LINE__);
  ASSERT_NE(cache, nullptr);
  math::Vec2 mapped;
  cache->MapUV(mapped, {1.0f, 1.0f});
  grid.SetTextureFromCache(cache, {0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_FLOAT_EQ(grid.textureRight, mapped.x);
  EXPECT_FLOAT_EQ(grid.textureBottom, mapped.y);
  EXPECT_NE(Drawn(grid).state.texture[0], 0u);
  grid.SetTextureFromCache(nullptr, {0.0f, 0.0f}, {0.5f, 0.5f});
  EXPECT_FLOAT_EQ(grid.textureRight, 0.5f);
  EXPECT_EQ(Drawn(grid).state.texture[0], 0u) << "no cache unbinds the stage";
  ReleaseImageCache(cache);
}

TEST_F(GridTest, TheVertexHookSeesTheVerticesAndAnOwnedValueIsFreedOnce) {
  static int seen = 0, freed = 0;
  seen = freed = 0;
  auto hook = [](ScreenVertex* v, int32_t count, int32_t zero, void* user) {
    seen = count + zero;
    v[0].x = *static_cast<float*>(user);
  };
  auto release = [](void* user) {
    ++freed;
    delete static_cast<float*>(user);
  };
  {
    vfx::VFXVertGrid grid;
    grid.SetResolution(2, 1);
    grid.SetVertexHook(hook, new float(-7.0f), release);
    EXPECT_FLOAT_EQ(Drawn(grid).Vertex(0).x, -7.0f) << "the hook runs before the draw";
    EXPECT_EQ(seen, 6);
    grid.SetVertexHook(hook, new float(3.0f), release);
    EXPECT_EQ(freed, 1);
    static float kept = 1.0f;
    grid.SetVertexHook(hook, &kept, nullptr);
    EXPECT_EQ(freed, 2);
  }
  EXPECT_EQ(freed, 2) << "a value the grid does not own is left alone";
}

TEST_F(GridTest, DebugDrawingMarksEveryVertex) {
  vfx::VFXVertGrid grid;
  grid.SetResolution(3, 2);
  dd::DdMan::Instance().Clear();
  grid.DrawDebug({0, 0}, 1.0f);
  EXPECT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kLine), 12);
  dd::DdMan::Instance().Clear();
}

// --- The alpha grid ----------------------------------------------------------------

struct BrushCase {
  const char* what;
  float radius, falloff;
  int32_t column, row;  // of a 4 x 4 grid: vertices every 0.25
  float alpha;
};

TEST_F(GridTest, RoundBrushesCutHolesWithASoftEdgeOnTheScreensAspect) {
  // Brush at the centre; the screen is 800 x 600, so a vertical distance
  // counts three quarters.
  const BrushCase cases[] = {
      {"at exactly R the vertex stays opaque", 0.25f, 0.0f, 3, 2, 1.0f},
      {"falloff 0 fades linearly from the centre", 0.3f, 0.0f, 3, 2, 0.25f / 0.3f},
      {"the centre itself is cut", 0.3f, 0.0f, 2, 2, 0.0f},
      {"falloff 1 cuts a hard hole", 0.3f, 1.0f, 3, 2, 0.0f},
      {"half falloff: soft between R/2 and R", 0.4f, 0.5f, 3, 2, (0.25f - 0.2f) / 0.2f},
      {"downwards the distance shrinks by H/W", 0.25f, 0.0f, 2, 3, 0.75f},
  };
  for (const BrushCase& c : cases) {
    vfx::VFXAlphaGrid grid;
    grid.SetResolution(4, 4);
    ASSERT_NE(grid.AddBrush({0.5f, 0.5f}, c.radius, c.falloff), nullptr);
    grid.PrepareVertices();
    EXPECT_NEAR(grid.VertexAt(c.column, c.row).alpha, c.alpha, 1e-5f) << c.what;
    EXPECT_FLOAT_EQ(grid.VertexAt(0, 0).alpha, 1.0f) << c.what;
  }
}

TEST_F(GridTest, BrushesAreAppliedOnlyWhileTheGridIsDirty) {
  vfx::VFXAlphaGrid grid;
  grid.SetResolution(4, 4);
  EXPECT_EQ(grid.AddBrush({0.5f, 0.5f}, 0.000001f, 0.5f), nullptr);
  vfx::VFXAlphaBrush* brush = grid.AddBrush({0.0f, 0.0f}, 0.1f, 1.0f);
  ASSERT_NE(brush, nullptr);
  EXPECT_TRUE(grid.dirty);
  grid.SetTextureFromSprite(nullptr, {0, 0}, {1, 1});
  EXPECT_FALSE(grid.dirty);
  EXPECT_FLOAT_EQ(grid.VertexAt(0, 0).alpha, 0.0f);
  // Moved without marking the grid: nothing changes until it is marked.
  brush->position = {1.0f, 1.0f};
  grid.PrepareVertices();
  EXPECT_FLOAT_EQ(grid.VertexAt(0, 0).alpha, 0.0f);
  grid.dirty = true;
  grid.PrepareVertices();
  EXPECT_FLOAT_EQ(grid.VertexAt(0, 0).alpha, 1.0f);
  EXPECT_FLOAT_EQ(grid.VertexAt(4, 4).alpha, 0.0f);
  brush->active = false;
  grid.dirty = true;
  grid.PrepareVertices();
  EXPECT_FLOAT_EQ(grid.VertexAt(4, 4).alpha, 1.0f) << "an inactive brush cuts nothing";
  grid.invert = true;
  grid.dirty = true;
  grid.PrepareVertices();
  EXPECT_FLOAT_EQ(grid.VertexAt(2, 2).alpha, 0.0f) << "inverted: far from every brush is transparent";
  vfx::VFXAlphaBrush stranger;
  grid.RemoveBrush(&stranger);
  EXPECT_EQ(grid.Brushes().size(), 1u);
  grid.RemoveBrush(brush);
  EXPECT_TRUE(grid.Brushes().empty());
  EXPECT_TRUE(grid.dirty);
}

TEST_F(GridTest, AnImageBrushCutsWhereItsPictureIsOpaque) {
  // 8 x 8 pixels: the left half opaque, the right half clear.
  std::vector<uint32_t> pixels(64);
  for (int i = 0; i < 64; ++i) pixels[static_cast<size_t>(i)] = i % 8 < 4 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  vfx_test::WriteFile("half.png", vfx_test::PngOf(8, 8, pixels));
  vfx::VFXAlphaGrid grid;
  grid.SetResolution(4, 4);
  // 8 x 8 pixels at scale 40: 0.4 x 0.533 of the screen, the opaque half
  // 0.2 wide left of the brush's position.
  vfx::VFXAlphaBrush* brush = grid.AddBrush({0.4f, 0.5f}, 1.0f, 0.0f);
  brush->image.Load("half.png", {0, 0}, {1, 1}, false);
  brush->scale = 40.0f;
  grid.dirty = true;
  grid.PrepareVertices();
  EXPECT_FLOAT_EQ(grid.VertexAt(1, 2).alpha, 0.0f) << "on the opaque half";
  EXPECT_FLOAT_EQ(grid.VertexAt(2, 2).alpha, 1.0f) << "on the clear half";
  EXPECT_FLOAT_EQ(grid.VertexAt(1, 0).alpha, 1.0f) << "above the picture";
  EXPECT_FLOAT_EQ(grid.VertexAt(3, 2).alpha, 1.0f) << "right of the picture";
  brush->position = {0.6f, 0.5f};
  grid.dirty = true;
  grid.PrepareVertices();
  EXPECT_FLOAT_EQ(grid.VertexAt(2, 2).alpha, 0.0f);
  EXPECT_FLOAT_EQ(grid.VertexAt(1, 2).alpha, 1.0f);
}

TEST_F(GridTest, TheHitTestFollowsTheOpacityInsideTheRectangleOnly) {
  vfx::VFXAlphaGrid grid;
  EXPECT_FALSE(grid.HitTest({0.5f, 0.5f}, 0.5f)) << "no vertices";
  grid.SetResolution(4, 4);
  grid.AddBrush({0.5f, 0.5f}, 0.2f, 1.0f);
  grid.PrepareVertices();
  EXPECT_FALSE(grid.HitTest({0.5f, 0.5f}, 0.5f)) << "inside the hole";
  EXPECT_TRUE(grid.HitTest({0.1f, 0.1f}, 0.5f));
  // Between a cut vertex (0.5) and an opaque one (0.75): half opaque.
  EXPECT_TRUE(grid.HitTest({0.7f, 0.5f}, 0.75f));
  EXPECT_FALSE(grid.HitTest({0.55f, 0.5f}, 0.5f));
  grid.x = 0.5f;
  EXPECT_FALSE(grid.HitTest({0.4f, 0.1f}, 0.0f)) << "left of the rectangle";
  grid.width = 0.0f;
  EXPECT_FALSE(grid.HitTest({0.6f, 0.1f}, 0.0f));
}

// --- The swirl and the vortex ----------------------------------------------------

// The turn of a swirled vertex about the centre, in degrees.
float TurnOf(const vfx::VFXVertGrid& grid, int32_t i, int32_t j) {
  const vfx::GridVertex& v = grid.VertexAt(i, j);
  const Vec2 r = v.rest - Vec2(0.5f, 0.5f), p = v.position - Vec2(0.5f, 0.5f);
  return std::atan2(r.x * p.y - r.y * p.x, r.x * p.x + r.y * p.y) / 0.017453292f;
}

TEST_F(GridTest, TheSwirlTurnsMostAtTheCentreAndRunsBackwardsWhenReversed) {
  struct Case {
    bool reversed;
    float progress;
    float nearTurn;  // the vertex 0.1 from the centre (o = 0.8)
    float farTurn;   // the vertex 0.3 from the centre (o = 0.4)
  };
  // maxAngle 90: a turn of 90 x o x progress, progress turned round when reversed.
  const Case cases[] = {
      {false, 0.25f, 18.0f, 9.0f}, {false, 0.75f, 54.0f, 27.0f},
      {true, 0.25f, 54.0f, 27.0f}, {true, 0.75f, 18.0f, 9.0f},
  };
  for (const Case& c : cases) {
    vfx::VFXSwirlGrid grid;
    grid.SetResolution(10, 10);
    grid.maxAngle = 90.0f;
    grid.Start(1.0f, c.reversed, true);
    grid.Update(c.progress);
    EXPECT_NEAR(grid.GetSwirl(), c.reversed ? 1.0f - c.progress : c.progress, 1e-5f);
    EXPECT_NEAR(TurnOf(grid, 6, 5), c.nearTurn, 0.01f) << c.reversed << " " << c.progress;
    EXPECT_NEAR(TurnOf(grid, 8, 5), c.farTurn, 0.01f) << c.reversed << " " << c.progress;
    EXPECT_NEAR((grid.VertexAt(8, 5).position - Vec2(0.5f, 0.5f)).Length(), 0.3f, 1e-5f) << "a turn keeps the distance";
    // Past half the grid's side nothing turns; the border never moves.
    EXPECT_EQ(grid.VertexAt(9, 9).position, grid.VertexAt(9, 9).rest);
    EXPECT_EQ(grid.VertexAt(0, 5).position, grid.VertexAt(0, 5).rest);
    EXPECT_EQ(grid.VertexAt(5, 10).position, grid.VertexAt(5, 10).rest);
  }
}

TEST_F(GridTest, GridsWithFewerThanFourVerticesASideNeverTwist) {
  for (int32_t cells : {2, 3}) {
    vfx::VFXSwirlGrid swirl;
    vfx::VFXVortexGrid vortex;
    for (vfx::VFXTimedGrid* grid : {static_cast<vfx::VFXTimedGrid*>(&swirl), static_cast<vfx::VFXTimedGrid*>(&vortex)}) {
      grid->SetResolution(cells, cells);
      grid->Start(1.0f, false, true);
      grid->Update(0.5f);
      bool moved = false;
      for (const vfx::GridVertex& v : grid->Vertices()) moved = moved || !(v.position == v.rest);
      EXPECT_EQ(moved, cells == 3) << cells << " cells";
    }
  }
}

TEST_F(GridTest, StartKeepsAnExpiredRunExpiredUnlessRestarted) {
  vfx::VFXSwirlGrid grid;
  grid.SetResolution(10, 10);
  grid.Start(2.0f, true, false);
  EXPECT_FLOAT_EQ(grid.timer.start, 2.0f);
  EXPECT_FLOAT_EQ(grid.timer.remaining, 1.0f) << "the smaller of the duration and the remaining time";
  EXPECT_TRUE(grid.reverse);
  grid.timer.remaining = -1.0f;
  grid.Start(3.0f, false, false);
  EXPECT_FLOAT_EQ(grid.timer.remaining, -1.0f);
  EXPECT_FALSE(grid.reverse);
  grid.Start(0.0f, true, false);
  EXPECT_FLOAT_EQ(grid.timer.start, 3.0f) << "a duration of 0 only changes the direction";
  EXPECT_TRUE(grid.reverse);
  EXPECT_EQ(grid.VertexAt(5, 4).position, grid.VertexAt(5, 4).rest) << "no shape without a restart";
  // A restart shows the shape at once: the expired run forwards is the full
  // swirl (180 x 0.8 degrees), a fresh run reversed starts from it too.
  grid.Start(0.0f, false, true);
  EXPECT_NEAR(TurnOf(grid, 6, 5), 144.0f, 0.01f);
  vfx::VFXSwirlGrid fresh;
  fresh.SetResolution(10, 10);
  fresh.Start(2.0f, true, true);
  EXPECT_NEAR(TurnOf(fresh, 6, 5), 144.0f, 0.01f);
  fresh.Start(2.0f, false, true);
  EXPECT_NEAR(TurnOf(fresh, 6, 5), 0.0f, 0.01f);
}

TEST_F(GridTest, TheVortexPullsVerticesInFromTheInsideOut) {
  vfx::VFXVortexGrid grid;
  grid.SetResolution(10, 10);
  grid.Start(1.0f, false, true);
  EXPECT_EQ(grid.VertexAt(6, 5).position, grid.VertexAt(6, 5).rest) << "nothing moves at the start";
  // p = 0.25: t = 1 - 0.75^2 = 0.4375. Distance 0.1 (e = 0.05) is pulled,
  // distance 0.5 (e = 0.45) is not reached yet.
  grid.Update(0.25f);
  const Vec2 centre(0.5f, 0.5f);
  EXPECT_LT((grid.VertexAt(6, 5).position - centre).Length(), 0.1f);
  EXPECT_FALSE(grid.VertexAt(5, 1).position == grid.VertexAt(5, 1).rest) << "0.4 out: e 0.35 < t, so it moves";
  EXPECT_EQ(grid.VertexAt(1, 1).position, grid.VertexAt(1, 1).rest) << "0.566 out: e > t, still at rest";
  // Mirrored sideways: left and right of the centre move alike up or down.
  EXPECT_NEAR(grid.VertexAt(3, 5).position.y, grid.VertexAt(7, 5).position.y, 1e-5f);
  EXPECT_NEAR(grid.VertexAt(3, 5).position.x, 1.0f - grid.VertexAt(7, 5).position.x, 1e-5f);
  EXPECT_GT(grid.VertexAt(7, 5).position.y, 0.5f + 1e-4f) << "the sideways wobble";
  // At the end every interior vertex outside the inner radius sits at
  // 0.01 x D + inner from the centre, on its own ray.
  grid.Update(1.0f);
  for (int32_t j = 1; j < 10; ++j)
    for (int32_t i = 1; i < 10; ++i) {
      const vfx::GridVertex& v = grid.VertexAt(i, j);
      const float d = (v.rest - centre).Length();
      if (d < 0.05f) continue;
      const Vec2 want = centre + (v.rest - centre) / d * (0.01f * d + 0.05f);
      ExpectVec(v.position, want.x, want.y, 1e-5f);
    }
  // Reversed, the run starts there and ends at rest.
  grid.Start(1.0f, true, true);
  ExpectVec(grid.VertexAt(6, 5).position, 0.5f + 0.051f, 0.5f, 1e-5f);
  grid.Update(1.5f);
  EXPECT_EQ(grid.VertexAt(6, 5).position, grid.VertexAt(6, 5).rest);
}

TEST_F(GridTest, TwistedGridsDrawEveryTriangleFacingOneWay) {
  vfx::VFXSwirlGrid grid;
  grid.SetResolution(12, 12);
  grid.maxAngle = 540.0f;
  grid.Start(1.0f, false, true);
  grid.Update(0.6f);
  const pg::RecordedDraw& d = Drawn(grid);
  EXPECT_EQ(d.type, pg::PrimitiveType::kTriangleList);
  ASSERT_EQ(d.indices.size(), 6u * 144u);
  int turned = 0;
  for (const Triangle& t : vfx_test::TrianglesOf(d)) {
    // (Q - P) x (R - Q) in the draw's own order: never positive.
    const float c = (t.v[1].x - t.v[0].x) * (t.v[2].y - t.v[1].y) - (t.v[1].y - t.v[0].y) * (t.v[2].x - t.v[1].x);
    EXPECT_LE(c, 0.0f);
    turned += c < 0.0f ? 1 : 0;
  }
  EXPECT_GT(turned, 200);
}

}  // namespace
