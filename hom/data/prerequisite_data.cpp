/*
 * Decides whether a room object may be used, by testing conditions read from a Lua table against
 * the inventory, the held item, the keywords and other objects in the same room. CheckItem
 * forwards to Check, which finds the record and leaves the verdict to IsMet. On a failure Check
 * can also show a tooltip, run actions and hand back a flag. The second table just stores which
 * list entry each room object is tied to.
 */
#include "hom/data/prerequisite_data.h"

#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/data/item_data.h"

namespace hom {

// ---- prerequisites

PrerequisiteData::PrerequisiteData() : DesignTable("infos/prerequisites.lua", "Prerequisites") {
  Load();
  CloseState();
}

PrerequisiteData* PrerequisiteData::Instance() { return InstanceOf<PrerequisiteData>(); }

void PrerequisiteData::Load() { LoadByEntries(); }

void PrerequisiteData::ReadEntry(const script::LuaObject& e) {
  auto* p = new PrerequisiteInfo;
  p->item = ReadText(e, "Item");
  p->inventory = ReadText(e, "Inventory");
  p->mouseItem = ReadText(e, "MouseItem");
  p->keyword = ReadText(e, "Keyword");
  p->itemVisible = SplitList(ReadText(e, "ItemVisible"), ",|");
  p->itemHidden = SplitList(ReadText(e, "ItemHidden"), ",|");
  p->itemState = SplitList(ReadText(e, "ItemState"), ",|");
  p->itemVolume = SplitList(ReadText(e, "ItemVolume"), ",|");
  p->failTooltip = ReadText(e, "FailTooltip");
  p->failAction = ReadText(e, "FailAction");
  p->returnFail = ReadFlag(e, "ReturnFail");
  p->blockDrag = ReadFlag(e, "BlockDrag");
  // Copied because the record passes to Accept, which may delete it.
  const std::string name = p->item;
  Accept(name, p);
}

// Every condition that is filled in must hold, and the first one that fails ends the test. An
// empty field asks for nothing, so an otherwise empty record is met.
bool PrerequisiteData::IsMet(const PrerequisiteInfo& p, HOMItem* object, bool dragging) const {
  HOMItemHooks& items = HOMItemHooks::Get();
  HOMRoomHooks& rooms = HOMRoomHooks::Get();
  HOMProgressHooks& progress = HOMProgressHooks::Get();
  if (dragging && p.blockDrag) return false;
  if (!p.inventory.empty()) {
    HOMInventory* inventory = progress.CurrentInventory();
    // With no current inventory this condition is passed over, unlike the held item and the
    // keyword below, which fail when there is nothing to test against.
    if (inventory && !progress.InventoryHasItem(inventory, p.inventory, true, true)) return false;
  }
  if (!p.mouseItem.empty()) {
    const ItemInfo* held = progress.HeldItem();
    if (!held || !EqualsNoCase(held->name, p.mouseItem)) return false;
  }
  if (!p.keyword.empty()) {
    // Without a record store no keyword is set, so no condition holds.
    HOMGameRMS* store = HOMGameRMS::Instance();
    if (!store || !store->TestKeywords(p.keyword, false, nullptr)) return false;
  }
  // The four lists name objects in the same room as the given one. Without an object or its room
  // they cannot be looked up and count as met, so a check by name alone covers just the conditions
  // above.
  const HOMRoom* room = object ? items.ItemRoom(object) : nullptr;
  if (!room) return true;
  // Names of objects the room does not hold do not block.
  for (const std::string& name : p.itemVisible) {
    const HOMItem* other = rooms.FindRoomItem(room, name);
    if (other && !items.IsItemVisible(other)) return false;
  }
  for (const std::string& name : p.itemHidden) {
    const HOMItem* other = rooms.FindRoomItem(room, name);
    if (other && items.IsItemVisible(other)) return false;
  }
  for (const std::string& name : p.itemState) {
    const HOMItem* other = rooms.FindRoomItem(room, name);
    if (!other) continue;
    // An object that is in the room but has no state machine fails the condition, whereas an
    // object that is absent was skipped above.
    const HOMItemState* state = items.ItemStateMachine(other);
    if (!state || !items.IsStateCorrect(state)) return false;
  }
  for (const std::string& name : p.itemVolume) {
    const HOMItem* other = rooms.FindRoomItem(room, name);
    if (!other) continue;
    const HOMItemState* state = items.ItemStateMachine(other);
    // Follows the same rule as the state list: absent objects are skipped, and those without a
    // state machine block.
    if (!state || !items.IsInCorrectVolume(state)) return false;
  }
  return true;
}

// The flag behind returnFlag is written on failure only, so the caller must set it beforehand.
bool PrerequisiteData::Check(std::string_view name, HOMItem* object, bool* returnFlag, bool feedback,
                             bool dragging) const {
  HOMItemHooks& items = HOMItemHooks::Get();
  // A given object's own name takes the place of the name argument, which is then ignored.
  const std::string key = object ? items.ItemName(object) : std::string(name);
  if (key.empty()) return true;
  const PrerequisiteInfo* p = Find(key);
  if (!p || IsMet(*p, object, dragging)) return true;

  // Feedback needs an object: the tooltip appears in its room and the actions run on it. An object
  // without a room shows no tooltip but still runs its failure actions.
  if (feedback && object) {
    if (!p->failTooltip.empty()) {
      if (HOMRoom* room = items.ItemRoom(object))
        HOMRoomHooks::Get().ShowRoomMessage(room, p->failTooltip, PrerequisiteInfo::kFailTooltipSeconds, 0);
    }
    if (!p->failAction.empty()) items.RunItemActions(object, p->failAction);
  }
  if (returnFlag) *returnFlag = p->returnFail;
  return false;
}

bool PrerequisiteData::CheckItem(HOMItem* object, bool* returnFlag, bool feedback, bool dragging) const {
  if (!object) return true;
  // The empty name does no harm, because Check takes the key from the object.
  return Check({}, object, returnFlag, feedback, dragging);
}

// ---- hidden-object hint prerequisites

HOHintPrerequisiteData::HOHintPrerequisiteData()
    : DesignTable("infos/ho_hint_prerequisites.lua", "HintPrerequisites") {
  Load();
  CloseState();
}

HOHintPrerequisiteData* HOHintPrerequisiteData::Instance() { return InstanceOf<HOHintPrerequisiteData>(); }

void HOHintPrerequisiteData::Load() { LoadByEntries(); }

void HOHintPrerequisiteData::ReadEntry(const script::LuaObject& e) {
  auto* p = new HOHintPrerequisiteInfo;
  p->roomItem = ReadText(e, "RoomItem");
  p->hoUIItem = ReadText(e, "HOUIItem");
  // A row without a list entry ties its object to nothing and is dropped.
  if (p->hoUIItem.empty()) {
    delete p;
    return;
  }
  const std::string name = p->roomItem;
  Accept(name, p);
}

}  // namespace hom
