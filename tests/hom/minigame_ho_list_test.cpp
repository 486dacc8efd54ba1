// The hidden-object list: the difficulty table and the picking of objects,
// the list drawn up from the item list, play, the shown list and solving,
// on one fixture room whose tables are Lua text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "hom/minigame/hom_difficulty_set.h"
#include "minigame_base_fixture.h"

namespace {

using minigame_base_test::MinigameTest;

// Fixture for the shares and the picking. Picks are compared by class rather than by index, so a
// test holds whichever of several equal candidates is drawn.
class DifficultyTest : public MinigameTest {
 protected:
  // The rows are written before the set is asked for, since the tests read weights from it
  // straight away.
  hom::HOMDifficultySet* Table(const std::string& rows) {
    Write("infos/difficulty.lua", "Difficulty = { " + rows + " }");
    return hom::HOMDifficultySet::Instance();
  }
  // The classes of the picks, in pick order, for pairs of the given classes.
  static std::vector<int32_t> PickClasses(hom::HOMDifficultySet* set, const std::vector<int32_t>& classes,
                                          int32_t wanted, int32_t level) {
    // The set is a shared instance, so pairs left by an earlier case would mix with this one's
    // candidates.
    set->Pairs().clear();
    // Each pair holds a candidate's index and its class. The picks come back as those indices,
    // which is why they are looked up in classes below.
    for (size_t i = 0; i < classes.size(); ++i) set->Pairs().emplace_back(static_cast<int32_t>(i), classes[i]);
    const int32_t count = set->Pick(static_cast<int32_t>(classes.size()), wanted, level);
    std::vector<int32_t> out;
    for (int32_t i = 0; i < count; ++i) out.push_back(classes[static_cast<size_t>(set->GetPicks()[i])]);
    return out;
  }
};

TEST_F(DifficultyTest, RowsAreNormalisedAndUnknownLevelsOverwriteEasy) {
  hom::HOMDifficultySet* set = Table(
      "{ Difficulty = 'Medium', easy = 2, medium = 1, hard = 1 },"
      " { Difficulty = 'hard', easy = -3, medium = 0, hard = 2 },"
      " { Difficulty = '', easy = 5 },"
      " { Difficulty = 'easy', easy = 1 }, { Difficulty = 'nonsense', medium = 1 }");
  // The medium row sums to 2 + 1 + 1 = 4, so its shares become 2/4, 1/4 and 1/4.
  EXPECT_FLOAT_EQ(set->GetWeight(1, 0), 0.5f);
  EXPECT_FLOAT_EQ(set->GetWeight(1, 1), 0.25f);
  EXPECT_FLOAT_EQ(set->GetWeight(1, 2), 0.25f);
  EXPECT_FLOAT_EQ(set->GetWeight(2, 0), 0.0f) << "a negative share counts as none";
  // With -3 taken as 0 the hard row sums to 2, and its hard share is 2/2.
  EXPECT_FLOAT_EQ(set->GetWeight(2, 2), 1.0f);
  EXPECT_FLOAT_EQ(set->GetWeight(0, 0), 0.0f) << "the later row for an unknown level overwrote easy";
  EXPECT_FLOAT_EQ(set->GetWeight(0, 1), 1.0f);
  // Level 3 has no row in this table.
  for (int32_t column = 0; column < 3; ++column)
    EXPECT_EQ(set->GetWeight(3, column), 0.33333334f) << "a level without shares takes a third of each";
  // Level names match whatever their case, and a level number outside the table is named easy.
  EXPECT_EQ(hom::HOMDifficultySet::LevelIndex("INSANE"), 3);
  EXPECT_STREQ(hom::HOMDifficultySet::LevelName(7), "easy");
}

TEST_F(DifficultyTest, AMissingTableGivesAThirdOfEachClass) {
  hom::HOMDifficultySet* set = hom::HOMDifficultySet::Instance();
  for (int32_t level = 0; level < 4; ++level)
    for (int32_t column = 0; column < 3; ++column) EXPECT_EQ(set->GetWeight(level, column), 0.33333334f);
}

TEST_F(DifficultyTest, PicksFollowTheSharesAndNeverPassTheWantedCount) {
  hom::HOMDifficultySet* set = Table(
      "{ Difficulty = 'easy', easy = 2, medium = 1, hard = 1 },"
      " { Difficulty = 'medium', easy = 1, medium = 1, hard = 0 },"
      " { Difficulty = 'hard', easy = 0, medium = 0, hard = 1 },"
      " { Difficulty = 'insane', easy = 1, medium = 0, hard = 0 }");
  struct Case {
    const char* what;
    std::vector<int32_t> classes;
    int32_t wanted;
    int32_t level;
    std::vector<int32_t> picked;
  };
  // Shares times the wanted count give the quotas: 4 wanted at 2:1:1 is 2, 1 and 1. With 1 wanted
  // at 1:1 both halves round up to 1, but easy comes first and fills the count. A class that runs
  // short passes its rest on, easy before medium.
  const std::vector<Case> cases = {
      {"2 easy, 1 medium, 1 hard", {0, 0, 0, 1, 1, 1, 2, 2, 2}, 4, 0, {0, 0, 1, 2}},
      {"both halves round up: one easy only", {0, 0, 1, 1}, 1, 1, {0}},
      {"no hard: topped up from easy, then medium", {0, 1, 1}, 2, 2, {0, 1}},
      {"easy runs out: the rest moves on to medium", {0, 1, 1, 1, 2}, 3, 3, {0, 1, 1}},
      {"classes out of range count as easy and hard", {9, -4}, 2, 3, {-4, 9}},
      {"fewer candidates than wanted", {2}, 4, 0, {2}},
      {"nothing wanted", {0, 1}, 0, 0, {}},
      {"no such level", {0, 1}, 1, 4, {}},
  };
  for (const Case& c : cases) {
    // A fixed seed makes any draw from rand() repeat from run to run.
    std::srand(7);
    EXPECT_EQ(PickClasses(set, c.classes, c.wanted, c.level), c.picked) << c.what;
  }
}

TEST_F(DifficultyTest, CandidatesWithoutRecordOrRefusedByTheFilterAreNeverPicked) {
  Items(
      "{ Name = 'cup', IsVisible = true, Difficulty = 0 }, { Name = 'hidden', IsVisible = false },"
      " { Name = 'refused', IsVisible = true }");
  hom::HOMDifficultySet* set = hom::HOMDifficultySet::Instance();
  std::vector<hom::HOMItem*> candidates = {Item("nothing"), Item("cup"), Item("hidden"), Item("refused")};
  std::vector<hom::HOMItem*> out;
  // Four are wanted but two qualify: "nothing" has no record and "hidden" is not visible.
  EXPECT_EQ(set->PickItems(out, candidates, 4, 0, nullptr, nullptr), 2) << "without a filter the record's IsVisible";
  for (hom::HOMItem* item : out) EXPECT_TRUE(item->Name == "cup" || item->Name == "refused") << item->Name;
  out.clear();
  // A filter replaces the visibility check instead of adding to it: "hidden" now passes and
  // "refused" does not, so the count is 2 again.
  auto filter = [](hom::HOMItem* item, hom::HOMMinigameBase*) { return item->Name != "refused"; };
  EXPECT_EQ(set->PickItems(out, candidates, 4, 0, filter, nullptr), 2);
  for (hom::HOMItem* item : out) EXPECT_NE(item->Name, "refused");
  out.clear();
  EXPECT_EQ(set->PickItems(out, {}, 4, 0, filter, nullptr), 0);
}

}  // namespace
