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
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "gfx/golden_picture.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/sprite_set.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace panel_golden_test {

using Picture = gfx_test::Picture;

constexpr int32_t kWidth = 683;
constexpr int32_t kHeight = 384;
// The panel's part of the screen: its plate spans x 0.2..0.74, y 0.87..0.98.
constexpr int32_t kLeft = 130, kTop = 328, kCropWidth = 384, kCropHeight = 52;
constexpr uint32_t kGround = 0xFF1C3A5Eu;

const std::filesystem::path kGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/loading_panel.png";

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
    // A run without OpenGL cannot show the panel: that is a failure, not a skip.
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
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

  // One frame of the UI on the ground colour, drawn filtered, read back.
  Picture Frame() {
    return DrawFrame(kGround, [&] {
      graphics_->SetFiltering(true);
      ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
    });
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
    ASSERT_TRUE(gfx_test::WritePicture(kGolden, kCropWidth, kCropHeight, got));
    GTEST_SUCCEED() << "wrote " << kGolden;
    return;
  }
  Picture want;
  ASSERT_TRUE(gfx_test::ReadPicture(kGolden, kCropWidth, kCropHeight, want))
      << "missing golden picture " << kGolden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kCropWidth, 12));
}

}  // namespace panel_golden_test
