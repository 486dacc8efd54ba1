#pragma once
// What the framework's core asks of the framework UI (hom/ui), which ranks
// above it: the touch scrolling of the room view and the interaction popups.
// See hom_hooks.h.

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMFrameworkUIHooks : public HOMHooks<HOMFrameworkUIHooks> {
 public:
  // Whether the touch-scroll object has touch scrolling on, and switching
  // it (a minigame that asks so holds it off while it runs).
  virtual bool TouchScrollingOn() { return false; }
  virtual void SetTouchScrolling(bool on) { (void)on; }
  // An open interaction popup refuses the item.
  virtual bool InteractionPopupRefuses(const HOMItem* item) {
    (void)item;
    return false;
  }
  // An open interaction popup blocks navigation: minigames cannot be left.
  virtual bool InteractionBlocksNavigation() { return false; }
};

}  // namespace hom
