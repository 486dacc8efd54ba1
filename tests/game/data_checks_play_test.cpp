// The developer's data checks in the running game: a cheat profile's
// developer menu runs "Test data", which loads every room of the sample and
// checks every minigame, writes "test_room.log" beside the game's log, and
// hands the game back to the room it was in; "Test assets" and "Rebuild
// sound map" run beside it.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/debug_menu.h"
#include "base/log.h"
#include "common/temp_dir.h"
#include "game/played_game.h"
#include "hom/play/room/hom_room.h"
#include "hom/state/hom_game_state.h"
#include "res/game_rms.h"

namespace {

using played_game::PlayedGame;

class DataChecksPlay : public PlayedGame {
 protected:
  void CtrlKey(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_SetModState(KMOD_LCTRL);
    Key(key, scancode);
    SDL_SetModState(KMOD_NONE);
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  // Into the hall with a cheat profile.
  HOMGameState* EnterHall() {
    Start(683, 384);
    GameRMS* store = app_->GetStore();
    EXPECT_NE(store, nullptr);
    if (!store) return nullptr;
    EXPECT_TRUE(store->AddProfile("k7pq3rtwz4 tester", "", ""));
    ClickPlay();
    HOMGameState* state = HOMGameState::Current();
    EXPECT_NE(state, nullptr);
    if (!state) return nullptr;
    UntilRoomTakesInput();
    return state;
  }
};

TEST_F(DataChecksPlay, TestDataWritesTheVerifiersReportBesideTheLog) {
  Play([&] {
    HOMGameState* state = EnterHall();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetRoom()->GetName(), "hall");
    const size_t logBefore = Log().size();
    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    ASSERT_TRUE(menu.IsOpen());
    dd::DebugMenu::Entry* test = menu.FindEntry("Test data", "Data Tests");
    ASSERT_NE(test, nullptr);
    test->action(test->userData, test->argument);
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    Frames(3);

    const std::filesystem::path report = std::filesystem::path(logPath_).parent_path() / "test_room.log";
    ASSERT_TRUE(std::filesystem::exists(report)) << report;
    const std::string text = testing_util::TempDir::Read(report.string());
    EXPECT_NE(text.find("-----------------------Testing started---------------------------"), std::string::npos);
    EXPECT_NE(text.find("-----------------------Testing finished--------------------------"), std::string::npos);
    // Every room of the sample loads, its cutscene items have their files,
    // every minigame round has its items and every text key is there.
    for (const char* heading : {"ERROR: MISSING ROOMS", "ERROR: NO CUTSCENE/VIDEO FOUND", "ERROR: MINIGAME CHECK",
                                "WARNING: EITHER LOC IS MISSING", "ERROR: NO SPRITE FOUND",
                                "WARNING: ITEMS MARKED AS INVENTORY BUT NO ICONS FOUND"})
      EXPECT_EQ(text.find(heading), std::string::npos) << heading << "\n" << text;
    // The items no room places are those made at run time, which the
    // verifier cannot see: the desk frame's way back, the paving's cells
    // and arrows, and the workbench's film.
    const std::string unplaced = "ERROR: NO ROOM CONTAINS THESE ITEMS (UNUSED OR NOT MARKED AS INVENTORY?): \n  \n";
    const size_t list = text.find(unplaced);
    ASSERT_NE(list, std::string::npos) << text;
    const size_t end = text.find("\n  \n", list + unplaced.size());
    EXPECT_EQ(text.substr(list + unplaced.size(), end - list - unplaced.size()),
              " *  * desk_exit \n *  * paving_fill_item \n *  * rooms/mg_garden_paving/arrow.png \n"
              " *  * rooms/mg_paving_fill/arrow.png \n *  * workbench_flame ");
    // No other heading of a fault; and while the verifier loaded the rooms
    // the desk's close-up asked for no layout it lacks, and the inkblot
    // minigames found their pictures (loaded without their pixels).
    for (const std::string& line : Lines(text))
      if (line.rfind("ERROR", 0) == 0 || line.rfind("WARNING", 0) == 0) {
        EXPECT_EQ(line, unplaced.substr(0, unplaced.find('\n'))) << text;
      }
    for (const std::string& line : Lines(Log().substr(logBefore)))
      for (const char* fault : {"could not load layout", "does not have a valid sprite loaded",
                                "FROM and/or TO image to use for inkblot"})
        EXPECT_EQ(line.find(fault), std::string::npos) << line;
    EXPECT_EQ(util::Log::Instance().GetPath(), logPath_) << "the game's log is open again";
    EXPECT_EQ(Log().find("Testing finished"), std::string::npos) << "and holds no report";
    ASSERT_NE(state->GetRoom(), nullptr);
    EXPECT_EQ(state->GetRoom()->GetName(), "hall") << "the player stays in the hall";
    Frames(5);
  });
}

// "Test assets" and "Test keywords" log what they find; "Rebuild sound map"
// writes the designers' file beside the log, its header first.
TEST_F(DataChecksPlay, TheAssetAndKeywordChecksLogAndTheSoundMapIsWrittenBesideTheLog) {
  Play([&] {
    HOMGameState* state = EnterHall();
    ASSERT_NE(state, nullptr);
    dd::DebugMenu& menu = dd::DebugMenu::Instance();
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    ASSERT_TRUE(menu.IsOpen());
    dd::DebugMenu::Entry* assets = menu.FindEntry("Test assets", "Data Tests");
    ASSERT_NE(assets, nullptr);
    assets->action(assets->userData, assets->argument);
    dd::DebugMenu::Entry* sounds = menu.FindEntry("Rebuild sound map", "Data Tests");
    ASSERT_NE(sounds, nullptr);
    sounds->action(sounds->userData, sounds->argument);
    dd::DebugMenu::Entry* keywords = menu.FindEntry("Test keywords", "Data Tests");
    ASSERT_NE(keywords, nullptr);
    keywords->action(keywords->userData, keywords->argument);
    CtrlKey(SDLK_d, SDL_SCANCODE_D);
    Frames(3);
    const std::filesystem::path csv = std::filesystem::path(logPath_).parent_path() / "simplesoundmap.csv";
    ASSERT_TRUE(std::filesystem::exists(csv)) << csv;
    const std::string text = testing_util::TempDir::Read(csv.string());
    EXPECT_EQ(text.rfind("Name,MapTo,,Comments\n", 0), 0u) << text;
    EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 1) << "the sample's sounds are listed";
    EXPECT_EQ(Log().find("Failed to write CSV file!!"), std::string::npos);
    // The keyword check's only findings on the sample are its own blind
    // spots (a complex-logic condition, a list END_GAME runs).
    EXPECT_NE(Log().find("Keyword errors were detected !!"), std::string::npos);
    EXPECT_NE(Log().find("ending_unlocked :: Unused keyword being tested"), std::string::npos);
    EXPECT_EQ(Log().find("Keyword exists in data but never mentioned"), std::string::npos);
    EXPECT_NE(Log().find("Keywords check found errors; check log"), std::string::npos);
    ASSERT_NE(state->GetRoom(), nullptr);
    EXPECT_EQ(state->GetRoom()->GetName(), "hall");
  });
}

}  // namespace
