/*
 * Answers an item's questions about its room with fixed, neutral values. Each function ignores its
 * arguments and keeps no state, so a null room is fine and the order of calls does not matter. The
 * functions that would change a room do nothing.
 */
#include "hom/play/item/hom_item_room.h"

// Until the room object exists every item is roomless: these are the
// answers of a missing room.

namespace hom {

std::string RoomName(const HOMRoom* room) {
  (void)room;
  return std::string();
}
std::string RoomFolder(const HOMRoom* room) {
  (void)room;
  return std::string();
}
const RoomInfo* RoomRecord(const HOMRoom* room) {
  (void)room;
  return nullptr;
}
bool RoomIsLoading(const HOMRoom* room) {
  (void)room;
  return false;
}
math::Vec2 RoomSceneSize(const HOMRoom* room) {
  (void)room;
  return math::Vec2();
}
bool RoomScrolls(const HOMRoom* room) {
  (void)room;
  return false;
}
math::Vec2 RoomScrollPosition(const HOMRoom* room) {
  (void)room;
  return math::Vec2();
}
float RoomZoom(const HOMRoom* room) {
  (void)room;
  // One, not zero, is the neutral zoom: scaling a coordinate by it leaves the coordinate as it
  // was.
  return 1.0f;
}
void RoomMarkItemsChanged(HOMRoom* room) { (void)room; }
void RoomMarkRefresh(HOMRoom* room) { (void)room; }
bool RoomIsHovered(const HOMRoom* room, const HOMItem* item) {
  (void)room;
  (void)item;
  return false;
}
bool RoomExcludesItem(const HOMRoom* room, const std::string& name) {
  (void)room;
  (void)name;
  return false;
}
void RoomAddResource(HOMRoom* room, const std::string& resource) {
  (void)room;
  (void)resource;
}
void RoomAddToSyncGroup(HOMRoom* room, const std::string& group, HOMItem* item) {
  (void)room;
  (void)group;
  (void)item;
}
void RoomForgetItem(HOMRoom* room, HOMItem* item) {
  (void)room;
  (void)item;
}
bool RoomCanHintItem(HOMRoom* room, HOMItem* item) {
  (void)room;
  (void)item;
  // The one yes among the answers: having no room does not keep an item from being hinted.
  return true;
}
bool RoomReloadsLocalizedLayers(const HOMRoom* room) {
  (void)room;
  return false;
}
bool RoomTestRunning() { return false; }

}  // namespace hom
