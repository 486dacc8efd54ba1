#pragma once
// The game's first state, registered as "loading". Until the loading screen's
// panel and units exist it shows the engine's stand-in frame with the sample
// game's picture at its centre.

#include "gameflow/loading_state.h"

class PZ2LoadingState : public gameflow::LoadingState {
 public:
  // The picture drawn at the centre of the loading frame.
  static constexpr const char* kCentreImage = "images/sample.png";

  explicit PZ2LoadingState(camera::AbstractCamera* camera);
  std::string GetTypeName() const override { return "pz2_loading_state"; }
};
