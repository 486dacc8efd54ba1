// The game's own script keywords run in the played game, as the story's
// rows run them: the locket switched on shows its button, the map's
// question answered yes leads to the map, an area opened with a message
// offers the map, and the end of the game plays the end scene once.

#include <string>

#include "game/played_room.h"
#include "game/pz2_end_scene_state.h"
#include "game/pz2_map_state.h"
#include "game/pz2_profile.h"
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
};

TEST_F(GameActionsPlay, TheLocketShowsItsButtonAndTheMapsQuestionLeadsToTheMap) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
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
  });
}

TEST_F(GameActionsPlay, AnAreaOpenedWithAMessageOffersTheMapAndTheEndOfTheGameComesOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(1366, 768));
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

    PZ2SetProfileValue(kValueMainGameFinished, 0);
    hall->RunActions("END_GAME[ending|SET_KEYWORD[ending_unlocked]]", std::string(), false);
    Frames(2);
    EXPECT_EQ(PZ2GetProfileValue(kValueMainGameFinished), 1);
    ASSERT_NO_FATAL_FAILURE(RunUntilState(pz2::PZ2EndSceneState::kName, 900));
  });
}

}  // namespace
