/*
 * Has the interaction manager refresh the cursor whenever the system-cursor setting changes.
 */
#include "hom/core/hom_game_settings.h"

#include "hom/core/hom_interaction_manager.h"

namespace hom {

void HOMGameSettings::OnSystemCursorChanged(bool /*on*/) { HOMInteractionManager::Instance().Update(true); }

}  // namespace hom
