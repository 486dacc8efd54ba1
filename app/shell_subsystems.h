#pragma once
// The shell's own parts that shut down between the subsystems above it, as
// entries of the application's subsystem list: the composition root places
// them in the shut-down's order (after the fonts, before the UI).

#include "app/app_subsystem.h"

class GameApp;

// The console: its Lua state is closed at shut-down.
class ConsoleSubsystem : public AppSubsystem {
 public:
  void Shutdown() override;
};

// The frame camera: deleted at shut-down.
class CameraSubsystem : public AppSubsystem {
 public:
  explicit CameraSubsystem(GameApp& app) : app_(app) {}
  void Shutdown() override;

 private:
  GameApp& app_;
};
