#pragma once
// What the room asks of its neighbours in the play layer that come after
// it: the action triggers and sequences. One table of calls; its
// own answers are those of the absent neighbours (nothing is recorded, no
// action runs). Each neighbour installs its answers where it is built.

#include <string>

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMRoomCalls : public HOMHooks<HOMRoomCalls> {
 public:
  // ---- actions
  // The action-trigger manager evaluates the room's triggers.
  virtual void EvaluateTriggers(HOMRoom* room, bool force, bool active) {
    (void)room;
    (void)force;
    (void)active;
  }
};

}  // namespace hom
