#include "hom/tools/hom_minigame_puzzle_editor.h"

#include "app/console.h"
#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_editor.h"

namespace hom {

HOMMinigamePuzzleEditor::HOMMinigamePuzzleEditor(HOMMinigamePuzzleBase* game)
    : HOMMinigameEditorBase(game), game_(game) {
  SetHelpText(kHelp);
  SetLevelName(kLevelName);
  SetInitialFolder(kFolder);
}

HOMMinigamePuzzleEditor::~HOMMinigamePuzzleEditor() {
  // The board editor goes first, while the board it edits still counts it.
  ClosePlugin(true);
}

bool HOMMinigamePuzzleEditor::OnKeyDown(int32_t key) {
  const bool taken = HOMMinigameEditorBase::OnKeyDown(key);
  if (key != kNextBoardKey || !game_ || IsCloseRequested() || IsJustOpened() ||
      console::Console::Instance().IsOpen())
    return taken;
  // The next board is the one after the board now open: it is found before
  // that board's editor closes and stops counting as open.
  puzzle::Puzzle* next = game_->NextBoard();
  ClosePlugin(false);
  // The board editor asks to close on F4 itself, so the close above has
  // taken it; should a brush have kept the key, the editor goes all the same
  // rather than be installed over itself.
  if (GetPlugin()) ClosePlugin(true);
  SetPlugin(HOMMinigamePuzzleBase::BoardEditor(next, this));
  return true;
}

}  // namespace hom
