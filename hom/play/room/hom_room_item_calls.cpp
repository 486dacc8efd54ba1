/*
 * Answers items' questions about their room by forwarding them to the room or to a shared service,
 * so item code needs no knowledge of the room class. No state is kept between calls. Most
 * questions about a null room get a neutral answer, such as an empty name, false or a null
 * pointer, so an item without a room can ask too.
 */
#include "hom/play/room/hom_room_item_calls.h"

#include "hom/data/room_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_res_man.h"

namespace hom {

std::string RoomItemCalls::RoomName(const HOMRoom* room) { return room ? room->GetName() : std::string(); }

std::string RoomItemCalls::RoomFolder(const HOMRoom* room) {
  return room ? room->GetSceneFolder() : std::string();
}

const RoomInfo* RoomItemCalls::RoomRecord(const HOMRoom* room) { return room ? room->GetRoomInfo() : nullptr; }

bool RoomItemCalls::IsLoading(const HOMRoom* room) { return room && room->IsLoading(); }

math::Vec2 RoomItemCalls::SceneSize(const HOMRoom* room) {
  if (!room) return math::Vec2();
  return {static_cast<float>(room->GetWidth()), static_cast<float>(room->GetHeight())};
}

bool RoomItemCalls::Scrolls(const HOMRoom* room) { return room && room->IsScrollEnabled(); }

bool RoomItemCalls::ScrollBounds(const HOMRoom* room, math::Vec2& min, math::Vec2& max) {
  if (!room) return false;
  // The bounds are written only when there is a room; on false the caller's min and max are
  // unchanged.
  room->GetScrollBoundsConst(min, max);
  return true;
}

void RoomItemCalls::SortItemsLater(HOMRoom* room) {
  if (room) room->SortItemsByLayer(false);
}

bool RoomItemCalls::ViewBounds(const HOMRoom* room, math::Vec2& min, math::Vec2& max) {
  if (!room) return false;
  // GetViewBounds is called through a const_cast, so the const in this signature does not promise
  // that the room stays untouched.
  const_cast<HOMRoom*>(room)->GetViewBounds(min, max);
  return true;
}

math::Vec2 RoomItemCalls::ToRoomPoint(const HOMRoom* room, const math::Vec2& point) {
  // A zoom of zero or less would make the division meaningless, so the point comes back
  // unconverted.
  if (!room || room->zoom <= 0.0f) return point;
  // With zoom 2 and position (100, 50), the point (200, 80) becomes (200, 90).
  return {point.x / room->zoom + room->position.x, point.y / room->zoom + room->position.y};
}

void RoomItemCalls::MarkItemsChanged(HOMRoom* room) {
  if (!room) return;
  room->MarkItemStatesDirty();
  room->SetChanged();
}

void RoomItemCalls::MarkRefresh(HOMRoom* room) {
  // The same request as SortItemsLater: a refresh here means sorting by layer again.
  if (room) room->SortItemsByLayer(false);
}

bool RoomItemCalls::IsHovered(const HOMRoom* room, const HOMItem* item) { return room && room->IsHovered(item); }

bool RoomItemCalls::ExcludesItem(const HOMRoom* room, const std::string& name) {
  return room && const_cast<HOMRoom*>(room)->IsInItemList(name);
}

bool RoomItemCalls::ReloadsLocalizedLayers(const HOMRoom* room) {
  return room && room->GetRoomInfo() && room->GetRoomInfo()->localized;
}

uint32_t RoomItemCalls::DebugDisplay() {
  HOMStateServices& states = HOMStateServices::Get();
  return states.DebugDrawMask(states.CurrentState());
}

HOMItem* RoomItemCalls::PickedItem(const HOMRoom* room) { return room ? room->GetDebugItem() : nullptr; }

void RoomItemCalls::AddResource(HOMRoom* room, const std::string& resource) {
  // The room is passed on without a null check, unlike in the neighbouring calls.
  HOMRoomResMan::Instance().AddResource(resource, room);
}

void RoomItemCalls::AddToSyncGroup(HOMRoom* room, const std::string& group, HOMItem* item) {
  if (room) room->AddSyncItem(item, group);
}

bool RoomItemCalls::RoomTestRunning() { return RoomTestSwitches::itemResources; }

// The exception among the defaults: without a room to object, the hint is allowed.
bool RoomItemCalls::CanHintItem(HOMRoom* room, HOMItem* item) { return !room || room->CanHintItem(item); }

bool RoomItemCalls::ShowsFloatingDraggedItems(const HOMRoom* room) { return room && room->ShowsFloatingDraggedItems(); }

bool RoomItemCalls::CanCombine(HOMRoom* room, HOMItem* item, const std::string& otherName) {
  return room && room->CanCombine(item, otherName);
}

}  // namespace hom
