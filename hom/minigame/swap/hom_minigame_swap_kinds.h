#pragma once
// Three swap puzzles on the family base:
//
// hom::HOMMinigameSwapUnique ("uniqueswap"): a picture swap judged by a grid
// rule. Pieces carry group values ("groups" of their entry); a piece is
// right when the row and the column of its grid cell hold none of its
// values twice, so the board may be solved by another arrangement than the
// one the scene shows. Static entries hold fixed empty cells ("col" and
// "row", from 1).
//
// hom::HOMMinigamePathSwap ("pathswap"): a picture swap whose pieces trade
// places only along the paths of the minigame's layout: a click on a piece
// on a path's end (or on a trigger item tied to a path) exchanges the two
// pieces on the path's ends. No turning, locking or dragging.
//
// hom::HOMMinigameTriggerSwap ("triggerswap"): the player never moves a
// piece; trigger pieces ("trigger[a,b]" or "trig[a,b]" in their CustomData)
// exchange whatever lies in the slots of the pieces labelled a and b.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/grid/hom_minigame_gridset.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

// The unique swap's grid: a moved item has the row and the column of its
// cell judged again.
class HOMMinigameSwapUniqueGrid : public HOMMinigameEditableGrid {
 public:
  void RefreshItem(HOMItem* item) override;
  // Every cell judged again.
  void RefreshAll();
};

class HOMMinigameSwapUnique : public HOMMinigamePictureSwap {
 public:
  struct UNIQUE_PIECE : SWAP_PIECE {
    bool gridCorrect = false;
    std::string imageName;
  };

  explicit HOMMinigameSwapUnique(HOMRoom* owner) : HOMMinigamePictureSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameSwapUnique(room); }

  void ReadOptions() override;
  bool HandleEntry(const ItemListEntry* entry) override;
  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
  bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1) override;
  bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) override;
  void SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) override;
  void AutoSolve() override;
  int32_t GiveHint(int32_t kind) override;
  SWAP_PIECE* NewPiece() override { return new UNIQUE_PIECE(); }
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  void Stop() override;

  static bool HasGroups(const SWAP_PIECE* piece);
  // Each piece takes its cell's verdict; its picture follows "CorrectPostcat".
  void UpdateCorrectImages();

  std::unique_ptr<HOMMinigameSwapUniqueGrid> grid;
  std::string correctPostcat;
  int32_t customWidth = -1;
  int32_t customHeight = -1;
  bool noEmptySwap = false;
};

class HOMMinigamePathSwap : public HOMMinigamePictureSwap {
 public:
  struct SWAP_PATH {
    HOMItem* trigger = nullptr;
    HOMLayout::Path* path = nullptr;
  };

  explicit HOMMinigamePathSwap(HOMRoom* owner) : HOMMinigamePictureSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePathSwap(room); }

  void ReadOptions() override;
  void BuildPieces() override;
  bool HandleEntry(const ItemListEntry* entry) override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
  bool CanSwap(SWAP_PIECE* a, SWAP_PIECE* b) override {
    (void)a;
    (void)b;
    return true;
  }
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t OnItemAltClick(int32_t pointer, HOMGameItem* item) override {
    (void)pointer;
    return OnItemClick(item);
  }
  int32_t OnItemRelease(HOMGameItem* item) override {
    (void)item;
    return kNotHandled;
  }
  bool HintsByClicks() override { return false; }

  // ---- the kind's own operations
  virtual void AddPath(HOMLayout::Path* path, HOMItem* trigger);
  virtual bool SwapAlongPath(SWAP_PATH* record);
  virtual bool CanUsePath(SWAP_PATH* record) {
    (void)record;
    return true;
  }
  virtual int32_t CollectPathsAt(HOMItem* item, std::vector<SWAP_PATH*>& out);

  bool FindPathEnds(SWAP_PATH* record, SWAP_PIECE*& start, SWAP_PIECE*& end);
  SWAP_PATH* FindPathBetween(HOMItem* a, HOMItem* b);
  static bool LiesOn(const HOMItem* item, const WaypointInfo* waypoint);

  std::vector<std::unique_ptr<SWAP_PATH>> paths;
  bool triggerOnly = false;
};

class HOMMinigameTriggerSwap : public HOMMinigameSwapBase {
 public:
  struct SWAP_TRIGGER {
    SWAP_PIECE* trigger = nullptr;
    int32_t slotA = -1;
    int32_t slotB = -1;
  };
  static constexpr int32_t kScramblePresses = 25;

  explicit HOMMinigameTriggerSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameTriggerSwap(room); }

  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override {
    (void)a;
    (void)b;
    return true;
  }
  bool IsPieceMovable(SWAP_PIECE* piece) override;
  bool CanPick(SWAP_PIECE* piece) override { return HOMMinigameSwapBase::IsPieceMovable(piece); }
  bool HintsByClicks() override { return false; }
  bool IsResetEnabled() override { return false; }
  int32_t GiveHint(int32_t kind) override;
  void Scramble() override;
  int32_t OnItemClick(HOMGameItem* item) override;

  int32_t FindPieceByLabel(const std::string& label) const;
  SWAP_PIECE* PieceAtSlot(int32_t slot) const;

  std::vector<SWAP_TRIGGER> triggers;
  bool enableHint = false;
};

}  // namespace hom
