/*
 * Keeps, for the four difficulty levels, three class weights that sum to about one, and uses them
 * to draw random items from a candidate list. Load clears the weights, has ReadEntry fill them
 * from the script rows and then normalises them. PickItems filters the candidates into pairs_, and
 * Pick turns the wanted count into class targets and draws into picks_, which PickItems maps back
 * to candidates. Both vectors are scratch space shared by all callers, so the result of GetPicks
 * lasts until the next pick.
 */
#include "hom/minigame/ho/hom_difficulty_set.h"

#include <cmath>
#include <cstdlib>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

constexpr const char* kFileName = "infos/difficulty.lua";

// One index drawn uniformly from the bucket with the standard generator,
// taken out of it.
int32_t Draw(std::vector<int32_t>& bucket) {
  // The bucket must not be empty, since the modulo would then divide by zero; both loops in Pick
  // test for that first.
  const size_t at = static_cast<size_t>(std::rand()) % bucket.size();
  const int32_t index = bucket[at];
  // Taking the index out keeps one pair from being drawn twice, also across the two passes of
  // Pick.
  bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(at));
  return index;
}

}  // namespace

HOMDifficultySet::HOMDifficultySet() { Load(); }

HOMDifficultySet* HOMDifficultySet::Instance() { return InstanceOf<HOMDifficultySet>(); }

void HOMDifficultySet::Load() {
  for (auto& row : weights_) row.fill(0.0f);
  rowNumber_ = 0;
  LoadEntries(kFileName, "Difficulty");
  for (auto& row : weights_) {
    const float sum = row[0] + row[1] + row[2];
    // ReadEntry stores no negative share, so a tiny sum means the level has no usable ones, and 1
    // / sum is kept away from zero. Otherwise shares 2, 1, 1 give sum 4 and scale 0.25, hence 0.5,
    // 0.25, 0.25.
    if (sum < 0.00001f) {
      row.fill(0.33333334f);
    } else if (sum != 1.0f) {
      const float scale = 1.0f / sum;
      for (float& weight : row) weight *= scale;
    }
  }
  CloseState();
}

void HOMDifficultySet::ReadEntry(const script::LuaObject& entry) {
  // Counted before the name check, so the row number in the log includes rows without a name.
  ++rowNumber_;
  const std::string name = script::ReadString(entry, "Difficulty", "");
  if (name.empty()) return;
  const int32_t level = LevelIndex(name);
  for (int32_t column = 0; column < kClasses; ++column) {
    float share = script::ReadFloat(entry, ColumnName(column), 0.0f);
    // A negative share counts as none; one that is no finite number would
    // spoil the whole level, so it is reported and counts as none too.
    if (!std::isfinite(share)) {
      LOG(MSG_BADDATA) << kFileName << " row " << rowNumber_ << " field " << ColumnName(column)
                       << ": not a usable share, 0 taken";
      share = 0.0f;
    }
    weights_[level][column] = share < 0.0f ? 0.0f : share;
  }
}

int32_t HOMDifficultySet::LevelIndex(std::string_view name) {
  for (int32_t i = 1; i < kLevels; ++i)
    if (util::EqualsNoCase(name, LevelName(i))) return i;
  return 0;
}

const char* HOMDifficultySet::LevelName(int32_t index) {
  switch (index) {
    case 1:
      return "medium";
    case 2:
      return "hard";
    case 3:
      return "insane";
    default:
      return "easy";
  }
}

const char* HOMDifficultySet::ColumnName(int32_t index) {
  if (index == 1) return "medium";
  if (index == 2) return "hard";
  return "easy";
}

int32_t HOMDifficultySet::PickItems(std::vector<HOMItem*>& out, const std::vector<HOMItem*>& candidates, int32_t wanted,
                                    int32_t level, Filter filter, HOMMinigameBase* minigame) {
  if (candidates.empty()) return 0;
  pairs_.clear();
  // The pair keeps the position in candidates, not in pairs_, so skipped entries do not shift what
  // the picks refer to.
  for (size_t i = 0; i < candidates.size(); ++i) {
    HOMItem* candidate = candidates[i];
    if (!candidate || !candidate->Info) continue;
    if (filter ? !filter(candidate, minigame) : !candidate->Info->isVisible) continue;
    pairs_.emplace_back(static_cast<int32_t>(i), candidate->Info->difficulty);
  }
  if (pairs_.empty()) return 0;
  const int32_t picked = Pick(static_cast<int32_t>(pairs_.size()), wanted, level);
  for (int32_t i = 0; i < picked; ++i) out.push_back(candidates[static_cast<size_t>(picks_[static_cast<size_t>(i)])]);
  return picked;
}

int32_t HOMDifficultySet::Pick(int32_t valid, int32_t wanted, int32_t level) {
  picks_.clear();
  if (wanted < 1 || level < 0 || level >= kLevels) return 0;
  if (valid > static_cast<int32_t>(pairs_.size())) valid = static_cast<int32_t>(pairs_.size());
  std::array<int32_t, kClasses> target{};
  for (int32_t column = 0; column < 2; ++column) {
    // Adding 0.5 before floor rounds halves up. With wanted 10 and weights 0.5, 0.25, 0.25 the
    // targets become 5, 3 and, as the remainder, 2.
    const float value = static_cast<float>(wanted) * weights_[level][column] + 0.5f;
    target[column] = static_cast<int32_t>(std::floor(value));
  }
  // Both rounded shares together never ask for more than wanted.
  if (target[0] + target[1] > wanted) target[1] = wanted - target[0];
  target[2] = wanted - target[0] - target[1];
  if (target[2] < 0) target[2] = 0;

  std::array<std::vector<int32_t>, kClasses> buckets;
  for (int32_t i = 0; i < valid; ++i) {
    const auto& [index, difficulty] = pairs_[static_cast<size_t>(i)];
    const int32_t column = difficulty < 0 ? 0 : (difficulty > 2 ? 2 : difficulty);
    buckets[column].push_back(index);
  }
  for (int32_t column = 0; column < kClasses; ++column) {
    // What the class before could not supply is added here. With targets 5, 3, 2 and two easy
    // items, three are carried over and medium asks for 6.
    if (column > 0 && target[column - 1] > 0) target[column] += target[column - 1];
    while (target[column] > 0 && !buckets[column].empty()) {
      picks_.push_back(Draw(buckets[column]));
      --target[column];
    }
  }
  // The carry runs from easy to hard, so a shortage in the hard class is still open here; it is
  // filled from the leftovers, easy ones first.
  for (int32_t column = 0; column < kClasses && static_cast<int32_t>(picks_.size()) < wanted; ++column)
    while (static_cast<int32_t>(picks_.size()) < wanted && !buckets[column].empty())
      picks_.push_back(Draw(buckets[column]));
  return static_cast<int32_t>(picks_.size());
}

}  // namespace hom
