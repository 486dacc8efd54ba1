/*
 * Checkpoint texts are parsed once into sets keyed by room name, and a room's search later walks
 * its set and tests each pair against the current progress. Availability is therefore judged at
 * the time of the search, not when a checkpoint is added. The sets keep raw pointers to
 * checkpoint, room and item records, which must outlive them.
 */
#include "hom/play/action/hom_checkpoint_hint.h"

#include "base/log.h"
#include "core/string_util.h"
#include "dialog/checkpoint.h"
#include "hom/data/chapter_data.h"
#include "hom/data/item_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMCheckpointHint& HOMCheckpointHint::Instance() {
  static HOMCheckpointHint hints;
  return hints;
}

void HOMCheckpointHint::AddCheckpoint(const checkpoint::CheckpointInfo* checkpoint) {
  if (!checkpoint || checkpoint->HintData.empty()) return;
  const std::string& data = checkpoint->HintData;
  std::vector<std::string> entries;
  // The bracket pair keeps separators inside an item list from splitting it:
  // "cellar[key,rope];hall[lamp]" yields "cellar[key,rope]" and "hall[lamp]".
  util::Tokenize(entries, data, ",;|", true, "[]");
  for (const std::string& entry : entries) {
    std::string roomName, itemList;
    util::SplitBracket(entry, roomName, itemList, '[', ']');
    if (roomName == entry) continue;  // no bracket: no item list
    roomName = util::Trim(roomName);
    if (roomName.empty() || util::Trim(itemList).empty()) continue;
    RoomData* rooms = RoomData::Instance();
    const RoomInfo* room = rooms ? rooms->Find(roomName) : nullptr;
    if (!room) {
      LOG(MSG_BADDATA) << "Checkpoint HintData '" << data << "' contains invalid room '" << roomName << "' !!";
      continue;
    }
    // Checkpoints naming the same room share one set. Pairs are appended without a duplicate
    // check, so adding a checkpoint twice doubles its hints.
    CheckpointHintSet* set = sets_.Find(roomName);
    if (!set) {
      set = new CheckpointHintSet;
      set->room = room;
      sets_.Insert(roomName, set);
    }
    std::vector<std::string> items;
    util::Tokenize(items, itemList, ",;|");
    ItemData* table = ItemData::Instance();
    for (const std::string& name : items) {
      const ItemInfo* item = table ? table->Find(name) : nullptr;
      if (item) set->hints.emplace_back(checkpoint, item);
      else LOG(MSG_BADDATA) << "Checkpoint HintData '" << data << "' contains invalid item '" << name << "' !!";
    }
  }
}

// Appends to out without clearing it and returns the number added by this call. An item matched by
// two pairs is added and counted twice.
int32_t HOMCheckpointHint::CollectHintItems(HOMRoom* room, std::vector<HOMItem*>& out, bool filtered) {
  if (!room) return 0;
  CheckpointHintSet* set = sets_.Find(room->GetName());
  if (!set) return 0;
  checkpoint::CheckpointManager* manager = checkpoint::CheckpointEventManager::Instance().GetManager();
  ChapterData* chapters = ChapterData::Instance();
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  int32_t count = 0;
  for (auto& [point, info] : set->hints) {
    // Without chapter data or a manager no pair passes, whereas a missing prerequisite table
    // further down lets items through.
    if (!chapters || !chapters->IsCurrentChapter(point->Group, false)) continue;
    if (!manager || !manager->IsAvailable(const_cast<checkpoint::CheckpointInfo*>(point), false, true)) continue;
    std::vector<HOMItem*> items;
    room->CollectItemsByInfo(info, &items, filtered);
    for (HOMItem* item : items) {
      if (filtered) {
        if (!item->IsVisible() || !item->Active) continue;
        if (prerequisites && !prerequisites->CheckItem(item)) continue;
      }
      out.push_back(item);
      ++count;
    }
  }
  return count;
}

}  // namespace hom
