#include "hom/data/map_data.h"

#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"

namespace hom {

namespace {

bool Holds(std::string_view expression) {
  if (expression.empty()) return true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(expression, false, nullptr);
}

}  // namespace

// ---------------------------------------------------------------- maps

HOMMapData::HOMMapData() : DesignTable("infos/maps.lua", "Maps") {
  Load();
  CloseState();
}

HOMMapData* HOMMapData::Instance() { return InstanceOf<HOMMapData>(); }

void HOMMapData::Load() {
  GetRecords().DeleteAll();
  order_.clear();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* map = new MapInfo;
    map->name = ReadText(e, "Name");
    map->room = ReadText(e, "Room");
    map->unlock = ReadText(e, "Unlock");
    if (Accept(map->name, map)) order_.push_back(map);
  });
}

MapInfo* HOMMapData::GetDefaultMap() const {
  MapInfo* chosen = nullptr;
  for (MapInfo* map : order_)
    if (Holds(map->unlock)) chosen = map;
  return chosen ? chosen : (order_.empty() ? nullptr : order_.front());
}

// ---------------------------------------------------------------- areas

bool MapAreaInfo::HoldsRoom(std::string_view room) const {
  if (room.empty()) return false;
  if (startRoom.FindValue(room, nullptr)) return true;
  for (const std::string& name : rooms)
    if (util::EqualsNoCase(name, room)) return true;
  return false;
}

float MapAreaInfo::GetTaskShare() const {
  if (tasks.empty()) return -1.0f;
  int done = 0;
  for (const std::string& task : tasks)
    if (Holds(task)) ++done;
  return static_cast<float>(done) / static_cast<float>(tasks.size());
}

bool MapAreaInfo::HasOpenTask() const {
  for (const std::string& task : tasks)
    if (!Holds(task)) return true;
  return false;
}

HOMMapAreaData::HOMMapAreaData() : DesignTable("infos/maparea.lua", "MapArea") {
  Load();
  CloseState();
}

HOMMapAreaData* HOMMapAreaData::Instance() { return InstanceOf<HOMMapAreaData>(); }

void HOMMapAreaData::Load() {
  GetRecords().DeleteAll();
  order_.clear();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* area = new MapAreaInfo;
    area->name = ReadText(e, "Name");
    area->map = ReadText(e, "Map");
    area->unlock = ReadText(e, "Unlock");
    area->item = ReadText(e, "Item");
    area->itemLocked = ReadText(e, "ItemLocked");
    area->itemCurrent = ReadText(e, "ItemCurrent");
    area->itemTasks = ReadText(e, "ItemTasks");
    area->itemProgress = ReadText(e, "ItemProgress");
    area->itemText = ReadText(e, "ItemText");
    area->startRoom.Parse(ReadText(e, "StartRoom"), true);
    area->activeText.Parse(ReadText(e, "ActiveText"), true);
    area->lockedText.Parse(ReadText(e, "LockedText"), true);
    area->rooms = SplitList(ReadText(e, "Rooms"), ",");
    area->tasks = SplitList(ReadText(e, "Tasks"), ",");
    if (Accept(area->name, area)) order_.push_back(area);
  });
}

std::vector<MapAreaInfo*> HOMMapAreaData::GetAreasForMap(const MapInfo* map) const {
  std::vector<MapAreaInfo*> out;
  if (!map) return out;
  for (MapAreaInfo* area : order_)
    if (util::EqualsNoCase(area->map, map->name)) out.push_back(area);
  return out;
}

MapAreaInfo* HOMMapAreaData::FindAreaForRoom(std::string_view room) const {
  for (MapAreaInfo* area : order_)
    if (area->HoldsRoom(room)) return area;
  return nullptr;
}

}  // namespace hom
