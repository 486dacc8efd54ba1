#pragma once
// The minigame kinds make their in-game editors through this table of
// makers: the editors are developer tools (hom/tools), which rank above the
// kinds. The framework's composition root installs the tools' table; the
// built-in one makes nothing, so a build without the tools opens no editor.

#include "hom/core/hom_hooks.h"

namespace editor {
class EditorMain;
class EditorPlugin;
}  // namespace editor

namespace hom {

class HOMMinigameEditorBase;
class HOMMinigameFillGrid;
class HOMMinigamePicross;
class HOMMinigamePuzzleBase;
class HOMMinigameTangram;
class HOMMinigameWell;
class HOMMinigameTripeaks;
class HOMTripeaksTable;
class TngGrid;

class HOMMinigameEditorMakers : public HOMHooks<HOMMinigameEditorMakers> {
 public:
  // The tangram's piece editor on the minigame.
  virtual HOMMinigameEditorBase* MakeTangramEditor(HOMMinigameTangram* game) {
    (void)game;
    return nullptr;
  }
  // The tangram grid's editor, a plug-in of the piece editor (its parent).
  virtual editor::EditorPlugin* MakeTangramGridEditor(editor::EditorMain* parent, TngGrid* grid) {
    (void)parent;
    (void)grid;
    return nullptr;
  }
  // The wrapper that hands the input to the well board's own editor.
  virtual HOMMinigameEditorBase* MakeWellEditor(HOMMinigameWell* game) {
    (void)game;
    return nullptr;
  }
  // The tri-peaks wrapper, and the card table's own editor it drives.
  virtual HOMMinigameEditorBase* MakeTripeaksEditor(HOMMinigameTripeaks* game) {
    (void)game;
    return nullptr;
  }
  virtual editor::EditorMain* MakeTripeaksTableEditor(HOMTripeaksTable* table) {
    (void)table;
    return nullptr;
  }
  // The grid kinds' editors.
  virtual HOMMinigameEditorBase* MakeFillGridEditor(HOMMinigameFillGrid* game) {
    (void)game;
    return nullptr;
  }
  virtual HOMMinigameEditorBase* MakePicrossEditor(HOMMinigamePicross* game) {
    (void)game;
    return nullptr;
  }
  // The puzzle minigame's editor, which hosts the editor of one board.
  virtual HOMMinigameEditorBase* MakePuzzleEditor(HOMMinigamePuzzleBase* game) {
    (void)game;
    return nullptr;
  }
};

}  // namespace hom
