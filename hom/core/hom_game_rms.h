#pragma once
// The hidden-object framework's record store over the engine's GameRMS.
// Minimal stand-in: the framework's volume defaults and its presence flag;
// its keywords, string data and other framework chunks come with the
// framework. The room save data stands above this folder: whoever makes the
// store registers its chunk (the game's store does).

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
