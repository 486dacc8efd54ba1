#pragma once
// The game flow in the application's life cycle: the links panel at
// start-up, the per-frame update of the state machine (which drives the rest
// of the frame), the states and popups at a reload and at shut-down, the
// screen-scaling target around a display reset, the states' localised
// content at a language change.

#include "app/app_subsystem.h"

class GameApp;

namespace engine {

class GameFlowSubsystem : public AppSubsystem {
 public:
  explicit GameFlowSubsystem(GameApp& app) : app_(app) {}

  void StartUp() override;
  void Frame() override;
  void Teardown() override;
  void Shutdown() override;
  void ReleaseDevice() override;
  void RestoreDevice() override;
  void LanguageChanged() override;

 private:
  GameApp& app_;
};

}  // namespace engine
