// The sample game's main-menu background scene (data/backgrounds/
// main_menu.lua with its pictures, sparks, flag, walking figure, the banner
// in the wind and the drops running down the window) ticked
// for a second and a half and drawn headless through the real OpenGL device
// at the design size, over the loading frame's colour. The frame is compared
// at an eighth of its size, each pixel the mean of an 8 x 8 block, so that
// the golden picture stays small while every element still shows in it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "anim/bg_scene.h"
#include "anim/bg_scene_cache.h"
#include "anim/biped_data.h"
#include "anim/part2d_cache.h"
#include "anim/vanim_data.h"
#include "golden_fixture.h"
#include "core/random.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/sfx_softbody_cache.h"
#include "vfx/sfx_softbody_force.h"

namespace {

using anim_golden::Picture;

constexpr uint32_t kWidth = 1366;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kBlock = 8;
constexpr uint32_t kSmallWidth = kWidth / kBlock;
constexpr uint32_t kSmallHeight = kHeight / kBlock;
// The loading frame's colour, which the scene lies over in the game.
constexpr uint32_t kFrameColour = 0xFF1C3A5Eu;

class SceneGoldenTest : public anim_golden::GoldenTest {
 protected:
  void SetUp() override {
    GoldenTest::SetUp();
    OpenGl(kWidth, kHeight);
    std::srand(99);
    // The drops' wiggle, the banner's start and its gusts, the same each run.
    num::Random::Global().Seed(4242);
    vfx::SFXSoftbodyForceWind::SeedGenerator(77);
    vfx::SFXSoftbodyCache::Clear();
    part2d::Part2DCache::Instance().Flush();
    background::BGSceneCache::Instance().ReleaseAll();
    vfx::RegisterBackgroundKinds();
    // The sample data the scene names, by the relative names it uses.
    namespace fs = std::filesystem;
    for (const char* folder : {"backgrounds", "effects", "vanim", "anim"})
      fs::copy(fs::path(PZ_SAMPLE_DATA) / folder, folder, fs::copy_options::recursive);
  }
  void TearDown() override {
    // The scenes and particle systems hold images of this renderer.
    background::BGSceneCache::Instance().ReleaseAll();
    part2d::Part2DCache::Instance().Flush();
    GoldenTest::TearDown();
  }
};

TEST_F(SceneGoldenTest, TheSampleMainMenuSceneDrawsItsDecalsParticlesAnimationsClothAndDrops) {
  // The sets are process-wide: whichever test made them first, the sample's
  // animations join them here, measured on the design screen.
  ASSERT_TRUE(bones::VAnimSet::Instance().ReadScript("vanim/flag.va1"));
  ASSERT_TRUE(bones::BipedAnimSet::Instance().ReadScript("anim/walker.sbp"));
  background::BGScene* scene = background::BGSceneCache::Instance().Acquire("backgrounds/main_menu.lua");
  ASSERT_TRUE(scene);
  // Every element sorts into the back pass, under the panels.
  EXPECT_EQ(scene->GetBackList().size(), 11u);
  EXPECT_EQ(scene->GetFrontList().size(), 0u);
  for (int frame = 0; frame < 45; ++frame) {
    scene->ClampView(scene->view);
    scene->Update(1.0f / 30.0f);
  }
  const Picture frame = Frame(
      [&] {
        scene->RenderBackground(1.0f);
        scene->RenderForeground(1.0f);
      },
      kFrameColour);
  background::BGSceneCache::Instance().Release(scene);
  Compare(gfx_test::ShrinkPicture(frame, kWidth, kHeight, kBlock), "main_menu_scene.png", kSmallWidth, kSmallHeight, 8, 24);
}

}  // namespace
