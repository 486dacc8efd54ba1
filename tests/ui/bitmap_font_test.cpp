// Bitmap fonts: the font file's globals and glyph records (good, broken,
// without image, odd records), the alternative image the vertical bar
// switches to, device loss, and the sample game's own title font.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "gfx/image.h"
#include "platform/gfx/image/image_file.h"
#include "ui/fonts/bitmap_font.h"
#include "ui_fixture.h"

namespace {

using ui_test::FontTest;

// Writes font files and images under relative paths, loads them with BitmapFont::Setup, and checks
// the glyph records, the measured sizes and the draws recorded by the test device. The fixture
// opens an 800 by 600 screen and writes one shared font with its normal and alternative image
// before each test; single tests add their own variants. Measured sizes are fractions of the
// screen, so they are multiplied back to compare pixels. The device's record has to be cleared
// before a draw whose calls are counted.
void WritePng(const std::string& path, uint32_t w, uint32_t h, uint32_t colour) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, colour);
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), w, h, w * 4, true, &png);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // font reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                              static_cast<std::streamsize>(png.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each record covers one case: a Glyph beside a conflicting GlyphID (66 is "B"), a repeated
// character, a number alone, no character at all, an entry that isn't a table, a letter beyond
// ASCII, and a space.
const char* kGoodFont = R"(
Offset = 4
PreOffset = 2
Img = "fonts/glyphs.png"
AltImg = "fonts/glyphs_alt.png"
Font = {
  { Glyph = "A", GlyphID = 66, x = 32, y = 0, w = 16, h = 20, Offset = 1, PreOffset = -1, u1 = 30, v1 = 2, u2 = 50, v2 = 26 },
  { Glyph = "A", x = 0, y = 0, w = 99, h = 20 },
  { GlyphID = 0x3042, x = 64, y = 20, w = 20, h = 18 },
  { x = 0, y = 0, w = 5, h = 30 },
  "not a record",
  { Glyph = "é", x = 96, y = 0, w = 8, h = 20 },
  { Glyph = " ", x = 120, y = 0, w = 6, h = 20 },
}
)";

class BitmapFontTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    Open(800, 600);
    WritePng("fonts/glyphs.png", 256, 128, 0xFFFFFFFFu);
    WritePng("fonts/glyphs_alt.png", 256, 128, 0xFFFF0000u);
    WriteText("fonts/good.lua", kGoodFont);
  }
  // Constructed with the fixture, so it exists before SetUp writes its files, and it lasts until
  // after TearDown.
  gfx_test::WorkingFolder folder_;
};

TEST_F(BitmapFontTest, GlyphRecordsComeFromTheFile) {
  BitmapFont font("Title");
  ASSERT_TRUE(font.Setup("fonts/good.lua", 0, 0, false, false, 0));
  EXPECT_EQ(font.GetLineSpacing(), 4);
  EXPECT_EQ(font.GetLinePreOffset(), 2);
  EXPECT_EQ(font.GetTextureWidth(), 256);
  EXPECT_EQ(font.GetTextureHeight(), 128);
  // The string wins over the number; the second record of a code is dropped.
  EXPECT_EQ(font.GetGlyph(u'B'), nullptr);
  const FontGlyph* a = font.GetGlyph(u'A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width, 16);
  EXPECT_EQ(a->offset, 1);
  EXPECT_EQ(a->preOffset, -1);
  // Texture coordinates are pixels divided by the 256 x 128 image: 32 / 256 = 0.125, 16 / 256 =
  // 0.0625 and 20 / 128 = 0.15625.
  EXPECT_FLOAT_EQ(a->u, 0.125f);
  EXPECT_FLOAT_EQ(a->v, 0.0f);
  EXPECT_FLOAT_EQ(a->du, 0.0625f);
  EXPECT_FLOAT_EQ(a->dv, 0.15625f);
  // The cell comes from u1 to v2 and may be larger than the glyph: 50 - 30 = 20 wide and 26 - 2 =
  // 24 high.
  EXPECT_EQ(a->cellX, 30);
  EXPECT_EQ(a->cellWidth, 20);
  EXPECT_EQ(a->cellHeight, 24);
  EXPECT_FALSE(a->pending);
  ASSERT_NE(font.GetGlyph(0x3042), nullptr) << "GlyphID names characters beyond ASCII";
  // A record without a character adds nothing but its height counts.
  EXPECT_EQ(font.GetHeight(), 30);
  // A string's first byte is the code, sign-extended: UTF-8 letters do not match.
  EXPECT_EQ(font.GetGlyph(u'\u00E9'), nullptr);
  // The letter is stored as the bytes C3 A9; the first, negative as a signed char, widens to
  // 0xFFC3.
  EXPECT_NE(font.GetGlyph(static_cast<char16_t>(0xFFC3)), nullptr);
  // A character the font lacks takes no room and draws nothing.
  math::Vec2 at, with, without;
  font.MeasureTextW(u"A#A", {1.0f, 1.0f}, &at, &with, 0, nullptr);
  font.MeasureTextW(u"AA", {1.0f, 1.0f}, &at, &without, 0, nullptr);
  EXPECT_FLOAT_EQ(with.x, without.x);
  Device().ClearRecord();
  font.DrawTextW(u"A#A", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  // Six vertices for each "A"; the "#" adds none.
  EXPECT_EQ(AllVertices().size(), 12u);
  // Lines are the height plus the spacing apart.
  math::Vec2 size;
  font.MeasureTextW(u"A\nA", {1.0f, 1.0f}, &at, &size, 0, nullptr);
  // Multiplying by 600 gives pixels. The step from line to line is 34: the font's height of 30
  // plus its Offset of 4.
  EXPECT_FLOAT_EQ(size.y * 600.0f, 34.0f + 20.0f + 1.0f);
}

TEST_F(BitmapFontTest, TheVerticalBarSwitchesImages) {
  BitmapFont font("Title");
  ASSERT_TRUE(font.Setup("fonts/good.lua", 0, 0, false, false, 0));
  ASSERT_NE(font.GetAltImage(), nullptr);
  Device().ClearRecord();
  font.DrawTextW(u"A|A", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_NE(Draws()[0].state.texture[0], Draws()[1].state.texture[0]);
  EXPECT_NE(Draws()[1].state.texture[0], 0u);
  // Without an alternative image the bar changes nothing visible.
  WriteText("fonts/plain.lua", "Img = 'fonts/glyphs.png'\nFont = { { Glyph = 'A', x = 0, y = 0, w = 8, h = 8 } }\n");
  BitmapFont plain("Plain");
  ASSERT_TRUE(plain.Setup("fonts/plain.lua", 0, 0, false, false, 0));
  Device().ClearRecord();
  plain.DrawTextW(u"A|A", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  // The bar still splits the text into two draws, but both use the one image.
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[0].state.texture[0], Draws()[1].state.texture[0]);
}

TEST_F(BitmapFontTest, BrokenOrImagelessFilesLeaveAFontThatDrawsNothing) {
  // 200 characters end inside the first glyph record, leaving its braces open, so the Lua file
  // can't be parsed.
  WriteText("fonts/truncated.lua", std::string(kGoodFont).substr(0, 200));
  WriteText("fonts/noimage.lua", "Font = { { Glyph = 'A', x = 0, y = 0, w = 8, h = 8 } }\n");
  WriteText("fonts/badimage.lua", "Img = 'fonts/none.png'\nFont = { { Glyph = 'A', w = 8, h = 8 } }\n");
  WriteText("fonts/notable.lua", "Img = 'fonts/glyphs.png'\nFont = 7\n");
  struct Case {
    const char* file;
    bool loads;
    const char* logged;
  } cases[] = {
      {"fonts/truncated.lua", false, "Unable to load font file fonts/truncated.lua!"},
      {"fonts/missing.lua", false, "Unable to load font file fonts/missing.lua!"},
      {"fonts/noimage.lua", false, nullptr},
      {"fonts/badimage.lua", false, nullptr},
      {"fonts/notable.lua", true, nullptr},
  };
  for (const Case& c : cases) {
    testing_util::LogCapture log;
    BitmapFont font("Broken");
    EXPECT_EQ(font.Setup(c.file, 0, 0, false, false, 0), c.loads) << c.file;
    // A null message means the case makes no claim about the log.
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged, MSG_ERROR)) << c.file;
    }
    EXPECT_EQ(font.GetGlyph(u'A'), nullptr) << c.file;
    // The bar's glyph is there even after a failed Setup, so GetGlyph is not null for every code
    // on a broken font.
    EXPECT_NE(font.GetGlyph(u'|'), nullptr) << "the control glyphs stay";
    Device().ClearRecord();
    font.DrawTextW(u"AAA", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
    EXPECT_TRUE(Draws().empty()) << c.file;
  }
}

TEST_F(BitmapFontTest, RestoreReadsTheFileAgain) {
  BitmapFont font("Title");
  ASSERT_TRUE(font.Setup("fonts/good.lua", 0, 0, false, false, 0));
  font.ReleaseDeviceObjects();
  // The appended line runs after the first assignment to Offset, so a fresh read gives 7 where the
  // values already loaded would give 4.
  WriteText("fonts/good.lua", std::string(kGoodFont) + "Offset = 7\n");
  font.Restore();
  EXPECT_EQ(font.GetLineSpacing(), 7);
  // Restore adds to the glyphs already held: a record whose code is present is skipped, so changed
  // glyph sizes in the file would not show here.
  EXPECT_EQ(font.GetGlyph(u'A')->width, 16) << "records of codes present are dropped";
  Device().ClearRecord();
  font.DrawTextW(u"A", {0.0f, 0.0f}, {0.5f, 0.5f}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(BitmapFontTest, TheSampleGamesTitleFontLoads) {
  const std::filesystem::path data = PZ_SOURCE_DATA;
  for (const char* name : {"fonts/title.lua", "fonts/title.png", "fonts/title_alt.png"}) {
    std::filesystem::create_directories("fonts");
    std::filesystem::copy_file(data / name, name, std::filesystem::copy_options::overwrite_existing);
  }
  testing_util::LogCapture log;
  BitmapFont font("Title");
  ASSERT_TRUE(font.Setup("fonts/title.lua", 0, 0, false, false, 0));
  EXPECT_FALSE(log.Contains("Unable"));
  // The printable ASCII characters but the vertical bar.
  for (char16_t c = 32; c < 127; ++c) {
    if (c == u'|') continue;
    const FontGlyph* g = font.GetGlyph(c);
    ASSERT_NE(g, nullptr) << static_cast<int>(c);
    EXPECT_GT(g->width, 0);
    EXPECT_EQ(g->height, font.GetHeight());
  }
  EXPECT_NE(font.GetAltImage(), nullptr);
  Device().ClearRecord();
  font.DrawText("The Lighthouse Keeper's Secret", {0.1f, 0.1f}, {0.8f, 0.2f}, 0, 0xFFFFFFFFu);
  ASSERT_EQ(Draws().size(), 1u);
  // The title has 30 characters including its spaces, and each one, space or not, makes a quad of
  // six vertices. They share one image, hence the single draw.
  EXPECT_EQ(Draws()[0].vertexCount, 30u * 6u);
}

}  // namespace
