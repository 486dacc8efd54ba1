#pragma once
// The credits screen: a UI state of "ui/credits.ui". Minimal stand-in: the
// scrolling credits rows, their text file and their music come with the game
// flow.

#include "gameflow/game_state.h"

namespace gameflow {

class CreditState : public UIState {
 public:
  explicit CreditState(camera::AbstractCamera* camera) : UIState(camera, "ui/credits.ui", "", "") {}
  std::string GetTypeName() const override { return "credit_state"; }
};

}  // namespace gameflow
