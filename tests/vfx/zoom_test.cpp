// The magnifier through the recording device: its targets' sizes and
// extents, composing the lens picture (mask into alpha, the capture
// stretched into colour, plain or through a grid) and drawing it where the
// lens is; and the lens-warp function.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "vfx/vfx_vert_grid.h"
#include "vfx/vfx_zoom.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

// Gives each test a 64 x 64 mask picture on disk, so that Setup can load lens.png by name.
class ZoomTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the picture is written on top of it.
    VfxTest::SetUp();
    // Every pixel starts transparent black. Those less than 30 pixels from (32, 32) become opaque
    // white, so the mask's alpha is a round hole with clear corners.
    std::vector<uint32_t> disc(64 * 64, 0);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30) disc[static_cast<size_t>(y) * 64 + x] = 0xFFFFFFFFu;
    vfx_test::WriteFile("lens.png", vfx_test::PngOf(64, 64, disc));
  }
};

// Deleting it is seen.
class CountedGrid : public vfx::VFXVertGrid {
 public:
  // The counter is borrowed and written in the destructor, so it must outlive the grid.
  explicit CountedGrid(int* deleted) : deleted_(deleted) {}
  ~CountedGrid() override { ++*deleted_; }

 private:
  int* deleted_;
};

TEST_F(ZoomTest, SetupSizesTheCaptureAndTheResultToTheNextPowersOfTwo) {
  // Pixel sizes come from the screen metrics, so they are set before Setup: 0.1 of 1366 is 136.6,
  // cut to 136, and 0.1 of 768 is 76.8, cut to 76.
  util::ScreenMetrics::Instance().Update(1366, 768);
  vfx::VFXZoom zoom;
  EXPECT_EQ(zoom.GetCapture(), nullptr);
  zoom.Setup({0.0f, 0.0f}, {0.1f, 0.1f}, {0.3f, 0.3f}, {0.2f, 0.25f}, "lens.png");
  ASSERT_NE(zoom.GetCapture(), nullptr);
  ASSERT_NE(zoom.GetResult(), nullptr);
  EXPECT_EQ(zoom.GetCaptureWidth(), 136);
  EXPECT_EQ(zoom.GetCaptureHeight(), 76);
  EXPECT_GE(zoom.GetCapture()->width, 256u);
  // The extent is the used share of a power-of-two texture: 136 / 256 across and 76 / 128 down.
  EXPECT_NEAR(zoom.GetCaptureExtent().x, 0.53125f, 1e-6f);
  EXPECT_NEAR(zoom.GetCaptureExtent().y, 0.59375f, 1e-6f);
  EXPECT_EQ(zoom.GetDestinationWidth(), 273);
  EXPECT_EQ(zoom.GetDestinationHeight(), 192);
  ExpectVec(zoom.GetResultExtent(), 273.0f / 512.0f, 192.0f / 256.0f);
  EXPECT_TRUE(zoom.Mask().HasImage());
  ImageCache* first = zoom.GetCapture();
  // A second Setup on the same object must replace the earlier sizes and drop the mask loaded
  // before: 0.05 of 1366 is 68.3, cut to 68.
  zoom.Setup({0.0f, 0.0f}, {0.05f, 0.05f}, {0.3f, 0.3f}, {0.1f, 0.1f}, "");
  EXPECT_EQ(zoom.GetCaptureWidth(), 68);
  EXPECT_FALSE(zoom.Mask().HasImage()) << "no mask: the whole rectangle";
  (void)first;
}

TEST_F(ZoomTest, ComposingWritesTheMaskIntoAlphaThenTheCaptureIntoColour) {
  vfx::VFXZoom zoom;
  zoom.Setup({0.0f, 0.0f}, {0.1f, 0.1f}, {0.5f, 0.5f}, {0.2f, 0.2f}, "lens.png");
  zoom.CentreMask({0.1f, 0.1f});
  // CentreMask takes the centre and stores the top left corner, so half the mask's size comes off:
  // 64 / 800 / 2 = 0.04 across, and the same over 600 down.
  ExpectVec(zoom.Mask().pos, 0.1f - 0.04f, 0.1f - 64.0f / 600.0f / 2.0f);
  Device().ClearRecord();
  zoom.Update(0.1f);
  // The order matters: the mask fills alpha first, then the picture fills colour without touching
  // that alpha.
  ASSERT_EQ(Draws().size(), 2u);
  const pg::RecordedDraw& mask = Draws()[0];
  const pg::RecordedDraw& picture = Draws()[1];
  EXPECT_EQ(mask.state.colorWrite, 8u) << "alpha only";
  EXPECT_EQ(picture.state.colorWrite, 7u) << "red, green and blue only";
  EXPECT_NE(mask.state.renderTarget, 0u);
  EXPECT_EQ(picture.state.renderTarget, mask.state.renderTarget);
  // The capture stretched over the placement at the destination's size.
  float maxX = 0, maxU = 0;
  for (uint32_t i = 0; i < picture.vertexCount; ++i) {
    // Vertices sit half a pixel up and left of the pixel edge; adding 0.5 gives whole screen
    // positions back.
    maxX = std::max(maxX, picture.Vertex(i).x + 0.5f);
    maxU = std::max(maxU, picture.Vertex(i).u);
    EXPECT_EQ(picture.Vertex(i).color, 0xFFFFFFFFu);
  }
  EXPECT_NEAR(maxX, 160.0f, 0.01f);
  // The capture is 0.1 of 800 = 80 pixels wide in a 128 texture, so u stops at 80 / 128 rather
  // than 1.
  EXPECT_NEAR(maxU, 80.0f / 128.0f * zoom.GetCapture()->uvScaleX, 1e-5f) << "the capture's used part";
  // Colour writes are whole again afterwards.
  zoom.Render({0.3f, 0.3f}, 4.0f);
  // The record was not cleared after Update, so the lens is the third draw.
  ASSERT_EQ(Draws().size(), 3u);
  const pg::RecordedDraw& lens = Draws()[2];
  EXPECT_EQ(lens.state.colorWrite, 15u);
  EXPECT_EQ(lens.state.renderTarget, 0u);
  float minX = 1e9f, minY = 1e9f, maxLensX = 0, maxV = 0;
  for (uint32_t i = 0; i < lens.vertexCount; ++i) {
    minX = std::min(minX, lens.Vertex(i).x + 0.5f);
    minY = std::min(minY, lens.Vertex(i).y + 0.5f);
    maxLensX = std::max(maxLensX, lens.Vertex(i).x + 0.5f);
    maxV = std::max(maxV, lens.Vertex(i).v);
  }
  // The third Setup argument places the lens: 0.5 of 800 is 400 and 0.5 of 600 is 300. The lens is
  // 160 wide, hence the right edge at 560.
  EXPECT_NEAR(minX, 400.0f, 0.01f) << "the view and scale are not applied";
  EXPECT_NEAR(minY, 300.0f, 0.01f);
  EXPECT_NEAR(maxLensX, 560.0f, 0.01f);
  EXPECT_NEAR(maxV, 120.0f / 128.0f * zoom.GetResult()->uvScaleY, 1e-5f);
}

TEST_F(ZoomTest, AGridDrawsTheCaptureOverThePlacementAndNoneGoesBackToPlainQuads) {
  vfx::VFXZoom zoom;
  zoom.Setup({0.05f, 0.0f}, {0.1f, 0.1f}, {0.5f, 0.5f}, {0.2f, 0.2f}, "");
  int deleted = 0;
  auto* grid = new CountedGrid(&deleted);
  zoom.SetGrid(grid, true, true, 4, 3);
  // Four by three cells need one more vertex each way, 5 x 4, which gives the 20 vertices drawn
  // below.
  EXPECT_EQ(grid->GetVertsAcross(), 5);
  EXPECT_EQ(grid->GetVertsDown(), 4);
  Device().ClearRecord();
  zoom.Update(0.0f);
  ASSERT_EQ(Draws().size(), 1u) << "no mask: only the picture";
  EXPECT_EQ(Draws()[0].vertexCount, 20u);
  EXPECT_FLOAT_EQ(grid->x, 0.05f);
  EXPECT_FLOAT_EQ(grid->width, 0.2f);
  EXPECT_NEAR(grid->textureRight, 80.0f / 128.0f * zoom.GetCapture()->uvScaleX, 1e-6f);
  // Besides testing the return to plain quads, this frees the grid while the counter still exists:
  // deleted is declared after zoom and so goes out of scope first.
  zoom.SetGrid(nullptr, false, false, 0, 0);
  EXPECT_EQ(deleted, 1) << "the owned grid is deleted";
  EXPECT_EQ(zoom.GetGrid(), nullptr);
  Device().ClearRecord();
  zoom.Update(0.0f);
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(Draws()[0].vertexCount, 6u);
  // A grid the zoom does not own outlives it.
  CountedGrid kept(&deleted);
  {
    vfx::VFXZoom other;
    // The grid is on the stack, so a zoom that deleted it would both raise the count and free
    // memory it never allocated.
    other.SetGrid(&kept, false, false, 0, 0);
  }
  EXPECT_EQ(deleted, 1);
}

TEST_F(ZoomTest, WithoutRenderTargetsTheLensShowsNothing) {
  // Refusal has to come before Setup, which is where the targets are made.
  RefuseRenderTargets();
  vfx::VFXZoom zoom;
  zoom.Setup({0, 0}, {0.1f, 0.1f}, {0.5f, 0.5f}, {0.2f, 0.2f}, "lens.png");
  EXPECT_EQ(zoom.GetResult(), nullptr);
  Device().ClearRecord();
  zoom.Update(0.1f);
  zoom.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty());
}

TEST(LensWarp, PullsTowardTheCentreAndKeepsTheCorners) {
  // A 3 x 3 grid of texture coordinates over (0, 0)..(1, 1) and one more
  // vertex a quarter across from the centre.
  auto make = [] {
    std::vector<ScreenVertex> v;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) v.push_back({0, 0, 0, 1, 0, 0.5f * static_cast<float>(i), 0.5f * static_cast<float>(j)});
    v.push_back({0, 0, 0, 1, 0, 0.75f, 0.5f});
    return v;
  };
  // Half the diagonal of the unit box, the distance from the centre to a corner. Dividing by it
  // puts the corners at distance 1.
  const float R = std::sqrt(2.0f) / 2.0f;
  struct Case {
    float strength;
    // Read only at strength 0; for the other strengths the expected value is computed below.
    float quarterU;  // where (0.75, 0.5) lands
  };
  for (const Case& c : {Case{0.0f, 0.75f}, Case{0.5f, 0.0f}, Case{-0.5f, 0.0f}}) {
    std::vector<ScreenVertex> v = make();
    vfx::LensWarpParams params{c.strength};
    vfx::VFXZoom::LensWarpHook(v.data(), static_cast<int32_t>(v.size()), 0, &params);
    // With d = 1 the formula gives s + 1 - s = 1, so corners stay for any strength. For the
    // quarter point d is about 0.354: strength 0.5 gives about -0.124 and u of 0.412, while -0.5
    // gives about 0.831 and u of 1.088, clamped to 1.
    const float d = 0.25f / R, warped = c.strength * d * d * d + d - c.strength;
    const float want = c.strength == 0.0f ? c.quarterU : std::clamp(0.5f + warped * R, 0.0f, 1.0f);
    EXPECT_NEAR(v[9].u, want, 1e-5f) << c.strength;
    // The point is level with the centre, so the warp moves it only sideways.
    EXPECT_NEAR(v[9].v, 0.5f, 1e-6f);
    for (int k : {0, 2, 6, 8}) {
      EXPECT_NEAR(v[k].u, make()[k].u, 1e-5f) << "corner " << k << " at strength " << c.strength;
      EXPECT_NEAR(v[k].v, make()[k].v, 1e-5f);
    }
    EXPECT_NEAR(v[4].u, 0.5f, 1e-6f) << "the centre stays";
  }
  // Strength 0.5 takes the quarter point past the centre (d < g).
  std::vector<ScreenVertex> v = make();
  vfx::LensWarpParams half{0.5f};
  vfx::VFXZoom::LensWarpHook(v.data(), 10, 0, &half);
  EXPECT_LT(v[9].u, 0.5f);
  // Nothing without vertices, parameters or a box.
  vfx::VFXZoom::LensWarpHook(nullptr, 4, 0, &half);
  vfx::VFXZoom::LensWarpHook(v.data(), 0, 0, &half);
  std::vector<ScreenVertex> same(3, ScreenVertex{0, 0, 0, 1, 0, 0.3f, 0.3f});
  // Three equal coordinates span a box of zero size, which has no radius to scale by, so they must
  // come back unchanged.
  vfx::VFXZoom::LensWarpHook(same.data(), 3, 0, &half);
  EXPECT_EQ(same[0].u, 0.3f);
}

}  // namespace
