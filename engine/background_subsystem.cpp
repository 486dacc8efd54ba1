#include "engine/background_subsystem.h"

#include "anim/bg_scene_cache.h"
#include "editor/bg_editor.h"
#include "vfx/bg_drop_fx.h"

namespace engine {

void BackgroundSubsystem::StartUp() {
  vfx::RegisterBackgroundKinds();
  background::BGEditor::Install();
}

void BackgroundSubsystem::Teardown() { background::BGSceneCache::Instance().ReleaseAll(); }

void BackgroundSubsystem::Shutdown() { background::BGSceneCache::Instance().ReleaseAll(); }

}  // namespace engine
