// The main menu and the game state as a player meets them: Play on a first
// start begins the first chapter in the hall, and the time spent in the
// game and on the map is added to the player's play time in whole seconds
// whenever either screen is left.

#include <cstdint>

#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "game/pz2_main_menu_state.h"
#include "game/pz2_map_state.h"
#include "game/pz2_profile.h"
#include "hom/play/room/hom_room.h"

namespace {

using played_game::PlayedGame;

class MenuGamePlay : public PlayedGame {
 protected:
  void TearDown() override {
    pz2::PZ2GameState::SetClock({});
    PlayedGame::TearDown();
  }
  void GoTo(const char* state) {
    HOMGameState::Current()->SetNextState(state);
    for (int i = 0; i < 600 && !Settled(state); ++i) Frame();
    ASSERT_TRUE(InState(state)) << Log();
  }
};

TEST_F(MenuGamePlay, PlayStartsTheFirstChapterInTheHallAndCountsOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(PZ2GetProfileValue(kValueGamesStarted), 0);
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
    EXPECT_EQ(HOMGameState::Current()->GetRoom()->GetName(), "hall");
    EXPECT_EQ(PZ2GetProfileValue(kValueGamesStarted), 1);
    EXPECT_EQ(PZ2GetProfileValue(kValueMainGameGuard), 1);
  });
}

TEST_F(MenuGamePlay, TimeInTheGameAndOnTheMapIsPlayTime) {
  Play([&] {
    int64_t now = 5000;
    pz2::PZ2GameState::SetClock([&now] { return now; });
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    // Within the same second: nothing.
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MapState::kName));
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 0);
    // Three seconds on the map.
    now += 3;
    ASSERT_NO_FATAL_FAILURE(GoTo(kGameScreen));
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 3);
    EXPECT_EQ(PZ2GetProfileValue(kValueSecondPlayTime), 3);
    // Counted on the way: the seconds already added are not added again.
    now += 10;
    pz2::PZ2GameState::AddPlayTime();
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 13);
    now += 19;
    ASSERT_NO_FATAL_FAILURE(GoTo(pz2::PZ2MainMenuState::kName));
    EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 32);
    EXPECT_EQ(PZ2GetProfileValue(kValueSecondPlayTime), 32);
  });
}

}  // namespace
