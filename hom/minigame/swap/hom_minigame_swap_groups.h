#pragma once
// Swap puzzles whose pieces carry a tag of their entry, or that differ in
// what an exchange shows or where the board starts:
//
// hom::HOMMinigamePartSwap ("partswap"): the CustomData names the part of the
// board a slot belongs to; pieces only trade places inside one part, so each
// part is a puzzle of its own. Its board is kept in the minigame saves.
//
// hom::HOMMinigameGroupSwap ("groupswap"): the CustomData names a group; a
// piece is right anywhere inside its group's slots, so the player only sorts
// the pieces into their groups. Groups listed in "IgnoreRotationGroups" are
// right at any turn.
//
// hom::HOMMinigameSpriteSwap ("spriteswap"): the items never move; an
// exchange hands the slots round and each item shows its own name in the
// picture variant of the slot it holds ("prefix[suffix]" or "suffix" in the
// CustomData). Pieces trade places only inside one prefix family.
//
// hom::HOMMinigameInitSwap ("initswap"): no scramble; the board starts as the
// room lays the items out, each piece on the slot whose laid-out place it
// stands on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/swap/hom_minigame_swap.h"

namespace hom {

// The numbered name of an entry's n-th variation ("door" → "door_002").
std::string SwapNumberedName(const std::string& name, int32_t n);

class HOMMinigamePartSwap : public HOMMinigameSwapBase {
 public:
  explicit HOMMinigamePartSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePartSwap(room); }

  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
};

class HOMMinigameGroupSwap : public HOMMinigameSwapBase {
 public:
  struct GROUPSWAP_INFO {
    std::string name;
    std::vector<int32_t> members;
    bool rotationCounts = true;
  };

  explicit HOMMinigameGroupSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameGroupSwap(room); }

  void ReadOptions() override;
  // True when the kind took the entry itself and no piece is made for it.
  virtual bool HandleEntry(const ItemListEntry* entry) {
    (void)entry;
    return false;
  }
  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
  bool IsPieceCorrect(SWAP_PIECE* piece, int32_t index = -1) override;
  bool IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) override;

  GROUPSWAP_INFO* FindGroup(const std::string& name) const;

  std::vector<std::unique_ptr<GROUPSWAP_INFO>> groups;
  bool sameGroupSwap = false;
};

class HOMMinigameSpriteSwap : public HOMMinigameSwapBase {
 public:
  struct SPRITESWAP_INFO {
    std::string key;
    std::string name;
    std::string prefix;
    std::string suffix;
  };

  explicit HOMMinigameSpriteSwap(HOMRoom* owner) : HOMMinigameSwapBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameSpriteSwap(room); }

  void BuildPieces() override;
  bool PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) override;
  bool MovesItemsOnSwap() override { return false; }
  void ApplyPieceVisual(SWAP_PIECE* piece) override;
  using HOMMinigameSwapBase::ApplyPieceVisual;

  // The record of a piece's item; null for a piece without one.
  SPRITESWAP_INFO* InfoOf(const SWAP_PIECE* piece) const;
  // One listed name of an entry: a record and a piece, or a warning.
  void AddListed(const std::string& name, const ItemListEntry* entry);

  std::vector<std::unique_ptr<SPRITESWAP_INFO>> infos;
};

class HOMMinigameInitSwap : public HOMMinigamePictureSwap {
 public:
  explicit HOMMinigameInitSwap(HOMRoom* owner) : HOMMinigamePictureSwap(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameInitSwap(room); }

  void AddPiece(const std::string& name, const ItemListEntry* entry) override;
  void BuildPieces() override;
  void Scramble() override {}
  bool IsResetEnabled() override { return false; }
};

}  // namespace hom
