#pragma once
// The audio in the application's life cycle: the audio manager and the
// music, which go first at shut-down so that nothing plays while the screens
// close, and the back end, which is updated in loading frames, released last
// at a reload and frees the sound device last at shut-down.

#include "app/app_subsystem.h"

namespace engine {

class AudioManagerSubsystem : public AppSubsystem {
 public:
  void Shutdown() override;
};

class AudioSubsystem : public AppSubsystem {
 public:
  void LoadingFrame(float delta) override;
  void Teardown() override;
  void Shutdown() override;
  void LanguageChanged() override;
};

}  // namespace engine
