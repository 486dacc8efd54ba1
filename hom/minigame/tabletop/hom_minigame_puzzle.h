#pragma once
// hom::HOMMinigamePuzzleBase ("puzzle"): the minigame's room holds one or
// more puzzle items, each a physics-style board of the engine (pivots,
// spinners, pickups, swaps and sliders) played directly on the item. The
// minigame gathers them, is solved when every board is solved and no piece
// is held, hints by lighting a board's first wrong piece and its place (the
// move is left to the player), and solves every board on a skip. It wins once, when its boards are solved; its end effect
// then plays. Its editor (made through the tools' makers) hosts the editor
// of one board at a time and steps on to the next board.

#include <cstdint>
#include <memory>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"

namespace editor {
class EditorMain;
}

namespace puzzle {
class Puzzle;
class PuzzleEditor;
}  // namespace puzzle

namespace hom {

class HOMItemPuzzle;

class HOMMinigamePuzzleBase : public HOMMinigameBase {
 public:
  struct PIECE {
    HOMItem* item = nullptr;
    int32_t value = 0;
    bool active = true;
  };

  explicit HOMMinigamePuzzleBase(HOMRoom* room) : HOMMinigameBase(room) { familyCode = kFamilyPuzzle; }
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePuzzleBase(room); }

  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  bool AnimClampsToArea() override { return true; }
  int32_t GiveHint(int32_t kind) override;
  // Opens the editor on the next board (the first, as none is open yet);
  // false asks an open one to close.
  void OpenEditor(bool open) override;
  bool HasEditor() override { return true; }

  virtual void NewGame() {}
  virtual void OnStateLoaded() {}
  virtual bool CanFinish() { return true; }
  virtual void GatherPuzzles();
  bool IsSolved() override;
  virtual PIECE* AddPuzzleItem(HOMItem* item, int32_t value, bool active);

  // The record's board; null for an inactive record or one without item.
  puzzle::Puzzle* BoardOf(const PIECE& piece) const;
  HOMItemPuzzle* PuzzleItemOf(const PIECE& piece) const;

  // Among the boards in order, the one after the first whose editor is
  // open; the first when none is open or the open one is the last; null
  // without boards.
  puzzle::Puzzle* NextBoard() const;
  // The board's editor as a plug-in of the parent, made on first use; null
  // without a board, or when an editor someone else opened is on it.
  static puzzle::PuzzleEditor* BoardEditor(puzzle::Puzzle* board, editor::EditorMain* parent);
  puzzle::PuzzleEditor* NextBoardEditor(editor::EditorMain* parent) const {
    return BoardEditor(NextBoard(), parent);
  }

  std::vector<std::unique_ptr<PIECE>> pieces;

 private:
  bool stateLoaded = false;
};

}  // namespace hom
