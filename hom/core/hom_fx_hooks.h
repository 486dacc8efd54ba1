#pragma once
// What the framework's core asks of the transitions, overlays' effects, room
// effects and environment (hom/fx), which rank above it: their built-in
// behaviours, the cursor effects and the effect registry. See hom_hooks.h.

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMFxHooks : public HOMHooks<HOMFxHooks> {
 public:
  // The animated-sprite and eye behaviours (built-in kinds of the
  // registration).
  virtual void RegisterBehaviours() {}
  // The custom cursor takes the cursor-effects manager (and owns it); only
  // the cursor effects make one (the policy object's default maker).
  virtual void InstallCursorFX(HOMCursorFXManager* manager) { (void)manager; }
  // Released by the shut-down stage.
  virtual void ReleaseEffects() {}
};

}  // namespace hom
