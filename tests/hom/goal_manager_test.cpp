// The goal manager: goals start and complete by keywords (or checkpoints),
// each evaluation reports completions before starts, a goal with nothing to
// test never counts, the sub-game filter leaves other sub-games' goals out,
// and a goal bound to a chapter waits until that chapter is current.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data_fixture.h"
#include "hom/data/chapter_data.h"
#include "hom/progress/hom_goal_manager.h"

namespace goal_manager_test {

using hom::GoalInfo;
using hom::GoalSet;
using hom::HOMGoalManager;

// Runs a goal manager over a small table of five goals in three groups, written fresh for each
// test. A test changes the keyword store or the current chapter, calls Reset or Update, and then
// compares goal states and reports. The states are read from the shared goal data rather than from
// the manager, so two managers used in turn act on the same records. This subclass turns the
// sub-game filter on; the other tests use the manager with its own setting.
class SubgameGoals : public HOMGoalManager {
 public:
  bool FiltersBySubgame() override { return true; }
};

class GoalManagerTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // IncludeKeywords start a goal and ExcludeKeywords complete it. 'empty' has neither, and
    // 'light_lamp' has no start keyword, so its chapter alone decides when it starts.
    Write("infos/goals.lua",
          "Goals = {\n"
          "{ GroupName = 'arrival', Name = 'enter_study', IncludeKeywords = 'arrived' },\n"
          "{ GroupName = 'arrival', Name = 'find_key', IncludeKeywords = 'arrived', ExcludeKeywords = 'key_found' },\n"
          "{ GroupName = 'arrival', Name = 'empty' },\n"
          "{ GroupName = 'night', Name = 'light_lamp', Chapter = 'night', ExcludeKeywords = 'lamp_lit' },\n"
          "{ GroupName = 'side', Name = 'other_world', Subgame = 'bonus', IncludeKeywords = 'bonus_open' },\n"
          "}\n");
    Write("infos/chapters.lua", "Chapters = { { Name = 'day' }, { Name = 'night' } }\n");
  }
  void TearDown() override {
    HOMGoalManager::Destroy();
    TableTest::TearDown();
  }
  // Records the reports in order, as "kind:name".
  void Listen(HOMGoalManager& manager) {
    // The callbacks capture nothing and get the fixture back through the pointer given to
    // Subscribe. In the recorded text '+' marks a start and '!' a completion.
    manager.GoalStarted.Subscribe(this, [](GoalInfo* g, void* o, intptr_t) {
      static_cast<GoalManagerTest*>(o)->reports_.push_back("goal+" + g->name);
    });
    manager.GoalCompleted.Subscribe(this, [](GoalInfo* g, void* o, intptr_t) {
      static_cast<GoalManagerTest*>(o)->reports_.push_back("goal!" + g->name);
    });
    manager.SetStarted.Subscribe(this, [](GoalSet* s, void* o, intptr_t) {
      static_cast<GoalManagerTest*>(o)->reports_.push_back("set+" + s->name);
    });
    manager.SetCompleted.Subscribe(this, [](GoalSet* s, void* o, intptr_t) {
      static_cast<GoalManagerTest*>(o)->reports_.push_back("set!" + s->name);
    });
  }
  static GoalInfo* Goal(const char* name) { return hom::GoalData::Instance()->FindGoal(name); }
  void SetChapter(const std::string& name) {
    store_.GetStringData().SetString(hom::ChapterData::kStringSet, hom::ChapterData::kStringEntry, name);
  }

  // Must stay above store_, whose initializer takes this folder's path; members are built in the
  // order they are declared.
  testing_util::TempDir folder_;
  data_test::KeywordStore store_{folder_.Path()};
  std::vector<std::string> reports_;
};

TEST_F(GoalManagerTest, AKeywordGoalWithoutDoneKeywordsCompletesInTheUpdateThatStartsItCompletionFirst) {
  HOMGoalManager manager;
  SetChapter("day");
  manager.Reset();
  Listen(manager);
  EXPECT_EQ(Goal("enter_study")->state, GoalInfo::kWaiting);
  store_.Set("arrived");
  manager.Update();
  // enter_study has no done keyword: it starts and completes at once; the
  // set is started but not complete while find_key waits for its key.
  const std::vector<std::string> expected = {"goal!enter_study", "set+arrival", "goal+enter_study", "goal+find_key"};
  EXPECT_EQ(reports_, expected);
  EXPECT_EQ(Goal("enter_study")->state, GoalInfo::kDone);
  EXPECT_EQ(Goal("find_key")->state, GoalInfo::kStarted);
  // The goal that completed at once is not active, which leaves find_key alone in the list.
  ASSERT_EQ(manager.GetActiveGoals().size(), 1u);
  EXPECT_EQ(manager.GetActiveGoals()[0]->name, "find_key");

  reports_.clear();
  store_.Set("key_found");
  manager.Update();
  // Completing find_key finishes the last open goal of the set, and the set is reported ahead of
  // the goal.
  EXPECT_EQ(reports_, (std::vector<std::string>{"set!arrival", "goal!find_key"}));
  manager.Update();
  EXPECT_EQ(reports_.size(), 2u) << "an unchanged evaluation reports nothing";
}

TEST_F(GoalManagerTest, AGoalWithNothingToTestNeverCountsNorHoldsItsSetBack) {
  HOMGoalManager manager;
  SetChapter("day");
  // Both keywords are there before Reset, so Reset alone has to bring the goals to done; no Update
  // follows.
  store_.Set("arrived,key_found");
  manager.Reset();
  EXPECT_EQ(Goal("empty")->state, GoalInfo::kOff);
  EXPECT_EQ(manager.GetSetState(hom::GoalData::Instance()->Find("arrival")), GoalInfo::kDone);
  std::vector<GoalSet*> done;
  manager.GetStartedSets(done, true, -1);
  ASSERT_FALSE(done.empty());
  EXPECT_EQ(done[0]->name, "arrival");
}

TEST_F(GoalManagerTest, TheSubgameFilterLeavesOtherSubgamesGoalsOutAfterReset) {
  store_.Set("arrived,bonus_open");
  {
    // Scoped so that this manager is gone before the filtered one is made. It leaves other_world
    // at kDone, so the filtered Reset has to switch off a goal that already counted.
    HOMGoalManager plain;
    plain.Reset();
    EXPECT_EQ(Goal("other_world")->state, GoalInfo::kDone) << "without the filter every sub-game counts";
  }
  SubgameGoals filtered;
  filtered.Reset();
  EXPECT_EQ(Goal("other_world")->state, GoalInfo::kOff);
  EXPECT_EQ(Goal("enter_study")->state, GoalInfo::kDone) << "the default sub-game's goals stay";
  // bonus_open is still set here, so only the filter keeps the goal off.
  filtered.Update();
  EXPECT_EQ(Goal("other_world")->state, GoalInfo::kOff) << "an update leaves a filtered goal out";
}

TEST_F(GoalManagerTest, AGoalOfAChapterWaitsUntilItsChapterIsCurrentAndFallsBackAfter) {
  HOMGoalManager manager;
  SetChapter("day");
  manager.Reset();
  Listen(manager);
  EXPECT_EQ(Goal("light_lamp")->state, GoalInfo::kWaiting);
  SetChapter("night");
  manager.Update();
  EXPECT_EQ(Goal("light_lamp")->state, GoalInfo::kStarted);
  EXPECT_EQ(reports_, (std::vector<std::string>{"set+night", "goal+light_lamp"}));
  // lamp_lit was never set, so the started goal goes back to waiting through the chapter change
  // alone.
  SetChapter("day");
  manager.Update();
  EXPECT_EQ(Goal("light_lamp")->state, GoalInfo::kWaiting);
}

}  // namespace goal_manager_test
