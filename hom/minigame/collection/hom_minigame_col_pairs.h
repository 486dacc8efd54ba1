#pragma once
// The collection kinds that match pieces by their keys alone:
// - hom::HOMMinigameColAllPair ("col_allpair"): the scene holds pairs (and,
//   in the last round, one odd item); the player picks both pieces of each
//   pair, and the game ends on the odd item. Options GlowOddItem (the odd
//   item glows once every pair is found) and NoOddItem.
// - hom::HOMMinigameColOddOne ("col_oddone"): many copies of one item and
//   one different item; picking the different one wins the round.
// - hom::HOMMinigameColOnlyPair ("col_onlypair"): single items and exactly
//   one pair; picking both pieces of the pair wins the round.
// Odd one out and only pair count their own rounds: every find is one, and
// their hints take away part of the wrong pieces.

#include <cstdint>
#include <vector>

#include "hom/minigame/collection/hom_minigame_collection.h"

namespace hom {

class HOMMinigameColAllPair : public HOMMinigameCollection {
 public:
  using HOMMinigameCollection::HOMMinigameCollection;
  static HOMMinigameBase* Create(HOMRoom* room);

  void SetInfo(const MinigameInfo* record) override;
  void Stop() override;
  void Tick(float dt) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  int32_t GetRequiredCount() override;
  void BuildRound(bool next) override;
  bool IsMatch(CollectionPiece* first, CollectionPiece* second) override;
  bool IsBoardSolved() override;

  CollectionPiece* oddPiece = nullptr;
  bool glowOddItem = false;
  bool noOddItem = false;

 private:
  bool oddGlowing_ = false;
};

// What odd one out and only pair share: their own rounds, the find that
// resets the hints' count, and the hint that takes wrong pieces away.
class HOMMinigameColRoundsBase : public HOMMinigameCollection {
 public:
  using HOMMinigameCollection::HOMMinigameCollection;

  bool EndsRoundOnFind() override { return true; }
  bool StartRound(int32_t round) override;
  bool IsRoundInRange(int32_t min, int32_t max) override;
  int32_t GetRound() override { return foundCount + 1; }
  int32_t GetRequiredCount() override;
  void OnPairFound(CollectionPiece* first, CollectionPiece* second) override;
  int32_t GiveHint(int32_t kind) override;

  int32_t removedCount = 0;

 protected:
  // A fresh game counts from nothing; the next round only clears the
  // slots (the found pieces stay on their found slots).
  void ClearForRound(bool next);
  // The odd one out hints its odd item once one wrong piece is left.
  virtual bool HintsOddItem() const = 0;
};

class HOMMinigameColOddOne : public HOMMinigameColRoundsBase {
 public:
  using HOMMinigameColRoundsBase::HOMMinigameColRoundsBase;
  static HOMMinigameBase* Create(HOMRoom* room);

  bool AllowsSelection() override { return false; }
  void BuildRound(bool next) override;
  bool IsMatch(CollectionPiece* first, CollectionPiece* second) override;

 protected:
  bool HintsOddItem() const override { return true; }
};

class HOMMinigameColOnlyPair : public HOMMinigameColRoundsBase {
 public:
  using HOMMinigameColRoundsBase::HOMMinigameColRoundsBase;
  static HOMMinigameBase* Create(HOMRoom* room);

  void BuildRound(bool next) override;
  bool IsMatch(CollectionPiece* first, CollectionPiece* second) override;

 protected:
  bool HintsOddItem() const override { return false; }
};

// Shared by the kinds: an entry taken out of the list at random, or none.
const ItemListEntry* TakeRandomEntry(std::vector<const ItemListEntry*>& list);

}  // namespace hom
