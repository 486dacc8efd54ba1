#pragma once
// "pz_triggerswap": the framework's trigger swap with levers of any length.
// A place is named by its entry's Params "id[x]" and may join a group
// ("group[g]"): a piece standing anywhere in its own place's group counts
// as placed. A lever's entry "trigger[a,b,c]" moves the piece in a to b, b
// to c and c to a. The hint makes one corrective exchange itself and shows
// the two pieces; "NoHintAtGroup" keeps the hint off one group's places.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/swap/hom_minigame_swap_kinds.h"

class PZ2MinigameTriggerSwap : public hom::HOMMinigameTriggerSwap {
 public:
  // The place a piece stands in lends it its group and id as it lends it
  // its entry, so both travel with the slot.
  struct TRIGGER_PIECE : SWAP_PIECE {
    std::string group;
    std::string id;
  };
  struct GROUPSWAP_INFO {
    std::string name;
    std::vector<int32_t> slots;
  };
  struct TRIGGER {
    SWAP_PIECE* trigger = nullptr;
    std::vector<int32_t> slots;
  };

  explicit PZ2MinigameTriggerSwap(hom::HOMRoom* owner) : HOMMinigameTriggerSwap(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameTriggerSwap(room); }

  void ReadOptions() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(hom::HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  void BuildPieces() override;
  void Scramble() override;
  // The family's solve brings a piece home by exchanging it with the piece
  // whose own place it stands in; with groups that piece may count as
  // placed and the exchange is never made. Here a misplaced piece is
  // exchanged with whatever stands in its own place, which brings it home
  // for good.
  void AutoSolve() override;
  void SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) override { CyclePieces({a, b}); }
  bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) override {
    (void)rotationIndex;
    return IsPieceCorrect(piece, slot);
  }
  bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1) override;
  bool IsPieceMovable(SWAP_PIECE* piece) override;
  SWAP_PIECE* NewPiece() override { return new TRIGGER_PIECE(); }

  virtual bool FireTrigger(const TRIGGER& trigger);
  virtual void CyclePieces(const std::vector<SWAP_PIECE*>& list);

  // Whether piece would be placed in the place where standing stands: that
  // place is its own, or one of that place's group.
  bool BelongsAt(SWAP_PIECE* piece, SWAP_PIECE* standing);
  const GROUPSWAP_INFO* FindGroup(const std::string& name) const;
  // The list index of the first piece whose place has that id; -1 if none.
  int32_t FindPlace(const std::string& id) const;
  static TRIGGER_PIECE* AsTrigger(SWAP_PIECE* piece) { return static_cast<TRIGGER_PIECE*>(piece); }

  std::vector<TRIGGER> multiTriggers;
  std::vector<std::unique_ptr<GROUPSWAP_INFO>> groups;
  std::string noHintGroup;
};
