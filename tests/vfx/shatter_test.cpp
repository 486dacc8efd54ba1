// The shatter effect: the cut, the explosion's directions and draws, the
// shards' flight, fade and end, the batches and the particle trail.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "vfx/vfx_shatter.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

// Cuts a 64 x 64 picture into shards, drives the effect with a few fixed time steps and reads
// shard fields and recorded draws back. The effect's life runs SetSprite, Explode, then Update and
// Render until no shard lives; hooks, gravity and particles are set before the step they should
// affect. The particle cache is flushed before and after each test, so that nothing cached from
// one test's files reaches the next.
class ShatterTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    // 64 x 64 pixels: 0.08 x 0.1067 of the screen.
    vfx_test::WriteFile("pic.png", vfx_test::PngBytes(64, 64, 0xFF80C040u));
    picture_.Load("pic.png", {0, 0}, {1, 1}, false);
    part2d::Part2DCache::Instance().Flush();
  }
  void TearDown() override {
    part2d::Part2DCache::Instance().Flush();
    picture_.Release();  // before the renderer's resources go
    VfxTest::TearDown();
  }
  Vec2 Size() const { return picture_.size; }
  ui::UISprite picture_;
};

TEST_F(ShatterTest, TheCutMakesOneShardPerCellOrTwoTriangles) {
  vfx::VFXShatterRectFX rects(false);
  rects.SetSprite(picture_, 5, 5);
  vfx::VFXShatterTriFX triangles(false);
  triangles.SetSprite(picture_, 5, 5);
  ASSERT_TRUE(rects.IsReady());
  ASSERT_EQ(rects.Shards().size(), 25u);
  ASSERT_EQ(triangles.Shards().size(), 50u);
  const Vec2 cell = Size() / 5.0f;
  // Column 3, row 1.
  const vfx::ShatterShard& r = rects.Shards()[3 + 1 * 5];
  ExpectVec(r.centre, 3.5f * cell.x, 1.5f * cell.y);
  ExpectVec(r.size, cell.x, cell.y);
  ExpectVec(r.uv[0], 0.6f, 0.2f);
  ExpectVec(r.uv[3], 0.8f, 0.4f);
  EXPECT_EQ(r.cornerCount, 4);
  // Triangles are stored in pairs, the upper half at twice the cell's index and the lower right
  // after it; the upper one's centre is the cell's.
  const vfx::ShatterShard& upper = triangles.Shards()[(3 + 1 * 5) * 2];
  const vfx::ShatterShard& lower = triangles.Shards()[(3 + 1 * 5) * 2 + 1];
  EXPECT_EQ(upper.half, 0);
  EXPECT_EQ(lower.half, 1);
  EXPECT_EQ(upper.centre, r.centre);
  ExpectVec(upper.uv[0], 0.6f, 0.2f);  // top-left, top-right, bottom-left
  ExpectVec(lower.uv[1], 0.8f, 0.4f);  // top-right, bottom-right, bottom-left
  ExpectVec(lower.uv[2], 0.6f, 0.4f);
  vfx::VFXShatterRectFX none(false);
  none.SetSprite(picture_, 0, 3);
  EXPECT_FALSE(none.IsReady());
}

TEST_F(ShatterTest, BeforeTheExplosionThePictureLiesWholeAndStill) {
  vfx::VFXShatterRectFX fx(false);
  fx.SetSprite(picture_, 4, 2);
  fx.position = {0.25f, 0.5f};
  fx.Update(0.5f);
  // Half of one of 4 columns is 1 / 8 of the width, half of one of 2 rows 1 / 4 of the height:
  // Update has moved nothing.
  ExpectVec(fx.Shards()[0].centre, Size().x / 8.0f, Size().y / 4.0f);
  fx.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  const pg::RecordedDraw& d = Draws()[0];
  EXPECT_EQ(d.vertexCount, 4u * 2u * 6u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < d.vertexCount; ++i) {
    const pg::RecordedVertex v = d.Vertex(i);
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
    EXPECT_EQ(v.color, 0xFFFFFFFFu);
  }
  // The screen is 800 x 600 here: 0.25 x 800 = 200, 200 + 64 = 264 and 0.5 x 600 = 300. The
  // vertices are recorded half a pixel less, hence the + 0.5.
  EXPECT_FLOAT_EQ(minX + 0.5f, 200.0f);
  EXPECT_FLOAT_EQ(maxX + 0.5f, 264.0f);
  EXPECT_FLOAT_EQ(minY + 0.5f, 300.0f);
  EXPECT_NEAR(maxY + 0.5f, 364.0f, 1e-3f);
  EXPECT_NE(d.state.texture[0], 0u);
}

TEST_F(ShatterTest, ShardsFlyAwayFromTheImpactAndTheOneOnItStraightUp) {
  // Sides whose thirds are exact, so the shard on the impact lies on it.
  picture_.size = {0.75f, 0.375f};
  vfx::VFXShatterRectFX fx(false);
  fx.SetSprite(picture_, 3, 3);
  int hooked = 0;
  fx.explodeHook = [](vfx::ShatterShard&, int32_t index, vfx::VFXShatterFXBase&, void* user) {
    *static_cast<int*>(user) += index;
  };
  fx.explodeUser = &hooked;
  // The arguments are ranges for speed, life and spin, then the impact as an offset from the
  // picture's centre.
  fx.Explode({2.0f, 2.0f}, {1.0f, 3.0f}, {10.0f, 20.0f}, {0.0f, 0.0f});
  EXPECT_EQ(fx.GetLiveCount(), 9);
  EXPECT_EQ(hooked, 36) << "every shard, in order";
  const Vec2 centre = Size() * 0.5f;
  for (const vfx::ShatterShard& s : fx.Shards()) {
    EXPECT_NEAR(s.velocity.Length(), 2.0f, 1e-5f);
    EXPECT_GE(std::fabs(s.spin), 10.0f);
    EXPECT_LE(std::fabs(s.spin), 20.0f);
    EXPECT_GE(s.life.start, 1.0f);
    EXPECT_LE(s.life.start, 3.0f);
    EXPECT_EQ(s.life.remaining, s.life.start);
    const Vec2 away = s.centre - centre;
    // A shard on the impact has no direction to normalise, so it goes straight up, and y grows
    // downwards. The exact comparison with zero relies on the sides set above.
    if (away.LengthSquared() == 0.0f) {
      ExpectVec(s.velocity, 0.0f, -2.0f);
      continue;
    }
    const Vec2 dir = away.Normalized();
    ExpectVec(s.velocity, dir.x * 2.0f, dir.y * 2.0f, 1e-5f);
  }
  // An impact off the centre: the shard on it flies up, the rest away from it.
  vfx::VFXShatterRectFX side(false);
  side.SetSprite(picture_, 3, 3);
  const Vec2 cell = Size() / 3.0f;
  side.Explode({1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-cell.x, 0.0f});
  // One cell left of the centre is column 0 of row 1, shard 3; shard 5 is two cells to its right
  // and flies along +x.
  ExpectVec(side.Shards()[3].velocity, 0.0f, -1.0f);
  ExpectVec(side.Shards()[5].velocity, 1.0f, 0.0f);
  const Vec2 first = side.Shards()[0].velocity;
  side.Explode({5.0f, 5.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  EXPECT_EQ(side.Shards()[0].velocity, first) << "a second explosion is ignored";
}

TEST_F(ShatterTest, ShardsFallTurnAndFadeOverTheirLifeThenAreGone) {
  vfx::VFXShatterRectFX fx(true);
  fx.SetSprite(picture_, 2, 1);
  fx.gravity = {0.0f, 2.0f};
  fx.Explode({1.0f, 1.0f}, {2.0f, 2.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  const vfx::ShatterShard before = fx.Shards()[1];
  fx.Update(0.5f);
  const vfx::ShatterShard& s = fx.Shards()[1];
  // The velocity first, then the move with the new velocity.
  ExpectVec(s.velocity, before.velocity.x, before.velocity.y + 1.0f);
  // Gravity adds 2 x 0.5 = 1 to the fall; moving with the old velocity would leave the shard 0.5
  // short.
  ExpectVec(s.centre, before.centre.x + 0.5f * s.velocity.x, before.centre.y + 0.5f * s.velocity.y);
  EXPECT_EQ(s.angle, 0.0f) << "no spin, no turn";
  fx.Update(0.5f);
  Device().ClearRecord();
  fx.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  const pg::RecordedDraw& d = Draws()[0];
  // One of the two seconds is gone: 0.5 x 255 = 127.5, cut to 127.
  for (uint32_t i = 0; i < d.vertexCount; ++i) EXPECT_EQ(d.Vertex(i).color >> 24, 127u) << "halfway: alpha 127";
  // Unturned corners: the rectangle stays axis-aligned.
  EXPECT_FLOAT_EQ(d.Vertex(0).x, d.Vertex(2).x);
  EXPECT_FLOAT_EQ(d.Vertex(0).y, d.Vertex(1).y);
  fx.Update(1.01f);
  EXPECT_EQ(fx.GetLiveCount(), 0);
  EXPECT_TRUE(fx.IsFinished());
  Device().ClearRecord();
  fx.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(ShatterTest, SpinningShardsTurnAndAHookCanTakeTheFlightOver) {
  vfx::VFXShatterRectFX fx(false);
  fx.SetSprite(picture_, 1, 1);
  fx.Explode({0.0f, 0.0f}, {5.0f, 5.0f}, {90.0f, 90.0f}, {0.0f, 0.0f});
  fx.Update(0.5f);
  EXPECT_NEAR(std::fabs(fx.Shards()[0].angle), 45.0f, 1e-4f);
  Device().ClearRecord();
  fx.Render({0, 0}, 1.0f);
  const pg::RecordedDraw& d = Draws()[0];
  EXPECT_GT(std::fabs(d.Vertex(0).x - d.Vertex(2).x), 1.0f) << "the corners turned";
  fx.updateHook = [](vfx::ShatterShard& s, float dt, vfx::VFXShatterFXBase&, void*) { s.centre.x += dt; };
  const Vec2 at = fx.Shards()[0].centre;
  const float angle = fx.Shards()[0].angle;
  // The hook replaces the built-in flight: with a spin of 90 the angle would otherwise have
  // changed by 22.5 in this step.
  fx.Update(0.25f);
  ExpectVec(fx.Shards()[0].centre, at.x + 0.25f, at.y);
  EXPECT_EQ(fx.Shards()[0].angle, angle) << "the hook alone moves the shard";
}

TEST_F(ShatterTest, ManyShardsAreDrawnInBatchesBelowTwentyThousandVertices) {
  vfx::VFXShatterRectFX fx(false);
  fx.SetSprite(picture_, 60, 60);
  fx.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 2u);
  // 3600 shards x 6 = 21600 vertices. A batch holds whole shards: 3333 x 6 = 19998 is the largest
  // such count below 20000 and leaves 1602. As triangles it is 7200 x 3, and 6666 x 3 gives the
  // same cut.
  EXPECT_EQ(Draws()[0].vertexCount, 19998u);
  EXPECT_EQ(Draws()[1].vertexCount, 3600u * 6u - 19998u);
  vfx::VFXShatterTriFX triangles(false);
  triangles.SetSprite(picture_, 60, 60);
  Device().ClearRecord();
  triangles.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[0].vertexCount, 19998u);
}

TEST_F(ShatterTest, ParticlesTrailTheDebrisInFrontOrBehind) {
  vfx_test::WriteFile("p.png", vfx_test::PngBytes(4, 4, 0xFFFFFFFFu));
  vfx_test::WriteFile("spark.p2d",
                      "Part2D = { { Image = 'p.png', MaxC = 50, GenRate = 0.01, Lifespan = { 5, 5 },\n"
                      "  SizeFromMin = { 0.01, 0.01 }, SizeFromMax = { 0.01, 0.01 } } }\n");
  for (bool behind : {false, true}) {
    vfx::VFXShatterRectFX fx(false);
    fx.SetSprite(picture_, 2, 2);
    fx.SetParticles("spark.p2d");
    ASSERT_NE(fx.GetParticles(), nullptr);
    fx.particlesBehind = behind;
    fx.Update(0.1f);
    EXPECT_FALSE(fx.GetParticles()->HasLiveParticles()) << "nothing before the explosion";
    fx.Explode({0.1f, 0.1f}, {5.0f, 5.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Particles are emitted only once the effect has exploded, so this second step is the first to
    // make some; their life of 5 s keeps them alive for the Render.
    fx.Update(0.1f);
    ASSERT_TRUE(fx.GetParticles()->HasLiveParticles());
    Device().ClearRecord();
    fx.Render({0, 0}, 1.0f);
    ASSERT_GE(Draws().size(), 2u);
    // Draw order is the depth: what is drawn later covers what came before, so the shards are the
    // first draw with sparks in front and the last with sparks behind.
    const uint32_t shards = Draws()[behind ? Draws().size() - 1 : 0].state.texture[0];
    const uint32_t sparks = Draws()[behind ? 0 : Draws().size() - 1].state.texture[0];
    EXPECT_NE(shards, sparks) << (behind ? "behind" : "in front");
  }
}

}  // namespace
