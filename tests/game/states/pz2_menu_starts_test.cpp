// The main menu's start flows on a real game store with one player: which
// start each button makes, the counters and guards it moves, the messages
// that refuse, and the start that waits for the start video.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "game/app/pz2_game_rms.h"
#include "game/states/pz2_menu_starts.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_profile_data.h"
#include "hom/root/hom_framework.h"

namespace {

using pz2::PZ2MenuStarts;
using Values = std::vector<std::pair<int32_t, int32_t>>;

// Drives the menu starts object through a table of situations and compares what it did with what
// each row expects. The object reaches the game through hooks; here the hooks answer from the row
// and write what they were told into the fixture, while counters and guards are read back from the
// profile. The fixture and its single player serve the whole table, so values, rooms and records
// have to be reset before a button is pressed. A second, smaller test looks at which of the
// player's games is active afterwards.
enum class Button { kPlay, kEpilogue };

// The defaults describe an undisturbed menu with nothing saved and nothing expected, so a row
// names just what differs. Rows use designated initializers, which must follow the order of
// declaration: a new field has to be placed where the rows can name it in sequence.
struct Case {
  const char* name = "";
  Button button{};
  Values before{};
  std::string savedRoom{};  // the main game's
  std::string bonusRoom{};  // the bonus chapter's
  bool video = false;       // the start video plays (the start waits)
  bool menu = true;
  bool difficulty = false;  // the difficulty choice can show
  // When false, both chapter hooks return an empty string, and the rows then expect neither a
  // start nor a moved counter.
  bool chapters = true;
  // Expected.
  std::string continued{};  // room continued, or empty
  std::string started{};    // chapter started, or empty
  bool tutorial = false;
  std::string message{};
  PZ2MenuStarts::Pending pending = PZ2MenuStarts::Pending::kNone;
  // Values not listed here go unchecked. A row that wants to prove a counter stood still must list
  // it with its old value, as the second continue does with 4 before and 4 after.
  Values after{};
  // Compared as a vector, so order counts: a new main game restarts "straight_timer" first and
  // "hint_timer" second.
  std::vector<std::string> restartedTimers{};  // started anew (others resumed)
};

class MenuStarts : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
    ASSERT_TRUE(profile && profile->GetActive());
    // The name is kept because the bonus button makes another game the active one; later rows find
    // the main game again by this name.
    mainGame_ = profile->GetActive()->name;
  }
  // The profiles go while the store is still installed. The global pointer is cleared last,
  // because store_ is a member that dies after this method and the pointer would otherwise dangle.
  void TearDown() override {
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
  }

  // The hooks hold the case by reference and the fixture by pointer, so the returned object must
  // not outlive either. Passing a temporary Case would leave them reading a dead object.
  PZ2MenuStarts Make(const Case& c) {
    PZ2MenuStarts::Hooks hooks;
    // Counts a request just when the row has a video: without one the && stops early and videos_
    // stays 0. The pre-increment makes the right side true from the first request on.
    hooks.playStartVideo = [this, &c] { return c.video && ++videos_ > 0; };
    hooks.menuPresent = [&c] { return c.menu; };
    hooks.continueGame = [this](const std::string& room, bool tutorial) {
      continued_ = room;
      tutorial_ = tutorial;
    };
    hooks.startChapter = [this](const std::string& chapter, bool tutorial) {
      started_ = chapter;
      tutorial_ = tutorial;
    };
    hooks.message = [this](const std::string& key) { message_ = key; };
    // True means the choice appears and the start stops there, so such a row expects no chapter
    // and a counter still at 0.
    hooks.showDifficulty = [&c] { return c.difficulty; };
    hooks.startTimer = [this](const std::string& timer, bool restart) {
      if (restart) restarted_.push_back(timer);
    };
    hooks.firstChapter = [&c] { return c.chapters ? std::string("arrival") : std::string(); };
    hooks.bonusStartChapter = [&c] { return c.chapters ? std::string("epilogue") : std::string(); };
    return PZ2MenuStarts(std::move(hooks));
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  // Takes its folder from saves_, so it must be declared after it; members are destroyed in
  // reverse, so the store also goes before the folder does.
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
  std::string mainGame_;
  int videos_ = 0;
  std::string continued_, started_, message_;
  bool tutorial_ = false;
  std::vector<std::string> restarted_;
};

TEST_F(MenuStarts, EachButtonStartsContinuesOrRefusesByTheProfile) {
  using P = PZ2MenuStarts::Pending;
  // The guards separate first continues from later ones. With guard 0 a continue moves the count
  // from 0 to 1 and sets the guard; with guard 1 a count of 4 stays 4. New starts ignore the
  // guard: the main game goes from 2 to 3 and the bonus chapter from 1 to 2 although the guard is
  // already 1.
  const std::vector<Case> cases = {
      {.name = "a finished main game refuses Play",
       .button = Button::kPlay,
       .before = {{kValueMainGameFinished, 1}},
       .savedRoom = "study",
       .message = "GAME_OVER_TXT",
       .after = {{kValueGamesStarted, 0}}},
      {.name = "continuing counts the first time",
       .button = Button::kPlay,
       .savedRoom = "study",
       .continued = "study",
       .tutorial = true,
       .after = {{kValueGamesStarted, 1}, {kValueMainGameGuard, 1}, {kValueStraightTimerStarted, 1}},
       .restartedTimers = {"straight_timer"}},
      {.name = "continuing again counts nothing and resumes the timers",
       .button = Button::kPlay,
       .before = {{kValueGamesStarted, 4},
                  {kValueMainGameGuard, 1},
                  {kValueStraightTimerStarted, 1},
                  {kValueTutorialFinished, 1}},
       .savedRoom = "study",
       .continued = "study",
       .tutorial = false,
       .after = {{kValueGamesStarted, 4}}},
      {.name = "the start video makes the continue wait",
       .button = Button::kPlay,
       .savedRoom = "study",
       .video = true,
       .pending = P::kMainGame,
       .after = {{kValueGamesStarted, 0}, {kValueMainGameGuard, 0}}},
      {.name = "without the menu nothing continues",
       .button = Button::kPlay,
       .savedRoom = "study",
       .menu = false,
       .after = {{kValueGamesStarted, 0}}},
      {.name = "a new game waits for the difficulty",
       .button = Button::kPlay,
       .difficulty = true,
       .after = {{kValueGamesStarted, 0}}},
      {.name = "a new game without the difficulty choice starts at once and always counts",
       .button = Button::kPlay,
       .before = {{kValueGamesStarted, 2}, {kValueMainGameGuard, 1}},
       .started = "arrival",
       .tutorial = true,
       .after = {{kValueGamesStarted, 3}, {kValueMainGameGuard, 1}, {kValueStraightTimerStarted, 1}},
       .restartedTimers = {"straight_timer", "hint_timer"}},
      {.name = "no chapters: no new game",
       .button = Button::kPlay,
       .before = {{kValueTutorialStage, 2}},
       .chapters = false,
       .after = {{kValueGamesStarted, 0}, {kValueMainGameGuard, 0}}},
      {.name = "the bonus chapter waits for the main game",
       .button = Button::kEpilogue,
       .message = "FINISH_MAIN_GAME_FIRST",
       .after = {{kValueBonusChapterStarts, 0}}},
      {.name = "a finished bonus chapter refuses",
       .button = Button::kEpilogue,
       .before = {{kValueMainGameFinished, 1}, {kValueBonusChapterFinished, 1}},
       .message = "GAME_OVER_TXT",
       .after = {{kValueBonusChapterStarts, 0}}},
      {.name = "the bonus chapter starts and always counts",
       .button = Button::kEpilogue,
       .before = {{kValueMainGameFinished, 1}, {kValueBonusChapterStarts, 1}, {kValueBonusChapterGuard, 1}},
       .started = "epilogue",
       .after = {{kValueBonusChapterStarts, 2}, {kValueBonusChapterGuard, 1}, {kValueMapEnabled, 1}}},
      {.name = "the bonus chapter continues and counts once",
       .button = Button::kEpilogue,
       .before = {{kValueMainGameFinished, 1}},
       .bonusRoom = "garden",
       .continued = "garden",
       .after = {{kValueBonusChapterStarts, 1}, {kValueBonusChapterGuard, 1}}},
      {.name = "the bonus chapter continued again counts nothing",
       .button = Button::kEpilogue,
       .before = {{kValueMainGameFinished, 1}, {kValueBonusChapterStarts, 1}, {kValueBonusChapterGuard, 1}},
       .bonusRoom = "garden",
       .continued = "garden",
       .after = {{kValueBonusChapterStarts, 1}}},
      {.name = "the bonus chapter waits for the start video",
       .button = Button::kEpilogue,
       .before = {{kValueMainGameFinished, 1}},
       .video = true,
       .pending = P::kBonusChapter,
       .after = {{kValueBonusChapterStarts, 0}}},
      {.name = "no bonus start chapter: nothing",
       .button = Button::kEpilogue,
       .before = {{kValueMainGameFinished, 1}},
       .chapters = false,
       .after = {{kValueBonusChapterStarts, 0}, {kValueMapEnabled, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One player throughout, reset to a fresh one's values and rooms.
    hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
    ASSERT_NE(profile, nullptr);
    // An earlier bonus row may have left the bonus game active, so the main game is selected again
    // before its room is set.
    hom::SubGameInfo* main = profile->SelectSubgame(mainGame_);
    ASSERT_NE(main, nullptr);
    // Zeroing must come before the row's own values are applied, or it would wipe them.
    for (int32_t i = 0; i < 64; ++i) PZ2SetProfileValue(i, 0);
    main->currentRoom = c.savedRoom;
    // Makes the bonus game if the player has none yet, so its room can be set before a bonus
    // button was ever pressed. An empty room is written too, which removes the "garden" of an
    // earlier row.
    profile->GetOrMakeSubgame(PZ2MenuStarts::kBonusSubgame)->currentRoom = c.bonusRoom;
    for (const auto& [index, value] : c.before) PZ2SetProfileValue(index, value);
    // The hooks write these when called and never clear them, so a leftover from the previous row
    // would pass for a result of this one.
    continued_.clear();
    started_.clear();
    message_.clear();
    restarted_.clear();
    tutorial_ = false;
    videos_ = 0;

    // A new object per row keeps a start left pending by one row from reaching the next.
    PZ2MenuStarts starts = Make(c);
    if (c.button == Button::kPlay) starts.OnPlayButton();
    else starts.OnBonusChapterButton();

    EXPECT_EQ(continued_, c.continued);
    EXPECT_EQ(started_, c.started);
    // The tutorial flag is written by the continue and start hooks alone, so it says nothing in
    // rows that expect neither.
    if (!c.continued.empty() || !c.started.empty()) {
      EXPECT_EQ(tutorial_, c.tutorial);
    }
    EXPECT_EQ(message_, c.message);
    EXPECT_EQ(starts.GetPending(), c.pending);
    EXPECT_EQ(restarted_, c.restartedTimers);
    for (const auto& [index, value] : c.after) EXPECT_EQ(PZ2GetProfileValue(index), value) << "value " << index;

    // The video's end (or a click) runs the pending start forced, once.
    if (c.pending != PZ2MenuStarts::Pending::kNone) {
      // The row's video hook would still answer true here, so a start that asked again would raise
      // videos_ to 2.
      starts.RunPending();
      EXPECT_EQ(starts.GetPending(), PZ2MenuStarts::Pending::kNone);
      if (c.pending == PZ2MenuStarts::Pending::kMainGame) {
        EXPECT_EQ(continued_, c.savedRoom);
        // The count was still 0 while the video was awaited, so it moves when the game really
        // starts, not at the button press. The fixed 1 relies on waiting rows beginning at 0.
        EXPECT_EQ(PZ2GetProfileValue(kValueGamesStarted), 1);
      } else {
        // The waiting bonus row has no saved room, hence a chapter start and not a continue. A
        // waiting row with a bonus room would need a different expectation.
        EXPECT_EQ(started_, "epilogue");
        EXPECT_EQ(PZ2GetProfileValue(kValueBonusChapterStarts), 1);
      }
      EXPECT_EQ(videos_, 1) << "the forced start does not ask for the video again";
    }
  }
}

TEST_F(MenuStarts, TheBonusChapterButtonSwitchesThePlayerToTheBonusGame) {
  // Named and not a temporary, since the hooks keep referring to it. Its defaults give no video
  // and no saved room, so the button starts the chapter at once.
  Case c{.name = "switch", .button = Button::kEpilogue};
  PZ2SetProfileValue(kValueMainGameFinished, 1);
  PZ2MenuStarts starts = Make(c);
  starts.OnBonusChapterButton();
  hom::SubGameInfo* active = hom::HOMProfileData::Instance().GetCurrent()->GetActive();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->name, PZ2MenuStarts::kBonusSubgame);
  EXPECT_TRUE(PZ2IsInBonusChapter());
}

}  // namespace
