/*
 * Loads the map, area and task tables and works out from them which map to show, which area a room
 * or map item belongs to, and whether an area has open work. Maps and areas keep, beside the named
 * records, a list of plain pointers in file order, and the searches walk that list so that the
 * earlier row wins. Tasks are tied to areas by name alone. The answers that depend on game state
 * are computed anew at each call from the record store, the current chapter and the checkpoints,
 * so they may change between calls.
 */
#include "hom/data/map_data.h"

#include "base/log.h"
#include "core/string_util.h"
#include "dialog/checkpoint.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"

namespace hom {

namespace {

constexpr std::string_view kMapListSeparators = ",;|";

// Takes the store by reference, so callers check it for null beforehand. The expression goes
// through unchanged; where an empty one has a meaning of its own, the caller tests for that first.
bool Holds(HOMGameRMS& store, std::string_view expression) { return store.TestKeywords(expression, false, nullptr); }

// The chapter whose checkpoint group (named as the chapter) filters the
// area's checkpoints; null without chapters.
const ChapterInfo* CurrentChapter() {
  // Null covers both a missing chapter table and a table with no current chapter; callers then
  // drop the chapter filter.
  ChapterData* chapters = ChapterData::Instance();
  return chapters ? chapters->GetCurrentChapter() : nullptr;
}

// A progress checkpoint counts when it belongs to the current chapter (if
// there is one) and the task is active.
bool Counts(checkpoint::CheckpointManager& checkpoints, HOMGameRMS& store, const ChapterInfo* chapter,
            const MapTask& task, const std::string& name) {
  // The chapter's name serves as the group name. An empty activeKeyword makes the task active at
  // all times.
  if (chapter && !checkpoints.IsInGroup(name, chapter->name)) return false;
  return task.activeKeyword.empty() || Holds(store, task.activeKeyword);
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
  // The list points at the table's records, so it has to be emptied together with them.
  order_.clear();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* map = new MapInfo;
    map->name = ReadText(e, "Name");
    map->room = ReadText(e, "Room");
    map->keywords = ReadText(e, "Keywords");
    map->subgame = ReadText(e, "Subgame");
    map->chapters = SplitList(ReadText(e, "Chapter"), kMapListSeparators);
    // A map without a room has nothing to show. The record hasn't been handed to the table yet, so
    // it is deleted here.
    if (map->room.empty()) {
      delete map;
      return;
    }
    // Only accepted maps enter the list, whose file order decides between maps in GetCurrentMap.
    if (Accept(map->name, map)) order_.push_back(map);
  });
}

MapInfo* HOMMapData::GetCurrentMap() const {
  if (order_.empty()) return nullptr;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // No condition can be tested without a store, so the first map stands in.
  if (!store) return order_.front();
  std::string subgame;
  // With no profile or no active sub-game the name stays empty, and the sub-game filter below lets
  // every map through.
  if (ProfileInfo* profile = HOMProfileData::Instance().GetCurrent())
    if (SubGameInfo* active = profile->GetActive()) subgame = active->name;
  ChapterData* chapters = ChapterData::Instance();
  MapInfo* fallback = nullptr;
  for (MapInfo* map : order_) {
    if (!subgame.empty() && !map->subgame.empty() && !EqualsNoCase(map->subgame, subgame)) continue;
    // One current chapter among those listed is enough. A map that lists chapters is skipped when
    // there is no chapter table.
    if (!map->chapters.empty()) {
      bool current = false;
      for (const std::string& chapter : map->chapters)
        if (chapters && chapters->IsCurrentChapter(chapter, false)) current = true;
      if (!current) continue;
    }
    // A default map is only remembered, because a later map whose keywords hold goes before it:
    // with a default in row 1 and a holding condition in row 2, row 2 is returned. The filters
    // above run first, so default maps of two different sub-games don't clash while one of them is
    // active.
    if (map->keywords.empty()) {
      if (!fallback) fallback = map;
      else
        LOG(MSG_BADDATA) << "Warning!! More than one map is default (has empty Keywords)!! Ignoring entry '"
                         << map->name << "' !!";
      continue;
    }
    if (Holds(*store, map->keywords)) return map;
  }
  // The first map is the last resort even if the sub-game or chapter filter has just passed over
  // it.
  return fallback ? fallback : order_.front();
}

// ---------------------------------------------------------------- areas

bool MapAreaInfo::HoldsRoom(std::string_view room) const {
  if (room.empty()) return false;
  if (startRoom.FindValue(room, nullptr)) return true;
  for (const std::string& name : rooms)
    if (EqualsNoCase(name, room)) return true;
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
  // Reset with the list, since it points at one of the same records.
  first_ = nullptr;
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* area = new MapAreaInfo;
    area->name = ReadText(e, "Name");
    area->map.Assign(ReadText(e, "Map"));
    area->unlock = ReadText(e, "Unlock");
    area->item = ReadText(e, "Item");
    area->itemLocked = ReadText(e, "ItemLocked");
    area->itemCurrent = ReadText(e, "ItemCurrent");
    area->itemTasks = ReadText(e, "ItemTasks");
    area->itemProgress = ReadText(e, "ItemProgress");
    area->itemText = ReadText(e, "ItemText");
    area->icon = ReadText(e, "Icon");
    area->preview.Parse(ReadText(e, "Preview"), true);
    area->previewLocked.Parse(ReadText(e, "PreviewLocked"), true);
    area->startRoom.Parse(ReadText(e, "StartRoom"), true);
    area->rooms = SplitList(ReadText(e, "Rooms"), ",|");
    area->activeText.Parse(ReadText(e, "ActiveText"), true);
    area->lockedText.Parse(ReadText(e, "LockedText"), true);
    // An area needs both its map and its item; other fields may stay empty. As with the maps, a
    // rejected record is still owned here and deleted.
    if (area->map.IsEmpty() || area->item.empty()) {
      delete area;
      return;
    }
    if (!Accept(area->name, area)) return;
    // Numbered after acceptance, so skipped rows leave no gaps and index equals the position in
    // order_. If the second of three rows is refused, the third gets index 1.
    area->index = static_cast<int32_t>(order_.size());
    order_.push_back(area);
    if (!first_) first_ = area;
  });
}

int32_t HOMMapAreaData::GetAreasForMap(std::string_view mapName, std::vector<MapAreaInfo*>& list) const {
  // The wanted name is hashed once and each area is compared by its stored hash, which makes the
  // case of the map name irrelevant.
  const util::HashedName wanted(mapName);
  int32_t found = 0;
  for (MapAreaInfo* area : order_) {
    if (area->map.IsEmpty() || area->map.GetHash() != wanted.GetHash()) continue;
    list.push_back(area);
    ++found;
  }
  return found;
}

// A room listed by two areas belongs to the earlier one. An empty room gives null, as HoldsRoom
// refuses it.
MapAreaInfo* HOMMapAreaData::FindAreaForRoom(std::string_view room) const {
  for (MapAreaInfo* area : order_)
    if (area->HoldsRoom(room)) return area;
  return nullptr;
}

MapAreaInfo* HOMMapAreaData::FindAreaByItem(std::string_view item) const {
  // Needed because areas may leave some of these item names empty, and an empty search would match
  // the first such area.
  if (item.empty()) return nullptr;
  for (MapAreaInfo* area : order_)
    for (const std::string* name :
         {&area->item, &area->itemCurrent, &area->itemLocked, &area->itemTasks, &area->itemText})
      if (EqualsNoCase(*name, item)) return area;
  return nullptr;
}

// ---------------------------------------------------------------- tasks

HOMMapTaskData::HOMMapTaskData() : DesignTable("infos/maptasks.lua", "MapTasks") {
  Load();
  CloseState();
}

HOMMapTaskData* HOMMapTaskData::Instance() { return InstanceOf<HOMMapTaskData>(); }

void HOMMapTaskData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    if (name.empty()) return;
    NameRow(name);
    MapTask task;
    task.activeKeyword = ReadText(e, "ActiveKeyword");
    task.doneKeyword = ReadText(e, "DoneKeyword");
    task.globalHint = ReadText(e, "GlobalHint");
    task.checkpoint = ReadText(e, "Checkpoint");
    task.progressCheckpoints = SplitList(ReadText(e, "ProgressCheckpoints"), kMapListSeparators);
    // Marks a task judged by checkpoints, for which HasOpenTask doesn't look at the global hint or
    // the done keyword.
    task.hasCheckpoints = !task.checkpoint.empty() || !task.progressCheckpoints.empty();
    // Several rows with one name add tasks to the same area. A new record belongs to this method
    // until Insert takes it, hence the delete on refusal.
    MapTaskInfo* record = Find(name);
    if (!record) {
      record = new MapTaskInfo;
      record->name = name;
      if (!GetRecords().Insert(name, record)) {
        delete record;
        return;
      }
    }
    record->tasks.push_back(std::move(task));
  });
}

// With four checkpoints that count and three of them reached, the result is 0.75, with 3 and 4 in
// done and total. A checkpoint named by two tasks counts twice.
float HOMMapTaskData::GetProgress(std::string_view areaName, int32_t* done, int32_t* total) const {
  int32_t reached = 0, counted = 0;
  HOMGameRMS* store = HOMGameRMS::Instance();
  checkpoint::CheckpointManager* checkpoints = HOMProgressHooks::Get().Checkpoints();
  const MapTaskInfo* record = Find(areaName);
  if (store && checkpoints && record) {
    const ChapterInfo* chapter = CurrentChapter();
    for (const MapTask& task : record->tasks) {
      if (!task.hasCheckpoints) continue;
      for (const std::string& name : task.progressCheckpoints) {
        if (!Counts(*checkpoints, *store, chapter, task, name)) continue;
        ++counted;
        if (checkpoints->IsReached(name, true, true)) ++reached;
      }
    }
  }
  if (done) *done = reached;
  if (total) *total = counted;
  // -1 tells "nothing to measure" from real progress of 0, such as 0 of 4. The two counts have
  // already been written by then, both as 0.
  if (!store || counted <= 0) return -1.0f;
  return static_cast<float>(reached) / static_cast<float>(counted);
}

// One open task is enough, so the search stops at the first. Each task is judged by its
// checkpoints if it has any, else by its global hint, else by its keywords.
bool HOMMapTaskData::HasOpenTask(std::string_view areaName) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const MapTaskInfo* record = Find(areaName);
  if (!store || !record) return false;
  checkpoint::CheckpointManager* checkpoints = HOMProgressHooks::Get().Checkpoints();
  const ChapterInfo* chapter = CurrentChapter();
  for (const MapTask& task : record->tasks) {
    // With a current chapter the checkpoint must be in that chapter's group as well as available.
    // The task's activeKeyword isn't consulted for this checkpoint, only for the progress ones
    // below.
    if (!task.checkpoint.empty() && checkpoints) {
      const bool open = chapter ? checkpoints->IsInGroup(task.checkpoint, chapter->name) &&
                                      checkpoints->IsAvailableByName(task.checkpoint, false, false)
                                : checkpoints->CheckByName(task.checkpoint, true, false);
      if (open) return true;
    }
    if (checkpoints)
      for (const std::string& name : task.progressCheckpoints)
        if (Counts(*checkpoints, *store, chapter, task, name) && !checkpoints->IsReached(name, true, true)) return true;
    // Reached when no checkpoint showed open work. It also holds without a checkpoint manager, so
    // such a task then counts as not open instead of falling back on its keywords.
    if (task.hasCheckpoints) continue;
    // A task with a hint is open only while that hint is the current one. An unknown hint leaves
    // the task closed, whatever its keywords say.
    if (!task.globalHint.empty()) {
      GlobalHintData* hints = GlobalHintData::Instance();
      const GlobalHintInfo* hint = hints ? hints->Find(task.globalHint) : nullptr;
      if (hint && hint->index == hints->GetCurrentHint()) return true;
      continue;
    }
    // Plain keyword tasks are open from the time the active condition holds until the done
    // condition does.
    if (!Holds(*store, task.doneKeyword) && Holds(*store, task.activeKeyword)) return true;
  }
  return false;
}

}  // namespace hom
