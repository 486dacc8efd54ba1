#pragma once
// The cutscenes in the application's life cycle: the cache of cutscene
// effects is emptied at a reload.

#include "app/app_subsystem.h"

namespace engine {

class CutsceneSubsystem : public AppSubsystem {
 public:
  void Teardown() override;
};

}  // namespace engine
