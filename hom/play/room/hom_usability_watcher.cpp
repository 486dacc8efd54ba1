/*
 * Tracks whether items with prerequisites can be used right now and tells their rooms when that
 * answer changes. SetGameState binds a state and, if the state watches usability, subscribes to
 * the room cache, item registry, keyword store, inventory and minigame services. Their callbacks
 * either add and drop entries or just set bits in dirty_, and Update turns those bits into new
 * tests and OnItemHook calls. Release undoes the binding: it unsubscribes, then forgets the
 * entries and the pending bits.
 */
#include "hom/play/room/hom_usability_watcher.h"

#include <algorithm>

#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/data/prerequisite_data.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace hom {

namespace {

void WatchRoomLoaded(HOMRoom* room, void* owner, intptr_t) { static_cast<ItemUsabilityWatcher*>(owner)->AddRoom(room); }
void WatchRoomReleased(HOMRoom* room, void* owner, intptr_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->RemoveRoom(room);
}
void WatchItemGone(HOMItem* item, void* owner, intptr_t) { static_cast<ItemUsabilityWatcher*>(owner)->RemoveItem(item); }
void WatchMinigameActivated(HOMMinigameBase* minigame, void* owner, intptr_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->AttachMinigame(minigame);
}

// Without a prerequisite table nothing restricts an item, so it counts as usable.
bool IsUsable(HOMItem* item) {
  const PrerequisiteData* table = PrerequisiteData::Instance();
  return !table || table->CheckItem(item);
}

}  // namespace

void ItemUsabilityWatcher::OnInventoryChanged(void* owner) {
  static_cast<ItemUsabilityWatcher*>(owner)->RaiseDirty(kInventory);
}
void ItemUsabilityWatcher::OnKeywordChanged(void* owner, const char*, int32_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->RaiseDirty(kKeyword);
}
void ItemUsabilityWatcher::OnItemVisibilityChanged(HOMItem*, void* owner, intptr_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->RaiseDirty(kVisibility);
}
void ItemUsabilityWatcher::OnItemStateLoaded(HOMItem*, void* owner, intptr_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->RaiseDirty(kState);
}
void ItemUsabilityWatcher::OnItemDragEnded(HOMItem*, void* owner, intptr_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->RaiseDirty(kVolume);
}
void ItemUsabilityWatcher::OnMinigameGone(HOMMinigameBase* minigame, void* owner, intptr_t) {
  static_cast<ItemUsabilityWatcher*>(owner)->DetachMinigame(minigame);
}

ItemUsabilityWatcher& ItemUsabilityWatcher::Instance() {
  static ItemUsabilityWatcher watcher;
  return watcher;
}

ItemUsabilityWatcher::~ItemUsabilityWatcher() {
  if (subscribed_) Unsubscribe();
}

// A bit stands for a kind of condition, not for one key: a record with inventory and itemHidden
// set gives 1 | 8 = 9, and itemVisible together with itemHidden still gives 8. A result of 0 makes
// AddRoom leave the item out.
int32_t ItemUsabilityWatcher::ConditionsOf(const PrerequisiteInfo& p) {
  int32_t flags = 0;
  if (!p.inventory.empty()) flags |= kInventory;
  if (!p.mouseItem.empty()) flags |= kMouseItem;
  if (!p.keyword.empty()) flags |= kKeyword;
  if (!p.itemVisible.empty() || !p.itemHidden.empty()) flags |= kVisibility;
  if (!p.itemState.empty()) flags |= kState;
  if (!p.itemVolume.empty()) flags |= kVolume;
  return flags;
}

void ItemUsabilityWatcher::SetGameState(HOMGameState* state) {
  // Has to come before the assignment, or the old state's entries and subscription would carry
  // over to the new one. Binding the same state again keeps both and only drops the pending bits.
  if (state_ && state_ != state) Release(state_);
  state_ = state;
  dirty_ = 0;
  if (state && !subscribed_ && HOMStateServices::Get().WatchesItemUsability(state)) Subscribe();
}

void ItemUsabilityWatcher::Release(HOMGameState* state) {
  // A late call for a state that is no longer bound must not tear down the current state's watch.
  if (!state_ || state != state_) return;
  if (subscribed_) Unsubscribe();
  entries_.clear();
  dirty_ = 0;
  state_ = nullptr;
}

void ItemUsabilityWatcher::Subscribe() {
  HOMRoomCache& cache = HOMRoomCache::Instance();
  cache.loaded.Subscribe(this, &WatchRoomLoaded);
  cache.released.Subscribe(this, &WatchRoomReleased);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  items.GetEvent(HOMItemRegistry::kDestroyed).Subscribe(this, &WatchItemGone);
  items.GetEvent(HOMItemRegistry::kRemoved).Subscribe(this, &WatchItemGone);
  items.GetEvent(HOMItemRegistry::kVisibilityChanged).Subscribe(this, &OnItemVisibilityChanged);
  items.GetEvent(HOMItemRegistry::kStateLoaded).Subscribe(this, &OnItemStateLoaded);
  items.GetEvent(HOMItemRegistry::kDragEnd).Subscribe(this, &OnItemDragEnded);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->SubscribeKeywordNotify(this, &OnKeywordChanged, 0, true);
  HOMProgressHooks::Get().WatchInventory(this, &OnInventoryChanged);
  HOMMinigameServices::Get().WatchMinigames(this, &WatchMinigameActivated, &OnMinigameGone);
  // Subscribe does not test this flag itself; SetGameState does, which keeps the hooks from being
  // registered twice.
  subscribed_ = true;
}

void ItemUsabilityWatcher::Unsubscribe() {
  HOMRoomCache& cache = HOMRoomCache::Instance();
  cache.loaded.Unsubscribe(this);
  cache.released.Unsubscribe(this);
  HOMItemRegistry& items = HOMItemRegistry::Instance();
  // The same events as in Subscribe. One added there belongs here too, or the registry would keep
  // its hook after Release.
  for (HOMItemRegistry::Event e : {HOMItemRegistry::kDestroyed, HOMItemRegistry::kRemoved,
                                   HOMItemRegistry::kVisibilityChanged, HOMItemRegistry::kStateLoaded,
                                   HOMItemRegistry::kDragEnd})
    items.GetEvent(e).Unsubscribe(this);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->UnsubscribeKeywordNotify(this);
  HOMProgressHooks::Get().UnwatchInventory(this);
  HOMMinigameServices::Get().UnwatchMinigames(this);
  subscribed_ = false;
}

bool ItemUsabilityWatcher::Update() {
  if (dirty_ == 0) return false;
  bool changed = false;
  // A room's hook may load or release rooms: walk by index over what is
  // there when each entry's turn comes.
  for (size_t e = 0; e < entries_.size(); ++e) {
    // An entry's flags join those of its items, so one test rules out a whole room: with dirty_ at
    // 8, a room with flags 5 is skipped, while one with 12 goes on to the items that carry the 8.
    if ((entries_[e].flags & dirty_) == 0) continue;
    std::vector<ITEM_WATCH*> changes;
    for (ITEM_WATCH& w : entries_[e].items) {
      if ((w.flags & dirty_) == 0) continue;
      const bool usable = IsUsable(w.item);
      if (usable == w.usable) continue;
      w.usable = usable;
      // Points into the entry's own item list, so it holds only as long as that list is not
      // changed.
      changes.push_back(&w);
    }
    if (changes.empty()) continue;
    changed = true;
    WATCH_ENTRY& entry = entries_[e];
    if (entry.minigame) HOMMinigameServices::Get().RefreshMinigameUI(entry.minigame);
    if (entry.owner) entry.owner->OnItemHook(changes);
  }
  dirty_ = 0;
  return changed;
}

void ItemUsabilityWatcher::AddRoom(HOMRoom* room) {
  if (!room) return;
  // The load event and AttachMinigame can both bring the same room; the second call leaves the
  // entry and its stored answers as they are.
  for (const WATCH_ENTRY& e : entries_)
    if (e.owner == room) return;
  const PrerequisiteData* table = PrerequisiteData::Instance();
  if (!table) return;
  WATCH_ENTRY entry;
  entry.owner = room;
  const HOMRoom::ItemList& items = room->GetItems();
  for (size_t i = 0; i < items.Size(); ++i) {
    HOMItem* item = items.At(i);
    if (!item) continue;
    const PrerequisiteInfo* p = table->Find(item->GetName());
    if (!p) continue;
    const int32_t flags = ConditionsOf(*p);
    if (flags == 0) continue;
    entry.flags |= flags;
    // The present answer is stored as the starting point without a hook call; Update reports only
    // a later difference from it.
    entry.items.push_back({item, p, flags, table->CheckItem(item)});
  }
  if (!entry.items.empty()) entries_.push_back(std::move(entry));
}

void ItemUsabilityWatcher::RemoveRoom(HOMRoom* room) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const WATCH_ENTRY& e) { return e.owner == room; });
  if (it != entries_.end()) entries_.erase(it);
}

// The entry is found through the item's Room, so that field must still name the room that lists
// it. The entry's flags are not narrowed afterwards; a leftover bit only costs a walk that tests
// nothing.
void ItemUsabilityWatcher::RemoveItem(HOMItem* item) {
  if (!item) return;
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const WATCH_ENTRY& e) { return e.owner && e.owner == item->Room; });
  if (it == entries_.end()) return;
  auto w = std::find_if(it->items.begin(), it->items.end(), [&](const ITEM_WATCH& x) { return x.item == item; });
  if (w != it->items.end()) it->items.erase(w);
}

void ItemUsabilityWatcher::AttachMinigame(HOMMinigameBase* minigame) {
  HOMRoom* room = minigame ? HOMMinigameServices::Get().MinigameRoom(minigame) : nullptr;
  if (!room) return;
  // Lists the room if it is not there yet, so the minigame can be noted before the room's load
  // event has come. A room without watched items still gets no entry, and then the minigame is not
  // recorded.
  AddRoom(room);
  for (WATCH_ENTRY& e : entries_)
    if (e.owner == room) {
      e.minigame = minigame;
      return;
    }
}

void ItemUsabilityWatcher::DetachMinigame(HOMMinigameBase* minigame) {
  for (WATCH_ENTRY& e : entries_)
    if (e.minigame == minigame) {
      e.minigame = nullptr;
      return;
    }
}

}  // namespace hom
