/*
 * Narrows the subset hidden-object base to serving one customer after another, refusing clicks
 * during a running transition and dropping a served subset from the active list.
 */
#include "game/minigames/pz2_minigame_hoguess.h"

#include "hom/fx/hom_item_transition.h"

namespace pz2 {

int32_t PZ2MinigameHOGuess::OnItemClick(hom::HOMGameItem* item) {
  if (hom::HOMItemTransitionManager::Instance().IsBusy()) return kRefused;
  return HOMMinigameHOSubset::OnItemClick(item);
}

bool PZ2MinigameHOGuess::RetireFound(hom::HOMItem* item) {
  SubsetRecord* record = FindActive(item);
  if (!record) return false;
  // The record points into active itself, so subtracting data() gives its index; the erase then
  // makes the pointer invalid.
  active.erase(active.begin() + (record - active.data()));
  return true;
}

std::string PZ2MinigameHOGuess::GetItemFoundTransition(hom::HOMItem* item, HO_GROUP* group) {
  (void)item;
  (void)group;
  return GetFoundTransition();
}

}  // namespace pz2
