#pragma once
// An application whose start steps do nothing of their own: no fonts, no
// archives to mount, no game set-up, no console and no first state, with a
// save file of its own. Tests of the parts that read the application derive
// from it and answer only what they look at.

#include <string>

#include "app/game_application.h"

namespace testing_util {

class BareApp : public GameApp {
 public:
  using GameApp::GameApp;
  bool InitFonts() override { return true; }
  bool PostInit() override { return true; }
  bool InitConsole() override { return true; }
  bool EnterFirstState() override { return true; }
  std::string SaveFileName() override { return "test.rms"; }
  bool MountArchives() override { return true; }
};

}  // namespace testing_util
