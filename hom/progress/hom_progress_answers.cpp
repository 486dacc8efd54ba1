/*
 * Passes the lower layers' questions and commands on to the inventory, the held item, the journal,
 * the tutorial and the goals. The instance is looked up anew at every call, so nothing here goes
 * stale when the current one changes. Inventory entries leave as copied views, made in one place,
 * so callers never hold a pointer into the inventory. Goals, journal and tutorial may be absent
 * and then give a neutral answer, while the shared inventory and held item accessors need their
 * instance to exist. The hooks that are handed an inventory or journal accept null.
 */
#include "hom/progress/hom_progress_answers.h"

#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_story.h"

#include "base/log.h"
#include "dialog/tutorial_event.h"
#include "hom/data/item_data.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_hint_marker.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_tutorial.h"

namespace hom {

namespace {

// Dereferences the instance unchecked, so a current inventory must exist before an answer that
// goes through here is asked for.
HOMInventory& Inventory() { return *HOMInventory::Instance(); }
HOMDragItem& Held() { return *HOMDragItem::Instance(); }

// The result alone says whether the entry exists, so a caller that only wants to know that can
// pass null for out. For a missing entry out is left untouched.
bool Fill(const InventoryEntry* entry, InventoryEntryView* out) {
  if (!entry) return false;
  if (out) {
    out->info = entry->item;
    out->count = entry->count;
    out->useCount = entry->useCount;
    // An entry still on its way counts as hidden: arriving 2 gives true, 0 gives false.
    out->hidden = entry->arriving > 0;
  }
  return true;
}

}  // namespace

void HOMProgressAnswers::TickInventory(float dt) { Inventory().Tick(dt); }

void HOMProgressAnswers::UpdateGoals() {
  if (HOMGoalManager* goals = HOMGoalManager::Instance()) goals->Update();
}

// The three strings are the story, its end actions and its animations. Play only stores them and
// stops the room's ambient sound; the story itself starts once the overlay opens. Nothing here
// keeps the new overlay, so it belongs to whoever takes the returned pointer.
HOMOverlay* HOMProgressAnswers::CreateStory(HOMRoom* room, const std::string& first, const std::string& second,
                                            const std::string& third, bool fadeOut) {
  auto* story = new HOMStoryOverlay(room);
  story->fadeOutAtEnd = fadeOut;
  story->Play(first, second, third);
  return story;
}

void HOMProgressAnswers::ResetInventorySlots() {
  HOMInventory& inventory = Inventory();
  // Restored before the layout, so that an entry that comes back is there when the slots are laid
  // out.
  inventory.RestoreTemporary();
  inventory.Relayout(false, true);
}

bool HOMProgressAnswers::FindInventoryEntry(const std::string& name, InventoryEntryView* out) {
  return Fill(Inventory().FindEntry(name), out);
}

// Appends to out without clearing it; a caller that reuses its vector must empty it first.
void HOMProgressAnswers::InventoryEntries(std::vector<InventoryEntryView>& out) {
  HOMInventory& inventory = Inventory();
  for (int32_t i = 0; i < inventory.GetEntryCount(); ++i) {
    InventoryEntryView view;
    if (Fill(inventory.GetEntry(i), &view)) out.push_back(view);
  }
}

bool HOMProgressAnswers::InventoryCanAdd(const std::string& name) { return Inventory().CanAdd(name); }

bool HOMProgressAnswers::InventoryTransitionRuns(const ItemInfo* item) {
  return HOMFxServices::Get().ItemTransitionRuns(item);
}

void HOMProgressAnswers::InventoryAddItem(const std::string& name, bool flag, int32_t count) {
  (void)flag;
  Inventory().AddItem(name, true, count);
}

bool HOMProgressAnswers::InventoryUseItem(const std::string& name, bool wholeStack, bool useUp) {
  return Inventory().UseItem(name, wholeStack, useUp);
}

bool HOMProgressAnswers::InventoryUseItemTemporarily(const std::string& name, bool flag) {
  return Inventory().RemoveTemporarily(name, flag);
}

void HOMProgressAnswers::InventoryShowItem(const std::string& name) { Inventory().ShowItem(name); }
void HOMProgressAnswers::InventoryRelayout() { Inventory().Relayout(false, true); }

void HOMProgressAnswers::InventoryRefresh(bool now, bool later) {
  // With now set the layout gets true, with only later set it gets false, and with neither nothing
  // is laid out.
  if (now || later) Inventory().Relayout(false, now);
}

int32_t HOMProgressAnswers::InventoryToggleContainer(const std::string& name) {
  HOMInventory& inventory = Inventory();
  return inventory.OpenContainer(inventory.FindEntry(name), true);
}

bool HOMProgressAnswers::InventoryPutIntoContainer(const ItemInfo* item, const std::string& container) {
  HOMInventory& inventory = Inventory();
  InventoryEntry* target = inventory.FindEntry(container);
  // Both pointers are tested before the name is read, so a null item or an unknown container gives
  // false and moves nothing.
  return item && target && inventory.MoveNamedToContainer(item->name, target, true);
}

void HOMProgressAnswers::InventoryFireCombined(const ItemInfo* item, bool failed) {
  if (failed) Inventory().events[HOMInventory::kWrongCombination].Fire(item);
}

bool HOMProgressAnswers::InventoryEntryAt(const math::Vec2& point, InventoryEntryView* out) {
  // Starts as null, so a point where no slot item is reported ends as false in Fill.
  InventoryEntry* entry = nullptr;
  Held().GetSlotItemAt(point, &entry);
  return Fill(entry, out);
}

const ItemInfo* HOMProgressAnswers::HeldItem() { return Held().GetHeld(); }
void HOMProgressAnswers::PickUpHeldItem(const ItemInfo* item) { Held().PickUp(item); }
void HOMProgressAnswers::ReleaseHeldItem(bool returnIt, bool animate) { Held().Release(returnIt, animate); }

HOMItem* HOMProgressAnswers::HeldHitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode) {
  // HitTest takes the opposite of hover: a hover test passes false there, a click passes true.
  return Held().HitTest(point, room, !hover, heldMode);
}

bool HOMProgressAnswers::JournalOn() { return HOMJournal::IsFeatureOn(); }

int32_t HOMProgressAnswers::AddJournalEntry(const std::string& entry, const std::string& text, bool flag) {
  HOMJournal* journal = HOMJournal::Instance();
  HOMJournalPage* page = journal ? journal->AddEntry(entry, text, flag) : nullptr;
  // A missing journal and an entry that got no page both give -1, which leaves 0 free as a real
  // count.
  return page ? page->CountEntries(false) : -1;
}

bool HOMProgressAnswers::OpenJournalScreen(const std::string& page, int32_t index) {
  HOMJournal* journal = HOMJournal::Instance();
  // The UI services get the first try; the journal's own screen opens only when they decline.
  // Without a journal they are not asked at all.
  if (journal && HOMFrameworkUIServices::Get().ShowJournal(page, index)) return true;
  if (!journal || !HOMJournal::GetScreen()) {
    LOG(MSG_COMMENT) << "No journal screen to show " << (page.empty() ? std::string("the journal") : page) << " on";
    return false;
  }
  journal->Open(page, index);
  return true;
}

// ------------------------------------------------------------- the hooks

HOMInventory* HOMProgressHookAnswers::CurrentInventory() { return HOMInventory::Instance(); }

int32_t HOMProgressHookAnswers::InventoryCount(const ItemInfo* record) {
  const InventoryEntry* entry = record ? Inventory().FindEntry(record->name) : nullptr;
  return entry ? entry->count : 0;
}

bool HOMProgressHookAnswers::InventoryHasItem(HOMInventory* inventory, const std::string& name, bool countAboveZero,
                                              bool fullSet) {
  return inventory && inventory->HasItem(name, countAboveZero, fullSet);
}

namespace {

// Unpacks the function pointer that WatchInventory stored as an integer; both casts must name the
// same function type. The inventory and the item are dropped, so a watcher learns only that
// something changed and has to ask for the rest.
void RelayInventoryChange(HOMInventory*, const ItemInfo*, void* owner, intptr_t callback) {
  reinterpret_cast<HOMProgressHooks::InventoryWatch>(callback)(owner);
}

}  // namespace

void HOMProgressHookAnswers::WatchInventory(void* owner, InventoryWatch callback) {
  // The owner is both the watcher's argument and the key for unsubscribing, so a null one is
  // refused.
  if (!owner || !callback) return;
  for (int32_t event : {0, 1})
    HOMInventory::GetRegistryEvent(event).Subscribe(owner, &RelayInventoryChange, reinterpret_cast<intptr_t>(callback));
}

// Has to cover the same events as WatchInventory, and must be called before the owner is
// destroyed, since the relay calls back with the stored pointer.
void HOMProgressHookAnswers::UnwatchInventory(void* owner) {
  for (int32_t event : {0, 1}) HOMInventory::GetRegistryEvent(event).Unsubscribe(owner);
}

const ItemInfo* HOMProgressHookAnswers::HeldItem() { return Held().GetHeld(); }

void HOMProgressHookAnswers::DumpInventory(HOMInventory* inventory) {
  if (!inventory) return;
  for (int32_t i = 0; i < inventory->GetEntryCount(); ++i) {
    const InventoryEntry* entry = inventory->GetEntry(i);
    LOG(MSG_COMMENT) << "      " << entry->GetName() << " x" << entry->count << " (used " << entry->useCount << ")";
  }
}

void HOMProgressHookAnswers::RegisterTutorialKinds() { HOMTutorial::RegisterKinds(); }

bool HOMProgressHookAnswers::TutorialAllowsItem(const HOMItem* item) {
  // No item means there is nothing to forbid; otherwise the item's name decides.
  return !item || TutorialAllowsName(item->GetName());
}

bool HOMProgressHookAnswers::TutorialRunning() { return HOMTutorial::Current() != nullptr; }

std::string HOMProgressHookAnswers::TutorialStepName() {
  const HOMTutorial* tutorial = HOMTutorial::Current();
  const tutorial::TutorialEvent* step = tutorial ? tutorial->GetCurrent() : nullptr;
  // An empty name stands both for no tutorial and for a tutorial without a current step.
  return step ? step->GetName() : std::string();
}

bool HOMProgressHookAnswers::TutorialAllowsName(const std::string& name) {
  const HOMTutorial* tutorial = HOMTutorial::Current();
  // Without a tutorial every name is allowed.
  return !tutorial || tutorial->IsAllowed(name);
}

bool HOMProgressHookAnswers::JournalFeatureOn() { return HOMJournal::IsFeatureOn(); }
void HOMProgressHookAnswers::Delete(HOMInventory* inventory) { delete inventory; }
void HOMProgressHookAnswers::Delete(HOMJournal* journal) { delete journal; }

bool HOMProgressHookAnswers::Write(HOMInventory* inventory, util::AbstractFile& file) {
  // No inventory counts as success and writes nothing, not even a mark of its absence. Data
  // written without one must therefore also be read without one, or the reader would take the
  // bytes that follow for an inventory. The journal pair below works the same way.
  return !inventory || inventory->Write(file);
}

bool HOMProgressHookAnswers::Read(HOMInventory* inventory, vfs::FileBuffer& buffer) {
  return !inventory || inventory->Read(buffer);
}

bool HOMProgressHookAnswers::Write(HOMJournal* journal, util::AbstractFile& file) {
  return !journal || journal->Write(file);
}

bool HOMProgressHookAnswers::Read(HOMJournal* journal, vfs::FileBuffer& buffer) {
  return !journal || journal->Read(buffer);
}

void HOMProgressAnswers::TutorialPointAtItem(HOMItem* item) {
  if (HOMTutorial* tutorial = HOMTutorial::Current()) PlaceHintMarkerAtItem(tutorial->GetHintMarker(), item);
}

void HOMProgressAnswers::TutorialPointAtWidget(ui::UIWidget* widget) {
  if (HOMTutorial* tutorial = HOMTutorial::Current()) PlaceHintMarkerAtWidget(tutorial->GetHintMarker(), widget);
}

}  // namespace hom
