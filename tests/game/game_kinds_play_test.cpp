// The game's own forms of the framework's minigames, played with window
// events: the hall window's hint passes over its fanlight until the hall's
// stepladder stands open by it; the study compartment's close-up, clicked
// beside the chart while an item is held, sends the item back to the
// inventory with the failed-combination words; and the sundial's levers,
// left half set, are found so when the game is started again.

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/game_application.h"
#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/minigame/combi/hom_minigame_combi_switch.h"
#include "hom/minigame/drop/hom_minigame_drop.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"

namespace {

class GameKindsPlay : public played_game::PlayedMinigame {
 protected:
  void ClickOn(const hom::HOMItem* item) {
    ASSERT_NE(item, nullptr);
    Click(CentreOf(item), played_game::kBriefClick);
  }
  // The game started under the developers' profile, whose console moves the
  // player and sets the scene; a restart finds the profile there.
  void Enter(const char* name, bool newProfile = true) {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    if (newProfile) {
      ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    }
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    HOMGameState* state = HOMGameState::Current();
    ASSERT_NE(state, nullptr);
    UntilRoomTakesInput();
    if (std::string(name) != "hall") {
      console::Console::Instance().Execute(std::string(":room ") + name);
      for (int i = 0; i < 600 && !(Room() && Room()->GetName() == name && !Room()->IsLoading()); ++i) Frame();
    }
    ASSERT_NE(Room(), nullptr);
    ASSERT_EQ(Room()->GetName(), name);
    UntilRoomTakesInput();
    Frames(30);
  }
};

TEST_F(GameKindsPlay, TheWindowsHintPassesOverTheFanlightUntilTheStepladderStands) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
    ASSERT_NO_FATAL_FAILURE(ClickOn(Room()->FindItem("hall_window_glass")));
    auto* window = UntilOpen<PZ2MinigameColorDropper>("hall_window_glass", "window_mended");
    ASSERT_NE(window, nullptr) << Log();
    hom::HOMRoom* panes = window->GetRoom();
    // The five low panes painted; only the fanlight is left.
    const char* low[][2] = {{"pot_red", "pane1_red"},    {"pot_blue", "pane2_blue"}, {"pot_yellow", "pane3_yellow"},
                            {"pot_red", "pane4_red"},    {"pot_blue", "pane5_blue"}};
    for (const auto& [pot, pane] : low) {
      ASSERT_NO_FATAL_FAILURE(ClickOn(panes->FindItem(pot)));
      ASSERT_NO_FATAL_FAILURE(ClickOn(panes->FindItem(pane)));
      EXPECT_TRUE(window->FindSet(panes->FindItem(pane))->isCorrect) << pane;
    }
    // Out of reach: a click on it paints nothing, and the hint has nothing
    // to point at, so its charge stays.
    ASSERT_NO_FATAL_FAILURE(ClickOn(panes->FindItem("pot_yellow")));
    ASSERT_NO_FATAL_FAILURE(ClickOn(panes->FindItem("pane_high_yellow")));
    EXPECT_FALSE(window->FindSet(panes->FindItem("pane_high_yellow"))->isCorrect) << "the fanlight is out of reach";
    Keep("window_fanlight_out_of_reach");
    ASSERT_NO_FATAL_FAILURE(ClickHint());
    Frames(30);
    EXPECT_TRUE(Hint().IsCharged()) << "no hint while the fanlight is out of reach\n" << Log();
    // The window left, the hall's stepladder brought to it: the hint points
    // at the fanlight.
    Click({0.03f, 0.05f}, played_game::kBriefClick);
    for (int i = 0; i < 900 && Shown(); ++i) Frame();
    ASSERT_EQ(Shown(), nullptr);
    Frames(30);
    Keep("hall_with_stepladder");
    ASSERT_NO_FATAL_FAILURE(ClickOn(Room()->FindItem("hall_stepladder")));
    for (int i = 0; i < 120 && !Holds("stepladder_set"); ++i) Frame();
    ASSERT_TRUE(Holds("stepladder_set")) << Log();
    Frames(30);
    const hom::HOMItem* folded = Room()->FindItem("hall_stepladder");
    EXPECT_TRUE(!folded || !folded->IsVisible()) << "carried away";
    ASSERT_NO_FATAL_FAILURE(ClickOn(Room()->FindItem("hall_window_glass")));
    window = UntilOpen<PZ2MinigameColorDropper>("hall_window_glass", "window_mended");
    ASSERT_NE(window, nullptr) << Log();
    panes = window->GetRoom();
    Frames(30);
    ASSERT_NE(panes->FindItem("window_stepladder_open"), nullptr);
    EXPECT_TRUE(panes->FindItem("window_stepladder_open")->IsVisible()) << "it stands by the window";
    Keep("window_stepladder_open");
    ASSERT_NO_FATAL_FAILURE(ClickHint());
    EXPECT_FALSE(Hint().IsCharged()) << "the fanlight hinted\n" << Log();
    ASSERT_NO_FATAL_FAILURE(ClickOn(panes->FindItem("pot_yellow")));
    ASSERT_NO_FATAL_FAILURE(ClickOn(panes->FindItem("pane_high_yellow")));
    for (int i = 0; i < 600 && !Holds("window_mended"); ++i) Frame();
    EXPECT_TRUE(Holds("window_mended")) << Log();
  });
}

TEST_F(GameKindsPlay, TheCompartmentClickedBesideTheChartGivesAHeldItemBack) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Enter("study"));
    console::Console::Instance().Execute(":action SET_KEYWORD[study_lever_turned]");
    hom::HOMInventory::Instance()->AddItem("trowel", true, 1);
    Frames(60);
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->FindEntry("trowel"), nullptr) << Log();
    ASSERT_NO_FATAL_FAILURE(ClickOn(Room()->FindItem("study_compartment")));
    auto* closeUp = UntilOpen<PZ2MinigameCU>("study_compartment_cu", "chart_taken");
    ASSERT_NE(closeUp, nullptr) << Log();
    // The trowel taken onto the pointer, then a click inside the close-up
    // where nothing stands.
    hom::HOMDragItem* held = hom::HOMDragItem::Instance();
    held->PickUp(inventory->FindEntry("trowel")->item);
    ASSERT_NE(held->GetHeld(), nullptr);
    Frames(5);
    hom::HOMItem* chart = closeUp->GetRoom()->FindItem("sea_chart");
    ASSERT_NE(chart, nullptr);
    Click({CentreOf(chart).x, CentreOf(chart).y - 0.12f}, played_game::kBriefClick);
    Frames(5);
    EXPECT_EQ(held->GetHeld(), nullptr) << "the trowel goes back\n" << Log();
    for (int i = 0; i < 120 && inventory->FindEntry("trowel")->held; ++i) Frame();
    EXPECT_FALSE(inventory->FindEntry("trowel")->held) << "back in its slot";
    EXPECT_NE(Live<PZ2MinigameCU>("study_compartment_cu"), nullptr) << "the close-up stays open";
    EXPECT_TRUE(pz2::PZ2GameUI::Instance().IsMessageShown()) << "the failed-combination words show";
    Keep("compartment_gave_back");
  });
}

TEST_F(GameKindsPlay, TheSundialsLeversLeftHalfSetAreFoundSoAfterARestart) {
  std::vector<int32_t> left;
  std::vector<std::string> shown;
  std::vector<int32_t> pressed;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Enter("garden"));
    console::Console::Instance().Execute(":action START_MINIGAME[sundial_levers]");
    auto* levers = UntilOpen<PZ2MinigameCombiSwitch>("sundial_levers", "sundial_levers_done");
    ASSERT_NE(levers, nullptr) << Log();
    ASSERT_FALSE(levers->triggers.empty());
    // One lever pressed once: the marks stand half way.
    ASSERT_NO_FATAL_FAILURE(ClickOn(levers->triggers.front().item));
    Frames(30);
    for (const auto& piece : levers->pieces) {
      left.push_back(piece->current);
      shown.push_back(piece->item->Image);
    }
    for (const auto& lever : levers->triggers) pressed.push_back(lever.current);
    ASSERT_NE(left, std::vector<int32_t>(left.size(), 0)) << "a mark moved";
    Keep("levers_half_set");
    ASSERT_NO_FATAL_FAILURE(CloseWindow());
    ASSERT_NO_FATAL_FAILURE(Enter("garden", false));
    console::Console::Instance().Execute(":action START_MINIGAME[sundial_levers]");
    levers = UntilOpen<PZ2MinigameCombiSwitch>("sundial_levers", "sundial_levers_done");
    ASSERT_NE(levers, nullptr) << Log();
    std::vector<int32_t> found;
    for (const auto& piece : levers->pieces) found.push_back(piece->current);
    EXPECT_EQ(found, left) << "the marks as they were left";
    std::vector<std::string> now;
    for (const auto& piece : levers->pieces) now.push_back(piece->item->Image);
    EXPECT_EQ(now, shown) << "and shown so";
    std::vector<int32_t> levered;
    for (const auto& lever : levers->triggers) levered.push_back(lever.current);
    EXPECT_EQ(levered, pressed) << "the levers stand where they were left, so their presses still solve it";
  });
}

}  // namespace
