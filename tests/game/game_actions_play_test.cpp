// The game's own script keywords run in the played game, as the story's
// rows run them: the locket switched on shows its button, the map's
// question answered yes leads to the map, an area opened with a message
// offers the map, and the end of the game plays the end scene once. In the
// map the map's question is not asked again; an area the map does not know
// still brings the map button up to date; two items added by name come in
// the order the row gives them.

#include <string>
#include <vector>

#include "game/played_room.h"
#include "game/states/pz2_end_scene_state.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/progress/hom_inventory.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace {

using played_game::PlayedRoom;

class GameActionsPlay : public PlayedRoom {
 protected:
  void RunUntilState(const char* state, int frames) {
    for (int i = 0; i < frames && !InState(state); ++i) Frame();
    ASSERT_TRUE(InState(state)) << "never reached " << state << "\n" << Log();
  }
  static ui::UIWidget* PanelWidget(const char* name) {
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("game_screen");
    return panel ? panel->FindChild(name) : nullptr;
  }
  // The row run in the room; whether it finished in its frame.
  static bool RunRow(const std::string& row, hom::HOMRoom* room) {
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, row, room, nullptr);
    EXPECT_EQ(made.size(), 1u) << row;
    bool done = !made.empty();
    for (hom::HOMAction* action : made) {
      action->Start();
      done = done && action->IsDone();
      action->Finish();
      delete action;
    }
    return done;
  }
  // Where the entry stands in the inventory's list, -1 when it is not there.
  static int32_t EntryIndex(const char* name) {
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    for (int32_t i = 0; inventory && i < inventory->GetEntryCount(); ++i)
      if (hom::InventoryEntry* entry = inventory->GetEntry(i); entry && entry->item && entry->item->name == name)
        return i;
    return -1;
  }
};

TEST_F(GameActionsPlay, TheLocketShowsItsButtonAndTheMapsQuestionLeadsToTheMap) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();

    ASSERT_EQ(PZ2GetProfileValue(kValueLocketEnabled), 0);
    hall->RunActions("ENABLE_LOCKET", std::string(), false);
    Frames(60);
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketEnabled), 1);
    ui::UIWidget* locket = PanelWidget("LocketBtn");
    ASSERT_NE(locket, nullptr);
    EXPECT_TRUE(locket->IsVisible()) << "the locket's button comes";

    // The keeper's greeting may already have lit the locket: the count
    // goes on from where it stands.
    const int32_t lit = PZ2GetProfileValue(kValueLocketEffects);
    hall->RunActions("START_LOCKET_FX START_LOCKET_FX STOP_LOCKET_FX", std::string(), false);
    Frames(5);
    EXPECT_EQ(PZ2GetProfileValue(kValueLocketEffects), lit + 1);

    // The chart's question: no keeps the hall, yes goes to the map.
    hall->RunActions("GO_MAP[MSG_LOOK_AT_MAP]", std::string(), false);
    for (int i = 0; i < 120 && !Shown("Yesno"); ++i) Frame();
    ASSERT_TRUE(Shown("Yesno"));
    for (int i = 0; i < 120 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "NoWidget"));
    Frames(60);
    EXPECT_TRUE(InState(kGameScreen)) << "no stays in the hall";
    hall->RunActions("GO_MAP[MSG_LOOK_AT_MAP]", std::string(), false);
    for (int i = 0; i < 120 && !Shown("Yesno"); ++i) Frame();
    for (int i = 0; i < 120 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr); ++i) Frame();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("Yesno", "YesWidget"));
    ASSERT_NO_FATAL_FAILURE(RunUntilState(pz2::PZ2MapState::kName, 600));

    // In the map the question is not asked again: a line, and done.
    for (int i = 0; i < 120 && Shown("Yesno"); ++i) Frame();
    EXPECT_TRUE(RunRow("GO_MAP[MSG_LOOK_AT_MAP]", nullptr)) << "done at once";
    Frames(60);
    EXPECT_FALSE(Shown("Yesno"));
    EXPECT_TRUE(InState(pz2::PZ2MapState::kName));
    EXPECT_NE(Log().find("Cannot go map because we are already in map!!"), std::string::npos);
  });
}

TEST_F(GameActionsPlay, AnAreaOpenedWithAMessageOffersTheMapAndTheEndOfTheGameComesOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();

    const int32_t garden = kValueMapAreaBase + 2;
    PZ2SetProfileValue(garden, 0);
    hall->RunActions("OPEN_AREA[garden|MSG_GARDEN_ON_MAP]", std::string(), false);
    for (int i = 0; i < 120 && !Shown("map_unlock"); ++i) Frame();
    EXPECT_TRUE(Shown("map_unlock")) << "the area's popup offers the map";
    EXPECT_EQ(PZ2GetProfileValue(garden), 1);

    // An area the map does not know changes no area, yet the map button is
    // brought up to date: shown now that the map is on, and glowing for
    // the garden opened behind its back.
    ui::UIWidget* map = PanelWidget("MapBtn");
    ui::UIWidget* glow = PanelWidget("MapBtn_fx");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(glow, nullptr);
    for (int32_t area = 0; area < 3; ++area) PZ2SetProfileValue(kValueMapAreaBase + area, 2);
    PZ2SetProfileValue(kValueMapEnabled, 0);
    EXPECT_TRUE(RunRow("CLOSE_AREA[attic]", hall));
    Frames(5);
    EXPECT_FALSE(map->IsVisible());
    EXPECT_FALSE(glow->IsVisible()) << "every area announced";
    PZ2SetProfileValue(kValueMapEnabled, 1);
    PZ2SetProfileValue(garden, 1);
    Frames(5);
    EXPECT_FALSE(map->IsVisible()) << "nothing told the button yet";
    EXPECT_TRUE(RunRow("OPEN_AREA[attic]", hall));
    Frames(5);
    EXPECT_TRUE(map->IsVisible());
    EXPECT_TRUE(glow->IsVisible());
    EXPECT_EQ(PZ2GetProfileValue(garden), 1);
    for (int32_t area : {0, 1}) EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase + area), 2) << area;

    // Two items by name, the middle name empty: both, in the row's order.
    ASSERT_EQ(EntryIndex("recipe_card"), -1);
    ASSERT_EQ(EntryIndex("brass_key"), -1);
    EXPECT_TRUE(RunRow("ADD_INVENTORY[recipe_card||brass_key]", nullptr));
    const int32_t card = EntryIndex("recipe_card"), key = EntryIndex("brass_key");
    EXPECT_GE(card, 0);
    EXPECT_EQ(key, card + 1) << "the third name after the first";

    PZ2SetProfileValue(kValueMainGameFinished, 0);
    hall->RunActions("END_GAME[ending|SET_KEYWORD[ending_unlocked]]", std::string(), false);
    Frames(2);
    EXPECT_EQ(PZ2GetProfileValue(kValueMainGameFinished), 1);
    ASSERT_NO_FATAL_FAILURE(RunUntilState(pz2::PZ2EndSceneState::kName, 900));
  });
}

}  // namespace
