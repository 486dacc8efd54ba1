#pragma once
// The game's settings object over the engine's. Minimal stand-in: the game's
// settings popup does not exist yet, so there is no full-screen check box to
// refresh; the game's screens fill it in.

#include "gameflow/game_settings.h"

class PZ2GameSettings : public GameSettings {
 public:
  // Called by the application after it toggled full screen: the popup's
  // check box "fullscreen_on" shows whether full screen can be toggled and
  // whether it is on. Nothing before the popup's panel exists.
  void RefreshFullscreenCheckBox() {}
};
