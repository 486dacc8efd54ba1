#include "editor/bg_editor.h"

#include "anim/bg_scene.h"
#include "editor/vfx_drop_brush.h"
#include "vfx/bg_drop_fx.h"

namespace background {

BGEditor::BGEditor(BGScene& scene)
    : editor::EditorMain(&scene), scene_(scene), gridOrigin_(scene.gridOrigin), gridStep_(scene.gridStep) {
  SetLevelName("background");
  // The scene's own grid is the snapping grid.
  SetSnapOrigin(gridOrigin_);
  if (gridStep_.x > 0.0f && gridStep_.y > 0.0f) SetPixelStep(gridStep_);
}

BGEditor::~BGEditor() = default;

void BGEditor::Install() {
  BGScene::SetEditorMaker(&BGEditor::Open);
  vfx::SetDropBrushMaker(&editor::VFXDropBrush::Create);
}

std::unique_ptr<SceneEditor> BGEditor::Open(BGScene& scene) { return std::make_unique<BGEditor>(scene); }

}  // namespace background
