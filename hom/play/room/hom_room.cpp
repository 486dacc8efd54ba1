/*
 * Runs a room from the end of its loading to its unloading, with a registry of effect makers by
 * name beside it. A keyword change comes in through OnKeywordsChanged, raises a dirty flag and
 * reaches the items in ApplyKeywords. RunLoadActions completes a load, Activate and Deactivate
 * bracket the time in play, and Unload tears the room down, also from the destructor. Items stand
 * in items_ or, once marked Deleted and swept, in removed_. A silent room skips tag keywords, the
 * environment and its load actions.
 */
#include "hom/play/room/hom_room.h"

#include "hom/core/hom_progress_hooks.h"

#include <algorithm>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/room_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_ambient_sfx.h"
#include "hom/play/room/hom_anim_sync_set.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_calls.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/play/room/hom_room_save_data.h"

namespace hom {

namespace {

// Keyword flags of a room tag: temporary and bound to the room.
constexpr uint32_t kRoomTagFlags = 15;

}  // namespace

// ---------------------------------------------------------------- effects

HOMRoomFXFactory& HOMRoomFXFactory::Instance() {
  static HOMRoomFXFactory registry;
  return registry;
}

// A name already taken keeps its maker and the call fails; replacing one is left to Swap.
bool HOMRoomFXFactory::Register(const std::string& name, Maker maker) {
  if (name.empty() || !maker || kinds_.Contains(name)) return false;
  return kinds_.Insert(name, new Kind{maker});
}

// Returns the former maker so that a caller can put it back later. An unknown name is registered
// instead and gives null, and a null maker changes nothing, which makes the call a plain lookup.
HOMRoomFXFactory::Maker HOMRoomFXFactory::Swap(const std::string& name, Maker maker) {
  Kind* kind = kinds_.Find(name);
  if (!kind) {
    Register(name, maker);
    return nullptr;
  }
  const Maker old = kind->maker;
  if (maker) kind->maker = maker;
  return old;
}

HOMRoomFX* HOMRoomFXFactory::Create(const std::string& name, HOMRoom* room) const {
  const Kind* kind = kinds_.Find(name);
  return kind ? kind->maker(room) : nullptr;
}

// ---------------------------------------------------------------- the room

HOMRoom::HOMRoom() {
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  width_ = static_cast<int32_t>(screen.width);
  height_ = static_cast<int32_t>(screen.height);
  inverseWidth_ = 1.0f / static_cast<float>(width_);
  inverseHeight_ = 1.0f / static_cast<float>(height_);
  // Both sides are cast before the division: 1024 by 768 gives about 1.33, where integers would
  // give 1.
  aspect_ = static_cast<float>(width_) / static_cast<float>(height_);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->SubscribeKeywordNotify(this, &HOMRoom::OnKeywordsChanged, 1, true);
}

HOMRoom::~HOMRoom() {
  // The store holds a plain pointer to this room, so it must let go before the object does. It
  // comes ahead of Unload because that still expires keywords, and a notice then would walk items
  // that are being torn down.
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->UnsubscribeKeywordNotify(this);
  // Unload is virtual: a subclass's part is gone by now, so the base's runs.
  HOMRoom::Unload();
}

bool HOMRoom::IsScrollEnabled() const { return roomInfo_ && roomInfo_->canScroll; }
bool HOMRoom::IsEdgeScrollEnabled() const { return roomInfo_ && roomInfo_->canMouseScroll; }
float HOMRoom::GetEdgeSize() const { return roomInfo_ ? roomInfo_->scrollThreshold : 0.1f; }
float HOMRoom::GetEdgeSpeed() const { return roomInfo_ ? roomInfo_->scrollSpeed : 1.5f; }

void HOMRoom::GetScrollBounds(math::Vec2& min, math::Vec2& max) {
  min = scrollMin_;
  max = scrollMax_;
}

// The store calls this with the room it was given on subscribing. A value of 0 only marks the room
// dirty for a later ApplyKeywords; other values apply at once, unless the change came from within
// ApplyKeywords itself.
void HOMRoom::OnKeywordsChanged(void* owner, const char* keyword, int32_t value) {
  (void)keyword;
  auto* room = static_cast<HOMRoom*>(owner);
  room->keywordsDirty_ = true;
  if (value != 0 && !room->applyingKeywords_) room->ApplyKeywords();
}

void HOMRoom::ApplyKeywords() {
  if (!keywordsDirty_) return;
  applyingKeywords_ = true;
  // Cleared before the walk, not after: an item that changes a keyword while it is applied raises
  // the flag again, and the next call picks the change up.
  keywordsDirty_ = false;
  for (size_t i = 0; i < items_.items.size(); ++i)
    if (HOMItem* item = items_.items[i]) item->ApplyKeywords();
  if (ambient_) ambient_->Refresh();
  goalsPending_ = true;
  applyingKeywords_ = false;
}

void HOMRoom::UpdateItems() {
  // The updatingItems_ guard stops a nested call when an item's update leads back here.
  if (updatingItems_ || !itemStatesDirty_) return;
  updatingItems_ = true;
  for (size_t i = 0; i < items_.items.size(); ++i) {
    HOMItem* item = items_.items[i];
    if (!item) continue;
    item->UpdateVisibility(true);
    item->UpdateActive(true);
  }
  itemStatesDirty_ = false;
  updatingItems_ = false;
}

// Without applyNow the flags only wait for the next ApplyKeywords and UpdateItems. With it,
// keywords are applied before visibility and activity are updated, and the sort by layer comes
// last.
void HOMRoom::SetDirty(bool applyNow) {
  keywordsDirty_ = true;
  itemStatesDirty_ = true;
  if (!applyNow) return;
  ApplyKeywords();
  UpdateItems();
  SortItemsByLayer(true);
}

void HOMRoom::SetRoomTagKeywords(bool on) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || silent_) return;
  if (on) {
    if (!roomInfo_) return;
    for (const std::string& tag : roomInfo_->roomTags) store->SetKeyword(tag, kRoomTagFlags, this);
  } else {
    // Takes back the temporary keywords by owner, not tag by tag, so it works without roomInfo_ as
    // well.
    store->ExpireTemporaryKeywords(this, false, true, true);
  }
}

// Looks in the room's own items first, then below, then above. The asking room is left out, or two
// linked rooms would call each other without end: room B asks A below it, and A does not turn back
// to B.
HOMItem* HOMRoom::FindItem(const std::string& name, bool searchLinked, const HOMRoom* asking) const {
  if (HOMItem* found = items_.FindByName(name)) return found;
  if (!searchLinked) return nullptr;
  if (linkedBelow_ && linkedBelow_ != asking)
    if (HOMItem* found = linkedBelow_->FindItem(name, true, this)) return found;
  if (linkedAbove_ && linkedAbove_ != asking)
    if (HOMItem* found = linkedAbove_->FindItem(name, true, this)) return found;
  return nullptr;
}

bool HOMRoom::IsRoomTag(const std::string& name) const {
  if (name.empty() || !roomInfo_) return false;
  for (const std::string& tag : roomInfo_->roomTags)
    if (util::EqualsNoCase(tag, name)) return true;
  return false;
}

void HOMRoom::StartEnvironment(bool restart) {
  if (!roomInfo_ || silent_) return;
  HOMRoomSaveData* save = HOMRoomSaveData::Instance();
  // An environment stored for this room wins over the one in its data, which is passed as the
  // default and used alone when there is no save data.
  const std::string name = save ? save->GetEnvironment(roomInfo_->name, roomInfo_->environment) : roomInfo_->environment;
  HOMFxServices::Get().StartEnvironment(roomInfo_, name, restart);
}

void HOMRoom::StopEnvironment() {
  if (roomInfo_) HOMFxServices::Get().StopEnvironment(roomInfo_);
}

void HOMRoom::SetEnvironmentOverride(const std::string& name) {
  if (!roomInfo_ || silent_) return;
  if (HOMRoomSaveData* save = HOMRoomSaveData::Instance()) save->SetEnvironment(roomInfo_->name, name);
  // A room that is not on top only has the name stored; Activate and OnFocusRegained read it
  // through StartEnvironment.
  if (HOMRoomCache::Instance().GetTopRoom(nullptr) == this) StartEnvironment(false);
}

// An exact key wins wherever it stands, and the entry with key -1 answers for the keys not listed.
// With (-1, 5) and (3, 8) in the table, key 3 gives 8 and key 7 gives 5; without the -1 entry, key
// 7 gives defaultValue.
int32_t HOMRoom::GetWaypointValue(int32_t key, int32_t defaultValue) const {
  const std::pair<int32_t, int32_t>* fallback = nullptr;
  for (const auto& entry : waypointTable_) {
    if (entry.first == key) return entry.second;
    if (entry.first == -1) fallback = &entry;
  }
  return fallback ? fallback->second : defaultValue;
}

void HOMRoom::SetWaypointValue(int32_t key, int32_t value) {
  if (key < -1) return;
  auto it = std::find_if(waypointTable_.begin(), waypointTable_.end(), [&](const auto& e) { return e.first == key; });
  // The value -9999 removes the entry, so it cannot be stored as a value; for a key that is not
  // there nothing happens.
  if (value == -9999) {
    if (it != waypointTable_.end()) waypointTable_.erase(it);
  } else if (it != waypointTable_.end()) {
    it->second = value;
  } else {
    waypointTable_.emplace_back(key, value);
  }
}

// ---------------------------------------------------------------- hover

HOMItem* HOMRoom::GetHoveredItem() const {
  // Without multi-touch only place 0 of the pointer arrays counts, here and in IsHovered,
  // ClearHover and IsDragging. With it, the lowest pointer that hovers over an item decides.
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->UsesMultiTouch()) return hovered_[0];
  for (HOMItem* item : hovered_)
    if (item) return item;
  return nullptr;
}

HOMItem* HOMRoom::GetHoveredItemAt(int32_t pointer) const {
  return pointer >= 0 && pointer < kPointers ? hovered_[pointer] : nullptr;
}

// Unlike GetHoveredItemAt, a pointer out of range is moved to the nearest end instead of giving
// null: -3 reads place 0.
HOMItem* HOMRoom::GetTouchItem(int32_t pointer) const { return touched_[std::clamp(pointer, 0, kPointers - 1)]; }

bool HOMRoom::IsHovered(const HOMItem* item) const {
  if (!item) return false;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->UsesMultiTouch()) return hovered_[0] == item;
  return std::find(hovered_.begin(), hovered_.end(), item) != hovered_.end();
}

void HOMRoom::ClearHover() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->UsesMultiTouch()) {
    hovered_[0] = nullptr;
    touched_[0] = nullptr;
    return;
  }
  hovered_.fill(nullptr);
  touched_.fill(nullptr);
}

bool HOMRoom::IsDragging() const {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->UsesMultiTouch()) return dragging_[0];
  return std::find(dragging_.begin(), dragging_.end(), true) != dragging_.end();
}

void HOMRoom::SetHoveredItem(int32_t pointer, HOMItem* item) {
  if (pointer >= 0 && pointer < kPointers) hovered_[pointer] = item;
}

void HOMRoom::SetTouchItem(int32_t pointer, HOMItem* item) {
  if (pointer >= 0 && pointer < kPointers) touched_[pointer] = item;
}

void HOMRoom::SetLinkedRoom(HOMRoom* below) {
  // The former room below may have been linked to another room since, so its back pointer is
  // cleared only while it still names this one.
  if (linkedBelow_ && linkedBelow_->linkedAbove_ == this) linkedBelow_->linkedAbove_ = nullptr;
  linkedBelow_ = below;
  if (below) below->linkedAbove_ = this;
}

// ---------------------------------------------------------------- life cycle

void HOMRoom::DeleteFrame() {
  if (!frame_) return;
  HOMFrameworkUIServices::Get().DeleteRoomFrame(frame_);
  frame_ = nullptr;
}

void HOMRoom::DeleteEffects() {
  for (HOMRoomFX* effect : effects_) delete effect;
  effects_.clear();
}

void HOMRoom::Unload() {
  layerCache_.Release();
  for (HOMRoomFX* effect : effects_) effect->ReleasePictures();
  // Transitions hold the room and its items: none outlives them.
  HOMFxServices::Get().StopItemTransitions(this);
  HOMItemRegistry::Instance().ClearSelection(this, false);
  // Both neighbours drop their pointers to this room, or their FindItem would walk into a room
  // that is gone.
  if (linkedBelow_ && linkedBelow_->linkedAbove_ == this) linkedBelow_->linkedAbove_ = nullptr;
  if (linkedAbove_ && linkedAbove_->linkedBelow_ == this) linkedAbove_->linkedBelow_ = nullptr;
  linkedBelow_ = nullptr;
  linkedAbove_ = nullptr;
  DeleteEffects();
  HOMRoomCalls::Get().DestroySequences(this);
  DeleteActions();
  DeleteActionScripts();
  delayed_.clear();
  ClearRequestedRoom();
  DeleteFrame();
  delete ambient_;
  // Set to null because the destructor runs Unload again, also on a room that was unloaded before.
  ambient_ = nullptr;
  delete syncSet_;
  syncSet_ = nullptr;
  DeleteLayout();
  // The items go while nothing walks the lists.
  items_.Clear();
  removed_.Clear();
  items_.pendingAdds.clear();
  items_.pendingRemoves.clear();
  hovered_.fill(nullptr);
  touched_.fill(nullptr);
  debugItem_ = nullptr;
  itemListInfo_ = nullptr;
  silent_ = false;
  silentHover_ = false;
  unmanaged_ = false;
  passesInput_ = false;
  precachePending_ = false;
  pausedByEffect_ = false;
  hintMemory_.clear();
  idleCounter_.Restart();
  lastDrawOffset_ = {0.0f, 0.0f};
  idleSparkle_ = false;
  lastDrawScale_ = 1.0f;
  position = {0.0f, 0.0f};
  zoom = 1.0f;
  scrollCounter = math::Counter(1.0f, -1.0f);
  from = to = {0.0f, 0.0f};
  moved = false;
  // roomInfo_ is still set at this point, and StopEnvironment needs it to name the room. The
  // silent_ flag was reset above, so it no longer holds the keyword call back.
  SetRoomTagKeywords(false);
  StopEnvironment();
}

void HOMRoom::Deactivate() {
  // A room out of focus gives its layers' pictures back; drawn again, it
  // makes them anew.
  layerCache_.Release();
  for (HOMRoomFX* effect : effects_) effect->ReleasePictures();
  HOMRoomCache::Instance().FireDeactivated(this);
  deactivated_ = true;
  if (!silent_) HOMAudioManager::Instance().ReleaseRoomLoops(this);
  HOMFxServices::Get().StopItemTransitions(this);
  // Forced to their end: a room out of play keeps no running work. What
  // still waits for its delay has not happened yet: it is kept with the
  // delayed actions, or runs now where it cannot be kept.
  std::vector<HOMAction*> running;
  // The swap leaves actions_ empty, so an action that adds to the list while it is started or
  // completed does not disturb this loop.
  running.swap(actions_);
  for (HOMAction* action : running) {
    if (action->IsWaiting() && KeepWaitingAction(action)) {
      delete action;
      continue;
    }
    // An action that could not be kept is started first, so that forcing it to its end has its
    // effect.
    if (action->IsWaiting()) action->Start();
    action->ForceComplete(1);
    delete action;
  }
  if (!scripts_.empty()) {
    // The capture reads the scripts of the room and so must come before they are deleted.
    if (HOMRoomSaveData* save = HOMRoomSaveData::Instance()) save->CaptureActionScripts(this);
    DeleteActionScripts();
  }
  // Has to follow the loop over the running actions, which may have added waiting ones to the
  // delayed list.
  SaveDelayedActions();
  delayed_.clear();
  for (HOMItem* item : items_.items)
    if (item) item->FlushActions();
  if (!silent_) HOMProgressServices::Get().ResetInventorySlots();
  if (ambient_) ambient_->Stop();
  if (syncSet_) syncSet_->Clear();
}

void HOMRoom::AddSyncItem(HOMItem* item, const std::string& groupName) {
  // Items of another room are turned away. The set is made on first use and lives until Unload,
  // while Deactivate only empties it.
  if (!item || groupName.empty() || item->Room != this) return;
  if (!syncSet_) syncSet_ = new HOMAnimSyncSet();
  syncSet_->Add(item, groupName);
}

// Counterpart of Deactivate: the tag keywords are set before the items are told, so they find them
// in place, and the delayed actions saved on leaving are loaded again. Listeners hear of it last,
// when the room is set up.
void HOMRoom::Activate() {
  deactivated_ = false;
  SetRoomTagKeywords(true);
  for (HOMItem* item : items_.items)
    if (item) item->OnRoomActivated();
  StartAmbient(true, true);
  LoadDelayedActions();
  StartEnvironment(false);
  HOMRoomCache::Instance().FireActivated(this);
}

// Goes further than Deactivate, which leaves the tag keywords set. The items are told after their
// actions have been flushed.
void HOMRoom::Suspend() {
  Deactivate();
  for (HOMItem* item : items_.items)
    if (item) item->OnRoomSuspended();
  SetRoomTagKeywords(false);
}

// Lighter than Activate: tag keywords, items and delayed actions are not touched, but triggers are
// evaluated again and the environment is started.
void HOMRoom::OnFocusRegained(HOMRoom* roomThatWentAway) {
  (void)roomThatWentAway;
  HOMAudioManager::Instance().PlayRoomEvent(this, 9);
  HOMRoomCalls::Get().EvaluateTriggers(this, true, true);
  StartEnvironment(false);
  HOMRoomCache::Instance().FireActivated(this);
}

void HOMRoom::ResetRoom() {
  if (HOMRoomSaveData* save = HOMRoomSaveData::Instance()) save->ResetRoom(name_, 4);
  hintMemory_.clear();
  // Removed items come back at the end of the draw list; the list does not
  // delete them on the way.
  const bool owns = removed_.ownsObjects;
  removed_.ownsObjects = false;
  for (HOMItem* item : std::vector<HOMItem*>(removed_.items)) {
    removed_.Remove(item, false);
    items_.Add(item);
  }
  removed_.ownsObjects = owns;
  // A deleted item that keeps its state on reset is passed over here, stays marked Deleted and
  // goes back to removed_ in the loop below.
  for (HOMItem* item : items_.items)
    if (item && (!item->Deleted || !item->KeepDeletedOnReset())) item->Reset();
  // Walks backwards so that an erase moves only entries already seen. Erasing from the vector
  // drops just the pointer; the item lives on in removed_.
  for (size_t i = items_.items.size(); i-- > 0;) {
    HOMItem* item = items_.items[i];
    if (!item || !item->Deleted) continue;
    items_.items.erase(items_.items.begin() + static_cast<std::ptrdiff_t>(i));
    removed_.Add(item);
  }
  SortItemsByLayer(true);
  keywordsDirty_ = true;
}

void HOMRoom::ResetItemPositions() {
  for (HOMItem* item : items_.items) {
    if (!item) continue;
    item->SetPosition(item->HomePosition, true);
    item->SetLayer(item->BaseLayer, false);
  }
  SortItemsByLayer(true);
}

void HOMRoom::AddRoomEffect(HOMRoomFX* effect) {
  if (!effect) return;
  auto at = effects_.end();
  // An effect drawn under the light goes in front of the first one that lights the room. In a list
  // A, L, B with L lighting, it lands between A and L; with no such effect, or for other kinds, it
  // goes to the end. The room owns the effect from here and deletes it in DeleteEffects.
  if (effect->DrawsUnderLight())
    at = std::find_if(effects_.begin(), effects_.end(), [](const HOMRoomFX* e) { return e && e->LightsRoom(); });
  effects_.insert(at, effect);
  effect->OnStart();
}

void HOMRoom::ApplyItemList(const std::string& listName) {
  ItemListData* lists = ItemListData::Instance();
  // An empty or unknown list name clears itemListInfo_ and leaves the items alone; IsInItemList
  // then answers false.
  itemListInfo_ = (lists && !listName.empty()) ? lists->Find(listName) : nullptr;
  if (!itemListInfo_) return;
  for (size_t i = items_.items.size(); i-- > 0;) {
    HOMItem* item = items_.items[i];
    // The listed items are the ones taken out, not the ones kept.
    if (item && IsInItemList(item->Name)) items_.Remove(item, true);
  }
}

bool HOMRoom::IsInItemList(const std::string& itemName) {
  if (!itemListInfo_ || itemName.empty() || itemListInfo_->entries.empty()) return false;
  for (const auto& entry : itemListInfo_->entries)
    if (entry && entry->Matches(itemName, true)) return true;
  return false;
}

bool HOMRoom::ShouldPrecache() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy && policy->PrecachesRooms();
}

// Appends to the list and leaves what the caller had in it.
void HOMRoom::GetPrecacheList(std::vector<std::string>& out) {
  if (!roomInfo_) return;
  out.insert(out.end(), roomInfo_->precache.begin(), roomInfo_->precache.end());
  HOMRoomCache::Instance().CollectLinkedRooms(roomInfo_, out);
}

// Order matters here. The first-load actions run before the regular ones, and OnRoomEntered comes
// last, after IsFirstVisit has been asked. Keywords the actions changed are applied before the
// sweep of deleted items, so ambient sound, sequences, scripts and triggers start on the settled
// item list.
void HOMRoom::RunLoadActions() {
  HOMRoomSaveData* save = HOMRoomSaveData::Instance();
  if (!silent_ && roomInfo_) {
    if (!roomInfo_->onFirstLoad.empty() && save && save->IsFirstVisit(roomInfo_->name))
      RunActions(roomInfo_->onFirstLoad, std::string(), false);
    if (!roomInfo_->onLoad.empty()) RunActions(roomInfo_->onLoad, std::string(), false);
  }
  if (keywordsDirty_) ApplyKeywords();
  for (size_t i = items_.items.size(); i-- > 0;) {
    HOMItem* item = items_.items[i];
    if (!item || !item->Deleted) continue;
    items_.items.erase(items_.items.begin() + static_cast<std::ptrdiff_t>(i));
    removed_.Add(item);
  }
  if (!silent_ && !ambientStopped_) StartAmbient(true, true);
  if (!silent_ && roomInfo_) HOMProgressHooks::Get().PostRoomCheckpointEvent("room", roomInfo_->name, this);
  if (!silent_) HOMRoomCalls::Get().RestoreSequences(this);
  if (!silent_ && save) save->ResumeActionScripts(this);
  if (!silent_) HOMRoomCalls::Get().EvaluateTriggers(this, true, true);
  precachePending_ = ShouldPrecache();
  if (save && roomInfo_) save->OnRoomEntered(roomInfo_->name);
}

void HOMRoom::DumpDebug() {
  LOG(MSG_COMMENT) << std::string(80, '-');
  std::string title = " START ROOM DEBUG INFO";
  title.resize(80, ' ');
  LOG(MSG_COMMENT) << title;
  LOG(MSG_COMMENT) << " ";
  if (roomInfo_) LOG(MSG_COMMENT) << "ROOM INFO: " << name_;
  LOG(MSG_COMMENT) << "ITEMS: " << static_cast<int32_t>(items_.Size());
  LOG(MSG_COMMENT) << " ";
  for (HOMItem* item : items_.items) {
    if (!item) continue;
    LOG(MSG_COMMENT) << " ";
    item->DumpDebug();
  }
  LOG(MSG_COMMENT) << " ";
}

void HOMRoom::DumpItems(const math::Vec2& point) {
  LOG(MSG_COMMENT) << "Items: ";
  // Goes from the end of the list to its start, so of several items under the point the last in
  // the list is logged first.
  for (size_t i = items_.items.size(); i-- > 0;) {
    HOMItem* item = items_.items[i];
    if (!item || !item->HitTestRaw(point)) continue;
    LOG(MSG_COMMENT) << " ";
    item->DumpDebug();
  }
  LOG(MSG_COMMENT) << " ";
}

}  // namespace hom
