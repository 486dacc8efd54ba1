// Composition through render targets in the keyframed scene, on the
// recording device: what is drawn into the mask target and with which colour
// channels, the quad that shows the target, the view correction, and how the
// scene degrades when masks are switched off, render targets are not allowed
// or the target cannot be had; the scene's debug view; the character
// composited through a target of its own.

#include <algorithm>

#include "cutscene/cutscene_fixture.h"
#include "anim/scene_fixture.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "gfx/dd_man.h"
#include "gfx/image_cache.h"
#include "ui/fonts/font_manager.h"

namespace cutscene_test {
namespace {

using cutscene::Video;
using cutscene::VideoProvider;
namespace pg = platform::gfx;

// The colour-write bits of the device: red, green, blue, alpha.
constexpr uint32_t kWriteRgb = 7, kWriteAlpha = 8, kWriteAll = 15;

// A background that is never masked, a disc that is the mask, stripes that
// show only through it, and a square drawn over everything.
const char* kMaskScene = R"(
VideoSettings = { NativeWidth = 800, NativeHeight = 600, TotalMin = { 0, 0 }, TotalMax = { 1, 1 },
                  MaskMin = { 0.25, 0.25 }, MaskMax = { 0.75, 0.75 }, %s }
VideoObjects = {
  { Type = "sprite", Name = "back", ID = 0, CanMask = false, Vis = "sprite", VisImage = "img/back.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Image = "img/back.png" }, { Frame = 30, Pos = { 0.5, 0.5 }, Image = "img/back.png" } } },
  { Type = "sprite", Name = "hole", ID = 1, Vis = "sprite", VisImage = "img/disc.png", Mask = true,
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Image = "img/disc.png" } } },
  { Type = "sprite", Name = "stripes", ID = 2, Vis = "sprite", VisImage = "img/stripes.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Image = "img/stripes.png" } } },
  { Type = "sprite", Name = "top", ID = 3, CanMask = false, Vis = "sprite", VisImage = "img/top.png",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Image = "img/top.png" } } },
}
)";

class MaskTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    WriteFile("img/back.png", vfx_test::PngBytes(64, 64, 0xFF204080u));
    WriteFile("img/disc.png", vfx_test::PngBytes(128, 128, 0xFFFFFFFFu));
    WriteFile("img/stripes.png", vfx_test::PngBytes(256, 256, 0xFF40C040u));
    WriteFile("img/top.png", vfx_test::PngBytes(16, 16, 0xFFFF0000u));
  }
  // The scene of a file of its own (the cache pools scenes by name).
  Video* Load(const std::string& name, const char* settings = "") {
    char text[4096];
    std::snprintf(text, sizeof(text), kMaskScene, settings);
    WriteFile("cutscenes/" + name + ".lua", text);
    return VideoProvider::Instance().Acquire(name);
  }
  // The draws of one Render, as the textures they used.
  std::vector<pg::RecordedDraw> Render(Video* v, const math::Vec2& viewPos = {}, float viewScale = 1.0f) {
    Device().ClearRecord();
    v->Render(viewPos, viewScale);
    return Draws();
  }
  // Each object's texture id, from the object drawn alone.
  std::vector<uint32_t> ObjectTextures(Video* v) {
    std::vector<uint32_t> ids;
    for (cutscene::VidObjBase* o : v->Objects()) {
      Device().ClearRecord();
      o->Render({}, 1.0f);
      ids.push_back(Draws().empty() ? 0u : Draws()[0].state.texture[0]);
    }
    return ids;
  }
  static std::vector<uint32_t> TexturesOf(const std::vector<pg::RecordedDraw>& draws) {
    std::vector<uint32_t> ids;
    for (const auto& d : draws) ids.push_back(d.state.texture[0]);
    return ids;
  }
  static void Box(const pg::RecordedDraw& d, float& x0, float& y0, float& x1, float& y1) {
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (uint32_t i = 0; i < d.vertexCount; ++i) {
      const pg::RecordedVertex p = d.Vertex(i);
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
};

TEST_F(MaskTest, MaskAndMaskableObjectsGoThroughTheTarget) {
  Video* v = Load("masked");
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->renderTargetsOk);
  Device().ClearRecord();
  v->Tick(1.0f / 30.0f, false);
  ASSERT_TRUE(v->IsMaskActive());
  ImageCache* target = v->GetMaskTarget();
  ASSERT_NE(target, nullptr);
  // 400 x 300 pixels of the 800 x 600 screen in a 512 x 512 target.
  // (the pool may hand out a larger one, whose used part the UVs map to).
  EXPECT_GE(target->width, 512u);
  EXPECT_GE(target->height, 512u);
  // The used part snapped to the screen's pixels: 625 / 800 and 352 / 600.
  vfx_test::ExpectVec(v->maskUV, 625.0f / 800.0f, 352.0f / 600.0f, 0.0001f);

  // Into the target: the mask writes alpha only, the stripes colour only;
  // the objects that cannot be masked stay out.
  std::vector<pg::RecordedDraw> intoTarget;
  for (const auto& d : Draws())
    if (d.state.renderTarget != 0) intoTarget.push_back(d);
  ASSERT_EQ(intoTarget.size(), 2u);
  EXPECT_EQ(intoTarget[0].state.colorWrite, kWriteAlpha);
  EXPECT_EQ(intoTarget[1].state.colorWrite, kWriteRgb);
  // Drawn relative to the mask region: the disc's centre (0.5, 0.5) lands at
  // (0.25, 0.25) of the screen, 200 x 150 pixels into the target.
  float x0, y0, x1, y1;
  Box(intoTarget[0], x0, y0, x1, y1);
  EXPECT_NEAR((x0 + x1) * 0.5f, 200.0f, 1.0f);
  EXPECT_NEAR((y0 + y1) * 0.5f, 150.0f, 1.0f);

  const std::vector<uint32_t> own = ObjectTextures(v);
  ASSERT_EQ(own.size(), 4u);
  const auto draws = Render(v);
  // The background, the target in place of the mask, the square on top; the
  // stripes only through the target.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].state.texture[0], own[0]);
  EXPECT_NE(draws[1].state.texture[0], own[1]);
  EXPECT_NE(draws[1].state.texture[0], own[2]);
  EXPECT_EQ(draws[2].state.texture[0], own[3]);
  EXPECT_EQ(draws[1].state.colorWrite, kWriteAll);
  Box(draws[1], x0, y0, x1, y1);
  EXPECT_NEAR(x0, 200.0f - 0.5f, 1.0f);
  EXPECT_NEAR(y0, 150.0f - 0.5f, 1.0f);
  EXPECT_NEAR(x1 - x0, 400.0f, 1.0f);
  EXPECT_NEAR(y1 - y0, 300.0f, 1.0f);
  float u1 = 0.0f, v1 = 0.0f;
  for (uint32_t i = 0; i < draws[1].vertexCount; ++i) {
    u1 = std::max(u1, draws[1].Vertex(i).u);
    v1 = std::max(v1, draws[1].Vertex(i).v);
  }
  math::Vec2 uvEnd;
  target->MapUV(uvEnd, v->maskUV);
  EXPECT_NEAR(u1, uvEnd.x, 0.0001f);
  EXPECT_NEAR(v1, uvEnd.y, 0.0001f);

  // Nothing changed: the next tick reuses the target's picture.
  Device().ClearRecord();
  v->Tick(0.0f, false);
  EXPECT_TRUE(std::none_of(Draws().begin(), Draws().end(), [](const auto& d) { return d.state.renderTarget != 0; }));

  // A moved view corrects the quad at once and renders the mask anew at the
  // next tick.
  const auto moved = Render(v, {0.1f, 0.0f});
  ASSERT_EQ(moved.size(), 3u);
  Box(moved[1], x0, y0, x1, y1);
  EXPECT_NEAR(x0, 120.0f - 0.5f, 1.0f);
  EXPECT_TRUE(v->maskDirty);
  Device().ClearRecord();
  v->Tick(0.0f, false);
  EXPECT_EQ(std::count_if(Draws().begin(), Draws().end(), [](const auto& d) { return d.state.renderTarget != 0; }),
            2);
  vfx_test::ExpectVec(v->maskViewPos, 0.1f, 0.0f);
  EXPECT_FALSE(v->maskDirty);
  VideoProvider::Instance().Release(v);
}

TEST_F(MaskTest, WithoutMasksTheSceneDegradesAsAuthored) {
  struct Case {
    const char* name;
    const char* settings;
    bool noRenderTargets;
    bool refuseTarget;
    std::vector<int> drawn;  // objects drawn, by their place in the scene
  };
  const Case cases[] = {
      // Masks off: the mask is an ordinary picture, all four are drawn.
      {"off", "DisableMask = true", false, false, {0, 1, 2, 3}},
      // No render targets: the mask is not drawn, the others are.
      {"no_targets", "", true, false, {0, 2, 3}},
      // The target cannot be had: drawn without masking, as without targets.
      {"refused", "", false, true, {0, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphics_->renderTargetsDisabled = c.noRenderTargets;
    Video* v = Load(c.name, c.settings);
    ASSERT_NE(v, nullptr);
    if (c.refuseTarget) RefuseRenderTargets();
    Device().ClearRecord();
    v->Tick(1.0f / 30.0f, false);
    EXPECT_FALSE(v->IsMaskActive());
    EXPECT_EQ(v->GetMaskTarget(), nullptr);
    EXPECT_TRUE(std::none_of(Draws().begin(), Draws().end(), [](const auto& d) { return d.state.renderTarget != 0; }));
    const std::vector<uint32_t> own = ObjectTextures(v);
    ASSERT_EQ(own.size(), 4u);
    std::vector<uint32_t> want;
    for (int i : c.drawn) want.push_back(own[static_cast<size_t>(i)]);
    EXPECT_EQ(TexturesOf(Render(v)), want);
    if (c.refuseTarget) {
      // The next tick tries again and, given a target, masks.
      Dx9Graphics::CurrentDevice()->Faults().ClearAll();
      v->Tick(1.0f / 30.0f, false);
      EXPECT_TRUE(v->IsMaskActive());
      EXPECT_NE(v->GetMaskTarget(), nullptr);
      EXPECT_EQ(Render(v).size(), 3u);
    }
    VideoProvider::Instance().Release(v);
    graphics_->renderTargetsDisabled = false;
  }
}

// The debug view: the frame counter as a debug text, the frame's bounds and
// the region from the masks' minimum to the total maximum as boxes.
TEST_F(MaskTest, DebugViewShowsTheFrameAndTheRegions) {
  Video* v = Load("debug");
  ASSERT_NE(v, nullptr);
  for (int i = 0; i < 15; ++i) v->Tick(1.0f / 30.0f, false);
  v->ComputeFrameBounds();
  FontManager::Instance().ClearDebugTexts();
  dd::DdMan::Instance().Clear();
  v->RenderDebug({0.1f, 0.0f}, 2.0f);
  const auto& texts = FontManager::Instance().GetDebugTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "FRAME 15/31 (0.50 secs)");
  vfx_test::ExpectVec(texts[0].position, 0.85f, 0.0f);
  const dd::DdMan& dd = dd::DdMan::Instance();
  ASSERT_GE(dd.Queued(dd::DdMan::kBox), 2);
  // The last two boxes are the scene's own, after its objects' debug views.
  const dd::Box2D& bounds = dd.BoxAt(dd.Queued(dd::DdMan::kBox) - 2);
  EXPECT_FALSE(bounds.filled);
  EXPECT_EQ(bounds.colour, 0xFFFFFFFFu);
  vfx_test::ExpectVec(bounds.corner1, v->frameBounds[0] - 0.1f, v->frameBounds[1]);
  vfx_test::ExpectVec(bounds.corner2, v->frameBounds[2] - 0.1f, v->frameBounds[3]);
  const dd::Box2D& region = dd.BoxAt(dd.Queued(dd::DdMan::kBox) - 1);
  EXPECT_TRUE(region.filled);
  EXPECT_EQ(region.fillColour, 0x640000FFu);
  vfx_test::ExpectVec(region.corner1, (0.25f - 0.1f) * 2.0f, 0.5f);
  vfx_test::ExpectVec(region.corner2, (1.0f - 0.1f) * 2.0f, 2.0f);
  FontManager::Instance().ClearDebugTexts();
  dd::DdMan::Instance().Clear();
  VideoProvider::Instance().Release(v);
}

// The composited character: drawn uncoloured into a target of its own at
// the tick, then shown as one quad in the object's colour.
TEST_F(MaskTest, AlphaCharacterIsCompositedThroughItsOwnTarget) {
  WriteFile("red.png", vfx_test::PngBytes(16, 8, 0xFFFF0000u));
  bones::BipedAnimSet& bipeds = bones::BipedAnimSet::Instance();
  if (!bipeds.Find("cut_walk")) bipeds.Add("cut_walk", scene_test::WalkAnimation("cut_walk"));
  const char* text = R"(
VideoSettings = { NativeWidth = 800, NativeHeight = 600 }
VideoObjects = {
  { Type = "alpha_biped", Name = "ghost", Vis = "alpha_biped", VisImage = "cut_walk",
    Timeline = { { Frame = 0, Pos = { 0.5, 0.5 }, Color = { 1, 1, 1, 0.5 }, Image = "cut_walk" } } },
}
)";
  for (const bool targets : {true, false}) {
    SCOPED_TRACE(targets ? "with render targets" : "without render targets");
    graphics_->renderTargetsDisabled = !targets;
    const std::string name = targets ? "ghost" : "ghost_plain";
    WriteFile("cutscenes/" + name + ".lua", text);
    Video* v = VideoProvider::Instance().Acquire(name);
    ASSERT_NE(v, nullptr);
    auto* vis = dynamic_cast<cutscene::VideoVisAlphaBiped*>(v->Objects()[0]->visual);
    ASSERT_NE(vis, nullptr);
    ASSERT_EQ(vis->GetTarget() != nullptr, targets);
    Device().ClearRecord();
    v->Tick(1.0f / 30.0f, false);
    std::vector<pg::RecordedDraw> intoTarget;
    for (const auto& d : Draws())
      if (d.state.renderTarget != 0) intoTarget.push_back(d);
    const auto drawn = Render(v);
    ASSERT_EQ(drawn.size(), 1u);
    if (!targets) {
      // The bones themselves, each in the object's colour.
      EXPECT_TRUE(intoTarget.empty());
      EXPECT_EQ(drawn[0].Vertex(0).color >> 24, 0x7Fu);
    } else {
      // Into the target: the bone, opaque; on screen: one quad of the
      // target's texture in the object's colour over the character's box.
      ASSERT_EQ(intoTarget.size(), 1u);
      EXPECT_EQ(intoTarget[0].Vertex(0).color, 0xFFFFFFFFu);
      EXPECT_NE(drawn[0].state.texture[0], intoTarget[0].state.texture[0]);
      EXPECT_EQ(drawn[0].Vertex(0).color >> 24, 0x7Fu);
      float x0, y0, x1, y1, bx0, by0, bx1, by1;
      Box(drawn[0], x0, y0, x1, y1);
      Box(intoTarget[0], bx0, by0, bx1, by1);
      // (the character's tracked box may round a pixel and a half wider)
      EXPECT_NEAR(x0, bx0, 2.0f);
      EXPECT_NEAR(y1, by1, 2.0f);
      EXPECT_NEAR(x1 - x0, bx1 - bx0, 3.0f);
      // Texture corners: the box in the target's pixels (1024 x 1024 asked).
      float u0 = 1.0f, u1 = 0.0f;
      for (uint32_t i = 0; i < drawn[0].vertexCount; ++i) {
        u0 = std::min(u0, drawn[0].Vertex(i).u);
        u1 = std::max(u1, drawn[0].Vertex(i).u);
      }
      math::Vec2 scale;
      vis->GetTarget()->MapUV(scale, {1.0f, 1.0f});
      EXPECT_NEAR(u0, (x0 + 0.5f) / 1024.0f * scale.x, 0.001f);
      EXPECT_NEAR(u1, (x1 + 0.5f) / 1024.0f * scale.x, 0.001f);
      // A moved view moves the quad until the next tick draws it again.
      const auto moved = Render(v, {0.1f, 0.0f});
      ASSERT_EQ(moved.size(), 1u);
      float mx0, my0, mx1, my1;
      Box(moved[0], mx0, my0, mx1, my1);
      EXPECT_NEAR(mx0, x0 - 80.0f, 1.0f);
      // Hidden, it gives its target back; shown again, it takes one.
      vis->SetVisible(false);
      EXPECT_EQ(vis->GetTarget(), nullptr);
      vis->SetVisible(true);
      EXPECT_NE(vis->GetTarget(), nullptr);
    }
    VideoProvider::Instance().Release(v);
    EXPECT_EQ(vis->GetTarget(), nullptr) << "a released scene keeps no target";
    graphics_->renderTargetsDisabled = false;
  }
}

}  // namespace
}  // namespace cutscene_test
