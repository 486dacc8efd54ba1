// Text through the real OpenGL path, headless (SDL_VIDEODRIVER=offscreen):
// a line of an outline font (DejaVu Sans through FreeType, its glyphs in the
// A4R4G4B4 atlas texture) and a line of the sample game's bitmap title font
// (with a switch to its alternative image), read back and compared with the
// picture they must give, within a small tolerance. Set PZ_UPDATE_GOLDEN=1
// to write the picture anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gfx/golden_picture.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui_fixture.h"

namespace {

using Picture = gfx_test::Picture;

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 64;
constexpr uint32_t kGround = 0xFF203040u;

const std::filesystem::path kGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/text_lines.png";

// The brightness of a pixel, 0 to 255.
int Luma(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10; }

class TextGoldenTest : public ui_test::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    OpenGl(kWidth, kHeight);
    // The title font's files, from the sample data.
    const std::filesystem::path data = PZ_SOURCE_DATA;
    std::filesystem::create_directories("fonts");
    for (const char* name : {"fonts/title.lua", "fonts/title.png", "fonts/title_alt.png"})
      std::filesystem::copy_file(data / name, name, std::filesystem::copy_options::overwrite_existing);
  }

  // One frame on the ground colour, drawn filtered, read back.
  Picture Frame(const std::function<void()>& draw) {
    return DrawFrame(kGround, [&] {
      graphics_->SetFiltering(true);
      draw();
    });
  }

  gfx_test::WorkingFolder folder_;
};

TEST_F(TextGoldenTest, AnOutlineFontLineAndABitmapFontLine) {
  DX9FreetypeFont outline("Golden");
  outline.Setup("DejaVuSans", 0, 16, false, false, 500);
  ASSERT_TRUE(outline.Load("DejaVuSans", 0, 16, 500, 0, false));
  BitmapFont title("Title");
  ASSERT_TRUE(title.Setup("fonts/title.lua", 0, 0, false, false, 0));
  const float px = 1.0f / kWidth, py = 1.0f / kHeight;
  float outlineRight = 0.0f, outlineBottom = 0.0f;
  const Picture got = Frame([&]() {
    outline.DrawText("Fonts & Text: éß", {2.0f * px, 2.0f * py}, {1.0f, 0.5f}, 0, 0xFFFFFFFFu);
    outlineRight = outline.GetBoundsRight();
    outlineBottom = outline.GetBoundsBottom();
    // The bar switches the rest of the line to the gold image.
    title.DrawText("Keeper|Lamp", {2.0f * px, 24.0f * py}, {1.0f, 0.6f}, 0, 0xFFFFFFFFu);
  });

  // What any faithful drawing shows: white ink of the outline font inside
  // its drawn bounds and nowhere right of them on its rows; the title's
  // cream letters, its gold ones and their dark outline.
  int ink = 0, strayInk = 0;
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const int l = Luma(got[static_cast<size_t>(y) * kWidth + x]);
      if (l > 200) {
        ++ink;
        if (x > static_cast<int32_t>(outlineRight) + 1 || y > static_cast<int32_t>(outlineBottom) + 1) ++strayInk;
      }
    }
  EXPECT_GT(ink, 60);
  EXPECT_EQ(strayInk, 0);
  int cream = 0, gold = 0, dark = 0;
  for (int32_t y = 24; y < kHeight; ++y)
    for (int32_t x = 0; x < kWidth; ++x) {
      const uint32_t p = got[static_cast<size_t>(y) * kWidth + x] & 0xFFFFFF;
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (r > 220 && g > 210 && b > 180) ++cream;
      if (r > 220 && g > 170 && g < 210 && b < 110) ++gold;
      if (r < 60 && g < 45 && b < 40) ++dark;
    }
  EXPECT_GT(cream, 40) << "Keeper in the main image";
  EXPECT_GT(gold, 40) << "Lamp in the alternative image";
  EXPECT_GT(dark, 40) << "the letters' outline";

  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfx_test::WritePicture(kGolden, kWidth, kHeight, got));
    GTEST_SUCCEED() << "wrote " << kGolden;
    return;
  }
  Picture want;
  ASSERT_TRUE(gfx_test::ReadPicture(kGolden, kWidth, kHeight, want))
      << "missing golden picture " << kGolden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kWidth, 12));
}

}  // namespace
