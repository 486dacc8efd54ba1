#pragma once
// The game's sound description. Minimal stand-in until the framework's sound
// data (the sound map and music sets it reads from "infos/soundmap.lua")
// exists: one music, the menu theme "theme_main" from the loose "music/"
// folder, looped, and the interface events the sound bank names, with the
// game's three-second crossfades.

#include "audio/audio_data.h"

class PZ2Audio : public audio::AudioData {
 public:
  std::string GetMusicFolder() override { return "music/"; }
  float GetFadeInTime() override { return 3.0f; }
  float GetFadeOutTime() override { return 3.0f; }
  bool IsMusicLooped(int32_t) override { return true; }
  int32_t GetMusicCount() override;
  int32_t GetStingCount() override { return 0; }
  int32_t GetEventCount() override;
  int32_t GetLoopCount() override { return 0; }
  std::string GetMusicName(int32_t index) override;
  std::string GetStingName(int32_t) override { return {}; }
  std::string GetEventName(int32_t index) override;
  std::string GetLoopName(int32_t) override { return {}; }
};

// The click of the menu's buttons: a left click anywhere in the window plays
// the sound event "ui_click" while the menu shows, until the menu has
// buttons of its own that play it.
void EnableMenuClickSound(bool on);
