#pragma once
// What the framework's popup and overlay layer (hom/overlay) asks of the
// in-game state (hom/state) and the rooms, which rank above it: whether an
// in-game state is current, its scene drawn into whatever is the target (the
// pictures of overlay animations and backgrounds), and where an item of the
// current room stands. See hom_hooks.h.

#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"

namespace hom {

class HOMStateHooks : public HOMHooks<HOMStateHooks> {
 public:
  // An in-game state is current.
  virtual bool HasGameState() { return false; }
  // The current in-game state draws its scene: the room and the overlays
  // whose drawn flag is set, with its view factor multiplied by viewFactor
  // (a capture at a reduced size). False when no in-game state is current.
  virtual bool RenderGameScene(float viewFactor) {
    (void)viewFactor;
    return false;
  }
  // The position (screen units) of the current room's item of that name.
  virtual bool FindRoomItemPosition(const std::string& name, math::Vec2& position) {
    (void)name;
    (void)position;
    return false;
  }
};

}  // namespace hom
