#pragma once
// What rooms, items and actions ask of the framework UI (hom/ui), which
// ranks above them: a room's frame, the touch scrolling of the room view,
// the reward popup, the interaction popup and the dialog. (The popup and
// overlay manager and the overlay base rank below the rooms, in
// hom/overlay, and are called directly.) One table of calls, owned here and
// installed by the framework's composition root (hom/root); its own answers
// are those of the absent subsystem (no frame, no popup shows).

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

class HOMOverlay;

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
  // The frame's exit item, or null.
  virtual HOMItem* GetFrameExitItem(HOMRoomFrame* frame) {
    (void)frame;
    return nullptr;
  }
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
  // A running touch scroll of the room view stops where it is.
  virtual void InterruptTouchScroll() {}
  // The journal screen opens on the entry (empty: where it was) at the
  // entry's page (-1: its current one); false when there is no screen.
  virtual bool ShowJournal(const std::string& entry, int32_t pageIndex) {
    (void)entry;
    (void)pageIndex;
    return false;
  }

  // ---- the overlays and popups the actions open; the caller queues an
  //      overlay made here with the popup manager, which then owns it

  // The dialog overlay the policy object's dialog factory makes for the room
  // with the argument, named name; hideItem (may be null) stays hidden while
  // it is open. Null when no dialog is made.
  virtual HOMOverlay* CreateDialog(HOMRoom* room, const std::string& argument, const std::string& name,
                                   HOMItem* hideItem) {
    (void)room;
    (void)argument;
    (void)name;
    (void)hideItem;
    return nullptr;
  }
  // The policy object's interaction overlay for the room, set up with the
  // interactive scene; null (nothing left over) when it cannot start.
  virtual HOMOverlay* CreateInteraction(HOMRoom* room, const std::string& scene) {
    (void)room;
    (void)scene;
    return nullptr;
  }
  // The reward popup shows the item with the text and the count now, or
  // queues the request while another reward shows; false without one.
  virtual bool ShowReward(const std::string& item, const std::string& text, int32_t count, HOMRoom* room) {
    (void)item;
    (void)text;
    (void)count;
    (void)room;
    return false;
  }
};

}  // namespace hom
