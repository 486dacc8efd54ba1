/*
 * Shows the player's items in slots on a minigame's own panel, and for a hidden-object list fills
 * those slots from the list. A module creates its inventory in Init as a child of the current one,
 * sets the filter and the root's redirect in Activate, and takes the redirect back in Deactivate
 * or Release. The strip's allowed items narrow what is shown, and an empty list means no
 * narrowing. FillItemList waits while item transitions run: it leaves a pending flag, and Tick
 * asks the minigame for a UI update once they end.
 */
#include "hom/minigame/ui/hom_flexui_inventory.h"

#include <algorithm>
#include <cstdio>

#include "core/param_set.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_widget.h"

namespace hom {

namespace {

// A format with a single number ignores b, since printf drops surplus arguments. Results longer
// than 95 characters are cut off.
std::string Numbered(const char* format, int32_t a, int32_t b = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof(buffer), format, a, b);
  return buffer;
}

}  // namespace

// ---- the slots

// The inventory keeps its slots as an array of the base type: a slot of the
// strip may add no data of its own.
static_assert(sizeof(FlexUIInventorySlot) == sizeof(InventorySlot));

// Slot indices start at 0 but widget names at 1: index 0 finds "minigame_invslot1" and its effects
// "_fx1" and "_fx2". The panel must not be null, and effectsOut needs room for two pointers.
void FlexUIInventorySlot::FindWidgets(ui::UIWidget* panel, int32_t index, ui::UIWidget** effectsOut) {
  const int32_t n = index + 1;
  slot = panel->FindChild(Numbered("minigame_invslot%i", n));
  quantity = panel->FindChild(Numbered("minigame_invslot%i_quantity", n));
  icon = panel->FindChild(Numbered("minigame_invslot%i_icon", n));
  interact = panel->FindChild(Numbered("minigame_invslot%i_interact", n));
  for (int32_t i = 0; i < 2; ++i) effectsOut[i] = panel->FindChild(Numbered("minigame_invslot%i_fx%i", n, i + 1));
}

// ---- the strip's inventory

HOMFlexUIInventoryObj::HOMFlexUIInventoryObj(HOMFlexUIInventoryModule* owner, HOMInventory* parent)
    : HOMInventory(false, parent), module(owner) {}

bool HOMFlexUIInventoryObj::IsEntryShown(const InventoryEntry* entry) {
  if (!HOMInventory::IsEntryShown(entry)) return false;
  if (allowedItems.empty()) return true;
  // Matches by record pointer, not by name, so the list has to hold the same ItemInfo objects as
  // the entries.
  return entry && std::find(allowedItems.begin(), allowedItems.end(), entry->item) != allowedItems.end();
}

InventorySlot* HOMFlexUIInventoryObj::CreateSlots(int32_t n) {
  return n > 0 ? new FlexUIInventorySlot[static_cast<size_t>(n)] : nullptr;
}

// Counting stops at the first gap: with widgets 1, 2 and 4 the result is 2.
int32_t HOMFlexUIInventoryObj::CountSlotWidgets(ui::UIWidget* panel) {
  if (!panel) return 0;
  int32_t count = 0;
  // Bounded like the player's row.
  while (count < 64 && panel->FindChild(Numbered("minigame_invslot%i", count + 1))) ++count;
  return count;
}

void HOMFlexUIInventoryObj::AttachUI(ui::UIWidget* panel) {
  HOMInventory::AttachUI(panel);
  if (!panel) return;
  leftArrow_ = panel->FindChild("minigame_inv_left");
  rightArrow_ = panel->FindChild("minigame_inv_right");
  backButton_ = panel->FindChild("minigame_inv_back");
}

// Only ever adds to the list. Names without a record are passed over and repeats are dropped, so
// calling it again with the same names changes nothing.
void HOMFlexUIInventoryObj::SetItemFilter(const std::string& names) {
  std::vector<std::string> parts;
  util::Tokenize(parts, names, ",;|", true);
  ItemData* items = ItemData::Instance();
  for (const std::string& name : parts) {
    const ItemInfo* record = items ? items->Find(name) : nullptr;
    if (record && std::find(allowedItems.begin(), allowedItems.end(), record) == allowedItems.end())
      allowedItems.push_back(record);
  }
}

bool HOMFlexUIHOInventoryObj::AddItem(const std::string& name, bool immediate, int32_t amount) {
  // The filter is widened before the add, so the entry already passes IsEntryShown if the add lays
  // out the strip. On an empty list the first add also ends the showing of everything: from then
  // on only listed items pass.
  if (!fixedFilter) SetItemFilter(name);
  return HOMFlexUIInventoryObj::AddItem(name, immediate, amount);
}

bool HOMFlexUIHOInventoryObj::ReplaceItem(const std::string& oldName, const std::string& newName, int32_t amount) {
  // An entry taken over by another item is the strip's second way in: the
  // new item stays in view only when the policy lets that way add to the
  // strip's items as an add does.
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The old item's record stays in allowedItems, so Deactivate still goes over it.
  if (!fixedFilter && policy && policy->InventoryUsesSecondAdd()) SetItemFilter(newName);
  return HOMFlexUIInventoryObj::ReplaceItem(oldName, newName, amount);
}

bool HOMFlexUIHOInventoryObj::CanAccept(const ItemInfo* item) {
  HOMMinigameBase* game = module ? module->Game() : nullptr;
  if (!game) return true;
  // A null item, or one the room does not have, reaches OwnsItem as null, and its answer decides.
  HOMItem* roomItem = item && game->GetRoom() ? game->GetRoom()->FindItem(item->name) : nullptr;
  return game->OwnsItem(roomItem);
}

// ---- the module

HOMFlexUIInventoryModule::~HOMFlexUIInventoryModule() { Release(); }

void HOMFlexUIInventoryModule::CreateInventory() {
  HOMInventory* current = HOMInventory::Instance();
  // Without a current inventory there is no parent to attach to; the pointer stays null and the
  // module's methods treat the strip as absent.
  inventory = current ? new HOMFlexUIInventoryObj(this, current) : nullptr;
}

void HOMFlexUIHOInventoryModule::CreateInventory() {
  HOMInventory* current = HOMInventory::Instance();
  inventory = current ? new HOMFlexUIHOInventoryObj(this, current) : nullptr;
}

void HOMFlexUIInventoryModule::Init(ui::UIWidget* panel) {
  CreateInventory();
  if (inventory) inventory->Init(panel, 0);
}

void HOMFlexUIInventoryModule::Release() {
  if (!inventory) return;
  // The redirect has to go before the delete, or the root would keep pointing at a destroyed
  // inventory.
  ClearRedirect();
  delete inventory;
  inventory = nullptr;
}

std::string HOMFlexUIInventoryModule::ReadOption(const char* key) const {
  HOMMinigameBase* game = Game();
  std::string value = game ? game->GetParamString(key, std::string()) : std::string();
  // An option that is present but empty also falls back to the module's parameter.
  if (value.empty() && !parameter.empty()) value = num::ParamSet(parameter).GetString(key);
  return value;
}

void HOMFlexUIInventoryModule::Activate() {
  if (!inventory) return;
  const std::string items = ReadOption("InvItems");
  const std::string group = ReadOption("InvGroup");
  inventory->SetItemFilter(items);
  inventory->SetGroup(group, true, true);
  if (HOMInventory* root = inventory->GetRoot()) root->SetRedirect(inventory);
  // Set after the filter is filled. From here on items added to a hidden-object strip no longer
  // widen it, so the configured choice holds.
  if (!items.empty() || !group.empty()) inventory->fixedFilter = true;
}

void HOMFlexUIInventoryModule::ClearRedirect() {
  if (!inventory) return;
  HOMInventory* root = inventory->GetRoot();
  // Removes only this strip's own redirect; one that another inventory has set since is left in
  // place.
  if (root && root->GetRedirect() == inventory) root->SetRedirect(nullptr);
}

void HOMFlexUIInventoryModule::Deactivate() { ClearRedirect(); }

void HOMFlexUIHOInventoryModule::Deactivate() {
  ClearRedirect();
  if (!inventory) return;
  // The listed items were the minigame's: they leave the player's hands.
  HOMInventory* player = inventory->GetRoot();
  if (!player || player == inventory) return;
  for (const ItemInfo* item : inventory->allowedItems)
    if (item) player->UseItem(item->name, true, true);
}

void HOMFlexUIHOInventoryModule::FillItemList(HOListEntry* entries, int32_t count, bool flag) {
  (void)flag;
  if (!inventory || refreshPending) return;
  if (HOMItemTransitionManager::Instance().IsBusy()) {
    refreshPending = true;
    return;
  }
  if (!entries) count = 0;
  // The counts are the player's own: the strip's copy of his entries is
  // only brought up to date by its next layout.
  HOMInventory* player = inventory->GetRoot();
  for (int32_t i = 0; i < count; ++i) {
    const std::string& name = entries[i].name;
    if (entries[i].found) {
      // The count check lets the list be filled repeatedly: once the player has none left, a found
      // entry is not used again.
      if (player->GetCount(name, false) > 0) inventory->UseItem(name, false, false);
    } else if (inventory->CanAdd(name)) {
      inventory->AddItem(name, true, 1);
    }
  }
  inventory->Relayout(false, false);
  refreshPending = false;
}

void HOMFlexUIHOInventoryModule::Tick(float dt) {
  (void)dt;
  if (!refreshPending || HOMItemTransitionManager::Instance().IsBusy()) return;
  // Cleared before UpdateUI because FillItemList returns at once while the flag is set, and a
  // refill started from there would be lost.
  refreshPending = false;
  if (Game()) Game()->UpdateUI();
}

bool HOMFlexUIHOInventoryModule::IsItemListed(const std::string& name) {
  ItemData* items = ItemData::Instance();
  const ItemInfo* record = items ? items->Find(name) : nullptr;
  return inventory && record && inventory->IsItemInSlot(record);
}

// The position is meaningful only when the result is true.
bool HOMFlexUIHOInventoryModule::GetItemEntryPos(const std::string& name, math::Vec2& position) {
  ItemData* items = ItemData::Instance();
  const ItemInfo* record = items ? items->Find(name) : nullptr;
  return inventory && record && inventory->GetSlotRectForItem(position, record, true, nullptr);
}

bool HOMFlexUIHOInventoryModule::GetItemEntrySize(const std::string& name, math::Vec2& size) {
  ItemData* items = ItemData::Instance();
  const ItemInfo* record = items ? items->Find(name) : nullptr;
  // The slot query delivers position and size together; this position is dropped.
  math::Vec2 position;
  return inventory && record && inventory->GetSlotRectForItem(position, record, true, &size);
}

}  // namespace hom
