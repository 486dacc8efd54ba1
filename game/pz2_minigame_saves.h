#pragma once
// The game's own saved-state kinds in the minigame save registry: the picky
// customer keeps its state as the framework's subset kinds do.

#include "hom/minigame/hom_minigame_save_records.h"

class PZ2SubsetSaveData : public hom::HOSubsetSaveData {
 public:
  using hom::HOSubsetSaveData::HOSubsetSaveData;
  static hom::AbstractMinigameSave* Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                           hom::MinigameBodyWriter writer);
  // "pz_pickycustomer", never over an entry already there.
  static void RegisterType();
};
