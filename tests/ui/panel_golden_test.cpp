// The sample game's loading panel through the real OpenGL path, headless
// (SDL_VIDEODRIVER=offscreen): "ui/loading.ui" with the sprites of
// "ui_img/loadingsprites.lua" and DejaVu Sans as the UI's small font, drawn
// on a 683 x 384 screen; the panel's part of the picture is read back and
// compared with the picture it must give, within a small tolerance. Set
// PZ_UPDATE_GOLDEN=1 to write the picture anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace panel_golden_test {

namespace pg = platform::gfx;
using Picture = std::vector<uint32_t>;

constexpr int32_t kWidth = 683;
constexpr int32_t kHeight = 384;
// The panel's part of the screen: its plate spans x 0.2..0.74, y 0.87..0.98.
constexpr int32_t kLeft = 130, kTop = 328, kCropWidth = 384, kCropHeight = 52;
constexpr uint32_t kGround = 0xFF1C3A5Eu;

const std::filesystem::path kGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/loading_panel.png";

bool ReadPng(const std::filesystem::path& path, Picture& out) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  pg::ImageRecord record;
  if (bytes.empty() || !pg::DecodeImage(bytes.data(), bytes.size(), &record, {})) return false;
  if (record.width != static_cast<uint32_t>(kCropWidth) || record.height != static_cast<uint32_t>(kCropHeight))
    return false;
  out.assign(static_cast<size_t>(kCropWidth) * kCropHeight, 0);
  for (int32_t y = 0; y < kCropHeight; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * kCropWidth], record.levels[0].bytes.data() + y * record.levels[0].pitch,
                kCropWidth * 4);
  return true;
}

void WritePng(const std::filesystem::path& path, const Picture& pixels) {
  Picture opaque = pixels;
  for (uint32_t& p : opaque) p |= 0xFF000000u;
  std::vector<uint8_t> png;
  pg::EncodePng(opaque.data(), kCropWidth, kCropHeight, kCropWidth * 4, true, &png);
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
          report += " (" + std::to_string(i % kCropWidth) + "," + std::to_string(i / kCropWidth) + ")";
        break;
      }
    }
  if (misses) return ::testing::AssertionFailure() << misses << " pixels differ:" << report;
  return ::testing::AssertionSuccess();
}

bool Near(uint32_t got, uint32_t want, int tolerance = 8) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

class PanelGoldenTest : public ui_test::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    std::string why;
    auto system = pg::CreateHeadlessGlSystem(kWidth, kHeight, &why);
    // A run without OpenGL cannot show the panel: that is a failure, not a skip.
    ASSERT_TRUE(system) << "no OpenGL 3.3 context (" << why << "); run with SDL_VIDEODRIVER=offscreen";
    host_.baseWidth = kWidth;
    host_.baseHeight = kHeight;
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(kWidth, kHeight, false));
    // The panel and its pictures, from the sample data.
    const std::filesystem::path data = PZ_SOURCE_DATA;
    for (const char* name : {"ui/loading.ui", "ui_img/loadingsprites.lua", "ui_img/bar.png", "ui_img/button_off.png",
                             "ui_img/button_over.png", "ui_img/button_down.png", "ui_img/lamp_glow.png"}) {
      std::filesystem::create_directories(std::filesystem::path(name).parent_path());
      std::filesystem::copy_file(data / name, name, std::filesystem::copy_options::overwrite_existing);
    }
    ResetUI();
  }
  void TearDown() override {
    ResetUI();
    FontTest::TearDown();
  }
  static void ResetUI() {
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    input::Mouse::Instance().ResetState();
  }

  Picture Frame() {
    Dx9Graphics& g = *graphics_;
    EXPECT_TRUE(g.BeginScene());
    g.ResetRenderStates();
    g.Clear(kGround, 0.0f, 0, 1, false, false);
    g.SetFiltering(true);
    ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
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

TEST_F(PanelGoldenTest, TheLoadingPanel) {
  Graphics::SetFontFactory(&DX9FreetypeFont::Create);
  FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0);
  ui_test::Texts texts{{"UI_HINT", u"Find the keeper's lamp"}, {"UI_PLAY", u"Play"}, {"UI_OPTIONS", u"Options"}};
  ASSERT_TRUE(ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true));
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/loading.ui");
  ASSERT_NE(panel, nullptr);
  ui::UIManager::Instance().Tick(0.0f);
  const Picture screen = Frame();
  ASSERT_EQ(screen.size(), static_cast<size_t>(kWidth) * kHeight);
  auto at = [&](float x, float y) {
    return screen[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFF;
  };

  // What any faithful drawing shows: the frame's colour outside the panel,
  // the translucent plate, the two rust buttons, the lamp's glow and white
  // text on the buttons.
  EXPECT_TRUE(Near(at(0.1f, 0.9f), kGround & 0xFFFFFF)) << "outside the panel";
  EXPECT_TRUE(Near(at(0.597f, 0.93f), 0x182A3Cu)) << "the plate between the buttons";
  EXPECT_TRUE(Near(at(0.48f, 0.90f), 0x8C4A2Au)) << "the play button";
  EXPECT_TRUE(Near(at(0.612f, 0.945f), 0x8C4A2Au)) << "the options button";
  EXPECT_TRUE(Near(at(0.2355f, 0.9242f), 0xF2C14Eu)) << "the lamp's glow";
  int ink = 0;
  for (int32_t y = static_cast<int32_t>(0.89f * kHeight); y < static_cast<int32_t>(0.96f * kHeight); ++y)
    for (int32_t x = static_cast<int32_t>(0.47f * kWidth); x < static_cast<int32_t>(0.59f * kWidth); ++x) {
      const uint32_t p = screen[static_cast<size_t>(y) * kWidth + x];
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++ink;
    }
  EXPECT_GT(ink, 10) << "the play button's text";

  Picture got(static_cast<size_t>(kCropWidth) * kCropHeight);
  for (int32_t y = 0; y < kCropHeight; ++y)
    std::memcpy(&got[static_cast<size_t>(y) * kCropWidth], &screen[static_cast<size_t>(kTop + y) * kWidth + kLeft],
                kCropWidth * 4);
  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    WritePng(kGolden, got);
    GTEST_SUCCEED() << "wrote " << kGolden;
    return;
  }
  Picture want;
  ASSERT_TRUE(ReadPng(kGolden, want)) << "missing golden picture " << kGolden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  EXPECT_TRUE(Matches(got, want, 12));
}

}  // namespace panel_golden_test
