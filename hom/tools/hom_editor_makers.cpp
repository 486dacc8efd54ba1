#include "hom/tools/hom_editor_makers.h"

#include "hom/tools/hom_tangram_editor.h"
#include "hom/tools/hom_tangram_grid_editor.h"

namespace hom {

HOMMinigameEditorBase* HOMToolsEditorMakers::MakeTangramEditor(HOMMinigameTangram* game) {
  return game ? new TngEditor(game) : nullptr;
}

editor::EditorPlugin* HOMToolsEditorMakers::MakeTangramGridEditor(editor::EditorMain* parent, TngGrid* grid) {
  return parent && grid ? new TngGridEditor(parent, grid) : nullptr;
}

}  // namespace hom
