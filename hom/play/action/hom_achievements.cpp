/*
 * Allows a notification when there is no current state, otherwise leaves the answer to
 * HOMStateServices.
 */
#include "hom/play/action/hom_achievements.h"

#include "hom/play/hom_state_services.h"

namespace hom {

bool HOMAchievements::CanShowToast() {
  HOMStateServices& states = HOMStateServices::Get();
  HOMGameState* state = states.CurrentState();
  return !state || states.CanShowAchievement(state);
}

}  // namespace hom
