#pragma once
// The picky-customer minigame (kind "pz_pickycustomer"): a hidden-object
// minigame whose customers each want a few things, told by clues instead
// of a list. Only what its interface asks is declared here so far.

#include <cstdint>

#include "hom/minigame/hom_minigame_ho.h"

namespace pz2 {

class PZ2MinigameHOGuess : public hom::HOMMinigameHO {
 public:
  static constexpr const char* kKind = "pz_pickycustomer";
  using HOMMinigameHO::HOMMinigameHO;
  // The customers still to serve, the current one among them.
  virtual int32_t SubsetsLeft() { return 0; }
};

}  // namespace pz2
