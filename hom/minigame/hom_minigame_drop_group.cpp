/*
 * Compares a group's colour counts with the required ones; clear the counts before a fresh tally
 * and mark the groups after it.
 */
#include "hom/minigame/hom_minigame_drop_group.h"

namespace hom {

bool HOMMinigameColorDropperGroup::IsGroupComplete(const DROP_GROUPSET* group) {
  if (!group) return false;
  // Too many is as wrong as too few: 3 shown of 2 required fails.
  for (const DROP_GROUPCOLOR& colour : group->colours)
    if (colour.count != colour.required) return false;
  return true;
}

void HOMMinigameColorDropperGroup::ResetGroupCounts(DROP_GROUPSET* group, void* user) {
  (void)user;
  for (DROP_GROUPCOLOR& colour : group->colours) colour.count = 0;
}

bool HOMMinigameColorDropperGroup::MarkGroupComplete(DROP_GROUPSET* group, void* minigame) {
  const bool result = IsGroupComplete(group);
  group->complete = result ? 1 : 0;
  // Adds to a running total, so zero it before the walk.
  if (result && minigame) ++static_cast<HOMMinigameColorDropperGroup*>(minigame)->completeGroups;
  return result;
}

}  // namespace hom
