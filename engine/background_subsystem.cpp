/*
 * Start-up plugs in the effect kinds and the editors; on the way down a reload only closes the
 * effect overlay, while shut-down uninstalls it.
 */
#include "engine/background_subsystem.h"

#include "anim/bg_scene_cache.h"
#include "editor/bg_editor.h"
#include "editor/effect_edit_overlay.h"
#include "editor/part_editor.h"
#include "editor/part_grid_editor.h"
#include "editor/snow_editor.h"
#include "vfx/bg_drop_fx.h"

namespace engine {

void BackgroundSubsystem::StartUp() {
  vfx::RegisterBackgroundKinds();
  background::BGEditor::Install();
  editor::EffectEditOverlay::Install();
  part2d::PartEditor::Install();
  vfx::VFXPartGridEditor::Install();
  cutscene::VFXSnowEditor::Install();
}

void BackgroundSubsystem::Teardown() {
  editor::EffectEditOverlay::Close();
  background::BGSceneCache::Instance().ReleaseAll();
}

void BackgroundSubsystem::Shutdown() {
  editor::EffectEditOverlay::Uninstall();
  // Emptied here as well, because scenes may have been read since the last reload.
  background::BGSceneCache::Instance().ReleaseAll();
}

}  // namespace engine
