// The sample game's settings popup and achievements list through the real
// OpenGL path, headless: the panels of the sample data with their sprites
// and DejaVu Sans, shown through the popup manager and drawn on a 683 x 384
// screen; the popup's part of the picture is compared with the picture it
// must give, within a small tolerance. PZ_UPDATE_GOLDEN=1 writes the
// pictures anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "gameflow/achievement_data.h"
#include "gameflow/achievements.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/golden_picture.h"
#include "res/game_rms_test_util.h"
#include "ui/fonts/dx9_freetype_font.h"
#include "ui/sprite_set.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_scroll_list.h"

namespace front_end_golden_test {

using Picture = gfx_test::Picture;

// Panel positions and sizes are fractions of this screen, so another size changes the cut-out and
// needs new golden pictures.
constexpr int32_t kWidth = 683;
constexpr int32_t kHeight = 384;
constexpr uint32_t kGround = 0xFF1C3A5Eu;

// Built from the source path given at compile time, because the tests run in a working folder of
// their own and write updated pictures back into the source tree.
const std::filesystem::path kGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "gameflow/golden";

// Draws real panels and compares pixels. SetUp copies the data into the working folder and loads
// it, a test opens a popup, Frame draws it, and Compare checks the part of the screen under the
// panel.
class FrontEndGoldenTest : public ui_test::FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    // An ASSERT inside OpenGl leaves only that helper. The macro makes SetUp stop as well, and the
    // test body is then not run.
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    const std::filesystem::path data = PZ_SOURCE_DATA;
    for (const char* folder : {"ui", "ui_img", "infos"}) std::filesystem::create_directories(folder);
    // Relative targets land in the working folder, so the code under test finds the files at the
    // paths it loads.
    for (const char* name :
         {"ui/settings.ui", "ui/show_achievement.ui", "ui_img/loadingsprites.lua", "ui_img/frontendsprites.lua",
          "infos/achievements.lua", "infos/achievementtriggers.lua"})
      std::filesystem::copy_file(data / name, name, std::filesystem::copy_options::overwrite_existing);
    // The engine's list of rows; the game's own panel is a grid of badges.
    std::filesystem::copy_file(std::filesystem::path(PZ_TEST_SOURCE) / "gameflow/data/show_achievement_rows.ui",
                               "ui/show_achievement.ui", std::filesystem::copy_options::overwrite_existing);
    for (const auto& entry : std::filesystem::directory_iterator(data / "ui_img"))
      if (entry.path().extension() == ".png")
        std::filesystem::copy_file(entry.path(), std::filesystem::path("ui_img") / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Must come before the fonts and sprites are loaded: it empties the sprite set, which the two
    // Load calls below then fill.
    Reset();
    store_ = std::make_unique<testing_util::TestStore>(folder_.Path());
    store_->Load();
    store_->AddProfile("Keeper", "english", "");
    // The factory has to be in place before the fonts are asked for, so that both are made by it.
    Graphics::SetFontFactory(&DX9FreetypeFont::Create);
    FontManager::Instance().GetOrCreateFont("SmallFont", "DejaVuSans", 0, 14, 500, false, 0);
    FontManager::Instance().GetOrCreateFont("Default", "DejaVuSans", 0, 20, 500, false, 0);
    ASSERT_TRUE(ui::SpriteSet::Instance().Load("ui_img/loadingsprites.lua", true));
    ASSERT_TRUE(ui::SpriteSet::Instance().Load("ui_img/frontendsprites.lua", true));
  }
  // Undoes SetUp from the end: shared objects first, then the store, and the base fixture last.
  void TearDown() override {
    Reset();
    store_.reset();
    FontTest::TearDown();
  }
  // These objects are shared by all tests in the process. Clearing them both before and after
  // keeps one test's popups, achievements, sprites or mouse state out of the next picture.
  static void Reset() {
    gameflow::UIPopupManager::Instance().Reset();
    AchievementData::Release();
    AchievementTriggerData::Release();
    ui::UIManager::Instance().Reset();
    ui::SpriteSet::Instance().Clear();
    input::Mouse::Instance().ResetState();
  }

  // The popup manager goes first, because opening a popup only leaves a request that Update
  // carries out. The UI is ticked with zero time, so the picture does not depend on how long the
  // test took.
  Picture Frame() {
    gameflow::UIPopupManager::Instance().Update();
    ui::UIManager::Instance().Tick(0.0f);
    return DrawFrame(kGround, [&] {
      graphics_->SetFiltering(true);
      ui::UIManager::Instance().Render({0.0f, 0.0f}, 1.0f);
    });
  }

  // The part of the screen a panel covers, compared with its golden picture.
  void Compare(const Picture& screen, ui::UIWidget* panel, const std::string& name) {
    // The casts cut fractions off: a panel at 0.1, 0.1 with size 0.8, 0.8 starts at pixel 68, 38
    // and is 546 x 307.
    const math::Vec2 at = panel->GetPosition();
    const math::Vec2 size = panel->GetSize();
    const int32_t left = static_cast<int32_t>(at.x * kWidth), top = static_cast<int32_t>(at.y * kHeight);
    const int32_t w = static_cast<int32_t>(size.x * kWidth), h = static_cast<int32_t>(size.y * kHeight);
    // Keeps the copy below inside the screen picture. A failed ASSERT leaves only Compare, so the
    // calling test goes on.
    ASSERT_TRUE(left >= 0 && top >= 0 && left + w <= kWidth && top + h <= kHeight) << name;
    Picture got(static_cast<size_t>(w) * h);
    // Copied row by row because the screen's rows are kWidth pixels apart and the cut-out's only
    // w. A pixel takes 4 bytes.
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(&got[static_cast<size_t>(y) * w], &screen[static_cast<size_t>(top + y) * kWidth + left], w * 4);
    const std::filesystem::path golden = kGoldenFolder / (name + ".png");
    // Only the presence of the variable counts, so even a value of 0 selects writing. Such a run
    // returns before the comparison and says nothing about whether the old picture still matched.
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      std::filesystem::create_directories(kGoldenFolder);
      ASSERT_TRUE(gfx_test::WritePicture(golden, w, h, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, w, h, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, w, 12));
  }

  // Declared before the store that lives in its path, so it is destroyed after it.
  gfx_test::WorkingFolder folder_;
  std::unique_ptr<testing_util::TestStore> store_;
};

TEST_F(FrontEndGoldenTest, TheSettingsPopup) {
  ui_test::Texts texts{{"SETTINGS_TITLE", u"Settings"},
                       {"SET_FULLSCREEN", u"Full screen"},
                       {"SET_HINTS", u"Hints"},
                       {"SET_SYSTEM_CURSOR", u"System cursor"},
                       {"SET_NOTIFICATIONS", u"Notifications"},
                       {"SET_MUSIC", u"Music"},
                       {"SET_SOUND", u"Sound"},
                       {"SET_VOICE", u"Voice"},
                       {"SET_GAMMA", u"Brightness"},
                       {"SET_RESUME", u"Resume"},
                       {"SET_CREDITS", u"Credits"},
                       {"SET_LANGUAGE", u"Language"},
                       {"SET_DIFFICULTY", u"Difficulty"}};
  GameSettings settings;
  settings.SetupSettingsPopup(gameflow::UIPopupManager::Instance().RegisterPopup("ui/settings.ui", "Resume"), true);
  // Leaves a request only; the popup is shown by the Update inside Frame, which is why IsShown is
  // checked after the picture is taken.
  settings.OpenSettingsPopup();
  const Picture screen = Frame();
  // Found as "Settings", not by the file path it was registered with.
  gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup("Settings");
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShown());
  // The plate's frame and inside, a button, and the ground beside the popup.
  auto at = [&](float x, float y) {
    return screen[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFF;
  };
  // Pixel 648, 364, outside the popup. The alpha byte is masked off on both sides, so only the
  // colour counts.
  EXPECT_EQ(at(0.95f, 0.95f), kGround & 0xFFFFFF);
  Compare(screen, popup->panel, "settings_popup");
}

TEST_F(FrontEndGoldenTest, TheAchievementList) {
  ui_test::Texts texts{{"ACHIEVEMENTS_TITLE", u"Achievements"}, {"ACH_FIRST_STEPS", u"First Steps"},
                       {"ACH_COLLECTOR_2", u"Master Collector"}, {"ACH_NIGHT_OWL", u"Night Owl"},
                       {"ACH_LAMP_LIGHTER", u"Lamp Lighter"}};
  Achievements achievements;
  // A keyword, a counter and a running timer are set before the list opens, so changing them may
  // change the golden picture.
  achievements.SetKeyword("entered_cottage");
  achievements.SetCounter("objects_found", 30);
  achievements.StartTimer("night_watch", false);
  achievements.OpenListPopup();
  const Picture screen = Frame();
  ASSERT_NE(achievements.GetListPopup(), nullptr);
  ASSERT_TRUE(achievements.GetListPopup()->IsShown());
  // The cast checks nothing by itself; the kind is compared just below. It relies on the panel
  // with rows that SetUp copied over the game's own.
  auto* list = static_cast<ui::UIScrollList*>(achievements.GetListPopup()->FindWidget("scrolllist"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetKind(), ui::UIWidget::kKindScrollList);
  EXPECT_EQ(list->GetItemCount(), 4) << "the secret stays out until unlocked";
  ASSERT_NE(list->GetItemCell(1), nullptr);
  // The widget holds the text's key. The words "Master Collector" from the table above are not
  // what GetText returns.
  EXPECT_EQ(list->GetItemCell(1)->FindChild("achievement_header")->GetText(), "ACH_COLLECTOR_2");
  EXPECT_FALSE(achievements.GetListPopup()->FindWidget("achievement_scrollup")->IsVisible());
  EXPECT_FALSE(achievements.GetListPopup()->FindWidget("achievement_scrolldown")->IsVisible()) << "4 rows, 4 listed";
  Compare(screen, achievements.GetListPopup()->panel, "achievement_list");
}

}  // namespace front_end_golden_test
