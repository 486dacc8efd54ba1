#pragma once
// The particles and animations in the application's life cycle: the cache of
// ready particle systems is emptied at a reload, and the particle and biped
// widget kinds join the UI's factory at start-up.

#include "app/app_subsystem.h"

namespace engine {

class AnimSubsystem : public AppSubsystem {
 public:
  void StartUp() override;
  void Teardown() override;
};

}  // namespace engine
