/*
 * Builds a board of matching pairs sorted into named groups and lets the player collect one group
 * at a time. BuildRound places the pieces and gives both halves of a pair the same key, while
 * AddKeyToGroup files that key in a plan. currentGroup is an index into plans, and InCurrentGroup
 * uses it to decide what may be matched, hinted or flagged. OnPairFound moves to the next plan
 * through NextGroup once the current one has no pieces left. Group names have to be recorded
 * before keys are filed, and empty plans dropped before the first group is chosen.
 */
#include "hom/minigame/collection/hom_minigame_col_grouppair.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"
#include "core/random.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/collection/hom_minigame_col_pairs.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

constexpr const char* kRewardGroup = "reward_item";

bool IsDecoyEntry(const ItemListEntry* entry) { return util::EqualsNoCase(entry->customData, "decoy"); }

}  // namespace

HOMMinigameBase* HOMMinigameColGroupPair::Create(HOMRoom* room) { return new HOMMinigameColGroupPair(room); }

void HOMMinigameColGroupPair::SetInfo(const MinigameInfo* record) {
  HOMMinigameCollection::SetInfo(record);
  minDecoy = static_cast<int32_t>(GetParamFloat("MinDecoy", 0.0f));
  // MaxDecoy falls back to MinDecoy, so data that gives only MinDecoy 3 gets the range 3 to 3. A
  // MaxDecoy below MinDecoy makes BuildRound place no decoys.
  maxDecoy = static_cast<int32_t>(GetParamFloat("MaxDecoy", static_cast<float>(minDecoy)));
  randomGroupOrder = GetParamFloat("RandomGroupOrder", -1.0f) > 0.0f;
  showWrongPairTooltip = GetParamFloat("ShowWrongPairTooltip", -1.0f) > 0.0f;
}

// Counts pieces, not pairs, whereas requiredCount is counted in pairs by BuildRound. With itemC 3,
// roundScaling 1, round index 2 and maxScaling 4, n is min(4, 5) = 4, which gives 8 pieces, or 10
// in the last round with a RewardItem. The reward's 2 pieces come on top of the maxScaling cap.
int32_t HOMMinigameColGroupPair::GetRequiredCount() {
  if (!info) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return 0;
  }
  if (!holder) return 2 * info->itemC;
  const int32_t n = std::min(maxScaling, info->itemC + RoundIndex() * roundScaling);
  return 2 * n + (!info->rewardItem.empty() && holder->IsLastRound() ? 2 : 0);
}

// Records each group name once, ignoring case, in the order the entries arrive. AddKeyToGroup
// finds groups only in this list, so a key for a name that was not recorded is dropped without a
// message. Decoys are left out because they belong to no group.
void HOMMinigameColGroupPair::OnItemEntry(const ItemListEntry* entry) {
  if (!entry) return;
  if (entry->customData.empty()) {
    LOG(MSG_BADDATA) << "Warning!!! Item " << entry->item << " does not have a valid CustomData to use as group!!!";
    return;
  }
  if (IsDecoyEntry(entry)) return;
  for (const std::string& name : groupNames)
    if (util::EqualsNoCase(name, entry->customData)) return;
  groupNames.push_back(entry->customData);
}

// Adds the key to the group's existing plan, or starts a plan if the group is known but has none.
// A negative key is not stored, so such a call only makes sure that the plan exists.
void HOMMinigameColGroupPair::AddKeyToGroup(const std::string& group, int32_t key) {
  for (CollectionGroupPlan& plan : plans) {
    if (plan.group < 0 || plan.group >= static_cast<int32_t>(groupNames.size())) continue;
    if (!util::EqualsNoCase(groupNames[static_cast<size_t>(plan.group)], group)) continue;
    if (key >= 0) plan.keys.push_back(key);
    return;
  }
  for (size_t i = 0; i < groupNames.size(); ++i) {
    if (!util::EqualsNoCase(groupNames[i], group)) continue;
    CollectionGroupPlan plan;
    plan.group = static_cast<int32_t>(i);
    if (key >= 0) plan.keys.push_back(key);
    plans.push_back(plan);
    return;
  }
}

// In list order the plans stay in place and the index walks over them: with 3 plans it goes -1, 0,
// 1, 2, then the list is cleared and -1 comes back. In random order the caller passes remove, so a
// finished plan is erased and cannot be drawn again. A result of -1 means no group is left.
int32_t HOMMinigameColGroupPair::NextGroup(int32_t current, bool remove) {
  const auto count = [this] { return static_cast<int32_t>(plans.size()); };
  if (remove && current >= 0 && current < count()) {
    plans.erase(plans.begin() + current);
    // The plan after the erased one now has its index.
    --current;
  }
  if (plans.empty()) return -1;
  if (randomGroupOrder) return num::Random::Global().RangeInt(0, count() - 1);
  if (current + 1 >= 0 && current + 1 < count()) return current + 1;
  plans.clear();
  return -1;
}

bool HOMMinigameColGroupPair::InCurrentGroup(const CollectionPiece* piece) const {
  if (!piece || IsDecoy(piece)) return false;
  // Without a current group only pieces with kOddKey count as collectable, so no ordinary pair can
  // be matched then.
  if (currentGroup < 0) return piece->key == kOddKey;
  if (currentGroup >= static_cast<int32_t>(plans.size())) return false;
  const std::vector<int32_t>& keys = plans[static_cast<size_t>(currentGroup)].keys;
  return std::find(keys.begin(), keys.end(), piece->key) != keys.end();
}

// Takes two steps, since currentGroup indexes plans and the plan's group indexes groupNames. The
// two orders can differ, so neither index may stand in for the other.
std::string HOMMinigameColGroupPair::CurrentGroupName() const {
  if (currentGroup < 0 || currentGroup >= static_cast<int32_t>(plans.size())) return std::string();
  const int32_t group = plans[static_cast<size_t>(currentGroup)].group;
  if (group < 0 || group >= static_cast<int32_t>(groupNames.size())) return std::string();
  return groupNames[static_cast<size_t>(group)];
}

// Places the reward or a first random pair, then static entries, random entries and finally
// decoys, all drawing on the same list of free slots. What comes earlier therefore has first claim
// on the slots. The local count is the number of pieces still wanted and falls by 2 for each pair,
// while requiredCount rises by 1.
void HOMMinigameColGroupPair::BuildRound(bool next) {
  (void)next;
  if (!info) return;
  const bool lastRound = holder && holder->IsLastRound();
  int32_t count = GetRequiredCount();
  int32_t key = 1;
  std::vector<WaypointInfo*> free;
  GetSlots(free);
  requiredCount = foundCount = 0;
  ClearBoard();
  groupNames.clear();
  // A board rebuilt in the middle of a round starts from no groups.
  plans.clear();
  currentGroup = -1;
  decoyCount = 0;
  if (minDecoy > 0 && maxDecoy >= minDecoy) decoyCount = num::Random::Global().RangeInt(minDecoy, maxDecoy);

  std::vector<const ItemListEntry*> normal;
  std::vector<const ItemListEntry*> statics;
  CollectItemEntries(&normal, &statics);
  std::vector<const ItemListEntry*> decoys;
  // Decoys are taken out of both lists so that they can't be placed as pairs. Walking backwards
  // keeps the indexes still to be visited valid after an erase.
  for (std::vector<const ItemListEntry*>* list : {&normal, &statics})
    for (size_t i = list->size(); i-- > 0;)
      if (IsDecoyEntry((*list)[i])) {
        decoys.push_back((*list)[i]);
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      }
  const std::vector<int32_t> firstTypes = GetRoundTypes(false);
  const std::vector<int32_t> secondTypes = GetRoundTypes(true);
  // Opens the plans in list order before the random draws, so the order of groups does not depend
  // on which pair is drawn first. Groups that receive no pair are dropped further down.
  for (const ItemListEntry* entry : normal)
    if (!entry->customData.empty()) AddKeyToGroup(entry->customData, kOddKey);

  // The lambda captures key by reference, so it uses the value at the time of the call. Both
  // halves must be placed for success, and the key may be advanced only after AddKeyToGroup has
  // filed it.
  auto placePair = [&](const ItemListEntry* entry) {
    return PlaceItems(entry->item, entry->item + "a", key, 1, free, firstTypes) &&
           PlaceItems(entry->item, entry->item + "b", key, 1, free, secondTypes);
  };

  if (lastRound && free.size() >= 3) {
    if (!info->rewardItem.empty()) {
      if (const ItemInfo* reward = ItemData::Instance()->Find(info->rewardItem)) {
        const std::string& r = reward->name;
        const bool placed =
            PlaceItemsIn(r + "a", 1, 1, free, firstTypes) && PlaceItemsIn(r + "b", 1, 1, free, secondTypes);
        if (placed) {
          ++requiredCount;
          count -= 2;
          // The name has to be in groupNames before the next call, which would otherwise find no
          // group to put key 1 in.
          groupNames.push_back(kRewardGroup);
          AddKeyToGroup(kRewardGroup, 1);
          key = 2;
        } else {
          LOG(MSG_BADDATA) << "Failed to add reward '" << r << "' item pair!!";
        }
      }
    } else if (normal.empty()) {
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
    } else {
      const size_t at = static_cast<size_t>(std::rand()) % normal.size();
      const ItemListEntry* entry = normal[at];
      if (placePair(entry)) {
        ++requiredCount;
        normal.erase(normal.begin() + static_cast<std::ptrdiff_t>(at));
        AddKeyToGroup(entry->customData, 1);
        count -= 2;
        key = 2;
      }
    }
  }

  for (const ItemListEntry* entry : statics) {
    if (entry->customData.empty()) continue;
    if (free.size() < 2) {
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
      break;
    }
    if (!placePair(entry)) {
      LOG(MSG_BADDATA) << "Failed to add '" << entry->item << "' item pair!!";
      break;
    }
    AddKeyToGroup(entry->customData, key);
    ++key;
    ++requiredCount;
    count -= 2;
    if (count < 1) break;
  }

  while (!normal.empty() && count >= 1) {
    if (free.size() < 2) {
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("unknown");
      break;
    }
    const size_t at = static_cast<size_t>(std::rand()) % normal.size();
    const ItemListEntry* entry = normal[at];
    // The entry leaves the list before anything is tried, so each turn shortens the list and the
    // loop ends. An entry without CustomData is dropped here without using up any of count.
    normal.erase(normal.begin() + static_cast<std::ptrdiff_t>(at));
    if (entry->customData.empty()) continue;
    if (!placePair(entry)) {
      LOG(MSG_BADDATA) << "Failed to add '" << entry->item << "' item pair!!";
      break;
    }
    AddKeyToGroup(entry->customData, key);
    ++key;
    ++requiredCount;
    count -= 2;
  }

  // Each turn places a decoy on a free slot, so the slots bound the loop.
  std::vector<const ItemListEntry*> placedDecoys;
  while (!decoys.empty() && !free.empty() && decoyCount > 0) {
    const size_t at = static_cast<size_t>(std::rand()) % decoys.size();
    const ItemListEntry* entry = decoys[at];
    if (!PlaceItemsOfTypeNamed(entry->item, kDecoyKey, 1, free, -1)) {
      LOG(MSG_BADDATA) << "Failed to add '" << entry->item << "' as decoy!!";
      break;
    }
    decoys.erase(decoys.begin() + static_cast<std::ptrdiff_t>(at));
    placedDecoys.push_back(entry);
    --decoyCount;
    // When each decoy entry has been used once, the placed ones become available again. With 2
    // entries and 5 decoys wanted, both are used, both again, and then one of them a fifth time.
    if (decoyCount > 0 && !free.empty() && decoys.empty()) decoys.swap(placedDecoys);
  }

  // A plan without keys has no pieces to find, and groups advance only when a pair is found, so
  // choosing one would block the round. This has to come before NextGroup.
  for (size_t i = plans.size(); i-- > 0;)
    if (plans[i].keys.empty()) plans.erase(plans.begin() + static_cast<std::ptrdiff_t>(i));
  if (layout) layout->UpdateLayeredItems();
  currentGroup = NextGroup(currentGroup, randomGroupOrder);
}

// Checking the group of the first piece is enough, because equal keys put both pieces in the same
// plan.
bool HOMMinigameColGroupPair::IsMatch(CollectionPiece* first, CollectionPiece* second) {
  return first && second && !IsDecoy(first) && !IsDecoy(second) && first->key == second->key && InCurrentGroup(first);
}

// Reacts only to a true pair whose group is not current. Two pieces with different keys, or a pick
// with a decoy, return early without the message or the OnItemWrong call.
void HOMMinigameColGroupPair::OnMismatch(CollectionPiece* first, CollectionPiece* second) {
  if (!first || !second || IsDecoy(first) || IsDecoy(second) || first->key != second->key) return;
  if (InCurrentGroup(first)) return;
  if (showWrongPairTooltip && room && info) room->ShowMessage(info->name + "_wrong_pair", kWrongPairSeconds, -1);
  OnItemWrong(second->item);
}

void HOMMinigameColGroupPair::OnPairFound(CollectionPiece* first, CollectionPiece* second) {
  HOMMinigameCollection::OnPairFound(first, second);
  // The two found pieces are skipped by pointer, so the test does not depend on the base having
  // marked them done. The group changes only when no other piece of it is open.
  for (CollectionPiece* piece : pieces)
    if (piece != first && piece != second && !piece->done && InCurrentGroup(piece)) return;
  currentGroup = NextGroup(currentGroup, randomGroupOrder);
}

bool HOMMinigameColGroupPair::GetItemState(HOMItem* item, int32_t& flags) {
  if (!HOMMinigameCollection::GetItemState(item, flags)) return false;
  if (InCurrentGroup(FindPiece(item, false))) flags |= kPieceInGroup;
  return true;
}

void HOMMinigameColGroupPair::UpdateUI() {
  HOMMinigameCollection::UpdateUI();
  if (!ui || !ui->ShowsMessages() || !info) return;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool rewardSwitch = policy && policy->rewardInstruction;
  std::string name;
  if (currentGroup < 0) {
    if (!info->rewardItem.empty() && !rewardSwitch) name = info->rewardItem;
  } else if (rewardSwitch && currentGroup == static_cast<int32_t>(plans.size()) - 1) {
    name = info->rewardItem;
  } else {
    name = CurrentGroupName();
  }
  if (!name.empty()) ui->ShowMessage(util::ToWide("COLLECT_" + name), std::u16string());
}

int32_t HOMMinigameColGroupPair::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || foundCount >= requiredCount || !room) return 0;
  std::vector<CollectionPiece*> candidates;
  for (CollectionPiece* piece : pieces)
    if (piece->item && !piece->done && !IsDecoy(piece) && InCurrentGroup(piece) && !IsItemBusy(piece->item, 4))
      candidates.push_back(piece);
  if (candidates.size() < 2) return 0;
  // A piece the player has already picked is kept as the first half, so the hint completes that
  // pick instead of pointing to another pair. The result is 2 when a hint was shown and 0 when
  // none was possible.
  CollectionPiece* first = selected && selected->key >= 0 && InCurrentGroup(selected)
                               ? selected
                               : candidates[static_cast<size_t>(std::rand()) % candidates.size()];
  room->HintItem(first->item, 0);
  for (CollectionPiece* other : candidates)
    if (other != first && IsMatch(first, other)) {
      room->HintItem(other->item, 0);
      break;
    }
  return 2;
}

}  // namespace hom
