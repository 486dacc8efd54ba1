/*
 * Follows the player's goals by polling: Update tests start and done conditions against
 * checkpoints or record-store keywords, keeps the outcome as a state and reports the steps forward
 * since the previous evaluation. Rebuild makes the index-ordered set list from the goal table and
 * gives the first states silently, so a goal already under way when the table is read is not
 * announced. Goal states live in the table's own GoalInfo objects, set states in a map keyed by
 * set pointer. Both kinds of pointer belong to one table, so Update compares tables before it uses
 * them.
 */
#include "hom/progress/hom_goal_manager.h"

#include <string>

#include "app/debug_menu.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/progress/hom_checkpoint_manager.h"

namespace hom {

namespace {

// Holds the single manager in a function-local static, so it exists from the first call on and
// Destroy can empty it for Instance to fill again.
std::unique_ptr<HOMGoalManager>& Slot() {
  static std::unique_ptr<HOMGoalManager> manager;
  return manager;
}

// Without a policy object the developer menu counts as off.
bool DevMenuOn() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->ShowsDevMenu();
}

// Menu entries carry the goal itself as user data, so this cast is only right for entries made by
// AddDebugEntry.
uint8_t ForceCompleteEntry(void* userData, int32_t) {
  if (HOMGoalManager* manager = HOMGoalManager::Instance()) manager->ForceComplete(static_cast<GoalInfo*>(userData));
  return 0;
}

// Clears the nesting guard however a test leaves.
struct TestGuard {
  // A reference to the manager's own flag. The guard is built only after EnterTest succeeded, so a
  // refused nested test does not clear the flag of the test still running.
  bool& flag;
  ~TestGuard() { flag = false; }
};

}  // namespace

HOMGoalManager::~HOMGoalManager() = default;

HOMGoalManager* HOMGoalManager::Instance() {
  std::unique_ptr<HOMGoalManager>& slot = Slot();
  if (!slot) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    // The factory may be absent or return null; either way the next line falls back to the plain
    // manager, so Instance does not return null.
    slot.reset(policy ? policy->NewGoalManager() : nullptr);
    if (!slot) slot = std::make_unique<HOMGoalManager>();
  }
  return slot.get();
}

void HOMGoalManager::Destroy() { Slot().reset(); }

// Returns a writable reference and enters the set as waiting on first use. Map nodes do not move,
// so the reference stays good while other sets are added.
int32_t& HOMGoalManager::SetState(const GoalSet* set) {
  return setStates_.try_emplace(set, GoalInfo::kWaiting).first->second;
}

// The const lookup adds no entry: an unknown set reads as waiting.
int32_t HOMGoalManager::GetSetState(const GoalSet* set) const {
  auto it = setStates_.find(set);
  return it == setStates_.end() ? GoalInfo::kWaiting : it->second;
}

// Takes the flag that TestGuard gives back. A test begun inside another is logged and refused, and
// its caller then answers false.
bool HOMGoalManager::EnterTest() {
  if (testing_) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  testing_ = true;
  return true;
}

// All keywords must hold; the first that fails ends the search. With no record store there is
// nothing to test against and the condition counts as met.
bool HOMGoalManager::KeywordsHold(const std::vector<std::string>& keywords) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return true;
  for (const std::string& keyword : keywords)
    if (!store->TestKeywords(keyword, false, nullptr)) return false;
  return true;
}

bool HOMGoalManager::IsGoalStarted(GoalInfo* goal) {
  // The null check comes first so that a null goal leaves without taking the test flag.
  if (!goal || !EnterTest()) return false;
  TestGuard guard{testing_};
  if (goal->state == GoalInfo::kOff) return false;
  if (!goal->chapter.empty()) {
    ChapterData* chapters = ChapterData::Instance();
    if (!chapters || !chapters->IsCurrentChapter(goal->chapter, false)) return false;
  }
  // Checkpoints replace keywords entirely here. An empty start list means no start condition, so a
  // goal that has only done checkpoints counts as started at once.
  if (goal->usesCheckpoints)
    return goal->checkpointStart.empty() ||
           HOMCheckpointManager::Instance().IsReachedList(goal->checkpointStart, true, true, false);
  return goal->includeKeywords.empty() || KeywordsHold(goal->includeKeywords);
}

// Tests the done condition alone and does not ask whether the goal has started; Update and Rebuild
// combine the two. A keyword goal with no excludeKeywords passes as done.
bool HOMGoalManager::IsGoalDone(GoalInfo* goal) {
  if (!goal || !EnterTest()) return false;
  TestGuard guard{testing_};
  if (goal->state == GoalInfo::kOff) return false;
  if (goal->usesCheckpoints)
    return HOMCheckpointManager::Instance().IsReachedList(goal->checkpointDone, true, true, false);
  return goal->excludeKeywords.empty() || KeywordsHold(goal->excludeKeywords);
}

bool HOMGoalManager::IsAnyStarted(const std::vector<std::unique_ptr<GoalInfo>>& goals) {
  for (const std::unique_ptr<GoalInfo>& goal : goals)
    if (goal->state != GoalInfo::kOff && IsGoalStarted(goal.get())) return true;
  return false;
}

// Goals that are off do not count, so a set whose goals are all off, or that has none, is complete
// here. A null set is not.
bool HOMGoalManager::IsSetComplete(GoalSet* set) {
  if (!set) return false;
  for (const std::unique_ptr<GoalInfo>& goal : set->goals)
    if (goal->state != GoalInfo::kOff && !IsGoalDone(goal.get())) return false;
  return true;
}

// Answers false unless the subclass switches the filter on, so by default no goal is left out for
// its sub-game. A goal naming no sub-game belongs to the policy's default one, or to "main"
// without a policy.
bool HOMGoalManager::IsOtherSubgame(const GoalInfo* goal) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!FiltersBySubgame() || !store) return false;
  std::string subgame = goal->subgame;
  if (subgame.empty()) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    subgame = policy ? policy->GetDefaultSubgame() : std::string("main");
  }
  return !util::EqualsNoCase(subgame, store->GetSubgameName());
}

void HOMGoalManager::AddDebugEntry(GoalInfo* goal, const char* group) {
  dd::DebugMenu::Instance().AddEntry("Force complete " + goal->name, group, 0, true, &ForceCompleteEntry, goal);
}

void HOMGoalManager::Rebuild() {
  GoalData* table = GoalData::Instance();
  // Stored before the null check, so a missing table is remembered too and Update does not rebuild
  // again on each call while it stays missing.
  table_ = table;
  sets_.clear();
  setStates_.clear();
  activeGoals_.clear();
  activeSets_.clear();
  if (!table) return;
  const auto& records = table->GetRecords();
  // One slot per record, placed by the set's own index. With three records of index 0, 1 and 5,
  // slot 2 stays null and the last set is left out, hence the null checks in later loops.
  sets_.assign(static_cast<size_t>(records.Count()), nullptr);
  for (GoalSet* set : records)
    if (set && set->index >= 0 && set->index < static_cast<int32_t>(sets_.size()))
      sets_[static_cast<size_t>(set->index)] = set;
  for (GoalSet* set : sets_) {
    if (!set || !set->enabled || SetState(set) == GoalInfo::kOff) continue;
    bool allDone = true;
    bool allStarted = true;
    for (const std::unique_ptr<GoalInfo>& goal : set->goals) {
      // The state is reset before the tests, because IsGoalStarted and IsGoalDone refuse a goal
      // still marked off from an earlier build.
      goal->state = GoalInfo::kWaiting;
      // A goal without any condition could never change, so it is switched off. Update skips goals
      // that are off, so they stay that way until the next Rebuild.
      if (goal->checkpointStart.empty() && goal->checkpointDone.empty() && goal->includeKeywords.empty() &&
          goal->excludeKeywords.empty())
        goal->state = GoalInfo::kOff;
      else if (IsOtherSubgame(goal.get()) || !IsGoalAllowed(goal.get())) goal->state = GoalInfo::kOff;
      else if (IsGoalStarted(goal.get())) goal->state = IsGoalDone(goal.get()) ? GoalInfo::kDone : GoalInfo::kStarted;
      if (goal->state == GoalInfo::kOff) continue;
      if (goal->state == GoalInfo::kStarted) activeGoals_.push_back(goal.get());
      if (goal->state != GoalInfo::kDone) allDone = false;
      if (goal->state < GoalInfo::kStarted) allStarted = false;
    }
    SetState(set) = allDone ? GoalInfo::kDone : allStarted ? GoalInfo::kStarted : GoalInfo::kWaiting;
    if (SetState(set) == GoalInfo::kStarted) activeSets_.push_back(set);
  }
  if (DevMenuOn())
    for (GoalInfo* goal : activeGoals_) AddDebugEntry(goal, "Goals and hints");
}

void HOMGoalManager::Update() {
  // A table read again (a reload, a new profile's data) is rebuilt first.
  if (GoalData::Instance() != table_) Rebuild();
  activeGoals_.clear();
  activeSets_.clear();
  // Changes are gathered first and reported after the loop, so handlers see all states of this
  // evaluation settled. The lists are local, so a handler that causes another evaluation does not
  // empty them.
  std::vector<GoalSet*> setsCompleted, setsStarted;
  std::vector<GoalInfo*> goalsCompleted, goalsStarted;
  for (GoalSet* set : sets_) {
    if (!set || !set->enabled || SetState(set) == GoalInfo::kOff) continue;
    int32_t counted = 0, started = 0, done = 0;
    for (const std::unique_ptr<GoalInfo>& goal : set->goals) {
      if (goal->state == GoalInfo::kOff) continue;
      const bool isStarted = IsGoalStarted(goal.get());
      const bool isDone = IsGoalDone(goal.get());
      const int32_t before = goal->state;
      // The state follows the conditions in both directions: a goal whose start condition no
      // longer holds goes back to waiting, and is reported again if it starts later.
      goal->state = !isStarted ? GoalInfo::kWaiting : isDone ? GoalInfo::kDone : GoalInfo::kStarted;
      if (goal->state == GoalInfo::kStarted) activeGoals_.push_back(goal.get());
      // A goal that goes from waiting straight to done passes both tests and is reported as
      // completed and as started.
      if (before < GoalInfo::kStarted && goal->state > GoalInfo::kWaiting) goalsStarted.push_back(goal.get());
      if (before < GoalInfo::kDone && goal->state == GoalInfo::kDone) goalsCompleted.push_back(goal.get());
      ++counted;
      if (isStarted) ++started;
      if (isStarted && isDone) ++done;
    }
    const int32_t before = SetState(set);
    // Done needs all counted goals both started and done. With three counted, two started and done
    // leaves the set started; three makes it done. The started > 0 test keeps a set with nothing
    // to count waiting.
    SetState(set) = started > 0 && done == counted ? GoalInfo::kDone
                    : started > 0                  ? GoalInfo::kStarted
                                                   : GoalInfo::kWaiting;
    if (before < GoalInfo::kStarted && SetState(set) > GoalInfo::kWaiting) setsStarted.push_back(set);
    if (before < GoalInfo::kDone && SetState(set) == GoalInfo::kDone) setsCompleted.push_back(set);
    if (SetState(set) == GoalInfo::kStarted) activeSets_.push_back(set);
  }
  for (GoalSet* set : setsCompleted) OnSetCompleted(set);
  for (GoalInfo* goal : goalsCompleted) OnGoalCompleted(goal);
  for (GoalSet* set : setsStarted) OnSetStarted(set);
  if (!goalsStarted.empty()) OnGoalEvent(&goalsStarted);
}

void HOMGoalManager::OnGoalEvent(const std::vector<GoalInfo*>* goals) {
  if (!goals) return;
  for (GoalInfo* goal : *goals) OnGoalStarted(goal);
}

void HOMGoalManager::Reset() {
  sets_.clear();
  activeGoals_.clear();
  activeSets_.clear();
  Rebuild();
  Update();
}

// The limit applies to the whole list, including what the caller put in before: with two sets
// already in out and a limit of 3, one more is added.
void HOMGoalManager::GetSets(std::vector<GoalSet*>& out, int32_t minState, int32_t limit) {
  for (size_t i = sets_.size(); i-- > 0;) {
    if (limit >= 0 && static_cast<int32_t>(out.size()) >= limit) break;
    GoalSet* set = sets_[i];
    if (set && SetState(set) != GoalInfo::kOff && SetState(set) >= minState) out.push_back(set);
  }
}

// Changes only the conditions, not the goal's state; the next Update finds them met and does the
// reporting. Keywords that already hold are not set again.
void HOMGoalManager::ForceComplete(GoalInfo* goal) {
  if (!goal) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  if (goal->usesCheckpoints) {
    for (const std::string& name : goal->checkpointDone) HOMCheckpointManager::Instance().TriggerByName(name, true);
    return;
  }
  for (const std::string& keyword : goal->excludeKeywords)
    if (!store->TestKeywords(keyword, false, nullptr)) store->SetKeywordList(keyword, false, nullptr, true);
}

void HOMGoalManager::OnGoalStarted(GoalInfo* goal) {
  if (!goal) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (goalStartedCallback) goalStartedCallback(goalStartedUserData, goal);
  GoalStarted.Fire(goal);
  if (DevMenuOn()) AddDebugEntry(goal, "Goals");
}

void HOMGoalManager::OnGoalCompleted(GoalInfo* goal) {
  if (!goal) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (goalCompletedCallback) goalCompletedCallback(goalCompletedUserData, goal);
  GoalCompleted.Fire(goal);
  // The label and the group must match those OnGoalStarted used when it added the entry.
  if (DevMenuOn()) dd::DebugMenu::Instance().RemoveEntry("Force complete " + goal->name, "Goals");
}

void HOMGoalManager::OnSetStarted(GoalSet* set) {
  if (setStartedCallback) setStartedCallback(setStartedUserData, set);
  SetStarted.Fire(set);
}

void HOMGoalManager::OnSetCompleted(GoalSet* set) {
  if (setCompletedCallback) setCompletedCallback(setCompletedUserData, set);
  SetCompleted.Fire(set);
}

}  // namespace hom
