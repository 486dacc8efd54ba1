// The in-game interface as a player meets it, with window events: the hint
// button's charge drains after a hint and fills again over the easy
// recharge time (15 s), a click while it recharges gives nothing, the
// pointer over the button reads the time left, and the menu button opens
// the pause popup, under which the charge stands still. The room's words go
// to the interface's message line, where a message of a higher priority
// keeps the line; an inventory slot under the pointer is named above it,
// and the map and guide buttons name themselves. A new game's bars stay
// out under its opening story and come in after it, and the first goal's
// objective shows; on easy the goals
// button opens the goals with the current goal, which close by themselves;
// the hall under the interface matches its picture. The locket's tutorial
// waits for another room than the one the locket came in, and the locket's
// button opens the locket seen close and closes it again. With the
// clockwork, a hint turns its clip and the charged hint flashes.

#include <algorithm>
#include <string>

#include "core/utf.h"

#include "core/strman.h"
#include "core/timer.h"
#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/app/pz2_profile.h"
#include "gfx/golden_picture.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_effects.h"
#include "ui/widgets/ui_progress.h"
#include "ui/widgets/ui_videowidget.h"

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
  // The pointer comes to rest on the centre of a widget of the game screen.
  void RestOn(const char* name) {
    const math::Vec2 at = Centre(name);
    MoveTo(at.x, at.y);
    Frames(5);
  }
  static std::u16string Text(const char* key) { return lang::StrMan::Instance().GetText(key, u"?"); }
  static std::string OnScreen(const char* widget) {
    ui::UIWidget* w = Panel() ? Panel()->FindChild(widget) : nullptr;
    return w && w->IsVisible() ? w->GetText() : std::string();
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
    // It stands beside the button, over none of the column's buttons (the
    // map's, the guide's, the menu's) and within the screen.
    {
      ui::UIWidget* tip = Panel()->FindChild("panel_invtip");
      ui::UIWidget* column = Panel()->FindChild("panel_topcenter");
      ASSERT_TRUE(tip && column);
      const math::Vec2 at = tip->GetPosition(), size = tip->GetSize();
      EXPECT_GE(at.x, 0.0f);
      EXPECT_LE(at.x + size.x, 1.0f + 1e-4f);
      EXPECT_GE(at.y, 0.0f);
      const math::Vec2 hintAt = Panel()->FindChild("hintbtn")->GetPosition();
      EXPECT_LT(at.y, hintAt.y + Panel()->FindChild("hintbtn")->GetSize().y) << "level with the button";
      EXPECT_GT(at.y + size.y, hintAt.y);
      for (int32_t i = 0; i < column->GetChildCount(); ++i) {
        ui::UIWidget* button = column->GetChild(i);
        if (!button || !button->IsVisible()) continue;
        const math::Vec2 bat = button->GetPosition(), bsize = button->GetSize();
        const bool apart = at.x >= bat.x + bsize.x - 1e-4f || at.x + size.x <= bat.x || at.y >= bat.y + bsize.y ||
                           at.y + size.y <= bat.y;
        EXPECT_TRUE(apart) << "the tooltip covers " << button->GetName();
      }
      // Beside the column it lies over the room's pictures (the hall's
      // portrait, the candle): its words stand on a dark plate of their
      // own, under all of them, as strong as the tooltip once faded in.
      for (int i = 0; i < 60 && HUD().GetTooltip().alpha < 1.0f; ++i) Frame();
      ui::UIWidget* plate = tip->FindChild("invtip_plate");
      ui::UIWidget* words = tip->FindChild("invtip_text");
      ASSERT_TRUE(plate && words) << "the tooltip has its plate";
      EXPECT_TRUE(plate->IsVisible() && plate->HasVisual()) << "which is drawn";
      const uint32_t colour = plate->GetColor();
      EXPECT_GE(colour >> 24, 0xA0u) << "nearly opaque";
      EXPECT_LE(std::max({(colour >> 16) & 0xFFu, (colour >> 8) & 0xFFu, colour & 0xFFu}), 0x30u) << "and dark";
      const math::Vec2 pat = plate->GetPosition(), psize = plate->GetSize();
      const math::Vec2 wat = words->GetPosition(), wsize = words->GetSize();
      EXPECT_LE(pat.x, wat.x + 1e-4f);
      EXPECT_LE(pat.y, wat.y + 1e-4f);
      EXPECT_GE(pat.x + psize.x, wat.x + wsize.x - 1e-4f);
      EXPECT_GE(pat.y + psize.y, wat.y + wsize.y - 1e-4f);
      EXPECT_EQ(tip->GetChild(0), plate) << "drawn first, under the words";
    }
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

TEST_F(HUDPlay, WithTheClockworkAHintTurnsItsClipAndTheChargedHintFlashes) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHallAtTheHintButton());
    // The clockwork comes, as the game's action brings it.
    PZ2SetProfileValue(kValueHintDevice, kHintDeviceMain);
    HUD().UpdateHintButton();
    Frames(2);
    auto* video = dynamic_cast<ui::UIVideoWidget*>(Panel()->FindChild("hint_video"));
    auto* fx = dynamic_cast<ui::UIVideoWidget*>(Panel()->FindChild("hint_fx"));
    ASSERT_NE(video, nullptr);
    ASSERT_NE(fx, nullptr);
    const auto playing = [](ui::UIVideoWidget* w) {
      return w->IsVisible() && w->GetClip() ? w->GetClip()->GetName() : std::string();
    };
    EXPECT_EQ(playing(video), "cutscenes/hint_charged.lua") << Log();

    PressAndRelease();
    ASSERT_EQ(PZ2GetProfileValue(kValueChapterHints), 1) << "a hint was given";
    EXPECT_EQ(playing(video), "cutscenes/hint_activate.lua");
    EXPECT_FALSE(video->IsFinished());
    for (int i = 0; i < 300 && playing(video) == "cutscenes/hint_activate.lua"; ++i) Frame();
    EXPECT_EQ(playing(video), "cutscenes/hint_charging.lua") << "winding up again after the turn";
    EXPECT_FALSE(fx->IsVisible());

    for (int i = 0; i < 3000 && !HUD().GetHint().IsCharged(); ++i) Frame();
    ASSERT_TRUE(HUD().GetHint().IsCharged());
    EXPECT_EQ(playing(video), "cutscenes/hint_charged.lua");
    EXPECT_EQ(playing(fx), "cutscenes/hint_fx.lua");
    EXPECT_TRUE(fx->IsPlaying());
    for (int i = 0; i < 300 && fx->IsVisible(); ++i) Frame();
    EXPECT_FALSE(fx->IsVisible()) << "the flash plays once";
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

TEST_F(HUDPlay, TheRoomSpeaksOnTheMessageLineAndSlotsAndButtonsNameThemselves) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();

    // The study door's description is the room's message on the line.
    hom::HOMItem* door = hall->FindItem("study_door");
    ASSERT_NE(door, nullptr);
    const math::Vec2 atDoor = door->GetCenter(true);
    MoveTo(atDoor.x, atDoor.y);
    Frames(5);
    EXPECT_EQ(HUD().GetMessage().text, u"ITEM_STUDY_DOOR");
    EXPECT_EQ(OnScreen("tooltip_text"), util::ToUtf8(Text("ITEM_STUDY_DOOR")));
    MoveTo(0.5f, 0.08f);
    Frames(5);
    EXPECT_EQ(OnScreen("tooltip_text"), "") << "the description leaves with the pointer";

    // A message of a higher priority keeps the line from the description.
    HUD().ShowMessage(std::string("NO_HINTS_HERE"), 4.0f, 0);
    MoveTo(atDoor.x, atDoor.y);
    Frames(5);
    EXPECT_EQ(HUD().GetMessage().text, u"NO_HINTS_HERE");
    EXPECT_EQ(OnScreen("tooltip_text"), util::ToUtf8(Text("NO_HINTS_HERE")));
    for (int i = 0; i < 300 && HUD().GetMessage().text == u"NO_HINTS_HERE"; ++i) Frame();
    Frames(5);
    EXPECT_EQ(HUD().GetMessage().text, u"ITEM_STUDY_DOOR") << "then the description has the line";

    // The key in its slot: the pointer on the slot names it above the slot.
    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_NE(key, nullptr);
    const math::Vec2 atKey = key->GetCenter(true);
    ASSERT_NO_FATAL_FAILURE(Click(atKey.x, atKey.y));
    for (int i = 0; i < 240 && Arriving("key"); ++i) Frame();
    ASSERT_FALSE(Arriving("key"));
    ASSERT_NO_FATAL_FAILURE(RestOn("inv_slot1"));
    EXPECT_EQ(HUD().GetTooltip().text, Text("ITEM_KEY"));
    ui::UIWidget* slot = Panel()->FindChild("inv_slot1");
    ui::UIWidget* tip = Panel()->FindChild("panel_invtip");
    ASSERT_NE(tip, nullptr);
    EXPECT_NEAR(tip->GetPosition().x + 0.5f * tip->GetSize().x, slot->GetPosition().x + 0.5f * slot->GetSize().x, 1.0f)
        << "centred over the slot";
    EXPECT_LE(tip->GetPosition().y + tip->GetSize().y, slot->GetPosition().y + 0.5f) << "above it";
    EXPECT_EQ(OnScreen("invtip_text"), util::ToUtf8(Text("ITEM_KEY")));
    Frames(30);
    EXPECT_GT(HUD().GetTooltip().alpha, 0.99f) << "it stays while the pointer rests there";
    // Off the slot it is no longer asked for and ends a second later.
    MoveTo(0.5f, 0.08f);
    Frames(3);
    EXPECT_FALSE(HUD().GetTooltip().text.empty());
    for (int i = 0; i < 240 && !HUD().GetTooltip().text.empty(); ++i) Frame();
    EXPECT_TRUE(HUD().GetTooltip().text.empty()) << "it goes after the pointer";

    // The buttons name themselves (the map's once the map is the player's).
    PZ2SetProfileValue(kValueMapEnabled, 1);
    HUD().UpdateMapButton(true);
    for (const char* button : {"MapBtn", "GuideBtn"}) {
      ui::UIWidget* widget = Panel()->FindChild(button);
      ASSERT_NE(widget, nullptr) << button;
      ASSERT_TRUE(widget->IsVisible()) << button;
      ASSERT_NO_FATAL_FAILURE(RestOn(button));
      EXPECT_EQ(HUD().GetTooltipWidget(), widget) << button;
      EXPECT_EQ(OnScreen("invtip_text"), util::ToUtf8(Text(std::string(button) == "MapBtn" ? "MAP_TXT" : "GUIDE_TXT")));
    }
  });
}

TEST_F(HUDPlay, TheBarsComeInAfterTheOpeningStoryAndTheGoalsButtonOpensTheGoalsOnEasy) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    ASSERT_EQ(PZ2GetProfileValue(kValueDifficulty), 0);
    for (int i = 0; i < 300 && !StoryShows(); ++i) Frame();
    ASSERT_TRUE(StoryShows()) << "a new game opens with its story";
    Frames(30);
    const pz2::PZ2GameUI::PANEL_DATA& bottom = HUD().GetPanel(1);
    ASSERT_NE(bottom.widget, nullptr);
    EXPECT_EQ(bottom.state, pz2::PZ2GameUI::kHidden) << "the bars stay out under the story";
    EXPECT_FLOAT_EQ(bottom.widget->GetRelativePos().y, bottom.hidden.y);

    // Once the story is skipped the bars are back in their places.
    ASSERT_NO_FATAL_FAILURE(SkipStory());
    for (int i = 0; i < 120 && bottom.state != pz2::PZ2GameUI::kShown; ++i) Frame();
    EXPECT_EQ(bottom.state, pz2::PZ2GameUI::kShown);
    EXPECT_FLOAT_EQ(bottom.widget->GetRelativePos().y, bottom.shown.y);
    // The first goal's objective comes once nothing covers the game.
    ui::UIWidget* objective = Panel()->FindChild("panel_objective");
    ASSERT_NE(objective, nullptr);
    for (int i = 0; i < 600 && !objective->IsVisible(); ++i) Frame();
    EXPECT_TRUE(objective->IsVisible()) << Log();
    EXPECT_EQ(objective->FindChild("panel_objective_text")->GetText(), "goal_enter_study_shortdesc");
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    Frames(60);

    // The goals button opens the goals with the current goal's words; they
    // close again by themselves.
    ui::UIWidget* goals = Panel()->FindChild("GoalsBtn");
    ASSERT_NE(goals, nullptr);
    ASSERT_TRUE(goals->IsVisible()) << "easy offers the goals";
    const math::Vec2 atGoals = Centre("GoalsBtn");
    ASSERT_NO_FATAL_FAILURE(Click(atGoals.x, atGoals.y));
    // It slides in from the left edge.
    const pz2::PZ2GameUI::PANEL_DATA& list = HUD().GetPanel(12);
    ASSERT_NE(list.widget, nullptr);
    for (int i = 0; i < 120 && list.state != pz2::PZ2GameUI::kShown; ++i) Frame();
    EXPECT_EQ(list.state, pz2::PZ2GameUI::kShown);
    EXPECT_FLOAT_EQ(list.widget->GetRelativePos().x, list.shown.x);
    EXPECT_TRUE(list.widget->IsVisible());
    EXPECT_EQ(OnScreen("current_goal"), "goal_enter_study_shortdesc");
    for (int i = 0; i < 600 && HUD().GetPanel(12).state != pz2::PZ2GameUI::kHidden; ++i) Frame();
    EXPECT_EQ(HUD().GetPanel(12).state, pz2::PZ2GameUI::kHidden) << "closed after its time";

    // The hall under the interface: the lower left with the goals button,
    // the first slots and the message line, the pointer out of it.
    MoveTo(0.6f, 0.3f);
    Frames(90);
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * height_);
    EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, static_cast<uint32_t>(width_), 0, 560, 560, 208,
                                            played_game::kGoldenFolder / "hall_under_hud.png", 16, 60));
  });
}

// The locket comes to the player in the hall, as the story's action giving
// it does: its button zooms in, and its tutorial waits however long the
// player stays in the hall, then starts within a second of the player
// standing in the study.
TEST_F(HUDPlay, TheLocketsTutorialWaitsForAnotherRoomAndStartsThereWithinASecond) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHallAtTheHintButton());
    PZ2SetProfileValue(kValueLocketEnabled, 1);
    PZ2SetProfileValue(kValueTutorialStarted, 1);
    PZ2SetProfileValue(kValueTutorialStage, 1);
    HUD().UpdateLocketButton(false);
    ASSERT_TRUE(HUD().IsLocketTutorialPending());
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketTutorial), 1);
    Frames(300);
    EXPECT_TRUE(Panel()->FindChild("LocketBtn")->IsVisible());
    EXPECT_TRUE(HUD().IsLocketTutorialPending()) << "never in the room the locket came in";
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketTutorial), 1);

    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    int frames = 0;
    for (; frames < 120 && HUD().IsLocketTutorialPending(); ++frames) Frame();
    EXPECT_FALSE(HUD().IsLocketTutorialPending()) << Log();
    EXPECT_LE(frames, 61) << "tried once a second";
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketTutorial), 2);
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialStage), 2);
    ASSERT_NE(HOMGameState::Current(), nullptr);
    EXPECT_NE(HOMGameState::Current()->GetTutorial(), nullptr);
  });
}

// The locket button, pressed with the pointer, shows the keeper's locket
// seen close; pressed again it closes it, unless it may not be left.
TEST_F(HUDPlay, TheLocketButtonOpensTheLocketSeenCloseAndClosesItAgain) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(IntoTheHallAtTheHintButton());
    PZ2SetProfileValue(kValueLocketEnabled, 1);
    HUD().UpdateLocketButton(false);
    EXPECT_FALSE(HUD().IsLocketTutorialPending()) << "without the tutorial on";
    ui::UIWidget* button = Panel()->FindChild("LocketBtn");
    for (int i = 0; i < 180 && button->HasMovers(); ++i) Frame();
    ASSERT_FALSE(button->HasMovers());
    ASSERT_TRUE(button->IsVisible());
    ASSERT_NO_FATAL_FAILURE(RestOn("LocketBtn"));
    PressAndRelease();
    hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
    for (int i = 0; i < 120 && !minigames.FindByName("locket_game"); ++i) Frame();
    ASSERT_NE(minigames.FindByName("locket_game"), nullptr) << Log();
    Frames(120);
    hom::HOMMinigameBase* locket = minigames.FindByName("locket_game");
    ASSERT_NE(locket, nullptr);
    // While it may not be left (a close-up whose setting up failed), the
    // button neither closes it nor opens another.
    locket->setupFailed = true;
    ASSERT_NO_FATAL_FAILURE(RestOn("LocketBtn"));
    PressAndRelease();
    Frames(60);
    EXPECT_EQ(minigames.FindByName("locket_game"), locket);
    EXPECT_EQ(HOMPopupManager::Instance().GetOverlays().size(), 1u);
    locket->setupFailed = false;
    PressAndRelease();
    for (int i = 0; i < 240 && minigames.FindByName("locket_game"); ++i) Frame();
    EXPECT_EQ(minigames.FindByName("locket_game"), nullptr) << "it may be left: it closes";
  });
}

}  // namespace
