#pragma once
// The framework's settings, profile and language popup logic over the
// engine's: a new player's name box comes prefilled with the default name
// ("DEFAULT_NAME", shown in the player's language), typed names keep to
// letters and digits, and a change of the system-cursor setting puts the
// right cursor up at once. Everything else is the engine's; a game derives
// its own settings from this class.

#include <string>

#include "gameflow/game_settings.h"

namespace hom {

class HOMGameSettings : public GameSettings {
 public:
  bool PrefillsProfileName() override { return true; }
  bool FiltersNameCharacters() override { return true; }
  std::string GetDefaultProfileNameKey() override { return "DEFAULT_NAME"; }
  // The framework's cursor manager shows the system's or the game's cursor
  // now, not at its next update.
  void OnSystemCursorChanged(bool on) override;
};

}  // namespace hom
