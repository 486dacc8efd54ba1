/*
 * Applies the level in an action row to an indicator: Run reads the Var texts and picks the call
 * by the item's class. A row that can't be used is logged and finishes without effect.
 */
#include "game/play/pz2_indicator_action.h"

#include <cstdlib>

#include "base/log.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/item/hom_item_widget.h"

namespace pz2 {

void PZ2ActionSetIndicator::Run() {
  done = true;
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Set indicator requires a valid item!!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Set indicator requires at least Var1 set!!";
    return;
  }
  // Text that doesn't begin with a number gives 0, and the range isn't checked here.
  const float level = std::strtof(Var1().c_str(), nullptr);
  // Any text but exactly "0" counts as set.
  const bool instant = !Var3().empty() && Var3() != "0";
  if (auto* set = dynamic_cast<hom::HOMItemIndicatorSet*>(item)) {
    set->SetLevel(Var2(), level, instant);
  } else if (auto* indicator = dynamic_cast<hom::HOMItemIndicator*>(item)) {
    indicator->SetLevel(level, instant);
  } else {
    LOG(MSG_BADDATA) << RowName() << " Set indicator: " << item->Name << " is no indicator";
  }
}

void RegisterIndicatorAction(hom::HOMActionFactory& factory) {
  factory.Register(
      "SET_INDICATOR",
      [](hom::HOMItem* t, hom::ActionInfo* r, hom::HOMRoom* m) -> hom::HOMAction* {
        return new PZ2ActionSetIndicator(t, r, m);
      },
      false);
}

}  // namespace pz2
