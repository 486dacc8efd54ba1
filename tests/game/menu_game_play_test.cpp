// The main menu and the game state as a player meets them: Play on a first
// start begins the first chapter in the hall, and the time spent in the
// game and on the map is added to the player's play time in whole seconds
// whenever either screen is left.

#include <cstdint>

#include "dialog/tutorial_event.h"
#include "game/played_game.h"
#include "game/pz2_game_state.h"
#include "game/pz2_main_menu_state.h"
#include "game/pz2_map_state.h"
#include "game/pz2_profile.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_tutorial.h"

namespace {

using played_game::PlayedGame;

class MenuGamePlay : public PlayedGame {
 protected:
  void TearDown() override {
    pz2::PZ2GameState::SetClock({});
    PlayedGame::TearDown();
  }
  void PlayNewGameAt(int32_t difficulty, bool runs);
  static bool FirstTutorialRuns() {
    hom::HOMTutorial* tutorial = HOMGameState::Current() ? HOMGameState::Current()->GetTutorial() : nullptr;
    return tutorial && tutorial->GetCurrent() && tutorial->GetCurrent()->GetName() == "TUTORIAL_START";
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

// A new game makes the tutorial due; it waits for the arrival pages to
// close, starts on easy and medium, and on hard only marks it as begun.
// (Each difficulty starts from a new player: a saved game would continue.)
void MenuGamePlay::PlayNewGameAt(int32_t difficulty, bool runs) {
  offerTutorial_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    PZ2SetProfileValue(kValueDifficulty, difficulty);
    ASSERT_NO_FATAL_FAILURE(ClickPlay(true));
    Frames(10);
    ASSERT_TRUE(StoryShows());
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 1) << "due while the story shows";
    EXPECT_FALSE(FirstTutorialRuns());
    ASSERT_NO_FATAL_FAILURE(SkipStory());
    Frames(10);
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialDue), 0);
    EXPECT_EQ(PZ2GetProfileValue(kValueTutorialStage), 1);
    EXPECT_EQ(FirstTutorialRuns(), runs);
  });
}

TEST_F(MenuGamePlay, OnEasyANewGamesTutorialWaitsForTheStoryThenRuns) { PlayNewGameAt(0, true); }
TEST_F(MenuGamePlay, OnMediumANewGamesTutorialWaitsForTheStoryThenRuns) { PlayNewGameAt(1, true); }
TEST_F(MenuGamePlay, OnHardANewGameRunsNoTutorialButMarksItsStage) { PlayNewGameAt(2, false); }

}  // namespace
