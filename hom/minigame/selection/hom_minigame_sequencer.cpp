/*
 * Turns item list entries into nodes, shows the ones that belong to the current round, and takes
 * clicks and UI commands until a check is asked for. Asking merely raises checkPending; Tick then
 * runs CheckSequence and keeps the answer in roundChecked, and CheckFinished reads that to open
 * the next round or win the game. While either flag is up, item clicks are blocked. nodes owns the
 * objects and played borrows pointers to them, so both lists are torn down together.
 */
#include "hom/minigame/selection/hom_minigame_sequencer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMMinigameSequencerBase::HOMMinigameSequencerBase(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilySequencer;
}

HOMMinigameSequencerBase::~HOMMinigameSequencerBase() { DeleteNodes(); }

// played is emptied first because it points at the objects the loop deletes. Init calls this on a
// rebuild, so a subclass that keeps node pointers of its own has to drop them as well.
void HOMMinigameSequencerBase::DeleteNodes() {
  played.clear();
  for (SEQUENCER_NODE* node : nodes) delete node;
  nodes.clear();
}

// The item list and animations are loaded before LoadState because a restore can reach Init
// through Reinitialise, and Init needs itemList. A null record goes to the base class and nothing
// is built.
void HOMMinigameSequencerBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  if (!record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateRules();
  CreateEndEffect(false);
  // The save record's restore builds the nodes itself.
  if (LoadState(record)) {
    fresh = false;
    return;
  }
  Init();
}

// Offers an entry first to TakeDataEntry, then, once its item is found, to TakeItemEntry, and
// makes a node of what both decline. A missing item or unknown type is logged and skipped, so one
// bad row does not stop the rest.
void HOMMinigameSequencerBase::Init() {
  // Built again on a restore after the set-up built them once.
  DeleteNodes();
  roundCount = info ? info->rounds : 1;
  if (!itemList) {
    LOG(MSG_BADDATA) << "Unable to init sequencer game due to missing ItemList data!!";
    return;
  }
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    // An entry may name no item. The null is tolerated until TakeDataEntry has had its turn, which
    // is why the missing-item warning comes after that call.
    HOMItem* item = room && !entry->item.empty() ? room->GetItems().FindByName(entry->item) : nullptr;
    std::string typeName, param;
    util::SplitBracket(entry->customData, typeName, param, '[', ']');
    if (TakeDataEntry(entry, typeName, param)) continue;
    if (!item) {
      LOG(MSG_WARNING) << "Unable to find item " << entry->item << " in room!!";
      continue;
    }
    if (TakeItemEntry(item, entry, typeName, param)) continue;
    const int32_t type = ParseNodeType(typeName);
    if (type == -1) {
      LOG(MSG_BADDATA) << "Unrecognized type '" << typeName << "' for ItemList node '" << entry->item << "' !!";
      continue;
    }
    SEQUENCER_NODE* node = NewNode();
    node->item = item;
    node->info = entry;
    node->type = type;
    node->param = param;
    AddNode(node);
  }
}

bool HOMMinigameSequencerBase::TakeItemEntry(HOMItem*, const ItemListEntry*, const std::string&, const std::string&) {
  return false;
}

bool HOMMinigameSequencerBase::TakeDataEntry(const ItemListEntry*, const std::string&, const std::string&) {
  return false;
}

int32_t HOMMinigameSequencerBase::ParseNodeType(const std::string& typeName) {
  if (util::EqualsNoCase(typeName, "node")) return kNode;
  if (util::EqualsNoCase(typeName, "trigger")) return kTrigger;
  if (util::EqualsNoCase(typeName, "guide")) return kGuide;
  return -1;
}

// A node starts inactive; BeginRound decides whether it takes part.
void HOMMinigameSequencerBase::AddNode(SEQUENCER_NODE* node) {
  if (!node) return;
  node->active = false;
  nodes.push_back(node);
}

// round must be set before the loop, since IsRoundInRange compares against it. Index 0 switches
// visibility directly, while later rounds go through the item animations.
void HOMMinigameSequencerBase::BeginRound(int32_t r) {
  ClearPlayed();
  round = r;
  for (SEQUENCER_NODE* node : nodes) {
    node->active = node->info && IsRoundInRange(node->info->roundMin, node->info->roundMax);
    if (node->item) ShowNode(node, r == 0);
  }
}

// min and max count from 1, round from 0. With a range of 2 to 3 in a four-round game, index 0
// compares as 1 and is out, index 1 compares as 2 and is in. A min of zero or less, a max below
// min, or a single-round game puts the entry in every round.
bool HOMMinigameSequencerBase::IsRoundInRange(int32_t min, int32_t max) {
  if (min <= 0 || max < min || roundCount <= 1) return true;
  return min <= round + 1 && round + 1 <= max;
}

void HOMMinigameSequencerBase::ShowNode(SEQUENCER_NODE* node, bool immediate) {
  HOMItem* item = node ? node->item : nullptr;
  if (!item) return;
  if (immediate) {
    item->Visible = node->active;
    item->UpdateVisibility(true);
    return;
  }
  if (node->active) {
    if (item->IsVisible()) return;
    // A true result means the animation has taken the item, so Visible is left alone here. With no
    // animation, or when it declines, the item is switched at once.
    if (itemAnim && itemAnim->ShowItem(item, 0)) return;
    item->Visible = true;
    item->UpdateVisibility(true);
  } else {
    if (!item->IsVisible()) return;
    if (itemAnim && itemAnim->HideItem(item, 0)) return;
    item->Visible = false;
    item->UpdateVisibility(true);
  }
}

// round is 0 on a new game or the index a restore put there through SetRoundIndex, so a loaded
// game reopens at its saved round.
void HOMMinigameSequencerBase::Start() {
  BeginRound(round);
  CreateEndEffect(false);
  HOMMinigameBase::Start();
}

// Appends without clearing list; the returned count covers this call's additions alone.
int32_t HOMMinigameSequencerBase::CollectNodes(std::vector<SEQUENCER_NODE*>& list, int32_t type,
                                               bool activeOnly) const {
  int32_t count = 0;
  for (SEQUENCER_NODE* node : nodes)
    if (node->type == type && (!activeOnly || node->active)) {
      list.push_back(node);
      ++count;
    }
  return count;
}

// Returns false for a null node, or for one already played when the subclass forbids repeats;
// played is then unchanged.
bool HOMMinigameSequencerBase::AddPlayed(SEQUENCER_NODE* node) {
  if (!node) return false;
  if (!AllowsRepeats() && std::find(played.begin(), played.end(), node) != played.end()) return false;
  played.push_back(node);
  return true;
}

// An index outside the list removes the last entry: with three played, both -1 and 3 drop the
// third. False means there was nothing to remove.
bool HOMMinigameSequencerBase::RemovePlayed(int32_t index) {
  if (played.empty()) return false;
  if (index >= 0 && index < static_cast<int32_t>(played.size()))
    played.erase(played.begin() + index);
  else
    played.pop_back();
  return true;
}

// When repeats are allowed a node can stand in played several times; the first position is
// returned.
int32_t HOMMinigameSequencerBase::IndexOfNode(const SEQUENCER_NODE* node, bool inPlayed) const {
  const std::vector<SEQUENCER_NODE*>& list = inPlayed ? played : nodes;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == node) return static_cast<int32_t>(i);
  return -1;
}

HOMMinigameSequencerBase::SEQUENCER_NODE* HOMMinigameSequencerBase::FindNodeByItemName(const std::string& name) const {
  for (SEQUENCER_NODE* node : nodes)
    if (node->item && util::EqualsNoCase(node->item->Name, name)) return node;
  return nullptr;
}

HOMMinigameSequencerBase::SEQUENCER_NODE* HOMMinigameSequencerBase::FindNodeByItem(const HOMItem* item) const {
  // Without this guard a null item would match a node that has no item.
  if (!item) return nullptr;
  for (SEQUENCER_NODE* node : nodes)
    if (node->item == item) return node;
  return nullptr;
}

// The check is put off to the next Tick, so the click handler finishes before the round's state
// changes.
int32_t HOMMinigameSequencerBase::OnTriggerClick(SEQUENCER_NODE* node) {
  (void)node;
  checkPending = true;
  return kHandled;
}

int32_t HOMMinigameSequencerBase::OnItemClick(HOMGameItem* click) {
  // roundChecked stays up until CheckFinished opens the next round, so no click can alter a
  // sequence that has already been accepted.
  if (roundChecked || checkPending) return kBlocked;
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kInputLock)) return kNotHandled;
  // A click during the end effect cuts it short and does nothing else.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (IsItemBusy(item, 0)) return kBlocked;
  // The rules come before the node lookup, so they can veto or consume a click on an item that has
  // no node.
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  SEQUENCER_NODE* node = FindNodeByItem(item);
  if (!node) return kNotHandled;
  int32_t result = kNotHandled;
  switch (node->type) {
    case kNode:
      result = OnNodeClick(node);
      break;
    case kTrigger:
      result = OnTriggerClick(node);
      break;
    case kGuide:
      result = OnGuideClick(node);
      break;
    default:
      // Types 3 to 8 share one handler, which leaves subclasses room for kinds beyond the enum;
      // other values stay unhandled.
      if (node->type >= 3 && node->type <= 8) result = OnOtherNodeClick(node);
      break;
  }
  UpdateUI();
  return result;
}

// The trigger command counts as handled even when the named item is absent or of the wrong type;
// that is logged and no check is asked for. Without a parameter the check is requested directly.
bool HOMMinigameSequencerBase::OnUIButton(const std::string& command, const std::string& parameter) {
  if (!util::EqualsNoCase(command, "trigger")) return false;
  if (parameter.empty()) {
    checkPending = true;
    return true;
  }
  SEQUENCER_NODE* node = FindNodeByItemName(parameter);
  if (!node)
    LOG(MSG_BADDATA) << "No trigger item '" << parameter << "' found!!";
  else if (node->type != kTrigger)
    LOG(MSG_BADDATA) << "Item '" << parameter << "' is not a trigger!!";
  else
    OnTriggerClick(node);
  return true;
}

void HOMMinigameSequencerBase::Tick(float dt) {
  if (checkPending) {
    // Cleared before the check and its callbacks run, so a request raised inside them survives to
    // the next tick.
    checkPending = false;
    roundChecked = CheckSequence();
    if (roundChecked) {
      OnSequenceCorrect();
    } else {
      OnSequenceWrong();
      // ResetPlayed returning true means the subclass has done its own reset; otherwise the list
      // is simply emptied.
      if (ResetsOnWrong() && !ResetPlayed()) ClearPlayed();
    }
  }
  HOMMinigameBase::Tick(dt);
}

// Polled repeatedly, it moves one stage per call: next round, win, start of the end effect, and
// true once that effect is done.
bool HOMMinigameSequencerBase::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (!over) {
    if (!roundChecked || !IsRoundSolved()) return false;
    // In a three-round game, indexes 0 and 1 advance here and index 2 falls through to the win.
    // Dropping roundChecked lets clicks in again. A forced game skips the remaining rounds.
    if (!forced && round < roundCount - 1) {
      ++round;
      roundChecked = false;
      BeginRound(round);
      UpdateUI();
      return false;
    }
    if (!IsGameComplete()) return false;
    Win();
    if (!over) return false;
  }
  // The game is already over here, but the end effect waits until pending work has finished.
  if (IsBusy()) return false;
  StartEndEffect(false);
  if (itemAnim)
    for (SEQUENCER_NODE* node : nodes)
      if (node->item && node->item->IsVisible() && IsPlayableNode(node)) itemAnim->FinishItem(node->item, 1, nullptr);
  if (info && info->clickContinue && room) room->ShowMessage(room->ContinueKey(), 4.0f, 0);
  return false;
}

// Marks the round as checked without running CheckSequence. The pending request is dropped because
// Tick would otherwise overwrite roundChecked with the real result.
void HOMMinigameSequencerBase::Solve() {
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return;
  }
  checkPending = false;
  roundChecked = true;
}

int32_t HOMMinigameSequencerBase::GetRoundCount() const { return info ? info->rounds : roundCount; }

bool HOMMinigameSequencerBase::IsBusy() { return checkPending || HOMMinigameBase::IsBusy(); }

// Adds to flags without clearing what the caller has set. Guides and displays are reported as
// excluded; an item with no node leaves flags untouched and returns false.
bool HOMMinigameSequencerBase::GetItemState(HOMItem* item, int32_t& flags) {
  if (!item || nodes.empty()) return false;
  SEQUENCER_NODE* node = FindNodeByItem(item);
  if (!node) return false;
  flags |= (node->type == kNode || node->type == kTrigger) ? kItemClickable : kItemExcluded;
  return true;
}

void HOMMinigameSequencerBase::UpdateUI() {
  if (ui) ui->Refresh();
}

}  // namespace hom
