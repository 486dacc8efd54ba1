#pragma once
// The hidden-object framework's record store over the engine's GameRMS.
// Minimal stand-in: the framework's volume defaults, its presence flag and
// the room save data chunk; its keywords, string data and other framework
// chunks come with the framework.

#include <string>

#include "res/game_rms.h"

class HOMGameRMS : public GameRMS {
 public:
  HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName);

  // The application's store once a framework store was made; else null.
  static HOMGameRMS* Instance();

  float DefaultMusicVolume() override { return 75.0f; }
  float DefaultSoundVolume() override { return 75.0f; }
  float DefaultVoiceVolume() override { return 75.0f; }
};
