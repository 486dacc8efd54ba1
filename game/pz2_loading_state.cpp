#include "game/pz2_loading_state.h"

#include "core/state_cache.h"

PZ2LoadingState::PZ2LoadingState(camera::AbstractCamera* camera) : gameflow::LoadingState(camera) {
  // The game's loading runs its steps on the main thread: preloaded scripts
  // do not pump the loading screen.
  script::SetPumpWhilePreloading(false);
  SetCentreImage(kCentreImage);
}
