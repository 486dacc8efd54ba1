// The hint button in the study as a player meets it, with window events: the
// player has come in through the study door the hall's key opened. The hint
// and the strategy guide point at the next step of the story's road: first
// the desk (the hint lights it, the guide opens at its page); once the desk
// is searched, the note the draught carried into the garden (the message
// line says where it went, the guide opens at the note's page).

#include <string>

#include "core/string_util.h"
#include "core/utf.h"
#include "game/played_room.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/play/pz2_room.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_strategy_guide.h"
#include "dialog/guide_data.h"
#include "ui/ui_manager.h"

namespace {

using played_game::PlayedRoom;

class StudyHintButtonPlay : public PlayedRoom {
 protected:
  void ClickWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    Click(widget->GetPosition() + widget->GetSize() * 0.5f);
  }
  static ui::UIWidget* Panel() { return ui::UIManager::Instance().FindPanel("game_screen"); }
};

TEST_F(StudyHintButtonPlay, TheButtonAndTheGuidePointAtTheNextStepOfTheRoad) {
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
    Click(key->GetCenter(true));
    for (int i = 0; i < 300 && (key->IsVisible() || Arriving("key")); ++i) Frame();
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("inv_slot1")));
    Click(door->GetCenter(true));
    for (int i = 0; i < 240 && door->State->GetStateName() != "door_open"; ++i) Frame();
    ASSERT_EQ(door->State->GetStateName(), "door_open");
    ASSERT_NO_FATAL_FAILURE(Through("exit_to_study", "study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(study); ++i) Frame();
    MoveTo(0.02f, 0.02f);
    Frames(60 * 5);
    ASSERT_EQ(study->GetMessage(), "");

    // The story wants the desk searched: the hint lights the desk, and the
    // guide opens at the desk's page.
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("desk hint " + std::to_string(round));
      for (int i = 0; i < 60 * 40 && !hud.GetHint().IsCharged(); ++i) Frame();
      ASSERT_TRUE(hud.GetHint().IsCharged());
      study->GetHintMemory().erase("study");
      ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("hintbtn")));
      EXPECT_EQ(study->GetHintMemory()["study"], "study_desk");
    }
    ASSERT_NE(hom::HOMStrategyGuide::Instance(), nullptr);
    guide::GuideEntryInfo* page = hom::HOMStrategyGuide::Instance()->ChooseEntry();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name, "guide_desk");

    // The desk searched, the note lies in the garden: the button says where
    // it went, and the guide turns to the note.
    study->RunActions("SET_KEYWORD[study_ho_done]", "", false);
    Frames(30);
    for (int i = 0; i < 60 * 40 && !hud.GetHint().IsCharged(); ++i) Frame();
    ASSERT_TRUE(hud.GetHint().IsCharged());
    study->GetHintMemory().erase("study");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("hintbtn")));
    ui::UIWidget* line = Panel()->FindChild("tooltip_text");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->GetText().find("keeper's note"), std::string::npos) << line->GetText();
    EXPECT_EQ(study->GetHintMemory().count("study"), 0u) << "nothing in the study is lit for it";
    page = hom::HOMStrategyGuide::Instance()->ChooseEntry();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Name, "guide_note");

    // The note picked up, the magnifier at hand: the hint points at the
    // note's slot (nothing in the study is lit, no words are said), then at
    // the chest once the note is read, then at the dark lamp.
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->AddItem("garden_note", true, 1));
    study->RunActions("SET_KEYWORD[got_garden_note] SET_KEYWORD[has_magnifier]", "", false);
    Frames(30);
    for (int i = 0; i < 60 * 40 && !hud.GetHint().IsCharged(); ++i) Frame();
    ASSERT_TRUE(hud.GetHint().IsCharged());
    study->GetHintMemory().erase("study");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("hintbtn")));
    EXPECT_FALSE(hud.GetHint().IsCharged()) << "a hint was given";
    EXPECT_EQ(study->GetHintMemory().count("study"), 0u) << "at the note's slot, not at the study";
    EXPECT_EQ(line->GetText(), "") << "shown, not told";
    struct Step {
      const char* keyword;
      const char* lit;
      const char* guide;
    };
    for (const Step& step : {Step{"note_read", "sea_chest", "guide_chest"},
                             Step{"chest_lock_done", "lighthouse_lamp", "guide_lamp"}}) {
      SCOPED_TRACE(step.keyword);
      // The lamp wants the hall's lantern at hand as well.
      if (std::string(step.keyword) == "chest_lock_done") {
        ASSERT_TRUE(inventory->AddItem("lantern", true, 1));
      }
      study->RunActions(std::string("SET_KEYWORD[") + step.keyword + "]", "", false);
      Frames(30);
      for (int i = 0; i < 60 * 40 && !hud.GetHint().IsCharged(); ++i) Frame();
      ASSERT_TRUE(hud.GetHint().IsCharged());
      study->GetHintMemory().erase("study");
      ASSERT_NO_FATAL_FAILURE(ClickWidget(Panel()->FindChild("hintbtn")));
      EXPECT_EQ(study->GetHintMemory()["study"], step.lit);
      page = hom::HOMStrategyGuide::Instance()->ChooseEntry();
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->Name, step.guide);
    }
  });
}

}  // namespace
