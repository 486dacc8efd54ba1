/*
 * Keeps the items the player owns as entries and moves them between containers, groups and the
 * cursor. Inventories form families: the root owns the entries, and a child that mirrors it holds
 * only copies of the pointers, so operations such as using and moving are handed up to the root. A
 * change edits the entry first, then calls the entry hook and Relayout, and last fires the
 * inventory's own event followed by the registry-wide one. Entries point at their container, while
 * open_ is the path of containers the player has opened.
 */
#include "hom/progress/hom_inventory.h"

#include <algorithm>
#include <cstdint>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// Raw pointers to the living inventories; the constructor enters each one and the destructor takes
// it out again.
struct Registry {
  std::vector<HOMInventory*> inventories;
  HOMInventory::RegistryEvent events[5];
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// An empty name, an unknown name and a missing item table all give null, which callers treat as
// "no such item".
const ItemInfo* FindItemRecord(std::string_view name) {
  if (name.empty()) return nullptr;
  ItemData* items = ItemData::Instance();
  return items ? items->Find(name) : nullptr;
}

// Without a policy object, containers may not go into containers.
bool ContainersNest() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->AllowsContainersInContainers();
}

// Whether the entry lies inside the container, at any depth. The walk up is
// bounded by the number of entries, so a loop in damaged data ends it.
bool LiesIn(const InventoryEntry* entry, const InventoryEntry* container, size_t limit) {
  for (const InventoryEntry* at = entry ? entry->container : nullptr; at && limit > 0; at = at->container, --limit)
    if (at == container) return true;
  return false;
}

}  // namespace

// ------------------------------------------------------------------ entry

const std::string& InventoryEntry::GetName() const {
  // A static empty string, because the method returns a reference that must outlive the call.
  static const std::string kNone;
  return item ? item->name : kNone;
}

bool InventoryEntry::IsContainer() const { return item && item->containerSize > 0; }

// An item collected in parts is complete at its full quantity, a multi item from its first unit:
// with maxQuantity 3, a count of 2 is incomplete for the former and complete for the latter.
bool InventoryEntry::IsComplete() const {
  return item && count >= 1 && (count >= item->maxQuantity || item->isMultiItem);
}

int32_t InventoryEntry::GetCapacity() const {
  if (!item) return 0;
  // A container still missing parts holds nothing yet.
  if (item->maxQuantity >= 2 && count < item->maxQuantity && !item->isMultiItem) return 0;
  // Units add up: a multi item with containerSize 4 and a count of 3 has room for 12. The product
  // is taken in 64 bits so that it cannot overflow before it is clamped.
  const int64_t capacity = static_cast<int64_t>(item->containerSize) * count;
  return static_cast<int32_t>(std::clamp<int64_t>(capacity, 0, INT32_MAX));
}

// -------------------------------------------------------------- lifetime

HOMInventory::HOMInventory(bool writeAsLua, HOMInventory* parent) : writeAsLua_(writeAsLua) {
  TheRegistry().inventories.push_back(this);
  if (parent) parent->AttachChild(this);
}

HOMInventory::~HOMInventory() {
  Clear(true);
  // Walks a copy, since DetachChild erases from children_. The children are emptied and detached
  // but not deleted; they belong to someone else.
  for (HOMInventory* child : std::vector<HOMInventory*>(children_)) {
    child->Clear(true);
    DetachChild(child);
  }
  if (parent_) parent_->DetachChild(this);
  std::vector<HOMInventory*>& all = TheRegistry().inventories;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

HOMInventory& HOMInventory::GetDefault() {
  // Makes the registry before the static inventory. Statics are destroyed in reverse order, so the
  // registry still exists when the inventory's destructor removes itself from it.
  TheRegistry();
  static HOMInventory inventory(false, nullptr);
  return inventory;
}

void HOMInventory::ResetDefault() {
  HOMInventory& inventory = GetDefault();
  inventory.Clear(true);
  inventory.readAsLua_ = false;
}

const std::vector<HOMInventory*>& HOMInventory::GetAll() { return TheRegistry().inventories; }

// An index out of range gets the nearest event: 7 gives the last one, -1 the first.
HOMInventory::RegistryEvent& HOMInventory::GetRegistryEvent(int32_t index) {
  return TheRegistry().events[std::clamp(index, 0, 4)];
}

// Picks the inventory the game works with: the root of the current profile's family, or the child
// it redirects to. Without a profile or a profile inventory it is the default one.
HOMInventory* HOMInventory::Instance() {
  HOMInventory* inventory = nullptr;
  if (ProfileInfo* profile = HOMProfileData::Instance().GetCurrent()) inventory = profile->GetInventory();
  if (!inventory) return &GetDefault();
  HOMInventory* root = inventory->GetRoot();
  return root->redirect_ ? root->redirect_ : root;
}

void HOMInventory::DeleteEntries() {
  // A mirror's entries belong to the root and must not be deleted here. Only entries_ owns;
  // normal_ and static_ are just emptied.
  if (!mirroring_)
    for (InventoryEntry* entry : entries_) delete entry;
  entries_.clear();
  normal_.clear();
  static_.clear();
}

void HOMInventory::Clear(bool full) {
  // The path of open containers points into the entries, so it is emptied before they are deleted.
  open_.clear();
  group_.clear();
  groupInfo_ = nullptr;
  DeleteEntries();
  if (full) {
    // The buttons outlive this call, so their handlers are taken off before the list forgets them.
    // A partial clear keeps buttons and slot bindings and only empties the slots.
    for (GroupButton& button : groupButtons_)
      if (button.button) button.button->SetEventHandler(ui::UIWidget::kEventLmbRelease, ui::UIWidget::EventHandler());
    groupButtons_.clear();
    UnbindSlots();
  } else {
    for (int32_t i = 0; i < slotCount_; ++i) slots_[i].ClearEntry();
  }
  reserved_.clear();
}

// --------------------------------------------------------------- families

HOMInventory* HOMInventory::GetRoot() {
  HOMInventory* root = this;
  // The family is a tree: a bounded walk still ends on damaged links.
  for (size_t n = TheRegistry().inventories.size(); root->parent_ && n > 0; --n) root = root->parent_;
  return root;
}

void HOMInventory::AttachChild(HOMInventory* child) {
  // Null, the inventory itself and a child already attached are ignored. A child has one parent at
  // a time, so it leaves its old one below.
  if (!child || child == this || std::find(children_.begin(), children_.end(), child) != children_.end()) return;
  if (child->parent_) child->parent_->DetachChild(child);
  child->parent_ = this;
  children_.push_back(child);
}

void HOMInventory::DetachChild(HOMInventory* child) {
  if (!child) return;
  // Instance must not go on handing out a child that has left the family.
  if (redirect_ == child) redirect_ = nullptr;
  if (child->parent_ == this) {
    child->parent_ = nullptr;
    // A mirror shares the root's entries: once detached it holds none.
    if (child->mirroring_) {
      child->entries_.clear();
      child->normal_.clear();
      child->static_.clear();
      child->open_.clear();
      child->mirroring_ = false;
    }
  }
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// Null or the root itself ends the redirection. A child is accepted only when it hangs directly
// under the root; for others the current setting stays.
void HOMInventory::SetRedirect(HOMInventory* child) {
  HOMInventory* root = GetRoot();
  if (!child || child == root) {
    root->redirect_ = nullptr;
    return;
  }
  if (std::find(root->children_.begin(), root->children_.end(), child) != root->children_.end())
    root->redirect_ = child;
}

// Turns this child into a mirror of the root. Its own entries are deleted only the first time,
// because from then on the list holds the root's. The list is a copy, so entries the root adds
// later show up only after another call.
void HOMInventory::SyncRedirect() {
  if (!parent_) return;
  if (!mirroring_) DeleteEntries();
  mirroring_ = true;
  HOMInventory* root = GetRoot();
  entries_ = root->entries_;
}

void HOMInventory::SetSlotsState(bool enabled, bool immediate) {
  for (HOMInventory* child : children_) child->SetSlotsState(enabled, immediate);
}

// ----------------------------------------------------------------- lookups

InventoryEntry* HOMInventory::FindEntry(const std::string& name) const {
  // Searches this inventory's own list without regard to case and returns the first match. An
  // entry it returns has an item, which callers such as AddItem rely on.
  for (InventoryEntry* entry : entries_)
    if (entry->item && util::EqualsNoCase(entry->item->name, name)) return entry;
  return nullptr;
}

// An entry can remain with a count of 0 after its last unit was used, so without needCount a
// used-up item still counts as present. needComplete matters only for items collected in several
// parts.
bool HOMInventory::HasItem(const std::string& name, bool needCount, bool needComplete) {
  const InventoryEntry* entry = GetRoot()->FindEntry(name);
  if (!entry) return false;
  if (needCount && entry->count <= 0) return false;
  if (needComplete && entry->item && entry->item->maxQuantity >= 2 && !entry->item->isMultiItem &&
      entry->count < entry->item->maxQuantity)
    return false;
  return true;
}

int32_t HOMInventory::GetCount(const std::string& name, bool spare) {
  const InventoryEntry* entry = FindEntry(name);
  if (!entry) return 0;
  if (!spare) return entry->count;
  // Spare units are those beyond the first, less one if some are still arriving: a multi item with
  // a count of 3 and one arriving has 1 spare. Other items have none.
  int32_t count = entry->item && entry->item->isMultiItem ? entry->count - 1 : 0;
  if (entry->arriving > 0) --count;
  return std::max(count, 0);
}

bool HOMInventory::CanAdd(const std::string& name) {
  const InventoryEntry* entry = GetRoot()->FindEntry(name);
  // An item without an entry can be added; whether its name exists in the data is not checked
  // here.
  return !entry || !entry->item || entry->count < entry->item->maxQuantity;
}

InventoryEntry* HOMInventory::GetEntry(int32_t index) const {
  return index >= 0 && index < GetEntryCount() ? entries_[static_cast<size_t>(index)] : nullptr;
}

bool HOMInventory::IsEntryCompleteAt(int32_t index) const {
  const InventoryEntry* entry = GetEntry(index);
  // Stricter than IsComplete: a multi item must have its full quantity too, and no unit may still
  // be on its way.
  return entry && entry->item && entry->count == entry->item->maxQuantity && entry->arriving == 0;
}

int32_t HOMInventory::FindUsableItems(HOMItem* roomItem, std::vector<InventoryEntry*>& list, bool mode4,
                                      bool shownOnly) {
  // Appends to the list without emptying it and returns only the number added. The combination is
  // asked for with kCombineTest, to learn whether the item would work on the room item.
  if (!roomItem || !roomItem->Info || !roomItem->Room) return 0;
  const uint32_t mode = mode4 ? kCombineTest : kCombineTest | kCombineAnyEntry;
  int32_t added = 0;
  for (InventoryEntry* entry : entries_) {
    // IsComplete comes first because it also rules out entries without an item, which the later
    // tests read.
    if (!entry->IsComplete() || entry->IsContainer() || entry->item == roomItem->Info) continue;
    if (shownOnly && (entry->held || entry->arriving > 0 || entry->item->hideInventory)) continue;
    if (!TryUseItemOn(entry->item, roomItem, roomItem->Room, mode)) continue;
    list.push_back(entry);
    ++added;
  }
  return added;
}

// Counts entries, not units, and skips used-up ones. A box with a key and a bag of two different
// coins gives 1 + 1 + 2 = 4. Anything but a container gives -1.
int32_t HOMInventory::GetContentCount(const InventoryEntry* entry) const {
  if (!entry || !entry->IsContainer()) return -1;
  // Containers in containers count their contents too; the depth is bounded
  // by the entries, so a loop in damaged data still ends.
  struct Counter {
    const std::vector<InventoryEntry*>& entries;
    int32_t Count(const InventoryEntry* box, size_t depth) const {
      if (depth > entries.size()) return 0;
      int32_t n = 0;
      for (const InventoryEntry* e : entries) {
        if (e->container != box || e->count < 1) continue;
        ++n;
        if (e->IsContainer()) n += Count(e, depth + 1);
      }
      return n;
    }
  };
  return Counter{entries_}.Count(entry, 0);
}

// ------------------------------------------------------------------ adding

void HOMInventory::CountArriving(InventoryEntry& entry) {
  // The held unit cannot be arriving as well, so with a count of 2 at most one unit may be
  // arriving while the entry is held.
  const int32_t limit = entry.held ? entry.count - 1 : entry.count;
  if (entry.arriving < limit) ++entry.arriving;
}

// The shared end of both ways to add. The checkpoint event is posted only once the item has its
// full quantity, so of an item in three parts the third one triggers it.
void HOMInventory::AfterAdd(InventoryEntry* entry, const ItemInfo* item, const std::string& name) {
  if (entry->count >= item->maxQuantity) HOMProgressHooks::Get().PostCheckpointEvent("invitem", item->name);
  OnEntryAdded(entry);
  Relayout(false, true);
  events[kAdded].Fire(item);
  GetRegistryEvent(0).Fire(this, item);
  RevealItem(name);
}

bool HOMInventory::AddItem(const std::string& name, bool immediate, int32_t amount) {
  // Adding climbs to the root, the owner of the entries. A mirror without a parent refuses, since
  // it must not change a list it does not own.
  if (parent_) return parent_->AddItem(name, immediate, amount);
  if (mirroring_) return false;
  if (InventoryEntry* entry = FindEntry(name)) {
    const ItemInfo* item = entry->item;
    if (entry->count >= item->maxQuantity) {
      LOG(MSG_ERROR) << "Unable to add new Item " << name << ". Already full!";
      return false;
    }
    entry->count += amount;
    if (!immediate) CountArriving(*entry);
    AfterAdd(entry, item, name);
    return true;
  }
  const ItemInfo* item = FindItemRecord(name);
  if (!item) {
    LOG(MSG_ERROR) << "Unable to add new Item " << name << ". Does not exist in data!";
    return false;
  }
  auto* entry = new InventoryEntry;
  entry->item = item;
  entry->count = amount;
  if (!immediate) CountArriving(*entry);
  // An item some reserved slot is waiting for by name becomes a static entry.
  for (const InventorySlot* slot : reserved_)
    if (util::EqualsNoCase(slot->reservedName, item->name)) entry->isStatic = true;
  // A new item goes into the open container if there is room and nesting is allowed. The entry
  // joins entries_ only afterwards, so the content count does not include it yet.
  if (InventoryEntry* open = GetOpenContainer()) {
    const bool nests = !entry->IsContainer() || ContainersNest();
    if (nests && GetContentCount(open) < open->GetCapacity()) entry->container = open;
  }
  entries_.push_back(entry);
  AfterAdd(entry, item, name);
  return true;
}

// Exchanges the record inside the existing entry, so the entry keeps its place in the list and its
// container. The amount is capped: 5 of an item with maxQuantity 3 gives 3. Unlike AfterAdd, this
// posts no checkpoint event.
bool HOMInventory::ReplaceItem(const std::string& oldName, const std::string& newName, int32_t amount) {
  if (parent_) return parent_->ReplaceItem(oldName, newName, amount);
  if (mirroring_) return false;
  InventoryEntry* entry = FindEntry(oldName);
  const ItemInfo* item = FindItemRecord(newName);
  if (!entry || !item) return false;
  entry->item = item;
  entry->count = std::min(amount, item->maxQuantity);
  OnEntryAdded(entry);
  Relayout(false, true);
  events[kAdded].Fire(item);
  GetRegistryEvent(0).Fire(this, item);
  RevealItem(newName);
  return true;
}

// ------------------------------------------------------------------- using

bool HOMInventory::UseItem(const std::string& name, bool consumeAll, bool useUp) {
  // Returns true when nothing is left of the item, false when it is unknown, has uses left or has
  // units left.
  HOMInventory* root = GetRoot();
  if (root != this) return root->UseItem(name, consumeAll, useUp);
  InventoryEntry* entry = FindEntry(name);
  if (!entry || !entry->item) return false;
  if (entry->temporary) {
    // A real use of a temporarily removed item makes the removal final.
    entry->temporary.reset();
    return true;
  }
  // Already used up: the answer is true, but no event is fired a second time.
  if (entry->count <= 0) return true;
  const ItemInfo* item = entry->item;
  auto takeUnit = [&] {
    // Only a multi item gives up a single unit; for others one use takes the whole count.
    entry->count = (consumeAll || !item->isMultiItem) ? 0 : entry->count - 1;
    entry->held = false;
  };
  if (item->reuseQuantity < 2) {
    takeUnit();
  } else {
    // With a reuseQuantity of 3, the first two uses return false and only raise useCount; the
    // third resets it and takes a unit. useUp skips straight to that last use.
    entry->useCount = useUp ? item->reuseQuantity : entry->useCount + 1;
    if (entry->useCount < item->reuseQuantity) return false;
    entry->useCount = 0;
    takeUnit();
  }
  // A temporary removal never reaches the saved record: saving now would
  // write the unit as gone (the save's restore runs before the removal is
  // recorded), and would end the removal at once.
  if (GetSaveLevel() >= 4 && !removingTemporarily_)
    if (HOMGameRMS* store = HOMGameRMS::Instance()) store->Save();
  // The contents move out before the used-up container is removed, so they are not left inside it.
  if (entry->count < 1) EmptyContainer(entry, nullptr, false);
  OnEntryRemoved(entry);
  Relayout(false, false);
  events[kUsed].Fire(item);
  GetRegistryEvent(1).Fire(this, item);
  // Reads the entry after the hooks and events have run, so none of these may delete it.
  return entry->count < 1;
}

bool HOMInventory::RemoveTemporarily(const std::string& name, bool consumeAll) {
  HOMInventory* root = GetRoot();
  if (root != this) return root->RemoveTemporarily(name, consumeAll);
  InventoryEntry* entry = FindEntry(name);
  if (!entry || !entry->item) return false;
  // A record left from an earlier removal must go first, or UseItem would take this call as the
  // real use that makes it final.
  entry->temporary.reset();
  const int32_t count = entry->count, uses = entry->useCount;
  removingTemporarily_ = true;
  const bool result = UseItem(name, consumeAll, false);
  removingTemporarily_ = false;
  // Records the changes, not the old values: going from 3 units to 2 stores -1. This has to follow
  // UseItem, which drops any record it finds.
  entry->temporary.emplace(entry->count - count, entry->useCount - uses);
  return result;
}

void HOMInventory::RestoreTemporary() {
  HOMInventory* root = GetRoot();
  if (root != this) return root->RestoreTemporary();
  for (InventoryEntry* entry : entries_) {
    if (!entry->temporary) continue;
    // Subtracting the stored change keeps what happened meanwhile: 1 unit removed (-1), then 1
    // added, gives 1 - (-1) = 2. The result is kept from going below zero.
    entry->count = std::max(0, entry->count - entry->temporary->first);
    entry->useCount = std::max(0, entry->useCount - entry->temporary->second);
    entry->temporary.reset();
  }
  // The layout is only marked as due, here and in the direct children, rather than done at once.
  relayoutPending_ = true;
  for (HOMInventory* child : children_) child->relayoutPending_ = true;
}

bool HOMInventory::ShowItem(const std::string& name) {
  HOMInventory* root = GetRoot();
  InventoryEntry* entry = root->FindEntry(name);
  if (!entry) return false;
  entry->held = false;
  root->Relayout(false, false);
  return true;
}

void HOMInventory::SetHeld(const ItemInfo* item, bool held) {
  InventoryEntry* entry = item ? FindEntry(item->name) : nullptr;
  if (!entry) return;
  entry->held = held;
  Relayout(false, true);
}

void HOMInventory::SetArrival(const std::string& name, bool arrived, bool all) {
  InventoryEntry* entry = FindEntry(name);
  // An arrival needs a unit on its way, and a new departure is accepted only while none is. Other
  // calls change nothing.
  if (!entry || (entry->arriving > 0) != arrived) return;
  if (arrived && all) entry->arriving = 0;
  else if (arrived) --entry->arriving;
  else CountArriving(*entry);
  Relayout(false, true);
}

// -------------------------------------------------------------- containers

bool HOMInventory::MoveToContainer(InventoryEntry* entry, InventoryEntry* target, bool relayout) {
  HOMInventory* root = GetRoot();
  if (root != this) return root->MoveToContainer(entry, target, relayout);
  if (!entry || entry == target) return false;
  InventoryEntry* open = GetOpenContainer();
  // A target other than the present container moves the entry there, with null for the top level.
  // Naming the container it is already in takes the entry out, one level up.
  if (target != entry->container) {
    if (entry->IsContainer() && !ContainersNest()) return false;
    if (target) {
      if (!target->IsContainer()) return false;
      // Nothing goes into what it holds.
      if (LiesIn(target, entry, entries_.size())) return false;
      int32_t needed = GetContentCount(target);
      if (entry->IsContainer()) needed += GetContentCount(entry) + 1;
      // The content count is taken before the move: with a capacity of 4, a plain item still goes
      // in beside three others but not beside four.
      if (needed >= target->GetCapacity()) return false;
    }
    InventoryEntry* old = entry->container;
    entry->container = target;
    // The layout is refreshed only when the open container gained or lost the entry.
    if (open && (old == open || target == open)) Relayout(false, relayout);
    return true;
  }
  if (!target) return true;
  entry->container = target->container;
  Relayout(false, relayout);
  return true;
}

bool HOMInventory::MoveNamedToContainer(const std::string& name, InventoryEntry* target, bool relayout) {
  // An unknown name gives a null entry, which MoveToContainer refuses.
  return MoveToContainer(GetRoot()->FindEntry(name), target, relayout);
}

// Moves the direct contents up into whatever holds the container, or to the top level. Containers
// among them keep their own contents. The moved entries are appended to the optional list.
void HOMInventory::EmptyContainer(InventoryEntry* entry, std::vector<InventoryEntry*>* moved, bool relayout) {
  HOMInventory* root = GetRoot();
  if (root != this) return root->EmptyContainer(entry, moved, relayout);
  if (!entry || !entry->IsContainer()) return;
  for (InventoryEntry* e : entries_) {
    if (e == entry || e->container != entry) continue;
    e->container = entry->container;
    if (moved) moved->push_back(e);
  }
  if (entry == GetOpenContainer()) Relayout(false, relayout);
}

int32_t HOMInventory::OpenContainer(InventoryEntry* entry, bool relayout) {
  // open_ works as a stack. A new container is pushed and gives 1; one already on the path cuts
  // the path back to it and gives -1, so opening A on the path A, B, C leaves only A. Null or the
  // container now open closes the innermost one, giving -1, or 0 when none is open.
  if (entry && entry != GetOpenContainer()) {
    if (!entry->IsContainer()) return 0;
    int32_t result = 1;
    auto found = std::find(open_.begin(), open_.end(), entry);
    if (found == open_.end()) {
      open_.push_back(entry);
      scroll_ = 0;
    } else {
      open_.erase(found + 1, open_.end());
      result = -1;
    }
    OnContainerChanged();
    Relayout(false, relayout);
    return result;
  }
  if (open_.empty()) return 0;
  open_.pop_back();
  scroll_ = 0;
  OnContainerChanged();
  Relayout(false, relayout);
  return -1;
}

int32_t HOMInventory::CloseContainer() { return OpenContainer(nullptr, true); }

// Drops the whole path in one step, so the change hook and the layout run once and not for each
// level.
void HOMInventory::CloseAllContainers(bool relayout) {
  if (open_.empty()) return;
  open_.clear();
  scroll_ = 0;
  OnContainerChanged();
  Relayout(false, relayout);
}

// ------------------------------------------------------------------ groups

void HOMInventory::SetGroup(const std::string& name, bool relayout, bool notify) {
  // The comparison must come before group_ is overwritten. It decides only about the hook; the
  // group and its record are set again even when the name is the same.
  const bool changed = !util::EqualsNoCase(name, group_);
  group_ = name;
  groupInfo_ = nullptr;
  if (!name.empty())
    if (InventoryGroupData* groups = InventoryGroupData::Instance()) groupInfo_ = groups->Find(name);
  if (notify && changed) OnGroupChanged();
  if (relayout) Relayout(false, true);
}

bool HOMInventory::PassesGroup(const ItemInfo* item) const {
  if (!item) return false;
  // A group with its own record decides by that record, one without by the groups the item lists.
  // With no group chosen, all items pass.
  if (groupInfo_) return groupInfo_->Accepts(item);
  if (!group_.empty()) return item->IsInGroup(group_);
  return true;
}

void HOMInventory::SelectGroupFor(const ItemInfo* item, bool announce) {
  if (!item || PassesGroup(item)) return;
  // A copy, because the attempts below overwrite group_ and the search may have to return to it.
  const std::string start = group_;
  // Tries a group silently, and calls the hook and the layout only when the item passes, so
  // rejected groups on the way are not announced.
  auto choose = [&](const std::string& name) {
    SetGroup(name, false, false);
    if (!PassesGroup(item)) return false;
    OnGroupChanged();
    Relayout(announce, true);
    return true;
  };
  for (const GroupButton& button : groupButtons_) {
    if (util::EqualsNoCase(button.group, start)) continue;
    if (choose(button.group)) return;
  }
  // The default group is the last resort after the buttons' groups, and is skipped if the search
  // began there.
  const std::string fallback = GetDefaultGroup();
  if (!util::EqualsNoCase(fallback, start) && choose(fallback)) return;
  // No group shows the item, so the first one is put back without notice.
  SetGroup(start, false, false);
}

}  // namespace hom
