// The keyframed scene drawn through the real OpenGL path
// (SDL_VIDEODRIVER=offscreen), read back and compared with golden pictures
// under tests/cutscene/golden: a mask composed through its render target,
// and the sample game's splash scene (data/cutscenes/demo_scene.lua with
// its pictures, particles and clip) half-way through. PZ_UPDATE_GOLDEN=1
// writes the pictures anew (look at them before keeping them).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "tools/clipmaker/clip_encoder.h"
#include "core/random.h"
#include "cutscene/vfx_entry_cache.h"
#include "cutscene/video.h"
#include "cutscene/video_vis.h"
#include "cutscene/vidobj_base.h"
#include "gfx/dx9_theora.h"
#include "gfx/golden_picture.h"
#include "gfx/theora_stream.h"
#include "platform/video/clip.h"
#include "vfx/vfx_fixture.h"

namespace cutscene_golden_test {
namespace {

using cutscene::Video;
using cutscene::VideoProvider;
using Picture = gfx_test::Picture;

std::filesystem::path Golden(const std::string& name) {
  return std::filesystem::path(PZ_TEST_SOURCE) / "cutscene/golden" / name;
}

class SceneGoldenTest : public gfx_test::RendererTest {
 protected:
  void Open(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    ASSERT_NO_FATAL_FAILURE(OpenGl(width, height));
    num::Random::Global().Seed(31);
    std::srand(5);
    Cache().Shutdown();
    Cache().SetIdleLimits(-1.0f, -1.0f);
    TheoraStream::ResetStreamCatalogue();
    DX9Theora::InstallVideoFactory();
  }
  void TearDown() override {
    // Scenes, particle systems and clips hold images of this renderer.
    Cache().Shutdown();
    part2d::Part2DCache::Instance().Flush();
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    Graphics::SetVideoFactory(nullptr, nullptr);
    RendererTest::TearDown();
  }
  static cutscene::VFXEntryCache& Cache() { return cutscene::VFXEntryCache::Instance(); }

  Picture Frame(Video* v, uint32_t clear) {
    return DrawFrame(clear, [&] {
      graphics_->SetFiltering(true);
      v->Render({}, 1.0f);
    });
  }
  uint32_t At(const Picture& p, int32_t x, int32_t y) const {
    return p[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFFu;
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  gfx_test::WorkingFolder folder_;
};

// Stripes that show only through a disc that is the mask; a square beside
// them and a small dot over the disc are never masked.
TEST_F(SceneGoldenTest, AMaskShowsTheStripesOnlyThroughItsDisc) {
  constexpr int32_t kW = 256, kH = 192;
  ASSERT_NO_FATAL_FAILURE(Open(kW, kH));
  vfx_test::WriteFile("img/square.png", vfx_test::PngBytes(64, 64, 0xFF3060D0u));
  vfx_test::WriteFile("img/dot.png", vfx_test::PngBytes(16, 16, 0xFFD04030u));
  // Pictures of powers of two: the fixture's device takes no others.
  std::vector<uint32_t> disc(64 * 64), stripes(128 * 128);
  for (uint32_t y = 0; y < 64; ++y)
    for (uint32_t x = 0; x < 64; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - 32.0f, static_cast<float>(y) + 0.5f - 32.0f);
      disc[y * 64 + x] = d < 30.0f ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
  for (uint32_t y = 0; y < 128; ++y)
    for (uint32_t x = 0; x < 128; ++x) stripes[y * 128 + x] = (x / 8) % 2 ? 0xFF30A050u : 0xFFE0C040u;
  vfx_test::WriteFile("img/disc.png", vfx_test::PngOf(64, 64, disc));
  vfx_test::WriteFile("img/stripes.png", vfx_test::PngOf(128, 128, stripes));
  vfx_test::WriteFile("cutscenes/mask.lua", R"(
VideoSettings = { NativeWidth = 256, NativeHeight = 192, TotalMin = { 0, 0 }, TotalMax = { 1, 1 },
                  MaskMin = { 0.3, 0.1 }, MaskMax = { 0.9, 0.9 } }
VideoObjects = {
  { Type = "sprite", Name = "square", ID = 0, CanMask = false, Vis = "sprite", VisImage = "img/square.png",
    Timeline = { { Frame = 0, Pos = { 0.15, 0.5 }, Image = "img/square.png" }, { Frame = 30, Pos = { 0.15, 0.5 }, Image = "img/square.png" } } },
  { Type = "sprite", Name = "disc", ID = 1, Vis = "sprite", VisImage = "img/disc.png", Mask = true,
    Timeline = { { Frame = 0, Pos = { 0.6, 0.5 }, Image = "img/disc.png" } } },
  { Type = "sprite", Name = "stripes", ID = 2, Vis = "sprite", VisImage = "img/stripes.png",
    Timeline = { { Frame = 0, Pos = { 0.6, 0.5 }, Image = "img/stripes.png" } } },
  { Type = "sprite", Name = "dot", ID = 3, CanMask = false, Vis = "sprite", VisImage = "img/dot.png",
    Timeline = { { Frame = 0, Pos = { 0.6, 0.5 }, Image = "img/dot.png" } } },
}
)");
  Video* v = VideoProvider::Instance().Acquire("mask");
  ASSERT_NE(v, nullptr);
  v->Tick(1.0f / 30.0f, false);
  ASSERT_TRUE(v->IsMaskActive());
  ASSERT_NE(v->GetMaskTarget(), nullptr);
  constexpr uint32_t kClear = 0xFF202020u;
  const Picture frame = Frame(v, kClear);
  VideoProvider::Instance().Release(v);

  // The disc's centre is at (153.6, 96), its radius 30 pixels; the stripes
  // reach 64 pixels from it.
  EXPECT_EQ(At(frame, 36, 96), 0x3060D0u) << "the square is drawn";
  EXPECT_EQ(At(frame, 154, 96), 0xD04030u) << "the dot is drawn over the mask";
  const uint32_t inDisc = At(frame, 154 + 20, 96);
  EXPECT_TRUE(inDisc == 0x30A050u || inDisc == 0xE0C040u) << std::hex << inDisc << ": stripes through the disc";
  EXPECT_EQ(At(frame, 154 + 50, 96 - 40), kClear & 0xFFFFFFu) << "no stripes outside the disc";
  EXPECT_EQ(At(frame, 154 - 50, 96 + 40), kClear & 0xFFFFFFu) << "no stripes outside the disc";
  EXPECT_TRUE(gfx_test::CropMatchesGolden(frame, kW, 0, 0, kW, kH, Golden("mask.png"), 8, kW / 4));
}

// The sample splash scene at frame 30 of its 61: the lantern at its middle
// keyframe with sparks trailing, snow falling, the clip faded in.
TEST_F(SceneGoldenTest, TheSampleSplashSceneHalfWay) {
  constexpr int32_t kW = 800, kH = 600;
  constexpr uint32_t kBlock = 4;
  ASSERT_NO_FATAL_FAILURE(Open(kW, kH));
  namespace fs = std::filesystem;
  for (const char* folder : {"cutscenes", "backgrounds", "effects"})
    fs::copy(fs::path(PZ_SAMPLE_DATA) / folder, folder, fs::copy_options::recursive);
  // The sample clip as the build makes it, without its tone.
  clipmaker::ClipRecipe recipe;
  recipe.width = 320;
  recipe.height = 180;
  recipe.frames = 72;
  recipe.fpsNumerator = 24;
  fs::create_directories("video");
  std::string error;
  ASSERT_TRUE(clipmaker::WriteClip(recipe, "video/intro.ogv", &error)) << error;

  Video* v = VideoProvider::Instance().Acquire("demo_scene");
  ASSERT_NE(v, nullptr);
  v->looping = false;
  constexpr float kStep = 1.0f / 30.0f;
  for (int i = 0; i < 30; ++i) {
    TheoraStream::TickVideoManager(kStep);
    v->Tick(kStep, false);
  }
  EXPECT_EQ(v->frameCount, 61);
  EXPECT_NEAR(v->time, 1.0f, 0.001f);
  // The clip's picture at the scene's time, whatever the decoder's pace.
  cutscene::VidObjBase* clip = v->FindObject("clip");
  ASSERT_NE(clip, nullptr);
  auto* stream = dynamic_cast<cutscene::VideoVisStream*>(clip->visual);
  ASSERT_NE(stream, nullptr);
  ASSERT_NE(stream->stream, nullptr);
  stream->stream->Seek(v->time);
  ASSERT_NE(stream->stream->GetClip(), nullptr);
  ASSERT_TRUE(stream->stream->GetClip()->WaitForFrames(1, 5000));
  stream->stream->Update();

  const Picture frame = Frame(v, 0xFF000000u);
  VideoProvider::Instance().Release(v);
  const Picture small = gfx_test::ShrinkPicture(frame, kW, kH, kBlock);
  EXPECT_TRUE(gfx_test::CropMatchesGolden(small, kW / kBlock, 0, 0, kW / kBlock, kH / kBlock,
                                          Golden("demo_scene_half.png"), 10, kW / kBlock / 2));
}

}  // namespace
}  // namespace cutscene_golden_test
