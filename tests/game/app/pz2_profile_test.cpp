// The game's profile values, tuning values and map-area states, on a real
// game store with the framework installed and a small data folder.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/map_data.h"
#include "hom/root/hom_framework.h"

namespace {

// A game store as the application's, with the data folder's map areas and
// constants read afresh.
class PZ2ProfileValues : public ::testing::Test {
 protected:
  void SetUp() override {
    // An area enters the table only with its map and its map item.
    data_.Write("infos/maparea.lua", R"(MapArea = {
      { Name = "hall", Map = "cottage", Item = "map_hall" },
      { Name = "study", Map = "cottage", Item = "map_study" },
      { Name = "garden", Map = "cottage", Item = "map_garden" },
    })");
    data_.Write("infos/constants.lua", R"(Constants = {
      { Name = "HO_TIMER", Data = 99 },
      { Name = "HO_TIMER_MEDIUM", Data = 30 },
      { Name = "HO_TIMER_HARD", Data = 45 },
      { Name = "GLINT_TIMER_EASY", Data = 11 },
      { Name = "SHOW_GOALS_TIME", Data = 6 },
    })");
    script::ScriptConstants::Instance().Load();
    hom::DestroyTable<hom::HOMMapAreaData>();
    store_.Load();
    GameRMS::SetInstance(&store_);
  }
  void TearDown() override {
    // The players go while the framework and the policy that made their
    // records are still here: the profile list outlives the test.
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    hom::DestroyTable<hom::HOMMapAreaData>();
    data_.Write("infos/constants.lua", "");
    script::ScriptConstants::Instance().Load();
  }

  void AddPlayer(const char* name) { ASSERT_TRUE(store_.AddProfile(name, "english", "")); }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
};

TEST_F(PZ2ProfileValues, ValuesNeedAProfileAndAnIndexInsideTheTable) {
  // No profile: reads 0, writes are lost.
  PZ2SetProfileValue(kValuePlayTime, 5);
  PZ2AddProfileValue(kValuePlayTime, 5);
  EXPECT_EQ(PZ2GetProfileValue(kValuePlayTime), 0);
  ASSERT_NO_FATAL_FAILURE(AddPlayer("Ann"));
  struct Case {
    int32_t index;
    bool kept;
  };
  const Case cases[] = {{0, true}, {2999, true}, {3000, false}, {-1, false}, {-3000, false}, {1 << 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    PZ2SetProfileValue(c.index, 7);
    PZ2AddProfileValue(c.index, 3);
    EXPECT_EQ(PZ2GetProfileValue(c.index), c.kept ? 10 : 0);
  }
  // Nothing outside the table landed anywhere in the profile (beside the
  // first map area a new profile finds visited).
  int32_t sum = 0;
  for (int32_t v : store_.GetCurrentProfile()->values) sum += v;
  EXPECT_EQ(sum, 20 + kAreaVisited);
}

TEST_F(PZ2ProfileValues, TuningValuesTakeTheDifficultysKeyOnly) {
  ASSERT_NO_FATAL_FAILURE(AddPlayer("Ann"));
  struct Case {
    int32_t difficulty;
    float hoTimer;
    float glintTimer;
  };
  // Easy has no "HO_TIMER_EASY": the default, never the plain key's 99.
  const Case cases[] = {{0, 15.0f, 11.0f}, {1, 30.0f, 15.0f}, {2, 45.0f, 15.0f}, {5, 15.0f, 11.0f}, {-1, 15.0f, 11.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    PZ2SetProfileValue(kValueDifficulty, c.difficulty);
    EXPECT_FLOAT_EQ(PZ2GetHOTimer(), c.hoTimer);
    EXPECT_FLOAT_EQ(PZ2GetGlintTimer(), c.glintTimer);
    EXPECT_FLOAT_EQ(PZ2GetSkipTimer(), 15.0f);
  }
  EXPECT_FLOAT_EQ(PZ2GetShowGoalsTime(), 6.0f);
  EXPECT_FLOAT_EQ(PZ2GetShowHelpTime(), 4.0f);
  EXPECT_FLOAT_EQ(PZ2GetGlobalHintTime(), 4.0f);
  EXPECT_FLOAT_EQ(PZ2GetShowHintTime(), 4.0f);
  // Without a profile the difficulty reads 0: easy.
  GameRMS::SetInstance(nullptr);
  EXPECT_FLOAT_EQ(PZ2GetGlintTimer(), 11.0f);
}

TEST_F(PZ2ProfileValues, MapAreasAreUnlockedVisitedAndLocked) {
  ASSERT_NO_FATAL_FAILURE(AddPlayer("Ann"));
  const int32_t garden = kValueMapAreaBase + 2;
  // A new profile finds the first area open and visited.
  EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase), kAreaVisited);
  EXPECT_EQ(PZ2GetProfileValue(garden), kAreaLocked);
  struct Step {
    const char* what;
    bool unlock;
    bool visited;
    int32_t state;
  };
  const Step steps[] = {
      {"unlocked", true, false, 1},           {"unlocked twice", true, false, 1}, {"visited", true, true, 2},
      {"unlocked unvisited", true, false, 2}, {"locked", false, false, 0},        {"locked as visited", false, true, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    PZ2SetMapAreaState("GARDEN", s.unlock, s.visited);
    EXPECT_EQ(PZ2GetProfileValue(garden), s.state);
    EXPECT_EQ(PZ2IsMapAreaNew("garden"), s.state == 1);
    EXPECT_EQ(PZ2IsMapAreaOpen("garden"), s.state > 0);
  }
  // An area the table does not know changes nothing and is neither.
  PZ2SetMapAreaState("attic", true, true);
  EXPECT_FALSE(PZ2IsMapAreaOpen("attic"));
  EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase + 3), 0);
}

TEST_F(PZ2ProfileValues, ANewProfileRaisesTheFirstAreaButNeverLowersIt) {
  ASSERT_NO_FATAL_FAILURE(AddPlayer("Ann"));
  EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase), kAreaVisited);
  // The hook again on a profile whose first area holds more keeps it.
  PZ2SetProfileValue(kValueMapAreaBase, 3);
  ASSERT_TRUE(store_.OnProfileChosen(0));
  EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase), 3);
  // A store that is not the application's (a tool's) reads no map for its
  // profiles, and leaves the game's players alone.
  PZ2SetProfileValue(kValueMapAreaBase, 0);
  testing_util::TempDir other;
  PZ2GameRMS tool(other.Path() + "/", "pz2.rms");
  tool.Load();
  ASSERT_TRUE(tool.AddProfile("Bob", "english", ""));
  EXPECT_EQ(tool.GetProfileValue(kValueMapAreaBase), 0);
  EXPECT_EQ(PZ2GetProfileValue(kValueMapAreaBase), 0);
}

TEST_F(PZ2ProfileValues, TheBonusChapterIsTheSubgameCE) {
  EXPECT_FALSE(PZ2IsInBonusChapter()) << "no profile";
  ASSERT_NO_FATAL_FAILURE(AddPlayer("Ann"));
  EXPECT_FALSE(PZ2IsInBonusChapter()) << "the main game";
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  ASSERT_NE(profile, nullptr);
  profile->SelectSubgame("CE");
  EXPECT_TRUE(PZ2IsInBonusChapter());
  profile->SelectSubgame("main");
  EXPECT_FALSE(PZ2IsInBonusChapter());
}

}  // namespace
