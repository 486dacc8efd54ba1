#pragma once
// The seams the application fills for the subsystems that stand below it:
// the window handler's hooks, the renderer's host, the cursors' hooks, the
// script services' hooks, the record store's hooks and the core's view of
// the application. Installed while the application lives.

#include <memory>

#include "app/game_application.h"

struct GameApp::Services {
  explicit Services(GameApp& app);
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  struct Impl;
  std::unique_ptr<Impl> impl;
};
