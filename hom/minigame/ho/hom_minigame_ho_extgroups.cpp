/*
 * Turns each accepted item-list row into one group line and colours those lines by how many
 * members can be found at the moment. DrawUpList rebuilds the groups and counters straight from
 * the item list, without going through chosenRows. OnListDisplayed later works on the display
 * records and matches them to the groups by name, so the group name is what links the two steps.
 */
#include "hom/minigame/ho/hom_minigame_ho_extgroups.h"

#include <algorithm>
#include <memory>

#include "base/log.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMMinigameBase* HOMMinigameHOExtGroups::Create(HOMRoom* room) { return new HOMMinigameHOExtGroups(room); }

void HOMMinigameHOExtGroups::DrawUpList() {
  // Clearing starts only after this test, so without a record, room or item list the earlier
  // groups and counters stay as they were.
  if (!info || !room || !itemList) return;
  items.clear();
  groups.clear();
  ResetCount() = 0;
  ExternalCount() = 0;
  PartCount() = 0;
  GroupLineCount() = 0;
  ItemGroupData* table = ItemGroupData::Instance();
  int32_t total = 0;
  for (const auto& row : itemList->entries) {
    if (!row) continue;
    if (!row->isGroup) {
      LOG(MSG_BADDATA) << "Warning! Non-group entry " << row->item
                       << " found in itemlist for ho_extgroups variant!!! Ignoring...";
      continue;
    }
    const ItemGroupInfo* group = table ? table->Find(row->item) : nullptr;
    if (!group) {
      LOG(MSG_BADDATA) << "Warning: group " << row->item << " does not exist in groups data!!!";
      continue;
    }
    if (row->groupC < 1) {
      LOG(MSG_BADDATA) << "Warning: must specify GroupC for group " << row->item << " !!!";
      continue;
    }
    int32_t members = 0;
    for (HOMItem* item : room->GetItems().items)
      if (item && BelongsTo(item, group)) ++members;
    auto entry = std::make_unique<HO_GROUP>();
    entry->group = group;
    entry->found = 0;
    entry->required = row->groupC;
    // The line asks for GroupC even where the room holds fewer members: GroupC 6 with 4 members
    // gives available 6, with 9 members it gives 9.
    entry->available = std::max(row->groupC, members);
    groups.push_back(std::move(entry));
    total += row->groupC;
    ++PartCount();
    ++GroupLineCount();
    if (row->hideIfUnused)
      LOG(MSG_COMMENT) << "Note: ho_extgroups ignores HideIfUnused for " << row->item << " and assumes unbound groups.";
  }
  if (total != info->itemC)
    LOG(MSG_COMMENT) << "Note: Minigame " << GetName() << " wants to find " << info->itemC
                     << " items, but its ItemList provides " << total << " items";
}

void HOMMinigameHOExtGroups::OnListDisplayed(int32_t& count) {
  if (!displayRecords) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  HOMRoom* where = room;
  if (policy && policy->DimsSlaveEntries())
    if (HOMRoom* child = GetListRoomAbove(nullptr)) where = child;
  const int32_t unavailable = UnavailableColour();
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(displayRecords->size()); ++i) {
    HOListEntry& record = (*displayRecords)[static_cast<size_t>(i)];
    const HO_GROUP* entry = nullptr;
    for (const auto& group : groups)
      if (group->group && group->group->name == record.name) {
        entry = group.get();
        break;
      }
    if (!entry) continue;
    int32_t here = 0;
    if (where)
      for (HOMItem* item : where->GetItems().items)
        if (item && item->IsVisible() && BelongsTo(item, entry->group)) ++here;
    // With required 5 and found 2, left is 3: 2 visible members dim the line by default, but not
    // under DimsOnlyWhenNone, which needs 0 visible. A finished line has left 0 and keeps colour
    // -1.
    const int32_t left = entry->required - entry->found;
    const bool dim = DimsOnlyWhenNone() ? (here == 0 && left > 0) : here < left;
    record.color = dim ? unavailable : -1;
  }
}

}  // namespace hom
