// The hint button in the study as a player meets it, with window events: the
// player has come in through the study door the hall's key opened, and no
// object of the study asks for a hint yet. Each click (once the hint has
// charged again) lets the story's hint of the moment speak on the game
// screen's message line (search the desk) for a global hint's time; once
// the desk is searched and nothing else is due, each click has the in-game
// interface say that there is nothing to hint at, and leaves the hint
// charged.

#include <string>

#include "core/string_util.h"
#include "core/utf.h"
#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/play/pz2_room.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "ui/ui_manager.h"

namespace {

using played_game::PlayedRoom;

class StudyHintButtonPlay : public PlayedRoom {
 protected:
  void ClickAt(const math::Vec2& at) { Click(at.x, at.y); }
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ClickAt(widget->GetPosition() + widget->GetSize() * 0.5f);
  }
  static ui::UIWidget* Panel() { return ui::UIManager::Instance().FindPanel("game_screen"); }
  // Two clicks of the hint button, each showing the text under the key on
  // the game screen's message line for the four seconds of a global hint
  // and no longer; the room's own line stays quiet.
  void TwoClicksSay(pz2::PZ2Room* room, const std::string& key, const std::string& text) {
    ui::UIWidget* line = Panel()->FindChild("tooltip_text");
    ASSERT_NE(line, nullptr);
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE(key + " click " + std::to_string(click));
      for (int i = 0; i < 60 * 40 && !hud.GetHint().IsCharged(); ++i) Frame();
      ASSERT_TRUE(hud.GetHint().IsCharged());
      ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("hintbtn")));
      EXPECT_EQ(hud.GetMessage().text, util::ToWide(key));
      EXPECT_TRUE(line->IsVisible());
      EXPECT_EQ(line->GetText(), text);
      EXPECT_EQ(room->GetMessage(), "");
      EXPECT_FALSE(hud.GetHint().IsCharged()) << "a hint given drains the charge";
      Frames(60 * 3);
      EXPECT_EQ(line->GetText(), text) << "it stays for its time";
      Frames(60 * 2);
      EXPECT_FALSE(hud.IsMessageShown()) << "and goes after it";
      EXPECT_EQ(line->GetText(), "");
    }
  }
  // Two clicks of the hint button with nothing to hint: the interface's
  // message says so for a global hint's time, and the hint stays charged.
  void TwoClicksFindNothing() {
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    ui::UIWidget* text = Panel()->FindChild("tooltip_text");
    ASSERT_NE(text, nullptr);
    for (int i = 0; i < 60 * 40 && !hud.GetHint().IsCharged(); ++i) Frame();
    for (int click = 0; click < 2; ++click) {
      SCOPED_TRACE("click " + std::to_string(click));
      ASSERT_TRUE(hud.GetHint().IsCharged());
      ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("hintbtn")));
      EXPECT_EQ(text->GetText(), "There is nothing to hint at here for now.");
      EXPECT_TRUE(hud.IsMessageShown());
      EXPECT_TRUE(hud.GetHint().IsCharged()) << "no hint, no charge spent";
      Frames(60 * 3);
      EXPECT_TRUE(hud.IsMessageShown()) << "it stays for its time";
      Frames(60 * 2);
      EXPECT_FALSE(hud.IsMessageShown()) << "and goes after it";
      EXPECT_EQ(text->GetText(), "");
    }
  }
};

TEST_F(StudyHintButtonPlay, TheButtonSaysWhatTheStoryWantsNextAndThatNothingIsLeft) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();

    // The key from the rug opens the study door, and through it the player
    // goes.
    hom::HOMItem* door = hall->FindItem("study_door");
    hom::HOMItem* key = hall->FindItem("key");
    ASSERT_TRUE(door && door->State && key);
    ClickAt(key->GetCenter(true));
    for (int i = 0; i < 300 && (key->IsVisible() || Arriving("key")); ++i) Frame();
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("inv_slot1")));
    ClickAt(door->GetCenter(true));
    for (int i = 0; i < 240 && door->State->GetStateName() != "door_open"; ++i) Frame();
    ASSERT_EQ(door->State->GetStateName(), "door_open");
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(study); ++i) Frame();
    MoveTo(0.02f, 0.02f);
    Frames(60 * 5);
    ASSERT_EQ(study->GetMessage(), "");

    // The story wants the desk searched: the words it keeps for a player
    // who asked.
    ASSERT_NO_FATAL_FAILURE(TwoClicksSay(study, "HINT_SEARCH_DESK_ACTIVE", "Search the desk in the study."));

    // The desk searched, nothing else is due yet: the button says so.
    study->RunActions("SET_KEYWORD[study_ho_done]", "", false);
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(TwoClicksFindNothing());
  });
}

}  // namespace
