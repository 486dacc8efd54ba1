#pragma once
// hom::HOMDifficultySet: the difficulty table ("infos/difficulty.lua",
// table "Difficulty") and the picking of a hidden-object list's objects. For
// each of the four difficulty levels the table gives the share of easy,
// medium and hard objects (the item records' Difficulty 0, 1, 2); a pick
// fills those shares from the candidates, moves what a class cannot supply
// on to the next class, and tops the picks up from whatever is left.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state_data.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMMinigameBase;

class HOMDifficultySet : public script::StateDataBase {
 public:
  static constexpr int32_t kLevels = 4;
  static constexpr int32_t kClasses = 3;
  using Filter = bool (*)(HOMItem* candidate, HOMMinigameBase* minigame);

  // Built and loaded on first use; gone at exit.
  static HOMDifficultySet* Instance();

  // Reads the file anew: every share 0 first, then the rows, then each level
  // normalised (a level without shares takes a third of each class).
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // Appends up to wanted candidates to out (the candidates with an item
  // record that pass the filter, or without a filter are visible by their
  // record); the number appended.
  int32_t PickItems(std::vector<HOMItem*>& out, const std::vector<HOMItem*>& candidates, int32_t wanted,
                    int32_t level, Filter filter, HOMMinigameBase* minigame);
  // Picks among the valid pairs set up by PickItems; the number of picks
  // written to GetPicks. Never more than wanted.
  int32_t Pick(int32_t valid, int32_t wanted, int32_t level);

  static int32_t LevelIndex(std::string_view name);
  static const char* LevelName(int32_t index);
  static const char* ColumnName(int32_t index);

  float GetWeight(int32_t level, int32_t column) const { return weights_[level][column]; }
  const std::vector<int32_t>& GetPicks() const { return picks_; }
  // The (candidate index, class) pairs Pick works on; a test sets them.
  std::vector<std::pair<int32_t, int32_t>>& Pairs() { return pairs_; }

 private:
  HOMDifficultySet();
  template <class T>
  friend T* InstanceOf();

  std::array<std::array<float, kClasses>, kLevels> weights_{};
  std::vector<std::pair<int32_t, int32_t>> pairs_;
  std::vector<int32_t> picks_;
  int32_t rowNumber_ = 0;
};

}  // namespace hom
