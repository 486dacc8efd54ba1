#pragma once
// The game's SET_INDICATOR action: sets the level of an indicator item (or
// of one gauge of an indicator set) from an action row, so that the story
// can move a gauge standing in a room. ItemID names the indicator; Var1 is
// the level from 0 to 1; Var2 the gauge's name in an indicator set (empty:
// its first gauge); Var3 set and not "0": at once and without the change
// sounds.

#include "hom/play/action/hom_action.h"

namespace hom {
class HOMActionFactory;
}

namespace pz2 {

class PZ2ActionSetIndicator : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

void RegisterIndicatorAction(hom::HOMActionFactory& factory);

}  // namespace pz2
