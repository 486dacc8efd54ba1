#pragma once
// What an item asks of the room that owns it. Items reach their room only
// through these calls, so that the item kinds do not depend on the whole
// room object. A null room answers as "no room": not loading, no folder, no
// scene of its own, nothing hovered.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_types.h"

namespace hom {

struct RoomInfo;

// The room's name; empty without a room.
std::string RoomName(const HOMRoom* room);
// The folder of the room's pictures (images without a folder are found
// there); empty without a room.
std::string RoomFolder(const HOMRoom* room);
// The room's design record, or null.
const RoomInfo* RoomRecord(const HOMRoom* room);
// True while the room's Load runs.
bool RoomIsLoading(const HOMRoom* room);
// The scene's size in pixels; (0, 0) without a scene.
math::Vec2 RoomSceneSize(const HOMRoom* room);
// True when the room scrolls (its scene is larger than the screen).
bool RoomScrolls(const HOMRoom* room);
// The room's scroll position and zoom, with which a screen point becomes a
// point of the room.
math::Vec2 RoomScrollPosition(const HOMRoom* room);
float RoomZoom(const HOMRoom* room);
// The room re-runs the items' UpdateVisibility and UpdateActive on its next
// tick.
void RoomMarkItemsChanged(HOMRoom* room);
// The room redraws its item order.
void RoomMarkRefresh(HOMRoom* room);
bool RoomIsHovered(const HOMRoom* room, const HOMItem* item);
// The room's active item list excludes an object of that name.
bool RoomExcludesItem(const HOMRoom* room, const std::string& name);
// Registers a resource ("name[kind]") with the room's resource manager.
void RoomAddResource(HOMRoom* room, const std::string& resource);
void RoomAddToSyncGroup(HOMRoom* room, const std::string& group, HOMItem* item);
// The room's layout drops whatever shows the item.
void RoomForgetItem(HOMRoom* room, HOMItem* item);
bool RoomCanHintItem(HOMRoom* room, HOMItem* item);
// The room's localised-layer switch is present and on.
bool RoomReloadsLocalizedLayers(const HOMRoom* room);
// Set while the developer's room test loads every room: items load no
// pictures then.
bool RoomTestRunning();

}  // namespace hom
