// The darkness layer and the light scenes through the recording device:
// where each glow is placed and whether it is drawn, the colour the layer
// is cleared to, the multiplying quad of Present with its blend state, and
// the two kinds of light scene with the automatic kind.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/timer.h"
#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "vfx/vfx_light_scene.h"
#include "vfx/vfx_lighting.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

// Fills a light scene, clears the device's record, makes a drawing call and reads back the
// recorded clears and draws as colours, blend state and pixel bounds. The order matters: Init
// clears the render target itself, so a record not cleared after it would hold one clear too many.
// LightingScene is driven through DrawLights and Present, the kinds from CreateLightScene through
// Update and Render.
class LightingTest : public vfx_test::VfxTest {
 protected:
  // The screen is square so that one fraction gives the same pixels on both axes, and it is set
  // before a light exists because a light's size is its image's share of the screen, 64 / 640 =
  // 0.1.
  void SetUp() override {
    VfxTest::SetUp();
    // A 64 x 64 glow: 0.1 x 0.1 of a 640 x 640 screen.
    util::ScreenMetrics::Instance().Update(640, 640);
    vfx_test::WriteFile("glow.png", vfx_test::PngOf(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu)));
    vfx_test::WriteFile("ui_img/black_bg.png", vfx_test::PngOf(4, 4, std::vector<uint32_t>(16, 0xFF000000u)));
  }

  // The colours the target was cleared to since the record was cleared.
  std::vector<uint32_t> Clears() {
    std::vector<uint32_t> out;
    // Colours come back in call order, so comparing with a one-element vector proves both the
    // colour and that the target was cleared just once.
    for (const pg::RecordedCall& c : Device().Calls())
      if (c.kind == pg::CallKind::kClear) out.push_back(c.b);
    return out;
  }

  // The bounds of a draw's vertices in pixels, with the half-pixel shift
  // of the quad builders undone.
  static void Bounds(const pg::RecordedDraw& d, Vec2& lo, Vec2& hi) {
    // Starts inside out so that the first vertex replaces both corners; a draw without vertices
    // leaves lo above hi.
    lo = {1e9f, 1e9f};
    hi = {-1e9f, -1e9f};
    for (uint32_t i = 0; i < d.vertexCount; ++i) {
      const pg::RecordedVertex v = d.Vertex(i);
      lo = {std::min(lo.x, v.x + 0.5f), std::min(lo.y, v.y + 0.5f)};
      hi = {std::max(hi.x, v.x + 0.5f), std::max(hi.y, v.y + 0.5f)};
    }
  }
};

TEST_F(LightingTest, InitTakesATargetClearedBlackAndALightTakesItsImagesSize) {
  vfx::LightingScene scene;
  EXPECT_EQ(scene.GetTarget(), nullptr);
  EXPECT_EQ(scene.GetTargetWidth(), 1024);
  EXPECT_EQ(scene.GetBits(), 8);
  EXPECT_EQ(scene.darkColour, 0xFF090909u);
  scene.Init(1024, 1024, 16);
  ASSERT_NE(scene.GetTarget(), nullptr);
  // Init clears to opaque black, not to darkColour, which DrawLights uses for its own clear.
  EXPECT_EQ(Clears(), (std::vector<uint32_t>{0xFF000000u}));
  vfx::SceneLight* light = scene.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
  ASSERT_NE(light, nullptr);
  ExpectVec(light->size, 0.1f, 0.1f);
  EXPECT_EQ(light->scene, &scene);
  EXPECT_GE(light->flickerPhase, 0.0f);
  EXPECT_LE(light->flickerPhase, 20.0f);
}

TEST_F(LightingTest, EachGlowIsCentredOnItsLightForTheViewWithItsAlphaTimesTheIntensity) {
  vfx::LightingScene scene;
  scene.Init(1024, 1024, 16);
  vfx::SceneLight* a = scene.AddLight("glow.png", {0.5f, 0.5f}, 0x80FF8040u);
  vfx::SceneLight* b = scene.AddLight("glow.png", {0.3f, 0.4f}, 0xFFFFFFFFu);
  b->scaleX = 2.0f;
  scene.SetIntensity(0.5f);
  Device().ClearRecord();
  // A point lands at (position - view) x zoom, and sizes grow by the zoom as well.
  scene.DrawLights({0.1f, 0.1f}, 2.0f);
  EXPECT_EQ(Clears(), (std::vector<uint32_t>{0xFF090909u})) << "cleared to the dark colour first";
  ASSERT_EQ(Draws().size(), 2u) << "both glows, in list order";
  for (const pg::RecordedDraw& d : Draws()) {
    EXPECT_NE(d.state.renderTarget, 0u) << "drawn into the layer";
    EXPECT_EQ(d.state.alphaTest, 0u);
    EXPECT_EQ(d.state.srcBlend, static_cast<uint32_t>(pg::kBlendSrcAlpha));
    EXPECT_EQ(d.state.destBlend, static_cast<uint32_t>(pg::kBlendInvSrcAlpha));
  }
  Vec2 lo, hi;
  // (0.5 - 0.1) x 2 = 0.8 of the screen at the centre; 0.2 x 0.2 in size.
  Bounds(Draws()[0], lo, hi);
  // The centre is 0.8 x 640 = 512 and the width 0.2 x 640 = 128, so the glow runs from 512 - 64 to
  // 512 + 64.
  EXPECT_NEAR(lo.x, 448.0f, 0.6f);
  EXPECT_NEAR(hi.x, 576.0f, 0.6f);
  EXPECT_NEAR(lo.y, 448.0f, 0.6f);
  EXPECT_NEAR(hi.y, 576.0f, 0.6f);
  EXPECT_EQ(Draws()[0].Vertex(0).color, 0x40FF8040u) << "alpha 128 x 0.5";
  // The second is twice as wide: (0.3 - 0.1) x 2 = 0.4, 0.4 x 0.2 in size.
  Bounds(Draws()[1], lo, hi);
  EXPECT_NEAR(lo.x, 128.0f, 0.6f);
  EXPECT_NEAR(hi.x, 384.0f, 0.6f);
  // 255 x 0.5 = 127.5 is cut down to 127, which is 0x7F, not rounded up to 0x80.
  EXPECT_EQ(Draws()[1].Vertex(0).color, 0x7FFFFFFFu);
  (void)a;
}

TEST_F(LightingTest, AGlowWhollyOffTheScreenIsSkippedAndOneTouchingItsEdgeIsDrawn) {
  struct Case {
    Vec2 position;
    bool drawn;
  };
  // The glow is 0.1 x 0.1: half a size beyond an edge only touches it.
  const Case cases[] = {
      {{-0.051f, 0.5f}, false}, {{0.5f, -0.051f}, false}, {{1.051f, 0.5f}, false}, {{0.5f, 1.051f}, false},
      {{-0.05f, 0.5f}, true},   {{0.5f, 1.05f}, true},    {{0.5f, 0.5f}, true},
  };
  // At x = -0.051 the right edge lies at -0.051 + 0.05 = -0.001 and the glow is skipped; at -0.05
  // it lies on 0 and is still drawn. A new scene for each case keeps the count at none or one.
  for (const Case& c : cases) {
    vfx::LightingScene scene;
    scene.Init(1024, 1024, 16);
    scene.AddLight("glow.png", c.position, 0xFFFFFFFFu);
    Device().ClearRecord();
    scene.DrawLights({0, 0}, 1.0f);
    EXPECT_EQ(Draws().size(), c.drawn ? 1u : 0u) << c.position.x << ", " << c.position.y;
  }
  vfx::LightingScene scene;
  scene.Init(1024, 1024, 16);
  // The hidden light stays in the list, and a list that is not empty is enough for DrawLights to
  // clear the layer.
  scene.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu)->visible = false;
  Device().ClearRecord();
  scene.DrawLights({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty()) << "an invisible light";
  EXPECT_EQ(Clears().size(), 1u) << "the layer is still cleared";
}

TEST_F(LightingTest, WithoutLightsTheLayerKeepsItsLastPictureAndIntensityZeroLeavesItDark) {
  vfx::LightingScene scene;
  scene.Init(1024, 1024, 16);
  Device().ClearRecord();
  scene.DrawLights({0, 0}, 1.0f);
  // With an empty list DrawLights does not clear, so whatever the layer held before is what
  // Present would show next.
  EXPECT_TRUE(Clears().empty()) << "no light: not even cleared";
  scene.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
  scene.SetIntensity(0.0f);
  Device().ClearRecord();
  scene.DrawLights({0, 0}, 1.0f);
  // Zero intensity does not skip the glow: its quad is still drawn, with alpha 255 x 0 = 0, which
  // leaves the cleared colour as it is under source-alpha blending.
  ASSERT_EQ(Draws().size(), 1u);
  EXPECT_EQ(vfx_test::AlphaOf(Draws()[0].Vertex(0).color), 0u) << "a fully transparent glow";
  // A light of another scene is not this scene's.
  vfx::LightingScene other;
  vfx::SceneLight* foreign = other.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
  // A pointer that is not in the scene's own list must change neither list; deleting it here would
  // leave the other scene holding a dead light.
  scene.RemoveLight(foreign);
  EXPECT_EQ(scene.Lights().size(), 1u);
  EXPECT_EQ(other.Lights().size(), 1u);
  scene.RemoveLight(scene.Lights()[0].get());
  EXPECT_TRUE(scene.Lights().empty());
}

TEST_F(LightingTest, AFlickerOfOneSwingsTheGlowBetweenNothingAndTwiceItsSize) {
  vfx::LightingScene scene;
  scene.Init(1024, 1024, 16);
  vfx::SceneLight* light = scene.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
  light->flicker = true;
  // The glow's size is multiplied by 1 + sin(time + phase). Taking the current time off the phase
  // cancels it and leaves the wanted angle; this works only while the total time stands still
  // until DrawLights.
  const float now = util::Timer::Instance().GetTotalTime();
  struct Case {
    float angle;  // of the sine
    float width;  // pixels
  };
  // Half pi gives 64 x (1 + 1) = 128 pixels, minus half pi 64 x (1 - 1) = 0, and zero the plain
  // 64.
  for (const Case& c : {Case{1.5707964f, 128.0f}, Case{-1.5707964f, 0.0f}, Case{0.0f, 64.0f}}) {
    light->flickerPhase = c.angle - now;
    Device().ClearRecord();
    scene.DrawLights({0, 0}, 1.0f);
    ASSERT_EQ(Draws().size(), 1u);
    Vec2 lo, hi;
    Bounds(Draws()[0], lo, hi);
    EXPECT_NEAR(hi.x - lo.x, c.width, 0.6f) << c.angle;
    EXPECT_NEAR((hi.x + lo.x) * 0.5f, 320.0f, 0.6f) << "still centred";
  }
}

TEST_F(LightingTest, PresentMultipliesTheScreenByTheLayerAndPutsTheStateBack) {
  vfx::LightingScene scene;
  Device().ClearRecord();
  scene.Present();
  EXPECT_TRUE(Draws().empty()) << "nothing without a target";
  scene.Init(1024, 1024, 16);
  Device().ClearRecord();
  scene.Present();
  ASSERT_EQ(Draws().size(), 1u);
  const pg::RecordedDraw& d = Draws()[0];
  EXPECT_EQ(d.vertexCount, 6u);
  EXPECT_EQ(d.state.renderTarget, 0u);
  EXPECT_NE(d.state.texture[0], 0u);
  // These factors give source x screen + screen x source, twice the product. The vertex colour
  // 0x80 halves the layer (128 / 255 is about 0.502), so the result is close to layer x screen: a
  // white texel leaves the screen nearly as it was and a black one blackens it.
  EXPECT_EQ(d.state.srcBlend, static_cast<uint32_t>(pg::kBlendDestColor));
  EXPECT_EQ(d.state.destBlend, static_cast<uint32_t>(pg::kBlendSrcColor));
  EXPECT_EQ(d.state.alphaTest, 0u);
  EXPECT_EQ(d.state.colorOp[0], 4u) << "texture x vertex colour";
  Vec2 lo, hi, uvHi{0, 0};
  Bounds(d, lo, hi);
  for (uint32_t i = 0; i < d.vertexCount; ++i) {
    EXPECT_EQ(d.Vertex(i).color, 0x80808080u);
    uvHi = {std::max(uvHi.x, d.Vertex(i).u), std::max(uvHi.y, d.Vertex(i).v)};
  }
  ExpectVec(lo, 0.0f, 0.0f);
  ExpectVec(hi, 640.0f, 640.0f);
  // The layer is larger than the screen, and only 640 / 1024 = 0.625 of it on each axis is shown,
  // times the target's own uv scale.
  ExpectVec(uvHi, 640.0f / 1024.0f * scene.GetTarget()->uvScaleX, 640.0f / 1024.0f * scene.GetTarget()->uvScaleY);
  // The next draw has the default blending and alpha test again.
  ScreenVertex* v = GetScratchVertices();
  // An ordinary quad shows the state Present leaves behind; a multiplying blend or a disabled
  // alpha test left on would spoil later drawing.
  BuildScreenQuad({0, 0}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 0xFFFFFFFFu, v);
  graphics_->DrawArray(v, 6, Graphics::kTriangleList);
  EXPECT_EQ(Draws().back().state.srcBlend, static_cast<uint32_t>(pg::kBlendSrcAlpha));
  EXPECT_EQ(Draws().back().state.destBlend, static_cast<uint32_t>(pg::kBlendInvSrcAlpha));
  EXPECT_EQ(Draws().back().state.alphaTest, 1u);
}

TEST_F(LightingTest, WithoutAnImageCachePoolTheScreenStaysUndarkened) {
  // This must come before Init, which asks for the target: it then leaves the pointer null, and
  // DrawLights and Present draw nothing though a light is in the list.
  RefuseRenderTargets();
  vfx::LightingScene scene;
  scene.Init(1024, 1024, 16);
  EXPECT_EQ(scene.GetTarget(), nullptr);
  scene.AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
  Device().ClearRecord();
  scene.DrawLights({0, 0}, 1.0f);
  scene.Present();
  EXPECT_TRUE(Draws().empty());
}

// ------------------------------------------------------------------ light scenes

TEST_F(LightingTest, TheDefaultSceneClearsItsLayerToOneMinusTheDarknessAndFadesTheGlows) {
  std::unique_ptr<vfx::VFXLightScene> scene(vfx::CreateLightScene(vfx::VFXLightScene::kDefault));
  auto* def = dynamic_cast<VFXLightSceneDefault*>(scene.get());
  ASSERT_NE(def, nullptr);
  scene->Init("ignored");
  ASSERT_NE(def->Layer().GetTarget(), nullptr);
  EXPECT_EQ(def->Layer().GetTargetWidth(), 1024);
  EXPECT_EQ(def->Layer().GetTargetHeight(), 1024);
  EXPECT_EQ(def->Layer().GetBits(), 16);
  vfx::VFXLightObj* light = scene->AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
  ASSERT_NE(light, nullptr);
  // For this kind the handle is the layer's own SceneLight; the alpha grid kind puts a brush there
  // instead, so a cast must match the kind.
  EXPECT_EQ(light->GetHandle(), def->Layer().Lights()[0].get());
  struct Case {
    float darkness;
    uint32_t clear;
    uint32_t glowAlpha;
  };
  // The clear colour is 1 - darkness in the three colour channels with full alpha, and the glow's
  // alpha is 255 x darkness. At 0.5 both give 127.5, cut to 127 or 0x7F; at 0 the layer is white
  // and multiplies nothing away.
  for (const Case& c : {Case{0.0f, 0xFFFFFFFFu, 0u}, Case{1.0f, 0xFF000000u, 255u}, Case{0.5f, 0xFF7F7F7Fu, 127u}}) {
    scene->darkness = c.darkness;
    Device().ClearRecord();
    scene->Update(0.1f);
    EXPECT_EQ(Clears(), (std::vector<uint32_t>{c.clear})) << c.darkness;
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(vfx_test::AlphaOf(Draws()[0].Vertex(0).color), c.glowAlpha) << c.darkness;
  }
  // The view of the last Render places the lights in the next Update.
  Device().ClearRecord();
  // Render shows the picture the last Update drew and remembers the view, so the lights follow a
  // moving view one Update later.
  scene->Render({0.25f, 0.0f}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u) << "Render presents the layer";
  EXPECT_EQ(Draws()[0].state.srcBlend, static_cast<uint32_t>(pg::kBlendDestColor));
  light->SetScale(2.0f);
  Device().ClearRecord();
  scene->Update(0.1f);
  ASSERT_EQ(Draws().size(), 1u);
  Vec2 lo, hi;
  Bounds(Draws()[0], lo, hi);
  EXPECT_NEAR(lo.x, 96.0f, 0.6f) << "(0.5 - 0.25) x 640 - 64";
  EXPECT_NEAR(hi.x, 224.0f, 0.6f);
  light->SetVisible(false);
  Device().ClearRecord();
  scene->Update(0.1f);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(LightingTest, TheAlphaGridSceneCutsASoftRoundHoleOfAQuarterOfTheImagesSides) {
  std::unique_ptr<vfx::VFXLightScene> scene(vfx::CreateLightScene(vfx::VFXLightScene::kAlphaGrid));
  auto* grid = dynamic_cast<VFXLightSceneAlphaGrid*>(scene.get());
  ASSERT_NE(grid, nullptr);
  scene->Init("");
  // 51 vertices make 50 cells a side, so the vertex at index 25 lies on the middle of the screen,
  // where the light stands.
  EXPECT_EQ(grid->Grid().GetVertsAcross(), 51);
  EXPECT_EQ(grid->Grid().GetVertsDown(), 51);
  EXPECT_TRUE(grid->Background().HasImage());
  EXPECT_EQ(scene->AddLight("missing.png", {0.5f, 0.5f}, 0xFFFFFFFFu), nullptr);
  EXPECT_TRUE(scene->Lights().empty());
  EXPECT_TRUE(grid->Grid().Brushes().empty());
  vfx::VFXLightObj* light = scene->AddLight("glow.png", {0.5f, 0.5f}, 0xFF00FF00u);
  ASSERT_NE(light, nullptr);
  auto* brush = static_cast<vfx::VFXAlphaBrush*>(light->GetHandle());
  EXPECT_NEAR(brush->radius, 0.05f, 1e-6f) << "(0.1 + 0.1) / 4";
  EXPECT_EQ(brush->falloff, 0.5f);
  scene->darkness = 0.75f;
  Device().ClearRecord();
  scene->Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  // The middle vertex is under the hole; a corner is dark by the darkness;
  // no vertex takes the light's green.
  uint32_t centreAlpha = 255, cornerAlpha = 0;
  for (uint32_t i = 0; i < Draws()[0].vertexCount; ++i) {
    const pg::RecordedVertex v = Draws()[0].Vertex(i);
    EXPECT_EQ(v.color & 0xFFFFFFu, 0xFFFFFFu);
    if (std::fabs(v.x - 320.0f) < 1.0f && std::fabs(v.y - 320.0f) < 1.0f)
      centreAlpha = vfx_test::AlphaOf(v.color);
    if (v.x < 1.0f && v.y < 1.0f) cornerAlpha = vfx_test::AlphaOf(v.color);
  }
  EXPECT_EQ(centreAlpha, 0u);
  EXPECT_NEAR(static_cast<float>(cornerAlpha), 191.0f, 1.0f);
  // Moving, scaling or hiding a light marks the grid for new opacities.
  for (int k = 0; k < 3; ++k) {
    grid->Grid().dirty = false;
    if (k == 0) light->SetPosition({0.2f, 0.2f});
    if (k == 1) light->SetScale(2.0f);
    if (k == 2) light->SetVisible(false);
    EXPECT_TRUE(grid->Grid().dirty) << k;
  }
  EXPECT_EQ(brush->position, Vec2(0.2f, 0.2f));
  EXPECT_EQ(brush->scale, 2.0f);
  EXPECT_FALSE(brush->active);
}

TEST_F(LightingTest, RemovingNoLightOrAnotherScenesLeavesTheListAlone) {
  for (int32_t kind : {vfx::VFXLightScene::kDefault, vfx::VFXLightScene::kAlphaGrid}) {
    std::unique_ptr<vfx::VFXLightScene> a(vfx::CreateLightScene(kind)), b(vfx::CreateLightScene(kind));
    a->Init("");
    b->Init("");
    vfx::VFXLightObj* mine = a->AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
    vfx::VFXLightObj* theirs = b->AddLight("glow.png", {0.5f, 0.5f}, 0xFFFFFFFFu);
    ASSERT_TRUE(mine && theirs);
    a->RemoveLight(nullptr);
    a->RemoveLight(theirs);
    EXPECT_EQ(a->Lights().size(), 1u) << kind;
    EXPECT_EQ(b->Lights().size(), 1u) << kind;
    a->RemoveLight(mine);
    EXPECT_TRUE(a->Lights().empty()) << kind;
  }
}

TEST_F(LightingTest, TheKindsAndTheAutomaticKindFixedAtItsFirstUse) {
  std::unique_ptr<vfx::VFXLightScene> other(vfx::CreateLightScene(7));
  EXPECT_NE(dynamic_cast<VFXLightSceneDefault*>(other.get()), nullptr) << "any other value: the default kind";
  // Whatever the first use found, later ones keep it, with or without a pool.
  const int32_t first = vfx::GetAutomaticLightSceneKind();
  EXPECT_TRUE(first == vfx::VFXLightScene::kDefault || first == vfx::VFXLightScene::kAlphaGrid);
  for (int round = 0; round < 2; ++round) {
    std::unique_ptr<vfx::VFXLightScene> automatic(vfx::CreateLightScene(vfx::VFXLightScene::kAutomatic));
    const bool isGrid = dynamic_cast<VFXLightSceneAlphaGrid*>(automatic.get()) != nullptr;
    EXPECT_EQ(isGrid, first == vfx::VFXLightScene::kAlphaGrid) << round;
    EXPECT_EQ(vfx::GetAutomaticLightSceneKind(), first);
    // The pool goes after the first round, so the second asks without one; a kind worked out
    // afresh could then differ from the first.
    graphics_->DeleteImageCachePool();
  }
}

}  // namespace
