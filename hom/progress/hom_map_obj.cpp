/*
 * Keeps the pictures of a map room in step with the player's progress. Refresh matches the areas
 * of the current map with items of the room by name, gives each area a state and shows or hides
 * its pictures accordingly. The records it leaves in areas are what the later calls read: Tick
 * hit-tests the pointer against them and passes the area under it to the optional preview, and
 * IsAreaLocked answers from them. Refresh therefore has to run again after progress changes.
 * EnterArea leads from an area to its start room, either through a map effect or directly.
 */
#include "hom/progress/hom_map_obj.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/scrolling.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/map_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_animation.h"
#include "hom/play/item/hom_item_effect.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {
// The new-area effect draws just over the picture it marks.
constexpr int32_t kNewAreaLayerOffset = 1;
}  // namespace

// The preview is owned here and optional, which is why the other methods test it before use.
HOMMapObj::~HOMMapObj() {
  if (!preview) return;
  preview->Detach();
  delete preview;
}

bool HOMMapObj::IsMapBusy() { return preview && preview->IsBusy(); }

void HOMMapObj::RenderUnder(const math::Vec2& position, float zoom) {
  if (preview) preview->RenderUnder(position, zoom);
}

void HOMMapObj::RenderOver(const math::Vec2& position, float zoom) {
  if (preview) preview->RenderOver(position, zoom);
}

// An empty name is normal for an area that lacks one of the pictures; it gives null, as an unknown
// room does, and the callers carry that null along.
HOMItem* HOMMapObj::FindRoomItem(const std::string& name) {
  HOMRoom* room = GetRoom();
  if (!room || name.empty()) return nullptr;
  return room->GetItems().FindByName(name);
}

HOMItem* HOMMapObj::FindMainItem(const MapAreaInfo* area) { return area ? FindRoomItem(area->item) : nullptr; }
HOMItem* HOMMapObj::FindLockedItem(const MapAreaInfo* area) { return area ? FindRoomItem(area->itemLocked) : nullptr; }
HOMItem* HOMMapObj::FindCurrentItem(const MapAreaInfo* area) {
  return area ? FindRoomItem(area->itemCurrent) : nullptr;
}
HOMItem* HOMMapObj::FindTasksItem(const MapAreaInfo* area) { return area ? FindRoomItem(area->itemTasks) : nullptr; }
HOMItem* HOMMapObj::FindProgressItem(const MapAreaInfo* area) {
  return area ? FindRoomItem(area->itemProgress) : nullptr;
}

HOMItem* HOMMapObj::FindTextItem(const MapAreaInfo* area) {
  HOMItem* item = area ? FindRoomItem(area->itemText) : nullptr;
  // An item of another type is logged and then treated as if the area had no text, so Refresh
  // never puts the area's name on it.
  if (item && !util::EqualsNoCase(item->GetTypeName(), "text")) {
    LOG(MSG_BADDATA) << "Error!! Map item " << item->Name << " is not a valid text item!!";
    return nullptr;
  }
  return item;
}

// Accepts null, so Refresh can pass pictures an area doesn't have without testing each one.
void HOMMapObj::Show(HOMItem* item, bool shown) {
  if (!item) return;
  item->Visible = shown;
  item->UpdateVisibility(true);
}

void HOMMapObj::Refresh(bool reload) {
  HOMRoom* room = GetRoom();
  areas.clear();
  hoverIndex = -1;
  if (preview) preview->SetArea(nullptr, true);
  // A pending map that differs from the current one wins over refreshing. The request is cleared
  // before LoadMap, so it can't be taken twice, and this call ends with areas empty. zoomOut is
  // left untouched on this path and still applies to a later refresh.
  if (!currentMap || !room || (pendingMap && pendingMap != currentMap)) {
    MapInfo* next = pendingMap;
    pendingMap = nullptr;
    if (next) {
      LoadMap(next);
      return;
    }
  }
  if (!currentMap || !room) {
    LOG(MSG_FATAL) << "Map state has no loaded map!!";
    return;
  }
  // The player's place is the active sub-game's room, or the default room while none is recorded.
  // If neither is known, no area counts as the current one.
  std::string currentRoom;
  if (ProfileInfo* profile = HOMProfileData::Instance().GetCurrent())
    if (SubGameInfo* subgame = profile->GetActive()) currentRoom = subgame->currentRoom;
  if (currentRoom.empty())
    if (RoomData* rooms = RoomData::Instance())
      if (const RoomInfo* first = rooms->GetDefaultRoom()) currentRoom = first->name;
  HOMMapAreaData* table = HOMMapAreaData::Instance();
  const MapAreaInfo* currentArea = currentRoom.empty() || !table ? nullptr : table->FindAreaForRoom(currentRoom);
  std::vector<MapAreaInfo*> list;
  if (table) table->GetAreasForMap(currentMap->name, list);
  if (reload) {
    RemoveEffectItems();
    room->ResetRoom();
  }
  PickOwnerHint();
  HOMItem* currentAreaItem = nullptr;
  for (MapAreaInfo* area : list) {
    MapAreaRecord record;
    record.area = area;
    record.main = FindMainItem(area);
    record.locked = FindLockedItem(area);
    record.current = FindCurrentItem(area);
    record.tasks = FindTasksItem(area);
    record.progress = FindProgressItem(area);
    record.text = FindTextItem(area);
    // The order decides: the player's own area is current even if it would otherwise be hidden or
    // locked, and hidden comes before locked. An available area with no unlock keywords is open;
    // one with keywords stays locked until they test true, and also while there is no HOMGameRMS
    // instance.
    if (area == currentArea) record.state = MapAreaRecord::kCurrent;
    else if (!IsAreaVisible(area)) record.state = MapAreaRecord::kHidden;
    else if (!IsAreaAvailable(area)) record.state = MapAreaRecord::kLocked;
    else if (area->unlock.empty() || (HOMGameRMS::Instance() &&
                                      HOMGameRMS::Instance()->TestKeywords(area->unlock, false, nullptr)))
      record.state = MapAreaRecord::kOpen;
    else record.state = MapAreaRecord::kLocked;

    if (!CustomizeArea(record)) {
      const int32_t state = record.state;
      if (state == MapAreaRecord::kHidden) {
        for (HOMItem* item : {record.main, record.current, record.locked, record.tasks, record.progress, record.text})
          Show(item, false);
      } else {
        const bool mainShown = state == MapAreaRecord::kOpen ||
                               (state == MapAreaRecord::kCurrent && ShowsMainItemWhenCurrent()) ||
                               (state == MapAreaRecord::kLocked && ShowsMainItemWhenLocked());
        Show(record.main, mainShown);
        // A newly opened area draws the eye once, on its main picture or
        // else on the picture of where the player is.
        bool newPlayed = false;
        if (mainShown && record.main && IsAreaNew(area)) {
          room->CreateItemEffect(GetNewAreaEffectName(), record.main, nullptr, kNewAreaLayerOffset);
          newPlayed = true;
        }
        Show(record.locked, state == MapAreaRecord::kLocked);
        Show(record.current, state == MapAreaRecord::kCurrent);
        if (state == MapAreaRecord::kCurrent && record.current) {
          currentAreaItem = record.current;
          if (!newPlayed && IsAreaNew(area))
            room->CreateItemEffect(GetNewAreaEffectName(), record.current, nullptr, kNewAreaLayerOffset);
        }
        // The task picture follows openTask for open and current areas alike; a locked area never
        // shows it, even with a task open.
        const bool openTask = HasOpenTask(area);
        Show(record.tasks, state != MapAreaRecord::kLocked && openTask);
        if (record.progress) {
          if (state == MapAreaRecord::kLocked) {
            Show(record.progress, false);
          } else if (util::EqualsNoCase(record.progress->GetTypeName(), "indicator")) {
            // A negative share means there is no progress to show and hides the indicator. A share
            // of 0 still shows it, at level 0, and 1.2 would be clamped to 1.
            const float share = GetProgress(area);
            if (share < 0.0f) {
              Show(record.progress, false);
            } else {
              if (auto* level = dynamic_cast<HOMLevelItem*>(record.progress))
                level->SetLevel(std::clamp(share, 0.0f, 1.0f), reload);
              Show(record.progress, true);
            }
          } else {
            Show(record.progress, openTask);
          }
        }
        if (record.text) {
          Show(record.text, true);
          record.text->SetImage(area->name);
        }
      }
      OnAreaRefreshed(record);
    }
    // Added only after the hooks have run, so IsAreaLocked called from a hook for this same area
    // still returns false.
    areas.push_back(record);
  }
  if (reload || zoomOut) {
    if (currentAreaItem && zoomOut) {
      const math::Vec2 centre = currentAreaItem->GetWorldPosition(true) + currentAreaItem->Size * 0.5f;
      (void)centre;  // the zoom out needs the map effect; without one the view stays
    } else if (ResetsViewOnRefresh()) {
      ResetView();
    }
    zoomOut = false;
  }
  if (preview) preview->Refresh();
}

// The bounds come from the room even when the view being moved is the owner's. A scroll range from
// 0 to 1025 gives position 512 on that axis.
void HOMMapObj::ResetView() {
  HOMRoom* room = GetRoom();
  math::Scrolling* view = ResetsStateView() ? GetOwnerView() : room;
  if (!room || !view) return;
  math::Vec2 min, max;
  room->GetScrollBounds(min, max);
  view->position = ((max - min) - math::Vec2(1.0f, 1.0f)) * 0.5f;
  view->zoom = 1.0f;
}

void HOMMapObj::RemoveEffectItems() {
  HOMRoom* room = GetRoom();
  if (!room) return;
  std::vector<HOMItem*> effects;
  room->CollectItemsByType("effect", &effects, false);
  for (HOMItem* item : effects) {
    // Marked as deleted before the state is saved, so that the save happens with the mark already
    // set.
    item->SetDeleted(true);
    item->SaveState();
  }
}

int32_t HOMMapObj::FindAreaIndexByItem(const HOMItem* item) const {
  // Without this test null would match the first record that lacks a picture. An item shared by
  // several areas belongs to the earliest one in areas.
  if (!item) return -1;
  for (size_t i = 0; i < areas.size(); ++i) {
    const MapAreaRecord& r = areas[i];
    if (r.main == item || r.current == item || r.locked == item || r.tasks == item || r.progress == item ||
        r.text == item)
      return static_cast<int32_t>(i);
  }
  return -1;
}

float HOMMapObj::GetProgress(const MapAreaInfo* area) {
  HOMMapTaskData* tasks = HOMMapTaskData::Instance();
  return area && tasks ? tasks->GetProgress(area->name, nullptr, nullptr) : -1.0f;
}

bool HOMMapObj::HasOpenTask(const MapAreaInfo* area) {
  HOMMapTaskData* tasks = HOMMapTaskData::Instance();
  return area && tasks && tasks->HasOpenTask(area->name);
}

bool HOMMapObj::IsAreaLocked(const MapAreaInfo* area) const {
  for (const MapAreaRecord& r : areas)
    if (r.area == area) return r.state == MapAreaRecord::kLocked;
  return false;
}

void HOMMapObj::EnterArea(MapAreaInfo* area, HOMItem* item) {
  if (!area) return;
  if (area->startRoom.IsEmpty()) {
    LOG(MSG_WARNING) << "Cannot start area " << area->name << ", StartRoom is empty!!";
    return;
  }
  if (preview) preview->OnAreaEntered(area);
  // The effect starts from the middle of the picture: position (100, 40) with size (60, 20) gives
  // (130, 50). When StartMapFX returns true the direct room change is skipped; without an item the
  // change is always direct.
  if (item && StartMapFX(item->GetWorldPosition(true) + item->Size * 0.5f, GetAreaZoom(), area)) return;
  GoToRoom(area->startRoom.Resolve());
}

void HOMMapObj::UpdateHover(const math::Vec2& position, bool force) {
  HOMRoom* room = GetRoom();
  if (!room) return;
  // Map pictures need not be active items: the hit test takes them all,
  // as the held-item test does.
  const bool hitInactive = HOMItem::HitInactive;
  // HitInactive is shared by all items, so the old value is put back right after the test.
  HOMItem::HitInactive = true;
  HOMItem* item = room->GetItems().HitTest(position, -1);
  HOMItem::HitInactive = hitInactive;
  // The sparks over a new area lie on top of its picture: the pointer is
  // over the area all the same.
  if (auto* effect = dynamic_cast<HOMItemEffect*>(item); effect && effect->WatchedItem) item = effect->WatchedItem;
  const int32_t index = FindAreaIndexByItem(item);
  // A miss is reported on every call, not just when the pointer leaves an area, so OnHoverArea has
  // to cope with repeated nulls. A hit is reported only when the area changes or force is set.
  if (index < 0) {
    hoverIndex = -1;
    OnHoverArea(nullptr, nullptr);
    return;
  }
  if (force || index != hoverIndex) {
    hoverIndex = index;
    // The record pointer refers into areas and becomes invalid at the next Refresh, so an override
    // must not keep it.
    OnHoverArea(&areas[static_cast<size_t>(index)], item);
  }
}

void HOMMapObj::OnHoverArea(MapAreaRecord* record, HOMItem* item) {
  (void)item;
  if (preview) preview->SetArea(record && record->state != MapAreaRecord::kHidden ? record->area : nullptr, false);
}

math::Vec2 HOMMapObj::GetPointerPosition() { return input::Mouse::Instance().GetPosition(0); }

void HOMMapObj::Tick(float dt) {
  if (preview) preview->Tick(dt);
  // While the preview is busy the hovered area stays as it was, whatever the pointer does.
  if (!IsMapBusy()) UpdateHover(GetPointerPosition(), false);
}

}  // namespace hom
