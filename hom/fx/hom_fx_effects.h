#pragma once
// What the item transitions ask of the effect registry: a room effect made
// from a new record, and particles handed over to die out by themselves.
// The effect registry installs its answers; its own answers make nothing
// and take nothing, so a transition's particles end with the transition.

#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

class HOMFxEffects : public HOMHooks<HOMFxEffects> {
 public:
  // An effect named by its text ("type[parameters]") lasting duration
  // seconds at a rectangle of the room; false when none was made.
  virtual bool StartRoomEffect(HOMRoom* room, const std::string& spec, float duration, const math::Vec2& position,
                               const math::Vec2& size) {
    (void)room;
    (void)spec;
    (void)duration;
    (void)position;
    (void)size;
    return false;
  }
  // Takes the particle system (true) and lets its particles die out.
  virtual bool HandOverParticles(part2d::Part2DSystem* particles) {
    (void)particles;
    return false;
  }
};

}  // namespace hom
