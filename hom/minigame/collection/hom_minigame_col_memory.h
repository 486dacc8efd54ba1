#pragma once
// hom::HOMMinigameColMemory ("col_memory"): the memory card game on the
// collection base. Every pair lies face down; the player turns two cards;
// equal cards are found, unequal ones turn back after CloseTime seconds.
// hom::HOMMinigameColMemorySwap ("col_memoryswap") also exchanges the two
// places of an unequal pair while they are face up.
//
// A card shows its back image (its name + "_back") or its face (its name).
// Options: CloseTime (1 s), MatchTime (a found pair stays face up that long
// before it is collected), NonMatchingPair (a pair's second card shows its
// name + "_pair"), MatchingBacks (with it, both backs stay the same),
// DeletePairs and DeleteDelay (found pairs are taken away after the delay;
// not with EnableAnimation). A wrong pick never builds a new board, and a
// face-up card cannot be turned back by clicking it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/collection/hom_minigame_collection.h"

namespace hom {

class HOMMinigameColMemory : public HOMMinigameCollection {
 public:
  struct MEMORY_PAIR {
    int32_t key = 0;
    std::string front;
    std::string back;
    CollectionPiece* firstCard = nullptr;
  };

  using HOMMinigameCollection::HOMMinigameCollection;
  static HOMMinigameBase* Create(HOMRoom* room);

  void ReadOptions() override;
  void Stop() override;
  void Tick(float dt) override;
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t GiveHint(int32_t kind) override;
  bool AllowsSelection() override { return true; }
  bool EndsRoundOnFind() override { return false; }
  bool MovesFoundPieces() override { return enableAnimation; }
  bool RemovesFoundPieces() override { return enableAnimation; }
  bool LocksCursor() override { return false; }
  int32_t GetRequiredCount() override;
  void BuildRound(bool next) override;
  bool IsMatch(CollectionPiece* first, CollectionPiece* second) override;
  bool CanFinish() override;
  void OnPieceAdded(CollectionPiece* piece) override;
  void OnPairFound(CollectionPiece* first, CollectionPiece* second) override;
  bool PlaceItems(const std::string& name, const std::string& itemName, int32_t key, int32_t count,
                  std::vector<WaypointInfo*>& freeSlots, const std::vector<int32_t>& types) override;
  virtual bool UsesMatchTime() { return matchTimeOn; }
  virtual void OnMatchTimeUp();

  // The card's images.
  std::string FaceImage(const CollectionPiece* card) const;
  std::string BackImage(const CollectionPiece* card) const;
  bool IsOpen(const CollectionPiece* card) const;
  // Every open card turned back; no first pick, nothing hovered.
  void CloseAll();

  struct OpenCard {
    MEMORY_PAIR* pair = nullptr;
    CollectionPiece* card = nullptr;
  };
  struct PendingDelete {
    CollectionPiece* first = nullptr;
    CollectionPiece* second = nullptr;
    math::Counter counter;
  };

  std::map<int32_t, std::unique_ptr<MEMORY_PAIR>> pairs;
  std::vector<OpenCard> openCards;
  std::vector<std::unique_ptr<PendingDelete>> pendingDeletes;
  bool nonMatchingPair = false;
  bool matchingBacks = false;
  bool matchTimeOn = false;
  bool deletePairs = false;
  float deleteDelay = 1.0f;
  math::Counter closeTimer{1.0f, 1.0f};
  math::Counter matchTimer{1.0f, -1.0f};

 protected:
  MEMORY_PAIR* PairOf(const CollectionPiece* card) const;
  void Flip(CollectionPiece* card);
  void Turn(CollectionPiece* card, const std::string& image, bool faceDown);
  // The name a card is being placed under.
  std::string placing_;
};

class HOMMinigameColMemorySwap : public HOMMinigameColMemory {
 public:
  using HOMMinigameColMemory::HOMMinigameColMemory;
  static HOMMinigameBase* Create(HOMRoom* room);
  void OnMismatch(CollectionPiece* first, CollectionPiece* second) override;
};

}  // namespace hom
