/*
 * Each group keeps a list of borrowed items; one pass over it picks a reference time and corrects
 * the members that come after. Add sends an item to the group of its name, making the group on
 * first use, and Update runs the groups in that order. Items leave a group again through the item
 * registry's events.
 */
#include "hom/play/room/hom_anim_sync_set.h"

#include <algorithm>
#include <cmath>

#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"

namespace hom {

namespace {

constexpr HOMItemRegistry::Event kGoneEvents[] = {HOMItemRegistry::kDestroyed, HOMItemRegistry::kRemoved};

bool Shown(const HOMItem* item) { return item->IsVisible() && !item->Deleted; }

}  // namespace

HOMAnimSyncSet::SyncGroup::SyncGroup() {
  for (HOMItemRegistry::Event event : kGoneEvents)
    HOMItemRegistry::Instance().GetEvent(event).Subscribe(this, &SyncGroup::OnItemGone);
}

// Without this the registry would call OnItemGone with a deleted group as its owner.
HOMAnimSyncSet::SyncGroup::~SyncGroup() {
  for (HOMItemRegistry::Event event : kGoneEvents) HOMItemRegistry::Instance().GetEvent(event).Unsubscribe(this);
}

void HOMAnimSyncSet::SyncGroup::OnItemGone(HOMItem* item, void* owner, intptr_t) {
  static_cast<SyncGroup*>(owner)->RemoveItem(item);
}

void HOMAnimSyncSet::SyncGroup::AddItem(HOMItem* item) {
  if (!item || std::find(items.begin(), items.end(), item) != items.end()) return;
  items.push_back(item);
}

void HOMAnimSyncSet::SyncGroup::RemoveItem(HOMItem* item) {
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
}

// A negative pendingReference means none is chosen yet. With members at 1.00, 1.02 and 1.10 s, the
// first sets the reference, the second is 0.02 off and stays, and the third is 0.10 off and is set
// to 1.00.
void HOMAnimSyncSet::SyncGroup::Update(float seconds) {
  // A paused frame changes nothing.
  if (!(pendingReference > 0.0f) && !(seconds > 0.0f)) return;
  for (HOMItem* item : items) {
    if (!Shown(item)) continue;
    float length = 0.0f, time = 0.0f;
    if (pendingReference < 0.0f) {
      if (item->GetAnimTime(&length, &time)) pendingReference = time;
      continue;
    }
    if (!item->GetAnimTime(&length, &time)) continue;
    if (std::fabs(time - pendingReference) >= kTolerance) item->SetAnimTime(pendingReference);
  }
  // When no visible member had an animation the value is still negative, and lastReference keeps
  // its earlier time.
  if (pendingReference >= 0.0f) {
    lastReference = pendingReference;
    hasLastReference = true;
    pendingReference = -1.0f;
  }
}

void HOMAnimSyncSet::Add(HOMItem* item, const std::string& groupName) {
  if (!item || groupName.empty()) return;
  SyncGroupInfo* info = groups_.Find(groupName);
  if (!info) {
    info = new SyncGroupInfo{groupName, new SyncGroup()};
    groups_.Insert(groupName, info);
    order_.push_back(info);
  }
  info->group->AddItem(item);
}

void HOMAnimSyncSet::Update(float seconds) {
  for (SyncGroupInfo* info : order_) info->group->Update(seconds);
}

void HOMAnimSyncSet::Clear() {
  // order_ points at the infos that groups_ holds, so it is emptied before they go.
  order_.clear();
  groups_.DeleteAll();
}

HOMAnimSyncSet::SyncGroup* HOMAnimSyncSet::FindGroup(const std::string& groupName) const {
  SyncGroupInfo* info = groups_.Find(groupName);
  return info ? info->group : nullptr;
}

}  // namespace hom
