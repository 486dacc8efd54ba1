#pragma once
// What an item asks of the room that owns it: one table of calls, so that
// the item kinds need not know the whole room object. The rooms install
// their table (see hom/core/hom_hooks.h for the pattern); the table's own
// answers are those of an item without a room: not loading, no folder, no
// scene of its own, nothing hovered, the view neither scrolled nor zoomed.
// Tests install fakes.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"

namespace hom {

struct RoomInfo;

class HOMItemRoomCalls : public HOMHooks<HOMItemRoomCalls> {
 public:
  virtual std::string RoomName(const HOMRoom* room) {
    (void)room;
    return std::string();
  }
  // The folder of the room's pictures: images without a folder are found
  // there.
  virtual std::string RoomFolder(const HOMRoom* room) {
    (void)room;
    return std::string();
  }
  // The room's design record, or null.
  virtual const RoomInfo* RoomRecord(const HOMRoom* room) {
    (void)room;
    return nullptr;
  }
  // True while the room's Load runs.
  virtual bool IsLoading(const HOMRoom* room) {
    (void)room;
    return false;
  }
  // The scene's size in pixels; (0, 0) without a scene.
  virtual math::Vec2 SceneSize(const HOMRoom* room) {
    (void)room;
    return math::Vec2();
  }
  // The room scrolls: its scene may be larger than the screen.
  virtual bool Scrolls(const HOMRoom* room) {
    (void)room;
    return false;
  }
  // A point of the screen (fractions) as a point of the room: through the
  // room's scroll position and zoom and the game state's camera.
  virtual math::Vec2 ToRoomPoint(const HOMRoom* room, const math::Vec2& point) {
    (void)room;
    return point;
  }
  // The room's scroll bounds in room coordinates; false without a room.
  virtual bool ScrollBounds(const HOMRoom* room, math::Vec2& min, math::Vec2& max) {
    (void)room;
    (void)min;
    (void)max;
    return false;
  }
  // The room sorts its items by layer again once its walk over them is
  // over.
  virtual void SortItemsLater(HOMRoom* room) { (void)room; }
  // The part of the room the view may show (fractions of the screen); false
  // without a room.
  virtual bool ViewBounds(const HOMRoom* room, math::Vec2& min, math::Vec2& max) {
    (void)room;
    (void)min;
    (void)max;
    return false;
  }
  // The room re-runs its items' UpdateVisibility and UpdateActive on its
  // next tick.
  virtual void MarkItemsChanged(HOMRoom* room) { (void)room; }
  // The room redraws its item order.
  virtual void MarkRefresh(HOMRoom* room) { (void)room; }
  virtual bool IsHovered(const HOMRoom* room, const HOMItem* item) {
    (void)room;
    (void)item;
    return false;
  }
  // The room's active item list excludes an object of that name.
  virtual bool ExcludesItem(const HOMRoom* room, const std::string& name) {
    (void)room;
    (void)name;
    return false;
  }
  // A resource ("name[kind]") for the room's resource manager.
  virtual void AddResource(HOMRoom* room, const std::string& resource) {
    (void)room;
    (void)resource;
  }
  virtual void AddToSyncGroup(HOMRoom* room, const std::string& group, HOMItem* item) {
    (void)room;
    (void)group;
    (void)item;
  }
  // The item is going: the room's layout drops whatever shows it.
  virtual void ForgetItem(HOMRoom* room, HOMItem* item) {
    (void)room;
    (void)item;
  }
  // A combination record pairs the item with the named other item and its
  // prerequisite holds.
  virtual bool CanCombine(HOMRoom* room, HOMItem* item, const std::string& otherName) {
    (void)room;
    (void)item;
    (void)otherName;
    return false;
  }
  // The room shows its floating dragged items although the policy hides
  // them.
  virtual bool ShowsFloatingDraggedItems(const HOMRoom* room) {
    (void)room;
    return false;
  }
  virtual bool CanHintItem(HOMRoom* room, HOMItem* item) {
    (void)room;
    (void)item;
    return true;
  }
  // The room's localised-layer switch is present and on.
  virtual bool ReloadsLocalizedLayers(const HOMRoom* room) {
    (void)room;
    return false;
  }
  // The room's developer displays: bit 1 items, bit 4 hints.
  virtual uint32_t DebugDisplay() { return 0; }
  // The topmost item under the pointer (developer overlay only), or null.
  virtual HOMItem* PickedItem(const HOMRoom* room) {
    (void)room;
    return nullptr;
  }
  // Set while the developer's room test loads every room: items load no
  // pictures then.
  virtual bool RoomTestRunning() { return false; }
};

inline HOMItemRoomCalls& ItemRooms() { return HOMItemRoomCalls::Get(); }

}  // namespace hom
