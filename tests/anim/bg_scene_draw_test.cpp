// Background scenes drawn through the recording device: the two passes and
// their order, the tiles' culling and blending, the elements left out of
// view, and the view's clamp and edge scrolling.

#include <gtest/gtest.h>

#include <vector>

#include "scene_fixture.h"

namespace {

using anim_test::ExpectVec;
using scene_test::BGElement;
using scene_test::BGScene;
using scene_test::SceneTest;
using scene_test::Vec2;

class SceneDrawTest : public SceneTest {
 protected:
  // The left edges of the draws recorded, in pixels, within a pixel.
  void ExpectLefts(const std::vector<float>& pixels) {
    const auto& draws = Device().Draws();
    ASSERT_EQ(draws.size(), pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) EXPECT_NEAR(draws[i].Vertex(0).x, pixels[i], 1.0f) << "draw " << i;
  }
};

TEST_F(SceneDrawTest, TheBackgroundPassDrawsTilesThenTheBackListAndTheForegroundPassTheFrontList) {
  // Listed out of order: each list sorts itself by Sort.
  auto scene = Read(R"(
BGScene = {
  Info = { Width = 2, Height = 1, TileSize = { 0.125, 0.125 } },
  BackgroundTiles = { { Img = 'red.png' }, { Img = 'green.png' } },
  Background = {
    { Type = 'decal', Pos = { 0.8, 0.5 }, Size = { 0.05, 0.05 }, Sort = 3, SpriteImg = 'blue.png' },
    { Type = 'decal', Pos = { 0.6, 0.5 }, Size = { 0.05, 0.05 }, Sort = -1, SpriteImg = 'blue.png' },
    { Type = 'glowdecal', Pos = { 0.7, 0.5 }, Size = { 0.05, 0.05 }, Sort = 0, SpriteImg = 'blue.png' },
    { Type = 'decal', Pos = { 0.5, 0.5 }, Size = { 0.05, 0.05 }, Sort = -2, SpriteImg = 'blue.png' },
  } }
)");
  scene->Update(0.0f);  // decals load their images on their first tick
  Device().ClearRecord();
  scene->RenderBackground(1.0f);
  // The tiles (their edges half a pixel early), then the back list.
  ExpectLefts({0, 100, 400, 480});
  const auto& back = Device().Draws();
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[0].state.alphaBlend, 0u) << "tiles are drawn without blending";
  EXPECT_EQ(back[1].state.alphaBlend, 0u);
  EXPECT_EQ(back[2].state.alphaBlend, 1u) << "blending is on again for the elements";

  Device().ClearRecord();
  scene->RenderForeground(1.0f);
  ExpectLefts({560, 640});
  EXPECT_EQ(Device().Draws()[0].state.destBlend, static_cast<uint32_t>(platform::gfx::kBlendOne))
      << "the glow is additive";
  EXPECT_EQ(Device().Draws()[1].state.destBlend, static_cast<uint32_t>(platform::gfx::kBlendInvSrcAlpha));

  // The view moves everything; the scale scales positions and sizes.
  scene->view = {0.25f, 0.0f};
  Device().ClearRecord();
  scene->RenderForeground(2.0f);
  ExpectLefts({720});  // (0.7 - 0.25) x 2 = 0.9; the one at 0.8 is out of view
  EXPECT_FLOAT_EQ(scene->renderScale, 2.0f);
}

TEST_F(SceneDrawTest, OnlyTilesNearTheViewAreDrawn) {
  // 9 x 9 tiles of 512 pixels, every one with an image.
  auto scene = Read("local t = {} for i = 1, 81 do t[i] = { Img = 'red.png' } end\n"
                    "BGScene = { Info = { Max = { 100, 100 } }, BackgroundTiles = t }");
  scene->ClampView({0.0f, 0.0f});
  Device().ClearRecord();
  scene->RenderBackground(1.0f);
  EXPECT_EQ(Device().Draws().size(), 4u) << "two columns of 0.64 and two rows of 0.85 cover the screen";
  scene->ClampView({0.7f, 0.9f});
  Device().ClearRecord();
  scene->RenderBackground(1.0f);
  // Column 1 starts 0.06 left of the screen, column 2 inside it; the same
  // for rows 1 and 2.
  ExpectLefts({-48, -48, 464, 464});
  Device().ClearRecord();
  scene->RenderBackground(0.5f);
  EXPECT_EQ(Device().Draws().size(), 12u) << "zoomed out, four columns and three rows show";
}

TEST_F(SceneDrawTest, ElementsOutOfViewAreNeitherTickedNorDrawn) {
  auto scene = Read(R"(
BGScene = { Background = {
  { Type = 'rotdecal', Pos = { 0.2, 0.2 }, Size = { 0.1, 0.1 }, Dir = { 1, 0 }, ID = 'in', SpriteImg = 'blue.png' },
  { Type = 'rotdecal', Pos = { 1.2, 0.2 }, Size = { 0.1, 0.1 }, Dir = { 1, 0 }, ID = 'out', SpriteImg = 'blue.png' },
} }
)");
  scene->Update(0.1f);
  EXPECT_FLOAT_EQ(Find(*scene, "in")->rotation, 30.0f);
  EXPECT_FLOAT_EQ(Find(*scene, "out")->rotation, 0.0f) << "its animation waits while off screen";
  Device().ClearRecord();
  scene->RenderForeground(1.0f);
  EXPECT_EQ(Device().Draws().size(), 1u);
  // Scrolled to it, it runs and shows.
  scene->view = {1.0f, 0.0f};
  scene->unclamped = true;
  scene->Update(0.1f);
  EXPECT_FLOAT_EQ(Find(*scene, "out")->rotation, 30.0f);
  EXPECT_FLOAT_EQ(Find(*scene, "in")->rotation, 30.0f);
}

TEST_F(SceneDrawTest, TheViewStaysInsideTheBoundsUnlessTheSceneIsUnclamped) {
  BGScene scene;
  scene.boundsMin = {0.0f, 0.0f};
  scene.boundsMax = {2.0f, 1.5f};
  scene.ClampView({5.0f, -1.0f});
  ExpectVec(scene.view, 1.0f, 0.0f);
  scene.renderScale = 2.0f;
  scene.ClampView({5.0f, 5.0f});
  ExpectVec(scene.view, 1.5f, 1.0f);  // half a screen of scene shows at scale 2
  // A scene smaller than the screen stays at its minimum.
  scene.renderScale = 1.0f;
  scene.boundsMin = {0.25f, 0.5f};
  scene.boundsMax = {0.75f, 1.0f};
  scene.ClampView({0.5f, 0.6f});
  ExpectVec(scene.view, 0.25f, 0.5f);

  BGScene::SetTouchScrolling(true);
  BGScene free;
  BGScene::SetTouchScrolling(false);
  EXPECT_TRUE(free.unclamped);
  free.ClampView({-3.0f, 7.0f});
  ExpectVec(free.view, -3.0f, 7.0f);
  free.Update(0.0f);
  ExpectVec(free.view, -3.0f, 7.0f);
}

TEST_F(SceneDrawTest, EdgeScrollingMovesTheViewNearTheScreenEdges) {
  BGScene scene;
  scene.boundsMax = {3.0f, 3.0f};
  scene.ClampView({1.0f, 1.0f});
  EXPECT_TRUE(scene.EdgeScroll({0.5f, 0.5f}, 0.5f));
  ExpectVec(scene.view, 1.0f, 1.0f);
  scene.EdgeScroll({0.01f, 0.5f}, 0.5f);
  ExpectVec(scene.view, 0.6f, 1.0f);
  scene.EdgeScroll({0.99f, 0.995f}, 0.25f);  // a corner moves both axes
  ExpectVec(scene.view, 0.8f, 1.2f);
  scene.EdgeScroll({0.01f, 0.01f}, 10.0f);  // clamped
  ExpectVec(scene.view, 0.0f, 0.0f);
}

}  // namespace
