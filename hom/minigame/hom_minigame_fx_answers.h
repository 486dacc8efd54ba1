#pragma once
// The minigames' answers to what the item transitions and the eyes ask of
// them (hom/fx ranks below the minigames): the screen position of a list
// entry in the room's open minigame, and an open minigame's items.

#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/fx/hom_fx_behaviours.h"
#include "hom/fx/hom_item_transition_kinds.h"

namespace hom {

class HOMMinigameFxAnswers : public HOMFxMinigameCalls {
 public:
  bool FindEntryPosition(HOMRoom* room, const std::string& name, math::Vec2& out) override;
};

class HOMMinigameEyeAnswers : public HOMFxEyeCalls {
 public:
  void MinigameItems(HOMMinigameBase* minigame, std::vector<HOMItem*>& out) override;
};

// A minigame's hint video plays in a video overlay over the minigame's room.
void InstallHintVideoPlayer();

}  // namespace hom
