#pragma once
// hom::HOMMinigamePuzzleBase ("puzzle"): the minigame's room holds one or
// more puzzle items, each a physics-style board of the engine (pivots,
// spinners, pickups, swaps and sliders) played directly on the item. The
// minigame gathers them, is solved when every board is solved and no piece
// is held, hints by solving a board's first wrong piece, and solves every
// board on a skip. It wins once, when its boards are solved; its end effect
// then plays.

#include <cstdint>
#include <memory>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"

namespace puzzle {
class Puzzle;
}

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

  virtual void NewGame() {}
  virtual void OnStateLoaded() {}
  virtual bool CanFinish() { return true; }
  virtual void GatherPuzzles();
  bool IsSolved() override;
  virtual PIECE* AddPuzzleItem(HOMItem* item, int32_t value, bool active);

  // The record's board; null for an inactive record or one without item.
  puzzle::Puzzle* BoardOf(const PIECE& piece) const;
  HOMItemPuzzle* PuzzleItemOf(const PIECE& piece) const;

  std::vector<std::unique_ptr<PIECE>> pieces;

 private:
  bool stateLoaded = false;
};

}  // namespace hom
