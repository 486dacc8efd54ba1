// The sample game's panels through the real OpenGL path, headless
// (SDL_VIDEODRIVER=offscreen): "ui/loading.ui" with the sprites of
// "ui_img/loadingsprites.lua", and "ui/options.ui" with the skins of
// "ui_img/skins.lua", DejaVu Sans as the UI's small font, drawn on a
// 683 x 384 screen; each panel's part of the picture is read back and
// compared with the picture it must give, within a small tolerance. Set
// PZ_UPDATE_GOLDEN=1 to write the pictures anew after a deliberate change.

#include <gtest/gtest.h>

#include <cmath>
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
#include "ui/ui_skin.h"
#include "ui/widgets/ui_checkbox.h"
#include "ui/widgets/ui_dropdown.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_slider.h"
#include "ui_fixture.h"

namespace panel_golden_test {

using Picture = gfx_test::Picture;

constexpr int32_t kWidth = 683;
constexpr int32_t kHeight = 384;
// The panel's part of the screen: its plate spans x 0.2..0.74, y 0.87..0.98.
constexpr int32_t kLeft = 130, kTop = 328, kCropWidth = 384, kCropHeight = 52;
constexpr uint32_t kGround = 0xFF1C3A5Eu;

const std::filesystem::path kGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/loading_panel.png";
const std::filesystem::path kOptionsGolden = std::filesystem::path(PZ_TEST_SOURCE) / "ui/golden/options_panel.png";

bool Near(uint32_t got, uint32_t want, int tolerance = 8) { return gfx_test::ColourNear(got, want, tolerance); }

class PanelGoldenTest : public ui_test::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    // A run without OpenGL cannot show the panel: that is a failure, not a skip.
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    // The panel and its pictures, from the sample data.
    const std::filesystem::path data = PZ_SOURCE_DATA;
    for (const char* folder : {"ui", "ui_img"}) {
      std::filesystem::create_directories(folder);
      for (const auto& entry : std::filesystem::directory_iterator(data / folder))
        std::filesystem::copy_file(entry.path(), std::filesystem::path(folder) / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ResetUI();
    Graphics::SetFontFactory(&DX9FreetypeFont::Create);
    FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0);
  }
  void TearDown() override {
    ResetUI();
    FontTest::TearDown();
  }
  static void ResetUI() {
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    ui::UISkin::Instance().Clear();
    input::Mouse::Instance().ResetState();
  }
  // The screen's rectangle at (left, top), compared with the golden picture
  // (or written as it, with PZ_UPDATE_GOLDEN set).
  void ExpectCropMatches(const Picture& screen, int32_t left, int32_t top, int32_t width, int32_t height,
                         const std::filesystem::path& golden) {
    Picture got(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
      std::memcpy(&got[static_cast<size_t>(y) * width], &screen[static_cast<size_t>(top + y) * kWidth + left],
                  static_cast<size_t>(width) * 4);
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      ASSERT_TRUE(gfx_test::WritePicture(golden, width, height, got));
      GTEST_SUCCEED() << "wrote " << golden;
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, width, height, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, width, 12));
  }
  static uint32_t At(const Picture& screen, float x, float y) {
    return screen[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFF;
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

  ExpectCropMatches(screen, kLeft, kTop, kCropWidth, kCropHeight, kGolden);
}

// The options panel: a nine-part frame skin round a slider, a check box, a
// progress bar, a drop-down (itself framed by the skin) and a button drawn
// by a skin of one picture per state.
TEST_F(PanelGoldenTest, TheOptionsPanel) {
  ui_test::Texts texts{{"UI_OPTIONS", u"Options"}, {"UI_VOLUME", u"Volume"}, {"UI_FULLSCREEN", u"Full screen"},
                       {"UI_OK", u"OK"}};
  ASSERT_TRUE(ui::UISkin::Load(ui::UISkin::Instance(), "ui_img/skins.lua"));
  ASSERT_EQ(ui::UISkin::Instance().Count(), 2);
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/options.ui");
  ASSERT_NE(panel, nullptr);
  // The frame snaps the panel to whole 16-pixel parts of the 1366-wide design.
  EXPECT_NEAR(panel->GetSize().x * 1366.0f / 16.0f, std::round(panel->GetSize().x * 1366.0f / 16.0f), 0.01f);
  auto* volume = dynamic_cast<ui::UISlider*>(panel->FindChild("Volume"));
  auto* box = dynamic_cast<ui::UICheckBox*>(panel->FindChild("FullScreen"));
  auto* bar = dynamic_cast<ui::UIProgress*>(panel->FindChild("Progress"));
  auto* language = dynamic_cast<ui::UIDropDown*>(panel->FindChild("Language"));
  ASSERT_TRUE(volume && box && bar && language);
  EXPECT_FLOAT_EQ(volume->GetValue(), 0.7f);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_FLOAT_EQ(bar->GetProgress(), 0.6f);
  EXPECT_EQ(language->GetOptionCount(), 3);
  EXPECT_EQ(language->GetTextString(), "English") << "the first option is the selection";
  ui::UIManager::Instance().Tick(0.0f);
  const Picture screen = Frame();
  ASSERT_EQ(screen.size(), static_cast<size_t>(kWidth) * kHeight);

  // The frame's brass rim and its dark plate, the bar's lit part and its
  // empty groove, the check box's lamp square, the slider's knob at 0.7 of
  // its track and the rust button.
  const math::Vec2 p = panel->GetPosition();
  const math::Vec2 z = panel->GetSize();
  EXPECT_TRUE(Near(At(screen, 0.1f, 0.5f), kGround & 0xFFFFFF)) << "outside the panel";
  EXPECT_TRUE(Near(At(screen, p.x + z.x * 0.5f, p.y + 2.0f / kHeight), 0xB08850u, 24)) << "the frame's top rim";
  EXPECT_TRUE(Near(At(screen, p.x + 0.15f, p.y + 0.235f), 0x182A3Cu, 12)) << "the frame's plate";
  EXPECT_TRUE(Near(At(screen, p.x + 0.05f, p.y + 0.215f), 0xF2C14Eu)) << "the lit part of the bar";
  EXPECT_TRUE(Near(At(screen, p.x + 0.26f, p.y + 0.215f), 0x101820u, 12)) << "the empty part of the bar";
  EXPECT_TRUE(Near(At(screen, p.x + 0.0317f, p.y + 0.1608f), 0xF2C14Eu)) << "the check box's mark";
  EXPECT_TRUE(Near(At(screen, p.x + 0.14f + 0.14f * 0.7f, p.y + 0.1f), 0xB0603Au, 24)) << "the slider's knob";
  EXPECT_TRUE(Near(At(screen, p.x + 0.21f, p.y + 0.255f), 0x8C4A2Au)) << "the skinned button";

  const int32_t left = static_cast<int32_t>(p.x * kWidth) - 4, top = static_cast<int32_t>(p.y * kHeight) - 4;
  ExpectCropMatches(screen, left, top, 216, 152, kOptionsGolden);
}

}  // namespace panel_golden_test
