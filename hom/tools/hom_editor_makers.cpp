/*
 * Builds the developer tools' editors for the minigame kinds. Each maker returns null for a null
 * argument instead of building an editor around it, and otherwise a new object that is not kept
 * here, so its lifetime is up to the caller.
 */
#include "hom/tools/hom_editor_makers.h"

#include "hom/tools/hom_grid_editor.h"
#include "hom/tools/hom_minigame_puzzle_editor.h"
#include "hom/tools/hom_tangram_editor.h"
#include "hom/tools/hom_tangram_grid_editor.h"
#include "hom/tools/hom_tripeaks_editor.h"
#include "hom/tools/hom_well_editor_wrapper.h"

namespace hom {

HOMMinigameEditorBase* HOMToolsEditorMakers::MakeTangramEditor(HOMMinigameTangram* game) {
  return game ? new TngEditor(game) : nullptr;
}

editor::EditorPlugin* HOMToolsEditorMakers::MakeTangramGridEditor(editor::EditorMain* parent, TngGrid* grid) {
  // The plugin needs both its parent editor and the grid; one of them missing is enough to get
  // null.
  return parent && grid ? new TngGridEditor(parent, grid) : nullptr;
}

HOMMinigameEditorBase* HOMToolsEditorMakers::MakeWellEditor(HOMMinigameWell* game) {
  return game ? new HOMWellEditorWrapper(game) : nullptr;
}

HOMMinigameEditorBase* HOMToolsEditorMakers::MakeTripeaksEditor(HOMMinigameTripeaks* game) {
  return game ? new HOMTripeaksEditWrapper(game) : nullptr;
}

// Works on a table alone, without a game, and gives the table editor itself; MakeTripeaksEditor
// gives a wrapper built around the game.
editor::EditorMain* HOMToolsEditorMakers::MakeTripeaksTableEditor(HOMTripeaksTable* table) {
  return table ? new HOMTripeaksEditor(table) : nullptr;
}

HOMMinigameEditorBase* HOMToolsEditorMakers::MakeFillGridEditor(HOMMinigameFillGrid* game) {
  return game ? new HOMMinigameFillGridEditor(game) : nullptr;
}

HOMMinigameEditorBase* HOMToolsEditorMakers::MakePicrossEditor(HOMMinigamePicross* game) {
  return game ? new HOMMinigamePicrossEditor(game) : nullptr;
}

HOMMinigameEditorBase* HOMToolsEditorMakers::MakePuzzleEditor(HOMMinigamePuzzleBase* game) {
  return game ? new HOMMinigamePuzzleEditor(game) : nullptr;
}

}  // namespace hom
