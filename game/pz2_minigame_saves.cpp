/*
 * Adds the "pz_pickycustomer" kind to the minigame save registry, pairing a factory for this class
 * with the body reader and writer of the framework's subset saves.
 */
#include "game/pz2_minigame_saves.h"

hom::AbstractMinigameSave* PZ2SubsetSaveData::Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                                     hom::MinigameBodyWriter writer) {
  return new PZ2SubsetSaveData(type, reader, writer);
}

void PZ2SubsetSaveData::RegisterType() {
  hom::HOMMinigameSaveData::Instance().RegisterType("pz_pickycustomer", &Create, &hom::HOSubsetSaveData::ReadBody,
                                                    &hom::HOSubsetSaveData::WriteBody, false);
}
