// Text through the real OpenGL path, headless (SDL_VIDEODRIVER=offscreen):
// a line of an outline font (DejaVu Sans through FreeType, its glyphs in the
// A4R4G4B4 atlas texture) and a line of the sample game's bitmap title font
// (with a switch to its alternative image), read back and compared with the
// picture they must give, within a small tolerance. Set PZ_UPDATE_GOLDEN=1
// to write the picture anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"
#include "ui/fonts/bitmap_font.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui_fixture.h"

namespace {

namespace pg = platform::gfx;
using Picture = std::vector<uint32_t>;

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 64;
constexpr uint32_t kGround = 0xFF203040u;

const std::filesystem::path kGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/text_lines.png";

bool ReadPng(const std::filesystem::path& path, Picture& out) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  pg::ImageRecord record;
  if (bytes.empty() || !pg::DecodeImage(bytes.data(), bytes.size(), &record, {})) return false;
  if (record.width != static_cast<uint32_t>(kWidth) || record.height != static_cast<uint32_t>(kHeight)) return false;
  out.assign(static_cast<size_t>(kWidth) * kHeight, 0);
  for (int32_t y = 0; y < kHeight; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * kWidth], record.levels[0].bytes.data() + y * record.levels[0].pitch,
                kWidth * 4);
  return true;
}

void WritePng(const std::filesystem::path& path, const Picture& pixels) {
  Picture opaque = pixels;
  for (uint32_t& p : opaque) p |= 0xFF000000u;
  std::vector<uint8_t> png;
  pg::EncodePng(opaque.data(), kWidth, kHeight, kWidth * 4, true, &png);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                              static_cast<std::streamsize>(png.size()));
}

::testing::AssertionResult Matches(const Picture& got, const Picture& want, int tolerance) {
  int misses = 0;
  std::string report;
  for (size_t i = 0; i < want.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = (got[i] >> shift) & 0xFF, b = (want[i] >> shift) & 0xFF;
      if (std::abs(a - b) > tolerance) {
        if (misses++ < 5)
          report += " (" + std::to_string(i % kWidth) + "," + std::to_string(i / kWidth) + ")";
        break;
      }
    }
  if (misses) return ::testing::AssertionFailure() << misses << " pixels differ:" << report;
  return ::testing::AssertionSuccess();
}

// The brightness of a pixel, 0 to 255.
int Luma(uint32_t p) { return static_cast<int>(((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10; }

class TextGoldenTest : public ui_test::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    std::string why;
    auto system = pg::CreateHeadlessGlSystem(kWidth, kHeight, &why);
    // A run without OpenGL cannot show text: that is a failure, not a skip.
    ASSERT_TRUE(system) << "no OpenGL 3.3 context (" << why << "); run with SDL_VIDEODRIVER=offscreen";
    host_.baseWidth = kWidth;
    host_.baseHeight = kHeight;
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(kWidth, kHeight, false));
    // The title font's files, from the sample data.
    const std::filesystem::path data = PZ_SOURCE_DATA;
    std::filesystem::create_directories("fonts");
    for (const char* name : {"fonts/title.lua", "fonts/title.png", "fonts/title_alt.png"})
      std::filesystem::copy_file(data / name, name, std::filesystem::copy_options::overwrite_existing);
  }

  Picture Frame(const std::function<void()>& draw) {
    Dx9Graphics& g = *graphics_;
    EXPECT_TRUE(g.BeginScene());
    g.ResetRenderStates();
    g.Clear(kGround, 0.0f, 0, 1, false, false);
    g.SetFiltering(true);
    draw();
    g.EndScene();
    pg::SurfacePtr back;
    EXPECT_EQ(g.Device()->GetBackBuffer(&back), pg::kOk);
    Picture pixels;
    EXPECT_EQ(pg::ReadSurfaceArgb(*back, &pixels, nullptr, nullptr), pg::kOk);
    EXPECT_TRUE(g.Present());
    return pixels;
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
    WritePng(kGolden, got);
    GTEST_SUCCEED() << "wrote " << kGolden;
    return;
  }
  Picture want;
  ASSERT_TRUE(ReadPng(kGolden, want)) << "missing golden picture " << kGolden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  EXPECT_TRUE(Matches(got, want, 12));
}

}  // namespace
