#pragma once
// The particles and animations in the application's life cycle: the cache of
// ready particle systems is emptied at a reload.

#include "app/app_subsystem.h"

namespace engine {

class AnimSubsystem : public AppSubsystem {
 public:
  void Teardown() override;
};

}  // namespace engine
