#pragma once
// The game's main menu: the front end's menu panel, whose buttons the front
// end binds; the game screen's registration sends Play there, choosing to
// continue the profile's saved position or else to start the story's first
// chapter. Without any player the profile dialog opens on entry.

#include "gameflow/game_state.h"

class GameApp;

namespace pz2 {

class PZ2MainMenuState : public gameflow::UIState {
 public:
  static constexpr const char* kName = "MainMenu";
  static constexpr const char* kPanelFile = "ui/main_menu.ui";

  PZ2MainMenuState(GameApp& app, camera::AbstractCamera* camera);

  // A first start has no player yet: the name dialog comes up over the menu.
  bool Enter() override;
  // The achievements' timers and toasts run while the menu is the screen.
  bool Tick(float frameDelta) override;

 private:
  GameApp& app_;
};

// Registers the main menu (once), before the front end binds its buttons.
void RegisterMainMenuState(GameApp& app, camera::AbstractCamera* camera);

}  // namespace pz2
