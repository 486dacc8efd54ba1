/*
 * Declares the room side of the interface through which items reach their room. The class has no
 * data of its own; the room comes in as an argument wherever an answer depends on one, so a single
 * object can serve many rooms.
 */
#pragma once
// The rooms' answers to what an item asks of its room (item/hom_item_room.h),
// installed by the framework's composition root.

#include "hom/play/item/hom_item_room.h"

namespace hom {

class RoomItemCalls : public HOMItemRoomCalls {
 public:
  std::string RoomName(const HOMRoom* room) override;
  std::string RoomFolder(const HOMRoom* room) override;
  const RoomInfo* RoomRecord(const HOMRoom* room) override;
  bool IsLoading(const HOMRoom* room) override;
  math::Vec2 SceneSize(const HOMRoom* room) override;
  bool Scrolls(const HOMRoom* room) override;
  math::Vec2 ToRoomPoint(const HOMRoom* room, const math::Vec2& point) override;
  // The return value tells whether min and max were filled in; check it before using them.
  // ViewBounds works the same way.
  bool ScrollBounds(const HOMRoom* room, math::Vec2& min, math::Vec2& max) override;
  void SortItemsLater(HOMRoom* room) override;
  bool ViewBounds(const HOMRoom* room, math::Vec2& min, math::Vec2& max) override;
  void MarkItemsChanged(HOMRoom* room) override;
  void MarkRefresh(HOMRoom* room) override;
  bool IsHovered(const HOMRoom* room, const HOMItem* item) override;
  bool ExcludesItem(const HOMRoom* room, const std::string& name) override;
  bool ReloadsLocalizedLayers(const HOMRoom* room) override;
  // Takes no room: the answer depends on the current game state.
  uint32_t DebugDisplay() override;
  HOMItem* PickedItem(const HOMRoom* room) override;
  void AddResource(HOMRoom* room, const std::string& resource) override;
  void AddToSyncGroup(HOMRoom* room, const std::string& group, HOMItem* item) override;
  bool RoomTestRunning() override;
  bool CanHintItem(HOMRoom* room, HOMItem* item) override;
  bool ShowsFloatingDraggedItems(const HOMRoom* room) override;
  bool CanCombine(HOMRoom* room, HOMItem* item, const std::string& otherName) override;
};

}  // namespace hom
