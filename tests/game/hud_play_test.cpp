// The in-game interface as a player meets it, with window events: the hint
// button's charge drains after a hint and fills again over the easy
// recharge time (15 s), a click while it recharges gives nothing, the
// pointer over the button reads the time left, and the menu button opens
// the pause popup, under which the charge stands still.

#include <string>

#include "core/utf.h"

#include "core/timer.h"
#include "game/played_room.h"
#include "game/pz2_game_ui.h"
#include "game/pz2_hint.h"
#include "game/pz2_profile.h"
#include "hom/overlay/hom_ui_popup.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_progress.h"

namespace {

using played_game::PlayedRoom;

class HUDPlay : public PlayedRoom {
 protected:
  static ui::UIWidget* Panel() { return ui::UIManager::Instance().FindPanel(pz2::PZ2GameUI::kPanelName); }
  static pz2::PZ2GameUI& HUD() { return pz2::PZ2GameUI::Instance(); }
  // The centre of a widget of the game screen.
  math::Vec2 Centre(const char* name) {
    ui::UIWidget* widget = Panel() ? Panel()->FindChild(name) : nullptr;
    EXPECT_NE(widget, nullptr) << name;
    return widget ? widget->GetPosition() + widget->GetSize() * 0.5f : math::Vec2{0.0f, 0.0f};
  }
  // Presses and lets go the left button where the pointer is, then one frame.
  void PressAndRelease() {
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP);
    Frame();
  }
  // Into the hall as a new player on easy, past the greeting, the pointer
  // resting on the hint button.
  void IntoTheHallAtTheHintButton() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(PZ2GetProfileValue(kValueDifficulty), 0);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    const math::Vec2 at = Centre("hintbtn");
    MoveTo(at.x, at.y);
    Frames(5);
  }
  static float Bar() {
    auto* bar = dynamic_cast<ui::UIProgress*>(Panel()->FindChild("hint_progress"));
    EXPECT_NE(bar, nullptr);
    return bar ? bar->GetProgress(false) : -1.0f;
  }
};

TEST_F(HUDPlay, TheHintDrainsAfterAHintAndIsChargedAgainFifteenSecondsLater) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHallAtTheHintButton());
    pz2::PZ2Hint& hint = HUD().GetHint();
    ASSERT_TRUE(hint.IsCharged());
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_EQ(HUD().GetTooltip().text, u"") << "no tooltip over a charged button";

    PressAndRelease();
    EXPECT_EQ(PZ2GetProfileValue(kValueChapterHints), 1) << "a hint was given";
    EXPECT_EQ(PZ2GetProfileValue(kValueGameHints), 1);
    ASSERT_TRUE(hint.IsDraining());
    // The bar empties within a second (a fifteenth of the recharge), then
    // fills over fifteen seconds; sampled at a quarter and three quarters
    // of each by the game's own clock.
    const auto since = [](float start) { return util::Timer::Instance().GetTotalTime() - start; };
    const float drainStart = util::Timer::Instance().GetTotalTime() - util::Timer::Instance().GetFrameDelta();
    while (since(drainStart) < 0.25f) Frame();
    EXPECT_NEAR(Bar(), 1.0f - since(drainStart), 0.02f);
    EXPECT_LT(Bar(), 0.8f);
    while (since(drainStart) < 0.75f) Frame();
    EXPECT_NEAR(Bar(), 1.0f - since(drainStart), 0.02f);
    EXPECT_GT(Bar(), 0.2f);
    for (int i = 0; i < 60 && hint.IsDraining(); ++i) Frame();
    ASSERT_FALSE(hint.IsDraining());
    EXPECT_LE(since(drainStart), 1.05f);

    const float fillStart = drainStart + 1.0f;
    while (since(fillStart) < 3.75f) Frame();
    EXPECT_NEAR(Bar(), since(fillStart) / 15.0f, 0.01f);
    // A click meanwhile gives nothing; the pointer reads the time left,
    // rounded up.
    PressAndRelease();
    EXPECT_EQ(PZ2GetProfileValue(kValueChapterHints), 1) << "no hint while it recharges";
    const int left = static_cast<int>(15.0f - since(fillStart) + 0.99f);
    EXPECT_EQ(HUD().GetTooltip().text, u"The hint is ready in 0:" + util::ToWide(std::to_string(left)));
    while (since(fillStart) < 11.25f) Frame();
    EXPECT_NEAR(Bar(), since(fillStart) / 15.0f, 0.01f);
    EXPECT_FALSE(hint.IsCharged());
    for (int i = 0; i < 240 && !hint.IsCharged(); ++i) Frame();
    EXPECT_TRUE(hint.IsCharged());
    EXPECT_EQ(Bar(), 1.0f);
    Frames(70);
    EXPECT_EQ(HUD().GetTooltip().text, u"") << "the tooltip goes once charged";

    PressAndRelease();
    EXPECT_EQ(PZ2GetProfileValue(kValueChapterHints), 2) << "charged, the next hint";
  });
}

TEST_F(HUDPlay, TheMenuButtonPausesAndTheChargeStandsStillUnderThePause) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHallAtTheHintButton());
    PressAndRelease();
    ASSERT_TRUE(HUD().GetHint().IsDraining());
    for (int i = 0; i < 120 && HUD().GetHint().IsDraining(); ++i) Frame();
    Frames(60);
    const float before = Bar();
    EXPECT_GT(before, 0.0f);

    const math::Vec2 menu = Centre("MenuBtn");
    ASSERT_NO_FATAL_FAILURE(Click(menu.x, menu.y));
    for (int i = 0; i < 120 && !Shown("Pause"); ++i) Frame();
    ASSERT_TRUE(Shown("Pause")) << Log();
    const float paused = Bar();
    Frames(300);
    EXPECT_EQ(Bar(), paused) << "the charge stands still while the pause shows";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("pause", "close_btn"));
    for (int i = 0; i < 120 && Shown("Pause"); ++i) Frame();
    Frames(60);
    EXPECT_GT(Bar(), paused) << "and goes on after it";
  });
}

}  // namespace
