/*
 * Runs a code entry one key at a time. A click on a key looks up its trigger, ApplyTrigger puts
 * that variation into the place at index entered, and entered moves on; once it equals the number
 * of places the whole code is judged. A wrong code or the reset item sets reverting, and Tick lets
 * the timer fall below zero before it scrambles the places and puts entered back to 0. Clicks,
 * hints, Solve and the finish test all go by entered, which must stay within 0 and pieces.size().
 */
#include "hom/minigame/combi/hom_minigame_combi_vari.h"

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The interaction manager's lock class that stops minigame clicks.
constexpr int32_t kVariClickLock = 6;
constexpr int32_t kVariNotHandled = 0;
constexpr int32_t kVariHandled = 1;
constexpr int32_t kVariBlocked = 3;

}  // namespace

void HOMMinigameCombiVariSwitch::ReadOptions() {
  HOMMinigameCombi::ReadOptions();
  revertTimer.Start(GetParamFloat("RevertCounter", 1.0f));
  // The places are entered, not dialled, and a right place may be
  // entered again after a revert.
  isCombinationLock = false;
  lockCorrect = false;
}

// True keeps the entry out of the places. The keyword is trimmed and compared without case, so
// "Trigger[ 2 ]" makes a key for variation 2.
bool HOMMinigameCombiVariSwitch::IsEntryExcluded(const ItemListEntry* entry) {
  if (!entry || entry->customData.empty()) return false;
  std::string head;
  std::string inner;
  util::SplitBracket(entry->customData, head, inner, '[', ']');
  head = util::Trim(head);
  if (util::EqualsNoCase(head, "trigger")) {
    if (util::Trim(inner).empty()) {
      LOG(MSG_BADDATA) << "Trigger for itemlist entry '" << entry->item << "' does not contain valid index!!";
      return false;
    }
    HOMItem* item = room ? room->FindItem(entry->item) : nullptr;
    if (!item) {
      LOG(MSG_BADDATA) << "Could not find itemlist item '" << entry->item << "' in room!!";
      return false;
    }
    triggers.push_back({item, util::StringToInt(util::Trim(inner), 0)});
    return true;
  }
  if (util::EqualsNoCase(head, "reset")) {
    resetItem = room ? room->FindItem(entry->item) : nullptr;
    if (!resetItem) LOG(MSG_BADDATA) << "Could not find itemlist item '" << entry->item << "' in room!!";
    return true;
  }
  return false;
}

void HOMMinigameCombiVariSwitch::CollectPieceEntries(std::vector<const ItemListEntry*>& out) {
  // IsEntryExcluded appends to triggers, so the list is emptied before the parent goes through the
  // entries; emptied afterwards, it would lose the keys just found.
  triggers.clear();
  resetItem = nullptr;
  HOMMinigameCombi::CollectPieceEntries(out);
}

int32_t HOMMinigameCombiVariSwitch::OnPieceClick(HOMGameItem* click, bool alternate) {
  (void)alternate;
  // A full entry takes no more clicks, whether it is solved or waiting to revert. The test also
  // guarantees that pieces[entered] exists further down.
  if (entered >= static_cast<int32_t>(pieces.size())) return kVariBlocked;
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kVariClickLock)) return kVariNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kVariBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kVariBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kVariBlocked;
    if (rules->HandleItemClick(item)) return kVariHandled;
  }
  if (item && item == resetItem) {
    if (entered == 0 || entered >= static_cast<int32_t>(triggers.size())) return kVariBlocked;
    StartRevertNow();
    UpdateUI();
    return kVariHandled;
  }
  if (triggers.empty() || !item) return kVariNotHandled;
  for (const VariTrigger& trigger : triggers) {
    if (trigger.item != item) continue;
    // A refused key leaves entered alone, so the same place waits for the next key.
    if (!ApplyTrigger(trigger, *pieces[static_cast<size_t>(entered)])) return kVariBlocked;
    // When ApplyTrigger has begun a revert the position is left as it is, because Tick will set it
    // to 0.
    if (!reverting && AdvancesOnTrigger()) {
      ++entered;
      if (entered == static_cast<int32_t>(pieces.size())) CheckEntryComplete();
    }
    UpdateUI();
    return kVariHandled;
  }
  return kVariNotHandled;
}

bool HOMMinigameCombiVariSwitch::ApplyTrigger(const VariTrigger& trigger, COMBI_ITEM& piece) {
  // Variations count from 0: a place with 4 of them takes index 0 to 3. The parent's OnItemWrong
  // is named outright, so an override is not run for a key that does not fit.
  if (trigger.index >= piece.variations || trigger.index < 0) {
    HOMMinigameCombi::OnItemWrong(piece.item);
    return false;
  }
  piece.current = trigger.index;
  if (!piece.item) return true;
  ApplyVariation(piece.item, piece.name, piece.current);
  if (IsPieceCorrect(piece)) {
    SignalCorrect(piece.item, true);
  } else {
    OnItemWrong(piece.item);
    if (RevertsOnWrong()) {
      revertTimer.Restart();
      reverting = true;
    }
  }
  return true;
}

bool HOMMinigameCombiVariSwitch::CheckEntryComplete() {
  const bool solved = AreAllCorrect();
  if (!solved) {
    revertTimer.Restart();
    reverting = true;
  }
  return solved;
}

void HOMMinigameCombiVariSwitch::StartRevertNow() {
  reverting = true;
  // -1 is already past the 0 that Tick tests for, so RevertCounter is not waited out.
  revertTimer.remaining = -1.0f;
}

void HOMMinigameCombiVariSwitch::Revert() {
  HOMMinigameCombi::ScramblePieces();
  HOMMinigameCombi::UpdateUI();
}

void HOMMinigameCombiVariSwitch::Tick(float dt) {
  HOMMinigameCombi::Tick(dt);
  if (!reverting) return;
  revertTimer.Tick(dt);
  if (revertTimer.remaining >= 0.0f) return;
  reverting = false;
  entered = 0;
  Revert();
}

// A half-filled entry cannot win, even if the places not yet filled happen to show their right
// variation from the start.
bool HOMMinigameCombiVariSwitch::CheckFinished() {
  if (entered < static_cast<int32_t>(pieces.size())) return false;
  return HOMMinigameCombi::CheckFinished();
}

void HOMMinigameCombiVariSwitch::Solve() {
  HOMMinigameCombi::Solve();
  // Without a full count CheckFinished would go on returning false after the places were set.
  entered = static_cast<int32_t>(pieces.size());
}

bool HOMMinigameCombiVariSwitch::IsBusy() { return reverting || HOMMinigameCombi::IsBusy(); }

// A wrong place among those already filled comes first, since no further key can mend it: the
// reset item is hinted, or 0 returned if there is none. Otherwise the key for the next place is
// hinted. With targets 2, 0, 1 and a 2 entered, wanted is 0 and the item of "trigger[0]" is
// hinted.
int32_t HOMMinigameCombiVariSwitch::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || IsBusy()) return 0;
  for (int32_t i = 0; i < entered && i < static_cast<int32_t>(pieces.size()); ++i) {
    const COMBI_ITEM& piece = *pieces[static_cast<size_t>(i)];
    if (!piece.item || IsPieceCorrect(piece)) continue;
    if (!resetItem || !room) return 0;
    room->HintItem(resetItem, 0);
    return 2;
  }
  if (entered >= static_cast<int32_t>(pieces.size())) return 0;
  const int32_t wanted = pieces[static_cast<size_t>(entered)]->target;
  for (const VariTrigger& trigger : triggers)
    if (trigger.index == wanted && trigger.item) {
      if (room) room->HintItem(trigger.item, 0);
      return 2;
    }
  return 0;
}

}  // namespace hom
