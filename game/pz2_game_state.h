#pragma once
// The game's "game" screen: the in-game state in which the player walks the
// keeper's cottage. It enters the room it is sent to (the design tables'
// first room when nobody named one) and holds it through the room cache;
// the front end's showcase panel makes way for the room meanwhile.

#include <string>

#include "hom/state/hom_game_state.h"

namespace pz2 {

class PZ2GameState : public HOMGameState {
 public:
  static constexpr const char* kName = "game";

  explicit PZ2GameState(camera::AbstractCamera* camera);

  bool Enter() override;
  bool Exit() override;
  bool ChangeRoom(const std::string& name) override;
  void TickContent(float dt, bool flag) override {
    (void)dt;
    (void)flag;
  }

 private:
  // The front end's showcase panel, hidden while the room is played and
  // shown again on leaving when it was up.
  bool showcaseHidden_ = false;
};

// Registers the game screen (once) and sends the main menu's Play button
// there.
void RegisterGameScreen(camera::AbstractCamera* camera);

}  // namespace pz2
