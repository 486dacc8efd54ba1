// The light, water and lens effects drawn headless through the real OpenGL
// path and compared with their golden pictures: a picture darkened but for
// three coloured lights, a masked and warped lens over a picture, water
// rippling after a disturbance, and a cover-flow row. Set
// PZ_UPDATE_GOLDEN=1 to write the pictures anew after a deliberate change.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gfx/image_cache.h"
#include "ui/widgets/vfx_scroll_data.h"
#include "vfx/vfx_lighting.h"
#include "vfx/vfx_vert_grid.h"
#include "vfx/vfx_water.h"
#include "vfx/vfx_zoom.h"
#include "vfx_golden_fixture.h"

namespace {

using math::Vec2;
using vfx_golden::Pattern;
using Picture = gfx_test::Picture;

// White, opaque at the middle and fading to nothing at the rim.
std::string Glow(uint32_t side) {
  return Pattern(side, side, [=](uint32_t x, uint32_t y) {
    const float r = static_cast<float>(side) / 2.0f;
    const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
    const float a = std::clamp(1.5f * (1.0f - d), 0.0f, 1.0f);
    return (static_cast<uint32_t>(a * 255.0f) << 24) | 0xFFFFFFu;
  });
}

class LightWaterGoldenTest : public vfx_golden::VfxGoldenTest {
 protected:
  void ShowPicture(ui::UISprite& picture) {
    picture.pos = {0, 0};
    picture.size = {1, 1};
    picture.Draw();
  }
};

TEST_F(LightWaterGoldenTest, DarknessWithThreeLights) {
  ASSERT_NO_FATAL_FAILURE(Open(160, 120));
  vfx_test::WriteFile("glow.png", Glow(64));
  ui::UISprite picture;
  picture.Load("quarters.png", {0, 0}, {1, 1}, false);
  vfx::LightingScene scene;
  scene.Init(256, 128, 16);
  ASSERT_NE(scene.GetTarget(), nullptr);
  scene.AddLight("glow.png", {0.25f, 0.3f}, 0xFFFFFFFFu);
  scene.AddLight("glow.png", {0.7f, 0.35f}, 0xFFFF8080u)->scaleX = 1.5f;
  scene.AddLight("glow.png", {0.5f, 0.75f}, 0xC080C0FFu);
  scene.DrawLights({0, 0}, 1.0f);
  const Picture got = Frame([&] {
    ShowPicture(picture);
    scene.Present();
  });
  Compare(got, "darkness_three_lights.png");
  // Under the white light the picture keeps its colour; away from every
  // light about 3.5 % of it is left.
  EXPECT_TRUE(gfx_test::ColourNear(At(got, 45, 37), 0xD04030, 24)) << std::hex << At(got, 45, 37);
  EXPECT_LT((At(got, 150, 110) >> 16) & 0xFF, 16u);
  EXPECT_LT(At(got, 5, 110) & 0xFF, 16u);
}

TEST_F(LightWaterGoldenTest, AMaskedLensOverAPicture) {
  ASSERT_NO_FATAL_FAILURE(Open(160, 120));
  vfx_test::WriteFile("lens.png", vfx_golden::Disc(64, 0xFFFFFFu));
  ui::UISprite picture;
  picture.Load("quarters.png", {0, 0}, {1, 1}, false);
  vfx::VFXZoom zoom;
  // A quarter of the screen round the middle, shown twice as large.
  const Vec2 region(0.375f, 0.375f), regionSize(0.25f, 0.25f), lensSize(0.5f, 0.5f);
  zoom.Setup({0, 0}, regionSize, {0.25f, 0.25f}, lensSize, "lens.png");
  ASSERT_NE(zoom.GetResult(), nullptr);
  zoom.Mask().size = lensSize;
  zoom.CentreMask(lensSize * 0.5f);
  auto* grid = new vfx::VFXVertGrid();
  zoom.SetGrid(grid, true, true, 12, 12);
  vfx::LensWarpParams warp{0.1f};
  grid->SetVertexHook(&vfx::VFXZoom::LensWarpHook, &warp, nullptr);
  ImageCache* capture = zoom.GetCapture();
  ASSERT_TRUE(capture->BeginRender());
  capture->Clear(0xFF000000u);
  picture.pos = -region;
  picture.size = {1, 1};
  picture.Draw();
  capture->EndRender();
  zoom.Update(0.0f);
  const Picture got = Frame([&] {
    ShowPicture(picture);
    zoom.Render({0.1f, 0.1f}, 2.0f);
  });
  Compare(got, "lens_masked.png");
  // In the lens's corner, outside its disc, the picture shows through.
  EXPECT_TRUE(gfx_test::ColourNear(At(got, 45, 37), 0xD04030, 24)) << std::hex << At(got, 45, 37);
}

TEST_F(LightWaterGoldenTest, WaterAfterADisturbance) {
  ASSERT_NO_FATAL_FAILURE(Open(160, 120));
  vfx::VFXWater water({0, 0}, {1, 1});
  ASSERT_TRUE(water.Create(40, 30, "quarters.png"));
  water.Disturb({0.5f, 0.5f}, 75.0f);
  water.Disturb({0.3f, 0.4f}, 75.0f);
  for (int i = 0; i < 6; ++i) water.Update(0.04f, {0, 0});
  ASSERT_TRUE(water.BeginBackground({0, 0}));
  water.EndBackground();
  const Picture got = Frame([&] { water.Render({0, 0}, 1.0f); });
  Compare(got, "water_ripples.png");
}

// Water the frame shows still draws its picture as drawn, texel for pixel,
// both sampled nearest (the whole mesh still) and sampled linearly (a
// ripple elsewhere on the screen): a mesh half a pixel off the texels'
// centres blends each pixel with its neighbours. Every pixel of the
// picture differs from some neighbour, and its channels survive the
// cache's 16 bits.
TEST_F(LightWaterGoldenTest, StillWaterShowsItsPictureAsDrawnNearestOrLinear) {
  ASSERT_NO_FATAL_FAILURE(Open(160, 120));
  auto speckle = [](uint32_t x, uint32_t y) {
    const uint32_t h = (x * 7u + y * 13u + (x * y) % 5u) % 7u + 1u;
    return 0xFF000000u | (h & 1u ? 0xFF0000u : 0u) | (h & 2u ? 0xFF00u : 0u) | (h & 4u ? 0xFFu : 0u);
  };
  // Drawn into the water's picture as a room draws its layers there: the
  // picture's top-left 160 x 120 texels, one a pixel.
  vfx_test::WriteFile("speckle.png", Pattern(256, 128, speckle));
  ui::UISprite picture;
  picture.Load("speckle.png", {0, 0}, {1, 1}, false);
  ASSERT_TRUE(picture.HasImage());
  picture.pos = {0, 0};
  picture.size = {256.0f / 160.0f, 128.0f / 120.0f};
  // Cells of 4.4 by 3.3 pixels, so that the corners fall between pixels;
  // the mesh reaches past the screen's right and bottom edges.
  vfx::VFXWater water({0, 0}, {1.1f, 1.1f});
  ASSERT_TRUE(water.Create(40, 40, ""));
  water.tintRed = water.tintGreen = water.tintBlue = 255.0f;
  struct Case {
    const char* what;
    bool ripple;
    int32_t fromX, fromY;
  };
  for (const Case& c :
       {Case{"still, sampled nearest", false, 0, 0}, Case{"a ripple, sampled linearly", true, 40, 40}}) {
    if (c.ripple) {
      water.Disturb({0.05f, 0.05f}, 75.0f);
      water.Update(0.04f, {0, 0});
    }
    ASSERT_TRUE(water.BeginBackground({0, 0}, false));
    picture.Draw();
    water.EndBackground();
    const Picture got = Frame([&] { water.Render({0, 0}, 1.0f); });
    auto want = [&](int32_t x, int32_t y) {
      return speckle(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) & 0xFFFFFFu;
    };
    int rippled = 0;
    for (int32_t y = 0; y < 20; ++y)
      for (int32_t x = 0; x < 20; ++x) rippled += At(got, x, y) != want(x, y);
    EXPECT_EQ(rippled > 0, c.ripple) << c.what << ": the ripple shows at the top-left";
    int misses = 0;
    for (int32_t y = c.fromY; y < height_; ++y)
      for (int32_t x = c.fromX; x < width_; ++x)
        if (At(got, x, y) != want(x, y) && ++misses <= 3) {
          ADD_FAILURE() << c.what << ": pixel " << x << "," << y << " " << std::hex << At(got, x, y) << " not "
                        << want(x, y);
        }
    EXPECT_EQ(misses, 0) << c.what;
  }
}

TEST_F(LightWaterGoldenTest, ACoverFlowRow) {
  ASSERT_NO_FATAL_FAILURE(Open(192, 128));
  vfx::VFXScrollData row;
  row.spacing = 0.12f;
  row.entrySize = {0.25f, 0.35f};
  row.centre[1] = -0.15f;
  row.centre[3] = 0.85f;
  for (const char* name : {"stripes.png", "quarters.png", "stripes.png", "quarters.png", "stripes.png"})
    row.AddImage(name);
  row.SetTarget(2.0f);
  for (int i = 0; i < 20; ++i) row.Update(1.0f);
  const Picture got = Frame([&] { row.Render({0, 0}, 1.0f); });
  Compare(got, "cover_flow_row.png");
  // The current entry's stripes in the middle, its mirror image below
  // darker, the background beside them.
  int brightAbove = 0, brightBelow = 0;
  for (int32_t x = 74; x < 118; ++x) {
    brightAbove = std::max<int>(brightAbove, static_cast<int>((At(got, x, 40) >> 16) & 0xFF));
    brightBelow = std::max<int>(brightBelow, static_cast<int>((At(got, x, 100) >> 16) & 0xFF));
  }
  EXPECT_GE(brightAbove, 0xA0);
  EXPECT_LT(brightBelow, 0x70);
  EXPECT_TRUE(gfx_test::ColourNear(At(got, 4, 40), 0x283038, 4)) << std::hex << At(got, 4, 40);
}

}  // namespace
