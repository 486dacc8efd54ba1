// The glyph atlas texture: the 16-bit glyph pixels become A4R4G4B4 texels,
// each blit clears its whole cell first, and writes stay inside the atlas.

#include <gtest/gtest.h>

#include <vector>

#include "gfx_fixture.h"
#include "gfx/dx9_freetype_font_atlas.h"
#include "platform/gfx/gl/gl_texture.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

TEST(GlyphPixelTest, CoverageAndBrightnessKeepTheirTopFourBits) {
  struct Case {
    uint16_t in, out;
  } cases[] = {{0xFFFF, 0xFFFF}, {0x80FF, 0x8FFF}, {0xFF00, 0xF000}, {0x0000, 0x0000}, {0x1234, 0x1333}};
  for (const Case& c : cases) EXPECT_EQ(DX9FreetypeFontAtlas::ConvertPixel(c.in), c.out) << std::hex << c.in;
}

class FontAtlasTest : public RendererTest {
 protected:
  // The atlas texel at (x, y), read through a lock.
  uint16_t Texel(DX9FreetypeFontAtlas& atlas, int x, int y) {
    pg::LockedRect locked;
    EXPECT_EQ(atlas.GetTexture()->LockRect(0, &locked, nullptr, pg::kLockReadOnly), pg::kOk);
    const uint16_t v = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(locked.bits) +
                                                         static_cast<size_t>(y) * locked.pitch)[x];
    atlas.GetTexture()->UnlockRect(0);
    return v;
  }
};

TEST_F(FontAtlasTest, BlitsClearTheirCellAndStayInside) {
  Open();
  DX9FreetypeFontAtlas atlas;
  EXPECT_FALSE(atlas.LockAtlas());  // no texture yet
  ASSERT_TRUE(atlas.CreateAtlasTexture(32, 16));
  EXPECT_EQ(Texel(atlas, 5, 5), 0);
  DX9FreetypeFontAtlas::Cell cell{16, 0, 16, 16, 8, 8};
  std::vector<uint16_t> big(8 * 8, 0xFFFF);
  ASSERT_TRUE(atlas.LockAtlas());
  // Baseline 4, offset (2, 4): the glyph's top row lands on cell row 0.
  ASSERT_TRUE(atlas.BlitGlyph(cell, big.data(), 8, 8, 2, 4, 4));
  EXPECT_TRUE(atlas.UnlockAtlas());
  EXPECT_EQ(Texel(atlas, 18, 0), 0xFFFF);
  EXPECT_EQ(Texel(atlas, 25, 7), 0xFFFF);
  EXPECT_EQ(Texel(atlas, 26, 7), 0);
  // A smaller glyph leaves nothing of the bigger one.
  std::vector<uint16_t> small(2 * 2, 0x80FF);
  ASSERT_TRUE(atlas.LockAtlas());
  ASSERT_TRUE(atlas.BlitGlyph(cell, small.data(), 2, 2, 0, 4, 4));
  atlas.UnlockAtlas();
  EXPECT_EQ(Texel(atlas, 16, 0), 0x8FFF);
  EXPECT_EQ(Texel(atlas, 25, 7), 0);
  // Rows below the atlas and columns past it are not written.
  ASSERT_TRUE(atlas.LockAtlas());
  EXPECT_TRUE(atlas.BlitGlyph(cell, big.data(), 8, 8, 12, -10, 4));
  atlas.UnlockAtlas();
  EXPECT_EQ(Texel(atlas, 31, 15), 0xFFFF);
  EXPECT_EQ(Texel(atlas, 0, 15), 0);
  // Binding sets stage 0 and turns stage 1 off.
  atlas.BindAtlas();
  EXPECT_EQ(graphics_->Device()->GetTexture(0), atlas.GetTexture());
  EXPECT_EQ(graphics_->Device()->GetTextureStageState(1, pg::TextureStageState::kColorOp),
            static_cast<uint32_t>(pg::kTopDisable));
  EXPECT_TRUE(atlas.ReleaseAtlasTexture());
  EXPECT_FALSE(atlas.BlitGlyph(cell, big.data(), 8, 8, 0, 0, 0));
}

// Each batch sends only the texels it wrote to the GPU; what the GPU holds
// must still match the atlas's own copy after glyphs are replaced.
TEST_F(FontAtlasTest, TheGpuCopyFollowsEveryBatch) {
  OpenGl(64, 64);
  DX9FreetypeFontAtlas atlas;
  ASSERT_TRUE(atlas.CreateAtlasTexture(64, 32));
  auto* texture = dynamic_cast<pg::gl::GlTexture*>(atlas.GetTexture().get());
  ASSERT_NE(texture, nullptr);
  const DX9FreetypeFontAtlas::Cell a{0, 0, 16, 16, 8, 8}, b{32, 16, 16, 16, 8, 8};
  const std::vector<uint16_t> big(20 * 12, 0xFFFF), other(6 * 4, 0x80FF), small(2 * 2, 0x4477);
  struct Blit {
    const DX9FreetypeFontAtlas::Cell* cell;
    const std::vector<uint16_t>* pixels;
    int32_t width, height, xOffset, yOffset;
  };
  // A glyph wider than its cell, one in another row, then a small glyph
  // over the first, whose clearing alone changes most of that cell.
  const Blit batches[][2] = {{{&a, &big, 20, 12, 1, 2}, {nullptr, nullptr, 0, 0, 0, 0}},
                             {{&b, &other, 6, 4, 3, 1}, {nullptr, nullptr, 0, 0, 0, 0}},
                             {{&a, &small, 2, 2, 0, 0}, {&b, nullptr, 0, 0, 0, 0}}};
  for (const auto& batch : batches) {
    ASSERT_TRUE(atlas.LockAtlas());
    for (const Blit& blit : batch) {
      if (!blit.cell) continue;
      ASSERT_TRUE(atlas.BlitGlyph(*blit.cell, blit.pixels ? blit.pixels->data() : nullptr, blit.width, blit.height,
                                  blit.xOffset, blit.yOffset, 4));
    }
    atlas.UnlockAtlas();
    pg::cpu::PixelStore& copy = texture->Store(0);
    ASSERT_TRUE(copy.HasBytes());
    const std::vector<uint8_t> expected(copy.Bytes(), copy.Bytes() + copy.ByteSize());
    copy.Free();  // what follows reads the GPU's texels
    std::vector<uint8_t> gpu(expected.size());
    ASSERT_EQ(texture->ReadLevel(0, gpu.data()), pg::kOk);
    for (size_t i = 0; i < gpu.size(); i += 2)
      ASSERT_EQ(gpu[i] | gpu[i + 1] << 8, expected[i] | expected[i + 1] << 8)
          << "texel " << (i / 2) % 64 << ", " << (i / 2) / 64 << " after batch " << (&batch - batches);
  }
  // The small glyph's texel, as a check that the comparison saw glyphs.
  std::vector<uint16_t> last(64 * 32);
  ASSERT_EQ(texture->ReadLevel(0, reinterpret_cast<uint8_t*>(last.data())), pg::kOk);
  EXPECT_EQ(last[4 * 64 + 1], 0x4777);
  EXPECT_EQ(last[4 * 64 + 18], 0xFFFF);  // the wide glyph past its cell
}

TEST_F(FontAtlasTest, AFailedCreationIsLogged) {
  Open();
  Device().Faults().FailNext(pg::FaultPoint::kCreateTexture, 1);
  testing_util::LogCapture log;
  DX9FreetypeFontAtlas atlas;
  EXPECT_FALSE(atlas.CreateAtlasTexture(64, 64));
  EXPECT_TRUE(log.Contains("Unable to create Font texture : "));
  EXPECT_FALSE(atlas.HasTexture());
}

}  // namespace
