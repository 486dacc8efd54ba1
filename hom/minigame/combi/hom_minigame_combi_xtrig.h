#pragma once
// hom::HOMMinigameCombiXTrig ("combi_xtrig") and
// hom::HOMMinigameCombiXTrigRot ("combi_xtrigrot"): combination minigames in
// which a click on a switch clicks a whole group of switches. A switch's
// item-list parameter "trigger" names the groups its click clicks, and
// "group" the groups it belongs to (names separated by any of ",;|:+"); a
// switch without "trigger" clicks itself alone. The first kind changes the
// switches' pictures, the second turns them. Hints and clicks after a
// forced finish step single switches.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"

namespace hom {

// The group clicking on either parent.
template <class Parent>
class HOMMinigameCombiGroupClicks : public Parent {
 public:
  using COMBI_ITEM = HOMMinigameCombi::COMBI_ITEM;
  explicit HOMMinigameCombiGroupClicks(HOMRoom* owner) : Parent(owner) {}

  int32_t GiveHint(int32_t kind) override;
  int32_t OnPieceClick(HOMGameItem* click, bool alternate) override;

  // Clicks every switch of the groups the piece's "trigger" names, each
  // once, in switch order; 0 for a missing piece, else 1.
  virtual int32_t ApplyTriggers(COMBI_ITEM* piece, bool alternate);

  // The switches a click on the piece clicks.
  std::vector<COMBI_ITEM*> GroupOf(const COMBI_ITEM& piece);

  bool applying = false;
  bool hinting = false;
};

class HOMMinigameCombiXTrig : public HOMMinigameCombiGroupClicks<HOMMinigameCombi> {
 public:
  explicit HOMMinigameCombiXTrig(HOMRoom* owner) : HOMMinigameCombiGroupClicks(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiXTrig(room); }
};

class HOMMinigameCombiXTrigRot : public HOMMinigameCombiGroupClicks<HOMMinigameCombiRotate> {
 public:
  explicit HOMMinigameCombiXTrigRot(HOMRoom* owner) : HOMMinigameCombiGroupClicks(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiXTrigRot(room); }
};

extern template class HOMMinigameCombiGroupClicks<HOMMinigameCombi>;
extern template class HOMMinigameCombiGroupClicks<HOMMinigameCombiRotate>;

}  // namespace hom
