#pragma once
// Jigsaws whose pieces go down in an order.
//   "ordered_jigsaw"     a piece may wait for others (CustomData
//                        "BlockedBy[a,b]"): until they are placed it is
//                        never right, never hinted and never placed by the
//                        solve; dropped home too early it tells the player
//                        "wrong_order".
//   "multiround_jigsaw"  pieces belong to rounds ("Round[2]", keys joined
//                        by "|"); only the current round's pieces count,
//                        and the next round starts when it is complete.
//                        Items marked "Bg" are backgrounds shown only in
//                        their round. The keys are case-sensitive, and a
//                        round without pieces leaves the rest unplayable.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"

namespace hom {

class HOMMinigameOrderedJigsaw : public HOMMinigameJigsaw {
 public:
  struct ORDERED_PIECE : JIGSAW_PIECE {
    std::vector<std::string> blockedBy;
  };

  explicit HOMMinigameOrderedJigsaw(HOMRoom* owner) : HOMMinigameJigsaw(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameOrderedJigsaw(room); }

  JIGSAW_PIECE* NewPiece() override { return new ORDERED_PIECE(); }
  void ReadCustomData() override;
  void IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) override;
  bool IsPieceHintable(JIGSAW_PIECE* piece) override;
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void OnItemWrong(HOMItem* item) override;
  void Solve() override;

  static ORDERED_PIECE* Ordered(JIGSAW_PIECE* piece) { return static_cast<ORDERED_PIECE*>(piece); }

 protected:
  // The name leaves the wait list of every loose piece.
  void Unblock(const std::string& name);
};

class HOMMinigameMultiroundJigsaw : public HOMMinigameOrderedJigsaw {
 public:
  struct ROUND_PIECE : ORDERED_PIECE {
    int32_t round = 1;
  };
  struct BACKGROUND {
    HOMItem* item = nullptr;
    int32_t round = 1;
  };

  explicit HOMMinigameMultiroundJigsaw(HOMRoom* owner) : HOMMinigameOrderedJigsaw(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameMultiroundJigsaw(room); }

  JIGSAW_PIECE* NewPiece() override { return new ROUND_PIECE(); }
  bool IsItemSkipped(HOMItem* item, const ItemListEntry* entry) override;
  void IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) override;
  bool IsPieceHintable(JIGSAW_PIECE* piece) override;
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override;
  void SignalCorrect(HOMItem* item, bool sound) override;
  void Solve() override;

  virtual void StartNextRound();

  static int32_t RoundOf(const JIGSAW_PIECE* piece) { return static_cast<const ROUND_PIECE*>(piece)->round; }

  std::vector<std::unique_ptr<BACKGROUND>> backgrounds;
  int32_t currentRound = 1;
};

}  // namespace hom
