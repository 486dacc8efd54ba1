/*
 * Decides whether the round's items stand in their right states, volumes and angles, and
 * optionally whether they got there in the right order. In an ordered game the registry's events
 * fill changedItems, Tick passes each item to CheckOrderStep, and a step out of order sets
 * orderBroken, which makes CheckSequence fail until the next BeginRound. A trigger click asks for
 * a check through checkPending and is remembered in pendingTrigger, so that OnSequenceWrong can
 * run its actions.
 */
#include "hom/minigame/selection/hom_minigame_itemstates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr HOMItemRegistry::Event kWatched[] = {HOMItemRegistry::kClicked, HOMItemRegistry::kDragEnd};
// Queued item pointers must be dropped on these events, before they dangle.
constexpr HOMItemRegistry::Event kGone[] = {HOMItemRegistry::kDestroyed, HOMItemRegistry::kRemoved};

}  // namespace

// The registry holds this object as a raw owner pointer, so it must be unsubscribed before it
// dies.
HOMMinigameItemStates::~HOMMinigameItemStates() { SubscribeItemEvents(false); }

void HOMMinigameItemStates::ReadOptions() {
  alwaysReset = GetParamFloat("AlwaysReset", -1.0f) > 0.0f;
  alwaysVisible = GetParamFloat("AlwaysVisible", -1.0f) > 0.0f;
  lockCorrect = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  isOrdered = GetParamFloat("IsOrdered", -1.0f) > 0.0f;
}

void HOMMinigameItemStates::Init() {
  pendingTrigger = nullptr;
  changedItems.clear();
  HOMMinigameSequencerBase::Init();
  if (alwaysReset && room) room->ResetRoom();
}

void HOMMinigameItemStates::ShowNode(SEQUENCER_NODE* node, bool immediate) {
  if (alwaysVisible) return;
  HOMMinigameSequencerBase::ShowNode(node, immediate);
}

// Every condition the item has must hold. An item with neither state info nor a CorrectAngle
// counts as correct, a node without an item does not.
bool HOMMinigameItemStates::IsNodeCorrect(SEQUENCER_NODE* node) {
  HOMItem* item = node ? node->item : nullptr;
  if (!item) return false;
  if (item->State && item->State->info) {
    if (!item->State->IsCorrect()) return false;
    if (item->State->HasCorrectVolume() && !item->State->IsInCorrectVolume(false)) return false;
  }
  if (node->info && node->info->params.Has("CorrectAngle")) {
    const float wanted = node->info->params.GetFloat("CorrectAngle", 0.0f);
    if (!(std::fabs(item->Rotation - wanted) <= kAngleTolerance)) return false;
  }
  return true;
}

// The events are off while the base sets up the round, so changes it makes to items aren't taken
// for the player's steps. With highestOrder at -1, any Order from 0 up can come first.
void HOMMinigameItemStates::BeginRound(int32_t r) {
  highestOrder = -1;
  orderBroken = false;
  pendingTrigger = nullptr;
  changedItems.clear();
  SubscribeItemEvents(false);
  HOMMinigameSequencerBase::BeginRound(r);
  if (isOrdered) SubscribeItemEvents(true);
}

void HOMMinigameItemStates::SubscribeItemEvents(bool on) {
  if (on == subscribed) return;
  subscribed = on;
  HOMItemRegistry& registry = HOMItemRegistry::Instance();
  for (HOMItemRegistry::Event event : kWatched) {
    if (on)
      registry.GetEvent(event).Subscribe(this, &HOMMinigameItemStates::OnItemChanged, 0);
    else
      registry.GetEvent(event).Unsubscribe(this);
  }
  for (HOMItemRegistry::Event event : kGone) {
    if (on)
      registry.GetEvent(event).Subscribe(this, &HOMMinigameItemStates::OnItemGone, 0);
    else
      registry.GetEvent(event).Unsubscribe(this);
  }
}

// The registry serves all rooms, hence the room test. An item changed twice before the next tick
// keeps its first place in the queue.
void HOMMinigameItemStates::OnItemChanged(HOMItem* item, void* owner, intptr_t) {
  auto* game = static_cast<HOMMinigameItemStates*>(owner);
  if (!item || item->Room != game->room) return;
  if (std::find(game->changedItems.begin(), game->changedItems.end(), item) == game->changedItems.end())
    game->changedItems.push_back(item);
}

// The trigger node itself stays pending; without its item, OnSequenceWrong runs the actions on the
// room instead.
void HOMMinigameItemStates::OnItemGone(HOMItem* item, void* owner, intptr_t) {
  auto* game = static_cast<HOMMinigameItemStates*>(owner);
  game->changedItems.erase(std::remove(game->changedItems.begin(), game->changedItems.end(), item),
                           game->changedItems.end());
  if (game->pendingTrigger && game->pendingTrigger->item == item) game->pendingTrigger->item = nullptr;
}

void HOMMinigameItemStates::Tick(float dt) {
  if (isOrdered && !changedItems.empty()) {
    // Judged a tick after the change, once the item's state machine has
    // applied the click or the drop. The list is bounded by the room's items.
    while (!changedItems.empty()) {
      HOMItem* item = changedItems.front();
      changedItems.erase(changedItems.begin());
      CheckOrderStep(item);
    }
    // A broken order asks for the check at once, without waiting for a trigger click.
    if (orderBroken) checkPending = true;
  }
  HOMMinigameSequencerBase::Tick(dt);
}

// Only items that are now correct count as steps. Orders 1, 3, 2 break at 2, because 3 was already
// reached; equal orders may come in any sequence.
void HOMMinigameItemStates::CheckOrderStep(HOMItem* item) {
  if (orderBroken) return;
  SEQUENCER_NODE* node = FindNodeByItem(item);
  if (!node || !node->active || node->type != kNode || !node->info) return;
  if (!IsNodeCorrect(node) || !node->info->params.Has("Order")) return;
  const int32_t order = node->info->params.GetInt("Order", 0);
  if (order < highestOrder)
    orderBroken = true;
  else
    highestOrder = order;
}

int32_t HOMMinigameItemStates::OnNodeClick(SEQUENCER_NODE* node) {
  if (lockCorrect && node->item && IsNodeCorrect(node)) return kBlocked;
  return kNotHandled;
}

int32_t HOMMinigameItemStates::OnTriggerClick(SEQUENCER_NODE* node) {
  checkPending = true;
  pendingTrigger = node;
  return kHandled;
}

// A node without an item doesn't block the solution, but a round with no active kNode node is
// never solved.
bool HOMMinigameItemStates::CheckSequence() {
  if (orderBroken) return false;
  bool any = false;
  for (SEQUENCER_NODE* node : nodes) {
    if (!node->active || node->type != kNode) continue;
    any = true;
    if (node->item && !IsNodeCorrect(node)) return false;
  }
  return any;
}

void HOMMinigameItemStates::OnSequenceWrong() {
  if (pendingTrigger && !pendingTrigger->param.empty()) {
    if (pendingTrigger->item)
      pendingTrigger->item->RunActions(pendingTrigger->param);
    else if (room)
      room->RunActions(pendingTrigger->param, std::string(), false);
  }
  // Cleared so that a later failure without a trigger click, such as a broken order, doesn't run
  // these actions again.
  pendingTrigger = nullptr;
}

// With flag set, all items are reset and the game restarts at round 0; otherwise only the active
// ones, in the current round. BeginRound comes last and empties changedItems, dropping any changes
// the resets queued.
void HOMMinigameItemStates::Reset(bool flag) {
  pendingTrigger = nullptr;
  if (flag) {
    ResetNodes(false);
    BeginRound(0);
  } else {
    ResetNodes(true);
    BeginRound(round);
  }
}

void HOMMinigameItemStates::ResetNodes(bool activeOnly) {
  for (SEQUENCER_NODE* node : nodes)
    if (node->item && (!activeOnly || node->active)) node->item->Reset();
}

void HOMMinigameItemStates::Stop() {
  pendingTrigger = nullptr;
  changedItems.clear();
  SubscribeItemEvents(false);
  HOMMinigameSequencerBase::Stop();
}

// An ordered game offers the wrong nodes without an Order plus the lowest order still allowed:
// with highestOrder 2 and wrong nodes at 1, 3 and 5 that is 3, as 1 would break the order.
std::vector<HOMMinigameItemStates::SEQUENCER_NODE*> HOMMinigameItemStates::HintCandidates() {
  std::vector<SEQUENCER_NODE*> candidates;
  if (!isOrdered) {
    for (SEQUENCER_NODE* node : nodes)
      if (node->active && node->item && !IsNodeCorrect(node)) candidates.push_back(node);
    return candidates;
  }
  SEQUENCER_NODE* lowest = nullptr;
  int32_t lowestOrder = 0;
  for (SEQUENCER_NODE* node : nodes) {
    if (!node->active || !node->info || !node->item || IsNodeCorrect(node)) continue;
    if (!node->info->params.Has("Order")) {
      candidates.push_back(node);
      continue;
    }
    const int32_t order = node->info->params.GetInt("Order", 0);
    if (order >= highestOrder && (!lowest || order < lowestOrder)) {
      lowest = node;
      lowestOrder = order;
    }
  }
  if (lowest) candidates.push_back(lowest);
  return candidates;
}

int32_t HOMMinigameItemStates::GiveHint(int32_t kind) {
  (void)kind;
  const std::vector<SEQUENCER_NODE*> candidates = HintCandidates();
  if (candidates.empty()) return 0;
  const auto pick = static_cast<size_t>(num::Random::Global().Next() % candidates.size());
  if (room) room->HintItem(candidates[pick]->item, 0);
  return 2;
}

}  // namespace hom
