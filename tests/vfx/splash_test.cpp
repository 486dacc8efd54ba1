// The splash through the recording device: the mask target and how it is
// drawn, the blob kinds, the ink blobs' spreading, the path without render
// target through the alpha grid, and a device that refuses targets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "gfx/image_cache.h"
#include "vfx/vfx_splash.h"
#include "vfx/vfx_vert_grid.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;
using vfx_test::ExpectVec;

// Counts the blobs it is told about.
template <class Base>
class CountingSplash : public Base {
 public:
  using Base::Base;
  void OnPrimitiveAdded(vfx::VFXSplashPrimitive* p) override {
    ++added;
    Base::OnPrimitiveAdded(p);
  }
  int added = 0;
};

class SplashTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    vfx_test::WriteFile("img/circle.png", vfx_test::PngBytes(64, 64, 0xFFFFFFFFu));
    vfx_test::WriteFile("old.png", vfx_test::PngBytes(16, 16, 0xFF202020u));
    vfx_test::WriteFile("new.png", vfx_test::PngBytes(16, 16, 0xFFE0E0E0u));
    // Loaded now, so a device refusing new textures later still shows them.
    circle_.Load("img/circle.png", {0, 0}, {1, 1}, false);
    from_.Load("old.png", {0, 0}, {1, 1}, false);
    to_.Load("new.png", {0, 0}, {1, 1}, false);
    for (ui::UISprite* sprite : {&from_, &to_}) {
      sprite->pos = {0, 0};
      sprite->size = {1, 1};
    }
  }
  void TearDown() override {
    // The pictures go before the renderer's resources do.
    for (ui::UISprite* sprite : {&circle_, &from_, &to_}) sprite->Release();
    VfxTest::TearDown();
  }
  ui::UISprite circle_, from_, to_;
};

TEST_F(SplashTest, TheMaskIsTheNextPowersOfTwoAndOnlyItsUsedPartIsShown) {
  util::ScreenMetrics::Instance().Update(1366, 768);
  vfx::VFXSplash splash(1366, 768);
  ImageCache* mask = splash.GetMaskTarget();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->width, 2048u);
  EXPECT_EQ(mask->height, 1024u);
  EXPECT_FALSE(splash.IsReady());
  Device().ClearRecord();
  splash.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty()) << "nothing without both pictures";
  splash.SetImages(&from_, &to_);
  ASSERT_TRUE(splash.IsReady());
  splash.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 2u) << "the old picture, then the new one through the mask";
  const pg::RecordedDraw& d = Draws()[1];
  Vec2 used;
  mask->MapUV(used, {1366.0f / 2048.0f, 768.0f / 1024.0f});
  float maxU = 0, maxV = 0;
  for (uint32_t i = 0; i < d.vertexCount; ++i) {
    maxU = std::max(maxU, d.Vertex(i).u);
    maxV = std::max(maxV, d.Vertex(i).v);
    EXPECT_EQ(d.Vertex(i).color, 0xFFFFFFFFu);
  }
  EXPECT_FLOAT_EQ(maxU, used.x);
  EXPECT_FLOAT_EQ(maxV, used.y);
  EXPECT_NE(d.state.texture[0], Draws()[0].state.texture[0]);
  // A small screen's mask may come from a larger target of the pool: the
  // part shown is still the screen's part of the size asked for.
  util::ScreenMetrics::Instance().Update(256, 192);
  vfx::VFXSplash small(256, 192);
  ASSERT_NE(small.GetMaskTarget(), nullptr);
  ASSERT_GT(small.GetMaskTarget()->width, 256u) << "the pool's 1024 x 1024 target";
  small.SetImages(&from_, &to_);
  Device().ClearRecord();
  small.Render({0, 0}, 1.0f);
  small.GetMaskTarget()->MapUV(used, {1.0f, 0.75f});
  EXPECT_FLOAT_EQ(Draws().back().Vertex(3).u, used.x);
  EXPECT_FLOAT_EQ(used.x, 0.25f);
}

TEST_F(SplashTest, EachUpdateClearsTheMaskAndDrawsBlobsIntoItsAlphaAndThePictureIntoItsColour) {
  vfx::VFXSplash splash(800, 600);
  splash.SetImages(&from_, &to_);
  splash.maskStrength = 0.25f;
  vfx::VFXSplashPrimitive* blob = splash.AddPrimitive("circle");
  ASSERT_NE(blob, nullptr);
  blob->Setup(0.5f, 1.0f, 1.0f);
  splash.Update(0.5f);
  ASSERT_EQ(Draws().size(), 3u);
  EXPECT_NE(Draws()[0].state.renderTarget, 0u) << "drawn into the mask";
  EXPECT_EQ(Draws()[0].state.colorWrite, 8u) << "the blob writes alpha alone";
  EXPECT_EQ(Draws()[1].state.colorWrite, 7u) << "the new picture writes colour alone";
  EXPECT_EQ(Draws()[1].state.srcBlend, 2u) << "its colour as it stands (one)";
  EXPECT_EQ(Draws()[1].state.destBlend, 1u) << "over nothing of the target's (zero)";
  // Then the mask's alpha is multiplied by the picture's: nothing shows
  // where the picture is transparent or absent.
  EXPECT_EQ(Draws()[2].state.colorWrite, 8u);
  EXPECT_EQ(Draws()[2].state.srcBlend, 1u) << "zero";
  EXPECT_EQ(Draws()[2].state.destBlend, 5u) << "source alpha";
  EXPECT_NEAR(blob->GetScale(), 0.75f, 1e-6f);
  std::unique_ptr<uint32_t[]> pixels(splash.GetMaskTarget()->ReadPixels());
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels[0] >> 24, 191u) << "where no blob is: (1 - 0.25) x 255";
  // Afterwards every channel is written again.
  Device().ClearRecord();
  splash.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().back().state.colorWrite, 15u);
  EXPECT_EQ(Draws().back().state.renderTarget, 0u);
}

TEST_F(SplashTest, BlobKindsAreMadeByNameAndGrowAlongTheirPath) {
  CountingSplash<vfx::VFXSplash> splash(800, 600);
  splash.SetImages(&from_, &to_);
  testing_util::LogCapture log;
  EXPECT_EQ(splash.AddPrimitive("puddle"), nullptr);
  EXPECT_TRUE(log.Lines().empty()) << "an unknown kind is no error";
  auto* sprite = dynamic_cast<vfx::VFXSplashSprite*>(splash.AddPrimitive("sprite"));
  auto* circle = dynamic_cast<vfx::VFXSplashSprite*>(splash.AddPrimitive("circle"));
  auto* ink = dynamic_cast<vfx::VFXSplashInkBlob*>(splash.AddPrimitive("inkblot"));
  auto* ink2 = dynamic_cast<vfx::VFXSplashInkBlob*>(splash.AddPrimitive("INKBLOT2"));
  ASSERT_TRUE(sprite && circle && ink && ink2);
  EXPECT_EQ(splash.added, 4);
  EXPECT_FALSE(sprite->sprite.HasImage());
  EXPECT_EQ(circle->sprite.GetImageName(), "img/circle.png");
  EXPECT_EQ(ink->childrenLeft, 5);
  EXPECT_EQ(ink2->childrenLeft, 0);
  EXPECT_FALSE(ink2->sprite.HasImage());
  circle->Setup(0.5f, 2.0f, 1.0f);
  circle->SetPath({0.1f, 0.2f}, {0.5f, 0.6f});
  circle->Update(0.25f);
  EXPECT_NEAR(circle->GetScale(), 0.875f, 1e-6f);
  ExpectVec(circle->GetPosition(), 0.2f, 0.3f);
  circle->Update(0.5f);
  EXPECT_NEAR(circle->GetScale(), 1.625f, 1e-6f);
  circle->Update(5.0f);
  EXPECT_FLOAT_EQ(circle->GetScale(), 2.0f) << "an expired blob keeps its end";
  ExpectVec(circle->GetPosition(), 0.5f, 0.6f);
  // Laid out with its top-left corner on the position, at its scale.
  circle->Render({0.1f, 0.0f}, 2.0f);
  ExpectVec(circle->sprite.pos, 0.8f, 1.2f);
  ExpectVec(circle->sprite.size, 64.0f / 800.0f * 4.0f, 64.0f / 600.0f * 4.0f);
  EXPECT_TRUE(splash.HitTest({0.85f, 1.25f}));
  EXPECT_FALSE(splash.HitTest({0.75f, 1.25f}));
  Vec2 min, max;
  circle->GetBounds(min, max);
  ExpectVec(min, 0.8f, 1.2f);
  ExpectVec(max, 0.8f + 0.32f, 1.2f + 64.0f / 600.0f * 4.0f);
}

TEST_F(SplashTest, AnInkBlotSpreadsThirtyOneBlobsEachDrawnInTheFrameItAppears) {
  CountingSplash<vfx::VFXSplash> splash(800, 600);
  splash.SetImages(&from_, &to_);
  vfx::VFXSplashPrimitive* root = splash.AddPrimitive("inkblot");
  root->Setup(0.2f, 1.0f, 2.0f);
  root->SetPosition({0.5f, 0.5f});
  vfx::VFXSplashPrimitive* quiet = splash.AddPrimitive("inkblot2");
  quiet->Setup(0.2f, 1.0f, 2.0f);
  for (int frame = 0; frame < 320; ++frame) {  // 32 s: every spawn chain ends within 30
    const size_t before = splash.Primitives().size();
    Device().ClearRecord();
    splash.Update(0.1f);
    // Every blob with a picture is drawn into the mask in this pass, new
    // ones included; then the new picture, for its colour and its alpha.
    size_t drawnBlobs = 0;
    for (const auto& p : splash.Primitives())
      drawnBlobs += static_cast<vfx::VFXSplashSprite*>(p.get())->sprite.HasImage() ? 1 : 0;
    ASSERT_EQ(Draws().size(), drawnBlobs + 2) << "frame " << frame << ", " << before << " blobs before";
  }
  EXPECT_EQ(splash.Primitives().size(), 33u) << "the root and its 31 descendants, and the quiet blob";
  EXPECT_EQ(splash.added, 33);
  // Children are smaller, quicker and start from nothing.
  auto* child = static_cast<vfx::VFXSplashInkBlob*>(splash.Primitives()[2].get());
  EXPECT_EQ(child->startScale, 0.0f);
  EXPECT_EQ(child->endScale, 1.0f);
  EXPECT_FLOAT_EQ(child->timer.start, 1.6f);
  EXPECT_EQ(child->childrenLeft, 0) << "all spawned";
  EXPECT_NEAR(child->angleMax - child->angleMin, 60.0f, 1e-4f);
  const float reach = (child->GetPosition() - Vec2(0.5f, 0.5f)).Length();
  const float diagonal = Vec2(64.0f / 800.0f, 64.0f / 600.0f).Length();
  EXPECT_LE(reach, diagonal * 0.35f * 1.5f + 1e-5f) << "within 0.35 x the diagonal x 1.5 of its parent";
}

TEST_F(SplashTest, WithoutARenderTargetTheMaskedSplashDoesNothing) {
  RefuseRenderTargets();
  vfx::VFXSplash splash(800, 600);
  EXPECT_EQ(splash.GetMaskTarget(), nullptr);
  splash.SetImages(&from_, &to_);
  EXPECT_FALSE(splash.IsReady());
  vfx::VFXSplashPrimitive* blob = splash.AddPrimitive("circle");
  blob->Setup(0.0f, 1.0f, 1.0f);
  splash.Update(0.5f);
  splash.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty());
  EXPECT_FLOAT_EQ(blob->GetScale(), 0.0f) << "its blobs stand still";
}

TEST_F(SplashTest, WithoutRenderTargetsTheOldPictureIsCutAwayOnAGridUnderEachBlob) {
  RefuseRenderTargets();
  CountingSplash<vfx::VFXSplashNoRT> splash(800, 600);
  // A blob added before the pictures is linked once the grid is made.
  vfx::VFXSplashPrimitive* early = splash.AddPrimitive("circle");
  EXPECT_FALSE(splash.IsReady());
  EXPECT_EQ(splash.GetGrid(), nullptr);
  splash.SetImages(&from_, &to_);
  splash.Update(0.0f);
  ASSERT_TRUE(splash.IsReady());
  vfx::VFXAlphaGrid* grid = splash.GetGrid();
  EXPECT_EQ(grid->GetVertsAcross(), 800 / 32 + 1);
  EXPECT_EQ(grid->GetVertsDown(), 600 / 32 + 1);
  vfx::VFXSplashPrimitive* later = splash.AddPrimitive("circle");
  ASSERT_EQ(splash.Links().size(), 2u);
  EXPECT_FALSE(splash.Links()[0].brush->active) << "inactive until first laid out";
  early->Setup(1.0f, 1.0f, 1.0f);
  early->SetPosition({0.25f, 0.5f});
  later->Setup(2.0f, 2.0f, 1.0f);
  later->SetPosition({0.625f, 0.25f});
  Device().ClearRecord();
  splash.Render({0, 0}, 1.0f);
  // The new picture whole, then the old one through the grid: no blob drawn.
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[1].type, pg::PrimitiveType::kTriangleStrip);
  EXPECT_NE(Draws()[0].state.texture[0], Draws()[1].state.texture[0]);
  // Each hole is centred on its blob's rectangle: the blob of 64 x 64 pixels
  // at (0.25, 0.5) spans 0.25..0.33 across and 0.5..0.607 down.
  const vfx::VFXAlphaBrush* hole = splash.Links()[0].brush;
  EXPECT_TRUE(hole->active);
  ExpectVec(hole->position, 0.25f + 0.04f, 0.5f + 32.0f / 600.0f, 1e-5f);
  EXPECT_NEAR(hole->radius, (0.08f + 64.0f / 600.0f) * 0.5f, 1e-5f);
  EXPECT_NEAR(splash.Links()[1].brush->radius, (0.16f + 128.0f / 600.0f) * 0.5f, 1e-5f);
  // A grid vertex at the blob's middle is cut; one far away stays.
  const int32_t col = static_cast<int32_t>(0.29f * 25.0f + 0.5f), row = static_cast<int32_t>(0.553f * 18.0f + 0.5f);
  EXPECT_LT(grid->VertexAt(col, row).alpha, 0.01f);
  EXPECT_FLOAT_EQ(grid->VertexAt(25, 18).alpha, 1.0f);
  EXPECT_FALSE(early->drawSprite) << "laid out only";
  // An unchanged scale leaves the brush alone; a removed blob takes it along.
  splash.Links()[0].brush->position = {0.0f, 0.0f};
  splash.Render({0, 0}, 1.0f);
  ExpectVec(splash.Links()[0].brush->position, 0.0f, 0.0f);
  splash.RemovePrimitive(early);
  ASSERT_EQ(splash.Links().size(), 1u);
  EXPECT_EQ(grid->Brushes().size(), 1u);
  EXPECT_EQ(splash.Primitives().size(), 1u);
}

}  // namespace
