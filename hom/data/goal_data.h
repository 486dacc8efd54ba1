#pragma once
// The goal table ("infos/goals.lua", table "Goals"): goals gathered into goal
// sets by their group name, which the goal manager starts and completes by
// checkpoints and keywords; and the global-hint table ("infos/globalhints.lua",
// table "GlobalHints"): the ordered hints the in-game state offers when the
// current room has none of its own, with a current position.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"

namespace hom {

struct GoalInfo {
  // The goal's state while the game runs.
  enum State : int32_t { kOff = 0, kWaiting = 1, kStarted = 2, kDone = 3 };
  // The difficulty of a goal that applies to every difficulty.
  static constexpr int32_t kEveryDifficulty = 4;

  std::string groupName;
  std::string name;
  std::string image;
  int32_t difficulty = kEveryDifficulty;
  std::string subgame;
  std::string chapter;
  std::vector<std::string> checkpointStart;
  std::vector<std::string> checkpointDone;
  std::vector<std::string> includeKeywords;
  std::vector<std::string> excludeKeywords;
  bool usesCheckpoints = false;
  int32_t state = kWaiting;
};

struct GoalSet {
  std::string name;
  // The order in which the sets were made, from 0.
  int32_t index = 0;
  // The goal manager passes over a disabled set.
  bool enabled = true;
  std::vector<std::unique_ptr<GoalInfo>> goals;
};

class GoalData : public DesignTable<GoalSet> {
 public:
  static GoalData* Instance();
  void Load() override;

  // Goal sets are found by group name (Find); goals by name, the first of a
  // name when two share it.
  GoalInfo* FindGoal(std::string_view name) const { return goalsByName_.Find(name); }
  bool UsesCheckpoints() const { return usesCheckpoints_; }

 private:
  template <class T>
  friend T* InstanceOf();
  GoalData();

  // Not owning: each goal belongs to its set.
  num::NamedSet<GoalInfo*> goalsByName_{false, true, false};
  bool usesCheckpoints_ = false;
};

struct GlobalHintInfo {
  std::string hint;
  std::string activeHint;
  std::string item;
  std::string actions;
  std::string chapter;
  std::string version;
  std::string condition;
  std::vector<std::string> includeKeywords;
  std::vector<std::string> excludeKeywords;
  std::vector<std::string> actionRooms;
  std::vector<std::string> checkpoint;
  // The entry's position in the file, from 0, counting every entry.
  int32_t index = 0;
};

class GlobalHintData : public DesignTable<GlobalHintInfo> {
 public:
  static GlobalHintData* Instance();
  void Load() override;

  int32_t GetHintCount() const { return static_cast<int32_t>(hints_.size()); }
  // The hint at a position of the file order, or null.
  GlobalHintInfo* GetHintAt(int32_t index) const;
  // Takes the index as the current hint when it is a position of a hint;
  // otherwise nothing changes. Answers the index.
  int32_t SetCurrentHint(int32_t index);
  int32_t GetCurrentHint() const { return current_; }
  bool UsesCheckpoints() const { return usesCheckpoints_; }

 private:
  template <class T>
  friend T* InstanceOf();
  GlobalHintData();

  std::vector<GlobalHintInfo*> hints_;
  int32_t current_ = 0;
  bool usesCheckpoints_ = false;
};

}  // namespace hom
