#pragma once
// The game's sound description: the framework's, read from the sound bank
// and "infos/soundmap.lua", with the game's three-second crossfades. The
// game's policy object makes it for the framework audio manager.

#include <string>

#include "hom/audio/hom_audio.h"

class PZ2Audio : public hom::HOMAudio {
 public:
  explicit PZ2Audio(const std::string& soundMapPath) : hom::HOMAudio(soundMapPath) {}

  float GetFadeInTime() override { return 3.0f; }
  float GetFadeOutTime() override { return 3.0f; }
};

// The music set of the main menu, played when the menu comes up.
constexpr const char* kMainMenuMusicSet = "main_menu";

// The click of the menu's buttons: a left click anywhere in the window plays
// the sound event "ui_click" while the menu shows, until the menu has
// buttons of its own that play it.
void EnableMenuClickSound(bool on);
