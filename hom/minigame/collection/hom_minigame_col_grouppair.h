#pragma once
// hom::HOMMinigameColGroupPair ("col_grouppair"): a pair game whose pairs
// belong to named groups (each item-list entry names its group in its
// CustomData); only the pairs of the current group can be collected, group
// after group, and decoys (entries whose CustomData is "decoy") pair with
// nothing. The UI's message names the current group: "COLLECT_" + group.
// In the last round a reward pair (the RewardItem's name + "a" and "b")
// makes the group "reward_item".
//
// Options: MinDecoy and MaxDecoy (how many decoys), RandomGroupOrder, and
// ShowWrongPairTooltip (a right pair of another group shows the message
// name + "_wrong_pair" for 4 s).

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/collection/hom_minigame_collection.h"

namespace hom {

struct CollectionGroupPlan {
  int32_t group = 0;
  std::vector<int32_t> keys;
};
using CollectionPairList = std::vector<CollectionGroupPlan>;

class HOMMinigameColGroupPair : public HOMMinigameCollection {
 public:
  static constexpr int32_t kDecoyKey = -9999;
  static constexpr float kWrongPairSeconds = 4.0f;

  using HOMMinigameCollection::HOMMinigameCollection;
  static HOMMinigameBase* Create(HOMRoom* room);

  void SetInfo(const MinigameInfo* record) override;
  void UpdateUI() override;
  int32_t GiveHint(int32_t kind) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  bool AlwaysCreatesEndEffect() override { return true; }
  int32_t GetRequiredCount() override;
  void BuildRound(bool next) override;
  bool IsMatch(CollectionPiece* first, CollectionPiece* second) override;
  void OnMismatch(CollectionPiece* first, CollectionPiece* second) override;
  void OnItemEntry(const ItemListEntry* entry) override;
  void OnPairFound(CollectionPiece* first, CollectionPiece* second) override;

  bool IsDecoy(const CollectionPiece* piece) const { return piece && piece->key == kDecoyKey; }
  bool InCurrentGroup(const CollectionPiece* piece) const;
  // The group name of the current plan, empty without one.
  std::string CurrentGroupName() const;
  void AddKeyToGroup(const std::string& group, int32_t key);
  int32_t NextGroup(int32_t current, bool remove);

  int32_t minDecoy = 0;
  int32_t maxDecoy = 0;
  bool randomGroupOrder = false;
  bool showWrongPairTooltip = false;
  std::vector<std::string> groupNames;
  CollectionPairList plans;
  int32_t currentGroup = -1;
  int32_t decoyCount = 0;
};

}  // namespace hom
