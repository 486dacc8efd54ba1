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
    // No heading of a fault: every room of the sample loads, its cutscene
    // items have their files, every item is placed by a room, a minigame or
    // a room's frame, every minigame round has its items, every text key
    // and every inventory icon is there. The one heading left is the
    // naming advice (an item's name carrying its room's), which the sample
    // does not follow.
    std::vector<std::string> headings;
    for (const std::string& line : Lines(text))
      if (line.rfind(" * ERROR", 0) == 0 || line.rfind(" * WARNING", 0) == 0) headings.push_back(line);
    EXPECT_EQ(headings, std::vector<std::string>{" * WARNING: ITEM NAME DOESN'T CORRESPOND TO ROOM NAME: "}) << text;
    // And while the verifier opened the rooms and the minigames, nothing
    // was found wrong with them: each minigame was checked in its own room
    // as the data has it, with its panel, its magnifier and its icons.
    for (const std::string& line : Lines(Log().substr(logBefore)))
      for (const char* level : {"[MSG_BADDATA]", "[MSG_ERROR]", "[MSG_FATAL]"})
        EXPECT_EQ(line.find(level), std::string::npos) << line;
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
