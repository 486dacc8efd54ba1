// The keyword check: the keywords the design tables set against those they
// test, with their levels, nested action lists and the keyword table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "data_fixture.h"
#include "hom/core/hom_keyword_data.h"
#include "hom/tools/hom_keywords_check.h"

namespace {

class KeywordsCheckTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    Keywords("");
  }
  void TearDown() override {
    Keywords("");
    TableTest::TearDown();
  }
  // The keyword table is read once by the game; each test reads its own.
  void Keywords(const std::string& rows) {
    Write("infos/keywords.lua", "Keywords = {" + rows + "}");
    HOMKeywordData::Instance().Load();
  }
  std::vector<std::string> Messages(const hom::HOMKeywordsCheck& check) {
    std::vector<std::string> out;
    for (const auto& error : check.GetErrors()) out.push_back(error.keyword + " :: " + error.message);
    return out;
  }
};

using Lines = std::vector<std::string>;

TEST_F(KeywordsCheckTest, SetLevelsAddReplaceOrStart) {
  struct Case {
    std::vector<std::string> lists;
    int32_t level;
  };
  const Case cases[] = {
      {{"A[2]", "A[+1]"}, 3},  {{"A[2]", "A[1]"}, 2}, {{"A[+3]"}, 3},   {{"A"}, 1},
      {{"A[0]"}, 1},           {{"A[x]"}, 1},         {{"!A[2]"}, 2},   {{"b,A[2];c"}, 2},
      {{"A[+1]", "a[+1]"}, 2},
  };
  for (const Case& c : cases) {
    hom::HOMKeywordsCheck check;
    for (const std::string& list : c.lists) check.RecordSet(list);
    EXPECT_EQ(check.GetSetLevel("A"), c.level) << c.lists.front();
  }
}

TEST_F(KeywordsCheckTest, ListsSplitOutsideBracketsAndTestsKeepTheHighestLevel) {
  hom::HOMKeywordsCheck check;
  check.RecordTested("!A; B[+2] & C|D+E/F");
  check.RecordTested("A[3], B[1]");
  EXPECT_EQ(check.GetTestedLevel("A"), 3);
  EXPECT_EQ(check.GetTestedLevel("b"), 2);
  for (const char* name : {"C", "D", "E", "F"}) EXPECT_EQ(check.GetTestedLevel(name), 1) << name;
  EXPECT_EQ(check.GetTestedLevel("!A"), 0);
}

// The whole check over the tables: TEST_KEYWORD's first parameter is tested
// and its others followed; SET_KEYWORD counts only its first; a group naming
// itself is followed once per list and again from another list.
TEST_F(KeywordsCheckTest, TheTablesActionListsAreFollowedAndComparedWithTheKeywordTable) {
  Write("infos/actions.lua", R"(Actions = {
    { Name = "hall_in", Action = "TEST_KEYWORD", Var1 = "lamp_lit[3]", Var2 = "hall_dark", Var3 = "SET_KEYWORD[$x|never_seen]" },
    { Name = "hall_dark", Action = "SET_KEYWORD", Var1 = "lamp_lit[2]", Var2 = "ignored_two", Var3 = "ignored_three" },
    { Name = "hall_dark", Action = "ROOM_ACTION", Var1 = "x", Var2 = "hall_dark" },
    { Name = "loop", Action = "ROOM_ACTION", Var1 = "x", Var2 = "loop" },
    { Name = "loop", Action = "TEST_KEYWORD_OR", Var1 = "door_open" },
    { Name = "other", Action = "UNKNOWN_ACTION", Var1 = "never_counted" },
  })");
  Write("infos/room.lua", R"(Room = {
    { Name = "hall", File = "rooms/hall.lua", OnEnter = "hall_in", OnLoad = "loop,other", EnterKeyword = "hall_seen" },
    { Name = "study", File = "rooms/study.lua", OnEnter = "loop" },
  })");
  Write("infos/items.lua", R"(Items = {
    { Name = "hall_door", Keyword_Visible = "door_open[+1]" },
  })");
  Keywords(R"({ Name = "hall_seen" }, { Name = "only_tested" }, { Name = "Forgotten", Level = 2 })");
  Write("infos/minigames.lua", R"(Minigames = {
    { Name = "desk", Type = "ho", CompletionKeyword = "ONLY_TESTED", CompletedKeyword = "desk_done" },
  })");
  hom::HOMKeywordsCheck check;
  EXPECT_EQ(check.GetSetLevel("lamp_lit"), 2);
  EXPECT_EQ(check.GetSetLevel("ignored_two"), 0);
  EXPECT_EQ(check.GetSetLevel("never_counted"), 0);
  EXPECT_EQ(check.GetTestedLevel("never_seen"), 0);
  EXPECT_EQ(check.GetSetLevel("door_open"), 1);
  EXPECT_EQ(Messages(check),
            (Lines{"lamp_lit :: Keyword being tested for a larger value than it could have been set to (3 vs 2)",
                   "ONLY_TESTED :: Unused keyword being tested",
                   "Forgotten :: Keyword exists in data but never mentioned"}));

  testing_util::LogCapture log;
  EXPECT_EQ(check.LogErrors(false), 3);
  EXPECT_TRUE(check.GetErrors().empty());
  EXPECT_TRUE(log.Contains("Keyword errors were detected !!"));
  EXPECT_TRUE(log.Contains("ONLY_TESTED :: Unused keyword being tested"));
  EXPECT_EQ(check.LogErrors(false), 0);
}

TEST_F(KeywordsCheckTest, ASelfNamingGroupIsFollowedOncePerListAndAgainFromTheNext) {
  Write("infos/actions.lua", R"(Actions = {
    { Name = "loop", Action = "ROOM_ACTION", Var1 = "x", Var2 = "loop", Var3 = "loop" },
    { Name = "loop", Action = "TEST_KEYWORD", Var1 = "a" },
  })");
  std::vector<std::string> set, tested;
  auto& parser = hom::KeywordCheckActionParser::Instance();
  parser.Parse("loop", set, tested, true);
  EXPECT_EQ(tested, (Lines{"a"}));
  parser.Parse("loop", set, tested, false);  // the same walk: already followed
  EXPECT_EQ(tested, (Lines{"a"}));
  parser.Parse("loop", set, tested, true);
  EXPECT_EQ(tested, (Lines{"a", "a"}));
  EXPECT_TRUE(set.empty());
}

TEST_F(KeywordsCheckTest, NoDataLogsNothing) {
  hom::HOMKeywordsCheck check;
  testing_util::LogCapture log;
  EXPECT_EQ(check.LogErrors(true), 0);
  EXPECT_FALSE(log.Contains("Keyword errors were detected !!"));
}

// The sample game sets every keyword it tests, as high as it tests it, and
// its keyword table names every keyword it sets. Two findings are the
// check's, not the sample's: a complex-logic condition ("%c:") is read as a
// keyword list, and "ending_unlocked" is set by the list END_GAME runs,
// an action the check's table does not follow.
TEST(KeywordsCheckSample, TheSampleGameHasNoKeywordErrors) {
  hom::DestroyDesignTables();
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(PZ_SOURCE_DATA);
  std::vector<std::string> errors;
  {
    testing_util::LogCapture quiet;
    HOMKeywordData::Instance().Load();
    hom::HOMKeywordsCheck check;
    for (const auto& error : check.GetErrors()) errors.push_back(error.keyword + " :: " + error.message);
    for (const std::string& name : check.GetSetNames()) {
      EXPECT_NE(HOMKeywordData::Instance().Find(name), nullptr) << name;
    }
  }
  std::filesystem::current_path(saved);
  hom::DestroyDesignTables();
  EXPECT_EQ(errors, (Lines{"%c:keyword :: Unused keyword being tested", "room :: Unused keyword being tested",
                           "ending_unlocked :: Unused keyword being tested"}));
}

}  // namespace
