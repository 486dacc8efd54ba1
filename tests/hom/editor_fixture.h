#pragma once
// What the tests of the minigames' in-game editors share around their own
// fixture: the keyboard cleared before and after, the editors' snapshots in
// a folder of the test's, the tools' editor makers installed, and the file
// dialogs answered by a scripted platform.

#include <cstdint>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/scripted_platform.h"
#include "common/temp_dir.h"
#include "editor/editor_main.h"
#include "hom/minigame/hom_minigame_editor_makers.h"
#include "hom/tools/hom_editor_makers.h"

namespace editor_fixture {

struct DialogHooks : ScriptServiceHooks {
  AppPlatform* GetPlatform() override { return platform; }
  AppPlatform* platform = nullptr;
};

template <class Base>
class EditorTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride(snapshots_.Path());
    hom::HOMMinigameEditorMakers::Install(&makers_);
    hooks_.platform = &platform;
    SetScriptServiceHooks(&hooks_);
  }
  void TearDown() override {
    SetScriptServiceHooks(nullptr);
    hom::HOMMinigameEditorMakers::Uninstall(&makers_);
    editor::EditorMain::SetSnapshotFolderOverride("");
    input::Keyboard::Instance().ResetState();
    Base::TearDown();
  }
  static void Hold(int32_t key, bool down) {
    if (down) input::Keyboard::Instance().OnKeyDown(static_cast<uint32_t>(key));
    else input::Keyboard::Instance().OnKeyUp(static_cast<uint32_t>(key));
  }

  ScriptedPlatform platform;
  testing_util::TempDir snapshots_;
  hom::HOMToolsEditorMakers makers_;
  DialogHooks hooks_;
};

}  // namespace editor_fixture
