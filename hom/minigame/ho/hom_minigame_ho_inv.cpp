/*
 * Runs a hidden-object list in which finding an object can yield a result that must then be used
 * from the inventory. PrepareHeldList maps item names to their results; OnItemFound puts a result
 * into held, OnListDisplayed shows held as extra lines, and OnInventoryItemUsed takes it out
 * again. The list counts as solved only once held is empty too. Between Start and Stop the list is
 * subscribed to the inventory's use event and registered as running, which lets late transition
 * callbacks be ignored.
 */
#include "hom/minigame/ho/hom_minigame_ho_inv.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "core/param_set.h"
#include "core/utf.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/ho/hom_ho_hint_info.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

namespace {

// The lists that run: a flight's end reaches its list only while it lives.
std::set<const HOMMinigameHOInventory*>& Running() {
  static std::set<const HOMMinigameHOInventory*> running;
  return running;
}

void OnFlightDone(HOMItemTransition* transition, void* user) {
  (void)transition;
  auto* list = static_cast<HOMMinigameHOInventory*>(user);
  // The set is searched by address alone, so the pointer is not followed unless the list is still
  // registered. A flight that ends after Stop therefore updates nothing.
  if (list && Running().count(list)) list->UpdateUI();
}

void CombinationHint(HOMMinigameHO* minigame, const HOMRoom::HintRecord& record, std::unique_ptr<HOMGameItem>* out) {
  if (minigame) minigame->ApplyCombinationHint(record, out);
}

}  // namespace

HOMMinigameBase* HOMMinigameHOInventory::Create(HOMRoom* room) { return new HOMMinigameHOInventory(room); }

HOMMinigameHOInventory::~HOMMinigameHOInventory() {
  // Stop does the same two steps; repeating them here covers a list destroyed without it, and both
  // are harmless the second time.
  Running().erase(this);
  Unsubscribe();
}

void HOMMinigameHOInventory::ReadOptions() {
  HOMMinigameHO::ReadOptions();
  // A missing parameter reads as -1 and leaves ordering off, as does an explicit 0.
  ordered = GetParamFloat("ordered", -1.0f) > 0.0f;
}

// ---- the held list

void HOMMinigameHOInventory::PrepareHeldList() {
  infos.DeleteAll();
  ItemData* records = ItemData::Instance();
  if (!itemList || !records) return;
  int32_t found = 0;
  int32_t index = 0;
  for (const auto& row : itemList->entries) {
    // The index advances for null and unknown rows as well, so order is the row's position in the
    // item list.
    const int32_t order = index++;
    if (!row) continue;
    const ItemInfo* record = records->Find(row->item);
    // The first record stored under a name wins; a later row with that name is passed over
    // together with its own result.
    if (!record || infos.Find(record->name)) continue;
    auto* info = new InvItemInfo{record, nullptr, order};
    infos.Insert(record->name, info);
    // The result's name is text whether it is quoted or not.
    num::ParamSet texts;
    texts.ParseAsStrings(row->paramsText);
    std::string resultName = texts.GetString("found");
    // The row's "found" parameter takes precedence over the record's addInventory; with neither,
    // the object has no result and nothing is held for it.
    if (resultName.empty()) resultName = record->addInventory;
    if (resultName.empty()) continue;
    const ItemInfo* result = records->Find(resultName);
    if (!result) {
      LOG(MSG_BADDATA) << resultName << " entry doesn't exist!";
      continue;
    }
    info->result = result;
    // The result gets its own record, so its held line can be looked up by name, and it shares the
    // order of the row that yields it.
    if (!infos.Find(result->name)) infos.Insert(result->name, new InvItemInfo{result, nullptr, order});
    ++found;
  }
  if (!displayRecords && !items.empty())
    displayRecords = std::make_unique<std::vector<HOListEntry>>(items.size() + static_cast<size_t>(found));
}

void HOMMinigameHOInventory::Start() {
  // The table is filled before the base start, so that finds and list updates from then on can
  // look up results.
  PrepareHeldList();
  HOMMinigameHO::Start();
  Running().insert(this);
  UpdateUI();
  // Uses are reported by the player's own inventory, never by a strip it
  // redirects to while a minigame shows one.
  if (HOMInventory* inventory = HOMInventory::Instance()) {
    usedEvents_ = inventory->GetRoot();
    usedEvents_->events[HOMInventory::kUsed].Subscribe(this, &HOMMinigameHOInventory::OnUsed, 0);
  }
}

void HOMMinigameHOInventory::Unsubscribe() {
  if (!usedEvents_) return;
  // The event queues the change when it fires at this moment.
  HOMInventory* inventory = HOMInventory::Instance();
  // The stored root is compared with the current one before it is used, so a root that is no
  // longer the inventory's is not touched.
  if (inventory && inventory->GetRoot() == usedEvents_) usedEvents_->events[HOMInventory::kUsed].Unsubscribe(this);
  usedEvents_ = nullptr;
}

void HOMMinigameHOInventory::Stop() {
  HOMMinigameHO::Stop();
  held.clear();
  Running().erase(this);
  Unsubscribe();
}

void HOMMinigameHOInventory::OnUsed(const ItemInfo* record, void* owner, intptr_t value) {
  (void)value;
  if (owner) static_cast<HOMMinigameHOInventory*>(owner)->OnInventoryItemUsed(record);
}

void HOMMinigameHOInventory::OnInventoryItemUsed(const ItemInfo* record) {
  if (!record) return;
  // One use marks at most one unfound entry, so duplicates of a record need one use each.
  for (const auto& entry : items)
    if (!entry->found && entry->record == record) {
      entry->found = true;
      break;
    }
  const auto at = std::find(held.begin(), held.end(), record);
  if (at != held.end()) {
    bool stays = false;
    if (ChecksReuse())
      if (HOMInventory* inventory = HOMInventory::Instance())
        if (const InventoryEntry* entry = inventory->FindEntry(record->name))
          stays = entry->useCount + 1 < record->reuseQuantity;
    if (!stays) held.erase(at);
  }
  UpdateUI();
}

bool HOMMinigameHOInventory::OwnsItem(const ItemInfo* record) const {
  return record && std::find(held.begin(), held.end(), record) != held.end();
}

// ---- finds and their results

void HOMMinigameHOInventory::OnItemFound(HOMItem* item, HO_GROUP* group) {
  HOMMinigameHO::OnItemFound(item, group);
  // A forced find adds no result to held, so it leaves nothing more to use.
  if (forced || !item || !item->Info || !room) return;
  const InvItemInfo* info = infos.Find(item->Info->name);
  if (info && info->result) held.push_back(info->result);
  // The held line shows once the result's flight is over.
  std::vector<HOMItemTransition*> flights;
  if (HOMItemTransitionManager::Instance().FindActive(item, nullptr, nullptr, &flights))
    for (HOMItemTransition* flight : flights) OnFoundTransitionStarted(flight);
}

std::string HOMMinigameHOInventory::GetItemFoundTransition(HOMItem* item, HO_GROUP* group) {
  (void)group;
  const InvItemInfo* info = item && item->Info ? infos.Find(item->Info->name) : nullptr;
  // The result's name is appended in brackets: transition "fly" with result "key" gives
  // "fly[key]".
  if (info && info->result) return GetFoundTransition() + "[" + info->result->name + "]";
  return GetFoundTransition();
}

void HOMMinigameHOInventory::OnFoundTransitionStarted(HOMItemTransition* transition) {
  if (!transition) return;
  transition->doneCallback = &OnFlightDone;
  transition->doneUserData = this;
}

void HOMMinigameHOInventory::OnListDisplayed(int32_t& count) {
  if (!displayRecords || count < 0) return;
  // Held lines follow the count entries already filled: count 3 with 2 held needs 5 records,
  // writes indexes 3 and 4 and leaves count at 5. Resizing comes before references into the vector
  // are taken, since it can move the records.
  if (displayRecords->size() < static_cast<size_t>(count) + held.size())
    displayRecords->resize(static_cast<size_t>(count) + held.size());
  std::vector<HOListEntry>& records = *displayRecords;
  for (const ItemInfo* record : held) {
    const InvItemInfo* info = record ? infos.Find(record->name) : nullptr;
    HOListEntry& line = records[static_cast<size_t>(count)];
    // The slot may still carry a line from an earlier display. A held record without an info stays
    // blank but is counted.
    line.Clear();
    if (info) {
      line.name = info->item->name;
      line.text = util::ToWide(info->item->name);
      line.kind = HOListEntry::kItem;
      line.ref = &info->item->name;
    }
    ++count;
  }
  if (!ordered) return;
  const auto orderOf = [this](const HOListEntry& line) {
    const InvItemInfo* info = line.name.empty() ? nullptr : infos.Find(line.name);
    return info ? info->order : -1;
  };
  std::stable_sort(records.begin(), records.begin() + count, [&](const HOListEntry& a, const HOListEntry& b) {
    const int32_t oa = orderOf(a), ob = orderOf(b);
    return oa >= 0 && ob >= 0 && oa < ob;
  });
}

// ---- the end

bool HOMMinigameHOInventory::IsSolved() { return held.empty() && HOMMinigameHO::IsSolved(); }

void HOMMinigameHOInventory::Solve() {
  HOMMinigameHO::Solve();
  if (HOMDragItem* cursor = HOMDragItem::Instance()) cursor->Release(true, true);
  // Held must end up empty, or IsSolved would go on answering false after the list was solved.
  held.clear();
}

// ---- hints

void HOMMinigameHOInventory::CollectHintCandidates(HintList& list) {
  HOMMinigameHO::CollectHintCandidates(list);
  AddInventoryHints(list, room);
}

void HOMMinigameHOInventory::AddSlaveHints(HintList& list, HOMRoom* where) {
  HOMMinigameHO::AddSlaveHints(list, where);
  AddInventoryHints(list, where);
}

void HOMMinigameHOInventory::AddInventoryHints(HintList& list, HOMRoom* where) {
  if (!where) return;
  for (const ItemInfo* record : held) {
    std::vector<HOMRoom::HintRecord> records;
    where->FindCombinationForHeld(record, &records);
    // Each hint carries this list and a callback that leads back to the virtual
    // ApplyCombinationHint when the hint is carried out.
    for (const HOMRoom::HintRecord& hint : records)
      list.push_back(std::make_unique<HOHintInfoCombi>(hint, this, &CombinationHint));
  }
}

void HOMMinigameHOInventory::ApplyCombinationHint(const HOMRoom::HintRecord& record,
                                                  std::unique_ptr<HOMGameItem>* out) {
  // A record without a held item is an ordinary combination and goes to the base. For a held one,
  // out is left unfilled because the hint is shown directly.
  if (!record.held) {
    HOMMinigameHO::ApplyCombinationHint(record, out);
    return;
  }
  HintInventoryCombination(record.held, record.first ? record.first : record.second);
}

void HOMMinigameHOInventory::HintInventoryCombination(const ItemInfo* heldItem, HOMItem* item) {
  // The two halves are independent: the room hint needs a target object, the scroll needs only the
  // UI and the held record.
  if (room && item) room->HintItem(item, 0);
  if (ui && heldItem) ui->ScrollToItem(heldItem->name);
}

}  // namespace hom
