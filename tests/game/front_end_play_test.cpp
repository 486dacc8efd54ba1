// The front end as a player meets it: the sample game started in the test
// process and played with the mouse and the keyboard through SDL's event
// queue, its popups looked at on screen.

#include <regex>
#include <set>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "core/random.h"
#include "core/strman_writer.h"
#include "core/utf.h"
#include "gameflow/achievements.h"
#include "app/window_cursor.h"
#include "game/played_game.h"
#include "platform/gfx/picture_fit.h"
#include "hom/core/hom_interaction_manager.h"
#include "ui/fonts/font_manager.h"
#include "ui/widgets/ui_scroll_list.h"

namespace {

using played_game::PlayedGame;

using played_game::kGoldenFolder;

class FrontEndPlay : public PlayedGame {
 protected:
  static gameflow::UIPopupManager& Popups() { return gameflow::UIPopupManager::Instance(); }
  // The text a widget of a popup shows, in UTF-8.
  static std::string Displayed(const char* popup, const char* widget) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    ui::UIWidget* w = p ? p->FindWidget(widget) : nullptr;
    return w ? util::ToUtf8(w->GetDisplayedText()) : std::string("(no widget)");
  }
  void ClickMenu(const char* button) {
    for (int i = 0; i < 600 && (!Settled("main_menu") || Popups().CountAnimating(true, nullptr) > 0); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* w = menu ? menu->FindChild(button) : nullptr;
    ASSERT_NE(w, nullptr) << button;
    Click(w->GetPosition().x + w->GetSize().x * 0.5f, w->GetPosition().y + w->GetSize().y * 0.5f);
  }
};

// At the main menu the game's cursor table is read beside the framework's
// eight cursors, and the framework's default cursor is drawn by the game.
TEST_F(FrontEndPlay, TheMenuShowsTheFrameworksDefaultCursorWithTheGamesTableRead) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    HOMInteractionManager& cursors = HOMInteractionManager::Instance();
    ASSERT_EQ(cursors.GetEntryCount(), 13u) << "eight standard cursors and the sample's five";
    EXPECT_EQ(cursors.GetEntry(8)->name, "talk");
    EXPECT_EQ(cursors.GetEntry(9)->name, "take");
    EXPECT_EQ(cursors.GetEntry(10)->name, "cursor_use") << "the cursor the sample's combinations name";
    EXPECT_EQ(cursors.GetEntry(12)->name, "noninteract") << "the cursor of the scenes the player only watches";
    WindowCursor& shown = WindowCursor::Instance();
    EXPECT_TRUE(shown.IsCustomEnabled());
    EXPECT_TRUE(shown.IsSpriteMode()) << "the sample's cursors are pictures";
    ASSERT_NE(shown.GetCurrent(), nullptr);
    EXPECT_EQ(shown.GetCurrent()->name, "cursor_01") << "the framework's \"normal\" cursor";
    EXPECT_EQ(Log().find("No valid cursors loaded"), std::string::npos);
  });
}

TEST_F(FrontEndPlay, AClickOnAPopupsPlateOrADisabledControlLeavesItOpen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    // An empty spot of the plate, the greyed full-screen box (the sample's
    // window size is forced) and the brightness slider of a window.
    for (const char* widget : {"gamma_level_txt", "FULLSCREEN_ON", "gamma_level"}) {
      if (!Shown("Settings")) {
        ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
      }
      ASSERT_TRUE(Shown("Settings"));
      ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", widget));
      EXPECT_TRUE(Shown("Settings")) << "a click on " << widget << " closed the popup";
    }
    // Beside the plate the dimmer takes the click and closes the popup.
    Click(0.1f, 0.9f);
    EXPECT_FALSE(Shown("Settings"));
  });
}

// Without a sound device and with the window size forced by the sample,
// the full-screen box, the volume boxes and sliders and the brightness of a
// window are drawn faint with their labels, the hints box whole. The
// language popup names English as a player does, ticks it as the one in
// use and draws its arrows faint, as one language leaves nothing to scroll.
TEST_F(FrontEndPlay, DeadControlsAreFaintAndTheLanguageInUseIsTicked) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_FALSE(audio::Audio::Instance().IsInitialised()) << "the test runs without a sound device";
    ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
    ASSERT_TRUE(Shown("Settings"));
    gameflow::UIPopup* settings = Popups().FindPopup("Settings");
    const auto alpha = [&](const char* name, bool label) {
      ui::UIWidget* w = settings->FindWidget(name);
      EXPECT_NE(w, nullptr) << name;
      return w ? (label ? w->GetTextBlock().colour : w->GetColor()) >> 24 : 0u;
    };
    for (const char* dead : {"FULLSCREEN_ON", "Music_volume1", "Music_volume2", "Sound_volume2", "vo_volume2", "gamma_level"}) {
      EXPECT_FALSE(settings->FindWidget(dead)->IsActive()) << dead;
      EXPECT_LT(alpha(dead, false), 0x80u) << dead << " looks live";
    }
    for (const char* label : {"FULLSCREEN_ON_txt", "Music_volume1_txt", "vo_volume1_txt", "gamma_level_txt"})
      EXPECT_LT(alpha(label, true), 0x80u) << label << " looks live";
    EXPECT_EQ(alpha("HintsOn", false), 0xFFu);
    EXPECT_EQ(alpha("HintsOn_txt", true), 0xFFu);

    ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", "Language"));
    for (int i = 0; i < 120 && !Shown("language"); ++i) Frame();
    ASSERT_TRUE(Shown("language"));
    // The sample's two languages, the one in use ticked.
    const std::set<std::string> rows = {Displayed("language", "language_1"), Displayed("language", "language_2")};
    EXPECT_EQ(rows, (std::set<std::string>{"\xE2\x9C\x93 English", "Deutsch"}));
    // Two languages in four rows: neither arrow has anywhere to go.
    gameflow::UIPopup* language = Popups().FindPopup("language");
    for (const char* arrow : {"arrowup", "arrowdown"}) {
      EXPECT_FALSE(language->FindWidget(arrow)->IsActive()) << arrow;
      EXPECT_LT(language->FindWidget(arrow)->GetColor() >> 24, 0x80u) << arrow << " looks live";
    }
  });
}

TEST_F(FrontEndPlay, CreditsFromTheSettingsPlayAloneAndOneClickOnBackReturns) {
  Play([&] {
    // OpenAL Soft's file writer stands in for the sound device.
    home_.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + std::string(home_ / "heard.wav") + "\n");
    setenv("ALSOFT_CONF", std::string(home_ / "alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    Start();
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(audio::Audio::Instance().IsInitialised());
    ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", "Credits"));
    for (int i = 0; i < 300 && !InState("credits"); ++i) Frame();
    ASSERT_TRUE(InState("credits"));
    Frames(180);
    EXPECT_FALSE(Shown("Settings")) << "the settings popup stayed over the credits";
    // The credits play the sample's tracker tune.
    EXPECT_EQ(audio::Audio::Instance().GetMusicName(), "music/theme_tracker.mod");
    EXPECT_TRUE(audio::Audio::Instance().IsChannelActive(audio::AudioManager::Instance().GetMusicChannel()));
    EXPECT_EQ(gameflow::UIPopupManager::Instance().CountVisible(false, nullptr), 0);
    // Nothing of the main menu's showcase over them, and no clock of a play
    // time the game does not count ("00:00" in a corner).
    ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel("Showcase");
    EXPECT_TRUE(showcase == nullptr || !showcase->IsVisible()) << "the showcase belongs to the main menu";
    ui::UIWidget* credits = ui::UIManager::Instance().FindPanel("credits");
    ASSERT_NE(credits, nullptr);
    for (int32_t i = 0; i < credits->GetChildCount(); ++i) {
      ui::UIWidget* w = credits->GetChild(i);
      if (w && w->IsVisible()) {
        EXPECT_EQ(util::ToUtf8(w->GetDisplayedText()).find("00:00"), std::string::npos) << w->GetName();
      }
    }
    ui::UIWidget* back = credits->FindChild("ReturnWidget");
    ASSERT_NE(back, nullptr);
    Click(back->GetPosition().x + back->GetSize().x * 0.5f, back->GetPosition().y + back->GetSize().y * 0.5f);
    for (int i = 0; i < 300 && !InState("main_menu"); ++i) Frame();
    EXPECT_TRUE(InState("main_menu")) << "one click on Back did not leave the credits";
  });
}

// The settings popup over the menu scene: an opaque plate, and none of the
// scene's animations (the lantern bobbing at its left edge, the sparks
// rising under its title) drawn over it. The snow falls past the plate's
// rounded corners, where a flake shows through: they are left out.
TEST_F(FrontEndPlay, TheSettingsPopupLiesOverTheWholeMenuScene) {
  constexpr uint32_t kPlateCorner = 8;
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The sparks draw from the process-wide generator: a known seed makes the
    // pictures below repeatable.
    num::Random::Global().Seed(20261217);
    ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
    Frames(60);
    ASSERT_TRUE(Shown("Settings")) << Log();
    // The pointer rests outside the popup, so that no control is lit.
    MoveTo(0.02f, 0.02f);
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    ui::UIWidget* panel = gameflow::UIPopupManager::Instance().FindPopup("Settings")->panel;
    const auto left = static_cast<uint32_t>(panel->GetPosition().x * static_cast<float>(width_));
    const auto top = static_cast<uint32_t>(panel->GetPosition().y * static_cast<float>(height_));
    const auto width = static_cast<uint32_t>(panel->GetSize().x * static_cast<float>(width_));
    const auto height = static_cast<uint32_t>(panel->GetSize().y * static_cast<float>(height_));
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), left, top, width, height,
                                            kGoldenFolder / "settings_over_menu.png", 16, 20, kPlateCorner));
    // Twice, a little apart: the scene under the popup moves on, the popup
    // does not change.
    Frames(37);
    const gfx_test::Picture later = Shot();
    EXPECT_TRUE(gfx_test::CropMatchesGolden(later, static_cast<uint32_t>(width_), left, top, width, height,
                                            kGoldenFolder / "settings_over_menu.png", 16, 20, kPlateCorner));
  });
}

// The settings' buttons along the bottom stand on the plate, clear of its
// brass rim: below each of them, and beside the outer two, the plate's dark
// ground shows before the rim.
TEST_F(FrontEndPlay, TheSettingsButtonsStandClearOfThePlatesRim) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickMenu("SETTINGS"));
    Frames(60);
    ASSERT_TRUE(Shown("Settings"));
    MoveTo(0.02f, 0.02f);
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    const auto plate = [&](float x, float y) {
      const int px = static_cast<int>(x * static_cast<float>(width_)),
                py = static_cast<int>(y * static_cast<float>(height_));
      const uint32_t c = screen[static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px)];
      const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                b = static_cast<int>(c & 0xFF);
      // The plate's ground is 0x18223A; its rim is brass, 0xD2B46E.
      return r < 0x40 && g < 0x48 && b < 0x60;
    };
    const float px = 1.0f / static_cast<float>(width_), py = 1.0f / static_cast<float>(height_);
    for (const char* name : {"Language", "Credits", "Resume"}) {
      gameflow::UIPopup* popup = Popups().FindPopup("Settings");
      ui::UIWidget* button = popup ? popup->FindWidget(name) : nullptr;
      ASSERT_NE(button, nullptr) << name;
      const math::Vec2 at = button->GetPosition(), size = button->GetSize();
      EXPECT_TRUE(plate(at.x + size.x * 0.5f, at.y + size.y + 4.0f * py)) << "below " << name;
      if (std::string(name) == "Language") {
        EXPECT_TRUE(plate(at.x - 4.0f * px, at.y + size.y * 0.5f)) << "left of it";
      }
      if (std::string(name) == "Resume") {
        EXPECT_TRUE(plate(at.x + size.x + 4.0f * px, at.y + size.y * 0.5f)) << "right of it";
      }
    }
  });
}

// Without a profile, the menu opens the name dialog on entry: its hidden
// location box stays hidden, and an empty name is refused in words.
TEST_F(FrontEndPlay, TheNameDialogAndItsErrorShowTextsNotKeys) {
  Play([&] {
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Shown("CreateProfile")) << "a first start opens the name dialog by itself";
    gameflow::UIPopup* dialog = gameflow::UIPopupManager::Instance().FindPopup("CreateProfile");
    EXPECT_FALSE(dialog->FindWidget("LOC")->IsVisible()) << "its file hides the location box";
    EXPECT_EQ(Displayed("CreateProfile", "CreateTitle"), "Enter your name");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Keeper") << "the default name, in the player's language";
    // The player erases it and confirms nothing.
    dialog->FindWidget("NAME")->SetText("");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "OKWidget"));
    ASSERT_TRUE(Shown("Prompt"));
    EXPECT_EQ(Displayed("Prompt", "namebox"), "Please choose another name.");
    EXPECT_EQ(Displayed("Prompt", "messagebox"), "Type a name for the new player.");
  });
}

// A window of another shape than the game's, and then made narrower by the
// desktop without the game asking: the picture stands between bars at its
// sides, then between bars above and below in the narrower window, and a
// click where the name dialog's OK is drawn takes it.
TEST_F(FrontEndPlay, TheNameDialogsOKTakesAClickWhereItIsDrawnInAWindowOfAnotherShape) {
  Play([&] {
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start(683, 300));
    ASSERT_TRUE(Shown("CreateProfile"));
    for (int i = 0; i < 600 && Popups().CountAnimating(true, nullptr) > 0; ++i) Frame();
    const util::ScreenMetrics& metrics = util::ScreenMetrics::Instance();
    const float scale = Graphics::Instance()->pixelScale;
    ASSERT_GT(metrics.offsetX, 0) << "a window wider than the game's shape has bars at its sides";
    // The window becomes 520 pixels wide; the game's back buffer stays.
    SDL_SetWindowSize(static_cast<SDL_Window*>(handler_->GetWindow().NativeHandle()), 520, 300);
    Frames(5);
    width_ = 520;
    float u = 0.0f, v = 0.0f;
    ASSERT_TRUE(CentreOf("CreateProfile", "OKWidget", u, v));
    // Where the button is drawn: in the back buffer, then where the back
    // buffer shows in the window (at its own shape, 520 x 228 between bars).
    const platform::gfx::PictureRect shown = platform::gfx::FitPicture(683, 300, 520, 300);
    ASSERT_LT(shown.height, 300) << "the narrower window has bars above and below";
    const float bx = (static_cast<float>(metrics.offsetX) + u * 1366.0f) * scale;
    const float by = (static_cast<float>(metrics.offsetY) + v * 768.0f) * scale;
    const float x = (static_cast<float>(shown.x) + bx * static_cast<float>(shown.width) / 683.0f) / 520.0f;
    const float y = (static_cast<float>(shown.y) + by * static_cast<float>(shown.height) / 300.0f) / 300.0f;
    MoveTo(x, y);
    EXPECT_NEAR(input::Mouse::Instance().GetPosition(0).x, u, 0.005f) << "the pointer is where it is drawn";
    EXPECT_NEAR(input::Mouse::Instance().GetPosition(0).y, v, 0.005f);
    Click(x, y);
    for (int i = 0; i < 600 && Shown("CreateProfile"); ++i) Frame();
    EXPECT_FALSE(Shown("CreateProfile"));
    EXPECT_EQ(app_->GetStore()->GetProfileCount(), 1) << "the click took the OK button";
  });
}

// The framework's settings: a new player's name box offers the default name
// in the player's language, and a name typed into it keeps to letters and
// digits.
TEST_F(FrontEndPlay, TheNewPlayersNameBoxOffersTheDefaultNameAndTakesLettersAndDigitsOnly) {
  Play([&] {
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Shown("CreateProfile")) << "a first start opens the name dialog by itself";
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Keeper");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "OKWidget"));
    EXPECT_FALSE(Shown("CreateProfile"));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1);
    EXPECT_EQ(app_->GetStore()->GetProfileNameAt(0), "Keeper") << "the name the box showed";

    ASSERT_NO_FATAL_FAILURE(ClickMenu("CHANGE_USER"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Profile", "NewProfile"));
    ASSERT_TRUE(Shown("CreateProfile"));
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Keeper1") << "the offered name, made free";
    // The box has the keys with its name selected: typing replaces it.
    ASSERT_TRUE(ui::UIManager::Instance().HasTextFocus());
    Type("Ann Lee-2!");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "AnnLee2");
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown("CreateProfile"));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 2);
    EXPECT_EQ(app_->GetStore()->GetProfileNameAt(1), "AnnLee2");
  });
}

// The name box as a new player types into it: the offered name is selected
// when the box takes the keys, so a click into it and typing replace it (not
// "KeeRosaper"); a second click places the caret; Ctrl+A selects all again;
// a character a name cannot hold is refused with a hint beneath the box,
// which the next good character puts away.
TEST_F(FrontEndPlay, TheNameBoxReplacesTheOfferedNameAndSaysWhyItRefusesACharacter) {
  Play([&] {
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Shown("CreateProfile"));
    ASSERT_EQ(Displayed("CreateProfile", "NAME"), "Keeper");
    gameflow::UIPopup* dialog = Popups().FindPopup("CreateProfile");
    ui::UIWidget* hint = dialog->FindWidget("NAME_HINT");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->IsVisible());
    // A click into the middle of the offered name, then the player's name.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "NAME"));
    Type("Rosa");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Rosa") << "typing replaces the offered name";
    // A second click places the caret inside the name.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "NAME"));
    Type("x");
    const std::string placed = Displayed("CreateProfile", "NAME");
    EXPECT_EQ(placed.size(), 5u) << placed;
    EXPECT_NE(placed.find('x'), std::string::npos) << placed;
    // Ctrl+A selects the whole name again.
    const auto key = [&](uint32_t type, SDL_Keycode sym, SDL_Scancode code, uint16_t mod) {
      SDL_Event e;
      std::memset(&e, 0, sizeof e);
      e.type = type;
      e.key.windowID = WindowId();
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = sym;
      e.key.keysym.scancode = code;
      e.key.keysym.mod = mod;
      SDL_PushEvent(&e);
      Frames(2);
    };
    // (The window system's driver keeps SDL's modifier state; events pushed
    // into the queue do not, so the test holds Ctrl there itself.)
    key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL);
    SDL_SetModState(KMOD_LCTRL);
    key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
    SDL_SetModState(KMOD_NONE);
    key(SDL_KEYUP, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_NONE);
    Type("Ann");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Ann") << "Ctrl+A selected the whole name";
    // A character a name cannot hold.
    Type("!");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Ann");
    EXPECT_TRUE(hint->IsVisible()) << "the refusal is told";
    EXPECT_EQ(util::ToUtf8(hint->GetDisplayedText()), "Letters and digits only");
    Type("e");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Anne");
    EXPECT_FALSE(hint->IsVisible()) << "a good character puts the hint away";
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1);
    EXPECT_EQ(app_->GetStore()->GetProfileNameAt(0), "Anne");
  });
}

// Without a profile the name dialog cannot be closed, but Escape, Cancel
// and a click beside it lead to the quit question; its No goes back to the
// dialog, and a name (as typing gives it) with Enter makes the profile.
TEST_F(FrontEndPlay, TheNameDialogWithoutAProfileLeadsOutThroughTheQuitQuestion) {
  Play([&] {
    keepNameDialog_ = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(Shown("CreateProfile")) << "a first start opens the name dialog by itself";
    const auto answerNo = [&](const char* how) {
      ASSERT_TRUE(Shown("Yesno")) << how << " did not ask";
      EXPECT_EQ(Displayed("Yesno", "YesNoText"), "Do you really want to quit?") << how;
      EXPECT_TRUE(Shown("CreateProfile")) << how;
      ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "NoWidget"));
      EXPECT_FALSE(Shown("Yesno")) << how;
      EXPECT_TRUE(Shown("CreateProfile")) << "No goes back to the dialog (" << how << ")";
    };
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    ASSERT_NO_FATAL_FAILURE(answerNo("Escape"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "CancelButton"));
    ASSERT_NO_FATAL_FAILURE(answerNo("Cancel"));
    Click(0.05f, 0.95f);
    ASSERT_NO_FATAL_FAILURE(answerNo("a click beside the dialog"));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "NAME"));
    ASSERT_TRUE(ui::UIManager::Instance().HasTextFocus()) << "a click gives the name box the keys";
    // The name is typed as a player does: the offered name is rubbed out
    // from its end, then the keys give the new one.
    Key(SDLK_END, SDL_SCANCODE_END);
    for (size_t i = Displayed("CreateProfile", "NAME").size(); i > 0; --i) Key(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "");
    Type("Ann");
    EXPECT_EQ(Displayed("CreateProfile", "NAME"), "Ann");
    Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown("CreateProfile"));
    ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1);
    EXPECT_EQ(app_->GetStore()->GetProfileNameAt(0), "Ann");

    // With a profile the dialog is a dialog like any other: Escape closes it.
    ASSERT_NO_FATAL_FAILURE(ClickMenu("CHANGE_USER"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Profile", "NewProfile"));
    ASSERT_TRUE(Shown("CreateProfile"));
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("CreateProfile"));
    EXPECT_FALSE(Shown("Yesno"));

    // The quit question's Yes ends the game.
    ASSERT_NO_FATAL_FAILURE(ClickMenu("QUIT_GAME"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
    EXPECT_TRUE(app_->IsQuitRequested());
  });
}

// The gap between two words of the menu's 24-pixel font is one space of
// DejaVu Sans (651/2048 of the height, about 8 pixels), not two.
TEST_F(FrontEndPlay, WordsOfTheLargeFontStandOneSpaceApart) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ui::UIWidget* button = ui::UIManager::Instance().FindPanel("main_menu")->FindChild("CHANGE_USER");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(util::ToUtf8(button->GetDisplayedText()), "Change Player");
    Font* font = FontManager::Instance().FindOrDefault(button->GetTextFontName());
    ASSERT_NE(font, nullptr) << button->GetTextFontName();
    const auto width = [&](std::u16string_view text) {
      math::Vec2 size;
      font->MeasureTextW(text, {1.0f, 1.0f}, nullptr, &size, 0, nullptr);
      return size.x * static_cast<float>(util::ScreenMetrics::Instance().width);
    };
    const float gap = width(u"Change Player") - width(u"ChangePlayer");
    EXPECT_GT(gap, 5.0f);
    EXPECT_LT(gap, 10.0f) << "the words stand " << gap << " pixels apart";
  });
}

// Every text key of the sample's panels and every key the front end puts
// on screen has its English text, and no panel hides or greys a widget with
// a Lua boolean, which the panel reader takes as no setting at all.
TEST(SampleTexts, EveryKeyOnScreenHasItsTextAndEverySwitchIsANumber) {
  const std::filesystem::path data = PZ_SOURCE_DATA;
  std::vector<lang::StringTableEntry> entries;
  std::string error;
  ASSERT_TRUE(lang::ReadStringTableSource(testing_util::TempDir::Read(data / "localization_src/english.lua"),
                                          "english.lua", entries, error))
      << error;
  std::set<std::string> keys;
  for (const lang::StringTableEntry& e : entries) keys.insert(util::ToUtf8(e.key));
  std::set<std::string> used = {"QUIT_YES_NO", "YES_TXT", "NO_TXT", "OK_TXT", "RESOLUTION_TOO_SMALL_TXT",
                                "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT", "CONFIRM_DELETE_PROFILE", "TOO_MANY_PROFILES",
                                "TOO_MANY_PROFILES_TXT", "DEFAULT_NAME", "DEFAULT_LOC", "NAME_ERROR",
                                "ERROR_NAME_EMPTY", "ERROR_NAME_TOO_LONG", "ERROR_NAME_ALLSPACE",
                                "ERROR_NAME_DUPLICATE", "TUT_START", "TUTORIAL_DOOR", "TUT_USE_KEY"};
  const std::regex text(R"re(\bText\s*=\s*"([A-Z][A-Z0-9_]*)")re");
  const std::regex boolean(R"re(\b(Visible|Active|CanDrag)\s*=\s*(true|false)\b)re");
  for (const auto& entry : std::filesystem::directory_iterator(data / "ui")) {
    if (entry.path().extension() != ".ui") continue;
    const std::string panel = testing_util::TempDir::Read(entry.path());
    for (std::sregex_iterator m(panel.begin(), panel.end(), text), end; m != end; ++m) used.insert((*m)[1]);
    std::smatch m;
    EXPECT_FALSE(std::regex_search(panel, m, boolean)) << entry.path().filename() << ": " << m.str();
  }
  for (const std::string& key : used) EXPECT_TRUE(keys.count(key)) << key << " has no text";
}

}  // namespace
