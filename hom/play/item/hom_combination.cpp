/*
 * Decides whether two items combine and applies the outcome. The three Try functions each fill a
 * CombineRequest and hand it to CombineItems, which checks the inventory sides, looks the pair up
 * and tests its prerequisite. It then either answers a test or goes on to Succeed or Fail. A side
 * with a record but no room item stands for an inventory item, and that decides where its events
 * go and how it is used up. The request also carries the used and keepHeld marks from consumption
 * to the final handling of the held item.
 */
#include "hom/play/item/hom_combination.h"

#include "core/string_util.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr float kMessageSeconds = 4.0f;

// Compares record addresses, not names, so info must be the very record the held item was picked
// up with.
bool IsHeld(const ItemInfo* info) { return info && Progress().HeldItem() == info; }

// The entry still has a use left: a count above 0 and a use count below its
// ReuseQuantity.
bool HasUseLeft(const ItemInfo* info) {
  InventoryEntryView entry;
  if (!info || !Progress().FindInventoryEntry(info->name, &entry)) return false;
  return entry.count > 0 && entry.useCount < info->reuseQuantity;
}

void FireEvent(HOMItem* item, const ItemInfo* info, bool failed) {
  if (item) {
    HOMItemRegistry::Instance().Fire(failed ? HOMItemRegistry::kCombineFailed : HOMItemRegistry::kCombined, item);
  } else {
    Progress().InventoryFireCombined(info, failed);
  }
}

// The one room item of a use-on, or null with two room items or none.
HOMItem* UseOnRoomItem(const CombineRequest& r) {
  if (r.itemA && !r.itemB) return r.itemA;
  if (r.itemB && !r.itemA) return r.itemB;
  return nullptr;
}

// Without a target the actions run on the room; with neither they are dropped.
void RunOn(CombineRequest& r, const std::string& actions, HOMItem* target) {
  if (actions.empty()) return;
  if (target) {
    target->RunActions(actions);
  } else if (r.room) {
    r.room->RunActions(actions, std::string(), false);
  }
}

void AddResult(const std::string& result) {
  Progress().InventoryAddItem(result, true, 1);
}

bool Succeed(CombineRequest& r) {
  const CombinationInfo& c = *r.combination;
  HOMItem* roomItem = UseOnRoomItem(r);
  // A room that does not allow the pair ends the call with true although nothing was applied, so
  // true does not prove that a result was given.
  if (roomItem && r.room && !r.room->AllowCombination(roomItem, &c)) return true;
  HOMAudioManager::Instance().PlayItemDataEvent(r.infoA, kItemSoundCorrect);
  FireEvent(r.itemA, r.infoA, false);
  FireEvent(r.itemB, r.infoB, false);

  bool resultOnCursor = false;
  if (!c.result.empty()) {
    ItemData* items = ItemData::Instance();
    const ItemInfo* result = items ? items->Find(c.result) : nullptr;
    if (c.keepResultOnCursor) {
      AddResult(c.result);
      // The old held item is let go before the result is picked up; released afterwards, the
      // result itself would leave the cursor.
      Progress().ReleaseHeldItem(false, true);
      if (result) Progress().PickUpHeldItem(result);
      resultOnCursor = true;
    } else {
      HOMAudioManager::Instance().PlayItemDataEvent(result, kItemSoundToInventory);
      const bool flying = r.room && result && r.room->StartItemTransition(std::string(), result, nullptr, 1);
      // A started transition takes the place of the direct add and its found text. Without a room,
      // a record or a transition the result is added here.
      if (!flying) {
        AddResult(c.result);
        if (r.room) r.room->ShowFoundText(c.result);
      }
    }
  }
  if (!c.playEffect.empty() && r.room) {
    if (HOMItem* target = r.itemB ? r.itemB : r.itemA) r.room->CreateItemEffect(c.playEffect, target, nullptr, 1);
  }
  if (!c.journal.empty() && Progress().JournalOn()) Progress().AddJournalEntry(c.journal, std::string(), true);
  // Set before the sides are consumed, because ConsumeCombinationSide reads this mark and may
  // raise it; assigning it later would lose that.
  r.keepHeld = resultOnCursor;
  if (c.deleteA) ConsumeCombinationSide(r, r.infoA->name, c.forceDelete);
  if (c.deleteB) ConsumeCombinationSide(r, r.infoB->name, c.forceDelete);
  // Prefers B, then A, skipping a used side. A held item used on room item B with deleteB set
  // leaves no target, so the actions run on the room.
  HOMItem* target = (r.itemB && !r.usedB) ? r.itemB : (r.itemA && !r.usedA) ? r.itemA : nullptr;
  RunOn(r, c.action, target);

  if (!resultOnCursor && !r.keepHeld) {
    const ItemInfo* held = (!r.itemA && IsHeld(r.infoA)) ? r.infoA : (!r.itemB && IsHeld(r.infoB)) ? r.infoB : nullptr;
    // An unconsumed held item with reuseQuantity 3 and useCount 1 stays on the cursor; at useCount
    // 3 it is released without going back to the inventory.
    if (held && HasUseLeft(held)) {
      Progress().InventoryRefresh(false, true);
    } else if (Progress().HeldItem()) {
      Progress().ReleaseHeldItem(false, false);
    } else {
      Progress().InventoryRefresh(false, true);
    }
  } else {
    Progress().InventoryRefresh(false, true);
  }
  return true;
}

// Returns false on every path. A quiet failure only refreshes the inventory and leaves the held
// item in hand, while a reported one sends it back.
bool Fail(CombineRequest& r, bool found, bool valid, bool noMessage, bool quiet) {
  const CombinationInfo* c = r.combination;
  HOMItem* roomItem = UseOnRoomItem(r);
  if (roomItem && r.room && !r.room->AllowCombinationFailure(roomItem, c)) return false;
  const bool wrongPair = c && c->isWrong;
  if (quiet && !wrongPair) {
    Progress().InventoryRefresh(false, true);
    return false;
  }
  HOMAudioManager::Instance().PlayItemDataEvent(r.infoA, kItemSoundWrong);
  FireEvent(r.itemA, r.infoA, true);
  FireEvent(r.itemB, r.infoB, true);
  if (!noMessage && r.room) {
    std::string message;
    // The requisite text also serves a wrong pair, since valid stays false for it. After it come
    // B's own text, A's, and last the room's general one.
    if (found && !valid && c && !c->requisiteString.empty()) message = c->requisiteString;
    else if (!r.infoB->combineFailed.empty()) message = r.infoB->combineFailed;
    else if (!r.infoA->combineFailed.empty()) message = r.infoA->combineFailed;
    else message = r.room->CombineFailedKey();
    r.room->ShowMessage(message, kMessageSeconds, 0);
  }
  if (c) {
    RunOn(r, c->actionOnWrongA, r.itemA);
    RunOn(r, c->actionOnWrongB, r.itemA);
  }
  Progress().ReleaseHeldItem(true, true);
  return false;
}

}  // namespace

bool ItemStateDisablesCombination(const HOMItem* item) {
  return item && item->State && item->State->IsDisableCombination();
}

bool ItemStateIsPassive(const HOMItem* item) { return !item || !item->State || item->State->IsPassive(); }

bool TryUseItemOn(const ItemInfo* held, HOMItem* item, HOMRoom* room, uint32_t flags) {
  if (!held || !item || !item->Info || !room) return false;
  if (ItemStateDisablesCombination(item)) return false;
  // The held item is side A with no room item, so CombineItems checks it against the inventory;
  // the room item is side B.
  CombineRequest r;
  r.room = room;
  r.itemB = item;
  r.infoA = held;
  r.infoB = item->Info;
  r.flags = flags;
  return CombineItems(r);
}

bool TryCombineItems(HOMItem* itemA, HOMItem* itemB, HOMRoom* room, uint32_t flags) {
  if (!itemA || !itemB || !itemA->Info || !itemB->Info || !room) return false;
  if (ItemStateDisablesCombination(itemA) || ItemStateDisablesCombination(itemB)) return false;
  CombineRequest r;
  r.room = room;
  r.itemA = itemA;
  r.itemB = itemB;
  r.infoA = itemA->Info;
  r.infoB = itemB->Info;
  r.flags = flags;
  return CombineItems(r);
}

bool TryCombineInventoryItems(const ItemInfo* infoA, const ItemInfo* infoB, HOMRoom* room, uint32_t flags) {
  if (!infoA || !infoB || !room) return false;
  CombineRequest r;
  r.room = room;
  r.infoA = infoA;
  r.infoB = infoB;
  r.flags = flags;
  return CombineItems(r);
}

bool CombineItems(CombineRequest& r) {
  if (!r.infoA || !r.infoB || !Progress().HasInventory()) return false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return false;
  // A multi-item needs just one piece; any other needs its full quantity: with maxQuantity 3, a
  // count of 2 fails and 3 passes.
  auto inInventory = [](const ItemInfo* info) {
    InventoryEntryView entry;
    if (!Progress().FindInventoryEntry(info->name, &entry) || entry.count <= 0) return false;
    return info->isMultiItem || entry.count >= info->maxQuantity;
  };
  if (!r.itemA && !inInventory(r.infoA)) return false;
  if (!r.itemB && !inInventory(r.infoB)) return false;

  CombinationData* table = CombinationData::Instance();
  r.combination = table ? table->FindCombination(r.infoA->name, r.infoB->name) : nullptr;
  const bool found = r.combination != nullptr;
  bool noMessage = (r.flags & kCombineNoMessage) != 0;
  bool quiet = (r.flags & kCombineQuiet) != 0;
  bool valid = false;
  // A designed wrong pair overrides the caller's quiet and no-message flags with its own record's
  // setting, and always ends in Fail.
  if (found && r.combination->isWrong) {
    quiet = false;
    noMessage = r.combination->disableFailMsg;
  } else if (found) {
    valid = r.combination->prerequisite.empty() || store->TestKeywords(r.combination->prerequisite, false, r.room);
  }
  // Leaves before anything is changed. Flags 4 need a met prerequisite, so a wrong pair answers
  // false; flags 12 accept any pair in the table.
  if (r.flags & kCombineTest) return (r.flags & kCombineAnyEntry) ? found : (found && valid);
  return valid ? Succeed(r) : Fail(r, found, valid, noMessage, quiet);
}

void ConsumeCombinationSide(CombineRequest& r, const std::string& side, bool forceDelete) {
  // Any name other than A's, ignoring case, counts as side B.
  const bool isB = !util::EqualsNoCase(side, r.infoA->name);
  (isB ? r.usedB : r.usedA) = true;
  HOMItem* item = isB ? r.itemB : r.itemA;
  const ItemInfo* info = isB ? r.infoB : r.infoA;
  if (item) {
    if (r.room && r.room->IsHovered(item)) r.room->ClearHover();
    if (forceDelete) {
      item->SetDeleted(true);
    } else if (HOMSysOpt* policy = HOMSysOpt::Instance()) {
      item->RunActions(policy->GetHideItemAction());
    } else {
      item->RunActions("HIDE_ITEM");
    }
    return;
  }
  const bool used = Progress().InventoryUseItem(info->name, false, false);
  // A refused use or a remaining one keeps the item on the cursor, and a kept cursor also silences
  // the used-up sound. After this use, useCount 2 of 3 keeps it; 3 of 3 does not.
  if (IsHeld(info) && (!used || HasUseLeft(info))) r.keepHeld = true;
  if (!r.keepHeld) HOMAudioManager::Instance().PlayItemDataEvent(info, kItemSoundUsedUp);
}

}  // namespace hom
