/*
 * Turns four design scripts into tables of named records and answers questions on them: whether an
 * item belongs to a list entry or an inventory group, which text goes with a count, and which use
 * of an item is open now. Each table fills itself in its constructor and closes the script state
 * afterwards; the lookups then work on the records alone. Item lists and interactive items gather
 * rows of the same name under one record, so file order within a name matters. Item lists also
 * expand numbered runs into separate entries while loading.
 */
#include "hom/data/item_list_data.h"

#include <algorithm>

#include "base/log.h"
#include "core/strman.h"
#include "core/utf.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/item_data.h"

namespace hom {

namespace {

// A numbered run longer than this is a slip of the pen (three-digit names
// end at 999): it is cut here rather than filling memory.
constexpr int32_t kMaxRunLength = 10000;
// The numbered variants of an entry have three digits: matching a name or
// walking the list goes through each of them.
constexpr int32_t kMaxVariations = 999;

}  // namespace

// ---- item lists

bool ItemListEntry::Matches(std::string_view name, bool groupsAllowed) const {
  // An empty name is turned away first, so it can't match an entry of any kind.
  if (name.empty()) return false;
  // For a group entry the test runs the other way round: the record of the given name is looked up
  // and asked whether it is in the group. A name without a record doesn't match. With groups not
  // allowed, the entry falls through and its group name is compared like an ordinary item name.
  if (isGroup && groupsAllowed) {
    const ItemInfo* record = ItemData::Instance()->Find(name);
    return record && record->IsInGroup(item);
  }
  // With variations only the numbered names match. An entry "gear" with variationC 3 accepts
  // gear_001 to gear_003 in any case, but not plain "gear".
  if (variationC <= 0) return EqualsNoCase(name, item);
  for (int32_t i = 1; i <= variationC; ++i)
    if (EqualsNoCase(name, IndexedName(item, -1, i))) return true;
  return false;
}

ItemListData::ItemListData() : DesignTable("infos/itemlist.lua", "ItemList") {
  Load();
  CloseState();
}

ItemListData* ItemListData::Instance() { return InstanceOf<ItemListData>(); }

// Called from the constructor, this virtual method resolves to this class's own version. It starts
// from an empty table, so a repeated call replaces the lists instead of appending to them.
void ItemListData::Load() {
  GetRecords().DeleteAll();
  // Counts on across all lists of the file; starting at -1 makes the first entry number 0.
  int32_t running = -1;
  ForEachEntry([&](const script::LuaObject& e, int) {
    const std::string name = ReadText(e, "Name");
    const std::string itemName = ReadText(e, "Item");
    // A row lacking either text is passed over without a message and uses up no running index.
    if (name.empty() || itemName.empty()) return;
    // Rows with the same Name extend one list, even when other lists stand between them. The list
    // is registered before its first entry is built, and a refused list ends the row here.
    ItemListInfo* list = Find(name);
    if (!list) {
      list = new ItemListInfo;
      list->name = name;
      if (!Accept(name, list)) return;
    }

    auto entry = std::make_unique<ItemListEntry>();
    entry->item = itemName;
    entry->customData = ReadText(e, "CustomData");
    entry->appData = ReadText(e, "AppData");
    entry->variationC = script::ReadInt(e, "VariationC", 0);
    // Bounds the loop in Matches, which builds one name per variation when nothing matches. A row
    // asking for 1500 is logged with that number and then kept with 999.
    if (entry->variationC > kMaxVariations) {
      LOG(MSG_BADDATA) << "Item list " << name << ": " << itemName << " has " << entry->variationC
                       << " variations, cut at " << kMaxVariations << AtRow();
      entry->variationC = kMaxVariations;
    }
    entry->initialVariation = script::ReadInt(e, "InitialVariation", -1);
    entry->roundMin = script::ReadInt(e, "RoundMin", -1);
    entry->roundMax = script::ReadInt(e, "RoundMax", -1);
    entry->groupC = script::ReadInt(e, "GroupC", -1);
    entry->isGroup = ReadFlag(e, "IsGroup");
    entry->isExternal = ReadFlag(e, "IsExternal");
    entry->isStatic = ReadFlag(e, "IsStatic");
    entry->hideIfUnused = ReadFlag(e, "HideIfUnused");
    entry->paramsText = ReadText(e, "Params");
    entry->params.Parse(entry->paramsText);
    entry->imageSet.Parse(ReadText(e, "ImageSet"), true);
    entry->fromIdx = script::ReadInt(e, "FromIdx", -1);
    entry->toIdx = script::ReadInt(e, "ToIdx", -1);

    // Both positions are given here, at the moment of adding, so they follow the final order.
    // After a first list of 5 entries, the first entry of a second list gets listPosition 0 and
    // runningIndex 5.
    auto append = [&](std::unique_ptr<ItemListEntry> made) {
      made->listPosition = static_cast<int32_t>(list->entries.size());
      made->runningIndex = ++running;
      list->entries.push_back(std::move(made));
    };
    // Without a valid range the row gives one entry under its plain name. FromIdx 3 with no ToIdx
    // also lands here, since -1 is below 3. Equal bounds are a run of one and do get a numbered
    // name.
    if (entry->fromIdx < 0 || entry->toIdx < entry->fromIdx) {
      append(std::move(entry));
      return;
    }
    int32_t last = entry->toIdx;
    // A run from 1 to 20000 is cut at 10000, which leaves exactly 10000 entries; a run from 1 to
    // 10000 passes whole.
    if (static_cast<int64_t>(last) - entry->fromIdx >= kMaxRunLength) {
      last = entry->fromIdx + kMaxRunLength - 1;
      LOG(MSG_BADDATA) << "Item list " << name << ": the run of " << itemName << " from " << entry->fromIdx << " to "
                       << entry->toIdx << " is cut at " << last << AtRow();
    }
    // The copy for the next round must be made before append moves the entry away. For 3 to 5 this
    // makes two copies and three entries. Leaving the loop when no copy was made, rather than by
    // comparing j after the increment, keeps j from being raised past last.
    for (int32_t j = entry->fromIdx;; ++j) {
      auto next = j < last ? std::make_unique<ItemListEntry>(*entry) : nullptr;
      // Built from the row's own item name, not from the copied entry's, so numbers don't pile up
      // from one round to the next.
      entry->item = IndexedName(itemName, j, -1);
      append(std::move(entry));
      if (!next) break;
      entry = std::move(next);
    }
  });
}

// ---- item groups

std::u16string ItemGroupInfo::GetCountText(int32_t count, std::string_view fallback) const {
  // Missing texts fall downwards only: a count of 5 without a plural takes the singular, then the
  // zero text. A count of 1 never takes the plural, and 0 or less goes straight to the zero text.
  // The last resort is returned without the number.
  const std::string number = std::to_string(count);
  if (count > 1 && !plural.empty()) return lang::LocalizeParam(plural, number);
  if (count > 0 && !singular.empty()) return lang::LocalizeParam(singular, number);
  if (!zero.empty()) return lang::LocalizeParam(zero, number);
  return util::ToWide(fallback.empty() ? std::string_view(name) : fallback);
}

ItemGroupData::ItemGroupData() : DesignTable("infos/groups.lua", "Groups") {
  Load();
  CloseState();
}

ItemGroupData* ItemGroupData::Instance() { return InstanceOf<ItemGroupData>(); }

void ItemGroupData::Load() {
  GetRecords().DeleteAll();
  // Here each row makes a record of its own; rows aren't joined by name as in the item lists.
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto* group = new ItemGroupInfo;
    group->name = ReadText(e, "Name");
    group->description = ReadText(e, "Description");
    group->singular = ReadText(e, "Singular");
    group->plural = ReadText(e, "Plural");
    group->zero = ReadText(e, "Zero");
    const std::string name = group->name;
    Accept(name, group);
  });
}

// ---- inventory groups

bool InventoryGroupInfo::Accepts(const ItemInfo* item) const {
  // An empty list sets no condition, so a group with both lists empty accepts every item that has
  // a record. A name on both lists shuts out every item.
  if (!item) return false;
  for (const std::string& name : whiteList)
    if (!item->IsInGroup(name)) return false;
  for (const std::string& name : blackList)
    if (item->IsInGroup(name)) return false;
  return true;
}

InventoryGroupData::InventoryGroupData() : DesignTable("infos/inventory_groups.lua", "InventoryGroups") {
  Load();
  CloseState();
}

InventoryGroupData* InventoryGroupData::Instance() { return InstanceOf<InventoryGroupData>(); }

void InventoryGroupData::Load() { LoadByEntries(); }

void InventoryGroupData::ReadEntry(const script::LuaObject& e) {
  auto* group = new InventoryGroupInfo;
  group->name = ReadText(e, "Name");
  // Commas, semicolons and bars all separate names, so "a,b;c" gives three.
  group->whiteList = SplitList(ReadText(e, "WhiteList"), ",;|");
  group->blackList = SplitList(ReadText(e, "BlackList"), ",;|");
  const std::string name = group->name;
  Accept(name, group);
}

// ---- interactive items

InteractiveItemData::InteractiveItemData() : DesignTable("infos/interactive_items.lua", "InteractiveItems") {
  Load();
  CloseState();
}

InteractiveItemData* InteractiveItemData::Instance() { return InstanceOf<InteractiveItemData>(); }

void InteractiveItemData::Load() { LoadByEntries(); }

void InteractiveItemData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  if (name.empty()) return;
  // Rows of one item collect in a single set in file order, and that order is the priority in
  // which FindActive tries them.
  InteractiveItemSet* set = Find(name);
  if (!set) {
    set = new InteractiveItemSet;
    set->name = name;
    if (!Accept(name, set)) return;
  }
  auto use = std::make_unique<InteractiveItemEntry>();
  use->icon = ReadText(e, "Icon");
  use->type = ReadText(e, "Type");
  use->action = ReadText(e, "Action");
  use->minigame = ReadText(e, "Minigame");
  use->unlockKeyword = ReadText(e, "UnlockKeyword");
  use->doneKeyword = ReadText(e, "DoneKeyword");
  set->uses.push_back(std::move(use));
}

// Since finished uses are skipped, rows can form a sequence: once the first row's DoneKeyword
// holds, the second is returned as soon as it is unlocked. Null means no such item or no use open
// now. The result points into the table, which keeps ownership.
const InteractiveItemEntry* InteractiveItemData::FindActive(std::string_view item, std::string_view type) const {
  const InteractiveItemSet* set = Find(item);
  if (!set) return nullptr;
  HOMGameRMS* store = HOMGameRMS::Instance();
  for (const auto& use : set->uses) {
    if (!type.empty() && !EqualsNoCase(use->type, type)) continue;
    // A row with neither a kind of use nor what it runs only carries a
    // game's own fields (where the item is wanted, when its slot shakes):
    // taken as a use it would stand in the way of picking the item up.
    if (use->type.empty() && use->action.empty() && use->minigame.empty()) continue;
    // Without a store no keyword can be tested, so the first fitting use is returned even if it
    // names an UnlockKeyword.
    if (!store) return use.get();
    // An empty UnlockKeyword means open from the start, and an empty DoneKeyword means never
    // finished; neither is passed on to the store.
    const bool unlocked = use->unlockKeyword.empty() || store->TestKeywords(use->unlockKeyword, false, nullptr);
    const bool done = !use->doneKeyword.empty() && store->TestKeywords(use->doneKeyword, false, nullptr);
    if (unlocked && !done) return use.get();
  }
  return nullptr;
}

}  // namespace hom
