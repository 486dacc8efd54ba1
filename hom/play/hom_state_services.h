#pragma once
// What rooms, items and actions ask of the in-game state (hom/state), which
// ranks above everything it drives: the current in-game state, its current
// room, whether it is busy, its pending requests, its debug and sparkle
// switches, its hint request and its room changes. One table of calls, owned
// here and installed by the framework's composition root (hom/root); its own
// answers are those of a game with no in-game state (none is current).

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMStateServices : public HOMHooks<HOMStateServices> {};

}  // namespace hom
