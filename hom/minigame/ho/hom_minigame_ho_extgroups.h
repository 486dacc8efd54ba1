#pragma once
// hom::HOMMinigameHOExtGroups ("ho_extgroups"): a hidden-object list made
// only of group lines whose members need not all lie in the minigame's room
// (some are found in close-ups run by slave lists). The list is the item
// list itself, without any random choice; a line is dimmed while the room
// does not offer enough of its members.

#include <cstdint>

#include "hom/minigame/ho/hom_minigame_ho.h"

namespace hom {

class HOMMinigameHOExtGroups : public HOMMinigameHO {
 public:
  using HOMMinigameHO::HOMMinigameHO;
  static HOMMinigameBase* Create(HOMRoom* room);

  void DrawUpList() override;
  void OnListDisplayed(int32_t& count) override;
  // True: a line is dimmed only when none of its members is in the room
  // while some are still to find; false: whenever fewer are in the room
  // than are still to find.
  virtual bool DimsOnlyWhenNone() { return false; }
};

}  // namespace hom
