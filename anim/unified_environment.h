#pragma once
// The unified environment as the particle forces see it: the registry of
// wind environments (the visual effects' VFXUnifiedEnvironment, above this
// folder) installs itself here while it lives, and the "unienv" force reads
// the force and gravity of its active environment every update. Nothing
// installed, or no active environment, and the force does nothing.

#include "core/vec.h"

namespace part2d {

class UnifiedEnvironment {
 public:
  virtual ~UnifiedEnvironment() = default;

  // The active environment's force (its wind, summed at its last update)
  // and gravity; false, leaving both alone, while none is active.
  virtual bool GetActiveForce(math::Vec2& force, math::Vec2& gravity) const = 0;

  // The registry the forces read; null until one is installed. The
  // installer keeps it alive until it installs null (at the latest when it
  // is destroyed).
  static UnifiedEnvironment* Installed();
  static void Install(UnifiedEnvironment* registry);
};

}  // namespace part2d
