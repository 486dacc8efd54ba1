#pragma once
// What rooms, items and actions ask of the framework UI (hom/ui), which
// ranks above them: a room's frame, the touch scrolling of the room view,
// the reward popup, the interaction popup and the dialog. (The popup and
// overlay manager and the overlay base rank below the rooms, in
// hom/overlay, and are called directly.) One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no frame, no popup shows).

#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMFrameworkUIServices : public HOMHooks<HOMFrameworkUIServices> {};

}  // namespace hom
