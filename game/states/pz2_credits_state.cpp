#include "game/states/pz2_credits_state.h"

#include "core/string_format.h"
#include "game/app/pz2_profile.h"
#include "gameflow/game_flow_manager.h"

namespace pz2 {

// A negative count (a damaged save) reads as no time at all.
std::string PZ2CreditsState::PlayTimeText(int32_t seconds) { return util::FormatHourMinSec(seconds < 0 ? 0 : seconds); }

std::string PZ2CreditsState::GetTimePlayedText() { return PlayTimeText(PZ2GetProfileValue(kValuePlayTime)); }

void PZ2CreditsState::OnReturnClicked() {
  gameflow::GameFlowManager::Instance().TransitionTo("fade_state", "main_menu", "", nullptr);
}

}  // namespace pz2
