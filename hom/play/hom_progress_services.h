#pragma once
// What rooms, items and actions ask of the inventory, journal, map, story
// and progress (hom/progress), which rank above them: the current inventory
// and its entries, the held item, the journal and its screen, the story
// overlay, the chapter, checkpoint and goal managers, the tutorial runner,
// the letterbox bars and the active hint. One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no inventory, nothing held, no journal,
// no tutorial). The Parts that call a service add it here; an object of the
// subsystem that play holds for a while answers through a small interface
// of its own beside this table, as hom/audio/hom_sound_owners.h does.

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMProgressServices : public HOMHooks<HOMProgressServices> {
 public:
  // The current inventory ticks.
  virtual void TickInventory(float dt) { (void)dt; }
  // The innermost current inventory resets its slot objects and lays itself
  // out again.
  virtual void ResetInventorySlots() {}
  // The goal manager evaluates the goals again.
  virtual void UpdateGoals() {}
};

}  // namespace hom
