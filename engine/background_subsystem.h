#pragma once
// The background scenes in the application's life cycle: the element kinds
// of the visual effects and the scene editor plug into the scenes at
// start-up, before the first state reads a scene; the scene cache is emptied
// at a reload and at shut-down, after the states that showed its scenes
// have gone and while the renderer their images belong to still exists.

#include "app/app_subsystem.h"

namespace engine {

class BackgroundSubsystem : public AppSubsystem {
 public:
  void StartUp() override;
  void Teardown() override;
  void Shutdown() override;
};

}  // namespace engine
