// The blurred capture: the box filter's sums and windows, the target's
// sizes, capturing and drawing through the recording device, and the path
// without render targets.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/image_cache.h"
#include "gfx/screen_vertex.h"
#include "vfx/vfx_blur.h"
#include "vfx_fixture.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;

// Takes the pixels by value and filters that copy in place, so a caller's own image stays as it
// was.
std::vector<uint32_t> Filtered(std::vector<uint32_t> pixels, uint32_t w, uint32_t h, vfx::BoxFilterBlock block) {
  vfx::BoxFilterPass(pixels.data(), w, h, block);
  return pixels;
}

TEST(BoxFilter, AThreeWindowOfOnesDarkensTheBordersAndDividesByNine) {
  // Weights of 1 that sum to 9, the divisor when the block names none. Samples beyond the border
  // add nothing, yet the divisor stays 9, which is what darkens the borders.
  const std::vector<int32_t> ones(9, 1);
  // Every channel 144: an inner pixel sums 9 samples, an edge 6, a corner 4.
  const std::vector<uint32_t> out = Filtered(std::vector<uint32_t>(16, 0x90909090u), 4, 4, {ones.data(), 3, 3});
  EXPECT_EQ(out[0], 0x40404040u) << "corner: 4 x 144 / 9";
  // 6 x 144 / 9 = 96, which is 0x60.
  EXPECT_EQ(out[1], 0x60606060u) << "edge: 6 x 144 / 9";
  EXPECT_EQ(out[5], 0x90909090u) << "inside";
  EXPECT_EQ(out[15], 0x40404040u);
  // A divisor of its own wins over the kernel's sum.
  const std::vector<uint32_t> four = Filtered(std::vector<uint32_t>(16, 0x10101010u), 4, 4, {ones.data(), 3, 3, 4});
  // 9 x 16 / 4 = 36, or 0x24: with a divisor smaller than the sum of the weights the picture gets
  // brighter.
  EXPECT_EQ(four[5], 0x24242424u) << "9 x 16 / 4";
  EXPECT_EQ(four[0], 0x10101010u) << "4 x 16 / 4";
}

TEST(BoxFilter, EvenWindowsReachOneFurtherBackThanForward) {
  // A single bright pixel at column 3 of a row of 8: the columns whose window
  // holds it get a share.
  struct Case {
    int32_t window;
    std::vector<uint32_t> want;
  };
  const std::vector<int32_t> ones(16, 1);
  // The share is 120 / 3 = 40 or 120 / 4 = 30. With four columns, the windows that hold column 3
  // are those of columns 2 to 5.
  const Case cases[] = {
      {3, {0, 0, 40, 40, 40, 0, 0, 0}},  // c - 1 .. c + 1
      {4, {0, 0, 30, 30, 30, 30, 0, 0}}, // c - 2 .. c + 1
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> row(8, 0);
    // Only the lowest channel is set, so the wanted values can be read as plain numbers.
    row[3] = 120;
    const std::vector<uint32_t> out = Filtered(row, 8, 1, {ones.data(), c.window, 1});
    EXPECT_EQ(out, c.want) << "window " << c.window;
  }
}

TEST(BoxFilter, OnlyTheBlockChangesAndLastMinusOneReachesTheEnd) {
  const std::vector<int32_t> ones(9, 1);
  std::vector<uint32_t> image(5 * 3, 0x00000000u);
  image[7] = 0x00000090u;  // column 2, row 1
  vfx::BoxFilterBlock block{ones.data(), 3, 3};
  // The block's last column is not set and so runs to the end of the image. The filter still reads
  // outside the block: column 3 takes in the pixel at column 2 and gets 144 / 9 = 16, or 0x10.
  block.firstColumn = 3;  // columns 3 .. the last, all rows
  const std::vector<uint32_t> out = Filtered(image, 5, 3, block);
  EXPECT_EQ(out[7], 0x00000090u) << "left of the block: untouched";
  EXPECT_EQ(out[8], 0x00000010u) << "column 3 sees the pixel in its window";
  // The window of column 4 starts at column 3 and misses the bright pixel.
  EXPECT_EQ(out[9], 0x00000000u);
  EXPECT_EQ(out[3], 0x00000010u) << "row 0 too";
}

class BlurTest : public vfx_test::VfxTest {
 protected:
  void SetScreen(uint32_t w, uint32_t h) { util::ScreenMetrics::Instance().Update(w, h); }
  // ReadPixels hands over an array the caller must free, so a unique_ptr takes it. A failed read
  // gives an empty vector, which callers have to check before indexing.
  std::vector<uint32_t> PixelsOf(ImageCache* cache) {
    std::unique_ptr<uint32_t[]> pixels(cache->ReadPixels());
    if (!pixels) return {};
    return std::vector<uint32_t>(pixels.get(), pixels.get() + static_cast<size_t>(cache->width) * cache->height);
  }
};

TEST_F(BlurTest, InitSizesTheTargetForTheReducedCapture) {
  SetScreen(1366, 768);
  vfx::VFXBlur blur;
  blur.Init(1366, 768, 32, 0.25f, 3);
  ASSERT_NE(blur.GetTarget(), nullptr);
  // 1366 x 0.25 = 341.5 is cut to 341. The target sides are the next powers of two, 512 and 256.
  EXPECT_EQ(blur.GetCaptureWidth(), 341);
  EXPECT_EQ(blur.GetCaptureHeight(), 192);
  EXPECT_EQ(blur.GetTargetWidth(), 512);
  EXPECT_EQ(blur.GetTargetHeight(), 256);
  // The used share of the target keeps the half pixel that the capture width drops: 341.5 / 512
  // equals 1366 / 2048.
  EXPECT_NEAR(blur.GetExtentX(), 1366.0f / 2048.0f, 1e-6f);
  EXPECT_NEAR(blur.GetExtentY(), 0.75f, 1e-6f);
  EXPECT_EQ(blur.GetKernel(), std::vector<int32_t>(9, 1));
  ImageCache* target = blur.GetTarget();
  // Everything differs from the first call, so a second setup would show in the target or in the
  // kernel size, which stays 3 and not 5.
  blur.Init(64, 64, 32, 1.0f, 5);
  EXPECT_EQ(blur.GetTarget(), target) << "a second Init changes nothing";
  EXPECT_EQ(blur.GetKernelSize(), 3);
  // A window of one pixel or none would change nothing, so no kernel is built.
  for (int32_t k : {0, 1}) {
    vfx::VFXBlur plain;
    plain.Init(100, 100, 32, 1.0f, k);
    EXPECT_TRUE(plain.GetKernel().empty()) << k;
  }
}

TEST_F(BlurTest, EndingACaptureFiltersTheCapturedBlockAlone) {
  SetScreen(800, 600);
  vfx::VFXBlur blur;
  blur.Init(800, 600, 32, 0.5f, 3);  // 400 x 300 in a 512 x 512 target
  ASSERT_NE(blur.GetTarget(), nullptr);
  EXPECT_TRUE(blur.IsContentLost()) << "nothing captured yet";
  // The colour fills the target when the capture begins, which gives the filter an even picture to
  // work on.
  ASSERT_TRUE(blur.BeginCapture(0x90909090u));
  EXPECT_FALSE(blur.BeginCapture(0)) << "one capture at a time";
  Device().ClearRecord();
  blur.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty()) << "nothing is drawn while capturing";
  blur.EndCapture();
  EXPECT_FALSE(blur.IsCapturing());
  EXPECT_FALSE(blur.IsContentLost());
  const std::vector<uint32_t> pixels = PixelsOf(blur.GetTarget());
  const uint32_t w = blur.GetTarget()->width;
  ASSERT_FALSE(pixels.empty());
  EXPECT_EQ(pixels[0], 0x40404040u) << "the block's corner";
  EXPECT_EQ(pixels[10 * w + 10], 0x90909090u);
  // The window of column 399 reaches column 400, outside the block but inside the target and
  // filled with the same colour. It sums nine samples and does not darken as it would at the
  // image's border.
  EXPECT_EQ(pixels[10 * w + 399], 0x90909090u) << "the block's last column still sums a whole window";
  EXPECT_EQ(pixels[10 * w + 400], 0x90909090u) << "outside the block: not filtered";
}

TEST_F(BlurTest, RenderDrawsOneQuadOfThePictureFilteredWithItsColourAndZoom) {
  SetScreen(800, 600);
  vfx::VFXBlur blur;
  blur.Init(800, 600, 32, 0.5f, 0);
  ASSERT_TRUE(blur.BeginCapture(0xFF000000u));
  blur.EndCapture();
  blur.position = {0.25f, 0.25f};
  blur.size = {0.5f, 0.5f};
  blur.colour = 0x80FFFFFFu;
  // Snap on and filtering off are the opposite of what the draw needs, so the checks at the end
  // can tell that Render put both back.
  SetPixelSnap(true);
  graphics_->SetFiltering(false);
  for (float zoom : {1.0f, 2.0f}) {
    blur.zoom = zoom;
    Device().ClearRecord();
    blur.Render({0.125f, 0.0f}, 2.0f);
    ASSERT_EQ(Draws().size(), 1u);
    const pg::RecordedDraw& d = Draws().back();
    EXPECT_EQ(d.state.magFilter[0], static_cast<uint32_t>(pg::kFilterLinear)) << "drawn filtered";
    // Start values outside the possible range, so the first vertex replaces them.
    float minX = 1e9f, maxX = -1e9f, minU = 2, maxU = -1;
    for (uint32_t i = 0; i < d.vertexCount; ++i) {
      const pg::RecordedVertex v = d.Vertex(i);
      EXPECT_EQ(v.color, 0x80FFFFFFu);
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minU = std::min(minU, v.u);
      maxU = std::max(maxU, v.u);
    }
    // (0.25 - 0.125) x 2 = 0.25 of the screen, 1.0 wide: 200 .. 1000 pixels.
    EXPECT_FLOAT_EQ(minX + 0.5f, 200.0f);
    EXPECT_FLOAT_EQ(maxX + 0.5f, 1000.0f);
    math::Vec2 lo, hi;
    // A zoom of 2 shows the middle half of the picture, from 0.25 to 0.75 of the used share. That
    // share is 400 / 512 = 0.78125, so u runs from about 0.195 to 0.586 before MapUV.
    const float e = blur.GetExtentX(), h = zoom > 1.0f ? 0.25f : 0.0f;
    // MapUV turns a place in the picture into the texture coordinates the cache draws with, so the
    // wanted values go through it as well.
    blur.GetTarget()->MapUV(lo, {h * e, 0.0f});
    blur.GetTarget()->MapUV(hi, {(1.0f - h) * e, 0.0f});
    EXPECT_NEAR(minU, lo.x, 1e-6f) << "zoom " << zoom;
    EXPECT_NEAR(maxU, hi.x, 1e-6f) << "zoom " << zoom;
  }
  EXPECT_TRUE(IsPixelSnap()) << "the pixel snap is put back";
  EXPECT_FALSE(graphics_->linearFiltering) << "the filtering is put back";
  SetPixelSnap(false);
}

TEST_F(BlurTest, ALostPictureIsNotDrawnUntilItsCopyIsRestored) {
  vfx::VFXBlur blur;
  blur.Init(800, 600, 32, 0.25f, 0);
  EXPECT_FALSE(blur.SaveContents()) << "nothing to save yet";
  ASSERT_TRUE(blur.BeginCapture(0xFF336699u));
  EXPECT_FALSE(blur.SaveContents()) << "not while capturing";
  blur.EndCapture();
  // The copy has to be made while the picture is still there; restoring below relies on it.
  ASSERT_TRUE(blur.SaveContents());
  blur.GetTarget()->hasContent = false;  // as a lost device leaves it
  Device().ClearRecord();
  blur.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty());
  EXPECT_TRUE(blur.IsContentLost());
  ASSERT_TRUE(blur.RestoreContents());
  EXPECT_FALSE(blur.IsContentLost());
  blur.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().size(), 1u);
  // A second blur shares the picture.
  vfx::VFXBlur shared;
  shared.InitFrom(blur);
  ASSERT_NE(shared.GetTarget(), nullptr);
  // The second blur gets a target of its own, filled with the same picture, and takes over the
  // capture size too.
  EXPECT_NE(shared.GetTarget(), blur.GetTarget());
  EXPECT_FALSE(shared.IsContentLost());
  EXPECT_EQ(shared.GetCaptureWidth(), blur.GetCaptureWidth());
  EXPECT_EQ(PixelsOf(shared.GetTarget())[0], 0xFF336699u);
  ImageCache* had = shared.GetTarget();
  shared.InitFrom(blur);
  EXPECT_EQ(shared.GetTarget(), had) << "ignored while it has a target";
  vfx::VFXBlur empty, other;
  other.InitFrom(empty);
  EXPECT_EQ(other.GetTarget(), nullptr) << "nothing to share";
}

TEST_F(BlurTest, WithoutRenderTargetsTheBlurCapturesAndDrawsNothing) {
  // Has to come before Init, which is where the target is made.
  RefuseRenderTargets();
  vfx::VFXBlur blur;
  blur.Init(800, 600, 32, 0.5f, 3);
  EXPECT_EQ(blur.GetTarget(), nullptr);
  EXPECT_FALSE(blur.BeginCapture(0));
  // Ending a capture that never began must do nothing, since callers may not check what
  // BeginCapture returned.
  blur.EndCapture();
  EXPECT_FALSE(blur.SaveContents());
  EXPECT_FALSE(blur.RestoreContents());
  Device().ClearRecord();
  blur.Render({0, 0}, 1.0f);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(BlurTest, TheImageCachesBlurRunsTheBoxFilter) {
  // Installs the box filter as what ImageCache::Blur runs, so it has to come before the call to
  // Blur.
  vfx::PlugBoxFilterIntoImageCaches();
  ImageCache* cache = AllocateImageCache(64, 64, 32, __FILE__, "test", __LINE__);
  ASSERT_NE(cache, nullptr);
  ASSERT_TRUE(cache->BeginRender());
  cache->Clear(0x90909090u);
  cache->EndRender();
  const int32_t ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The last argument of 0 leaves the divisor to the sum of the weights: the corner becomes 4 x
  // 144 / 9 = 64, or 0x40.
  cache->Blur(ones, 3, 3, 0);
  EXPECT_EQ(PixelsOf(cache)[0], 0x40404040u);
  ReleaseImageCache(cache);
}

}  // namespace
