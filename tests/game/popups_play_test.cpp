// The game's popups as a player meets them, with window events: a new game
// asks for the difficulty (OK grey until a pick) and reminds that it can be
// changed; Escape pauses, the pause's settings replace it and their Resume
// leads back to play; the garden's sign reads out in a prompt; the hall's
// curio cabinet counts no collectible of fifty; and the pause's main menu
// button leaves the game for the main menu.

#include <string>

#include "app/game_application.h"
#include "core/utf.h"
#include "game/played_minigame.h"
#include "game/ui/pz2_popups.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "hom/overlay/hom_ui_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedMinigame;

// Plays the running game through clicks and key presses and checks which named popups come and go.
// Each test hands its body to Play as a lambda, which calls Start first, directly or through
// IntoTheHall, and then alternates input, a wait counted in frames and checks. Popups are looked
// up by name on each call, so a step waits with UntilUp before it reads or clicks a popup's
// widgets. Helpers that assert are called inside ASSERT_NO_FATAL_FAILURE, because a fatal failure
// leaves only the function it happens in.
class PopupsPlay : public PlayedMinigame {
 protected:
  static bool Up(const char* popup) { return played_game::PlayedGame::Shown(popup); }
  // Null when no popup has that name, so callers assert the result before using it.
  static ui::UIWidget* Widget(const char* popup, const char* name) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    return p ? p->FindWidget(name) : nullptr;
  }
  // Into the hall past its greeting, no popup up.
  void IntoTheHall() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    // The bound keeps a scene that never ends from hanging the test.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    Frames(30);
  }
  // The frames run here do not prove that a popup opened or closed; callers wait for that with
  // UntilUp.
  void Escape() {
    Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frames(30);
  }
  // Waits for either direction: shown = false waits for the popup to go. A popup already in the
  // wanted state costs no frame; after 200 frames the assert fails and prints the log.
  void UntilUp(const char* popup, bool shown = true) {
    for (int i = 0; i < 200 && Up(popup) != shown; ++i) Frame();
    ASSERT_EQ(Up(popup), shown) << popup << "\n" << Log();
  }
};

TEST_F(PopupsPlay, ANewGameOnEasyComesAfterTheDifficultyAndItsReminder) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    // The click below uses the button's position, which would be stale if the menu were still
    // moving.
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* play = menu ? menu->FindChild("PLAY_GAME") : nullptr;
    ASSERT_NE(play, nullptr);
    // Starts from 1 so that the 0 expected later has to come from picking diff_easy; a value
    // already at 0 would hide a lost pick.
    PZ2SetProfileValue(kValueDifficulty, 1);
    // Aims at the button's centre: a position of (100, 200) and a size of (80, 40) give (140,
    // 220).
    Click(play->GetPosition().x + play->GetSize().x * 0.5f, play->GetPosition().y + play->GetSize().y * 0.5f);
    ASSERT_NO_FATAL_FAILURE(UntilUp("difficulty"));
    ui::UIWidget* ok = Widget("difficulty", "btn_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->IsActive()) << "nothing picked yet";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("difficulty", "btn_ok"));
    // Gives a wrongly accepted click time to bring up the prompt; checked at once, its absence
    // would prove little.
    Frames(30);
    EXPECT_FALSE(Up(gameflow::UIPopupManager::kPromptName)) << "OK answers nothing before a pick";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("difficulty", "diff_easy"));
    Frames(2);
    EXPECT_TRUE(ok->IsActive());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("difficulty", "btn_ok"));
    // The choice is stored by OK itself, before the reminder is answered.
    EXPECT_EQ(PZ2GetProfileValue(kValueDifficulty), 0);
    ASSERT_NO_FATAL_FAILURE(UntilUp(gameflow::UIPopupManager::kPromptName));
    ui::UIWidget* message = Widget(gameflow::UIPopupManager::kPromptName, "messagebox");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTextBlock().text, u"You can change the difficulty later in the main menu's settings.");
    EXPECT_FALSE(InState(kGameScreen)) << "the game waits for the reminder";
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
    for (int i = 0; i < 1200 && !Settled(kGameScreen); ++i) Frame();
    ASSERT_TRUE(InState(kGameScreen)) << Log();
    EXPECT_FALSE(Up("difficulty"));
    // Read again because entering the game must not overwrite the choice.
    EXPECT_EQ(PZ2GetProfileValue(kValueDifficulty), 0);
    // Going from 1 to 0 while starting a new game does not count as a change.
    EXPECT_EQ(PZ2GetProfileValue(kValueDifficultyChanges), 0);
    EXPECT_EQ(PZ2GetProfileValue(kValueGamesStarted), 1);
  });
}

TEST_F(PopupsPlay, EscapePausesAndThePausesSettingsLeadBackToPlay) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_FALSE(Up("pause"));
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause"));
    ui::UIWidget* achievements = Widget("pause", "achievements");
    ASSERT_NE(achievements, nullptr);
    // The cast gives null for a missing or different achievements system, and the button is then
    // expected to be hidden.
    auto* system = dynamic_cast<Achievements*>(GameApp::Instance()->GetAchievements());
    EXPECT_EQ(achievements->IsVisible(), system && !system->IsDisabled()) << "only with live achievements";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("pause", "settings"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("Settings"));
    // Settings being up does not mean the pause has gone, so its closing is waited for separately.
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause", false));
    ui::UIWidget* change = Widget("Settings", "change_difficulty");
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->IsVisible()) << "set up afresh: no change of difficulty in the game";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Settings", "Resume"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("Settings", false));
    // Resume goes straight to play, not back to the pause that opened the settings.
    EXPECT_FALSE(Up("pause"));
    EXPECT_TRUE(InState(kGameScreen));
    // Escape pauses again, and closes the pause.
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause"));
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause", false));
  });
}

TEST_F(PopupsPlay, TheGardenSignReadsOutInAPrompt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    // Room() is asked afresh after the passage, since the sign is looked up in the garden and not
    // in the hall.
    hom::HOMItem* sign = Room()->FindItem("sign");
    ASSERT_NE(sign, nullptr);
    ClickItem(sign);
    ASSERT_NO_FATAL_FAILURE(UntilUp("prompt_popup"));
    ui::UIWidget* message = Widget("prompt_popup", "messagebox");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetTextBlock().text, u"Keeper's garden. Mind the flower bed, and close the gate behind you.");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("prompt_popup", "btn_ok"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("prompt_popup", false));
  });
}

TEST_F(PopupsPlay, TheHallsCurioCabinetCountsTheCollectiblesOfFifty) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    hom::HOMItem* cabinet = Room()->FindItem("curio_cabinet");
    ASSERT_NE(cabinet, nullptr);
    // Below the drawer, on the cabinet's doors.
    const math::Vec2 at = cabinet->Position + math::Vec2{cabinet->Size.x * 0.5f, cabinet->Size.y * 0.75f};
    Click(at, {.before = 2, .after = 0});
    ASSERT_NO_FATAL_FAILURE(UntilUp("collectibles"));
    ui::UIWidget* text = Widget("collectibles", "progress_txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "0/50");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("collectibles", "close_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilUp("collectibles", false));
  });
}

TEST_F(PopupsPlay, ThePausesMainMenuButtonLeavesTheGame) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHall());
    Escape();
    ASSERT_NO_FATAL_FAILURE(UntilUp("pause"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("pause", "main_menu"));
    // Running out of frames is no failure by itself; the state check below decides and prints the
    // log.
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    EXPECT_TRUE(InState("main_menu")) << Log();
    // Checked without a further wait: the pause has to be gone by the time the menu is reached.
    EXPECT_FALSE(Up("pause")) << "the popups closed on the way";
  });
}

}  // namespace
