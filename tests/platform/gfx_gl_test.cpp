// The OpenGL device drawn headless (SDL_VIDEODRIVER=offscreen) and read
// back: pixel placement, textures, vertex colours, the stage operations,
// blend modes, alpha test, culling, render targets, address modes, the
// transformed path, and the test switches for device loss.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_texture.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/render_to_surface.h"
#include "platform/gfx/texture_loader.h"

namespace platform::gfx {
namespace {

// The side of the square back buffer and of the headless window. At() uses it as the row length,
// so it suits pictures of this width.
constexpr uint32_t kSize = 64;

// Already in target pixels, so no matrix applies. The 28 bytes, four floats, a colour and two
// floats, must match kFvfScreenVertex; the buffer test writes that stride as a plain 28.
struct ScreenVertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
// The same vertex with a second pair of texture coordinates, 36 bytes, for draws that use two
// texture stages.
struct ScreenVertex2UV {
  float x, y, z, rhw;
  uint32_t color;
  float u0, v0, u1, v1;
};
// Has no rhw, so it goes through the world, view and projection matrices, unlike the screen
// vertices.
struct SceneVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

// Each channel of a within the tolerance of b.
::testing::AssertionResult Near(uint32_t a, uint32_t b, int tolerance = 2) {
  // Compares the four 8-bit channels, alpha among them, one by one. They are signed ints, so the
  // difference can be tested in both directions without wrapping round.
  for (int s = 0; s < 32; s += 8) {
    const int ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
    if (ca - cb > tolerance || cb - ca > tolerance)
      return ::testing::AssertionFailure() << std::hex << "got 0x" << a << ", want 0x" << b;
  }
  return ::testing::AssertionSuccess();
}

// Shares one headless GL system among all tests of the suite and gives each test a new device on
// it. A test draws into the back buffer or a target, reads the pixels back as ARGB and compares
// them, and TearDown then fails it if GL reported an error on the way.
class GlDeviceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    GlSystemOptions options;
    options.checkErrors = true;  // every GL error becomes a log line the tests look for
    system_ = CreateHeadlessGlSystem(kSize, kSize, &why, options).release();
    // The reason is kept only when creation failed, so why_ is non-null exactly when system_ is
    // null after this function.
    if (!system_) why_ = new std::string(why);
  }
  static void TearDownTestSuite() {
    // TearDown has already destroyed the last test's device, so nothing made by the system is left
    // when it goes.
    delete system_;
    system_ = nullptr;
    delete why_;
    why_ = nullptr;
  }

  void SetUp() override {
    // A missing context fails each test with the reason instead of skipping it. GTEST_FAIL returns
    // from here, so device_ stays null, which TearDown copes with.
    if (!system_) GTEST_FAIL() << "no OpenGL 3.3 context here (" << *why_ << "); run with SDL_VIDEODRIVER=offscreen";
    std::unique_ptr<Device> device;
    ASSERT_EQ(kOk, system_->CreateDevice(0, kCreateHardwareVertexProcessing, PresentParameters{kSize, kSize}, &device));
    device_ = std::move(device);
    // Culling and lighting are switched off so that a quad shows whatever its winding, in its
    // plain vertex colour. The clear gives the opaque black that the tests expect wherever nothing
    // was drawn.
    device_->SetRenderState(RenderState::kCullMode, kCullNone);
    device_->SetRenderState(RenderState::kLighting, 0);
    device_->SetFVF(kFvfScreenVertex);
    device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
  }

  void TearDown() override {
    // The device goes first, so GL errors raised while it releases its objects reach the log
    // before the check.
    device_.reset();
    EXPECT_FALSE(log_.Contains("OpenGL error")) << "the device misused OpenGL";
  }

  // A quad with corners (x0, y0) and (x1, y1) in target pixels, two
  // triangles in the order the renderer's quad builder writes them.
  static std::vector<ScreenVertex> Quad(float x0, float y0, float x1, float y1, uint32_t color, float u0 = 0,
                                        float v0 = 0, float u1 = 1, float v1 = 1) {
    // The corners run bottom left, top left, bottom right, then top right, bottom right, top left.
    // Both triangles are clockwise on the screen, where y grows downwards, and the culling test
    // depends on that.
    return {{x0, y1, 0, 1, color, u0, v1}, {x0, y0, 0, 1, color, u0, v0}, {x1, y1, 0, 1, color, u1, v1},
            {x1, y0, 0, 1, color, u1, v0}, {x1, y1, 0, 1, color, u1, v1}, {x0, y0, 0, 1, color, u0, v0}};
  }
  // The pixels x0..x1-1, y0..y1-1 exactly, by the half-pixel rule.
  static std::vector<ScreenVertex> PixelQuad(int x0, int y0, int x1, int y1, uint32_t color) {
    // Pixel centres lie on whole coordinates, so edges are moved back by half a pixel. From 10 to
    // 20 the quad spans 9.5 to 19.5 and covers the centres 10 to 19, with the right and bottom
    // ends left out.
    return Quad(x0 - 0.5f, y0 - 0.5f, x1 - 0.5f, y1 - 0.5f, color);
  }
  // Three vertices make a triangle, so a quad's six give two. The assertion returns from this
  // helper and not from the test, which goes on to its own checks.
  void Draw(const std::vector<ScreenVertex>& v) {
    ASSERT_EQ(kOk, device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, static_cast<uint32_t>(v.size() / 3),
                                            v.data(), sizeof(ScreenVertex)));
  }
  // A 32-bit render target's pixels, rows top-down, read back through a
  // system-memory copy.
  std::vector<uint32_t> TargetPixels(const SurfacePtr& target, uint32_t width, uint32_t height) {
    // Stays empty if any step fails, so callers must check the size before they index it.
    std::vector<uint32_t> pixels;
    TexturePtr system;
    SurfacePtr systemSurface;
    if (device_->CreateTexture(width, height, 1, 0, Format::kA8R8G8B8, Pool::kSystemMem, &system) != kOk ||
        system->GetSurfaceLevel(0, &systemSurface) != kOk ||
        device_->GetRenderTargetData(target, systemSurface) != kOk)
      return pixels;
    LockedRect locked;
    if (system->LockRect(0, &locked, nullptr, kLockReadOnly) != kOk) return pixels;
    // Rows are found through the pitch, which may be larger than width * 4; copying the block in
    // one piece would then bring padding in among the pixels.
    for (uint32_t y = 0; y < height; ++y) {
      const auto* row = static_cast<const uint32_t*>(
          static_cast<const void*>(static_cast<const uint8_t*>(locked.bits) + y * locked.pitch));
      pixels.insert(pixels.end(), row, row + width);
    }
    system->UnlockRect(0);
    return pixels;
  }
  // Reads the back buffer as it stands, without a Present. The result has the back buffer's width,
  // so after a Reset to another width At() no longer fits it.
  std::vector<uint32_t> ReadBack() {
    SurfacePtr back;
    EXPECT_EQ(kOk, device_->GetBackBuffer(&back));
    std::vector<uint32_t> pixels;
    EXPECT_EQ(kOk, ReadSurfaceArgb(*back, &pixels, nullptr, nullptr));
    return pixels;
  }
  // Row y starts at y * kSize, with no range check: (3, 2) is element 131.
  static uint32_t At(const std::vector<uint32_t>& p, uint32_t x, uint32_t y) { return p[y * kSize + x]; }

  // Copies the rows given into a one-level texture through a lock. On failure the pointer is null
  // and the test is marked failed, but it goes on.
  TexturePtr MakeTexture(uint32_t w, uint32_t h, Format format, const void* bytes, uint32_t bytes_per_row,
                         Pool pool = Pool::kManaged) {
    TexturePtr t;
    EXPECT_EQ(kOk, device_->CreateTexture(w, h, 1, 0, format, pool, &t));
    if (!t) return t;
    LockedRect locked;
    EXPECT_EQ(kOk, t->LockRect(0, &locked, nullptr, 0));
    // RowCount counts rows of blocks for compressed formats, so a 4 x 4 DXT1 texture is copied as
    // one row of 8 bytes. Source and texture each advance by their own row length.
    for (uint32_t y = 0; y < RowCount(format, h); ++y)
      std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch,
                  static_cast<const uint8_t*>(bytes) + y * bytes_per_row, bytes_per_row);
    EXPECT_EQ(kOk, t->UnlockRect(0));
    return t;
  }
  // Point filtering takes a single texel a pixel, which is what lets tests compare colours exactly
  // where a small texture is enlarged.
  void PointFilter(uint32_t stage = 0) {
    device_->SetSamplerState(stage, SamplerState::kMagFilter, kFilterPoint);
    device_->SetSamplerState(stage, SamplerState::kMinFilter, kFilterPoint);
  }
  void LinearFilter(uint32_t stage = 0) {
    device_->SetSamplerState(stage, SamplerState::kMagFilter, kFilterLinear);
    device_->SetSamplerState(stage, SamplerState::kMinFilter, kFilterLinear);
  }
  // Sets stage 0 alone; tests with two textures set stage 1 themselves. The settings last until
  // changed, or until the device is reset or replaced.
  void StageOps(uint32_t colorOp, uint32_t colorArg1, uint32_t colorArg2, uint32_t alphaOp, uint32_t alphaArg1,
                uint32_t alphaArg2) {
    device_->SetTextureStageState(0, TextureStageState::kColorOp, colorOp);
    device_->SetTextureStageState(0, TextureStageState::kColorArg1, colorArg1);
    device_->SetTextureStageState(0, TextureStageState::kColorArg2, colorArg2);
    device_->SetTextureStageState(0, TextureStageState::kAlphaOp, alphaOp);
    device_->SetTextureStageState(0, TextureStageState::kAlphaArg1, alphaArg1);
    device_->SetTextureStageState(0, TextureStageState::kAlphaArg2, alphaArg2);
  }

  // Static because gtest builds a new fixture object for each test while the GL system has to last
  // for the whole suite.
  static System* system_;
  static std::string* why_;
  // Declared before device_, so it is destroyed after it and is still capturing if the device is
  // released by the destructor.
  testing_util::LogCapture log_;
  std::unique_ptr<Device> device_;
};

System* GlDeviceTest::system_ = nullptr;
std::string* GlDeviceTest::why_ = nullptr;

TEST_F(GlDeviceTest, ClearFillsTheViewportOnly) {
  ASSERT_EQ(kOk, device_->Clear(kClearTarget, 0xFF336699u, 0, 0));
  // Starts at (8, 4) and is 10 wide and 6 high, so it covers columns 8 to 17 and rows 4 to 9. The
  // pixels checked are its first and last corners and their neighbours just outside.
  ASSERT_EQ(kOk, device_->SetViewport(Viewport{8, 4, 10, 6, 0, 1}));
  ASSERT_EQ(kOk, device_->Clear(kClearTarget | kClearZBuffer, 0xFFFF0000u, 1, 0));
  device_->Clear(kClearZBuffer | kClearStencil, 0xFF00FF00u, 0, 0);  // no target bit: nothing
  const auto p = ReadBack();
  EXPECT_EQ(0xFF336699u, At(p, 7, 4));
  EXPECT_EQ(0xFFFF0000u, At(p, 8, 4));
  EXPECT_EQ(0xFFFF0000u, At(p, 17, 9));
  EXPECT_EQ(0xFF336699u, At(p, 18, 9));
  EXPECT_EQ(0xFF336699u, At(p, 8, 10));
}

TEST_F(GlDeviceTest, QuadCoversExactlyItsPixels) {
  Draw(PixelQuad(10, 5, 20, 15, 0xFF20C040u));
  const auto p = ReadBack();
  // Looks two pixels past each edge of the quad, so one that is a pixel too large or shifted is
  // caught as well as one with holes.
  for (uint32_t y = 3; y < 17; ++y)
    for (uint32_t x = 8; x < 22; ++x) {
      const bool inside = x >= 10 && x < 20 && y >= 5 && y < 15;
      ASSERT_EQ(inside ? 0xFF20C040u : 0xFF000000u, At(p, x, y)) << x << "," << y;
    }
  // The whole-target quad of the quad builder covers every pixel.
  device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
  // Runs from -0.5 to 63.5, which takes in all the centres from 0 to 63. The diagonal shared by
  // the two triangles must leave no gap either.
  Draw(Quad(-0.5f, -0.5f, kSize - 0.5f, kSize - 0.5f, 0xFFFFFFFFu));
  const auto full = ReadBack();
  for (uint32_t v : full) ASSERT_EQ(0xFFFFFFFFu, v);
}

TEST_F(GlDeviceTest, OnePixelWideQuadLandsOnOneColumn) {
  // From 6.5 to 7.5 there is one pixel centre, 7, so just that column is drawn. Likewise the
  // second quad, from 20.5 to 21.5, fills row 21 alone.
  Draw(Quad(6.5f, -0.5f, 7.5f, kSize - 0.5f, 0xFFFFFFFFu));
  Draw(Quad(-0.5f, 20.5f, kSize - 0.5f, 21.5f, 0xFF0000FFu));
  const auto p = ReadBack();
  for (uint32_t y = 0; y < kSize; ++y) {
    // Columns 6 and 8 must stay black apart from the blue row, which was drawn later and so also
    // covers the white column where they cross.
    EXPECT_EQ(y == 21 ? 0xFF0000FFu : 0xFF000000u, At(p, 6, y)) << y;
    EXPECT_EQ(y == 21 ? 0xFF0000FFu : 0xFFFFFFFFu, At(p, 7, y)) << y;
    EXPECT_EQ(y == 21 ? 0xFF0000FFu : 0xFF000000u, At(p, 8, y)) << y;
  }
  EXPECT_EQ(0xFF000000u, At(p, 30, 20));
  EXPECT_EQ(0xFF0000FFu, At(p, 30, 21));
  EXPECT_EQ(0xFF000000u, At(p, 30, 22));
}

TEST_F(GlDeviceTest, TexturedQuadShowsTexelsTopDownUnderBothFilters) {
  uint32_t texels[16];
  // Red rises, green falls and blue rises at another pace with the index, so the 16 texels all
  // differ and a flipped, turned or shifted picture cannot pass. Texel 1 is 0xFF10EF07.
  for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 0x10 << 16) | ((255 - i * 0x10) << 8) | (i * 7);
  TexturePtr t = MakeTexture(4, 4, Format::kA8R8G8B8, texels, 16);
  device_->SetTexture(0, t);
  for (bool linear : {false, true}) {
    SCOPED_TRACE(linear ? "linear" : "point");
    if (linear) LinearFilter();
    else PointFilter();
    device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
    // One texel per pixel: texel centres fall on pixel centres, so even
    // linear filtering gives the texels unmixed.
    Draw(Quad(10 - 0.5f, 20 - 0.5f, 14 - 0.5f, 24 - 0.5f, 0xFFFFFFFFu));
    const auto p = ReadBack();
    for (uint32_t y = 0; y < 4; ++y)
      for (uint32_t x = 0; x < 4; ++x) EXPECT_TRUE(Near(texels[y * 4 + x], At(p, 10 + x, 20 + y), 1)) << x << "," << y;
  }
}

TEST_F(GlDeviceTest, VertexColourAndStageOperations) {
  // The texel's alpha of 0x80 differs from the vertex alpha of 0xFF, and the cases that take alpha
  // from the vertex do so on purpose.
  const uint32_t texel = 0x80C08040u;
  TexturePtr t = MakeTexture(1, 1, Format::kA8R8G8B8, &texel, 4);
  device_->SetTexture(0, t);
  const uint32_t diffuse = 0xFF808080u;
  struct Case {
    const char* name;
    uint32_t cop, carg1, carg2, aop, aarg1, aarg2;
    uint32_t want;
  };
  // The expected values are per channel. Modulate: 0xC0 * 0x80 / 0xFF is 0x60. Add: 0xC0 + 0x80
  // goes past the top and stops at 0xFF, while 0x40 + 0x80 is 0xC0. Complement: 0xFF - 0xC0 is
  // 0x3F.
  const Case cases[] = {
      {"modulate", kTopModulate, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse, 0xFF604020u},
      {"select texture", kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse, 0xFFC08040u},
      {"select diffuse", kTopSelectArg2, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse, 0xFF808080u},
      {"add", kTopAdd, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse, 0xFFFFFFC0u},
      {"factor", kTopSelectArg1, kTaTFactor, kTaDiffuse, kTopSelectArg1, kTaTFactor, kTaDiffuse, 0xFF102030u},
      {"complement", kTopSelectArg1, kTaTexture | kTaComplement, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse,
       0xFF3F7FBFu},
  };
  device_->SetRenderState(RenderState::kTextureFactor, 0xFF102030u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageOps(c.cop, c.carg1, c.carg2, c.aop, c.aarg1, c.aarg2);
    // Each case starts from black again, so a draw that fails cannot pass on the colour left by
    // the case before.
    device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
    Draw(PixelQuad(0, 0, 8, 8, diffuse));
    EXPECT_TRUE(Near(c.want, At(ReadBack(), 4, 4)));
  }
  // Without a texture the texture argument reads white: untextured draws
  // show the vertex colour under the default modulation.
  device_->SetTexture(0, nullptr);
  // The cases left stage 0 on a selecting operation, so the modulation has to be set again before
  // the untextured draw.
  StageOps(kTopModulate, kTaTexture, kTaDiffuse, kTopModulate, kTaTexture, kTaDiffuse);
  Draw(PixelQuad(0, 0, 8, 8, 0xFF123456u));
  EXPECT_EQ(0xFF123456u, At(ReadBack(), 4, 4));
}

// The blend modes the renderer uses, over a known background.
TEST_F(GlDeviceTest, BlendModes) {
  const uint32_t dest = 0xFF204080u;
  const uint32_t src = 0x80FF8000u;  // alpha 128
  struct Case {
    const char* name;
    uint32_t srcBlend, destBlend;
    uint32_t want;
  };
  // Computes one channel as the blend should: source and destination times their factors, added,
  // stopped at 255 and rounded. For alpha blending the red is 255 * 128/255 + 32 * 127/255, about
  // 144.
  auto mix = [](double s, double d, double sf, double df) {
    const double v = s * sf + d * df;
    return static_cast<uint32_t>(v > 255 ? 255 : v + 0.5);
  };
  const double a = 128.0 / 255.0;
  auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; };
  // The factors are written out by hand for every mode and not derived from the enum values. In
  // the last case the destination factor passed is zero, yet the result expected is plain alpha
  // blending: kBlendBothSrcAlpha sets both factors itself.
  const Case cases[] = {
      {"alpha", kBlendSrcAlpha, kBlendInvSrcAlpha,
       rgb(mix(255, 0x20, a, 1 - a), mix(0x80, 0x40, a, 1 - a), mix(0, 0x80, a, 1 - a))},
      {"additive", kBlendSrcAlpha, kBlendOne, rgb(mix(255, 0x20, a, 1), mix(0x80, 0x40, a, 1), mix(0, 0x80, a, 1))},
      {"copy", kBlendOne, kBlendZero, rgb(0xFF, 0x80, 0x00)},
      {"add", kBlendOne, kBlendOne, rgb(0xFF, 0xC0, 0x80)},
      {"multiply", kBlendDestColor, kBlendZero,
       rgb(mix(255, 0, 0x20 / 255.0, 0), mix(0x80, 0, 0x40 / 255.0, 0), 0)},
      {"screen", kBlendInvDestColor, kBlendOne,
       rgb(mix(255, 0x20, 1 - 0x20 / 255.0, 1), mix(0x80, 0x40, 1 - 0x40 / 255.0, 1), mix(0, 0x80, 0.5, 1))},
      {"source colour", kBlendZero, kBlendSrcColor, rgb(0x20, mix(0, 0x40, 0, 0x80 / 255.0), 0)},
      {"destination alpha", kBlendDestAlpha, kBlendZero, rgb(0xFF, 0x80, 0x00)},  // X8 target: alpha 1
      {"inverse destination alpha", kBlendInvDestAlpha, kBlendOne, rgb(0x20, 0x40, 0x80)},
      {"both source alpha", kBlendBothSrcAlpha, kBlendZero,
       rgb(mix(255, 0x20, a, 1 - a), mix(0x80, 0x40, a, 1 - a), mix(0, 0x80, a, 1 - a))},
  };
  // Colour and alpha both come straight from the vertex, so the value that reaches the blender is
  // exactly src.
  StageOps(kTopSelectArg2, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse);
  device_->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Blending reads what is in the target, so the background must be put back before each case or
    // the results would build on one another.
    device_->Clear(kClearTarget, dest, 0, 0);
    device_->SetRenderState(RenderState::kSrcBlend, c.srcBlend);
    device_->SetRenderState(RenderState::kDestBlend, c.destBlend);
    Draw(PixelQuad(0, 0, 8, 8, src));
    EXPECT_TRUE(Near(c.want, At(ReadBack(), 3, 3)));
  }
}

TEST_F(GlDeviceTest, AlphaTestDropsPixelsAtOrBelowTheReference) {
  StageOps(kTopSelectArg2, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse);
  device_->SetRenderState(RenderState::kAlphaTestEnable, 1);
  device_->SetRenderState(RenderState::kAlphaRef, 2);
  // Passes alpha strictly greater than 2: the first quad, with alpha 2, is dropped and the second,
  // with 3, is kept. Blending is off, so the kept pixels are full white in spite of their low
  // alpha.
  device_->SetRenderState(RenderState::kAlphaFunc, kCmpGreater);
  Draw(PixelQuad(0, 0, 4, 4, 0x02FFFFFFu));
  Draw(PixelQuad(4, 0, 8, 4, 0x03FFFFFFu));
  const auto p = ReadBack();
  EXPECT_EQ(0xFF000000u, At(p, 1, 1));
  EXPECT_EQ(0xFFFFFFFFu, At(p, 5, 1));
}

TEST_F(GlDeviceTest, ColourWriteMaskAndCulling) {
  // White drawn with green masked out over black leaves 0xFF00FF in the colour bits.
  device_->SetRenderState(RenderState::kColorWriteEnable, 1 | 4);  // red and blue
  Draw(PixelQuad(0, 0, 4, 4, 0xFFFFFFFFu));
  // The mask is opened again before the culling draws, which expect full white.
  device_->SetRenderState(RenderState::kColorWriteEnable, 0xF);
  // The quad builder's triangles are clockwise on the screen.
  device_->SetRenderState(RenderState::kCullMode, kCullClockwise);
  Draw(PixelQuad(8, 0, 12, 4, 0xFFFFFFFFu));
  // The mode names the winding that is thrown away, so the same quad vanishes under the clockwise
  // setting and shows under this one.
  device_->SetRenderState(RenderState::kCullMode, kCullCounterClockwise);
  Draw(PixelQuad(16, 0, 20, 4, 0xFFFFFFFFu));
  const auto p = ReadBack();
  EXPECT_EQ(0xFFFF00FFu, At(p, 1, 1));
  EXPECT_EQ(0xFF000000u, At(p, 9, 1));
  EXPECT_EQ(0xFFFFFFFFu, At(p, 17, 1));
}

TEST_F(GlDeviceTest, ClampAndWrapAddressing) {
  // One black and one white texel: a wrong coordinate shows as the opposite colour.
  const uint32_t texels[2] = {0xFF000000u, 0xFFFFFFFFu};
  TexturePtr t = MakeTexture(2, 1, Format::kX8R8G8B8, texels, 8);
  device_->SetTexture(0, t);
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse);
  // 8 pixels across u from -1 to 3: two texels per unit, four pixels a unit.
  for (bool wrap : {true, false}) {
    SCOPED_TRACE(wrap ? "wrap" : "clamp");
    const uint32_t mode = wrap ? kAddressWrap : kAddressClamp;
    device_->SetSamplerState(0, SamplerState::kAddressU, mode);
    device_->SetSamplerState(0, SamplerState::kAddressV, mode);
    device_->Clear(kClearTarget, 0xFF800000u, 0, 0);
    // The quad covers pixels 0 to 15 of row 0 while u runs over four units, so pixel x samples u =
    // -1 + (x + 0.5) / 4. Pixel 2 gives -0.375.
    Draw(Quad(-0.5f, -0.5f, 15.5f, 0.5f, 0xFFFFFFFFu, -1, 0, 3, 1));
    const auto p = ReadBack();
    for (uint32_t x = 0; x < 16; ++x) {
      const float u = -1 + (x + 0.5f) / 4.0f;
      uint32_t want;
      // The inner cast finds the whole number below u, with 1 taken off first for negative values
      // because a cast cuts towards zero. For u = -0.375 that is -1, the fraction is 0.625, and
      // doubled it is 1.25, so texel 1. Clamped, the same pixel takes texel 0.
      if (wrap) want = (static_cast<int>((u - static_cast<float>(static_cast<int>(u < 0 ? u - 1 : u))) * 2) % 2) ? texels[1] : texels[0];
      else want = u < 0.5f ? texels[0] : texels[1];
      EXPECT_EQ(want, At(p, x, 0)) << x;
    }
  }
}

TEST_F(GlDeviceTest, RenderTargetDrawnToTheScreenAndReadBackTopDown) {
  TexturePtr target;
  ASSERT_EQ(kOk, device_->CreateTexture(16, 8, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target));
  // Resources in the default pool are counted by the device; the same count is checked again at
  // the end, when the target has been let go.
  EXPECT_EQ(1u, device_->DefaultPoolResourceCount());
  SurfacePtr surface;
  ASSERT_EQ(kOk, target->GetSurfaceLevel(0, &surface));
  std::unique_ptr<RenderToSurface> rts;
  ASSERT_EQ(kOk, CreateRenderToSurface(*device_, 16, 8, Format::kA8R8G8B8, false, Format::kUnknown, &rts));
  // The device's own scene is open around the one of the render-to-surface helper, which sends
  // drawing to the target between its BeginScene and EndScene.
  ASSERT_EQ(kOk, device_->BeginScene());
  ASSERT_EQ(kOk, rts->BeginScene(surface, nullptr));
  // The alpha of 0x80 is there to be read back: the target is A8R8G8B8 and has to keep it.
  device_->Clear(kClearTarget, 0x80FF0000u, 0, 0);
  Draw(PixelQuad(0, 0, 16, 2, 0xFF00FF00u));  // the top two rows green
  ASSERT_EQ(kOk, rts->EndScene(kFilterCopyNone));

  // Read back: rows top-down.
  TexturePtr system;
  ASSERT_EQ(kOk, device_->CreateTexture(16, 8, 1, 0, Format::kA8R8G8B8, Pool::kSystemMem, &system));
  SurfacePtr system_surface;
  system->GetSurfaceLevel(0, &system_surface);
  // The target is not locked directly; its pixels are copied to a system-memory texture of the
  // same size and format, and that one is locked.
  ASSERT_EQ(kOk, device_->GetRenderTargetData(surface, system_surface));
  LockedRect locked;
  ASSERT_EQ(kOk, system->LockRect(0, &locked, nullptr, kLockReadOnly));
  auto row = [&locked](uint32_t y) { return static_cast<const uint32_t*>(static_cast<const void*>(
                                                 static_cast<const uint8_t*>(locked.bits) + y * locked.pitch)); };
  // Green in rows 0 and 1 and red from row 2 on prove that the rows come back top first, although
  // GL counts them from the bottom.
  EXPECT_EQ(0xFF00FF00u, row(0)[3]);
  EXPECT_EQ(0xFF00FF00u, row(1)[3]);
  EXPECT_EQ(0x80FF0000u, row(2)[3]);
  EXPECT_EQ(0x80FF0000u, row(7)[15]);
  system->UnlockRect(0);

  // Back on the back buffer (its viewport restored), draw the target 1:1.
  Viewport vp;
  device_->GetViewport(&vp);
  // The target was 16 wide, so a width of 64 shows that EndScene put the back buffer's viewport
  // back.
  EXPECT_EQ(kSize, vp.width);
  device_->SetTexture(0, target);
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg1, kTaTexture, kTaDiffuse);
  // 16 x 8 target pixels onto 16 x 8 screen pixels from (20, 30), so each texel lands on one pixel
  // and (36, 32) is just past the right edge.
  Draw(Quad(20 - 0.5f, 30 - 0.5f, 36 - 0.5f, 38 - 0.5f, 0xFFFFFFFFu));
  ASSERT_EQ(kOk, device_->EndScene());
  const auto p = ReadBack();
  EXPECT_EQ(0xFF00FF00u, At(p, 20, 30));
  EXPECT_EQ(0xFF00FF00u, At(p, 35, 31));
  EXPECT_EQ(0xFFFF0000u, At(p, 20, 32));  // alpha written over an X8 target reads 0xFF
  EXPECT_EQ(0xFF000000u, At(p, 36, 32));

  // Uploading changed pixels back into the target.
  ASSERT_EQ(kOk, system->LockRect(0, &locked, nullptr, 0));
  // Changes the first texel alone, in the copy in system memory; the target itself changes with
  // UpdateTexture below.
  static_cast<uint32_t*>(locked.bits)[0] = 0xFF0000FFu;
  system->UnlockRect(0);
  ASSERT_EQ(kOk, device_->UpdateTexture(system, target));
  // The same quad is drawn again over a cleared back buffer, so the blue pixel can only come from
  // the updated target.
  device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
  Draw(Quad(20 - 0.5f, 30 - 0.5f, 36 - 0.5f, 38 - 0.5f, 0xFFFFFFFFu));
  EXPECT_EQ(0xFF0000FFu, At(ReadBack(), 20, 30));
  // The helper, the stage binding, the surface and the texture are all dropped before the count is
  // taken, and it must then be back at 0.
  rts.reset();
  device_->SetTexture(0, nullptr);
  surface.reset();
  target.reset();
  EXPECT_EQ(0u, device_->DefaultPoolResourceCount());
}

// A rectangle of one render target copied to the same place in another of
// its format, pixel for pixel and rows top-down as drawn, the rest of the
// destination left as it was; copies the two cannot hold are refused.
TEST_F(GlDeviceTest, ARenderTargetsRectangleIsCopiedIntoAnotherAsItIs) {
  // The lambda returns nothing because the ASSERT macros need a void function. Its results come
  // back through the two references.
  const auto target = [&](Format format, uint32_t w, uint32_t h, TexturePtr& texture, SurfacePtr& surface) {
    ASSERT_EQ(kOk, device_->CreateTexture(w, h, 1, kUsageRenderTarget, format, Pool::kDefault, &texture));
    ASSERT_EQ(kOk, texture->GetSurfaceLevel(0, &surface));
  };
  TexturePtr from, to, other, small;
  SurfacePtr fromSurface, toSurface, otherSurface, smallSurface;
  target(Format::kA8R8G8B8, 16, 8, from, fromSurface);
  target(Format::kA8R8G8B8, 16, 8, to, toSurface);
  // These two targets exist to be refused, one for its format and the other for being 8 pixels
  // wide instead of 16.
  target(Format::kR5G6B5, 16, 8, other, otherSurface);
  target(Format::kA8R8G8B8, 8, 8, small, smallSurface);
  std::unique_ptr<RenderToSurface> rts;
  ASSERT_EQ(kOk, CreateRenderToSurface(*device_, 16, 8, Format::kA8R8G8B8, false, Format::kUnknown, &rts));
  ASSERT_EQ(kOk, device_->BeginScene());
  ASSERT_EQ(kOk, rts->BeginScene(fromSurface, nullptr));
  device_->Clear(kClearTarget, 0x80FF0000u, 0, 0);
  Draw(PixelQuad(0, 0, 16, 2, 0xFF00FF00u));  // the top two rows green
  ASSERT_EQ(kOk, rts->EndScene(kFilterCopyNone));
  ASSERT_EQ(kOk, rts->BeginScene(toSurface, nullptr));
  // The destination is filled with a colour the source does not have, so pixels outside the copied
  // rectangle can be told apart.
  device_->Clear(kClearTarget, 0xFF0000FFu, 0, 0);
  ASSERT_EQ(kOk, rts->EndScene(kFilterCopyNone));

  // Right and bottom are exclusive: columns 0 to 11 and rows 0 to 3, which takes in the two green
  // rows and two of the red ones.
  ASSERT_EQ(kOk, device_->CopyRenderTarget(fromSurface, toSurface, Rect{0, 0, 12, 4}));
  struct Refused {
    const char* what;
    SurfacePtr source, destination;
    Rect area;
  };
  // Each case breaks one rule and keeps the others. Past the source, for instance, columns 4 to 11
  // fit the 16-wide destination but not the 8-wide source.
  for (const Refused& r : {Refused{"another format", fromSurface, otherSurface, Rect{0, 0, 4, 4}},
                           Refused{"past the destination", fromSurface, smallSurface, Rect{0, 0, 12, 4}},
                           Refused{"past the source", smallSurface, fromSurface, Rect{4, 0, 12, 4}},
                           Refused{"an empty rectangle", fromSurface, toSurface, Rect{2, 2, 2, 4}},
                           Refused{"onto itself", fromSurface, fromSurface, Rect{0, 0, 4, 4}},
                           Refused{"no destination", fromSurface, SurfacePtr(), Rect{0, 0, 4, 4}}})
    EXPECT_EQ(kErrInvalidCall, device_->CopyRenderTarget(r.source, r.destination, r.area)) << r.what;
  ASSERT_EQ(kOk, device_->EndScene());

  const std::vector<uint32_t> got = TargetPixels(toSurface, 16, 8);
  // A fatal check, because TargetPixels returns an empty vector on failure and the lambda below
  // indexes without looking.
  ASSERT_EQ(got.size(), 16u * 8u);
  const auto at = [&](uint32_t x, uint32_t y) { return got[y * 16 + x]; };
  EXPECT_EQ(0xFF00FF00u, at(0, 0)) << "the green rows copied to the top";
  EXPECT_EQ(0xFF00FF00u, at(11, 1));
  EXPECT_EQ(0x80FF0000u, at(0, 2)) << "the source's alpha kept";
  EXPECT_EQ(0x80FF0000u, at(11, 3));
  EXPECT_EQ(0xFF0000FFu, at(12, 0)) << "right of the rectangle, as it was";
  EXPECT_EQ(0xFF0000FFu, at(0, 4)) << "below the rectangle, as it was";
  rts.reset();
}

TEST_F(GlDeviceTest, TextureFormatsUploadAndSample) {
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg1, kTaTexture, kTaDiffuse);
  struct Case {
    Format format;
    std::vector<uint8_t> bytes;
    uint32_t want;
  };
  // The bytes are given as they lie in memory, lowest first: {0xE0, 0x83} is 0x83E0, the alpha bit
  // and five green bits, all set. The low bits must be filled in when widened, so that a full
  // five-bit channel gives 0xFF and not 0xF8.
  std::vector<Case> cases = {
      {Format::kA4R4G4B4, {0x0F, 0xF0}, 0xFF0000FFu},               // 0xF00F: alpha F, blue F
      {Format::kR5G6B5, {0x00, 0xF8}, 0xFFFF0000u},                 // red
      {Format::kA1R5G5B5, {0xE0, 0x83}, 0xFF00FF00u},               // alpha 1, green
      {Format::kX8R8G8B8, {0x11, 0x22, 0x33, 0x00}, 0xFF332211u},   // alpha ignored
      {Format::kR8G8B8, {0x11, 0x22, 0x33}, 0xFF332211u},
      {Format::kL8, {0x40}, 0xFF404040u},
  };
  auto dev_caps = Caps{};
  device_->GetDeviceCaps(&dev_caps);
  // DXT1 is tried only where the device reports it, so the test also passes on drivers without
  // compressed textures.
  if (dev_caps.compressedDxt)  // one DXT1 block, all colour 0 (red)
    cases.push_back({Format::kDxt1, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}, 0xFFFF0000u});
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatName(c.format));
    // A compressed block covers 4 x 4 texels, so that is the size used; the other formats need a
    // single texel.
    const uint32_t side = IsCompressed(c.format) ? 4 : 1;
    TexturePtr t = MakeTexture(side, side, c.format, c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    ASSERT_NE(nullptr, t);
    device_->SetTexture(0, t);
    device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
    Draw(PixelQuad(0, 0, 4, 4, 0xFFFFFFFFu));
    EXPECT_TRUE(Near(c.want, At(ReadBack(), 1, 1), 1));
    // A second lock reads the bytes back from the GPU.
    LockedRect locked;
    ASSERT_EQ(kOk, t->LockRect(0, &locked, nullptr, kLockReadOnly));
    // The bytes must come back as they went in, the ignored fourth byte of X8R8G8B8 included.
    EXPECT_EQ(0, std::memcmp(locked.bits, c.bytes.data(), c.bytes.size()));
    t->UnlockRect(0);
  }
  // An alpha-only texture samples as black with its alpha.
  const uint8_t a = 0x80;
  // The colour is black and the alpha 0x80, so over white the blend leaves 255 * (1 - 128/255) =
  // 127, or 0x7F. The stage still takes both colour and alpha from the texture.
  TexturePtr alpha = MakeTexture(1, 1, Format::kA8, &a, 1);
  device_->SetTexture(0, alpha);
  device_->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  device_->SetRenderState(RenderState::kSrcBlend, kBlendSrcAlpha);
  device_->SetRenderState(RenderState::kDestBlend, kBlendInvSrcAlpha);
  device_->Clear(kClearTarget, 0xFFFFFFFFu, 0, 0);
  Draw(PixelQuad(0, 0, 4, 4, 0xFFFFFFFFu));
  EXPECT_TRUE(Near(0xFF7F7F7Fu, At(ReadBack(), 1, 1)));
}

TEST_F(GlDeviceTest, AFilledLevelTakesItsRowsAsGivenAndKeepsACopyOnlyWhenWrittenAgain) {
  // 3 x 2 texels from rows two texels longer than the level, filled after
  // the texture is made or as it is made, and, written again, from rows of
  // other bytes.
  for (const bool atCreation : {false, true}) {
    for (Format format : {Format::kA8R8G8B8, Format::kX8R8G8B8, Format::kR5G6B5, Format::kR8G8B8, Format::kA4R4G4B4}) {
      SCOPED_TRACE(std::string(FormatName(format)) + (atCreation ? ", filled as made" : ", filled after"));
      // A row given is five texels long while the level is three wide, so reading the rows as
      // tightly packed would put the wrong bytes in the second one.
      const uint32_t texel = BytesPerPixel(format), pitch = 5 * texel;
      TexturePtr t;
      gl::GlTexture* gl_texture = nullptr;
      for (int write = 0; write < 2; ++write) {
        std::vector<uint8_t> rows(2 * pitch);
        // The bytes differ along the rows and between the two writes, so stale or shifted data is
        // noticed. The cast lets values past 255 wrap.
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 7 + 1 + write * 100);
        if (write == 0) {
          const uint8_t* bytes = rows.data();
          // The filled form takes an array of row pointers and one of pitches; with one level the
          // addresses of single variables will do.
          ASSERT_EQ(kOk, atCreation
                             ? device_->CreateFilledTexture(3, 2, 1, 0, format, Pool::kManaged, &bytes, &pitch, &t)
                             : device_->CreateTexture(3, 2, 1, 0, format, Pool::kManaged, &t));
          gl_texture = dynamic_cast<gl::GlTexture*>(t.get());
          ASSERT_NE(nullptr, gl_texture);
        }
        // When the texture was filled as it was made, the first write is already done and
        // FillLevel is kept for the second.
        if (write == 1 || !atCreation) {
          ASSERT_EQ(kOk, t->FillLevel(0, rows.data(), pitch));
        }
        // Asked before the lock below, so the lock has no part in the answer. After the first fill
        // the texture holds no copy in memory; after the second it does.
        EXPECT_EQ(write == 1, gl_texture->Store(0).HasBytes()) << "a level written again keeps its copy, as a lock's";
        LockedRect locked;
        ASSERT_EQ(kOk, t->LockRect(0, &locked, nullptr, kLockReadOnly));
        // Compares the three texels of each row that belong to the level. The two extra ones given
        // were never part of it.
        for (uint32_t y = 0; y < 2; ++y)
          EXPECT_EQ(0, std::memcmp(static_cast<const uint8_t*>(locked.bits) + y * static_cast<uint32_t>(locked.pitch),
                                   rows.data() + y * pitch, 3 * texel))
              << "write " << write << ", row " << y;
        t->UnlockRect(0);
      }
    }
  }
  // No rows, or a level the texture lacks, write nothing.
  TexturePtr t;
  ASSERT_EQ(kOk, device_->CreateTexture(2, 2, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &t));
  const uint32_t texels[4] = {};
  // A null pointer and level 1 of a texture with one level are both refused.
  EXPECT_EQ(kErrInvalidCall, t->FillLevel(0, nullptr, 8));
  EXPECT_EQ(kErrInvalidCall, t->FillLevel(1, reinterpret_cast<const uint8_t*>(texels), 8));
}

TEST_F(GlDeviceTest, GlyphAtlasStyleLocksUploadOnlyWhatChanged) {
  // 16 x 16 texels of 16 bits, so a row is the 32 bytes passed as its length.
  std::vector<uint16_t> clear(16 * 16, 0);
  TexturePtr atlas = MakeTexture(16, 16, Format::kA4R4G4B4, clear.data(), 32);
  // Later batches lock the whole atlas, write a cell and mark it dirty.
  for (int batch = 0; batch < 2; ++batch) {
    LockedRect locked;
    ASSERT_EQ(kOk, atlas->LockRect(0, &locked, nullptr, 0));
    auto* texels = static_cast<uint16_t*>(locked.bits);
    // The pitch is in bytes and the texels are two bytes wide, hence the division. Batch 0 writes
    // texel (0, 0) and batch 1 texel (4, 4).
    texels[(batch * 4) * (locked.pitch / 2) + batch * 4] = 0xFFFF;
    ASSERT_EQ(kOk, atlas->UnlockRect(0));
    const Rect cell{batch * 4, batch * 4, batch * 4 + 1, batch * 4 + 1};
    // The rectangle holds the one texel just written and is added after the unlock. The next batch
    // locks the whole atlas again, and the earlier texel must still be in it.
    ASSERT_EQ(kOk, atlas->AddDirtyRect(&cell));
  }
  device_->SetTexture(0, atlas);
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg1, kTaTexture, kTaDiffuse);
  Draw(PixelQuad(0, 0, 16, 16, 0xFFFFFFFFu));
  const auto p = ReadBack();
  EXPECT_EQ(0xFFFFFFFFu, At(p, 0, 0));  // the first batch survived the second
  EXPECT_EQ(0xFFFFFFFFu, At(p, 4, 4));
  // Checks the colour bits alone, for a texel that no batch wrote.
  EXPECT_EQ(0x00000000u, At(p, 1, 1) & 0x00FFFFFFu);
}

TEST_F(GlDeviceTest, TwoTextureBlendOverCurrentAlpha) {
  const uint32_t base = 0xFFFF0000u, over = 0xFF0000FFu;
  TexturePtr t0 = MakeTexture(1, 1, Format::kA8R8G8B8, &base, 4);
  TexturePtr t1 = MakeTexture(1, 1, Format::kA8R8G8B8, &over, 4);
  device_->SetTexture(0, t0);
  device_->SetTexture(1, t1);
  // Stage 0 takes the texture's colour and the vertex alpha; stage 1 mixes
  // the first texture over the second by that alpha.
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse);
  device_->SetTextureStageState(1, TextureStageState::kColorOp, kTopBlendCurrentAlpha);
  device_->SetTextureStageState(1, TextureStageState::kColorArg1, kTaCurrent);
  device_->SetTextureStageState(1, TextureStageState::kColorArg2, kTaTexture);
  device_->SetTextureStageState(1, TextureStageState::kAlphaOp, kTopSelectArg2);
  device_->SetTextureStageState(1, TextureStageState::kAlphaArg1, kTaCurrent);
  device_->SetTextureStageState(1, TextureStageState::kAlphaArg2, kTaTexture);
  device_->SetFVF(kFvfScreenVertex2UV);
  // The vertex alpha of 0x40 is the weight; the white colour is not used, since stage 0 selects
  // the texture.
  const ScreenVertex2UV v[4] = {{-0.5f, -0.5f, 0, 1, 0x40FFFFFFu, 0, 0, 0, 0},
                                {7.5f, -0.5f, 0, 1, 0x40FFFFFFu, 1, 0, 1, 0},
                                {7.5f, 7.5f, 0, 1, 0x40FFFFFFu, 1, 1, 1, 1},
                                {-0.5f, 7.5f, 0, 1, 0x40FFFFFFu, 0, 1, 0, 1}};
  const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  // Four vertices and six indices make the two triangles, taken straight from the arrays without
  // any buffer object.
  ASSERT_EQ(kOk, device_->DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 0, 4, 2, idx, Format::kIndex16, v,
                                                 sizeof(ScreenVertex2UV)));
  // A weight of 64/255 leaves 64 of the red base and 191 of the blue one over it, so the expected
  // pixel is 0xFF4000BF.
  const double a = 0x40 / 255.0;
  const uint32_t want = 0xFF000000u | (static_cast<uint32_t>(255 * a + 0.5) << 16) |
                        static_cast<uint32_t>(255 * (1 - a) + 0.5);
  EXPECT_TRUE(Near(want, At(ReadBack(), 3, 3)));
}

TEST_F(GlDeviceTest, AStageResultBeyondOneIsClampedBeforeTheNextStageTakesIt) {
  // Stage 0 adds the texture to the vertex colour (0xC0 + 0x80 goes beyond
  // one); stage 1 halves what it gets by modulating with a grey texture:
  // one halved, not 1.25 halved. A modulate stage that cannot leave the
  // range hands its product on as it is.
  const uint32_t texel = 0xFFC0C0C0u, grey = 0xFF808080u;
  TexturePtr t0 = MakeTexture(1, 1, Format::kA8R8G8B8, &texel, 4);
  TexturePtr t1 = MakeTexture(1, 1, Format::kA8R8G8B8, &grey, 4);
  device_->SetTexture(0, t0);
  device_->SetTexture(1, t1);
  device_->SetTextureStageState(1, TextureStageState::kColorOp, kTopModulate);
  device_->SetTextureStageState(1, TextureStageState::kColorArg1, kTaCurrent);
  device_->SetTextureStageState(1, TextureStageState::kColorArg2, kTaTexture);
  device_->SetTextureStageState(1, TextureStageState::kAlphaOp, kTopSelectArg1);
  device_->SetTextureStageState(1, TextureStageState::kAlphaArg1, kTaCurrent);
  device_->SetTextureStageState(1, TextureStageState::kAlphaArg2, kTaTexture);
  device_->SetFVF(kFvfScreenVertex2UV);
  // Drawn at 8 x 8 pixels with a vertex colour of half grey, the second operand of stage 0 in both
  // cases.
  const ScreenVertex2UV v[4] = {{-0.5f, -0.5f, 0, 1, 0xFF808080u, 0, 0, 0, 0},
                                {7.5f, -0.5f, 0, 1, 0xFF808080u, 1, 0, 1, 0},
                                {7.5f, 7.5f, 0, 1, 0xFF808080u, 1, 1, 1, 1},
                                {-0.5f, 7.5f, 0, 1, 0xFF808080u, 0, 1, 0, 1}};
  const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
  // Add: 0xC0 + 0x80 stops at 0xFF and is then halved to 0x80; without the stop it would be about
  // 0xA0. Modulate: 0xC0 halved is 0x60, halved again 0x30.
  const struct {
    const char* name;
    uint32_t op;
    uint32_t want;
  } cases[] = {{"add", kTopAdd, 0xFF808080u}, {"modulate", kTopModulate, 0xFF303030u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only stage 0 changes between the cases; stage 1 goes on modulating with the grey texture.
    StageOps(c.op, kTaTexture, kTaDiffuse, kTopSelectArg2, kTaTexture, kTaDiffuse);
    device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
    ASSERT_EQ(kOk, device_->DrawIndexedPrimitiveUP(PrimitiveType::kTriangleList, 0, 4, 2, idx, Format::kIndex16, v,
                                                   sizeof(ScreenVertex2UV)));
    EXPECT_TRUE(Near(c.want, At(ReadBack(), 3, 3), 1)) << std::hex << At(ReadBack(), 3, 3);
  }
}

TEST_F(GlDeviceTest, TransformedVerticesFollowTheMatricesWithYUp) {
  device_->SetFVF(kFvfSceneVertex);
  // With all three matrices at identity, the positions are clip coordinates: -1 to 1 across the
  // target, with y upwards.
  device_->SetTransform(TransformState::kWorld, Matrix::Identity());
  device_->SetTransform(TransformState::kView, Matrix::Identity());
  device_->SetTransform(TransformState::kProjection, Matrix::Identity());
  // The top half in clip space (+y up).
  const SceneVertex top[6] = {{-1, 1, 0.5f, 0xFFFFFFFFu, 0, 0}, {1, 1, 0.5f, 0xFFFFFFFFu, 0, 0},
                              {1, 0, 0.5f, 0xFFFFFFFFu, 0, 0},  {-1, 1, 0.5f, 0xFFFFFFFFu, 0, 0},
                              {1, 0, 0.5f, 0xFFFFFFFFu, 0, 0},  {-1, 0, 0.5f, 0xFFFFFFFFu, 0, 0}};
  ASSERT_EQ(kOk, device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 2, top, sizeof(SceneVertex)));
  // A translation by the world matrix (row vectors: the offset is row 3).
  Matrix shift;
  // Sets just the offset, so the default-built matrix has to be the identity. The x offset of 0.5
  // is a quarter of the clip width of 2, or 16 of the 64 pixels.
  shift.m[3][0] = 0.5f;
  device_->SetTransform(TransformState::kWorld, shift);
  const SceneVertex dot[3] = {{-1, -1, 0.5f, 0xFFFF0000u, 0, 0}, {-0.5f, -1, 0.5f, 0xFFFF0000u, 0, 0},
                              {-1, -0.5f, 0.5f, 0xFFFF0000u, 0, 0}};
  ASSERT_EQ(kOk, device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, dot, sizeof(SceneVertex)));
  const auto p = ReadBack();
  // Rows 5 and 30 lie in the top half and row 34 below the middle; a picture with y downwards
  // would swap them.
  EXPECT_EQ(0xFFFFFFFFu, At(p, 10, 5));
  EXPECT_EQ(0xFFFFFFFFu, At(p, 60, 30));
  EXPECT_EQ(0xFF000000u, At(p, 10, 34));
  EXPECT_EQ(0xFFFF0000u, At(p, 18, 62));  // moved right by a quarter of the width
  // The triangle's place before the shift must be empty, which shows that the world matrix moved
  // it.
  EXPECT_EQ(0xFF000000u, At(p, 2, 62));
}

TEST_F(GlDeviceTest, BuffersDrawThroughStreamsAndIndices) {
  VertexBufferPtr vb;
  IndexBufferPtr ib;
  // Room for 32 vertices of 28 bytes; the refused draw further down counts on that number.
  ASSERT_EQ(kOk, device_->CreateVertexBuffer(28 * 32, kUsageDynamic | kUsageWriteOnly, kFvfScreenVertex,
                                             Pool::kDefault, &vb));
  ASSERT_EQ(kOk, device_->CreateIndexBuffer(2 * 32, kUsageDynamic | kUsageWriteOnly, Format::kIndex16,
                                            Pool::kDefault, &ib));
  const auto quad = PixelQuad(2, 2, 6, 6, 0xFF00FFFFu);
  void* data = nullptr;
  // An offset and a size of 0 lock the whole buffer.
  ASSERT_EQ(kOk, vb->Lock(0, 0, &data, kLockDiscard));
  // Vertex 0 is left unwritten, so a draw that ignores the base or start vertex would take in the
  // wrong data.
  std::memcpy(static_cast<uint8_t*>(data) + 28, quad.data(), 6 * 28);  // one vertex in
  ASSERT_EQ(kOk, vb->Unlock());
  ASSERT_EQ(kOk, ib->Lock(0, 12, &data, kLockDiscard));
  const uint16_t idx[6] = {0, 1, 2, 3, 4, 5};
  std::memcpy(data, idx, 12);
  ASSERT_EQ(kOk, ib->Unlock());
  device_->SetStreamSource(0, vb, 0, 28);
  device_->SetIndices(ib);
  // The base vertex of 1 is added to each index, so indices 0 to 5 reach vertices 1 to 6, where
  // the quad was put.
  ASSERT_EQ(kOk, device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 1, 0, 6, 0, 2));
  ASSERT_EQ(kOk, device_->DrawPrimitive(PrimitiveType::kTriangleStrip, 1, 1));  // the first triangle again
  // An index past the buffer's vertices is refused, not drawn.
  const uint16_t bad[3] = {0, 1, 40};
  ASSERT_EQ(kOk, ib->Lock(0, 6, &data, 0));
  std::memcpy(data, bad, 6);
  ib->Unlock();
  // The index of 40 lies past the 32 vertices of the buffer. The draw must be turned down by the
  // device and must not reach GL.
  EXPECT_EQ(kErrInvalidCall, device_->DrawIndexedPrimitive(PrimitiveType::kTriangleList, 0, 0, 3, 0, 1));
  const auto p = ReadBack();
  EXPECT_EQ(0xFF00FFFFu, At(p, 3, 3));
  EXPECT_EQ(0xFF000000u, At(p, 7, 7));
}

TEST_F(GlDeviceTest, RepeatedDrawSparesStateCalls) {
  auto* gl_device = dynamic_cast<gl::GlDevice*>(device_.get());
  ASSERT_NE(nullptr, gl_device);
  const auto quad = PixelQuad(0, 0, 4, 4, 0xFFFFFFFFu);
  Draw(quad);
  // The first draw has set up all the state; counting starts after it, so the numbers below belong
  // to the repeated draw alone.
  gl_device->Cache().ResetCounters();
  Draw(quad);
  const uint64_t issued = gl_device->Cache().Issued();
  // Calls that would set what is already set are counted as skipped, so an identical draw must
  // show skips and hardly any calls issued.
  EXPECT_GT(gl_device->Cache().Skipped(), 5u);
  EXPECT_LE(issued, 2u);  // at most the stream buffer's rebinding
  device_->SetRenderState(RenderState::kAlphaBlendEnable, 1);
  gl_device->Cache().ResetCounters();
  Draw(quad);
  // Turning blending on has to cost at least one call more than the plain repeat, which proves
  // that the cache does not swallow real changes.
  EXPECT_GT(gl_device->Cache().Issued(), issued);
}

TEST_F(GlDeviceTest, ScreenshotOfTheBackBuffer) {
  // The left 32 of 64 columns are red and the rest stays black.
  Draw(PixelQuad(0, 0, 32, 64, 0xFFFF0000u));
  SurfacePtr back, half;
  ASSERT_EQ(kOk, device_->GetBackBuffer(&back));
  SurfaceDesc desc;
  back->GetDesc(&desc);
  EXPECT_EQ(Format::kX8R8G8B8, desc.format);
  ASSERT_EQ(kOk, device_->CreateOffscreenPlainSurface(desc.width / 2, desc.height / 2, desc.format, Pool::kDefault,
                                                      &half));
  // Shrinks the back buffer to half its size with a box filter. The edge between red and black
  // falls on an even column, so no pixel of the small picture mixes the two.
  ASSERT_EQ(kOk, LoadSurfaceFromSurface(*half, nullptr, *back, nullptr, kFilterCopyBox, 0));
  std::vector<uint8_t> png;
  ASSERT_EQ(kOk, SaveSurfaceToMemory(&png, ImageFileFormat::kPng, *half, nullptr));
  ImageRecord r;
  // The picture is saved as PNG and decoded again, so both directions of the image code are in the
  // path.
  ASSERT_TRUE(DecodeImage(png.data(), png.size(), &r));
  EXPECT_EQ(32u, r.width);
  EXPECT_EQ(Format::kX8R8G8B8, r.sourceFormat);
  uint32_t left, right;
  // Four bytes a pixel in row 0: pixel 3 comes from columns 6 and 7 of the back buffer, pixel 20
  // from columns 40 and 41, on either side of the edge. memcpy reads them without asking for
  // alignment.
  std::memcpy(&left, r.levels[0].bytes.data() + 4 * 3, 4);
  std::memcpy(&right, r.levels[0].bytes.data() + 4 * 20, 4);
  EXPECT_EQ(0xFFFF0000u, left);
  EXPECT_EQ(0xFF000000u, right);
}

// Uploads and read-backs act on the texture bound on the device's work
// unit; a draw that made another unit active in between must not send them
// to that unit's texture.
TEST_F(GlDeviceTest, AnUploadAfterADrawReachesItsOwnTexture) {
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg1, kTaTexture, kTaDiffuse);
  const uint32_t red[4] = {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u};
  const uint32_t blue[4] = {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
  TexturePtr a = MakeTexture(2, 2, Format::kA8R8G8B8, red, 8);
  TexturePtr b = MakeTexture(2, 2, Format::kA8R8G8B8, blue, 8);
  // Written once more, so the texture keeps its copy and rebinds nothing.
  LockedRect locked;
  // Nothing is written in this lock; taking and ending it is what makes the texture hold on to its
  // bytes.
  ASSERT_EQ(kOk, a->LockRect(0, &locked, nullptr, 0));
  ASSERT_EQ(kOk, a->UnlockRect(0));
  device_->SetTexture(0, b);
  // Binds and draws the other texture, which leaves the device with a different texture and unit
  // in use when the next upload comes.
  Draw(Quad(-0.5f, -0.5f, 3.5f, 3.5f, 0xFFFFFFFFu));
  ASSERT_EQ(kOk, a->LockRect(0, &locked, nullptr, 0));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch)[x] = 0xFF00FF00u;
  // The unlock sends the green texels to GL. If they went to the texture drawn last, the first
  // quad below would stay red and the second would turn green.
  ASSERT_EQ(kOk, a->UnlockRect(0));
  device_->SetTexture(0, a);
  Draw(Quad(9.5f, 9.5f, 13.5f, 13.5f, 0xFFFFFFFFu));
  device_->SetTexture(0, b);
  Draw(Quad(19.5f, 9.5f, 23.5f, 13.5f, 0xFFFFFFFFu));
  const auto p = ReadBack();
  EXPECT_EQ(0xFF00FF00u, At(p, 11, 11)) << "the texture written";
  EXPECT_EQ(0xFF0000FFu, At(p, 21, 11)) << "the texture drawn in between";
  device_->SetTexture(0, nullptr);
}

// The window's pixels after Present, row 0 at the top (read through the
// device's state cache so the device's own view of GL stays true).
std::vector<uint32_t> ReadWindow(gl::GlDevice& device, uint32_t width = kSize, uint32_t height = kSize) {
  gl::StateCache& cache = device.Cache();
  // Framebuffer 0 is the window itself, as opposed to the device's back buffer.
  cache.BindReadFramebuffer(0);
  // Leftover pack settings would shift the rows or write outside the vector, so all four are put
  // at their plain values before the read.
  cache.PixelStore(GL_PACK_ALIGNMENT, 4);
  cache.PixelStore(GL_PACK_ROW_LENGTH, 0);
  cache.PixelStore(GL_PACK_SKIP_PIXELS, 0);
  cache.PixelStore(GL_PACK_SKIP_ROWS, 0);
  std::vector<uint32_t> bottomUp(size_t{width} * height), topDown(size_t{width} * height);
  // BGRA bytes in memory form the same 0xAARRGGBB numbers as the device's pixels on a
  // little-endian machine.
  gl::glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_BGRA, GL_UNSIGNED_BYTE,
                   bottomUp.data());
  // GL gives the bottom row first, so row y is taken from row height - 1 - y: with 64 rows, row 0
  // comes from row 63.
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&topDown[size_t{y} * width], &bottomUp[size_t{height - 1 - y} * width], width * sizeof(uint32_t));
  return topDown;
}

// At the game's own window size, which is no power of two, a picture whose
// every pixel differs from its neighbours shows in the window exactly as
// drawn, on the first present and the next.
TEST(GlPresentTest, AtTheGameWindowSizeEveryPixelShowsAsDrawn) {
  // A window of its own size needs a system of its own, so this test does not use the fixture and
  // sets the state it needs itself.
  constexpr uint32_t kWidth = 1366, kHeight = 768;
  std::string why;
  auto system = CreateHeadlessGlSystem(kWidth, kHeight, &why);
  if (!system) GTEST_FAIL() << "no OpenGL 3.3 context here (" << why << ")";
  std::unique_ptr<Device> device;
  ASSERT_EQ(kOk, system->CreateDevice(0, kCreateHardwareVertexProcessing, PresentParameters{kWidth, kHeight}, &device));
  auto* glDevice = dynamic_cast<gl::GlDevice*>(device.get());
  ASSERT_NE(nullptr, glDevice);
  TexturePtr picture;
  ASSERT_EQ(kOk, device->CreateTexture(kWidth, kHeight, 1, 0, Format::kA8R8G8B8, Pool::kManaged, &picture));
  LockedRect locked;
  ASSERT_EQ(kOk, picture->LockRect(0, &locked, nullptr, 0));
  // Red mixes x and y while green is the low byte of x and blue that of y. A neighbour differs by
  // one in green or blue, so a shift by one pixel or a slight blur changes the colours.
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + size_t{y} * locked.pitch)[x] =
          0xFF000000u | ((x * 37u + y * 11u) & 0xFFu) << 16 | (x & 0xFFu) << 8 | (y & 0xFFu);
  ASSERT_EQ(kOk, picture->UnlockRect(0));
  device->SetRenderState(RenderState::kCullMode, kCullNone);
  device->SetRenderState(RenderState::kLighting, 0);
  device->SetFVF(kFvfScreenVertex);
  device->SetSamplerState(0, SamplerState::kMagFilter, kFilterPoint);
  device->SetSamplerState(0, SamplerState::kMinFilter, kFilterPoint);
  device->SetTextureStageState(0, TextureStageState::kColorOp, kTopSelectArg1);
  device->SetTextureStageState(0, TextureStageState::kColorArg1, kTaTexture);
  device->SetTextureStageState(0, TextureStageState::kAlphaOp, kTopSelectArg1);
  device->SetTextureStageState(0, TextureStageState::kAlphaArg1, kTaTexture);
  device->SetTexture(0, picture);
  // The quad runs from -0.5 to the size less 0.5, so the texels fall one to one on the pixels.
  const float r = kWidth - 0.5f, b = kHeight - 0.5f;
  const ScreenVertex quad[6] = {{-0.5f, b, 0, 1, 0xFFFFFFFFu, 0, 1}, {-0.5f, -0.5f, 0, 1, 0xFFFFFFFFu, 0, 0},
                                {r, b, 0, 1, 0xFFFFFFFFu, 1, 1},     {r, -0.5f, 0, 1, 0xFFFFFFFFu, 1, 0},
                                {r, b, 0, 1, 0xFFFFFFFFu, 1, 1},     {-0.5f, -0.5f, 0, 1, 0xFFFFFFFFu, 0, 0}};
  ASSERT_EQ(kOk, device->DrawPrimitiveUP(PrimitiveType::kTriangleList, 2, quad, sizeof(ScreenVertex)));
  device->SetTexture(0, nullptr);
  SurfacePtr back;
  ASSERT_EQ(kOk, device->GetBackBuffer(&back));
  std::vector<uint32_t> drawn;
  ASSERT_EQ(kOk, ReadSurfaceArgb(*back, &drawn, nullptr, nullptr));
  ASSERT_EQ(size_t{kWidth} * kHeight, drawn.size());
  // Makes sure that the picture was drawn right before it serves as the reference: at (5, 3) the
  // red is 185 + 33 = 218, which needs no cut to eight bits.
  ASSERT_EQ(0xFF000000u | (37u * 5 + 11u * 3) << 16 | 5u << 8 | 3u, 0xFF000000u | drawn[3 * kWidth + 5]);
  // Two presents in a row show that the first one leaves the back buffer and the state needed to
  // present intact.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_EQ(kOk, device->Present());
    const std::vector<uint32_t> shown = ReadWindow(*glDevice, kWidth, kHeight);
    // Wrong pixels are counted and the first is remembered, so a failure gives one message instead
    // of up to a million. Alpha is forced to 0xFF on both sides and so does not count.
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < shown.size(); ++i)
      if ((0xFF000000u | shown[i]) != (0xFF000000u | drawn[i]) && wrong++ == 0) first = i;
    EXPECT_EQ(0u, wrong) << "first at " << first % kWidth << ", " << first / kWidth;
  }
}

TEST_F(GlDeviceTest, PresentShowsTheBackBufferUprightAndLeavesDrawingAsItWas) {
  auto* gl_device = dynamic_cast<gl::GlDevice*>(device_.get());
  ASSERT_NE(nullptr, gl_device);
  // Same size: every pixel as drawn, row 0 at the top.
  Draw(PixelQuad(0, 0, 64, 4, 0xFF00FF00u));
  // Single pixels in the top left and bottom right corners, in different colours, and one inside
  // show a flip in either direction or a shift by one.
  Draw(PixelQuad(0, 0, 1, 1, 0xFFFF0000u));
  Draw(PixelQuad(63, 63, 64, 64, 0xFF0000FFu));
  Draw(PixelQuad(20, 30, 21, 31, 0xFF808080u));
  const std::vector<uint32_t> drawn = ReadBack();
  for (int frame = 0; frame < 2; ++frame) {
    ASSERT_EQ(kOk, device_->Present());
    const std::vector<uint32_t> shown = ReadWindow(*gl_device);
    // The back buffer was read once before the presents, and both frames shown must match that
    // reading.
    for (uint32_t i = 0; i < kSize * kSize; ++i)
      ASSERT_EQ(0xFF000000u | shown[i], 0xFF000000u | drawn[i]) << "pixel " << i % kSize << ", " << i / kSize;
  }
  EXPECT_EQ(0xFFFF0000u, At(drawn, 0, 0));
  // Drawing after a present lands where it did before.
  device_->Clear(kClearTarget, 0xFF000000u, 0, 0);
  // A present draws to the window with its own GL state; if some of it stayed behind, this small
  // square would be missing, moved or of another size.
  Draw(PixelQuad(10, 10, 12, 12, 0xFFFFFFFFu));
  const auto after = ReadBack();
  EXPECT_EQ(0xFFFFFFFFu, At(after, 10, 11));
  EXPECT_EQ(0xFF000000u, At(after, 9, 10));
  EXPECT_EQ(0xFF000000u, At(after, 12, 12));

  // The back buffer still reads back right after a textured draw.
  const uint32_t white[1] = {0xFFFFFFFFu};
  TexturePtr dot = MakeTexture(1, 1, Format::kA8R8G8B8, white, 4);
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg1, kTaTexture, kTaDiffuse);
  device_->SetTexture(0, dot);
  // The texture is still bound to stage 0 during this present, and the draw after it must sample
  // it as before.
  ASSERT_EQ(kOk, device_->Present());
  Draw(PixelQuad(30, 30, 31, 31, 0xFFFFFFFFu));
  device_->SetTexture(0, nullptr);
  const auto textured = ReadBack();
  EXPECT_EQ(0xFFFFFFFFu, At(textured, 30, 30));
  // Drawn before the present and still there: presenting does not wipe the back buffer.
  EXPECT_EQ(0xFFFFFFFFu, At(textured, 11, 10));

  // A smaller back buffer of another shape fills the window's width at its
  // own shape, scaled, still upright, with black bars above and below.
  ASSERT_EQ(kOk, device_->Reset(PresentParameters{32, 16}));
  // The reset has put the states back to their defaults, so culling and the vertex format are set
  // again before anything is drawn.
  device_->SetRenderState(RenderState::kCullMode, kCullNone);
  device_->SetFVF(kFvfScreenVertex);
  device_->Clear(kClearTarget, 0xFF0000FFu, 0, 0);
  Draw(PixelQuad(0, 0, 16, 16, 0xFFFF0000u));  // left half red, right half blue
  Draw(PixelQuad(0, 0, 32, 4, 0xFF00FF00u));   // the top quarter green
  ASSERT_EQ(kOk, device_->Present());
  // The window is still 64 x 64. A picture of 32 x 16 is doubled to 64 x 32, which leaves bars of
  // 16 rows: it takes up rows 16 to 47, and its green quarter rows 16 to 23.
  const std::vector<uint32_t> scaled = ReadWindow(*gl_device);
  // Window pixel (8, 40) is picture pixel (4, 12), in the red half, and (56, 40) is (28, 12), in
  // the blue one.
  EXPECT_TRUE(Near(0xFF000000u | At(scaled, 8, 40), 0xFFFF0000u));
  EXPECT_TRUE(Near(0xFF000000u | At(scaled, 56, 40), 0xFF0000FFu));
  EXPECT_TRUE(Near(0xFF000000u | At(scaled, 30, 20), 0xFF00FF00u)) << "the picture's top, below the bar";
  EXPECT_TRUE(Near(0xFF000000u | At(scaled, 30, 44), 0xFFFF0000u));
  for (const uint32_t y : {2u, 14u, 50u, 62u})
    EXPECT_EQ(0xFF000000u | At(scaled, 30, y), 0xFF000000u) << "the bar at row " << y;
}

// A reset to the same size keeps the back buffer's storage but not its
// picture: it starts black, as a new one does, with the default state.
TEST_F(GlDeviceTest, ResetToTheSameSizeStartsBlack) {
  device_->SetRenderState(RenderState::kCullMode, kCullNone);
  device_->SetFVF(kFvfScreenVertex);
  Draw(PixelQuad(0, 0, kSize, kSize, 0xFFFF0000u));
  // Confirms that the buffer is red before the reset; otherwise black afterwards would prove
  // nothing.
  ASSERT_EQ(0xFFFF0000u, At(ReadBack(), 5, 5));
  ASSERT_EQ(kOk, device_->Reset(PresentParameters{kSize, kSize}));
  const auto after = ReadBack();
  EXPECT_EQ(0xFF000000u, At(after, 5, 5));
  EXPECT_EQ(0xFF000000u, At(after, kSize - 1, kSize - 1));
  Viewport vp;
  device_->GetViewport(&vp);
  EXPECT_EQ(kSize, vp.width);
  // Set again because the reset returned them to the defaults. The small quad then proves that the
  // kept storage can still be drawn into.
  device_->SetRenderState(RenderState::kCullMode, kCullNone);
  device_->SetFVF(kFvfScreenVertex);
  Draw(PixelQuad(0, 0, 2, 2, 0xFF00FF00u));
  EXPECT_EQ(0xFF00FF00u, At(ReadBack(), 1, 1));
}

TEST_F(GlDeviceTest, LostDeviceSwitchAndReset) {
  // Makes the device act as lost. It answers lost first, then not reset, and works again after
  // Reset has succeeded.
  device_->Faults().LoseDevice(1);
  EXPECT_EQ(kErrDeviceLost, device_->TestCooperativeLevel());
  EXPECT_EQ(kErrDeviceLost, device_->Present());
  EXPECT_EQ(kErrDeviceNotReset, device_->TestCooperativeLevel());
  // The size changes with the reset, so the checks below show that the back buffer and the
  // viewport both follow the new 32 x 16.
  ASSERT_EQ(kOk, device_->Reset(PresentParameters{32, 16}));
  EXPECT_EQ(kOk, device_->TestCooperativeLevel());
  EXPECT_EQ(kOk, device_->Present());
  SurfacePtr back;
  device_->GetBackBuffer(&back);
  SurfaceDesc desc;
  back->GetDesc(&desc);
  EXPECT_EQ(32u, desc.width);
  EXPECT_EQ(16u, desc.height);
  Viewport vp;
  device_->GetViewport(&vp);
  EXPECT_EQ(32u, vp.width);
}

TEST(GlSystemTest, AnswersAdapterCapsAndModes) {
  std::string why;
  auto system = CreateHeadlessGlSystem(32, 32, &why);
  if (!system) GTEST_FAIL() << "no OpenGL 3.3 context here (" << why << ")";
  // The adapter's answers vary with the machine, so most checks here are lower bounds and not
  // fixed values.
  EXPECT_GE(system->GetAdapterCount(), 1u);
  AdapterIdentifier id;
  ASSERT_EQ(kOk, system->GetAdapterIdentifier(0, &id));
  EXPECT_FALSE(id.description.empty());
  EXPECT_EQ(kOk, system->CheckDeviceType(0, Format::kX8R8G8B8, Format::kUnknown, true));
  Caps caps;
  ASSERT_EQ(kOk, system->GetDeviceCaps(0, &caps));
  EXPECT_TRUE(caps.hwTransformAndLight);
  EXPECT_GE(caps.maxTextureWidth, 2048u);
  EXPECT_FALSE(caps.texturePow2);
  EXPECT_FALSE(caps.textureSquareOnly);
  EXPECT_EQ(3u, caps.pixelShaderMajor);
  DisplayMode desktop;
  ASSERT_EQ(kOk, system->GetAdapterDisplayMode(0, &desktop));
  EXPECT_GT(desktop.width, 0u);
  const uint32_t modes = system->GetAdapterModeCount(0, Format::kX8R8G8B8);
  EXPECT_GE(modes, 1u);
  DisplayMode mode;
  // Modes are numbered from 0, so modes - 1 is the last that can be asked for and modes itself
  // must fail.
  EXPECT_EQ(kOk, system->EnumAdapterModes(0, Format::kX8R8G8B8, modes - 1, &mode));
  EXPECT_NE(kOk, system->EnumAdapterModes(0, Format::kX8R8G8B8, modes, &mode));
  // One failure is ordered for creating a hardware device: that call fails and leaves the pointer
  // null, and asking for mixed processing next succeeds. A caller that falls back in this way can
  // be tested with it.
  system->Faults().FailNext(FaultPoint::kCreateDeviceHardware, 1);
  std::unique_ptr<Device> device;
  EXPECT_NE(kOk, system->CreateDevice(0, kCreateHardwareVertexProcessing, PresentParameters{16, 16}, &device));
  EXPECT_EQ(nullptr, device);
  EXPECT_EQ(kOk, system->CreateDevice(0, kCreateMixedVertexProcessing, PresentParameters{16, 16}, &device));
}

// While window frames are dropped, the back buffer keeps what it held, but
// a picture drawn into a render target is drawn, so the first frame drawn
// again can show it.
TEST_F(GlDeviceTest, DroppedWindowFramesLeaveTheBackBufferButDrawIntoTargets) {
  TexturePtr target;
  ASSERT_EQ(kOk, device_->CreateTexture(16, 8, 1, kUsageRenderTarget, Format::kA8R8G8B8, Pool::kDefault, &target));
  SurfacePtr surface, back;
  ASSERT_EQ(kOk, target->GetSurfaceLevel(0, &surface));
  ASSERT_EQ(kOk, device_->GetBackBuffer(&back));
  // Blue is put into the back buffer before the dropping starts; it is what must still be there
  // afterwards.
  device_->Clear(kClearTarget, 0xFF0000FFu, 0, 0);

  // A free function and not a setting of this device, so the test has to turn it off again before
  // it draws the frame that should show.
  SetWindowFramesDropped(true);
  ASSERT_EQ(kOk, device_->BeginScene());
  // A dropped call still answers kOk, so callers need not know that the frame is being left out.
  EXPECT_EQ(kOk, device_->Clear(kClearTarget, 0xFFFF0000u, 0, 0));
  Draw(PixelQuad(0, 0, 8, 8, 0xFFFFFF00u));
  // A draw the device refuses is still refused.
  EXPECT_EQ(kErrInvalidCall, device_->DrawPrimitiveUP(PrimitiveType::kTriangleList, 1, nullptr, sizeof(ScreenVertex)));
  // The choice follows the target bound at the time: this clear is carried out, and after the
  // switch back to the back buffer drawing is dropped again.
  ASSERT_EQ(kOk, device_->SetRenderTarget(surface));
  device_->Clear(kClearTarget, 0xFF00FF00u, 0, 0);
  ASSERT_EQ(kOk, device_->SetRenderTarget(back));
  ASSERT_EQ(kOk, device_->EndScene());
  EXPECT_EQ(kOk, device_->Present());
  EXPECT_EQ(0xFF0000FFu, At(ReadBack(), 4, 4)) << "nothing reached the back buffer";
  // Pixel (4, 4) lay under both the clear and the quad, this one under the clear alone, so the two
  // dropped calls are checked apart.
  EXPECT_EQ(0xFF0000FFu, At(ReadBack(), 40, 40));

  SetWindowFramesDropped(false);
  ASSERT_EQ(kOk, device_->BeginScene());
  device_->SetTexture(0, target);
  PointFilter();
  StageOps(kTopSelectArg1, kTaTexture, kTaDiffuse, kTopSelectArg1, kTaTexture, kTaDiffuse);
  // Shows the 16 x 8 target at its own size from (20, 30); green there can only come from the
  // clear done during the dropped frame.
  Draw(Quad(20 - 0.5f, 30 - 0.5f, 36 - 0.5f, 38 - 0.5f, 0xFFFFFFFFu));
  ASSERT_EQ(kOk, device_->EndScene());
  const auto p = ReadBack();
  EXPECT_EQ(0xFF00FF00u, At(p, 20, 30)) << "the target was drawn while the window's frames were dropped";
  // Away from the quad the blue from before the dropped frame is still there, since nothing has
  // cleared it since.
  EXPECT_EQ(0xFF0000FFu, At(p, 4, 4));
  device_->SetTexture(0, nullptr);
}


}  // namespace
}  // namespace platform::gfx
