#pragma once
// The picky-customer minigame (kind "pz_pickycustomer"): a hidden-object
// minigame whose customers each want a few things, told by clues instead of
// a list. One customer (a subset of the list) is served at a time; once all
// the customer wants is found the customer leaves and the next one comes,
// in list order with "OrderedSet", else drawn at random. A click is refused
// while a found thing still flies, so that the clue of the next one is never
// answered before the player has seen it.

#include <cstdint>
#include <string>

#include "hom/minigame/ho/hom_minigame_ho_subset.h"

namespace pz2 {

class PZ2MinigameHOGuess : public hom::HOMMinigameHOSubset {
 public:
  static constexpr const char* kKind = "pz_pickycustomer";
  using HOMMinigameHOSubset::HOMMinigameHOSubset;
  ~PZ2MinigameHOGuess() override = default;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameHOGuess(room); }

  int32_t OnItemClick(hom::HOMGameItem* item) override;
  // The framework's default end effect even when the data names none, and
  // the wrong reaction shown on the thing clicked.
  bool ForcesEndEffect() override { return true; }
  bool ReportsWrongItem() override { return true; }
  // One customer at a time, the next one coming when one is served.
  int32_t ActiveLimit() override { return 1; }
  bool RefillOnFound() override { return true; }
  // Sends away the served customer the found thing belonged to; false when
  // it belonged to none being served.
  bool RetireFound(hom::HOMItem* item) override;
  // Every find flies the same way, whatever its own record says.
  std::string GetItemFoundTransition(hom::HOMItem* item, HO_GROUP* group) override;

  // The customers still to serve, the current one among them.
  virtual int32_t SubsetsLeft() { return static_cast<int32_t>(pool.size() + active.size()); }
};

}  // namespace pz2
