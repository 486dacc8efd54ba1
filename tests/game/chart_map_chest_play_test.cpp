// The study's chart, the cottage map, the sea chest and the locket, played
// with window events. The chart, once read, asks whether to look at the map;
// yes opens the map, where the hall's picture enters the hall and marks it
// open and announced. The chest's lock shows its instructions over the lock
// while the instructions panel is open and fades them out when it closes;
// the opened chest shows its wick, and the popup's button notes it seen. The
// locket's glow on its button, lit by the keeper's greeting, stops once the
// locket's close-up has been looked at and closed.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "game/play/pz2_room.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/minigame/selection/hom_minigame_password.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using hom::HOMMinigamePassword;

class ChartMapChestPlay : public played_game::PlayedMinigame {
 protected:
  using played_game::PlayedGame::Shown;
  using played_game::PlayedMinigame::Shown;
  // Pressed and let go on the widget with nothing after: what follows the
  // release is watched frame by frame.
  void PressWidget(ui::UIWidget* widget) {
    ASSERT_NE(widget, nullptr);
    Click(widget->GetPosition() + widget->GetSize() * 0.5f, {.after = 1});
  }
  static void SetKeyword(const char* name) { HOMGameRMS::Instance()->SetKeywordList(name, false, Room(), true); }
  void UntilSettled(const char* state, int frames) {
    for (int i = 0; i < frames && !Settled(state); ++i) ASSERT_TRUE(Frame());
    ASSERT_TRUE(InState(state)) << "never reached " << state << "\n" << Log();
  }
  void UntilStill() {
    for (int i = 0; i < 120 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) > 0; ++i) Frame();
  }
  static std::string PopupText(const char* popup, const char* widget) {
    gameflow::UIPopup* shown = gameflow::UIPopupManager::Instance().FindPopup(popup);
    ui::UIWidget* text = shown ? shown->FindWidget(widget) : nullptr;
    return text ? text->GetTextString() : std::string();
  }
  // The chest's note read and the chest clicked: its lock, open and still.
  HOMMinigamePassword* OpenChest() {
    SetKeyword("note_read");
    Frames(5);
    for (int i = 0; i < 600 && HOMGameState::Current()->GetInputBlock() != 0; ++i) Frame();
    hom::HOMItem* chest = Room()->FindItem("sea_chest");
    EXPECT_NE(chest, nullptr);
    if (!chest) return nullptr;
    ClickItem(chest);
    Frames(20);
    return UntilOpen<HOMMinigamePassword>("chest_lock", "chest_lock_done");
  }
  void Press(HOMMinigamePassword* lock, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      hom::HOMItem* item = lock->GetRoom()->FindItem(key);
      ASSERT_NE(item, nullptr) << key;
      ClickItem(item);
      Frames(4);
    }
  }
};

TEST_F(ChartMapChestPlay, TheReadChartAsksForTheMapWhereTheHallsPictureEntersTheHall) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    hom::HOMItem* chart = Room()->FindItem("study_chart");
    ASSERT_NE(chart, nullptr);
    // The hall is open, not yet announced on the map.
    const int32_t hall = kValueMapAreaBase + 0;
    PZ2SetProfileValue(hall, 1);
    // Its puzzles all done, the last one reading it.
    for (const char* done : {"chart_symbols_done", "chart_compass_done", "chart_rose_done", "chart_read"})
      SetKeyword(done);
    Frames(5);

    ASSERT_NO_FATAL_FAILURE(ClickItem(chart));
    ASSERT_TRUE(RunUntil([] { return Shown("Yesno"); }, 240)) << "the chart's question\n" << Log();
    EXPECT_EQ(Shown(), nullptr) << "the chart's puzzles, read, stay shut";
    ASSERT_NO_FATAL_FAILURE(UntilStill());
    Keep("chart_map_question");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
    ASSERT_NO_FATAL_FAILURE(UntilSettled(pz2::PZ2MapState::kName, 900));

    auto* map = dynamic_cast<pz2::PZ2MapState*>(HOMGameState::Current());
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->areas.size(), 3u);
    EXPECT_EQ(map->areas[1].state, hom::MapAreaRecord::kCurrent) << "the player is in the study";
    ASSERT_EQ(map->areas[0].state, hom::MapAreaRecord::kOpen);
    hom::HOMItem* picture = map->areas[0].main;
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->IsVisible());
    Frames(30);
    ASSERT_NO_FATAL_FAILURE(ClickItem(picture));
    ASSERT_NO_FATAL_FAILURE(UntilSettled(kGameScreen, 900));
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "hall");
    EXPECT_EQ(PZ2GetProfileValue(hall), 2) << "entered from the map: open and announced";
  });
}

// The map's question ended by its script before the player answers is
// taken away, and the player stays where he was.
TEST_F(ChartMapChestPlay, TheMapsQuestionEndedBeforeItsAnswerIsTakenAway) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, "GO_MAP[MSG_LOOK_AT_MAP]", Room(), nullptr);
    ASSERT_EQ(made.size(), 1u);
    hom::HOMAction* question = made[0];
    question->Start();
    EXPECT_FALSE(question->IsDone()) << "it waits for the answer";
    ASSERT_TRUE(RunUntil([] { return Shown("Yesno"); }, 240)) << Log();
    ASSERT_NO_FATAL_FAILURE(UntilStill());
    question->Finish();
    delete question;
    EXPECT_TRUE(RunUntil([] { return !Shown("Yesno"); }, 240)) << "the question is taken away";
    Frames(120);
    EXPECT_TRUE(InState(kGameScreen));
    ASSERT_NE(Room(), nullptr);
    EXPECT_EQ(Room()->GetName(), "study");
  });
}

TEST_F(ChartMapChestPlay, TheLocksInstructionsShowOverItWhileTheirPanelIsOpen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    HOMMinigamePassword* lock = OpenChest();
    ASSERT_NE(lock, nullptr) << Log();
    auto* lockRoom = dynamic_cast<pz2::PZ2Room*>(lock->GetRoom());
    ASSERT_NE(lockRoom, nullptr);
    ASSERT_TRUE(lockRoom->HasOverlayImage()) << "the lock's room has its instructions picture";
    EXPECT_EQ(lockRoom->GetOverlayAlpha(), 0.0f);

    ui::UIWidget* button = HudWidget("InstructionsBtn");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(RunUntil([&] { return button->IsVisible(); }, 300)) << "the instructions button comes with the lock";
    ASSERT_NO_FATAL_FAILURE(PressWidget(button));
    pz2::PZ2GameUI& hud = pz2::PZ2GameUI::Instance();
    ASSERT_TRUE(RunUntil([&] { return hud.GetPanel(15).state != pz2::PZ2GameUI::kHidden; }, 10)) << Log();
    // Four a second: a quarter of a second brings it half-way or less,
    // and it is whole within half a second.
    ASSERT_TRUE(RunUntil([&] { return lockRoom->GetOverlayAlpha() > 0.0f; }, 10)) << "the instructions fade in";
    const float early = lockRoom->GetOverlayAlpha();
    Frames(4);
    const float later = lockRoom->GetOverlayAlpha();
    EXPECT_LT(early, 0.5f);
    EXPECT_GT(later, early);
    EXPECT_LT(later, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return lockRoom->GetOverlayAlpha() == 1.0f; }, 30));
    ASSERT_TRUE(RunUntil([&] { return hud.GetPanel(15).state == pz2::PZ2GameUI::kShown; }, 120));
    // The panel says what the lock wants: both codes, as the note gives them.
    const std::string told = HudWidget("instructions_txt")->GetTextString();
    EXPECT_NE(told.find("star, wave, moon"), std::string::npos) << told;
    EXPECT_NE(told.find("moon, moon, anchor"), std::string::npos) << told;
    // The panel stands beside the lock, over none of its pieces (the
    // pictures that cover the whole screen are the study behind it), and
    // within the screen.
    {
      ui::UIWidget* plate = HudWidget("panel_instructions");
      ASSERT_NE(plate, nullptr);
      const math::Vec2 at = plate->GetPosition(), end = at + plate->GetSize();
      EXPECT_GE(at.x, 0.0f);
      EXPECT_GE(at.y, 0.0f);
      EXPECT_LE(end.x, 1.0f + 1e-4f);
      EXPECT_LE(end.y, 1.0f + 1e-4f);
      int pieces = 0;
      for (hom::HOMItem* item : lockRoom->GetItems().items) {
        if (!item || !item->IsVisible() || !item->CountsForRoomBounds()) continue;
        const math::Vec2 from = item->GetWorldPosition(true), to = from + item->Size;
        if (item->Size.x >= 0.95f && item->Size.y >= 0.9f) continue;
        ++pieces;
        const bool apart = to.x <= at.x || end.x <= from.x || to.y <= at.y || end.y <= from.y;
        EXPECT_TRUE(apart) << item->Name << " lies under the instructions";
      }
      EXPECT_GT(pieces, 0);
    }
    auto* study = dynamic_cast<pz2::PZ2Room*>(hom::HOMRoomCache::Instance().FindRoomByName("study"));
    ASSERT_NE(study, nullptr);
    EXPECT_TRUE(lockRoom->instructionsOverlay);
    EXPECT_FALSE(study->instructionsOverlay) << "only the room on top shows the instructions";
    Keep("chest_lock_instructions");

    // A click on the panel's words closes it, and the picture fades away.
    ASSERT_NO_FATAL_FAILURE(PressWidget(HudWidget("instructions_txt")));
    ASSERT_TRUE(RunUntil([&] { return lockRoom->GetOverlayAlpha() < 1.0f; }, 10)) << "the instructions fade out";
    const float fading = lockRoom->GetOverlayAlpha();
    Frames(4);
    EXPECT_GT(fading, 0.5f);
    EXPECT_LT(lockRoom->GetOverlayAlpha(), fading);
    EXPECT_GT(lockRoom->GetOverlayAlpha(), 0.0f);
    ASSERT_TRUE(RunUntil([&] { return lockRoom->GetOverlayAlpha() == 0.0f; }, 30));
    EXPECT_TRUE(RunUntil([&] { return hud.GetPanel(15).state == pz2::PZ2GameUI::kHidden; }, 120));
    EXPECT_EQ(Live<HOMMinigamePassword>("chest_lock"), lock) << "the lock stays open";
  });
}

TEST_F(ChartMapChestPlay, TheOpenedChestShowsItsWickAndThePopupNotesItSeen) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    HOMMinigamePassword* lock = OpenChest();
    ASSERT_NE(lock, nullptr) << Log();
    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_key_star", "chest_key_wave", "chest_key_moon", "chest_enter"}));
    ASSERT_TRUE(RunUntil([&] { return lock->GetRound() == 2; }, 120)) << Log();
    ASSERT_NO_FATAL_FAILURE(Press(lock, {"chest_key_moon", "chest_key_moon", "chest_key_anchor", "chest_enter"}));
    // The end's "click to continue", then the wick's popup.
    for (int i = 0; i < 1200 && !Shown("prompt_icon"); ++i) {
      if (lock == Live<HOMMinigamePassword>("chest_lock") && lock->over && i % 30 == 0) Click(0.5f, 0.5f);
      ASSERT_TRUE(Frame());
    }
    ASSERT_TRUE(Shown("prompt_icon")) << Log();
    EXPECT_TRUE(Holds("chest_lock_done"));
    EXPECT_NE(PopupText("prompt_icon", "messagebox").find("A lamp wick"), std::string::npos)
        << PopupText("prompt_icon", "messagebox");
    EXPECT_FALSE(Holds("wick_seen")) << "not before the popup is closed";
    ASSERT_NO_FATAL_FAILURE(UntilStill());
    Keep("chest_wick_popup");
    ASSERT_NO_FATAL_FAILURE(played_game::PlayedGame::ClickWidget("prompt_icon", "btn_ok"));
    ASSERT_TRUE(RunUntil([] { return !Shown("prompt_icon"); }, 240));
    EXPECT_TRUE(RunUntil([] { return Holds("wick_seen"); }, 60)) << Log();
    const hom::InventoryEntry* wick = hom::HOMInventory::Instance()->FindEntry("wick");
    EXPECT_NE(wick, nullptr) << "the wick is the player's";
  });
}

// A solved puzzle says so: the chart's compass dials and its ships, the last
// of its set, each leave a message as they are won; the chart once taken
// leaves the wall compartment empty.
TEST_F(ChartMapChestPlay, TheChartsDialsAndShipsSayTheyAreDoneAndTheTakenChartLeavesTheNicheEmpty) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("study"));
    auto* study = dynamic_cast<pz2::PZ2Room*>(Room());
    ASSERT_NE(study, nullptr);
    SetKeyword("chart_symbols_done");
    Frames(5);
    struct Step {
      const char* game;
      const char* message;
    };
    // One click opens the chart at its dials; each won, the next opens.
    ASSERT_NO_FATAL_FAILURE(ClickItem(study->FindItem("study_chart")));
    for (const Step& step : {Step{"chart_compass", "MSG_COMPASS_SET"}, Step{"chart_rose", nullptr},
                             Step{"chart_ships", "MSG_CHART_READ"}}) {
      SCOPED_TRACE(step.game);
      hom::HOMMinigameBase* game = nullptr;
      ASSERT_TRUE(RunUntil([&] { return (game = Live<hom::HOMMinigameBase>(step.game)) != nullptr; }, 900)) << Log();
      Frames(30);
      hom::HOMRoom* own = game->GetRoom();
      game->Win();
      if (!step.message) continue;
      EXPECT_TRUE(RunUntil(
          [&] {
            for (hom::HOMRoom* room : {static_cast<hom::HOMRoom*>(study), own})
              if (auto* shown = dynamic_cast<pz2::PZ2Room*>(room); shown && shown->GetMessage() == step.message)
                return true;
            return false;
          },
          240))
          << "the win says so";
    }
    for (int i = 0; i < 1200 && Shown(); ++i) {
      if (i % 60 == 59) Click(0.5f, 0.5f);
      ASSERT_TRUE(Frame());
    }
    ASSERT_EQ(Shown(), nullptr) << Log();
    EXPECT_TRUE(Holds("chart_read"));
    Frames(30);

    hom::HOMItem* compartment = study->FindItem("study_compartment");
    ASSERT_NE(compartment, nullptr);
    ASSERT_NE(compartment->State, nullptr);
    SetKeyword("study_lever_turned");
    ASSERT_TRUE(RunUntil([&] { return compartment->State->GetStateName() == "study_compartment_open"; }, 240));
    SetKeyword("chart_taken");
    EXPECT_TRUE(RunUntil([&] { return compartment->State->GetStateName() == "study_compartment_empty"; }, 240))
        << "the taken chart leaves the niche empty: " << compartment->State->GetStateName();
  });
}

TEST_F(ChartMapChestPlay, TheLocketsGlowStopsOnceItsCloseUpHasBeenLookedAt) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_EQ(PZ2GetProfileValue(kValueLocketEffects), 1) << "the keeper's greeting lit the locket's glow";
    SetKeyword("hall_drawer_open");
    hom::HOMItem* locket = Room()->FindItem("hall_locket");
    ASSERT_NE(locket, nullptr);
    ASSERT_TRUE(RunUntil([&] { return locket->IsVisible(); }, 120));
    ASSERT_NO_FATAL_FAILURE(ClickItem(locket));
    ui::UIWidget* button = HudWidget("LocketBtn");
    ui::UIWidget* glow = HudWidget("LocketBtn_fx");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(RunUntil([&] { return button->IsVisible() && !button->HasMovers(); }, 300)) << Log();
    EXPECT_TRUE(RunUntil([&] { return glow->IsVisible(); }, 120)) << "the button glows";

    ASSERT_NO_FATAL_FAILURE(ClickWidget(button));
    hom::MinigameRegistry& minigames = hom::MinigameRegistry::Instance();
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("locket_game") != nullptr; }, 180)) << Log();
    Frames(60);
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketEffects), 1) << "still glowing while it is looked at";
    ASSERT_NO_FATAL_FAILURE(ClickWidget(button));
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("locket_game") == nullptr; }, 300)) << "closed again";
    EXPECT_TRUE(RunUntil([] { return PZ2GetProfileValue(kValueLocketEffects) == 0; }, 60)) << Log();
    EXPECT_TRUE(RunUntil([&] { return !glow->IsVisible(); }, 300)) << "the glow stops";

    // Looked at again, the count stays at nothing.
    ASSERT_NO_FATAL_FAILURE(ClickWidget(button));
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("locket_game") != nullptr; }, 180)) << Log();
    Frames(60);
    ASSERT_NO_FATAL_FAILURE(ClickWidget(button));
    ASSERT_TRUE(RunUntil([&] { return minigames.FindByName("locket_game") == nullptr; }, 300));
    Frames(10);
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketEffects), 0);
    EXPECT_FALSE(glow->IsVisible());
  });
}

}  // namespace
