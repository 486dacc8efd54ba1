// The hint button of the game screen as a player uses it in the hall: each
// click points at one of the hall's items, says what it is good for on the
// message line, and the next click points at another one. Once the hall has
// nothing left to hint, the button plans the way to the room where the
// story goes on.

#include <chrono>
#include <set>
#include <string>

#include "core/strman.h"
#include "core/utf.h"
#include "game/played_game.h"
#include "game/played_room.h"
#include "game/states/pz2_game_state.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/app/pz2_profile.h"
#include "game/play/pz2_room.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_active_hint.h"
#include "ui/widgets/ui_checkbox.h"

namespace {

using played_game::PlayedGame;

class HintPlay : public PlayedGame {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
};

TEST_F(HintPlay, TheHintButtonNamesAnItemOfTheHallAndTheNextClickAnother) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    auto* hall = dynamic_cast<pz2::PZ2Room*>(state->GetRoom());
    ASSERT_NE(hall, nullptr) << "the game plays its own rooms";
    // The greeting cutscene of the first visit plays out first.
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* line = panel->FindChild(pz2::PZ2Room::kMessageWidget);
    ASSERT_NE(line, nullptr);
    // Out of the way of the items, so that no tooltip takes the line.
    MoveTo(0.02f, 0.02f);
    Frames(60);

    std::set<std::string> hinted;
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(click);
      // The next hint waits for the charge.
      for (int i = 0; i < 60 * 40 && !pz2::PZ2GameUI::Instance().GetHint().IsCharged(); ++i) Frame();
      ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
      const std::string name = hall->GetHintMemory()["hall"];
      ASSERT_FALSE(name.empty()) << "the hall remembers the item it hinted";
      hom::HOMItem* item = hall->FindItem(name);
      ASSERT_NE(item, nullptr);
      ASSERT_NE(item->Info, nullptr);
      EXPECT_EQ(hall->GetMessage(), item->Info->hintID) << "its hint text is on the message line";
      EXPECT_TRUE(line->IsVisible());
      EXPECT_EQ(line->GetText(), util::ToUtf8(lang::StrMan::Instance().GetText(item->Info->hintID, u"")));
      EXPECT_FALSE(line->GetText().empty());
      hinted.insert(name);
    }
    EXPECT_EQ(hinted, (std::set<std::string>{"key", "lantern"})) << "the second click points at the other item";

    // The text goes after its time.
    Frames(60 * 5);
    EXPECT_EQ(hall->GetMessage(), "");
    EXPECT_FALSE(line->IsVisible());
  });
}

// A new player has the settings' "Hints" switch on, as hints work for them;
// turned off, the game screen offers no hint button, and on again it does.
TEST_F(HintPlay, HintsAreOnForANewPlayerAndTheHintButtonFollowsTheSwitch) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_TRUE(app_->GetStore()->HintsOn()) << "a new store gives hints";
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ASSERT_NE(menu, nullptr);
    const auto openSettings = [&] {
      for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
      ClickWidget(menu->FindChild("SETTINGS"));
      Frames(30);
      ASSERT_TRUE(Shown("Settings"));
    };
    const auto hintsBox = [] {
      gameflow::UIPopup* popup = gameflow::UIPopupManager::Instance().FindPopup("Settings");
      return popup ? dynamic_cast<ui::UICheckBox*>(popup->FindWidget("HintsOn")) : nullptr;
    };
    const auto hintButton = [] {
      ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
      return panel ? panel->FindChild("hintbtn") : nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NE(hintsBox(), nullptr);
    EXPECT_TRUE(hintsBox()->IsChecked()) << "the switch shows hints on";
    // The player turns hints off and plays.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(hintsBox()));
    EXPECT_FALSE(app_->GetStore()->HintsOn());
    EXPECT_FALSE(hintsBox()->IsChecked());
    ASSERT_NO_FATAL_FAILURE(PlayedGame::ClickWidget("Settings", "Resume"));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(hintButton(), nullptr);
    EXPECT_FALSE(hintButton()->IsVisible()) << "no hint button with hints off";
    // Back in the menu (the game has no menu button of its own yet), hints
    // on again: the button is back in the game.
    gameflow::GameFlowManager::Instance().TransitionTo("fade", "main_menu", "", nullptr);
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    ASSERT_TRUE(InState("main_menu"));
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_NO_FATAL_FAILURE(ClickWidget(hintsBox()));
    EXPECT_TRUE(app_->GetStore()->HintsOn());
    ASSERT_NO_FATAL_FAILURE(PlayedGame::ClickWidget("Settings", "Resume"));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    EXPECT_TRUE(hintButton()->IsVisible());
  });
}

class StudyHintPlay : public played_game::PlayedRoom {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    const math::Vec2 at = widget->GetPosition() + widget->GetSize() * 0.5f;
    Click(at.x, at.y);
  }
};

// The study's signal lamp has no hint flag of its own: its dark state offers
// it to the hint, once its prerequisite holds (the lantern at hand, the sea
// chest open). Lit, its state takes the hint away again.
TEST_F(StudyHintPlay, TheHintButtonPointsAtTheStudysDarkLamp) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    hom::HOMItem* lamp = study->FindItem("lighthouse_lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->State, nullptr);
    EXPECT_EQ(lamp->State->GetStateName(), "lighthouse_lamp_dark");
    EXPECT_FALSE(lamp->Hint) << "the lamp's record asks for no hint";
    // What the story brings first: the door unlocked, the desk searched,
    // the note found and read, the lantern found, the chest's lock opened
    // (its keyword swings the chest open). The lamp is then the story's
    // next step; before, that step is elsewhere and the hint leads there.
    study->RunActions(
        "ADD_INVENTORY_INSTANT[lantern] SET_KEYWORD[door_unlocked] SET_KEYWORD[study_door_open] "
        "SET_KEYWORD[study_ho_done] SET_KEYWORD[got_garden_note] SET_KEYWORD[note_read] "
        "SET_KEYWORD[chest_lock_done]",
        "", false);
    for (int i = 0; i < 120 && !(study->FindItem("sea_chest")->State &&
                                 study->FindItem("sea_chest")->State->GetStateName() == "sea_chest_open");
         ++i)
      Frame();
    Frames(30);
    ASSERT_TRUE(lamp->IsHintable(0)) << "the dark lamp wants a hint and may have one";
    MoveTo(0.02f, 0.02f);
    Frames(30);

    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
    EXPECT_EQ(study->GetHintMemory()["study"], "lighthouse_lamp") << "the hint points at the lamp";
    EXPECT_EQ(study->GetMessage(), "HINT_ITEM_LIGHTHOUSE_LAMP");

    // Lit, the lamp is hinted no more.
    study->RunActions("SET_KEYWORD[lamp_lit]", "", false);
    for (int i = 0; i < 120 && lamp->State->GetStateName() != "lighthouse_lamp_lit"; ++i) Frame();
    EXPECT_EQ(lamp->State->GetStateName(), "lighthouse_lamp_lit");
    EXPECT_FALSE(lamp->IsHintable(0)) << "its lit state disables the hint";
  });
}

// In the study, come in from the garden before the flower bed is dug,
// nothing asks for a hint and the story's next step lies in the garden: each
// press plans the way there and, as that hint shows only in the garden, says
// where it leads on the message line; pointed elsewhere, the charge stays.
TEST_F(StudyHintPlay, WithTheWayOnInTheGardenEachPressInTheStudySaysWhereItLeads) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(Room()); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_garden", "garden"));
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(study); ++i) Frame();
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* line = panel->FindChild("tooltip_text");
    ASSERT_NE(line, nullptr);
    MoveTo(0.02f, 0.02f);
    for (int i = 0; i < 60 * 10 && hud.IsMessageShown(); ++i) Frame();
    for (int press = 0; press < 2; ++press) {
      SCOPED_TRACE(press);
      ASSERT_TRUE(hud.GetHint().IsCharged());
      ASSERT_FALSE(hud.IsMessageShown());
      ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
      Frames(2);
      hom::HOMActiveHint* hint = state->GetActiveHint();
      ASSERT_NE(hint, nullptr) << "the way on is planned";
      ASSERT_FALSE(hint->GetPath().empty());
      EXPECT_EQ(hint->GetPath().back().first->name, "garden");
      EXPECT_EQ(util::ToUtf8(hud.GetMessage().text), "HINT_DIG_GARDEN_AWAY") << "the press says where it leads";
      EXPECT_EQ(line->GetText(), "Something is buried in the garden.");
      EXPECT_TRUE(hud.GetHint().IsCharged()) << "pointed elsewhere, the charge stays";
      EXPECT_EQ(PZ2GetProfileValue(kValueChapterHints), 0);
      Frames(60 * 2);
      EXPECT_EQ(line->GetText(), "Something is buried in the garden.") << "for a global hint's time";
      for (int i = 0; i < 60 * 5 && hud.IsMessageShown(); ++i) Frame();
      EXPECT_FALSE(hud.IsMessageShown()) << "and then goes";
      state->EndActiveHint();
    }
  });
}

TEST_F(HintPlay, WithNothingLeftToHintTheButtonLeadsToTheStorysNextRoom) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    auto* hall = dynamic_cast<pz2::PZ2Room*>(state->GetRoom());
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* line = panel->FindChild(pz2::PZ2Room::kMessageWidget);
    ASSERT_NE(line, nullptr);

    // The two things the hall hints at are taken: the key from the rug with
    // a click, the lantern as its keyword says (its flight into the
    // inventory is still to come).
    hom::HOMItem* key = hall->FindItem("key");
    hom::HOMItem* lantern = hall->FindItem("lantern");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(lantern, nullptr);
    const math::Vec2 at = key->GetCenter(true);
    Click(at.x, at.y);
    for (int i = 0; i < 300 && key->IsVisible(); ++i) Frame();
    ASSERT_FALSE(key->IsVisible()) << "the key was taken";
    hall->RunActions("SET_KEYWORD[got_lantern]", "", false);
    for (int i = 0; i < 60 && !lantern->Deleted; ++i) Frame();
    ASSERT_TRUE(lantern->Deleted) << "the lantern was taken";
    MoveTo(0.02f, 0.02f);
    Frames(60 * 5);
    ASSERT_EQ(hall->GetMessage(), "");

    // Nothing is left to hint here, but the story's next step lies in the
    // garden: each click plans the way there instead of saying there is
    // nothing (the study's button still says so once the story has no
    // step to point at).
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(click);
      ASSERT_NO_FATAL_FAILURE(ClickWidget(panel->FindChild("hintbtn")));
      EXPECT_EQ(hall->GetMessage(), "") << "no word of nothing to hint";
      hom::HOMActiveHint* hint = state->GetActiveHint();
      ASSERT_NE(hint, nullptr);
      ASSERT_EQ(hint->GetPath().size(), 2u);
      EXPECT_EQ(hint->GetPath().back().first->name, "garden");
      Frames(60 * 5);
    }
  });
}

// A global hint's words show on the game screen's message line on easy and
// medium, never on the room's own line, and on hard not at all.
TEST_F(HintPlay, AGlobalHintSpeaksOnTheGameScreensMessageLineExceptOnHard) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    auto* hall = dynamic_cast<pz2::PZ2Room*>(state->GetRoom());
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    HOMGameRMS::Instance()->SetKeywordList("visited_garden", false, nullptr, true);
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    const std::u16string words = util::ToWide(hall->GetHintText("HINT_DIG_GARDEN"));
    struct Case {
      int32_t difficulty;
      bool spoken;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.difficulty);
      hud.ClearMessage();
      PZ2SetProfileValue(kValueDifficulty, c.difficulty);
      EXPECT_TRUE(state->ShowGlobalHint(0, nullptr)) << "the garden's hint applies";
      EXPECT_EQ(hud.GetMessage().text, c.spoken ? words : std::u16string());
      EXPECT_EQ(hall->GetMessage(), "") << "the room's own line stays quiet";
      Frames(2);
    }
  });
}

}  // namespace
