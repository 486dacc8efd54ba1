#pragma once
// What rooms, items and actions ask of the framework UI (hom/ui), which
// ranks above them: a room's frame, the touch scrolling of the room view,
// the reward popup, the interaction popup and the dialog. (The popup and
// overlay manager and the overlay base rank below the rooms, in
// hom/overlay, and are called directly.) One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no frame, no popup shows).

#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMFrameworkUIServices : public HOMHooks<HOMFrameworkUIServices> {
 public:
  // A frame of that name for the room, loaded; null when none loads.
  virtual HOMRoomFrame* CreateRoomFrame(HOMRoom* room, const std::string& name) {
    (void)room;
    (void)name;
    return nullptr;
  }
  // Stops and deletes a frame.
  virtual void DeleteRoomFrame(HOMRoomFrame* frame) { (void)frame; }
  // The frame's closing animation has ended.
  virtual bool HasFrameEnded(HOMRoomFrame* frame) {
    (void)frame;
    return false;
  }
  // The frame works out its bounds again; its bounds.
  virtual void ComputeFrameBounds(HOMRoomFrame* frame) { (void)frame; }
  virtual bool GetFrameBounds(HOMRoomFrame* frame, math::Vec2& min, math::Vec2& max) {
    (void)frame;
    (void)min;
    (void)max;
    return false;
  }
  // The touch scrolling of the room view starts over.
  virtual void ResetTouchScroll() {}
};

}  // namespace hom
