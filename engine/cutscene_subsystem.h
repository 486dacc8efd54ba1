#pragma once
// The cutscenes in the application's life cycle: the widgets take their
// effects from the cutscene cache from start-up on, and the cache of
// cutscene effects is emptied at a reload.

#include "app/app_subsystem.h"

namespace engine {

class CutsceneSubsystem : public AppSubsystem {
 public:
  void StartUp() override;
  void Teardown() override;
  void Shutdown() override;
};

}  // namespace engine
