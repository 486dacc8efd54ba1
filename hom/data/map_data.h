#pragma once
// The map screen's tables. The maps ("infos/maps.lua", "Maps") name the
// room scene that pictures each map and when it applies: a keyword
// condition, a sub-game and the chapters during which it is shown. The
// areas ("infos/maparea.lua", "MapArea") are the clickable regions of a
// map: the map items that show an area in each of its states, its icon,
// previews and texts, the room it is entered by and the rooms that belong
// to it. The map tasks ("infos/maptasks.lua", "MapTasks") say what counts as
// open work in an area and how far its progress is, by keywords, a global
// hint or the checkpoints the player has reached.
//
// Each table is read once on first use and never changes afterwards.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/hashed_name.h"
#include "hom/data/design_table.h"
#include "hom/data/str_keyword_set.h"

namespace hom {

struct MapInfo {
  std::string name;
  std::string room;
  // Keyword condition; empty makes the map the default one.
  std::string keywords;
  // Empty: the map belongs to every sub-game.
  std::string subgame;
  // Empty: every chapter.
  std::vector<std::string> chapters;
};

class HOMMapData : public DesignTable<MapInfo> {
 public:
  static HOMMapData* Instance();
  void Load() override;
  // The map to show now: of the maps for the active sub-game and the current
  // chapter, the first whose keywords hold, else the first default one,
  // else the first map of the file; null for an empty table. A second
  // default map is logged at each call.
  MapInfo* GetCurrentMap() const;
  const std::vector<MapInfo*>& GetMaps() const { return order_; }

 private:
  template <class T>
  friend T* InstanceOf();
  HOMMapData();
  std::vector<MapInfo*> order_;
};

struct MapAreaInfo {
  std::string name;
  // The map the area belongs to, with its case-insensitive hash.
  util::HashedName map;
  std::string unlock;
  std::string item;
  std::string itemLocked;
  std::string itemCurrent;
  std::string itemTasks;
  std::string itemProgress;
  std::string itemText;
  std::string icon;
  StrKeywordSet preview;
  StrKeywordSet previewLocked;
  StrKeywordSet startRoom;
  std::vector<std::string> rooms;
  StrKeywordSet activeText;
  StrKeywordSet lockedText;
  // The position among the areas kept.
  int32_t index = 0;

  // Whether the room is one of the area's: a value of StartRoom or one of
  // Rooms (any case).
  bool HoldsRoom(std::string_view room) const;
};

class HOMMapAreaData : public DesignTable<MapAreaInfo> {
 public:
  static HOMMapAreaData* Instance();
  void Load() override;
  // Appends the areas of the map to the list in file order; how many.
  int32_t GetAreasForMap(std::string_view mapName, std::vector<MapAreaInfo*>& list) const;
  // The first area whose StartRoom values or Rooms hold the room.
  MapAreaInfo* FindAreaForRoom(std::string_view room) const;
  // The first area showing the map item in any of its states.
  MapAreaInfo* FindAreaByItem(std::string_view item) const;
  MapAreaInfo* GetFirstArea() const { return first_; }
  const std::vector<MapAreaInfo*>& GetAreas() const { return order_; }

 private:
  template <class T>
  friend T* InstanceOf();
  HOMMapAreaData();
  std::vector<MapAreaInfo*> order_;
  MapAreaInfo* first_ = nullptr;
};

struct MapTask {
  std::string activeKeyword;
  std::string doneKeyword;
  std::string globalHint;
  std::string checkpoint;
  std::vector<std::string> progressCheckpoints;
  bool hasCheckpoints = false;
};

struct MapTaskInfo {
  std::string name;
  std::vector<MapTask> tasks;
};

class HOMMapTaskData : public DesignTable<MapTaskInfo> {
 public:
  static HOMMapTaskData* Instance();
  void Load() override;
  // The share of the area's counted progress checkpoints that are reached;
  // -1 when nothing counts or there is no record store. done and total,
  // when given, get the two counts.
  float GetProgress(std::string_view areaName, int32_t* done, int32_t* total) const;
  // A task of the area is open.
  bool HasOpenTask(std::string_view areaName) const;

 private:
  template <class T>
  friend T* InstanceOf();
  HOMMapTaskData();
};

}  // namespace hom
