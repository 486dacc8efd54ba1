/*
 * Runs a minigame in which listed objects are found by clicking them. SetInfo takes over a saved
 * state or has DrawUpList turn the item list's rows into entries in items and groups, the state
 * that clicks, display and win test share. Start resets those entries and hides unused objects, so
 * it needs the list drawn up first. OnItemClick marks entries found and UpdateUI shows them;
 * CheckFinished wins the game once nothing is left open and then waits for the end effect.
 */
#include "hom/minigame/hom_minigame_ho.h"

#include <algorithm>
#include <map>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/minigame/hom_difficulty_set.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Red 0.75, green 0.75, blue 0, alpha 1, packed ARGB: an entry that cannot
// be found now.
constexpr int32_t kUnavailableColour = static_cast<int32_t>(0xFFBFBF00u);

// Gives the difficulty picker FilterItem as a plain function, with the minigame passed as context.
// A minigame of another class falls back to asking for an item with data.
bool FilterForList(HOMItem* item, HOMMinigameBase* minigame) {
  auto* list = dynamic_cast<HOMMinigameHO*>(minigame);
  return list ? list->FilterItem(item) : item && item->Info;
}

// Only raises a flag that the next Tick turns into one UpdateUI, so several keyword changes
// between two ticks cost a single refresh.
void OnKeywordChanged(void* owner, const char*, int32_t) { static_cast<HOMMinigameHO*>(owner)->refreshPending = true; }

// The row's "unique" tag: a quoted text or a whole number.
std::string UniqueTag(const ItemListEntry* row) {
  // An absent parameter and one that is a mere flag both give an empty tag, which ChooseListRows
  // takes as "not in a bucket".
  const num::ParamSet::ParamSetData* entry = row->params.Find("unique");
  if (!entry || entry->type == num::ParamSet::kFlag) return std::string();
  if (!entry->text.empty()) return entry->text;
  if (entry->type == num::ParamSet::kNumber) return std::to_string(entry->intValue);
  return std::string();
}

// Callers read Info->groups.front() on the strength of this test, so it must cover a null item,
// missing data and an empty group list.
bool HasGroupTags(const HOMItem* item) { return item && item->Info && !item->Info->groups.empty(); }

}  // namespace

HOMMinigameHO::HOMMinigameHO(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilyHO;
  // The store is given this object as the callback's owner, so the destructor has to unsubscribe
  // it before the object goes.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->SubscribeKeywordNotify(this, &OnKeywordChanged, 0, true);
}

HOMMinigameHO::~HOMMinigameHO() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->UnsubscribeKeywordNotify(this);
  items.clear();
  groups.clear();
}

HOMMinigameBase* HOMMinigameHO::Create(HOMRoom* room) { return new HOMMinigameHO(room); }

// ---- options and set-up

void HOMMinigameHO::ReadOptions() {
  foundTransition = GetParamString("FoundTransition", "");
  // The default of -1 makes an absent option read as off; only a value above 0 turns it on, so 0
  // is off too.
  alwaysReset = GetParamFloat("AlwaysReset", -1.0f) > 0.0f;
  multigroup = GetParamFloat("Multigroup", -1.0f) > 0.0f;
  randomExternal = GetParamFloat("RandomExternal", -1.0f) > 0.0f;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The system options supply the default here; the minigame's own HintSlaveHO parameter overrules
  // it either way.
  const float hintDefault = policy && policy->HintSlaveHODefault() ? 1.0f : -1.0f;
  hintSlave = GetParamFloat("HintSlaveHO", hintDefault) > 0.0f;
  findHidden = GetParamFloat("FindHidden", -1.0f) > 0.0f;
}

// A loaded state ends the set-up early with fresh cleared, so Start keeps the found marks unless
// alwaysReset is on. Otherwise the room is reset and a new list is drawn up. A null record leaves
// the minigame with rules but without a list.
void HOMMinigameHO::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  itemList = nullptr;
  if (record && !record->itemList.empty()) {
    itemList = ItemListData::Instance()->Find(record->itemList);
    if (!itemList)
      LOG(MSG_BADDATA) << "Warning! Could not find itemlist " << record->itemList << " for minigame " << GetName()
                       << " !!!";
  }
  CreateRules();
  displayRecords.reset();
  if (!record) return;
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  // With alwaysReset on, LoadState is not even called.
  if (!alwaysReset && LoadState(record)) {
    fresh = false;
    return;
  }
  if (room) {
    // Drawing up the list looks at which objects are visible, so the room's items must be back in
    // their initial state and updated before it.
    for (HOMItem* item : room->GetItems().items)
      if (item) item->Reset();
    room->UpdateItems();
  }
  DrawUpList();
  // A list without anything to find is bad data, not a won game.
  if (items.empty() && groups.empty()) setupFailed = true;
}

// Keeps the result within 0 to 3: a stored level of 4 or more becomes 2, a negative one 0, and 3
// stays 3. Without a store the level is 0.
int32_t HOMMinigameHO::GetDifficultyIndex() const {
  int32_t level = -1;
  if (level < 0) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    level = store ? store->GetDifficulty() : 0;
  }
  if (level >= 4) level = 2;
  return level < 0 ? 0 : level;
}

// Rows without a unique tag are all chosen, in list order. Rows sharing a tag form a bucket that
// yields one row at random, unless SkipUniqueBucket drops it. Two untagged rows and three tagged
// "key" give three chosen rows, the tagged one last.
void HOMMinigameHO::ChooseListRows() {
  chosenRows.clear();
  if (!itemList) return;
  // The map sorts its tags by text; this vector keeps the order in which they first appear, which
  // decides the order of the chosen rows.
  std::vector<std::string> order;
  std::map<std::string, std::vector<const ItemListEntry*>> buckets;
  for (const auto& row : itemList->entries) {
    if (!row || SkipListRow(row.get())) continue;
    const std::string unique = UniqueTag(row.get());
    if (unique.empty()) {
      chosenRows.push_back(row.get());
      continue;
    }
    auto [at, added] = buckets.try_emplace(unique);
    if (added) order.push_back(unique);
    at->second.push_back(row.get());
  }
  for (const std::string& tag : order) {
    const std::vector<const ItemListEntry*>& bucket = buckets[tag];
    if (SkipUniqueBucket(bucket)) continue;
    if (bucket.size() == 1)
      chosenRows.push_back(bucket.front());
    else
      chosenRows.push_back(bucket[static_cast<size_t>(std::rand()) % bucket.size()]);
  }
}

// Appends to out without clearing it. A null group adds nothing, so the result of a failed table
// lookup can be passed straight in.
void HOMMinigameHO::CollectVisibleMembers(const ItemGroupInfo* group, std::vector<HOMItem*>& out) const {
  if (!room || !group) return;
  for (HOMItem* item : room->GetItems().items)
    if (item && item->IsVisible() && BelongsTo(item, group)) out.push_back(item);
}

void HOMMinigameHO::CollectGroupItems(const ItemGroupInfo* group, std::vector<HOMItem*>& out) {
  CollectVisibleMembers(group, out);
}

bool HOMMinigameHO::BelongsTo(HOMItem* item, const ItemGroupInfo* group) const {
  return item && group && item->IsInGroup(group->name, !multigroup);
}

// Sorts the chosen rows into fixed objects, random candidates, externals and groups, works out how
// many of the itemC places are still open, and lets the difficulty picker fill those from the
// candidates. The entries themselves are made by the four build steps at the end.
void HOMMinigameHO::DrawUpList() {
  if (!info || !room || !itemList) return;
  const int32_t level = GetDifficultyIndex();
  // These calls return references to counters, which must start at zero for a new list. PartCount
  // also decides whether BuildItemList bundles objects into groups.
  GroupLineCount() = 0;
  PartCount() = 0;
  ChooseListRows();
  HOMDifficultySet* picker = HOMDifficultySet::Instance();
  // With no row chosen the picker works on the whole room. PartCount is still 0 here, so
  // BuildItemList makes a separate entry of each picked object, even one with group tags.
  if (chosenRows.empty()) {
    LOG(MSG_BADDATA) << "Warning: No list " << itemList->name << " found for minigame " << GetName() << " !!!";
    std::vector<HOMItem*> picked;
    picker->PickItems(picked, room->GetItems().items, info->itemC, level, &FilterForList, this);
    BuildItemList(picked);
    return;
  }
  std::vector<HOMItem*> candidates;
  std::vector<HOMItem*> statics;
  std::vector<const ItemListEntry*> externals;
  std::vector<const ItemListEntry*> randomExternals;
  std::vector<const ItemListEntry*> groupRows;
  std::vector<const ItemListEntry*> externalGroups;
  std::vector<const ItemListEntry*> randomExternalGroups;
  int32_t externalGroupTotal = 0;
  ItemGroupData* groupTable = ItemGroupData::Instance();
  for (const ItemListEntry* row : chosenRows) {
    const ItemGroupInfo* group = row->isGroup ? groupTable->Find(row->item) : nullptr;
    if (row->isGroup && !group) {
      LOG(MSG_BADDATA) << "Group does not exist: " << row->item;
      continue;
    }
    if (SkipRow(row)) continue;
    if (!row->isExternal && !row->isGroup) {
      HOMItem* item = room->FindItem(row->item);
      if (!item) continue;
      // Candidates are filtered later, through the callback given to the picker. Static objects
      // bypass the picker, so they have to pass FilterItem here.
      if (!row->isStatic)
        candidates.push_back(item);
      else if (FilterItem(item))
        statics.push_back(item);
      continue;
    }
    if (!row->isExternal) {
      if (!SupportsGroups()) {
        LOG(MSG_BADDATA) << "Minigame '" << GetName() << "' does not support groups, ignoring item '" << row->item
                         << "' !!";
        continue;
      }
      // Such a group stays one line of the list. It is not taken off the open places below;
      // AddGroups gives it what the single items leave.
      if (!row->hideIfUnused) {
        groupRows.push_back(row);
        ++GroupLineCount();
        ++PartCount();
        continue;
      }
      // A group to dissolve: some of its members join as separate objects.
      std::vector<HOMItem*> members;
      CollectVisibleMembers(group, members);
      // Draws groupC different members, since a drawn one leaves the pool. With groupC 3, five
      // members give three and two members give two; a groupC below 1 keeps all of them.
      if (row->groupC >= 1) {
        std::vector<HOMItem*> chosen;
        for (int32_t i = 0; i < row->groupC && !members.empty(); ++i) {
          const size_t at = num::Random::Global().Next() % members.size();
          chosen.push_back(members[at]);
          members.erase(members.begin() + static_cast<std::ptrdiff_t>(at));
        }
        members.swap(chosen);
      }
      bool any = false;
      for (HOMItem* member : members) {
        if (!row->isStatic) {
          candidates.push_back(member);
          any = true;
        } else if (FilterItem(member)) {
          statics.push_back(member);
          any = true;
        }
      }
      // Counts only if a member really joined. A count above 0 lets BuildItemList gather such
      // members into a group again.
      if (any) ++PartCount();
      continue;
    }
    if (!SupportsExternals()) {
      LOG(MSG_BADDATA) << "Minigame '" << GetName() << "' does not support externals, ignoring item '" << row->item
                       << "' !!";
      continue;
    }
    if (row->isGroup) {
      if (!SupportsGroups()) {
        LOG(MSG_BADDATA) << "Minigame '" << GetName() << "' does not support groups, ignoring item '" << row->item
                         << "' !!";
        continue;
      }
      // The number to find cannot be counted from this room's objects, so AddExternalGroups takes
      // it from groupC and the row must give one.
      if (row->groupC < 1) {
        LOG(MSG_BADDATA) << "Warning: Must specify GroupC for external group " << row->item << " !!!";
        continue;
      }
      // A static row is never left to chance: it goes in directly even with randomExternal on.
      if (randomExternal && !row->isStatic) {
        randomExternalGroups.push_back(row);
      } else {
        externalGroups.push_back(row);
        externalGroupTotal += row->groupC;
        ++GroupLineCount();
        ++PartCount();
      }
      continue;
    }
    if (randomExternal && !row->isStatic)
      randomExternals.push_back(row);
    else
      externals.push_back(row);
  }
  HOMItem* extra = nullptr;
  if (UsesRewardItem() && !info->rewardItem.empty()) extra = room->FindItem(info->rewardItem);
  num::Random& random = num::Random::Global();
  if (!randomExternals.empty()) {
    // The lower bound of 1 brings in at least one waiting row. In the loop the draw also starts at
    // 1, and the subtraction turns it into an index; erasing the row keeps it from being drawn
    // twice.
    const int32_t k = random.RangeInt(1, static_cast<int32_t>(randomExternals.size()));
    for (int32_t i = 0; i < k && !randomExternals.empty(); ++i) {
      const auto at = static_cast<size_t>(random.RangeInt(1, static_cast<int32_t>(randomExternals.size())) - 1);
      externals.push_back(randomExternals[at]);
      randomExternals.erase(randomExternals.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  if (!randomExternalGroups.empty()) {
    const int32_t k = random.RangeInt(1, static_cast<int32_t>(randomExternalGroups.size()));
    for (int32_t i = 0; i < k && !randomExternalGroups.empty(); ++i) {
      const auto at = static_cast<size_t>(random.RangeInt(1, static_cast<int32_t>(randomExternalGroups.size())) - 1);
      const ItemListEntry* row = randomExternalGroups[at];
      externalGroups.push_back(row);
      // The places and counters are charged only now, when the row is really drawn, as the rows
      // left over must not use up places.
      externalGroupTotal += row->groupC;
      ++GroupLineCount();
      ++PartCount();
      randomExternalGroups.erase(randomExternalGroups.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  // With itemC 12, a reward item, two statics, external groups asking for 3 and one external item,
  // 12 - 1 - 2 - 3 - 1 leaves 5 objects for the picker.
  int32_t remaining = info->itemC - (extra ? 1 : 0) - static_cast<int32_t>(statics.size()) - externalGroupTotal -
                      static_cast<int32_t>(externals.size());
  AdjustListParts(candidates, statics, externals, groupRows, externalGroups, remaining, extra);
  std::vector<HOMItem*> list;
  // At exactly 0 nothing is picked. Below 0 the fixed parts alone exceed itemC; this is logged and
  // the list stays longer than asked for.
  if (remaining > 0)
    picker->PickItems(list, candidates, remaining, level, &FilterForList, this);
  else if (remaining < 0)
    LOG(MSG_BADDATA) << "Warning: minigame " << GetName() << " has more items to find than specified ItemC!";
  list.insert(list.end(), statics.begin(), statics.end());
  if (extra) list.push_back(extra);
  // The order matters: BuildItemList empties items and groups, so it comes first, and AddGroups
  // works from the number of single entries, so the external items must be in before it.
  BuildItemList(list);
  AddExternalItems(externals);
  AddGroups(groupRows);
  AddExternalGroups(externalGroups);
  if (items.empty() && groups.empty())
    LOG(MSG_BADDATA) << "Warning: No valid items or groups found for minigame " << GetName() << " !!!";
}

// Rebuilds both entry lists from the given objects. Members of one group are gathered in a bucket,
// which becomes a group entry or falls back to a single one; other objects become single entries
// directly.
void HOMMinigameHO::BuildItemList(const std::vector<HOMItem*>& objects) {
  items.clear();
  groups.clear();
  ExternalCount() = 0;
  std::vector<std::string> taken;
  struct Bucket {
    const ItemGroupInfo* group;
    std::vector<HOMItem*> members;
  };
  std::vector<Bucket> buckets;
  ItemGroupData* groupTable = ItemGroupData::Instance();
  for (HOMItem* item : objects) {
    if (!item) continue;
    // Names are compared ignoring case and the first object wins. This also catches a reward item
    // that the picker had already chosen.
    if (std::any_of(taken.begin(), taken.end(), [&](const std::string& n) { return util::EqualsNoCase(n, item->Name); })) {
      LOG(MSG_BADDATA) << "More than one " << item->Name << " found in " << GetName()
                       << " ItemList! Redundant items will be ignored.";
      continue;
    }
    taken.push_back(item->Name);
    if (PartCount() > 0 && HasGroupTags(item)) {
      // An object joins the first bucket whose group it belongs to; failing that, its first group
      // tag opens a new one. If the table does not know that tag, the object falls through and
      // becomes a single entry.
      auto at = std::find_if(buckets.begin(), buckets.end(), [&](const Bucket& b) { return BelongsTo(item, b.group); });
      if (at != buckets.end()) {
        at->members.push_back(item);
        continue;
      }
      if (const ItemGroupInfo* group = groupTable->Find(item->Info->groups.front())) {
        buckets.push_back({group, {item}});
        continue;
      }
    }
    auto entry = std::make_unique<HO_ITEM>();
    entry->item = item;
    entry->record = item->Info;
    items.push_back(std::move(entry));
  }
  for (Bucket& bucket : buckets) {
    const bool listed = itemList && std::any_of(itemList->entries.begin(), itemList->entries.end(), [&](const auto& row) {
      return row && row->isGroup && util::EqualsNoCase(row->item, bucket.group->name);
    });
    // A lone member is shown under its own name unless the item list has a row for its group. One
    // "coin" without such a row is a plain item; with the row it is a group of 1.
    if (bucket.members.size() >= 2 || listed) {
      auto group = std::make_unique<HO_GROUP>();
      group->group = bucket.group;
      group->required = group->available = static_cast<int32_t>(bucket.members.size());
      group->items = bucket.members;
      groups.push_back(std::move(group));
    } else {
      auto entry = std::make_unique<HO_ITEM>();
      entry->item = bucket.members.front();
      entry->record = entry->item->Info;
      items.push_back(std::move(entry));
    }
  }
}

// These entries carry a record but no object, which is why other methods test entry->item before
// using it. Rows without item data are passed over and not counted.
void HOMMinigameHO::AddExternalItems(const std::vector<const ItemListEntry*>& rows) {
  ItemData* table = ItemData::Instance();
  for (const ItemListEntry* row : rows) {
    const ItemInfo* record = table ? table->Find(row->item) : nullptr;
    if (!record) continue;
    auto entry = std::make_unique<HO_ITEM>();
    entry->record = record;
    items.push_back(std::move(entry));
    ++ExternalCount();
  }
}

void HOMMinigameHO::AddGroups(const std::vector<const ItemListEntry*>& rows) {
  // With itemC 10 and 7 single entries, 3 places are left. A group with 5 visible members then
  // gets required 3 and available 5, and the loop ends before the next row.
  int32_t room_left = (info ? info->itemC : 0) - static_cast<int32_t>(items.size());
  ItemGroupData* table = ItemGroupData::Instance();
  for (const ItemListEntry* row : rows) {
    if (room_left <= 0) break;
    const ItemGroupInfo* group = table->Find(row->item);
    if (!group) continue;
    std::vector<HOMItem*> members;
    CollectVisibleMembers(group, members);
    // Without a visible member the group would be a line with nothing to find, so it gets no
    // entry.
    if (members.empty()) continue;
    auto entry = std::make_unique<HO_GROUP>();
    entry->group = group;
    entry->available = static_cast<int32_t>(members.size());
    entry->required = std::min(entry->available, room_left);
    room_left -= entry->required;
    groups.push_back(std::move(entry));
  }
}

void HOMMinigameHO::AddExternalGroups(const std::vector<const ItemListEntry*>& rows) {
  ItemGroupData* table = ItemGroupData::Instance();
  for (const ItemListEntry* row : rows) {
    const ItemGroupInfo* group = table->Find(row->item);
    if (!group) {
      LOG(MSG_BADDATA) << "Warning: Group " << row->item << " does not exist!!!";
      continue;
    }
    std::vector<HOMItem*> members;
    CollectVisibleMembers(group, members);
    // The entry's member list stays empty, so clicks are matched by group membership alone. With
    // groupC 4 and one member visible in this room, required and available are both 4.
    auto entry = std::make_unique<HO_GROUP>();
    entry->group = group;
    entry->required = row->groupC;
    entry->available = std::max(row->groupC, static_cast<int32_t>(members.size()));
    groups.push_back(std::move(entry));
  }
}

// Entries, clicks and display all work with the item's data, so an object without it cannot take
// part in the list.
bool HOMMinigameHO::FilterItem(HOMItem* item) {
  if (!item) return false;
  if (!item->Info) {
    LOG(MSG_WARNING) << "Item " << item->Name << " does not have data and will be ignored!!!";
    return false;
  }
  return true;
}

void HOMMinigameHO::ShowListItem(HOMItem* item) {
  if (!item) return;
  if (item->Info && !item->Info->keywordVisible.empty()) {
    // Keywords decide whether this object shows, so it is hidden first, released from the freeze
    // and then left to ApplyKeywords.
    if (item->Visible) item->SetVisible(false);
    item->KeywordsFrozen = false;
    item->ApplyKeywords();
    return;
  }
  item->KeywordsFrozen = true;
  // An object whose data says it starts invisible is not forced into view.
  if (item->Info && !item->Info->isVisible) return;
  if (!item->Visible) item->SetVisible(true);
}

void HOMMinigameHO::HideListItem(HOMItem* item) {
  if (!item) return;
  if (item->Visible) item->SetVisible(false);
  item->KeywordsFrozen = true;
}

// ---- queries

bool HOMMinigameHO::IsItemListed(HOMItem* item, bool unfoundOnly) {
  if (!item) return false;
  for (const auto& entry : items) {
    if (unfoundOnly && entry->found) continue;
    // Comparing the data as well makes another object with the same record count as listed.
    if (entry->item == item || (item->Info && entry->record == item->Info)) return true;
  }
  return false;
}

// Searches the single entries first and the groups only if withGroups is set. The group pointer is
// written only on a group match, so the caller must set it beforehand.
bool HOMMinigameHO::IsRecordListed(const ItemInfo* record, bool unfoundOnly, bool withGroups,
                                   const ItemGroupInfo** group) {
  if (!record) return false;
  for (const auto& entry : items)
    if (entry->record == record && !(unfoundOnly && entry->found)) return true;
  if (!withGroups || record->groups.empty()) return false;
  ItemGroupData* table = ItemGroupData::Instance();
  std::vector<const ItemGroupInfo*> named;
  // Without multigroup only the first group name of the record counts; with it, all of them do.
  for (size_t i = 0; i < record->groups.size() && (multigroup || i == 0); ++i)
    if (const ItemGroupInfo* g = table->Find(record->groups[i])) named.push_back(g);
  for (const auto& entry : groups) {
    if (unfoundOnly && IsGroupComplete(*entry)) continue;
    if (std::find(named.begin(), named.end(), entry->group) == named.end()) continue;
    // Groups made by BuildItemList name their members, and the record must be one of these. An
    // entry without members accepts any record that carries its group.
    const bool member = entry->items.empty() || std::any_of(entry->items.begin(), entry->items.end(), [&](HOMItem* m) {
                          return m && m->Info == record;
                        });
    if (!member) continue;
    if (group) *group = entry->group;
    return true;
  }
  return false;
}

// Looks only at the item's first group tag, whatever multigroup says. If the matching entry names
// its members and this item is not among them, the answer is false.
bool HOMMinigameHO::FindItemGroup(HOMItem* item, bool incompleteOnly, const ItemGroupInfo** group) {
  if (!HasGroupTags(item)) return false;
  const ItemGroupInfo* tagged = ItemGroupData::Instance()->Find(item->Info->groups.front());
  if (!tagged) return false;
  for (const auto& entry : groups) {
    if (entry->group != tagged || (incompleteOnly && IsGroupComplete(*entry))) continue;
    if (!entry->items.empty() && std::find(entry->items.begin(), entry->items.end(), item) == entry->items.end())
      return false;
    if (group) *group = entry->group;
    return true;
  }
  return false;
}

// A null item counts as free, and in IsItemClickable as clickable too: there is nothing that could
// block it.
bool HOMMinigameHO::IsItemFree(HOMItem* item) { return !item || !item->HasBlockingAction(); }

bool HOMMinigameHO::IsItemClickable(HOMItem* item) {
  if (!IsItemFree(item)) return false;
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  return !item || !prerequisites || prerequisites->CheckItem(item);
}

bool HOMMinigameHO::IsItemUnavailable(HOMItem* item, bool includeFound) {
  if (!item) return true;
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  const bool meets = !prerequisites || prerequisites->CheckItem(item);
  // An object that is Deleted yet still Visible is in the state ShowItems gives to objects to be
  // found unseen. With includeFound set it still counts as available, provided its prerequisites
  // are met.
  if (meets && (item->IsVisible() || (includeFound && item->Deleted && item->Visible))) return false;
  return true;
}

bool HOMMinigameHO::UIHasEntry(const std::string& name) {
  // Without a displayed item list there is nothing to limit the player to, so the name passes.
  if (!ui || !ui->HasItemList()) return true;
  return ui->IsItemListed(name);
}

// ---- start and stop

void HOMMinigameHO::HideUnusedItems(bool afterReset) {
  if (!itemList || !room) return;
  // After a reset found and unfound entries both protect their objects. Otherwise, if
  // KeepsFoundHidden says so, only unfound entries do, and objects already found are hidden again.
  const bool unfoundOnly = !afterReset && KeepsFoundHidden();
  ItemGroupData* table = ItemGroupData::Instance();
  for (const auto& row : itemList->entries) {
    if (!row || !(row->hideIfUnused || HidesAllUnused())) continue;
    if (row->isGroup) {
      std::vector<HOMItem*> members;
      CollectVisibleMembers(table->Find(row->item), members);
      for (HOMItem* member : members)
        if (!FindItemGroup(member, unfoundOnly, nullptr) && !IsItemListed(member, unfoundOnly)) {
          member->SetDeleted(true);
          member->UpdateVisibility(false);
        }
      continue;
    }
    HOMItem* item = room->FindItem(row->item);
    if (item && !IsItemListed(item, unfoundOnly)) {
      item->SetDeleted(true);
      item->UpdateVisibility(false);
    }
  }
}

void HOMMinigameHO::Start() {
  // A restored game keeps its found marks, so this block is skipped for it unless alwaysReset is
  // on.
  const bool reset = alwaysReset || fresh;
  if (reset) {
    ResetCount() = 0;
    for (const auto& entry : items) {
      entry->found = false;
      if (!entry->item) continue;
      ShowListItem(entry->item);
      if (itemAnim) itemAnim->ShowItem(entry->item, 0);
    }
    for (const auto& entry : groups) {
      entry->found = 0;
      entry->foundRecords.clear();
      std::vector<HOMItem*> members = entry->items;
      // Groups from AddGroups and AddExternalGroups name no members, so the visible ones in the
      // room stand in for them.
      if (members.empty()) CollectVisibleMembers(entry->group, members);
      for (HOMItem* member : members) {
        ShowListItem(member);
        if (itemAnim) itemAnim->ShowItem(member, 0);
      }
    }
  }
  // Runs after the listed objects are shown, and before ShowItems, because the search for group
  // members sees only visible ones and ShowItems marks objects as deleted.
  HideUnusedItems(reset);
  if (findHidden) ShowItems();
  CreateEndEffect(!ForcesEndEffect());
  HOMMinigameBase::Start();
}

void HOMMinigameHO::Stop() {
  items.clear();
  HOMMinigameBase::Stop();
}

void HOMMinigameHO::Tick(float dt) {
  HOMMinigameBase::Tick(dt);
  if (refreshPending) {
    // Cleared before the refresh, so a keyword change raised during UpdateUI is kept for the next
    // tick.
    refreshPending = false;
    UpdateUI();
  }
}

// ---- play

void HOMMinigameHO::WrongClick(HOMItem* item) {
  // The click is reported as wrong in both cases; the kind only decides whether the object is
  // named.
  if (ReportsWrongItem())
    OnItemWrong(item);
  else
    OnItemWrong(nullptr);
}

// Tries the single entries first, then the groups, and counts the click as wrong if neither takes
// it. kRefused ends a click without a find, kHandled reports one that was used, and kNotHandled
// says the minigame did not take it.
int32_t HOMMinigameHO::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLock)) return kNotHandled;
  // A click during the end effect only cuts the effect short.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kRefused;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  if (IsItemBusy(item, 0)) return kRefused;
  // The rules come before the list: they can refuse the click or deal with it completely, and then
  // no entry is touched.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kRefused;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  if (!item->Info) {
    WrongClick(item);
    return kRefused;
  }
  for (const auto& entry : items) {
    // Matching by record lets any object with the same data fulfil the entry, which is also how an
    // external entry without an object gets found.
    if (entry->found || (entry->item != item && entry->record != item->Info)) continue;
    if (!IsItemFree(item)) return kRefused;
    // An entry that the UI's list does not currently show cannot be found yet, so clicking its
    // object counts as wrong.
    if (!UIHasEntry(entry->record->name)) {
      WrongClick(item);
      return kRefused;
    }
    SignalCorrect(item, true);
    // Set before UpdateUI, which reads it to show the entry as found.
    entry->found = true;
    OnItemFound(item, nullptr);
    if (itemAnim) itemAnim->HideItem(item, 0);
    UpdateUI();
    return kHandled;
  }
  bool counted = false;
  for (const auto& entry : groups) {
    if (IsGroupComplete(*entry) || !BelongsTo(item, entry->group)) continue;
    // Having the right tag is not enough when the group names its members; the object must be one
    // of them.
    if (!entry->items.empty() && std::find(entry->items.begin(), entry->items.end(), item) == entry->items.end())
      continue;
    if (!IsItemFree(item)) return kRefused;
    if (!UIHasEntry(entry->group->name)) {
      WrongClick(item);
      return kRefused;
    }
    SignalCorrect(item, true);
    if (std::find(entry->foundRecords.begin(), entry->foundRecords.end(), item->Info) != entry->foundRecords.end())
      LOG(MSG_ERROR) << "Group item " << item->Name << " already found.";
    else
      entry->foundRecords.push_back(item->Info);
    ++entry->found;
    OnItemFound(item, entry.get());
    if (itemAnim) itemAnim->HideItem(item, 0);
    counted = true;
    // With multigroup one click counts for every open group the object belongs to: something in
    // both "red" and "round" advances the two lines. Without it the first match ends the search.
    if (!multigroup) break;
  }
  if (counted) {
    UpdateUI();
    return kHandled;
  }
  // In an interactive minigame an object that can be used, picked up or combined may be clicked
  // for that purpose, so it is passed on without counting as a wrong click.
  if (IsInteractive()) {
    const ItemInfo* record = item->Info;
    CombinationData* combinations = CombinationData::Instance();
    if (!record->onUse.empty() || !record->onPickup.empty() || (combinations && combinations->FindCombos(record->name)))
      return kNotHandled;
  }
  WrongClick(item);
  return kNotHandled;
}

// Tells the UI, then removes the object from view. The transition is the item's own hoFoundFX,
// else the one from GetItemFoundTransition, else the system options' default.
void HOMMinigameHO::OnItemFound(HOMItem* item, HO_GROUP* group) {
  if (!item) return;
  if (ui) ui->OnItemFound(item, group && group->group ? group->group->name : std::string());
  item->KeywordsFrozen = true;
  const bool effects = !(info && info->options.Find("NoFoundFX"));
  if (effects && item->Room) {
    std::string transition = item->Info ? item->Info->hoFoundFX : std::string();
    if (transition.empty()) transition = GetItemFoundTransition(item, group);
    HOMSysOpt* policy = HOMSysOpt::Instance();
    if (transition.empty() && policy) transition = policy->GetFoundItemTransition();
    // Once the pick-up has started, the object is left to its transition. If it does not start, or
    // NoFoundFX is set, the object is hidden at once below.
    if (item->Room->PickUpItem(item, transition)) {
      OnFoundTransitionStarted(nullptr);
      return;
    }
  }
  item->SetVisible(false);
}

// Gives the room of the minigame above this one if that is a slave list in another room and still
// in play, else null. slave is set in step with the result, so callers need no start value.
HOMRoom* HOMMinigameHO::GetChildRoom(HOMMinigameHO** slave) {
  if (slave) *slave = nullptr;
  HOMMinigameBase* above = MinigameRegistry::Instance().FindAbove(this);
  if (!above || above->GetRoom() == room) return nullptr;
  auto* list = dynamic_cast<HOMMinigameHO*>(above);
  if (!list || !list->IsSlaveList() || list->over || list->setupFailed || list->closing) return nullptr;
  if (slave) *slave = list;
  return list->GetRoom();
}

void HOMMinigameHO::UpdateUI() {
  if (!ui || !ui->HasItemList()) return;
  const size_t count = items.size() + groups.size();
  // The buffer is kept between refreshes and grows when entries are added; SetInfo discards it.
  if (!displayRecords && count > 0) displayRecords = std::make_unique<std::vector<HOListEntry>>(count);
  if (!displayRecords) {
    ui->FillItemList(nullptr, 0, false);
    return;
  }
  if (displayRecords->size() < count) displayRecords->resize(count);
  HOMMinigameHO* slave = nullptr;
  HOMRoom* childRoom = GetChildRoom(&slave);
  const bool hiddenState = slave ? slave->findHidden : findHidden;
  // ShowsEntry may leave entries out, so records are packed without gaps and only this many are
  // handed to the UI.
  int32_t filled = 0;
  for (const auto& entry : items) {
    if (!entry->record || !ShowsEntry(entry.get(), nullptr)) continue;
    HOListEntry& record = (*displayRecords)[static_cast<size_t>(filled++)];
    record.Clear();
    record.text = util::ToWide(entry->record->name);
    record.name = entry->record->name;
    record.found = entry->found;
    record.remaining = record.total = 1;
    record.kind = HOListEntry::kItem;
    // Points at the name inside the item data, not at the copy in the record.
    record.ref = &entry->record->name;
    HOMItem* object = entry->item;
    if (!object && childRoom) {
      std::vector<HOMItem*> made;
      // An external entry has no object here, so its object is looked for in the child room. If
      // none turns up, null makes IsItemUnavailable answer true and the line gets the unavailable
      // colour.
      childRoom->CollectItemsByInfo(entry->record, &made, true);
      if (!made.empty()) object = made.front();
    }
    if (!entry->found && (object || !entry->item) && IsItemUnavailable(object, hiddenState))
      record.color = kUnavailableColour;
    // While the child room is open, objects of this room are out of reach, so their open entries
    // are coloured as well.
    if (entry->item && !entry->found && childRoom) record.color = kUnavailableColour;
  }
  for (const auto& entry : groups) {
    if (!entry->group || !ShowsEntry(nullptr, entry.get())) continue;
    HOListEntry& record = (*displayRecords)[static_cast<size_t>(filled++)];
    record.Clear();
    // With 4 required and 1 found, 3 are left, and the group's text is made for that number.
    const int32_t left = entry->required - entry->found;
    record.text = entry->group->GetCountText(left, std::string_view());
    record.name = entry->group->name;
    record.found = IsGroupComplete(*entry);
    record.remaining = left;
    record.total = entry->required;
    record.kind = HOListEntry::kGroup;
    record.ref = &entry->group->name;
    if (left > 0) {
      std::vector<HOMItem*> members;
      // The members are looked for where the player is now: in the child room if one is open, else
      // in this room.
      HOMRoom* where = childRoom ? childRoom : room;
      if (where)
        for (HOMItem* item : where->GetItems().items)
          if (item && BelongsTo(item, entry->group) &&
              (item->IsVisible() || (hiddenState && item->Deleted && item->Visible)))
            members.push_back(item);
      PrerequisiteData* prerequisites = PrerequisiteData::Instance();
      // One member whose prerequisites are met keeps the normal colour. With no members at all the
      // test is false and the line is coloured.
      const bool any = std::any_of(members.begin(), members.end(), [&](HOMItem* m) {
        return !prerequisites || prerequisites->CheckItem(m);
      });
      if (!any) record.color = kUnavailableColour;
    }
  }
  OnListDisplayed(filled);
  ui->FillItemList(displayRecords->data(), filled, false);
}

// Two empty lists also count as solved, which is why CheckFinished rules out a failed set-up
// first.
bool HOMMinigameHO::IsSolved() {
  for (const auto& entry : items)
    if (!entry->found) return false;
  for (const auto& entry : groups)
    if (!IsGroupComplete(*entry)) return false;
  return true;
}

// Meant to be asked repeatedly: once nothing is open it calls Win, then starts the end effect, and
// while that effect counts as started the answer depends only on whether it is done.
bool HOMMinigameHO::CheckFinished() {
  if (!info) return true;
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  // A list that never had anything to find is not won by being empty.
  if (setupFailed) return false;
  if (!IsSolved()) return false;
  Win();
  // Win may leave the game not yet over, and something may still be running; the end effect then
  // waits for a later call.
  if (!over || IsBusy()) return false;
  StartEndEffect(!ForcesEndEffect());
  return !IsEndEffectRunning(false);
}

// Objects that could be clicked now get a real click, with its effects and notices. Entries
// without a usable object are only marked found. During the end effect the call just finishes the
// effect.
void HOMMinigameHO::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return;
  }
  std::vector<HOMItem*> queued;
  for (const auto& entry : items) {
    if (entry->found) continue;
    if (entry->item && IsItemFree(entry->item) && UIHasEntry(entry->item->Name))
      queued.push_back(entry->item);
    else
      entry->found = true;
  }
  // The clicks come after the loop because OnItemClick goes through the same entries and changes
  // their found marks.
  for (HOMItem* item : queued) {
    HOMGameItem click(nullptr, item);
    OnItemClick(&click);
  }
  for (const auto& entry : groups) {
    // Groups are completed by their numbers alone, without clicks. foundRecords is rebuilt from
    // the named members, so it stays empty for a group that names none.
    entry->found = entry->required;
    entry->foundRecords.clear();
    for (HOMItem* member : entry->items)
      if (member && member->Info) entry->foundRecords.push_back(member->Info);
  }
  UpdateUI();
}

// ---- invisible objects

void HOMMinigameHO::ShowItems() {
  if (!findHidden || !room) return;
  auto& list = room->GetItems().items;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    HOMItem* item = *it;
    if (!item || (item->Deleted && item->Visible)) continue;
    int32_t flags = 0;
    // Bit 1 means listed, not yet found and free. Only such objects are switched to Deleted while
    // staying Visible, the state that HideItems looks for and undoes.
    if (GetItemState(item, flags) && (flags & 1)) {
      item->SetDeleted(true);
      item->UpdateVisibility(false);
    }
  }
}

void HOMMinigameHO::HideItems() {
  if (!findHidden || !room) return;
  auto& list = room->GetItems().items;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    HOMItem* item = *it;
    // The reverse of ShowItems: handles only objects in the Deleted and Visible state, and among
    // them only those still to be found.
    if (!item || !(item->Deleted && item->Visible)) continue;
    int32_t flags = 0;
    if (GetItemState(item, flags) && (flags & 1)) {
      item->SetDeleted(false);
      item->UpdateVisibility(false);
      item->PreDraw(room->GetLastDrawOffset(), room->GetLastDrawScale());
    }
  }
}

// Returns whether the item is on the list and adds its state to flags: 2 for found, 1 for unfound
// and free, neither for unfound but blocked. Bits are only added, so the caller must start from 0.
bool HOMMinigameHO::GetItemState(HOMItem* item, int32_t& flags) {
  if (!item) return false;
  for (const auto& entry : items) {
    if (!item->Info || entry->record != item->Info) continue;
    if (entry->found)
      flags |= 2;
    else if (IsItemFree(item))
      flags |= 1;
    return true;
  }
  if (!HasGroupTags(item)) return false;
  for (const auto& entry : groups) {
    if (!BelongsTo(item, entry->group)) continue;
    // A group entry has no found mark per object, so the item's record is looked up among those
    // already found.
    if (std::find(entry->foundRecords.begin(), entry->foundRecords.end(), item->Info) != entry->foundRecords.end())
      flags |= 2;
    else if (IsItemFree(item))
      flags |= 1;
    return true;
  }
  return false;
}

}  // namespace hom
