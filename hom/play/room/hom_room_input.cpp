// The room's pointer input: hover per pointer with cursors and tooltips,
// the click road with its vetoes, the held inventory item (used on the
// scene, put back, exchanged, put into containers), room items dropped on
// one another, the found and combination messages and the developer's
// keys.

#include <cmath>
#include <vector>

#include "anim/bg_scene.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "core/screen_metrics.h"
#include "core/strman.h"
#include "core/utf.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/combination_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/prerequisite_data.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_combination.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_calls.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"

namespace hom {

namespace {

// The interaction manager's lock classes that the room input reads.
constexpr int32_t kHoverLock = 7;
// While this class is locked TickHover still runs, but each pointer is treated as if no usable
// item lay under it, so the held cursor and the inventory tooltips go on working.
constexpr int32_t kHoverTargetLock = 6;
// The same class as kHoverLock: one lock stops both hovering and clicks in the room.
constexpr int32_t kRoomClickLock = 7;
constexpr int32_t kInventoryClickLock = 4;
constexpr int32_t kPickUpLock = 3;

constexpr float kMessageSeconds = 4.0f;
// The angle between the test points of a touch ring.
constexpr float kRingStepRadians = 72.0f * 3.14159265358979f / 180.0f;

HOMInteractionManager& Locks() { return HOMInteractionManager::Instance(); }
bool Locked(int32_t lockClass) { return Locks().IsLocked(lockClass); }

// The comparison is strict: called with 3, it saves from level 4 upwards and does nothing at 3.
void SaveWhenLevelAbove(int32_t level) {
  if (GetSaveLevel() <= level) return;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->Save();
}

// A click that is refused tells the player why (the failure tooltip and
// actions); the pointer resting on the item only asks, or the refusal would
// rattle the item and show its tooltip again every frame.
bool PrerequisitesAllow(HOMItem* item, bool click) {
  PrerequisiteData* table = PrerequisiteData::Instance();
  return !table || table->CheckItem(item, nullptr, click);
}

// True only with an item in hand and the policy's flag set. The HeldHitTest below ignores the
// value and gives the same answer either way.
bool HeldHitMode() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return Progress().HeldItem() && policy && policy->HeldItemHitTestFlag();
}

void RequestDefaultCursor() { Locks().RequestDefaultCursor(false, false); }

// The cursor's name comes from the policy, so without a policy the default cursor has to do.
void RequestHeldCursor(const ItemInfo* held) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy) return RequestDefaultCursor();
  Locks().RequestCursorByName(policy->GetItemCursorName(held, HOMSysOpt::kCursorDragging), false, false);
}

// The held item goes back to the inventory with its sound.
void ReturnHeldItem() {
  const ItemInfo* held = Progress().HeldItem();
  if (!held) return;
  HOMAudioManager::Instance().PlayItemDataEvent(held, kItemSoundToInventory);
  // Refused or abandoned uses release with true, true; an item that is used up or put into a
  // container is released with false, false instead.
  Progress().ReleaseHeldItem(true, true);
}

}  // namespace

// ---- the held-item hit test without a held-item object

HOMItem* HOMProgressServices::HeldHitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode) {
  (void)heldMode;
  // An item from the interaction queue wins over whatever lies under the pointer. The flag is
  // false while hovering and true for a click, so the queue can tell the two apart.
  if (HOMItem* queued = HOMInteractionQueue::Instance().TakeCurrentItem(!hover)) return queued;
  return room ? room->HitTestItems(point) : nullptr;
}

bool InventoryEntryView::IsContainer() const { return info && info->containerSize > 0; }

HOMItem* HOMRoom::HitTestItems(const math::Vec2& point) {
  // Walks from the end of the list, so where items overlap the later one answers. With three items
  // it visits 2, 1, 0; with none the loop body is not entered.
  for (size_t i = items_.items.size(); i-- > 0;) {
    HOMItem* item = items_.items[i];
    if (item && !item->Deleted && item->HitTest(point)) return item;
  }
  return nullptr;
}

// ---- hover

void HOMRoom::TickHover() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // A room linked above swallows the pointer unless it passes input on; clicks are held back by
  // the same test.
  const bool stackedAbove = linkedAbove_ && !linkedAbove_->passesInput_;
  // While an effect pauses the room or a sequence runs a step that is not
  // passive, nothing of the room answers the pointer, not even its
  // tooltips.
  if (stackedAbove || (silent_ && !silentHover_) || pausedByEffect_ || HOMRoomCalls::Get().HasBusySequence(this) ||
      Locked(kHoverLock) || !IsInteractive()) {
    ClearHover();
    RequestDefaultCursor();
    return;
  }
  // Without multi-touch only pointer 0 is served; the entries of the other pointers are not
  // updated here.
  const int32_t pointers = (policy && policy->UsesMultiTouch()) ? kPointers : 1;
  const ItemInfo* held = Progress().HeldItem();
  for (int32_t p = 0; p < pointers; ++p) {
    const input::PointerState& pointer = input::Mouse::Instance().GetPointer(p);
    const math::Vec2 position = pointer.position;
    const bool down = pointer.buttons[0].down;
    HOMItem* hovered = nullptr;
    // A dragging pointer keeps the item it already has and runs no hit test, so passing over other
    // items does not change its hover.
    if (dragging_[p]) {
      hovered = hovered_[p];
    } else {
      hovered = Progress().HeldHitTest(position, this, true, HeldHitMode());
    }
    // With touch hover the item recorded as touched takes precedence over the hit test, and a
    // pointer that is not down hovers over nothing.
    if (policy && policy->UsesTouchHover()) {
      if (touched_[p]) hovered = touched_[p];
      if (!down) hovered = nullptr;
    }
    // Comes after the drag and touch choices so that a blocked item is dropped whichever way it
    // was found.
    if (hovered && Locks().IsInteractionBlocked(hovered, false)) hovered = nullptr;
    // Stored before the vetoes below: an item can count as hovered although its tooltip and its
    // OnHover are withheld.
    hovered_[p] = hovered;

    const bool heldHover = policy && policy->ShowsHeldItemHover();
    const bool overUI = ui::UIManagerAlive && ui::UIManager::Instance().IsPointerOverUI(position);
    // Anything that stops the item from answering ends here. With an item in hand this is the
    // usual road, unless the policy shows hover for held items.
    if ((held && !heldHover) || !hovered || !hovered->Active || hovered->HasBlockingAction() ||
        Locked(kHoverTargetLock) || overUI) {
      if (held) {
        RequestHeldCursor(held);
        ShowItemTooltip(nullptr, nullptr);
      } else if (Progress().HasInventory()) {
        InventoryEntryView entry;
        RequestDefaultCursor();
        if (Progress().InventoryEntryAt(position, &entry) && entry.info) {
          HOMIntercept* intercept = HOMIntercept::Instance();
          // An intercept that answers true replaces both the hover sound and the tooltip of the
          // inventory entry.
          if (!intercept || !intercept->InterceptInventoryItem(entry.info, HOMProgressHooks::Get().CurrentInventory())) {
            HOMAudioManager::Instance().PlayItemDataEvent(entry.info, kItemSoundHover);
            ShowItemTooltip(entry.info, nullptr);
          }
        }
      } else {
        RequestDefaultCursor();
        ShowItemTooltip(nullptr, nullptr);
      }
      continue;
    }
    HOMIntercept* intercept = HOMIntercept::Instance();
    // The intercept has taken over this pointer: no cursor, tooltip or OnHover follows from here,
    // though hovered_ stays set.
    if (intercept && intercept->InterceptHover(hovered)) continue;
    if (!PrerequisitesAllow(hovered, false)) {
      RequestDefaultCursor();
      ShowItemTooltip(nullptr, nullptr);
      continue;
    }
    // Only an empty hand triggers the item's own hover reaction; with a held item only the cursor
    // and the tooltip are handled.
    if (!held) hovered->OnHover(true);
    if (hovered->Info) {
      if (held) RequestHeldCursor(held);
      ShowItemTooltip(hovered->Info, hovered);
    } else {
      RequestDefaultCursor();
      ShowItemTooltip(nullptr, nullptr);
    }
  }
}

// Decides between the combination tooltip, the plain description and nothing. A call with two
// nulls shows nothing, since the check on info returns before any message.
void HOMRoom::ShowItemTooltip(const ItemInfo* info, HOMItem* item) {
  if (info && HOMProgressHooks::Get().TutorialRunning() && !HOMProgressHooks::Get().TutorialAllowsName(info->name))
    return;
  // The layout editor's own labels and help use the room's screen: an
  // object's words would lie over them and are not what its user points at.
  if (GetLayout() && GetLayout()->GetEditor()) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const ItemInfo* target = (item && item->Info) ? item->Info : info;
  const ItemInfo* held = Progress().HeldItem();
  // The combination tooltip replaces the plain one even when ShowCombineTooltip ends up showing
  // nothing, for instance because one of the items has no description.
  if (target && held && policy && policy->ShowsHeldItemHover()) {
    ShowCombineTooltip(held, target);
    return;
  }
  if (!info) return;
  const std::string text = item ? item->GetDescription() : info->description;
  if (text.empty() || !policy || !policy->ShowsItemTooltip()) return;
  // While picking up is locked, an item that could otherwise be taken does not advertise itself.
  if (item && item->IsInventoryItem() && Locked(kPickUpLock)) return;
  ShowMessage(text, messageTime_, -1);
}

// Either item can opt out through disableCombiTooltip, and both need a description because both
// are inserted into the sentence.
void HOMRoom::ShowCombineTooltip(const ItemInfo* held, const ItemInfo* target) {
  if (!held || !target || held->disableCombiTooltip || target->disableCombiTooltip) return;
  if (held->description.empty() || target->description.empty()) return;
  const std::string key = CombineKey();
  // A key without text means no tooltip, which keeps a bare key from being formatted as a message.
  if (!lang::StrMan::Instance().HasText(key)) return;
  // The order is part of the contract with the text: the held item is the first parameter, the
  // target the second.
  const std::u16string text = lang::LocalizeNumberedParams(key, {held->description, target->description});
  ShowMessageCopy(util::ToUtf8(text), messageTime_, -1);
}

// Picks the message from the inventory count. With maxQuantity 5 and 3 collected, it is FIND_MORE_
// plus the name if CollectInventoryItems still finds some, else FOUND_PARTIAL_; with 5 collected
// it is FOUND_ALL_.
void HOMRoom::ShowFoundText(const std::string& name) {
  if (!Progress().HasInventory()) return;
  ItemData* items = ItemData::Instance();
  const ItemInfo* info = items ? items->Find(name) : nullptr;
  if (!info || !info->showFindMessage) return;
  InventoryEntryView entry;
  if (Progress().FindInventoryEntry(name, &entry) && entry.count > 0) {
    if (entry.count < info->maxQuantity) {
      const bool moreVisible = CollectInventoryItems(name, nullptr, true) > 0;
      ShowMessage((moreVisible ? "FIND_MORE_" : "FOUND_PARTIAL_") + name, kMessageSeconds, 0);
    } else {
      ShowMessage("FOUND_ALL_" + name, kMessageSeconds, 0);
    }
  }
  // Reached also when the entry is absent or its count is zero, but not when the item shows no
  // find message, as that returns earlier.
  SaveWhenLevelAbove(3);
}

// ---- presses and releases

void HOMRoom::OnMouseDown(int32_t button, const math::Vec2& point) {
  (void)button;
  (void)point;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // A new touch starts without the hover left by the previous one; the next TickHover works it out
  // again.
  if (policy && policy->UsesTouchHover()) ClearHover();
  idleCounter_.Restart();
}

void HOMRoom::OnMouseUp(int32_t button, const math::Vec2& point) {
  idleCounter_.Restart();
  // The release that ends a drag must not count as a click as well.
  if (dragging_[0]) return;
  ClickPrimary(point, button != 0);
}

void HOMRoom::OnMouseUpIndexed(int32_t pointer, int32_t button, const math::Vec2& point) {
  idleCounter_.Restart();
  // The range check has to come first, because pointer indexes dragging_.
  if (pointer < 0 || pointer >= kPointers || dragging_[pointer]) return;
  Click(pointer, point, button != 0);
}

void HOMRoom::OnMouseUpFromUI(int32_t button, const math::Vec2& point) {
  if (dragging_[0]) return;
  ClickInventory(point, button != 0);
}

void HOMRoom::ClickPrimary(const math::Vec2& point, bool alternate) { Click(0, point, alternate); }

// ---- the developer's keys

background::BGScene* HOMRoom::GetSelectedBackground() const {
  if (backgroundScenes_.empty()) return nullptr;
  const int32_t n = static_cast<int32_t>(backgroundScenes_.size());
  // selectedBackground_ is counted up and down without limits, so it is wrapped here. With three
  // backgrounds, -1 gives ((-1 % 3) + 3) % 3 = 2, the last one; adding n is needed since % keeps
  // the negative sign.
  return backgroundScenes_[static_cast<size_t>(((selectedBackground_ % n) + n) % n)];
}

bool HOMRoom::OnKeyDown(int32_t key) {
  constexpr int32_t kPageUp = 33, kPageDown = 34, kComma = 188, kPeriod = 190;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->IsEditingAllowed()) return false;
  background::BGScene* scene = GetSelectedBackground();
  // The four selection keys change the background only while the selected one has no editor open;
  // with an editor they go to the scene like any other key.
  if (!(scene && scene->GetEditor()) && (key == kPageUp || key == kPeriod || key == kPageDown || key == kComma)) {
    selectedBackground_ += key == kPageUp || key == kPeriod ? 1 : -1;
    background::BGScene* picked = GetSelectedBackground();
    if (picked) LOG(MSG_COMMENT) << "Editable background " << picked->GetName() << " selected";
    return picked != nullptr;
  }
  return scene && scene->OnKeyDown(key);
}

bool HOMRoom::OnKeyRepeat(int32_t key) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy || !policy->IsEditingAllowed()) return false;
  background::BGScene* scene = GetSelectedBackground();
  // Unlike a first press, a repeat reaches the scene only when its editor is open.
  return scene && scene->GetEditor() && scene->OnKeyRepeat(key);
}

// ---- the click road

void HOMRoom::Click(int32_t pointer, const math::Vec2& point, bool alternate) {
  if (pointer < 0 || pointer >= kPointers) return;
  if (linkedAbove_ && !linkedAbove_->passesInput_) return;
  if (Locked(kRoomClickLock)) return;
  // A sequence's step that is not passive plays out before the player acts.
  if (HOMRoomCalls::Get().HasBusySequence(this)) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();

  // The click makes its own hit test instead of using hovered_, which may be stale or hold an item
  // the last hover tick found.
  HOMItem* hit = Progress().HeldHitTest(point, this, false, HeldHitMode());
  if (!hit && policy && policy->IsTouchInput()) {
    // Rings of five points around a tap that missed, the inner one first.
    const float radius = policy->GetHitTolerance() * util::ScreenMetrics::Instance().inverseWidth;
    for (int32_t ring = 1; ring <= 2 && !hit; ++ring) {
      for (int32_t n = 1; n <= 5 && !hit; ++n) {
        const float angle = kRingStepRadians * static_cast<float>(n);
        const math::Vec2 test(point.x + radius * ring * std::cos(angle), point.y + radius * ring * std::sin(angle));
        hit = Progress().HeldHitTest(test, this, false, HeldHitMode());
      }
    }
  }
  // A blocked item is treated as empty ground, so with an item in hand the empty-click rule below
  // applies to it.
  if (hit && Locks().IsInteractionBlocked(hit, false)) hit = nullptr;
  hovered_[pointer] = hit;

  if (hit) {
    HOMIntercept* intercept = HOMIntercept::Instance();
    // The intercept comes before the prerequisites and the clicked event; when it takes the click,
    // neither happens and a held item stays in hand.
    if (intercept && intercept->InterceptItemClick(hit, alternate ? 1 : 0)) return;
    if (!PrerequisitesAllow(hit, true)) return;
    // Listeners hear of the click before its effect, and also when a held item is being used on
    // the target.
    HOMItemRegistry::Instance().Fire(alternate ? HOMItemRegistry::kAltClicked : HOMItemRegistry::kClicked, hit);
  }
  const ItemInfo* held = Progress().HeldItem();
  // An alternate click does no more than put the held item back; it neither uses nor picks up
  // anything.
  if (alternate) {
    if (held) Progress().ReleaseHeldItem(true, true);
    return;
  }
  if (held) {
    // The game may use the held item itself (a note read wherever it is
    // used); it then goes back to its slot.
    HOMIntercept* intercept = HOMIntercept::Instance();
    if (intercept && intercept->OnUseInventoryItem(held, HOMProgressHooks::Get().CurrentInventory())) {
      Progress().ReleaseHeldItem(true, true);
      return;
    }
    // With combinationClickThru a held item that does not combine lets the click go on to the
    // target as if the hand were empty.
    const bool clickThru = hit && hit->Info && hit->Info->combinationClickThru;
    if (!hit) {
      if (policy && policy->DropsHeldItemOnEmptyClick()) {
        Progress().ReleaseHeldItem(true, true);
        ShowMessage(CombineFailedKey(), kMessageSeconds, 0);
      }
      return;
    }
    // A target busy with a blocking action refuses the use, and the item stays in hand.
    if (hit->HasBlockingAction()) return;
    const bool used = UseHeldItemOn(hit, held, clickThru);
    // Asked again because the use may have released or changed the held item, so the earlier
    // pointer cannot be relied on.
    const ItemInfo* stillHeld = Progress().HeldItem();
    if (stillHeld && (!clickThru || used)) {
      InventoryEntryView entry;
      // The last piece has been spent: with no entry or a count of zero there is no slot to return
      // to, so the item leaves the hand with its used-up sound. If some remain it stays on the
      // cursor.
      if (!Progress().FindInventoryEntry(stillHeld->name, &entry) || entry.count <= 0) {
        HOMAudioManager::Instance().PlayItemDataEvent(stillHeld, kItemSoundUsedUp);
        Progress().ReleaseHeldItem(false, false);
      }
    }
    if (!clickThru || used) return;
    // The attempt may have removed the target. Contains goes first so that Deleted is read only
    // from an item still in the room's list.
    if (!items_.Contains(hit) || hit->Deleted) hit = nullptr;
  }
  if (!hit || !hit->Active || hit->HasBlockingAction()) return;
  // The interaction queue may claim the click before the item's own click or the pick-up sees it.
  if (HOMInteractionQueue::Instance().OnItemClicked(hit, point, pointer, false)) return;
  if (!hit->Info || !hit->Info->isInventory) {
    hit->Click(point);
    return;
  }
  if (Locked(kPickUpLock)) return;
  // An inventory item with a state machine answers the click as any other
  // item does: its state's OnLeftClick runs and its LeftClick state follows.
  // A state that is not passive keeps the item in the room; a passive one
  // lets the pick-up go on in place of the item's own OnUse.
  if (hit->State) {
    if (!ItemStateIsPassive(hit)) {
      hit->Click(point);
      return;
    }
    hit->State->Click(point, true);
  }
  if (!Progress().HasInventory() || !Progress().InventoryCanAdd(hit->Name)) return;
  // Pick-up actions replace the built-in way entirely: neither the sound nor the flight to the
  // inventory is started here.
  if (!hit->Info->onPickup.empty()) {
    hit->RunActions(hit->Info->onPickup);
    return;
  }
  HOMAudioManager::Instance().PlayItemDataEvent(hit->Info, kItemSoundPickUp);
  PickUpItem(hit, hit->Info->flyInFX);
  // The item is on its way to the inventory, so this pointer must not go on treating it as
  // hovered.
  hovered_[pointer] = nullptr;
}

bool HOMRoom::PickUpItem(HOMItem* item, const std::string& spec) {
  if (!item) return false;
  return StartItemTransition(spec, item->Info, item, 0);
}

// An empty spec falls back to the policy's transition, and a flag of zero or less is passed on as
// 1; PickUpItem relies on this by passing 0.
bool HOMRoom::StartItemTransition(const std::string& spec, const ItemInfo* info, HOMItem* item, int32_t flag) {
  std::string kind = spec;
  if (kind.empty())
    if (HOMSysOpt* policy = HOMSysOpt::Instance()) kind = policy->GetGoInventoryTransition();
  return HOMFxServices::Get().StartItemTransition(kind, info, item, this, flag > 0 ? flag : 1);
}

bool HOMRoom::UseHeldItemOn(HOMItem* item, const ItemInfo* held, bool test) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  // CanUseItemOn is asked with 0 for a held item used on a room item, 1 for one room item dropped
  // on another and 2 for two inventory items.
  if (policy && !policy->CanUseItemOn(0)) return false;
  // For a click-through target the attempt is quiet, since a failure there just becomes an
  // ordinary click.
  const bool used = TryUseItemOn(held, item, this, test ? static_cast<uint32_t>(kCombineQuiet) : 0u);
  if (used) SaveWhenLevelAbove(3);
  return used;
}

// ---- inventory clicks

void HOMRoom::ClickInventory(const math::Vec2& point, bool alternate) {
  if (linkedAbove_ && !linkedAbove_->passesInput_) return;
  if (!Progress().HasInventory() || Locked(kInventoryClickLock)) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const ItemInfo* held = Progress().HeldItem();
  // Without this mode a held item can still go into a container, but not onto another entry.
  const bool combineMode = held && policy && policy->CanUseItemOn(2);
  if (alternate) {
    ReturnHeldItem();
    return;
  }
  InventoryEntryView entry;
  bool hasEntry = Progress().InventoryEntryAt(point, &entry);
  const bool container = hasEntry && entry.IsContainer();
  const InteractiveItemEntry* record = nullptr;
  if (hasEntry && entry.info) {
    if (InteractiveItemData* table = InteractiveItemData::Instance()) record = table->FindActive(entry.info->name, "");
  }
  // Clicking a plain entry with an item that cannot be combined counts as clicking beside the
  // entries: the held item goes back.
  if (hasEntry && held && !combineMode && !container) hasEntry = false;
  if (!hasEntry) {
    ReturnHeldItem();
    return;
  }
  // Outside a tutorial, running transitions hold the click back, with a further query for
  // containers and entries with a record. During a tutorial the list of allowed names decides
  // instead.
  if (!HOMProgressHooks::Get().TutorialRunning()) {
    if (Progress().InventoryTransitionRuns(entry.info)) return;
    if ((container || record) && Progress().InventoryTransitionRuns(nullptr)) return;
  } else if (entry.info && !HOMProgressHooks::Get().TutorialAllowsName(entry.info->name)) {
    ReturnHeldItem();
    return;
  }
  if (!entry.info || entry.count < 1) {
    ReturnHeldItem();
    return;
  }
  HOMIntercept* intercept = HOMIntercept::Instance();
  if (intercept && intercept->InterceptInfoClick(entry.info, 0)) return;
  // An incomplete set cannot be taken in hand: with maxQuantity 4 and 3 collected the player gets
  // the message, with 4 the click goes on. Multi-items are exempt.
  if (!entry.info->isMultiItem && entry.count < entry.info->maxQuantity) {
    ShowMessage(NeedSetKey(), kMessageSeconds, 0);
    ReturnHeldItem();
    return;
  }
  // With an item in hand OpenContainer returns false, so the click goes on to combining or putting
  // in.
  if (record && OpenContainer(record, held, false)) return;
  if (!container) {
    if (held && combineMode) {
      // A successful combination ends the click. After a failed one the held item goes back and
      // the clicked entry is taken up in its place, unless the hand is still full.
      if (TryCombineInventoryItems(held, entry.info, this, 0)) return;
      ReturnHeldItem();
    } else if (held) {
      ReturnHeldItem();
    }
    // An item locked on the cursor stays there: no other takes its place.
    if (held && Progress().HeldItem()) return;
    const bool ownSound = policy && policy->UsesInventoryPickUpSound();
    HOMAudioManager::Instance().PlayItemDataEvent(entry.info, ownSound ? kItemSoundInventoryPickUp : kItemSoundPickUp);
    Progress().PickUpHeldItem(entry.info);
    if (policy && policy->ShowsTooltipOnPickUp() && !entry.info->tooltip.empty())
      ShowMessage(entry.info->tooltip, kMessageSeconds, 0);
    return;
  }
  if (!held) {
    // Positive means opened, negative closed; zero makes no sound.
    const int32_t toggled = Progress().InventoryToggleContainer(entry.info->name);
    if (toggled > 0) HOMAudioManager::Instance().PlayItemDataEvent(entry.info, kItemSoundContainerOpened);
    if (toggled < 0) HOMAudioManager::Instance().PlayItemDataEvent(entry.info, kItemSoundContainerClosed);
    return;
  }
  // The name is read from held before the release, and the release is the false, false kind
  // because the item is now in the container, not returning to its slot.
  if (Progress().InventoryPutIntoContainer(held, entry.info->name)) {
    HOMAudioManager::Instance().PlayItemDataEvent(held, kItemSoundToInventory);
    Progress().InventoryShowItem(held->name);
    Progress().ReleaseHeldItem(false, false);
  } else {
    ReturnHeldItem();
  }
}

// True means the click is consumed, even for a record that has neither an action nor a minigame.
bool HOMRoom::OpenContainer(const InteractiveItemEntry* record, const ItemInfo* held, bool flag) {
  if (!record || held || flag) return false;
  if (!record->action.empty()) RunActions(record->action, std::string(), false);
  if (!record->minigame.empty()) HOMMinigameServices::Get().OpenInteraction(this, record->minigame);
  return true;
}

// ---- combinations between room items

bool HOMRoom::CanCombine(HOMItem* item, const std::string& otherName) {
  if (!item || otherName.empty() || !item->Info) return false;
  CombinationData* table = CombinationData::Instance();
  if (!table) return false;
  // For otherName "key" and an item "door" this looks up "key_door" first and then "door_key"; a
  // one-way record counts only in the first order.
  const CombinationInfo* record = table->Find(otherName + "_" + item->Info->name);
  if (!record) {
    record = table->Find(item->Info->name + "_" + otherName);
    if (record && record->oneWay) record = nullptr;
  }
  if (!record) return false;
  if (record->prerequisite.empty()) return true;
  HOMGameRMS* store = HOMGameRMS::Instance();
  // Without a store the prerequisite cannot be tested and counts as met.
  return !store || store->TestKeywords(record->prerequisite, false, this);
}

void HOMRoom::DropRoomItem(HOMItem* item) {
  if (!item) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  bool combined = false;
  // Dropped where no combination may happen (the policy forbids combining
  // room items, the item's state refuses, nothing with a record lies under
  // it), the drop has simply not combined: an item that goes home after a
  // failed combination goes home from bare floor too.
  if (!(policy && !policy->CanUseItemOn(1)) && !ItemStateDisablesCombination(item)) {
    std::vector<math::Vec2> points;
    item->GetWorldPoints(points);
    // An item without world points is tested at the position of pointer 0 instead.
    if (points.empty()) points.push_back(input::Mouse::Instance().GetPosition(0));
    const bool wasVisible = item->Visible;
    // Hidden for the search for what lies under it, then set back to its former value, so an item
    // that was already invisible stays so.
    item->Visible = false;
    HOMItem* hit = nullptr;
    // The first point with a hit decides, so the order of the points matters when the item covers
    // several others.
    for (const math::Vec2& p : points) {
      if ((hit = HitTestItems(p)) != nullptr) break;
    }
    item->Visible = wasVisible;
    if (hit && hit->Info) {
      const bool failMessages = roomInfo_ && roomInfo_->enableFailMsg;
      combined = TryCombineItems(item, hit, this,
                                 failMessages ? 0u : static_cast<uint32_t>(kCombineQuiet | kCombineNoMessage));
    }
  }
  // A combination may have deleted the dropped item; such an item must not be sent home.
  if (item->Deleted || !item->Info) return;
  if ((combined && item->Info->returnOnCombineSuccess) || (!combined && item->Info->returnOnCombineFail))
    item->SetPosition(item->HomePosition, true);
}

}  // namespace hom
