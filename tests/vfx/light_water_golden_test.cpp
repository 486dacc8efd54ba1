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
