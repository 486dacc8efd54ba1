#pragma once
// hom::HOMMinigameCombiSwitchMove ("combi_switchmove"): a switched
// combination minigame whose switches show their variation by their place.
// Variation k of a switch is the waypoint of the minigame's layout tagged
// with the k-th name of its item-list parameter "wp" (names separated by
// ":", "," or ";"); the switch glides there (or jumps, without an item
// animation), turned as the waypoint is with "UseLayoutRotate". A
// variation without a waypoint leaves the switch where it is.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/combi/hom_minigame_combi_switch.h"

namespace hom {

class HOMMinigameCombiSwitchMove : public HOMMinigameCombiSwitch {
 public:
  explicit HOMMinigameCombiSwitchMove(HOMRoom* owner) : HOMMinigameCombiSwitch(owner) {}
  ~HOMMinigameCombiSwitchMove() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiSwitchMove(room); }

  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void SetupPieces() override;
  void ApplyVariation(HOMItem* item, const std::string& name, int32_t index) override;
  int32_t GiveHint(int32_t kind) override;

  // One list of waypoint tags per switch, in switch order.
  std::vector<std::vector<std::string>> waypointTags;
  bool useLayoutRotate = false;
};

}  // namespace hom
