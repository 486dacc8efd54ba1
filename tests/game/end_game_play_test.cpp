// The game's end in the played game, where the application's achievements
// exist: the main game's end grants its six achievements, each held back by
// its own one value; a second end grants nothing and runs none of its
// actions, and still brings the end scene. The developer's switch with
// Ctrl held forces the four conditions that can be forced.

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "app/game_application.h"
#include "game/played_room.h"
#include "game/play/pz2_actions.h"
#include "game/states/pz2_end_scene_state.h"
#include "game/app/pz2_profile.h"
#include "gameflow/achievements.h"
#include "hom/core/hom_game_rms.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"

namespace {

using played_game::PlayedRoom;

class EndGamePlay : public PlayedRoom {
 protected:
  static Achievements* System() {
    GameApp* app = GameApp::Instance();
    return app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  }
  // The row run to its end in the room, in this frame.
  static void Run(const std::string& row, hom::HOMRoom* room) {
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, row, room, nullptr);
    ASSERT_EQ(made.size(), 1u) << row;
    made[0]->Start();
    EXPECT_TRUE(made[0]->IsDone()) << row << " finishes in its frame";
    made[0]->Finish();
    delete made[0];
  }
  static constexpr const char* kGranted[] = {"ach_finish_endgame", "ach_finish_hardcore", "achiev_nohint_chapter",
                                             "achiev_nohint_all",  "achiev_all_straight", "ach_finish_6hours"};
};

TEST_F(EndGamePlay, TheEndGrantsEachAchievementItsValueAllowsAndASecondEndGrantsNothing) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    hom::HOMRoom* hall = Room();
    ASSERT_NE(hall, nullptr);
    for (int i = 0; i < 1800 && played_game::IsPlayingScene(hall); ++i) Frame();
    Achievements* achievements = System();
    ASSERT_NE(achievements, nullptr);

    // Hard, no hint in the chapter or the game, one start, under six
    // hours: everything; each case then spoils one value.
    const std::map<int32_t, int32_t> met = {{kValueDifficulty, 2}, {kValueChapterHints, 0}, {kValueGameHints, 0},
                                            {kValueGamesStarted, 1}, {kValuePlayTime, 600}};
    struct Case {
      const char* what;
      int32_t index;
      int32_t value;
      const char* withheld;
    };
    const std::vector<Case> cases = {
        {"all met", kValueDifficulty, 2, nullptr},
        {"not on hard", kValueDifficulty, 1, "ach_finish_hardcore"},
        {"a hint in the chapter", kValueChapterHints, 1, "achiev_nohint_chapter"},
        {"a hint in the game", kValueGameHints, 3, "achiev_nohint_all"},
        {"started twice", kValueGamesStarted, 2, "achiev_all_straight"},
        {"six hours played", kValuePlayTime, 21600, "ach_finish_6hours"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (const char* name : kGranted) achievements->ClearKeyword(name);
      for (const auto& [index, value] : met) PZ2SetProfileValue(index, value);
      PZ2SetProfileValue(c.index, c.value);
      PZ2SetProfileValue(kValueMainGameFinished, 0);
      ASSERT_NO_FATAL_FAILURE(Run("END_GAME[ending]", hall));
      EXPECT_EQ(PZ2GetProfileValue(kValueMainGameFinished), 1);
      for (const char* name : kGranted)
        EXPECT_EQ(achievements->IsKeywordSet(name), c.withheld == nullptr || std::string(name) != c.withheld)
            << name;
    }

    // The developer's forced end: with its switch on and Ctrl held the last
    // four conditions count as met (never the hard one); either alone
    // changes nothing.
    const char* forced[] = {"achiev_nohint_chapter", "achiev_nohint_all", "achiev_all_straight", "ach_finish_6hours"};
    struct Forcing {
      const char* what;
      bool switchOn, ctrl, granted;
    };
    const std::vector<Forcing> forcings = {
        {"switch and Ctrl", true, true, true},
        {"the switch alone", true, false, false},
        {"Ctrl alone", false, true, false},
    };
    for (const Forcing& f : forcings) {
      SCOPED_TRACE(f.what);
      for (const char* name : kGranted) achievements->ClearKeyword(name);
      PZ2SetProfileValue(kValueDifficulty, 1);
      PZ2SetProfileValue(kValueChapterHints, 2);
      PZ2SetProfileValue(kValueGameHints, 4);
      PZ2SetProfileValue(kValueGamesStarted, 3);
      PZ2SetProfileValue(kValuePlayTime, 30000);
      PZ2SetProfileValue(kValueMainGameFinished, 0);
      pz2::PZ2EndGameDeveloperSwitch() = f.switchOn;
      SDL_SetModState(f.ctrl ? KMOD_LCTRL : KMOD_NONE);
      ASSERT_NO_FATAL_FAILURE(Run("END_GAME[ending]", hall));
      SDL_SetModState(KMOD_NONE);
      pz2::PZ2EndGameDeveloperSwitch() = false;
      EXPECT_TRUE(achievements->IsKeywordSet("ach_finish_endgame"));
      EXPECT_FALSE(achievements->IsKeywordSet("ach_finish_hardcore"));
      for (const char* name : forced) EXPECT_EQ(achievements->IsKeywordSet(name), f.granted) << name;
    }

    // Ended already: nothing granted, its actions not run.
    for (const char* name : kGranted) achievements->ClearKeyword(name);
    for (const auto& [index, value] : met) PZ2SetProfileValue(index, value);
    ASSERT_NO_FATAL_FAILURE(Run("END_GAME[ending|SET_KEYWORD[second_ending_ran]]", hall));
    for (const char* name : kGranted) EXPECT_FALSE(achievements->IsKeywordSet(name)) << name;
    EXPECT_FALSE(HOMGameRMS::Instance()->TestKeywords("second_ending_ran", false, nullptr));
    for (int i = 0; i < 900 && !InState(pz2::PZ2EndSceneState::kName); ++i) Frame();
    EXPECT_TRUE(InState(pz2::PZ2EndSceneState::kName)) << "the end scene all the same\n" << Log();
  });
}

}  // namespace
