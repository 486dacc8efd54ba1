#pragma once
// hom::HOMMinigamePuzzleEditor: the editor of the puzzle minigame. It edits
// no board itself: it hosts the editor of one of the minigame's boards as
// its plug-in, which takes the pointer, the keys and F9 and F10 (boards are
// saved one by one, each in its own file), and F4 moves it on to the next
// board, wrapping to the first. The editor key closes it, plug-in and all.

#include <cstdint>

#include "hom/minigame/hom_minigame_editor.h"

namespace hom {

class HOMMinigamePuzzleBase;

class HOMMinigamePuzzleEditor : public HOMMinigameEditorBase {
 public:
  static constexpr int32_t kNextBoardKey = 115;  // F4
  static constexpr const char* kHelp = "Editor Help [H]:\t\t\t\t\t\t     \n";
  static constexpr const char* kLevelName = "puzzle";
  static constexpr const char* kFolder = "Puzzle";

  explicit HOMMinigamePuzzleEditor(HOMMinigamePuzzleBase* game);
  ~HOMMinigamePuzzleEditor() override;

  using HOMMinigameEditorBase::OnKeyDown;
  bool OnKeyDown(int32_t key) override;

  HOMMinigamePuzzleBase* GetGame() const { return game_; }

 private:
  HOMMinigamePuzzleBase* game_;
};

}  // namespace hom
