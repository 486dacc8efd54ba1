/*
 * Runs a hidden-object list: it draws up what the player must find from a data list and the room's
 * objects, judges clicks against it, keeps the list UI current and gives hints. SetInfo restores a
 * saved list or draws a new one, and Start then prepares the room's objects. A click in
 * OnItemClick marks an entry found, sends the object off through OnItemFound and redraws through
 * UpdateUI. CheckFinished reports the end once no entry is open and the end effect has run. The
 * item and group entries are the state that clicks, hints, display and saving-related checks
 * share.
 */
#include "hom/minigame/ho/hom_minigame_ho.h"

#include <algorithm>
#include <map>

#include "app/debug_menu.h"
#include "app/input_keyboard.h"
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
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ho/hom_difficulty_set.h"
#include "hom/minigame/ho/hom_ho_hint_info.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_registry.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// One panel serves every list, since the member is static. Its callbacks may be unset, so each is
// tested before it is called; an unset one makes the debug entries log a warning and OnKey fall
// back to the base.
HOMMinigameHO::CheatPanel HOMMinigameHO::cheatPanel;

namespace {

// The debug menu's places of the list's developer entries, after the
// base's.
constexpr int32_t kRevealItemsOrder = 10100;
constexpr int32_t kRevealEverythingOrder = 10101;
constexpr int32_t kCheatOrder = 10102;
// The label doubles as the key of the menu entry: SwitchCheatMenu removes the entry by this text
// and the minigame's name, so adding and removing must use the same constant.
constexpr const char* kStartCheatEntry = "Start cheat ho";
constexpr const char* kStopCheatEntry = "Stop cheat ho";
// Hints whose priority is above this are never chosen.
constexpr int32_t kWorstHintPriority = 666;
// How long a slave hint's text stays up.
constexpr float kSlaveHintSeconds = 4.0f;

// Callback for the difficulty picker, which knows the minigame by its base type. For a list it
// defers to FilterItem; for another minigame, or a null one, an object passes when it exists and
// has a data record.
bool FilterForList(HOMItem* item, HOMMinigameBase* minigame) {
  auto* list = dynamic_cast<HOMMinigameHO*>(minigame);
  return list ? list->FilterItem(item) : item && item->Info;
}

// Sets a flag and leaves the work to Tick, so a burst of keyword changes between two ticks costs
// one refresh of the list rather than one per change.
void OnKeywordChanged(void* owner, const char*, int32_t) { static_cast<HOMMinigameHO*>(owner)->refreshPending = true; }

// The row's "unique" tag: a quoted text or a whole number.
std::string UniqueTag(const ItemListEntry* row) {
  // A bare "unique" flag carries no value to group by, so it counts as no tag. A number becomes
  // its decimal text, which puts unique=3 and unique="3" under the same tag.
  const num::ParamSet::ParamSetData* entry = row->params.Find("unique");
  if (!entry || entry->type == num::ParamSet::kFlag) return std::string();
  if (!entry->text.empty()) return entry->text;
  if (entry->type == num::ParamSet::kNumber) return std::to_string(entry->intValue);
  return std::string();
}

bool HasGroupTags(const HOMItem* item) { return item && item->Info && !item->Info->groups.empty(); }

// The menu hands back the list given as user data and the entry's number: 0 reveals what is still
// to find, anything else reveals the whole data list.
uint8_t DebugRevealItems(void* user, int32_t everything) {
  auto* list = static_cast<HOMMinigameHO*>(user);
  list->RevealItems(everything != 0, list->GetRoom());
  return 1;
}

uint8_t DebugStartCheat(void* user, int32_t) {
  if (!HOMMinigameHO::cheatPanel.open) {
    LOG(MSG_WARNING) << "No hidden-object cheat panel to open";
    return 1;
  }
  HOMMinigameHO::cheatPanel.open(static_cast<HOMMinigameHO*>(user));
  return 1;
}

uint8_t DebugStopCheat(void*, int32_t) {
  if (!HOMMinigameHO::cheatPanel.close) {
    LOG(MSG_WARNING) << "No hidden-object cheat panel to close";
    return 1;
  }
  HOMMinigameHO::cheatPanel.close();
  return 1;
}

// The hint kinds' callbacks: each hands its target to the list's operation.
void HintSingle(HOMMinigameHO* list, HOMItem* item, std::unique_ptr<HOMGameItem>* out) { list->HintItem(item, out); }
void HintCombination(HOMMinigameHO* list, const HOMRoom::HintRecord& record, std::unique_ptr<HOMGameItem>* out) {
  list->ApplyCombinationHint(record, out);
}
void HintSlave(HOMMinigameHO* list, const HOSlaveHint& hint, std::unique_ptr<HOMGameItem>* out) {
  list->HintSlaveItem(hint, out);
}

}  // namespace

// Both subscriptions store this object as their owner, and the callbacks cast that pointer back to
// a list. The destructor therefore has to drop both, or a later keyword change or drag would reach
// a destroyed list.
HOMMinigameHO::HOMMinigameHO(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilyHO;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->SubscribeKeywordNotify(this, &OnKeywordChanged, 0, true);
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDragEnd).Subscribe(this, &HOMMinigameHO::OnDragEnded, 0);
}

HOMMinigameHO::~HOMMinigameHO() {
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->UnsubscribeKeywordNotify(this);
  // Queued by the event when it is firing.
  HOMItemRegistry::Instance().GetEvent(HOMItemRegistry::kDragEnd).Unsubscribe(this);
  items.clear();
  groups.clear();
}

HOMMinigameBase* HOMMinigameHO::Create(HOMRoom* room) { return new HOMMinigameHO(room); }

// A finished drag redraws at once instead of waiting for the next tick. A list that is over or
// could not be set up is left as it stands.
void HOMMinigameHO::OnDragEnded(HOMItem* item, void* owner, intptr_t value) {
  (void)item;
  (void)value;
  auto* list = static_cast<HOMMinigameHO*>(owner);
  if (!list->over && !list->setupFailed) list->UpdateUI();
}

int32_t HOMMinigameHO::UnavailableColour() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return static_cast<int32_t>(policy ? policy->GetUnavailableColour() : 0xFFBFBF00u);
}

// ---- options and set-up

void HOMMinigameHO::ReadOptions() {
  // The switches use -1 as their default and test for more than 0, so a parameter that is absent,
  // zero or negative reads as off. HintSlaveHO differs: when absent, it takes its value from the
  // system options.
  foundTransition = GetParamString("FoundTransition", "");
  alwaysReset = GetParamFloat("AlwaysReset", -1.0f) > 0.0f;
  multigroup = GetParamFloat("Multigroup", -1.0f) > 0.0f;
  randomExternal = GetParamFloat("RandomExternal", -1.0f) > 0.0f;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const float hintDefault = policy && policy->HintSlaveHODefault() ? 1.0f : -1.0f;
  hintSlave = GetParamFloat("HintSlaveHO", hintDefault) > 0.0f;
  findHidden = GetParamFloat("FindHidden", -1.0f) > 0.0f;
}

// Prepares the list for a record. The combination check comes before the attempt to load, because
// a restored list leaves early and needs the result too. A new list first resets the room's
// objects, since group members are collected by their current visibility and leftovers of an
// earlier run would change the draw. A null record stops after the old rules and display records
// are replaced.
void HOMMinigameHO::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  LookUpItemList();
  CreateRules();
  displayRecords.reset();
  if (!record) return;
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CheckCombinationHints();
  // A restored list clears fresh, which keeps Start from wiping the found marks just loaded. With
  // alwaysReset no load is attempted and the list is drawn anew.
  if (!alwaysReset && LoadState(record)) {
    fresh = false;
    return;
  }
  if (room) {
    for (HOMItem* item : room->GetItems().items)
      if (item) item->Reset();
    room->UpdateItems();
  }
  DrawUpList();
  // A list without anything to find is bad data, not a won game.
  if (items.empty() && groups.empty()) setupFailed = true;
}

// Maps the stored difficulty to 0..3: a level of 4 or more is read as 2, a negative one as 0, and
// 0 is used when there is no store.
int32_t HOMMinigameHO::GetDifficultyIndex() const {
  int32_t level = -1;
  if (level < 0) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    level = store ? store->GetDifficulty() : 0;
  }
  if (level >= 4) level = 2;
  return level < 0 ? 0 : level;
}

// Chooses the rows that take part. Untagged rows join directly; rows sharing a "unique" tag
// compete, and one of them is drawn at random. Rows A, B (tag x), C (tag x) and D give A, D and
// then either B or C. The separate order vector keeps the tags in order of first appearance, which
// the map alone would sort by text.
void HOMMinigameHO::ChooseListRows() {
  chosenRows.clear();
  if (!itemList) return;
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

// Appends to out without clearing it, and leaves it alone when the room or group is null;
// HideUnusedItems relies on that when it passes a lookup result straight in. Visibility is judged
// at the moment of the call, so the same group can yield different members later.
void HOMMinigameHO::CollectVisibleMembers(const ItemGroupInfo* group, std::vector<HOMItem*>& out) const {
  if (!room || !group) return;
  for (HOMItem* item : room->GetItems().items)
    if (item && item->IsVisible() && BelongsTo(item, group)) out.push_back(item);
}

void HOMMinigameHO::CollectGroupItems(const ItemGroupInfo* group, std::vector<HOMItem*>& out) {
  CollectVisibleMembers(group, out);
}

// The second argument is true unless Multigroup is on. The same switch limits IsRecordListed to a
// record's first group, so the two must be changed together.
bool HOMMinigameHO::BelongsTo(HOMItem* item, const ItemGroupInfo* group) const {
  return item && group && item->IsInGroup(group->name, !multigroup);
}

// Builds the list in three stages: sort the chosen rows into kinds, work out how many objects are
// left to pick at random, then turn everything into entries. It returns without touching the
// entries when the record, the room or the data list is missing.
void HOMMinigameHO::DrawUpList() {
  if (!info || !room || !itemList) return;
  const int32_t level = GetDifficultyIndex();
  GroupLineCount() = 0;
  PartCount() = 0;
  ChooseListRows();
  HOMDifficultySet* picker = HOMDifficultySet::Instance();
  // Without usable rows the whole room becomes the pool, and the picker is asked for the full item
  // count. This path builds no external entries and ignores the reward item.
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
      // Ordinary rows join the pool for the random pick, where the picker applies the filter.
      // Static rows skip the picker, so the filter has to be applied to them here.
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
      // A group row without hideIfUnused stays a line of its own. Its members are not looked up
      // until AddGroups, which decides how many of them are asked for.
      if (!row->hideIfUnused) {
        groupRows.push_back(row);
        ++GroupLineCount();
        ++PartCount();
        continue;
      }
      // A group to dissolve: some of its members join as separate objects.
      std::vector<HOMItem*> members;
      CollectVisibleMembers(group, members);
      // Draws without replacement: each chosen member leaves the vector, so none is taken twice.
      // With five visible members and a count of 2, the index runs over 0..4 and then 0..3. A
      // count of 8 would stop after all five, and a count below 1 skips the draw and keeps every
      // member.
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
      // A dissolved group counts as a part when at least one member really joined. A part count
      // above zero is what makes BuildItemList gather objects by their group tags.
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
      // An external group needs an explicit count, because the number becomes its required finds
      // and is subtracted from the item total below. The visible members in this room cannot stand
      // in for it.
      if (row->groupC < 1) {
        LOG(MSG_BADDATA) << "Warning: Must specify GroupC for external group " << row->item << " !!!";
        continue;
      }
      // With RandomExternal, rows that are not static go to a pool drawn from later. Their counts
      // are added to the total when they are drawn, so a row left behind takes no share of the
      // item count.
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
  // The number to take is itself random, with at least one. The position is drawn from 1 and
  // shifted down, so a draw of 3 takes the row at index 2. Erasing the row keeps it from being
  // drawn again.
  if (!randomExternals.empty()) {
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
      externalGroupTotal += row->groupC;
      ++GroupLineCount();
      ++PartCount();
      randomExternalGroups.erase(randomExternalGroups.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  // What is left for random picks after the fixed parts. With an item count of 12, a reward item,
  // two statics, one external group of 3 and one external item, 12 - 1 - 2 - 3 - 1 leaves 5. Plain
  // group rows are not subtracted here. Zero means no random pick; a negative result is logged and
  // the fixed parts stay.
  int32_t remaining = info->itemC - (extra ? 1 : 0) - static_cast<int32_t>(statics.size()) - externalGroupTotal -
                      static_cast<int32_t>(externals.size());
  AdjustListParts(candidates, statics, externals, groupRows, externalGroups, remaining, extra);
  std::vector<HOMItem*> list;
  if (remaining > 0)
    picker->PickItems(list, candidates, remaining, level, &FilterForList, this);
  else if (remaining < 0)
    LOG(MSG_BADDATA) << "Warning: minigame " << GetName() << " has more items to find than specified ItemC!";
  list.insert(list.end(), statics.begin(), statics.end());
  if (extra) list.push_back(extra);
  // The order of these four calls matters. BuildItemList clears both entry lists and the external
  // count, so it must come first. AddGroups works out its free places from the number of item
  // entries, so the external items must already be in.
  BuildItemList(list);
  AddExternalItems(externals);
  AddGroups(groupRows);
  AddExternalGroups(externalGroups);
  if (items.empty() && groups.empty())
    LOG(MSG_BADDATA) << "Warning: No valid items or groups found for minigame " << GetName() << " !!!";
}

// Replaces the entries with ones made from the given objects. Names are compared without regard to
// case and the first object of a name wins, so the caller's order decides which duplicate
// survives.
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
    if (std::any_of(taken.begin(), taken.end(), [&](const std::string& n) { return util::EqualsNoCase(n, item->Name); })) {
      LOG(MSG_BADDATA) << "More than one " << item->Name << " found in " << GetName()
                       << " ItemList! Redundant items will be ignored.";
      continue;
    }
    taken.push_back(item->Name);
    // When parts were counted, an object with group tags joins the first bucket it belongs to, or
    // opens one for its first tag. An object whose first tag names no known group falls through
    // and becomes a plain item entry.
    if (PartCount() > 0 && HasGroupTags(item)) {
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
    // Two or more members make a group entry; a single member does so just when the data list
    // names its group. Otherwise that lone object is listed under its own name, which reads better
    // than a group of one. Such a group requires exactly the members gathered here, since its
    // items are fixed.
    const bool listed = itemList && std::any_of(itemList->entries.begin(), itemList->entries.end(), [&](const auto& row) {
      return row && row->isGroup && util::EqualsNoCase(row->item, bucket.group->name);
    });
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

// These entries have a record but no object, so code reading an item entry must allow for a null
// item. A click matches them by record instead.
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

// Shares the free places among the group rows in order. With an item count of 12 and nine item
// entries, three places remain: a group with five visible members gets available 5 and required 3,
// and the loop then ends before the next row. The member list is left empty, which elsewhere means
// that any object of the group counts.
void HOMMinigameHO::AddGroups(const std::vector<const ItemListEntry*>& rows) {
  int32_t room_left = (info ? info->itemC : 0) - static_cast<int32_t>(items.size());
  ItemGroupData* table = ItemGroupData::Instance();
  for (const ItemListEntry* row : rows) {
    if (room_left <= 0) break;
    const ItemGroupInfo* group = table->Find(row->item);
    if (!group) continue;
    std::vector<HOMItem*> members;
    CollectVisibleMembers(group, members);
    if (members.empty()) continue;
    auto entry = std::make_unique<HO_GROUP>();
    entry->group = group;
    entry->available = static_cast<int32_t>(members.size());
    entry->required = std::min(entry->available, room_left);
    room_left -= entry->required;
    groups.push_back(std::move(entry));
  }
}

// Unlike AddGroups, this keeps a group with no visible member, because its objects may lie
// elsewhere. Required stays at the row's count while available is never less: a count of 4 gives
// available 4 with one visible member and 6 with six.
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
    auto entry = std::make_unique<HO_GROUP>();
    entry->group = group;
    entry->required = row->groupC;
    entry->available = std::max(row->groupC, static_cast<int32_t>(members.size()));
    groups.push_back(std::move(entry));
  }
}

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
  // Objects with visibility keywords are hidden and unfrozen first, and ApplyKeywords then runs on
  // them, so they are not simply forced into view. Other objects are frozen and shown, unless
  // their record marks them as not visible.
  if (item->Info && !item->Info->keywordVisible.empty()) {
    if (item->Visible) item->SetVisible(false);
    item->KeywordsFrozen = false;
    item->ApplyKeywords();
    return;
  }
  item->KeywordsFrozen = true;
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
    if (entry->item == item || (item->Info && entry->record == item->Info)) return true;
  }
  return false;
}

// Looks for the record among the item entries, then on request among the groups. The group pointer
// is written solely on a group match, so a caller must set it beforehand to tell the cases apart.
// A group without a fixed member list accepts any record tagged with it.
bool HOMMinigameHO::IsRecordListed(const ItemInfo* record, bool unfoundOnly, bool withGroups,
                                   const ItemGroupInfo** group) {
  if (!record) return false;
  for (const auto& entry : items)
    if (entry->record == record && !(unfoundOnly && entry->found)) return true;
  if (!withGroups || record->groups.empty()) return false;
  ItemGroupData* table = ItemGroupData::Instance();
  std::vector<const ItemGroupInfo*> named;
  for (size_t i = 0; i < record->groups.size() && (multigroup || i == 0); ++i)
    if (const ItemGroupInfo* g = table->Find(record->groups[i])) named.push_back(g);
  for (const auto& entry : groups) {
    if (unfoundOnly && IsGroupComplete(*entry)) continue;
    if (std::find(named.begin(), named.end(), entry->group) == named.end()) continue;
    const bool member = entry->items.empty() || std::any_of(entry->items.begin(), entry->items.end(), [&](HOMItem* m) {
                          return m && m->Info == record;
                        });
    if (!member) continue;
    if (group) *group = entry->group;
    return true;
  }
  return false;
}

// Goes by the object's first group tag. If the matching entry has a fixed member list without this
// object, the answer is false at once. The output pointer is written just on success.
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

bool HOMMinigameHO::IsItemFree(HOMItem* item) { return !item || !item->HasBlockingAction(); }

// A blocking action rules an object out before its prerequisites are looked at. A null object
// counts as clickable, so callers that need a real one must check for it.
bool HOMMinigameHO::IsItemClickable(HOMItem* item) {
  if (!IsItemFree(item)) return false;
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  return !item || !prerequisites || prerequisites->CheckItem(item);
}

// Despite its name, includeFound admits objects that are both Deleted and Visible, the state
// ShowItems puts them in. Such an object then counts as available although it cannot be seen. A
// null object is unavailable, and failed prerequisites make any object so.
bool HOMMinigameHO::IsItemUnavailable(HOMItem* item, bool includeFound) {
  if (!item) return true;
  PrerequisiteData* prerequisites = PrerequisiteData::Instance();
  const bool meets = !prerequisites || prerequisites->CheckItem(item);
  if (meets && (item->IsVisible() || (includeFound && item->Deleted && item->Visible))) return false;
  return true;
}

// Answers yes when there is no list UI, so a minigame without one still accepts clicks and gives
// hints.
bool HOMMinigameHO::UIHasEntry(const std::string& name) {
  if (!ui || !ui->HasItemList()) return true;
  return ui->IsItemListed(name);
}

// ---- start and stop

void HOMMinigameHO::HideUnusedItems(bool afterReset) {
  if (!itemList || !room) return;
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

// A fresh or always-reset list forgets its finds and shows its objects again; a restored one keeps
// its marks. Unused objects are removed after that, so that showing cannot bring them back, and
// ShowItems follows once the found marks are settled. The base starts last.
void HOMMinigameHO::Start() {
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
      if (members.empty()) CollectVisibleMembers(entry->group, members);
      for (HOMItem* member : members) {
        ShowListItem(member);
        if (itemAnim) itemAnim->ShowItem(member, 0);
      }
    }
  }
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
    // The flag is cleared before the redraw, so a keyword change raised during the redraw stays
    // pending for the next tick instead of being lost.
    refreshPending = false;
    UpdateUI();
  }
}

// ---- play

void HOMMinigameHO::WrongClick(HOMItem* item) {
  if (ReportsWrongItem())
    OnItemWrong(item);
  else
    OnItemWrong(nullptr);
}

// Judges one click in a fixed order: locks, a running end effect, the rules, item entries, then
// groups. The first click during the end effect just finishes it. kRefused and kNotHandled differ
// in meaning: the latter is also returned for objects this list has no claim on. A busy object or
// one the rules disallow is refused without counting as a wrong click.
int32_t HOMMinigameHO::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kClickLock)) return kNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kRefused;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (!item) return kNotHandled;
  if (IsItemBusy(item, 0)) return kRefused;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kRefused;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  if (!item->Info) {
    WrongClick(item);
    return kRefused;
  }
  for (const auto& entry : items) {
    // Matching by record as well as by object is what lets an external entry, which has no object,
    // be found. An object with a blocking action is refused without penalty, but one whose name
    // the UI does not show at present counts as wrong.
    if (entry->found || (entry->item != item && entry->record != item->Info)) continue;
    if (!IsItemFree(item)) return kRefused;
    if (!UIHasEntry(entry->record->name)) {
      WrongClick(item);
      return kRefused;
    }
    SignalCorrect(item, true);
    // The mark is set before OnItemFound and the redraw, so both already see the entry as found.
    entry->found = true;
    OnItemFound(item, nullptr);
    if (itemAnim) itemAnim->HideItem(item, 0);
    UpdateUI();
    return kHandled;
  }
  bool counted = false;
  for (const auto& entry : groups) {
    if (IsGroupComplete(*entry) || !BelongsTo(item, entry->group)) continue;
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
    // Without Multigroup the first open group takes the find. With it the loop goes on, so one
    // click can count towards several groups, and the UI is redrawn once after the loop.
    if (!multigroup) break;
  }
  if (counted) {
    UpdateUI();
    return kHandled;
  }
  // An object that can be used, picked up or combined is passed on without a penalty, since the
  // click may be meant for that instead of the list.
  if (IsInteractive()) {
    const ItemInfo* record = item->Info;
    CombinationData* combinations = CombinationData::Instance();
    if (!record->onUse.empty() || !record->onPickup.empty() || (combinations && combinations->FindCombos(record->name)))
      return kNotHandled;
  }
  WrongClick(item);
  return kNotHandled;
}

// Sends a found object away. The transition is looked for on the object's record, then through
// GetItemFoundTransition, then in the system options; the first name that is not empty wins.
// Whenever effects are off, the object has no room or the pick-up fails, the object is simply
// hidden, so it does not stay behind after being found.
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
    if (item->Room->PickUpItem(item, transition)) {
      // The find's transition runs inside the minigame's overlay: it must
      // move on while the overlay is open, or the list's modules that wait
      // for it would wait for good; and the overlay draws it, or the player
      // would never see it beneath.
      std::vector<HOMItemTransition*> flights;
      if (HOMItemTransitionManager::Instance().FindActive(item, nullptr, nullptr, &flights))
        for (HOMItemTransition* flight : flights) flight->runsUnderPopups = flight->drawnWithOwner = true;
      OnFoundTransitionStarted(nullptr);
      if (policy && policy->UsesTouchScroll()) HOMFrameworkUIServices::Get().InterruptTouchScroll();
      return;
    }
  }
  item->SetVisible(false);
}

HOMRoom* HOMMinigameHO::GetChildRoom(HOMMinigameHO** slave) {
  // The output is cleared first, so each early return leaves it null. It is set once the minigame
  // above is known to be a running slave list in a different room, and callers may test it instead
  // of the returned room.
  if (slave) *slave = nullptr;
  HOMMinigameBase* above = MinigameRegistry::Instance().FindAbove(this);
  if (!above || above->GetRoom() == room) return nullptr;
  auto* list = dynamic_cast<HOMMinigameHO*>(above);
  if (!list || !list->IsSlaveList() || list->over || list->setupFailed || list->closing) return nullptr;
  if (slave) *slave = list;
  return list->GetRoom();
}

HOMRoom* HOMMinigameHO::GetListRoomAbove(HOMMinigameHO** slave) {
  if (slave) *slave = nullptr;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->UsesListOwnerRoom()) return nullptr;
  return GetChildRoom(slave);
}

// Rebuilds what the list UI shows from the entries. The records are kept between calls and the
// vector grows but does not shrink, so filled, not the vector's size, says how many are valid. The
// refill passes the data pointer again because growing may have moved it.
void HOMMinigameHO::UpdateUI() {
  if (!ui || !ui->HasItemList()) return;
  const size_t count = items.size() + groups.size();
  if (!displayRecords && count > 0) displayRecords = std::make_unique<std::vector<HOListEntry>>(count);
  if (!displayRecords) {
    ui->FillItemList(nullptr, 0, false);
    return;
  }
  if (displayRecords->size() < count) displayRecords->resize(count);
  HOMMinigameHO* slave = nullptr;
  HOMRoom* childRoom = GetListRoomAbove(&slave);
  // A close-up over this room without a list of its own shows nothing
  // hidden.
  HOMMinigameBase* above = MinigameRegistry::Instance().FindAbove(this);
  const bool coveredByRoom = above && above->GetRoom() && above->GetRoom() != room;
  // The slave list's own setting wins when there is one. Otherwise a different room on top turns
  // the setting off, and with nothing on top this list's setting holds.
  const bool hiddenState = slave ? slave->findHidden : (coveredByRoom ? false : findHidden);
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool dimsSlave = policy && policy->DimsSlaveEntries();
  const int32_t unavailable = UnavailableColour();
  int32_t filled = 0;
  for (const auto& entry : items) {
    if (!entry->record || !ShowsEntry(entry.get(), nullptr)) continue;
    // The slot index moves on for shown entries alone, so skipped ones leave no gaps: ten entries
    // with two hidden fill slots 0 to 7. Slots are reused, hence the Clear, without which an old
    // colour could stay on a new entry.
    HOListEntry& record = (*displayRecords)[static_cast<size_t>(filled++)];
    record.Clear();
    record.text = util::ToWide(entry->record->name);
    record.name = entry->record->name;
    record.found = entry->found;
    record.remaining = record.total = 1;
    record.kind = HOListEntry::kItem;
    record.ref = &entry->record->name;
    HOMItem* object = entry->item;
    // An external entry has no object of its own, so one with its record is looked for in the
    // slave list's room. If none is there, the null object counts as unavailable and the entry is
    // dimmed.
    if (!object && childRoom) {
      std::vector<HOMItem*> made;
      childRoom->CollectItemsByInfo(entry->record, &made, true);
      if (!made.empty()) object = made.front();
    }
    if (!entry->found && (object || !entry->item) && IsItemUnavailable(object, hiddenState)) record.color = unavailable;
    if (dimsSlave && entry->item && !entry->found && childRoom) record.color = unavailable;
  }
  for (const auto& entry : groups) {
    if (!entry->group || !ShowsEntry(nullptr, entry.get())) continue;
    HOListEntry& record = (*displayRecords)[static_cast<size_t>(filled++)];
    record.Clear();
    // The text shows what is still missing: with five required and two found, both the count text
    // and remaining use 3, while total stays 5.
    const int32_t left = entry->required - entry->found;
    record.text = entry->group->GetCountText(left, std::string_view());
    record.name = entry->group->name;
    record.found = IsGroupComplete(*entry);
    record.remaining = left;
    record.total = entry->required;
    record.kind = HOListEntry::kGroup;
    record.ref = &entry->group->name;
    // A group is dimmed when none of its present members meets its prerequisites. Having no
    // present member gives the same result, because any_of over an empty list is false.
    if (dimsSlave && left > 0) {
      std::vector<HOMItem*> members;
      HOMRoom* where = childRoom ? childRoom : room;
      if (where)
        for (HOMItem* item : where->GetItems().items)
          if (item && BelongsTo(item, entry->group) &&
              (item->IsVisible() || (hiddenState && item->Deleted && item->Visible)))
            members.push_back(item);
      PrerequisiteData* prerequisites = PrerequisiteData::Instance();
      const bool any = std::any_of(members.begin(), members.end(), [&](HOMItem* m) {
        return !prerequisites || prerequisites->CheckItem(m);
      });
      if (!any) record.color = unavailable;
    }
  }
  OnListDisplayed(filled);
  ui->FillItemList(displayRecords->data(), filled, false);
}

// Empty lists count as solved here, which is why CheckFinished tests setupFailed before it asks.
bool HOMMinigameHO::IsSolved() {
  for (const auto& entry : items)
    if (!entry->found) return false;
  for (const auto& entry : groups)
    if (!IsGroupComplete(*entry)) return false;
  return true;
}

// Meant to be asked repeatedly, as it moves the ending along step by step. Solving triggers Win;
// while the list is busy the answer stays false, and a later call passes through Win again. Then
// the end effect starts, and from there on the answer depends on whether it is done. If no effect
// is running after the start, the list finishes in the same call.
bool HOMMinigameHO::CheckFinished() {
  if (!info) return true;
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  // A list that never had anything to find is not won by being empty.
  if (setupFailed) return false;
  if (!IsSolved()) return false;
  Win();
  if (!over || IsBusy()) return false;
  StartEndEffect(!ForcesEndEffect());
  return !IsEndEffectRunning(false);
}

// Completes the list for the player, or finishes the end effect if that is already running.
// Objects that can be clicked go through OnItemClick, so they get the usual find handling; other
// item entries are just marked. The clicks are queued first, so they do not run while the entries
// are being walked.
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
  for (HOMItem* item : queued) {
    HOMGameItem click(nullptr, item);
    OnItemClick(&click);
  }
  for (const auto& entry : groups) {
    // Groups are filled in directly, without clicks or transitions. A group without a fixed member
    // list ends up complete but with no found records.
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
    if (GetItemState(item, flags) && (flags & 1)) {
      item->SetDeleted(true);
      item->UpdateVisibility(false);
    }
  }
}

// Reverses ShowItems: it clears the deleted mark on listed, unfound objects in the Deleted and
// Visible state. PreDraw then gets the room's last offset and scale, so the object is prepared
// with the placement the room was last drawn with.
void HOMMinigameHO::HideItems() {
  if (!findHidden || !room) return;
  auto& list = room->GetItems().items;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    HOMItem* item = *it;
    if (!item || !(item->Deleted && item->Visible)) continue;
    int32_t flags = 0;
    if (GetItemState(item, flags) && (flags & 1)) {
      item->SetDeleted(false);
      item->UpdateVisibility(false);
      item->PreDraw(room->GetLastDrawOffset(), room->GetLastDrawScale());
    }
  }
}

// Returns whether the object is on the list and adds bits to flags: 1 for unfound and free, 2 for
// found. The bits are added, not assigned, so the caller must start from 0. An unfound object with
// a blocking action returns true with no bit set.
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
    if (std::find(entry->foundRecords.begin(), entry->foundRecords.end(), item->Info) != entry->foundRecords.end())
      flags |= 2;
    else if (IsItemFree(item))
      flags |= 1;
    return true;
  }
  return false;
}

// ---- developer cheats

void HOMMinigameHO::AddDebugMenu() {
  HOMMinigameBase::AddDebugMenu();
  if (!info) return;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  menu.AddEntry("Reveal Items", GetName(), kRevealItemsOrder, false, &DebugRevealItems, this, 0);
  menu.AddEntry("Reveal Everything", GetName(), kRevealEverythingOrder, false, &DebugRevealItems, this, 1);
  // Only cheat profiles reach the developer menu, so the entry asks no more.
  menu.AddEntry(kStartCheatEntry, GetName(), kCheatOrder, true, &DebugStartCheat, this, 0);
}

// Swaps the start entry for the stop entry at the same menu position, so the cheat keeps its place
// in the menu.
void HOMMinigameHO::SwitchCheatMenu() {
  if (!info) return;
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  menu.RemoveEntry(kStartCheatEntry, GetName());
  menu.AddEntry(kStopCheatEntry, GetName(), kCheatOrder, true, &DebugStopCheat, this, 0);
}

bool HOMMinigameHO::OnKey(const input::KeyState& key) {
  if (key.code != kCheatKey || !input::IsCtrlDown()) return HOMMinigameBase::OnKey(key);
  // An open panel can be closed with the key whatever the system options say; opening it needs
  // their permission. When it may not open, the key goes on to the base.
  if (cheatPanel.isOpen && cheatPanel.isOpen()) {
    if (cheatPanel.close) cheatPanel.close();
    return true;
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!cheatPanel.open || !policy || !policy->AreCheatsAllowed()) return HOMMinigameBase::OnKey(key);
  cheatPanel.open(this);
  return true;
}

// Without everything, it lights up the open entries of this list and does not use the room
// argument. With it, every row of the data list is looked up in that room and forced into view,
// including rows that were not drawn for this game.
void HOMMinigameHO::RevealItems(bool everything, HOMRoom* where) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const std::string glow = policy ? policy->GetRevealGlowName() : std::string("colorize_y");
  auto reveal = [&](HOMItem* item, bool show) {
    if (!item) return;
    if (show && (item->Deleted || !item->IsVisible())) {
      item->SetDeleted(false);
      item->SetVisible(true);
      item->UpdateVisibility(false);
    }
    // The glow goes to objects that ended up visible, so one that stays hidden by its own Visible
    // flag gets none unless show was set.
    if (item->IsVisible() && !item->Deleted) item->SetGlow(true, false, false, glow);
  };
  if (!everything) {
    for (const auto& entry : items) {
      if (entry->found || !entry->item) continue;
      if (entry->item->Deleted || !entry->item->IsVisible()) {
        entry->item->SetDeleted(false);
        entry->item->UpdateVisibility(false);
      }
      reveal(entry->item, false);
    }
    for (const auto& entry : groups) {
      if (IsGroupComplete(*entry) || !entry->group) continue;
      if (!entry->items.empty()) {
        for (HOMItem* member : entry->items) reveal(member, false);
        continue;
      }
      if (room)
        for (HOMItem* item : room->GetItems().items)
          if (item && item->IsInGroup(entry->group->name, false)) reveal(item, false);
    }
    return;
  }
  if (!itemList || !where) return;
  for (const auto& row : itemList->entries) {
    if (!row) continue;
    if (row->isGroup) {
      for (HOMItem* item : where->GetItems().items)
        if (item && item->IsInGroup(row->item, false)) reveal(item, true);
      continue;
    }
    // A row with two or more variations stands for several numbered objects, counted from 1: a
    // count of 3 looks up the names for 1, 2 and 3. Names that match no object are ignored by the
    // null check in reveal.
    if (row->variationC >= 2) {
      for (int32_t i = 1; i <= row->variationC; ++i)
        reveal(where->FindItem(policy ? policy->FormatIndexedName(row->item, -1, i)
                                      : HOMSysOpt::FrameworkIndexedName(row->item, -1, i)),
               true);
      continue;
    }
    reveal(where->FindItem(row->item), true);
  }
}

// ---- hints

int32_t HOMMinigameHO::GiveHint(int32_t kind) {
  (void)kind;
  return GiveHintTo(nullptr);
}

// Collects the possible hints, scores them and carries out one. It returns 2 when a hint was
// carried out and 0 when none could be. The list owns the candidates, so the chosen pointer is
// good just until this function returns, and Execute must run before that.
int32_t HOMMinigameHO::GiveHintTo(std::unique_ptr<HOMGameItem>* out) {
  if (IsEndEffectRunning(false) || HOMInteractionManager::Instance().IsLocked(kHintLock)) return 0;
  HintList list;
  list.reserve(100);
  CollectHintCandidates(list);
  if (list.empty()) return 0;
  ScoreHints(list);
  HOHintInfo* chosen = ChooseHint(list);
  if (!chosen) return 0;
  chosen->Execute(out);
  return 2;
}

// One object that takes part in a combination is enough. Once set, the flag is not checked again,
// which saves the search on later calls.
void HOMMinigameHO::CheckCombinationHints() {
  if (combinationHints || !room || room->GetItems().items.empty()) return;
  for (HOMItem* item : room->GetItems().items)
    if (item && room->FindCombinationForItem(item, nullptr)) {
      combinationHints = true;
      return;
    }
}

// An object may be tied by data to a list entry; its combination is then hinted while the UI shows
// that entry. Objects without such a row, and a null side of a combination, raise no objection.
bool HOMMinigameHO::IsCombinationHintable(HOMItem* item) {
  if (!item) return true;
  HOHintPrerequisiteData* table = HOHintPrerequisiteData::Instance();
  const HOHintPrerequisiteInfo* row = table ? table->Find(item->Name) : nullptr;
  if (!row || !ui) return true;
  return UIHasEntry(row->hoUIItem);
}

void HOMMinigameHO::CollectHintCandidates(HintList& list) {
  std::vector<HOMItem*> objects;
  for (const auto& entry : items) {
    if (entry->found || !entry->item || !entry->record) continue;
    // With findHidden, invisible objects remain candidates, since being out of view is then part
    // of the game and the hint is what helps to find them.
    if (!entry->item->IsVisible() && !findHidden) continue;
    if (IsItemClickable(entry->item) && UIHasEntry(entry->record->name)) objects.push_back(entry->item);
  }
  for (const auto& entry : groups) {
    if (IsGroupComplete(*entry) || !entry->group || !UIHasEntry(entry->group->name)) continue;
    // Finds within a group are remembered by record, so an object counts as found once its record
    // is noted, even if another object shares it.
    auto unfound = [&](HOMItem* member) {
      return member && member->Info &&
             std::find(entry->foundRecords.begin(), entry->foundRecords.end(), member->Info) ==
                 entry->foundRecords.end();
    };
    if (!entry->items.empty()) {
      for (HOMItem* member : entry->items)
        if (unfound(member) && (member->IsVisible() || findHidden) && IsItemClickable(member))
          objects.push_back(member);
      continue;
    }
    if (!room) continue;
    for (HOMItem* item : room->GetItems().items)
      if (item && BelongsTo(item, entry->group) && (item->IsVisible() || findHidden) && unfound(item) &&
          IsItemClickable(item))
        objects.push_back(item);
  }
  // The filter sees the list's own objects before they are wrapped as hints. Slave and combination
  // hints are added afterwards and do not pass through it.
  FilterHintCandidates(objects);
  for (HOMItem* item : objects) list.push_back(std::make_unique<HOHintInfoSingle>(item, this, &HintSingle));
  if (hintSlave) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    std::vector<HOSlaveHint> slaves;
    HOSlaveActivatorData::Instance().CollectSlaveHints(this, slaves, policy && policy->CrawlSlaveHints());
    for (const HOSlaveHint& hint : slaves) list.push_back(std::make_unique<HOHintInfoSlave>(hint, this, &HintSlave));
  }
  if (combinationHints && room) {
    std::vector<HOMRoom::HintRecord> records;
    room->CollectCombinationHints(records, false);
    for (const HOMRoom::HintRecord& record : records)
      if (IsCombinationHintable(record.first) && IsCombinationHintable(record.second))
        list.push_back(std::make_unique<HOHintInfoCombi>(record, this, &HintCombination));
  }
}

void HOMMinigameHO::ScoreHints(HintList& list) {
  for (const auto& candidate : list) candidate->priority = HintPriority(candidate->kind);
}

// Lower numbers win, so an object of this list is hinted before a combination, and a combination
// before a slave hint. The later kinds get their turn when no earlier kind has a candidate.
int32_t HOMMinigameHO::HintPriority(int32_t kind) {
  switch (kind) {
    case HOHintInfo::kSingle: return 0;
    case HOHintInfo::kCombi: return 10;
    case HOHintInfo::kSlave: return 20;
    default: return 30;
  }
}

// Keeps the candidates that share the lowest priority and draws one of them. For priorities 10, 0,
// 20 and 0, the first is dropped when the 0 arrives, and the choice falls between the two zeros.
HOHintInfo* HOMMinigameHO::ChooseHint(HintList& list) {
  if (list.empty()) return nullptr;
  int32_t best = kWorstHintPriority;
  std::vector<HOHintInfo*> bests;
  for (const auto& candidate : list) {
    if (candidate->priority < best) {
      bests.clear();
      best = candidate->priority;
      bests.push_back(candidate.get());
    } else if (candidate->priority == best) {
      bests.push_back(candidate.get());
    }
  }
  if (bests.empty()) return nullptr;
  return bests[static_cast<size_t>(std::rand()) % bests.size()];
}

// With an output pointer the caller receives the target and the room shows nothing; without one
// the room shows the hint. In both cases the list UI scrolls to the entry, using the group's name
// for an object listed through a group and its own record's name otherwise.
void HOMMinigameHO::HintItem(HOMItem* item, std::unique_ptr<HOMGameItem>* out) {
  if (!item) return;
  if (out) *out = std::make_unique<HOMGameItem>(nullptr, item);
  else if (room) room->HintItem(item, 0);
  if (!ui || !ui->HasItemList() || !item->Info) return;
  const ItemGroupInfo* group = nullptr;
  if (FindItemGroup(item, false, &group) && group) ui->ScrollToItem(group->name);
  else ui->ScrollToItem(item->Info->name);
}

void HOMMinigameHO::ApplyCombinationHint(const HOMRoom::HintRecord& record, std::unique_ptr<HOMGameItem>* out) {
  (void)out;
  if (room) room->ApplyHint(record, nullptr);
}

// A caller that passes an output pointer gets the target alone, and neither the room's hint nor
// the text is shown. Otherwise the room hints at the object that leads on, with a text if the hint
// names one.
void HOMMinigameHO::HintSlaveItem(const HOSlaveHint& hint, std::unique_ptr<HOMGameItem>* out) {
  if (!hint.item) return;
  if (out) {
    *out = std::make_unique<HOMGameItem>(nullptr, hint.item);
    return;
  }
  if (!room) return;
  room->HintItem(hint.item, 0);
  if (!hint.hintId.empty()) room->ShowHintText(hint.hintId, kSlaveHintSeconds, 0, 0);
}

}  // namespace hom
