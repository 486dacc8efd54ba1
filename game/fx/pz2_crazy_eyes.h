#pragma once
// "crazy_eyes" and "crazy_eyes_sel": eyes in a minigame that dart between
// its items and the pointer. They stay on the item under the pointer, and
// otherwise glance at the nearest item, a random item or the pointer; the
// farther the pointer is from every item the longer each glance lasts.
// "_sel" leaves out the items the minigame flags as excluded.

#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "hom/fx/hom_fx_behaviours.h"

namespace hom {
class HOMItem;
}

namespace pz2 {

class PZ2CrazyEyes : public hom::HOMEyeBehaviorMinigameBase {
 public:
  static constexpr float kDefaultRate = 2.0f;
  static constexpr float kDefaultThreshold = 0.1f;

  explicit PZ2CrazyEyes(bool selectableOnly);

  // Both names with the eye-behaviour registry (a name taken is replaced).
  static void Register();

  void Attach(vfx::VFXEyes* steered) override;
  void Update(float dt) override;
  // One glance: at the item under the pointer, else, with the pointer far
  // from the nearest item, at a random item or the pointer for rate x the
  // distance, else at the nearest item or the pointer as rand() says.
  void Choose(const math::Vec2& pointer, const std::vector<hom::HOMItem*>& items);
  // The minigame whose room holds these eyes, when one exists.
  void FindOwnMinigame();
  // The state flags whose items the eyes leave out.
  int32_t ExcludedFlags() const;

  float rate = kDefaultRate;
  float threshold = kDefaultThreshold;
  bool selectableOnly = false;
};

}  // namespace pz2
