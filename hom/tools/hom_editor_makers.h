#pragma once
// The developer tools' makers of the minigame editors, the table the
// framework's composition root installs for the minigame kinds.

#include "hom/minigame/hom_minigame_editor_makers.h"

namespace hom {

class HOMToolsEditorMakers : public HOMMinigameEditorMakers {
 public:
  HOMMinigameEditorBase* MakeTangramEditor(HOMMinigameTangram* game) override;
  editor::EditorPlugin* MakeTangramGridEditor(editor::EditorMain* parent, TngGrid* grid) override;
  HOMMinigameEditorBase* MakeWellEditor(HOMMinigameWell* game) override;
  HOMMinigameEditorBase* MakeTripeaksEditor(HOMMinigameTripeaks* game) override;
  editor::EditorMain* MakeTripeaksTableEditor(HOMTripeaksTable* table) override;
  HOMMinigameEditorBase* MakeFillGridEditor(HOMMinigameFillGrid* game) override;
  HOMMinigameEditorBase* MakePicrossEditor(HOMMinigamePicross* game) override;
  HOMMinigameEditorBase* MakePuzzleEditor(HOMMinigamePuzzleBase* game) override;
};

}  // namespace hom
