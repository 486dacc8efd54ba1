#pragma once
// The game's credits ("credits"): the engine's credits screen, with the
// player's whole play time in its play-time widget; its return button goes
// back to the main menu.

#include <cstdint>
#include <string>

#include "gameflow/credit_state.h"

namespace pz2 {

class PZ2CreditsState : public gameflow::CreditState {
 public:
  static constexpr const char* kName = "credits";

  using CreditState::CreditState;

  // The profile's play time as hours, minutes and seconds ("1:02:05").
  std::string GetTimePlayedText() override;
  void OnReturnClicked() override;

  static std::string PlayTimeText(int32_t seconds);
};

}  // namespace pz2
