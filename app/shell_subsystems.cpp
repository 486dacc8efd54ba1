/*
 * Passes each entry's shut-down on to the console singleton or to the application, which owns the
 * camera.
 */
#include "app/shell_subsystems.h"

#include "app/console.h"
#include "app/game_application.h"
#include "base/log.h"

void ConsoleSubsystem::Shutdown() {
  console::Console::Instance().Unload();
  LOG(MSG_INIT) << "Console shutdown";
}

void CameraSubsystem::Shutdown() { app_.DestroyCamera(); }
