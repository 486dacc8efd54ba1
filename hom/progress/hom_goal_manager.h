#pragma once
// hom::HOMGoalManager: the player's goals, gathered in goal sets
// ("infos/goals.lua"). A goal starts and completes by keywords of the record
// store, or, when it names checkpoints, by those alone; a goal that names
// a chapter only starts while that chapter is current. Every evaluation
// rebuilds the lists of active sets and goals that the journal's goals tab
// shows and reports each change through the owner's callbacks and the
// events, completions before starts. One instance, made on first use through
// the policy object's factory (a plain manager without one); the game's
// subclass changes only the two switches.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/notify_event.h"
#include "hom/data/goal_data.h"

namespace hom {

class HOMGoalManager {
 public:
  using GoalCallback = void (*)(void* userData, GoalInfo* goal);
  using SetCallback = void (*)(void* userData, GoalSet* set);

  HOMGoalManager() = default;
  virtual ~HOMGoalManager();
  HOMGoalManager(const HOMGoalManager&) = delete;
  HOMGoalManager& operator=(const HOMGoalManager&) = delete;

  static HOMGoalManager* Instance();
  // Drops the instance (shut-down, tests); the next Instance makes a new one.
  static void Destroy();

  // Evaluates every set and goal and reports what changed.
  virtual void Update();
  // Empties the lists, then Rebuild and Update.
  virtual void Reset();
  // Every state from scratch, without reports.
  virtual void Rebuild();
  virtual void OnGoalStarted(GoalInfo* goal);
  // The goals one evaluation started, together (null or empty: none); the
  // framework reports each of them as started.
  virtual void OnGoalEvent(const std::vector<GoalInfo*>* goals);
  virtual void OnSetStarted(GoalSet* set);
  virtual void OnGoalCompleted(GoalInfo* goal);
  virtual void OnSetCompleted(GoalSet* set);
  // Whether goals of another sub-game than the current one are left out.
  virtual bool FiltersBySubgame() { return false; }
  virtual bool IsGoalAllowed(GoalInfo* goal) {
    (void)goal;
    return true;
  }

  bool IsGoalStarted(GoalInfo* goal);
  bool IsGoalDone(GoalInfo* goal);
  bool IsAnyStarted(const std::vector<std::unique_ptr<GoalInfo>>& goals);
  bool IsSetComplete(GoalSet* set);

  // The sets not off and at least at minState, from the highest index down,
  // until the list holds limit entries (-1: no limit).
  void GetSets(std::vector<GoalSet*>& out, int32_t minState, int32_t limit);
  void GetStartedSets(std::vector<GoalSet*>& out, bool completedOnly, int32_t limit) {
    GetSets(out, completedOnly ? GoalInfo::kDone : GoalInfo::kStarted, limit);
  }
  void GetAllSets(std::vector<GoalSet*>& out) { GetSets(out, GoalInfo::kWaiting, -1); }
  const std::vector<GoalSet*>& GetActiveSets() const { return activeSets_; }
  // A set's state, with the goals' meanings (waiting before the first
  // evaluation).
  int32_t GetSetState(const GoalSet* set) const;
  const std::vector<GoalInfo*>& GetActiveGoals() const { return activeGoals_; }

  // The developer menu's action: the goal's done checkpoints are reached,
  // or its done keywords set.
  void ForceComplete(GoalInfo* goal);

  // The owner's callbacks, each called before its event.
  GoalCallback goalStartedCallback = nullptr;
  void* goalStartedUserData = nullptr;
  GoalCallback goalCompletedCallback = nullptr;
  void* goalCompletedUserData = nullptr;
  SetCallback setStartedCallback = nullptr;
  void* setStartedUserData = nullptr;
  SetCallback setCompletedCallback = nullptr;
  void* setCompletedUserData = nullptr;

  num::NotifyEvent<GoalSet> SetStarted;
  num::NotifyEvent<GoalSet> SetCompleted;
  num::NotifyEvent<GoalInfo> GoalStarted;
  num::NotifyEvent<GoalInfo> GoalCompleted;

 private:
  // One evaluation of the goal tests at a time: a test that asks for
  // itself is a programming fault.
  bool EnterTest();
  bool KeywordsHold(const std::vector<std::string>& keywords);
  bool IsOtherSubgame(const GoalInfo* goal);
  void AddDebugEntry(GoalInfo* goal, const char* group);

  int32_t& SetState(const GoalSet* set);

  std::vector<GoalSet*> sets_;
  std::map<const GoalSet*, int32_t> setStates_;
  const GoalData* table_ = nullptr;
  std::vector<GoalSet*> activeSets_;
  std::vector<GoalInfo*> activeGoals_;
  bool testing_ = false;
};

}  // namespace hom
