/*
 * Feeds a list to the player a few entries at a time. DrawUpList fills the pool, ActivateMore
 * moves entries from there to the active set, and OnItemFound retires a finished one and refills.
 * Queries for unfound objects are answered from the active set alone, while queries for the whole
 * list go to the base. Both sets hold plain pointers into items and groups, so they must be
 * cleared before those entries go away.
 */
#include "hom/minigame/ho/hom_minigame_ho_subset.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

// A group that requires 0 is complete from the start.
bool IsComplete(const HOSaveTarget::GroupEntry& group) { return group.found >= group.required; }

}  // namespace

void HOMMinigameHOSubset::ReadOptions() {
  HOMMinigameHO::ReadOptions();
  orderedSet = GetParamFloat("OrderedSet", -1.0f) > 0.0f;
}

void HOMMinigameHOSubset::DrawUpList() {
  // The base must run first: StartSubsets takes pointers to the entries it creates.
  HOMMinigameHO::DrawUpList();
  StartSubsets();
}

void HOMMinigameHOSubset::StartSubsets() {
  pool.clear();
  active.clear();
  // Each pool record carries either a single entry or a group, never both, and value stays -1
  // until SortPool finds a row for it.
  for (const auto& entry : items) pool.push_back({entry.get(), nullptr, -1});
  for (const auto& entry : groups) pool.push_back({nullptr, entry.get(), -1});
  if (pool.empty()) {
    LOG(MSG_BADDATA) << "No subsets founds!";
    return;
  }
  if (orderedSet) SortPool(true);
  ActivateMore(-1);
}

// With fetchOrders the list positions are looked up anew; without it, or without an item list, the
// pool is sorted by the values it already has.
void HOMMinigameHOSubset::SortPool(bool fetchOrders) {
  if (fetchOrders && itemList) {
    for (SubsetRecord& record : pool) {
      std::string name;
      bool groupsAllowed = false;
      if (record.group) {
        if (!record.group->group) {
          LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
          continue;
        }
        name = record.group->group->name;
      } else if (record.picked) {
        groupsAllowed = true;
        // The object's name is preferred; the record's serves for an entry that has no object.
        if (record.picked->item) name = record.picked->item->Name;
        else if (record.picked->record) name = record.picked->record->name;
      }
      // Cleared first, so an entry whose row cannot be found ends up behind all the listed ones.
      record.value = -1;
      const ItemListEntry* row = nullptr;
      if (name.empty() || !FindListEntry(name, &row, groupsAllowed) || !row) continue;
      for (size_t i = 0; i < itemList->entries.size(); ++i)
        if (itemList->entries[i].get() == row) {
          record.value = static_cast<int32_t>(i);
          break;
        }
    }
  }
  // Negative values go last and count as equal among themselves: 4, -1, 2 becomes 2, 4, -1.
  // std::sort is not stable, so entries without a row may come in any order.
  std::sort(pool.begin(), pool.end(), [](const SubsetRecord& a, const SubsetRecord& b) {
    if (a.value < 0 || b.value < 0) return a.value >= 0 && b.value < 0;
    return a.value < b.value;
  });
}

// Fills up to ActiveLimit, with most as a further cap when above 0. With a limit of 3 and one
// active, two are moved, or one if most is 1; a full set moves none.
void HOMMinigameHOSubset::ActivateMore(int32_t most) {
  int32_t count = ActiveLimit() - static_cast<int32_t>(active.size());
  if (most > 0 && count >= most) count = most;
  while (count >= 1 && !pool.empty()) {
    // The ordered kind takes the front, which relies on the pool having been sorted beforehand;
    // otherwise the pick is random.
    const size_t at = orderedSet ? 0 : static_cast<size_t>(std::rand()) % pool.size();
    // Copied before the erase, which shifts the pool's later records.
    const SubsetRecord record = pool[at];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    AddActive(record);
    --count;
  }
}

void HOMMinigameHOSubset::Start() {
  HOMMinigameHO::Start();
  // Tops up an active set that is short of the limit and leaves a full one alone. The pool is not
  // sorted again here.
  if (static_cast<int32_t>(active.size()) < ActiveLimit()) {
    ActivateMore(-1);
    UpdateUI();
  }
}

void HOMMinigameHOSubset::Stop() {
  // Dropped before the base's Stop so that no record outlives the entry it points to.
  pool.clear();
  active.clear();
  HOMMinigameHO::Stop();
}

// Marks the entries themselves and leaves pool and active as they are. A group's found becomes its
// required number, while foundRecords receives every member with a record, so the two can differ.
void HOMMinigameHOSubset::Solve() {
  for (const auto& entry : items) entry->found = true;
  for (const auto& entry : groups) {
    entry->found = entry->required;
    entry->foundRecords.clear();
    for (HOMItem* member : entry->items)
      if (member && member->Info) entry->foundRecords.push_back(member->Info);
  }
}

void HOMMinigameHOSubset::OnItemFound(HOMItem* item, HO_GROUP* group) {
  // Left to right: completed, taken out, then refilled. The base is called last and so sees the
  // new active set.
  if (IsEntryCompleted(item, group) && RetireFound(item) && RefillOnFound()) ActivateMore(-1);
  HOMMinigameHO::OnItemFound(item, group);
}

bool HOMMinigameHOSubset::IsEntryCompleted(HOMItem* item, HO_GROUP* group) {
  // A find without a group completes a single entry by itself. A group find counts as incomplete
  // only while its active record still lacks members.
  if (!group) return true;
  const SubsetRecord* record = FindActive(item);
  return !(record && record->group && !IsComplete(*record->group));
}

// The result points into active, so it is good only until that vector changes.
HOMMinigameHOSubset::SubsetRecord* HOMMinigameHOSubset::FindActive(HOMItem* item) {
  if (!item) return nullptr;
  for (SubsetRecord& record : active) {
    if (record.picked) {
      // A match by record lets another object with the same record stand for the entry.
      if (record.picked->item == item || (item->Info && record.picked->record == item->Info)) return &record;
      continue;
    }
    if (!record.group) continue;
    // A group with listed members accepts only those; group membership in general is asked only
    // when the list is empty.
    if (!record.group->items.empty()) {
      if (std::find(record.group->items.begin(), record.group->items.end(), item) != record.group->items.end())
        return &record;
    } else if (BelongsTo(item, record.group->group)) {
      return &record;
    }
  }
  return nullptr;
}

HOMMinigameHOSubset::SubsetRecord* HOMMinigameHOSubset::FindActiveByRecord(const ItemInfo* info) {
  if (!info) return nullptr;
  for (SubsetRecord& record : active) {
    if (record.picked) {
      if (record.picked->record == info || (record.picked->item && record.picked->item->Info == info)) return &record;
      continue;
    }
    if (!record.group || !record.group->group) continue;
    if (!record.group->items.empty()) {
      for (HOMItem* member : record.group->items)
        if (member && member->Info == info) return &record;
      continue;
    }
    // Without multigroup only the first group of the record is compared: for groups a and b, an
    // active group b is not matched. The minimum also covers a record with no groups.
    const size_t tags = multigroup ? info->groups.size() : std::min<size_t>(1, info->groups.size());
    for (size_t i = 0; i < tags; ++i)
      if (util::EqualsNoCase(info->groups[i], record.group->group->name)) return &record;
  }
  return nullptr;
}

bool HOMMinigameHOSubset::IsItemFree(HOMItem* item) { return FindActive(item) != nullptr; }

bool HOMMinigameHOSubset::ShowsEntry(HO_ITEM* entry, HO_GROUP* group) {
  return std::any_of(active.begin(), active.end(), [&](const SubsetRecord& record) {
    return (entry && record.picked == entry) || (group && record.group == group);
  });
}

bool HOMMinigameHOSubset::IsItemListed(HOMItem* item, bool unfoundOnly) {
  if (!unfoundOnly) return HOMMinigameHO::IsItemListed(item, false);
  const SubsetRecord* record = FindActive(item);
  // A group entry gives false here; FindItemGroup answers for groups.
  return record && record->picked && !record->picked->found;
}

bool HOMMinigameHOSubset::FindItemGroup(HOMItem* item, bool incompleteOnly, const ItemGroupInfo** group) {
  if (!incompleteOnly) return HOMMinigameHO::FindItemGroup(item, false, group);
  const SubsetRecord* record = FindActive(item);
  if (!record || !record->group || IsComplete(*record->group)) return false;
  // Written only on success; on false the caller's pointer keeps its old value.
  if (group) *group = record->group->group;
  return true;
}

bool HOMMinigameHOSubset::IsRecordListed(const ItemInfo* info, bool unfoundOnly, bool withGroups,
                                         const ItemGroupInfo** group) {
  if (!unfoundOnly) return HOMMinigameHO::IsRecordListed(info, false, withGroups, group);
  const SubsetRecord* record = FindActiveByRecord(info);
  if (!record) return false;
  if (record->picked) return !record->picked->found;
  if (!withGroups || !record->group || IsComplete(*record->group)) return false;
  if (group) *group = record->group->group;
  return true;
}

// Whatever is in neither set counts as done. With 10 entries, 1 active and 6 in the pool, left is
// 7, done is 3 and the result 0.3. An empty list gives 1.
float HOMMinigameHOSubset::GetProgress(int32_t* done, int32_t* total) {
  const auto all = static_cast<int32_t>(items.size() + groups.size());
  const auto left = static_cast<int32_t>(active.size() + pool.size());
  if (total) *total = all;
  if (done) *done = all - left;
  const float ratio = all > 0 ? std::clamp(static_cast<float>(left) / static_cast<float>(all), 0.0f, 1.0f) : 0.0f;
  return 1.0f - ratio;
}

bool HOMMinigameHOSubset::GetSubProgress(const std::string& name, float& fraction, int32_t* done, int32_t* total) {
  (void)name;
  int32_t needed = 0;
  int32_t found = 0;
  for (const SubsetRecord& record : active) {
    if (record.group) {
      needed += record.group->required;
      found += record.group->found;
    } else if (record.picked) {
      // An active single entry adds to what is needed but not to what is found. Beside a group
      // with 1 of 4 found, that makes 1 of 5, a fraction of 0.2.
      needed += 1;
    }
  }
  fraction = needed < 1 ? 0.0f : std::clamp(static_cast<float>(found) / static_cast<float>(needed), 0.0f, 1.0f);
  if (done) *done = found;
  if (total) *total = needed;
  return true;
}

// ---- the sequence

HOMMinigameBase* HOMMinigameHOSequence::Create(HOMRoom* room) { return new HOMMinigameHOSequence(room); }

bool HOMMinigameHOSequence::RetireFound(HOMItem* item) {
  SubsetRecord* record = FindActive(item);
  if (!record) return false;
  // An unfinished group stays active yet reports true; the refill that follows then finds the set
  // full and moves nothing.
  if (record->group && !IsComplete(*record->group)) return true;
  // The pointer is turned into an index for the erase and must not be used afterwards.
  active.erase(active.begin() + (record - active.data()));
  return true;
}

void HOMMinigameHOSequence::Solve() {
  HOMMinigameHOSubset::Solve();
  // The shown list would keep the last entry as still to find.
  UpdateUI();
}

}  // namespace hom
