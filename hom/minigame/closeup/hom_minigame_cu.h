#pragma once
// hom::HOMMinigameCU: the close-up ("closeup"), a zoomed view of part of a
// scene opened in the minigame overlay like any minigame but with no puzzle
// of its own. Clicks go to its room, hints to the parent room; it never
// finishes by itself and is left by a click outside (unless its data says
// "DisableClickClose") or closed by Solve. Once its "CompletionKeyword"
// holds, closing it lets its room's pictures leave their caches at the next
// room load.

#include "hom/minigame/hom_minigame_base.h"

namespace hom {

class HOMMinigameCU : public HOMMinigameBase {
 public:
  explicit HOMMinigameCU(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilyCloseUp; }
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCU(room); }

  bool CanForceWin() override { return false; }
  void ReadOptions() override;
  void Stop() override;
  bool CheckFinished() override { return false; }
  void UpdateUI() override;
  void Solve() override { closing = true; }
  bool IsCloseUp() override { return true; }
  bool HintToParent() override { return true; }
  bool TracksPlayTime() override { return false; }
};

}  // namespace hom
