#pragma once
// The composition root of the engine: the one place that names the engine's
// subsystems and plugs them into the application shell. Made with the
// application right after it is constructed (before its window opens), it
// fills the application's subsystem list in the order of the shut-down,
// installs the application's front-end hooks, the window handler's, the
// cursors' and the script services' hooks, the UI's services (the widgets'
// sounds), the font services, and the application's services to the layers
// below. Its destruction takes all of it out again; it may come before or
// after the application's deletion.
//
// A new subsystem plugs in with an AppSubsystem of its own
// (engine/<name>_subsystem.h) placed in the list in Engine's constructor,
// and, where the shell or a hook must ask it something, an override in
// engine_hooks.h or front_end.h.

#include <memory>

class GameApp;

namespace engine {

class Engine {
 public:
  explicit Engine(GameApp& app);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

 private:
  struct Parts;
  GameApp& app_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine
