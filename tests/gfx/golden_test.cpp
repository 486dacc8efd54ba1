// The renderer drawn headless through the real OpenGL device and read back
// (SDL_VIDEODRIVER=offscreen): each test draws through the renderer's own
// operations and compares the back buffer with the picture it must give,
// channel by channel within a small tolerance.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "golden_picture.h"
#include "gfx/image.h"
#include "gfx/image_cache.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"

namespace {

namespace pg = platform::gfx;
using math::Vec2;

constexpr int32_t kSize = 32;

// A picture of kSize x kSize pixels, 0xAARRGGBB, alpha ignored.
using Picture = gfx_test::Picture;

Picture Filled(uint32_t rgb) { return Picture(static_cast<size_t>(kSize) * kSize, rgb); }

void FillRect(Picture& p, int x0, int y0, int x1, int y1, uint32_t rgb) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) p[static_cast<size_t>(y) * kSize + x] = rgb;
}

// Every pixel's colour within the tolerance of the picture's.
::testing::AssertionResult Matches(const Picture& got, const Picture& want, int tolerance) {
  return gfx_test::PicturesMatch(got, want, kSize, tolerance);
}

std::vector<uint8_t> PngOf(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> out;
  pg::EncodePng(pixels.data(), w, h, w * 4, true, &out);
  return out;
}

class GoldenTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    OpenGl(kSize, kSize);
  }

  // One frame drawn and read back.
  Picture Frame(uint32_t clear, const std::function<void(Dx9Graphics&)>& draw) {
    return DrawFrame(clear, [&] { draw(*graphics_); });
  }

  // A quad over whole pixels x0..x1-1, y0..y1-1 of the 32 x 32 screen.
  static void Quad(Graphics& g, int x0, int y0, int x1, int y1, uint32_t colour, Vec2 uv0 = {0, 0},
                   Vec2 uv1 = {1, 1}) {
    ScreenVertex* v = GetScratchVertices();
    const float s = 1.0f / kSize;
    BuildScreenQuad({x0 * s, y0 * s}, {(x1 - x0) * s, (y1 - y0) * s}, uv0, uv1, colour, v);
    g.DrawArray(v, 6, Graphics::kTriangleList);
  }

  std::unique_ptr<Image> ImageOf(uint32_t w, uint32_t h, const std::vector<uint32_t>& pixels) {
    const std::vector<uint8_t> png = PngOf(w, h, pixels);
    return std::unique_ptr<Image>(graphics_->ImageFromMemory(png.data(), static_cast<uint32_t>(png.size())));
  }
};

TEST_F(GoldenTest, TexturedQuadShowsEachTexelOnItsPixels) {
  // A 4 x 4 texture, each texel drawn as a 4 x 4 block.
  std::vector<uint32_t> texels(16);
  for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | ((i * 16) << 16) | ((255 - i * 16) << 8) | (i * 8);
  std::unique_ptr<Image> image = ImageOf(4, 4, texels);
  ASSERT_TRUE(image);
  Picture got = Frame(0xFF202020u, [&](Dx9Graphics& g) {
    g.SetFiltering(false);
    g.SetTexture(0, image.get());
    Quad(g, 8, 8, 24, 24, 0xFFFFFFFFu);
  });
  Picture want = Filled(0x202020);
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 4; ++tx)
      FillRect(want, 8 + tx * 4, 8 + ty * 4, 12 + tx * 4, 12 + ty * 4, texels[ty * 4 + tx] & 0xFFFFFF);
  EXPECT_TRUE(Matches(got, want, 2));
}

// Drawn at its own size with linear filtering, every texel lands on its pixel
// unblurred: the vertex builders' half-pixel shift puts texel centres on
// pixel centres, where bilinear sampling reads one texel alone.
TEST_F(GoldenTest, OneToOneDrawingWithLinearFilteringKeepsEveryTexel) {
  constexpr int kSide = 16;
  std::vector<uint32_t> texels(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      texels[static_cast<size_t>(y * kSide + x)] =
          ((x + y) % 2) ? 0xFFFFFFFFu : (0xFF000000u | static_cast<uint32_t>(x * 16) << 16 | static_cast<uint32_t>(y * 16));
  std::unique_ptr<Image> image = ImageOf(kSide, kSide, texels);
  ASSERT_TRUE(image);
  Picture got = Frame(0xFF202020u, [&](Dx9Graphics& g) {
    g.SetFiltering(true);
    g.SetTexture(0, image.get());
    Quad(g, 8, 8, 8 + kSide, 8 + kSide, 0xFFFFFFFFu);
  });
  ASSERT_TRUE(graphics_->linearFiltering);
  Picture want = Filled(0x202020);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      want[static_cast<size_t>((8 + y) * kSize + 8 + x)] = texels[static_cast<size_t>(y * kSide + x)] & 0xFFFFFF;
  EXPECT_TRUE(Matches(got, want, 2));
}

// Whatever was set before, the reset leaves every state of the default on
// the OpenGL device, the ones it draws nothing with included, and draws with
// it: vertex colours blended by their alpha, alpha of 2 or less discarded.
TEST_F(GoldenTest, TheResetLeavesEveryDefaultStateAndDrawsWithIt) {
  Picture got = Frame(0xFF0000FFu, [&](Dx9Graphics& g) {
    gfx_test::ScrambleDefaultState(*g.Device());
    g.ResetRenderStates();
    EXPECT_TRUE(gfx_test::HasDefault2DState(*g.Device()));
    Quad(g, 0, 0, 16, 32, 0x80FF0000u);
    Quad(g, 16, 0, 32, 16, 0x02FFFFFFu);
    Quad(g, 16, 16, 32, 32, 0x03FFFFFFu);
  });
  Picture want = Filled(0x0000FF);
  FillRect(want, 0, 0, 16, 32, 0x80007F);    // half red over blue
  FillRect(want, 16, 16, 32, 32, 0x0303FF);  // alpha 3 passes, barely
  EXPECT_TRUE(Matches(got, want, 2));
}

TEST_F(GoldenTest, VertexColoursModulateTheTextureAndBlendAcrossTheQuad) {
  std::vector<uint32_t> white(16, 0xFFFFFFFFu);
  std::unique_ptr<Image> image = ImageOf(4, 4, white);
  Picture got = Frame(0xFF000000u, [&](Dx9Graphics& g) {
    g.SetTexture(0, image.get());
    Quad(g, 0, 0, 16, 32, 0xFF804020u);  // texture x colour
    g.SetTexture(0, nullptr);
    ScreenVertex* v = GetScratchVertices();
    const float s = 1.0f / kSize;
    // Red on the left edge, blue on the right.
    BuildScreenQuadColors({16 * s, 0}, {16 * s, 1}, {0, 0}, {1, 1}, 0xFFFF0000u, 0xFF0000FFu, 0xFFFF0000u,
                          0xFF0000FFu, v);
    g.DrawArray(v, 6, Graphics::kTriangleList);
  });
  Picture want = Filled(0);
  FillRect(want, 0, 0, 16, 32, 0x804020);
  for (int x = 16; x < 32; ++x) {
    // The colour at the pixel centre, interpolated from edge to edge.
    const float t = (static_cast<float>(x - 16) + 0.5f) / 16.0f;
    const uint32_t red = static_cast<uint32_t>(255.0f * (1.0f - t) + 0.5f);
    const uint32_t blue = static_cast<uint32_t>(255.0f * t + 0.5f);
    FillRect(want, x, 0, x + 1, 32, (red << 16) | blue);
  }
  EXPECT_TRUE(Matches(got, want, 3));
}

TEST_F(GoldenTest, EveryBlendModeOfTheRenderer) {
  struct Case {
    const char* name;
    int32_t src, dst;
    bool additive;
  } cases[] = {
      {"alpha", Graphics::kBlendSrcAlpha, Graphics::kBlendInvSrcAlpha, false},
      {"additive", 0, 0, true},
      {"replace", Graphics::kBlendOne, Graphics::kBlendZero, false},
      {"multiply", Graphics::kBlendDestColour, Graphics::kBlendZero, false},
      {"screen", Graphics::kBlendOne, Graphics::kBlendInvSrcColour, false},
      {"add", Graphics::kBlendOne, Graphics::kBlendOne, false},
      {"inverse", Graphics::kBlendInvDestColour, Graphics::kBlendZero, false},
      {"keep", Graphics::kBlendZero, Graphics::kBlendOne, false},
      {"src colour", Graphics::kBlendSrcColour, Graphics::kBlendSrcColour, false},
  };
  const float dst[3] = {200, 100, 50};
  const float src[3] = {60, 120, 240};
  const float a = 128.0f / 255.0f;
  for (const Case& c : cases) {
    Picture got = Frame(0xFFC86432u, [&](Dx9Graphics& g) {
      g.SetTexture(0, nullptr);
      if (c.additive) {
        g.SetAdditiveBlending(true);
      } else {
        g.SetRenderStateKind(Graphics::kSrcBlend, c.src);
        g.SetRenderStateKind(Graphics::kDstBlend, c.dst);
      }
      Quad(g, 8, 8, 24, 24, 0x803C78F0u);
      g.SetAdditiveBlending(false);
    });
    uint32_t rgb = 0;
    for (int ch = 0; ch < 3; ++ch) {
      const float s = src[ch] / 255.0f, d = dst[ch] / 255.0f;
      float sf = 0, df = 0;
      const std::string n = c.name;
      if (n == "alpha") sf = a, df = 1 - a;
      if (n == "additive") sf = a, df = 1;
      if (n == "replace") sf = 1, df = 0;
      if (n == "multiply") sf = d, df = 0;
      if (n == "screen") sf = 1, df = 1 - s;
      if (n == "add") sf = 1, df = 1;
      if (n == "inverse") sf = 1 - d, df = 0;
      if (n == "keep") sf = 0, df = 1;
      if (n == "src colour") sf = s, df = s;
      float out = s * sf + d * df;
      if (out > 1) out = 1;
      rgb |= static_cast<uint32_t>(out * 255.0f + 0.5f) << (16 - ch * 8);
    }
    Picture want = Filled(0xC86432);
    FillRect(want, 8, 8, 24, 24, rgb);
    EXPECT_TRUE(Matches(got, want, 3)) << c.name;
  }
}

TEST_F(GoldenTest, AlphaTestAndColourWriteMask) {
  Picture got = Frame(0xFF000000u, [&](Dx9Graphics& g) {
    g.SetTexture(0, nullptr);
    Quad(g, 0, 0, 8, 8, 0x02FFFFFFu);   // alpha 2: dropped by the default alpha test
    Quad(g, 8, 0, 16, 8, 0x03FFFFFFu);  // alpha 3: drawn (faintly)
    g.SetRenderStateKind(Graphics::kColourWrite, 4 | 8);  // blue only
    g.SetRenderStateKind(Graphics::kSrcBlend, Graphics::kBlendOne);
    g.SetRenderStateKind(Graphics::kDstBlend, Graphics::kBlendZero);
    Quad(g, 16, 16, 32, 32, 0xFFFFFFFFu);
  });
  Picture want = Filled(0);
  FillRect(want, 8, 0, 16, 8, 0x030303);
  FillRect(want, 16, 16, 32, 32, 0x0000FF);
  EXPECT_TRUE(Matches(got, want, 1));
}

TEST_F(GoldenTest, AlphaMaskMatchesWhatIsDrawn) {
  // Opaque where x + y is even, transparent elsewhere, one texel alpha 1.
  std::vector<uint32_t> texels(16);
  for (uint32_t i = 0; i < 16; ++i) texels[i] = ((i % 4 + i / 4) % 2 == 0) ? 0xFFFFFF00u : 0x00000000u;
  texels[1] = 0x01FFFF00u;
  std::unique_ptr<Image> image = ImageOf(4, 4, texels);
  AlphaMask* mask = image->GetSurface()->BuildAlphaMask();
  ASSERT_NE(mask, nullptr);
  Picture got = Frame(0xFF000080u, [&](Dx9Graphics& g) {
    g.SetFiltering(false);
    g.SetTexture(0, image.get());
    Quad(g, 0, 0, 32, 32, 0xFFFFFFFFu);
  });
  Picture want = Filled(0x000080);
  for (int ty = 0; ty < 4; ++ty)
    for (int tx = 0; tx < 4; ++tx) {
      const bool opaque = ((tx + ty) % 2) == 0;
      EXPECT_EQ(mask->IsSet(tx, ty), opaque) << tx << "," << ty;
      if (opaque) FillRect(want, tx * 8, ty * 8, tx * 8 + 8, ty * 8 + 8, 0xFFFF00);
    }
  EXPECT_TRUE(Matches(got, want, 2));
  AlphaMaskCache::ReleaseMaskPtr(&mask);
}

TEST_F(GoldenTest, RenderTargetImageDrawnToTheScreen) {
  graphics_->GetImageCachePool()->DeleteFree();
  ImageCache* cache = AllocateImageCache(16, 16, 32, "golden_test", "RenderTarget", 1);
  ASSERT_NE(cache, nullptr);
  Picture got = Frame(0xFF000000u, [&](Dx9Graphics& g) {
    ASSERT_TRUE(cache->BeginRender());
    cache->Clear(0xFFFF0000u);
    g.SetTexture(0, nullptr);
    // The cache is drawn into as a 32 x 32 screen: pixels 0..7 of its 16.
    Quad(g, 0, 0, 8, 8, 0xFF00FF00u);
    cache->EndRender();
    g.ResetRenderStates();
    g.SetFiltering(false);
    cache->Bind(0);
    Vec2 uv0, uv1;
    cache->MapUV(uv0, {0, 0});
    cache->MapUV(uv1, {1, 1});
    Quad(g, 8, 8, 24, 24, 0xFFFFFFFFu, uv0, uv1);
  });
  Picture want = Filled(0);
  FillRect(want, 8, 8, 24, 24, 0xFF0000);
  FillRect(want, 8, 8, 16, 16, 0x00FF00);
  EXPECT_TRUE(Matches(got, want, 2));
  // The picture read back from the cache is the same, rows top-down.
  std::unique_ptr<uint32_t[]> pixels(cache->ReadPixels());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(pixels[15 * 16 + 15] & 0xFFFFFF, 0xFF0000u);
  ReleaseImageCache(cache);
}

// A cache handed out again in the middle of a frame comes back empty and
// leaves what the frame drew so far on the screen.
TEST_F(GoldenTest, ACacheHandedOutAgainMidFrameKeepsTheFrame) {
  graphics_->GetImageCachePool()->DeleteFree();
  ImageCache* cache = AllocateImageCache(16, 16, 32, "golden_test", "Reuse", 1);
  ASSERT_NE(cache, nullptr);
  ASSERT_TRUE(graphics_->BeginScene());
  ASSERT_TRUE(cache->BeginRender());
  cache->Clear(0xFF00FF00u);
  cache->EndRender();
  graphics_->EndScene();
  ReleaseImageCache(cache);
  ImageCache* again = nullptr;
  Picture got = Frame(0xFF0000FFu, [&](Dx9Graphics& g) {
    Quad(g, 0, 0, 8, 8, 0xFFFFFFFFu);
    again = AllocateImageCache(16, 16, 32, "golden_test", "Reuse", 2);
    Quad(g, 24, 24, 32, 32, 0xFFFFFFFFu);
  });
  ASSERT_EQ(again, cache);
  Picture want = Filled(0x0000FF);
  FillRect(want, 0, 0, 8, 8, 0xFFFFFF);
  FillRect(want, 24, 24, 32, 32, 0xFFFFFF);
  EXPECT_TRUE(Matches(got, want, 2));
  std::unique_ptr<uint32_t[]> pixels(again->ReadPixels());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[15 * 16 + 15], 0u);
  ReleaseImageCache(again);
}

TEST_F(GoldenTest, LetterboxBarsFrameTheVirtualScreen) {
  // A 24 x 32 design in the 32 x 32 back buffer, centred: 4 pixels of bar
  // on either side.
  host_.baseWidth = 24;
  graphics_->ApplyBackBufferSize(kSize, kSize);
  graphics_->SetScreenOffsets(4, 0);
  Picture got = Frame(0xFFFF0000u, [&](Dx9Graphics& g) {
    g.SetTexture(0, nullptr);
    ScreenVertex* v = GetScratchVertices();
    BuildScreenQuad({0, 0}, {1, 1}, {0, 0}, {1, 1}, 0xFFFFFFFFu, v);
    g.DrawArray(v, 6, Graphics::kTriangleList);
  });
  Picture want = Filled(0);
  FillRect(want, 4, 0, 28, 32, 0xFFFFFF);
  EXPECT_TRUE(Matches(got, want, 1));
}

TEST_F(GoldenTest, ScreenshotsAreWrittenAndReadBack) {
  gfx_test::WorkingFolder folder;
  struct Case {
    const char* name;
    uint32_t flags;
    const char* file;
    uint32_t size;
    int tolerance;
  } cases[] = {{"Shot.PNG", 0, "Shot.png", 32, 1},
               {"photo", ScreenshotRequest::kJpeg, "photo.jpg", 32, 12},
               {"small", ScreenshotRequest::kHalfSize, "small.png", 16, 2}};
  for (const Case& c : cases) {
    graphics_->RequestScreenshot(c.name, c.flags, nullptr, nullptr);
    Picture drawn = Frame(0xFF0000FFu, [&](Dx9Graphics& g) {
      g.SetTexture(0, nullptr);
      Quad(g, 0, 0, 16, 32, 0xFFFFFF00u);
    });
    std::ifstream in(c.file, std::ios::binary);
    ASSERT_TRUE(in.good()) << c.file;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pg::ImageRecord record;
    ASSERT_TRUE(pg::DecodeImage(bytes.data(), bytes.size(), &record, {})) << c.file;
    EXPECT_EQ(record.width, c.size);
    EXPECT_EQ(record.height, c.size);
    const auto* p = reinterpret_cast<const uint32_t*>(record.levels[0].bytes.data());
    const uint32_t pitch = record.levels[0].pitch / 4;
    // Yellow on the left half, blue on the right.
    for (uint32_t y = 0; y < c.size; y += c.size / 4) {
      for (uint32_t x : {1u, c.size / 2 - 2, c.size / 2 + 2, c.size - 1}) {
        const uint32_t want = x < c.size / 2 ? 0xFFFF00u : 0x0000FFu;
        const uint32_t have = p[y * pitch + x] & 0xFFFFFF;
        for (int shift = 0; shift < 24; shift += 8) {
          const int a = (have >> shift) & 0xFF, b = (want >> shift) & 0xFF;
          EXPECT_LE(std::abs(a - b), c.tolerance) << c.file << " at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(graphics_->PendingScreenshot(), nullptr);
  }
}

TEST_F(GoldenTest, ScreenshotPixelsKeptInMemory) {
  static int called = 0;
  called = 0;
  graphics_->RequestScreenshot("memory", ScreenshotRequest::kKeepPixels,
                               [](ScreenshotRequest& r) {
                                 ++called;
                                 EXPECT_EQ(r.width, 32u);
                                 EXPECT_EQ(r.format, 4u);  // bytes per pixel
                                 ASSERT_EQ(r.pixels.size(), r.pixelBytes);
                                 uint32_t first;
                                 std::memcpy(&first, r.pixels.data(), 4);
                                 EXPECT_EQ(first & 0xFFFFFF, 0x00FF00u);
                               },
                               nullptr);
  Frame(0xFF00FF00u, [](Dx9Graphics&) {});
  EXPECT_EQ(called, 1);
}

}  // namespace
