/*
 * Applies action-list commands to the keyword store, the inventory, the item on the cursor and the
 * journal. Each Run marks the action done first, so every early return also ends it, then checks
 * its row and calls the store or the service behind Progress(). The inventory commands add effects
 * around the change: a transition or found text, a sound, a new layout. Where a room can show a
 * transition, it is tried first, and the direct change is the fallback.
 */
#include "hom/play/action/hom_action_progress.h"

#include <cstdlib>

#include "base/log.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/action_data.h"
#include "hom/data/item_data.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// A missing item table gives null too, so callers treat it like a record that does not exist.
const ItemInfo* FindRecord(const std::string& name) {
  ItemData* items = ItemData::Instance();
  return items ? items->Find(name) : nullptr;
}

}  // namespace

// The progress changes end in the frame they start: left to the default
// run time they would hold their item's clicks for seconds.
void HOMActionSetKeyword::Run() {
  done = true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Keywords need at least Var1 set!";
    return;
  }
  uint32_t flags = HOMGameRMS::kKeywordNotify;
  // Any text in Var2 makes the keywords temporary, even "0".
  if (!Var2().empty()) flags |= HOMGameRMS::kKeywordTemporary;
  // Var3 works as a switch too: with any text the keywords are set for this room, without it for
  // no room.
  store->SetKeywordsWithFlags(Var1(), flags, Var3().empty() ? nullptr : room);
}

void HOMActionCommitKeywords::Run() {
  done = true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return;
  // Null when Var1 is empty, and also when the action has no room. Both branches below work on
  // this same owner.
  const HOMRoom* owner = Var1().empty() ? nullptr : room;
  if (clear) store->ExpireTemporaryKeywords(owner, true, false, false);
  else store->CommitTemporaryKeywords(owner);
}

void HOMActionAddInventoryInstant::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " AddInventoryInstant needs a Var1";
    return;
  }
  // No record is looked up and no transition is tried, so the name reaches the inventory as
  // written in the row.
  Progress().InventoryAddItem(Var1(), true, 1);
  if (room) room->ShowFoundText(Var1());
}

void HOMActionAddInventory::Run() {
  done = true;
  // One name in any of the three values is enough to choose the adding of named items. Only a row
  // with all three empty picks up the action's own item, further down.
  if (!Var1().empty() || !Var2().empty() || !Var3().empty()) {
    if (!Progress().HasInventory()) return;
    // The names are handled independently: with "key", nothing and "rope", the gap is skipped, and
    // an unknown "key" is reported without stopping "rope".
    for (const std::string* name : {&Var1(), &Var2(), &Var3()}) {
      if (name->empty()) continue;
      const ItemInfo* info = FindRecord(*name);
      if (!info) {
        LOG(MSG_BADDATA) << RowName() << " Can't add " << *name << " to inventory because item data doesn't exist!!!";
        continue;
      }
      // Once a transition has started, only the pick-up sound is played here and the direct add is
      // skipped, so the item is not added a second time. Without a room or a transition it goes in
      // at once, with its found text if there is a room.
      if (room && room->StartItemTransition(info->flyInFX, info, nullptr, 0)) {
        HOMAudioManager::Instance().PlayItemDataEvent(info, kItemSoundPickUp);
        continue;
      }
      Progress().InventoryAddItem(*name, true, 1);
      if (room) room->ShowFoundText(*name);
      HOMAudioManager::Instance().PlayItemDataEvent(info, kItemSoundToInventory);
    }
    return;
  }
  if (!item) {
    LOG(MSG_BADDATA) << RowName() << " Inv adds need a valid item!";
    return;
  }
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Inv adds need a valid room!";
    return;
  }
  // The fly-in effect and the record's name are both read from Info below, so it must not be null.
  if (!item->Info) {
    LOG(MSG_BADDATA) << RowName() << " Inv adds need valid item data!";
    return;
  }
  // Checked before any sound or transition, so a refused item stays in the room untouched.
  if (!Progress().HasInventory() || !Progress().InventoryCanAdd(item->Name)) {
    LOG(MSG_BADDATA) << RowName() << " Inv adds can't add this item!";
    return;
  }
  item->PlaySoundEvent(kItemSoundPickUp, false);
  if (!room->PickUpItem(item, item->Info->flyInFX)) {
    // No found transition carries it: it goes into the inventory at once.
    Progress().InventoryAddItem(item->Info->name, true, 1);
    room->ShowFoundText(item->Info->name);
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // The settings name the action that hides the item; without settings the plain HIDE_ITEM command
  // is used.
  item->RunActions(policy ? policy->GetHideItemAction() : std::string("HIDE_ITEM"));
  // Otherwise the room would go on treating the picked-up item as the one under the cursor.
  if (room->IsHovered(item)) room->ClearHover();
}

namespace {

void RemoveFromInventory(HOMAction& action, bool temporary) {
  if (!action.item && action.Var1().empty()) {
    LOG(MSG_BADDATA) << action.RowName() << " Inv remove need either a valid item or name in Var1!";
    return;
  }
  // Var1 wins over the item when both are given. The check above makes sure that there is an item
  // whenever Var1 is empty.
  const std::string name = !action.Var1().empty() ? action.Var1() : action.item->Name;
  InventoryEntryView entry;
  // The entry is fetched before the item is used, as its record is still needed for the sound
  // afterwards, when the inventory may no longer hold it.
  if (!Progress().FindInventoryEntry(name, &entry)) {
    LOG(MSG_BADDATA) << action.RowName() << " Inv remove cannot find item " << name << "!";
    return;
  }
  // The permanent removal passes Var3 before Var2; each counts as set with any text, even "0". The
  // temporary one ignores both.
  if (temporary) Progress().InventoryUseItemTemporarily(name, false);
  else Progress().InventoryUseItem(name, !action.Var3().empty(), !action.Var2().empty());
  HOMAudioManager::Instance().PlayItemDataEvent(entry.info, kItemSoundUsedUp);
  Progress().InventoryRelayout();
}

}  // namespace

void HOMActionDelInventory::Run() {
  done = true;
  RemoveFromInventory(*this, false);
}
void HOMActionTempDelInventory::Run() {
  done = true;
  RemoveFromInventory(*this, true);
}

void HOMActionClearMouseItem::Run() {
  done = true;
  // Nothing held is a normal case and gets only a comment in the log.
  const ItemInfo* held = Progress().HeldItem();
  if (!held) {
    LOG(MSG_COMMENT) << "Clear mouse item called but nothing to clear";
    return;
  }
  // Only a number above zero returns the item to view in the inventory: "1" does, while an empty
  // value, "0" or a word gives 0 and takes the other branch. The name is used before the release,
  // while the item is still held.
  if (std::atoi(Var1().c_str()) > 0 && Progress().HasInventory()) {
    Progress().InventoryShowItem(held->name);
    Progress().ReleaseHeldItem(false, false);
  } else {
    Progress().ReleaseHeldItem(true, false);
  }
}

void HOMActionAddJournal::Run() {
  done = true;
  if (Var1().empty()) {
    // SHOW_JOURNAL without a name just opens the journal, before the check that journals are
    // enabled; ADD_JOURNAL has nothing to add and reports the row.
    if (show) Progress().OpenJournalScreen(std::string(), -1);
    else LOG(MSG_BADDATA) << RowName() << " Add Journal needs at least Var1 to be set!";
    return;
  }
  if (!Progress().JournalOn()) {
    LOG(MSG_BADDATA) << RowName()
                     << " Journal not enabled! If you want journals for this game, please inform programmer to "
                        "enable it.";
    return;
  }
  const int32_t entries = Progress().AddJournalEntry(Var1(), Var2(), true);
  // A negative count stops here, with no screen and no transition. Zero opens no screen either,
  // but still goes on to the transition below; from 1 up, SHOW_JOURNAL opens the screen at this
  // entry.
  if (entries < 0) return;
  if (show && entries > 0) Progress().OpenJournalScreen(Var1(), -1);
  // The journal transition belongs to a room; without one the entry is
  // simply added.
  if (!room) {
    LOG(MSG_COMMENT) << RowName() << " journal entry added without a room";
    return;
  }
  room->StartJournalTransitionFwd(ItemID(), Var3(), item);
}

void RegisterProgressActions(HOMActionFactory& factory) {
  // COMMIT_KEYWORDS and CLEAR_KEYWORDS share one class, as do ADD_JOURNAL and SHOW_JOURNAL; the
  // last constructor argument tells them apart.
  factory.Register(
      "SET_KEYWORD", [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionSetKeyword(t, r, m); },
      false);
  factory.Register(
      "COMMIT_KEYWORDS",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionCommitKeywords(t, r, m, false); },
      false);
  factory.Register(
      "CLEAR_KEYWORDS",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionCommitKeywords(t, r, m, true); },
      false);
  factory.Register(
      "ADD_INVENTORY",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAddInventory(t, r, m); }, false);
  factory.Register(
      "ADD_INVENTORY_INSTANT",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAddInventoryInstant(t, r, m); },
      false);
  factory.Register(
      "REMOVE_INVENTORY",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionDelInventory(t, r, m); }, false);
  factory.Register(
      "TEMP_REMOVE_INVENTORY",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionTempDelInventory(t, r, m); },
      false);
  factory.Register(
      "CLEAR_MOUSE",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionClearMouseItem(t, r, m); }, false);
  factory.Register(
      "ADD_JOURNAL",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAddJournal(t, r, m, false); },
      false);
  factory.Register(
      "SHOW_JOURNAL",
      [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionAddJournal(t, r, m, true); },
      false);
}

}  // namespace hom
