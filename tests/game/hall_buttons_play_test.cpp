// The hall's things that go to the interface's buttons, as a player meets
// them once the keeper's note is heard: the clockwork key lights the hint
// device, the locket in the opened drawer brings the locket button, which
// shows the locket seen close, the recipe card taken along is read where it
// is used, and the chart brings the map button; with the chart taken, the
// study door opened with its key says the garden is on the map and leads
// there. And the night, once the garden is lit, ends as the player comes
// back into the hall: the ending's pages, the credits, and the menu, whose
// epilogue button then starts the bonus chapter.

#include <cstdlib>
#include <string>

#include "game/played_minigame.h"
#include "gfx/golden_picture.h"
#include "game/ui/pz2_game_ui.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/states/pz2_map_state.h"
#include "game/ui/pz2_popups.h"
#include "game/app/pz2_profile.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_story.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

class HallButtonsPlay : public played_game::PlayedMinigame {
 protected:
  // A button of the interface come to rest where it shows.
  bool ButtonShown(const char* name) {
    ui::UIWidget* button = HudWidget(name);
    return button && RunUntil([&] { return button->IsVisible() && !button->HasMovers(); }, 300);
  }
  hom::HOMItem* ShownItem(const char* name) {
    hom::HOMItem* item = Room() ? Room()->FindItem(name) : nullptr;
    if (!item || !RunUntil([&] { return item->IsVisible(); }, 120)) return nullptr;
    return item;
  }
  static bool Keyword(const char* name) {
    return HOMGameRMS::Instance() && HOMGameRMS::Instance()->TestKeywords(name, false, nullptr);
  }
  static void SetKeyword(const char* name) { HOMGameRMS::Instance()->SetKeywordList(name, false, Room(), true); }
  static hom::HOMInventory& Inventory() { return *hom::HOMInventory::Instance(); }
  static ui::UIWidget* SlotOf(const char* item) {
    const hom::InventoryEntry* entry = Inventory().FindEntry(item);
    return entry ? Inventory().GetSlotWidget(entry) : nullptr;
  }
  // The inventory's item put on the pointer from its slot, once it has
  // landed there.
  void Hold(const char* item) {
    ASSERT_TRUE(RunUntil([&] { return SlotOf(item) != nullptr && !Arriving(item); }, 240)) << item << "\n" << Log();
    ASSERT_NO_FATAL_FAILURE(ClickWidget(SlotOf(item)));
    ASSERT_TRUE(RunUntil(
        [&] {
          const hom::InventoryEntry* e = Inventory().FindEntry(item);
          return e && hom::HOMDragItem::Instance()->GetHeld() == e->item;
        },
        60))
        << item << " held";
  }
  void UntilSettled(const char* state, int frames) {
    for (int i = 0; i < frames && !Settled(state); ++i) ASSERT_TRUE(Frame());
    ASSERT_TRUE(InState(state)) << "never reached " << state << "\n" << Log();
  }
};

TEST_F(HallButtonsPlay, TheHallsThingsGoToTheirButtonsAndTheOpenedDoorLeadsToTheMap) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketEffects), 1) << "the keeper's greeting lit the locket's glow";
    hom::HOMItem* chart = Room()->FindItem("hall_chart");
    ASSERT_NE(chart, nullptr);
    EXPECT_FALSE(chart->IsVisible()) << "before the keeper's note is heard";
    SetKeyword("note_heard");

    // The clockwork key: the hint device works with it.
    hom::HOMItem* clockwork = ShownItem("clockwork_key");
    ASSERT_NE(clockwork, nullptr);
    if (const char* dump = std::getenv("PZ_DUMP_SHOTS")) {
      Frames(10);
      gfx_test::WritePicture(std::string(dump) + "/hall_buttons_things.png", width_, height_, Shot());
    }
    ASSERT_NO_FATAL_FAILURE(ClickItem(clockwork));
    ASSERT_TRUE(RunUntil([] { return (PZ2GetProfileValue(kValueHintDevice) & kHintDeviceMain) != 0; }, 120))
        << "under the pointer: " << (Room()->GetHoveredItemAt(0) ? Room()->GetHoveredItemAt(0)->Name : "none")
        << ", the key active " << clockwork->Active << ", yes/no " << played_game::PlayedGame::Shown("Yesno")
        << "\n" << Log();
    EXPECT_TRUE(RunUntil([&] { return !clockwork->IsVisible(); }, 120)) << "the key has left the floor";
    EXPECT_TRUE(Keyword("clockwork_key_taken"));

    // The locket, in the drawer once it is open: the locket button, which
    // shows the locket seen close.
    EXPECT_FALSE(Room()->FindItem("hall_locket")->IsVisible());
    SetKeyword("hall_drawer_open");
    hom::HOMItem* locket = ShownItem("hall_locket");
    ASSERT_NE(locket, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(locket));
    ASSERT_TRUE(RunUntil([] { return PZ2GetProfileValue(kValueLocketEnabled) == 1; }, 120)) << Log();
    ASSERT_TRUE(ButtonShown("LocketBtn"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget(HudWidget("LocketBtn")));
    hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("locket_game") != nullptr; }, 180)) << Log();
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(HudWidget("LocketBtn")));
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("locket_game") == nullptr; }, 300)) << "closed again";

    // The recipe card, taken along and used on the wall: it is read there
    // and goes back to its slot.
    hom::HOMItem* card = ShownItem("recipe_card");
    ASSERT_NE(card, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(card));
    ASSERT_NO_FATAL_FAILURE(Hold("recipe_card"));
    Click(0.55f, 0.08f);
    ASSERT_TRUE(RunUntil([] { return played_game::PlayedGame::Shown("prompt_icon"); }, 180)) << "the card's words\n" << Log();
    ui::UIWidget* words = gameflow::UIPopupManager::Instance().FindPopup("prompt_icon")->FindWidget("messagebox");
    ASSERT_NE(words, nullptr);
    EXPECT_NE(words->GetTextString().find("Tea for the night watch"), std::string::npos) << words->GetTextString();
    EXPECT_EQ(hom::HOMDragItem::Instance()->GetHeld(), nullptr);
    EXPECT_NE(Inventory().FindEntry("recipe_card"), nullptr) << "a note is kept";
    ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("prompt_icon", "btn_ok"));
    ASSERT_TRUE(RunUntil([] { return !played_game::PlayedGame::Shown("prompt_icon"); }, 180));
    // The card back in its slot and the dimmer gone.
    Frames(90);

    // The chart: the map button.
    ASSERT_TRUE(chart->IsVisible());
    EXPECT_EQ(PZ2GetProfileValue(kValueMapEnabled), 0);
    ASSERT_NO_FATAL_FAILURE(ClickItem(chart));
    ASSERT_TRUE(RunUntil([] { return PZ2GetProfileValue(kValueMapEnabled) == 1; }, 120))
        << "under the pointer: " << (Room()->GetHoveredItemAt(0) ? Room()->GetHoveredItemAt(0)->Name : "none") << " at "
        << chart->Position.x << "," << chart->Position.y << "\n" << Log();
    ASSERT_TRUE(ButtonShown("MapBtn"));

    // The study's key on its door: the garden is on the map, and the
    // popup that says so leads to the map.
    hom::HOMItem* key = ShownItem("key");
    ASSERT_NE(key, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickItem(key));
    ASSERT_NO_FATAL_FAILURE(Hold("key"));
    ASSERT_NO_FATAL_FAILURE(ClickItem(Room()->FindItem("study_door")));
    ASSERT_TRUE(RunUntil([] { return played_game::PlayedGame::Shown(pz2::PZ2MapUnlockPopup::kName); }, 240)) << Log();
    EXPECT_TRUE(Keyword("door_unlocked"));
    for (int i = 0; i < 120 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) > 0; ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget(pz2::PZ2MapUnlockPopup::kName, "gomap_btn"));
    ASSERT_NO_FATAL_FAILURE(UntilSettled(pz2::PZ2MapState::kName, 900));
  });
}

TEST_F(HallButtonsPlay, TheLitNightEndsInTheHallThroughTheEndingAndTheCreditsToTheEpilogue) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("garden"));
    SetKeyword("lamp_lit");
    SetKeyword("garden_lit");
    Frames(30);
    EXPECT_TRUE(InState(kGameScreen)) << "the night ends in the hall, not in the garden";
    ASSERT_NO_FATAL_FAILURE(Through("garden_door", "hall", false));
    ASSERT_NO_FATAL_FAILURE(UntilSettled("endscene", 900));
    EXPECT_EQ(hom::HOMStory::Instance().GetStoryName(), "ending");
    EXPECT_EQ(PZ2GetProfileValue(kValueMainGameFinished), 1);
    EXPECT_TRUE(Keyword("ending_unlocked"));
    ASSERT_NO_FATAL_FAILURE(UntilSettled("credits", 2400));
    ui::UIWidget* back = nullptr;
    for (size_t i = 0; !back && i < ui::UIManager::Instance().GetPanelCount(); ++i)
      if (ui::UIManager::Instance().GetPanel(i)->IsVisible())
        back = ui::UIManager::Instance().GetPanel(i)->FindChild("ReturnWidget");
    ASSERT_NO_FATAL_FAILURE(ClickWidget(back));
    ASSERT_NO_FATAL_FAILURE(UntilSettled(pz2::PZ2MainMenuState::kName, 900));
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ASSERT_NE(menu, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(menu->FindChild("EPILOGUE")));
    for (int i = 0; i < 1800 && !(Settled(kGameScreen) && PZ2IsInBonusChapter()); ++i) {
      ASSERT_TRUE(Frame());
      if (StoryShows()) {
        ASSERT_NO_FATAL_FAILURE(SkipStory());
      }
    }
    ASSERT_TRUE(InState(kGameScreen)) << Log();
    EXPECT_TRUE(PZ2IsInBonusChapter()) << "the epilogue runs";
    // Started from the menu, the epilogue is given its keyword without a
    // word of a chapter reached unprepared.
    EXPECT_TRUE(Keyword("epilogue_begun"));
    EXPECT_EQ(Log().find("Reached chapter 'epilogue'"), std::string::npos) << Log();
  });
}

}  // namespace
