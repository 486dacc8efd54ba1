#include "hom/progress/hom_progress_answers.h"

#include "dialog/tutorial_event.h"
#include "hom/data/item_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_tutorial.h"

namespace hom {

namespace {

HOMInventory& Inventory() { return *HOMInventory::Instance(); }

bool Fill(const HOMInventory::Entry* entry, InventoryEntryView* out) {
  if (!entry) return false;
  if (out) {
    out->info = entry->info;
    out->count = entry->count;
    out->useCount = entry->useCount;
    out->hidden = entry->hidden;
  }
  return true;
}

}  // namespace

void HOMProgressAnswers::TickInventory(float dt) { Inventory().Tick(dt); }
void HOMProgressAnswers::ResetInventorySlots() { Inventory().Relayout(); }

bool HOMProgressAnswers::FindInventoryEntry(const std::string& name, InventoryEntryView* out) {
  return Fill(Inventory().FindEntry(name), out);
}

void HOMProgressAnswers::InventoryEntries(std::vector<InventoryEntryView>& out) {
  for (const std::unique_ptr<HOMInventory::Entry>& entry : Inventory().GetEntries()) {
    InventoryEntryView view;
    if (Fill(entry.get(), &view)) out.push_back(view);
  }
}

bool HOMProgressAnswers::InventoryCanAdd(const std::string& name) { return Inventory().CanAdd(name); }

void HOMProgressAnswers::InventoryAddItem(const std::string& name, bool flag, int32_t count) {
  Inventory().AddItem(name, flag, count);
}

bool HOMProgressAnswers::InventoryUseItem(const std::string& name, bool wholeStack, bool useUp) {
  return Inventory().UseItem(name, wholeStack, useUp);
}

bool HOMProgressAnswers::InventoryUseItemTemporarily(const std::string& name, bool flag) {
  return Inventory().UseItemTemporarily(name, flag);
}

void HOMProgressAnswers::InventoryShowItem(const std::string& name) { Inventory().ShowItem(name); }
void HOMProgressAnswers::InventoryRelayout() { Inventory().Relayout(); }
void HOMProgressAnswers::InventoryRefresh(bool now, bool later) { Inventory().Refresh(now, later); }

int32_t HOMProgressAnswers::InventoryToggleContainer(const std::string& name) {
  return Inventory().ToggleContainer(name);
}

bool HOMProgressAnswers::InventoryPutIntoContainer(const ItemInfo* item, const std::string& container) {
  return Inventory().PutIntoContainer(item, container);
}

void HOMProgressAnswers::InventoryFireCombined(const ItemInfo* item, bool failed) {
  (failed ? Inventory().OnCombineFailed : Inventory().OnCombined).Fire(item);
}

bool HOMProgressAnswers::InventoryEntryAt(const math::Vec2& point, InventoryEntryView* out) {
  return Fill(HOMDragItem::Instance().SlotItemAt(point), out);
}

const ItemInfo* HOMProgressAnswers::HeldItem() { return HOMDragItem::Instance().GetHeld(); }
void HOMProgressAnswers::PickUpHeldItem(const ItemInfo* item) { HOMDragItem::Instance().PickUp(item); }
void HOMProgressAnswers::ReleaseHeldItem(bool returnIt, bool animate) {
  HOMDragItem::Instance().Release(returnIt, animate);
}

HOMItem* HOMProgressAnswers::HeldHitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode) {
  return HOMDragItem::Instance().HitTest(point, room, hover, heldMode);
}

HOMInventory* HOMProgressHookAnswers::CurrentInventory() { return HOMInventory::Instance(); }

int32_t HOMProgressHookAnswers::InventoryCount(const ItemInfo* record) {
  const HOMInventory::Entry* entry = record ? Inventory().FindEntry(record->name) : nullptr;
  return entry ? entry->count : 0;
}

bool HOMProgressHookAnswers::InventoryHasItem(HOMInventory* inventory, const std::string& name, bool countAboveZero,
                                              bool fullSet) {
  return inventory && inventory->HasItem(name, countAboveZero, fullSet);
}

namespace {

void RelayInventoryChange(HOMInventory*, void* owner, intptr_t callback) {
  reinterpret_cast<HOMProgressHooks::InventoryWatch>(callback)(owner);
}

}  // namespace

void HOMProgressHookAnswers::WatchInventory(void* owner, InventoryWatch callback) {
  if (!owner || !callback) return;
  HOMInventory::Instance()->OnChanged.Subscribe(owner, &RelayInventoryChange, reinterpret_cast<intptr_t>(callback));
}

void HOMProgressHookAnswers::UnwatchInventory(void* owner) { HOMInventory::Instance()->OnChanged.Unsubscribe(owner); }

const ItemInfo* HOMProgressHookAnswers::HeldItem() { return HOMDragItem::Instance().GetHeld(); }

void HOMProgressHookAnswers::RegisterTutorialKinds() { HOMTutorial::RegisterKinds(); }

bool HOMProgressHookAnswers::TutorialAllowsItem(const HOMItem* item) {
  return !item || TutorialAllowsName(item->GetName());
}

bool HOMProgressHookAnswers::TutorialRunning() { return HOMTutorial::Current() != nullptr; }

std::string HOMProgressHookAnswers::TutorialStepName() {
  const HOMTutorial* tutorial = HOMTutorial::Current();
  const tutorial::TutorialEvent* step = tutorial ? tutorial->GetCurrent() : nullptr;
  return step ? step->GetName() : std::string();
}

bool HOMProgressHookAnswers::TutorialAllowsName(const std::string& name) {
  const HOMTutorial* tutorial = HOMTutorial::Current();
  return !tutorial || tutorial->IsAllowed(name);
}

}  // namespace hom
