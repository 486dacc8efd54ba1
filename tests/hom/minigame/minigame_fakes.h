#pragma once
// A minigame kind as the parts beside the minigame families see it: the
// base with nothing of its own, its record (info), room and family code
// (familyCode) set by the test.

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"

namespace minigame_testing {

class FakeMinigame : public hom::HOMMinigameBase {
 public:
  explicit FakeMinigame(hom::HOMRoom* owner = nullptr) : HOMMinigameBase(owner) {}
  bool CheckFinished() override { return false; }
  void UpdateUI() override {}
  void Solve() override {}
};

}  // namespace minigame_testing
