#pragma once
// The map screen's tables: the maps ("infos/maps.lua", "Maps"), each naming
// the room scene that pictures it, and their areas ("infos/maparea.lua",
// "MapArea"): the map items that show an area in each of its states, the
// room an area is entered by, its texts and the rooms that belong to it.
// These readers carry the fields the map object reads; the progress tables
// that later choose a map by the player's progress and count an area's
// tasks fill them in further.

#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"
#include "hom/data/str_keyword_set.h"

namespace hom {

struct MapInfo {
  std::string name;
  std::string room;
  // Keyword expression; the last map whose expression holds is shown.
  std::string unlock;
};

class HOMMapData : public DesignTable<MapInfo> {
 public:
  static HOMMapData* Instance();
  void Load() override;
  // The map the player's progress selects: the last one whose Unlock holds
  // (an empty Unlock always holds), else the first; null without maps.
  MapInfo* GetDefaultMap() const;

 private:
  template <class T>
  friend T* InstanceOf();
  HOMMapData();
  std::vector<MapInfo*> order_;
};

struct MapAreaInfo {
  std::string name;
  std::string map;
  std::string unlock;
  std::string item;
  std::string itemLocked;
  std::string itemCurrent;
  std::string itemTasks;
  std::string itemProgress;
  std::string itemText;
  StrKeywordSet startRoom;
  StrKeywordSet activeText;
  StrKeywordSet lockedText;
  std::vector<std::string> rooms;
  // The area's tasks, each a keyword that is set once the task is done.
  std::vector<std::string> tasks;

  // Whether the room is one of the area's: a value of StartRoom or one of
  // Rooms (any case).
  bool HoldsRoom(std::string_view room) const;
  // The share of the tasks done; below 0 for an area without tasks.
  float GetTaskShare() const;
  bool HasOpenTask() const;
};

class HOMMapAreaData : public DesignTable<MapAreaInfo> {
 public:
  static HOMMapAreaData* Instance();
  void Load() override;
  // The areas of the map, in table order.
  std::vector<MapAreaInfo*> GetAreasForMap(const MapInfo* map) const;
  // The first area whose StartRoom values or Rooms hold the room.
  MapAreaInfo* FindAreaForRoom(std::string_view room) const;

 private:
  template <class T>
  friend T* InstanceOf();
  HOMMapAreaData();
  std::vector<MapAreaInfo*> order_;
};

}  // namespace hom
