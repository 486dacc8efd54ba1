/*
 * Holds several collection games that differ in how a board is filled and what counts as a find.
 * HOMMinigameColAllPair clears a board of pairs and may leave one odd piece to be picked last.
 * HOMMinigameColOddOne and HOMMinigameColOnlyPair share HOMMinigameColRoundsBase, where one find
 * ends a round and foundCount doubles as the round number. Each BuildRound empties the board,
 * places the special piece or pair first under kOddKey and then fills up with the others. Hints
 * and match tests afterwards rely on those keys alone.
 */
#include "hom/minigame/collection/hom_minigame_col_pairs.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// Removes the entry it returns, so one list can serve a whole board without the same entry being
// drawn twice. The order of the rest is kept. An empty list gives null, which callers have to test
// for or rule out beforehand.
const ItemListEntry* TakeRandomEntry(std::vector<const ItemListEntry*>& list) {
  if (list.empty()) return nullptr;
  const size_t at = static_cast<size_t>(std::rand()) % list.size();
  const ItemListEntry* entry = list[at];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
  return entry;
}

namespace {

void LogAssert() { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---"; }

}  // namespace

// ---------------------------------------------------------------- all pairs

HOMMinigameBase* HOMMinigameColAllPair::Create(HOMRoom* room) { return new HOMMinigameColAllPair(room); }

void HOMMinigameColAllPair::SetInfo(const MinigameInfo* record) {
  HOMMinigameCollection::SetInfo(record);
  glowOddItem = GetParamFloat("GlowOddItem", -1.0f) > 0.0f;
  noOddItem = GetParamFloat("NoOddItem", -1.0f) > 0.0f;
}

// Counts pieces: with itemC 3 in the first round it gives 6, and in a last round with a RewardItem
// 7, where the extra one is the odd piece.
int32_t HOMMinigameColAllPair::GetRequiredCount() {
  if (!info) {
    LogAssert();
    return 0;
  }
  if (!holder) return 2 * info->itemC;
  const int32_t n = std::min(maxScaling, info->itemC + RoundIndex() * roundScaling);
  const bool odd = !noOddItem && !info->rewardItem.empty() && holder->IsLastRound();
  return 2 * n + (odd ? 1 : 0);
}

void HOMMinigameColAllPair::BuildRound(bool next) {
  (void)next;
  if (!info) return;
  int32_t count = GetRequiredCount();
  int32_t key = 1;
  std::vector<WaypointInfo*> free;
  GetSlots(free);
  foundCount = requiredCount = 0;
  ClearBoard();
  oddPiece = nullptr;
  oddGlowing_ = false;
  std::vector<const ItemListEntry*> normal;
  std::vector<const ItemListEntry*> statics;
  CollectItemEntries(&normal, &statics);
  const std::vector<int32_t> firstTypes = GetRoundTypes(false);
  const std::vector<int32_t> secondTypes = GetRoundTypes(true);

  if (!noOddItem && RoundIndex() + 1 == info->rounds) {
    // The odd piece uses one place of count and is set before the pairs, so it is sure to be
    // offered a slot. A count of 7 becomes 6, which makes 3 pairs. Without a RewardItem 6 becomes
    // 5, and the loop below still makes 3 pairs, at 5, 3 and 1.
    --count;
    if (!free.empty()) {
      if (info->rewardItem.empty()) {
        // Drawing the entry removes it from normal, so it can't come up again as a pair and give
        // the odd piece a partner.
        if (const ItemListEntry* entry = TakeRandomEntry(normal))
          PlaceItemsOfTypeNamed(entry->item, kOddKey, 1, free, -1);
        else
          LOG(MSG_BADDATA) << info->name
                           << " cannot add a reward item because it doesn't have neither RewardItem nor "
                              "non-static items";
      } else if (const ItemInfo* reward = ItemData::Instance()->Find(info->rewardItem)) {
        if (!normal.empty()) PlaceItemsOfTypeNamed(reward->name, kOddKey, 1, free, -1);
        else LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
      }
    }
  }

  // A pair of the entry on the round's types; false when either failed.
  auto placePair = [&](const ItemListEntry* entry) {
    return PlaceItems(entry->item, entry->item + "a", key, 1, free, firstTypes) &&
           PlaceItems(entry->item, entry->item + "b", key, 1, free, secondTypes);
  };
  for (const ItemListEntry* entry : statics) {
    if (free.size() < 2) {
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
      break;
    }
    if (!placePair(entry)) break;
    ++requiredCount;
    count -= 2;
    ++key;
    if (count <= 0) break;
  }
  while (count > 0 && !normal.empty()) {
    if (free.size() < 2) {
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
      break;
    }
    if (!placePair(TakeRandomEntry(normal))) break;
    ++requiredCount;
    count -= 2;
    ++key;
  }
  if (layout) layout->UpdateLayeredItems();
  // Looked up only after placing, because the placing calls do not hand back the piece they made.
  // oddPiece stays null when no odd piece was placed.
  if (!noOddItem)
    for (CollectionPiece* piece : pieces)
      if (piece->key == kOddKey) {
        oddPiece = piece;
        break;
      }
}

bool HOMMinigameColAllPair::IsMatch(CollectionPiece* first, CollectionPiece* second) {
  return first && second && first->key == second->key;
}

// With an odd piece the board is solved once the player has it selected. Without one, oddPiece is
// null and the test holds as soon as nothing is selected.
bool HOMMinigameColAllPair::IsBoardSolved() { return oddPiece == selected; }

void HOMMinigameColAllPair::Tick(float dt) {
  HOMMinigameCollection::Tick(dt);
  // Waits until every pair has been found, so the glow does not give the odd piece away early.
  // BuildRound resets the flag for the next board.
  if (!glowOddItem || !oddPiece || !oddPiece->item || foundCount < requiredCount || oddGlowing_) return;
  // The glow is put on once; the hint text is shown with it.
  oddGlowing_ = true;
  SetPieceGlow(oddPiece, true, false);
  oddPiece->item->SetActive(true);
  if (room && info && !info->hintID.empty()) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    room->ShowHintText(info->hintID, policy ? policy->GetHintTextDuration() : 4.0f, 0, 0);
  }
}

void HOMMinigameColAllPair::Stop() {
  HOMMinigameCollection::Stop();
  // The pointer refers to an entry of pieces, so it is not kept beyond the end of the game.
  oddPiece = nullptr;
}

void HOMMinigameColAllPair::Solve() {
  HOMMinigameCollection::Solve();
  if (!oddPiece || selected == oddPiece) return;
  // The base Solve may have changed the board, so oddPiece is first looked up by address and used
  // only if it is still listed. Selecting it then makes IsBoardSolved true.
  if (std::find(pieces.begin(), pieces.end(), oddPiece) == pieces.end()) return;
  SetPieceGlow(selected, false, true);
  selected = oddPiece;
  SetPieceGlow(selected, true, true);
}

int32_t HOMMinigameColAllPair::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || !room) return 0;
  // While pairs remain, the hint shows two equal pieces and prefers the one already selected. Keys
  // below 0 are left out, so the odd piece is not hinted until the pairs are done.
  if (foundCount < requiredCount) {
    std::vector<CollectionPiece*> candidates;
    for (CollectionPiece* piece : pieces)
      if (piece->item && !piece->done && piece->key >= 0 && !IsItemBusy(piece->item, 4)) candidates.push_back(piece);
    if (candidates.size() < 2) return 0;
    CollectionPiece* first =
        selected && selected->key >= 0 ? selected : candidates[static_cast<size_t>(std::rand()) % candidates.size()];
    room->HintItem(first->item, 0);
    for (CollectionPiece* other : candidates)
      if (other != first && IsMatch(first, other)) {
        room->HintItem(other->item, 0);
        break;
      }
    return 2;
  }
  if (oddPiece && oddPiece->item) {
    room->HintItem(oddPiece->item, 0);
    return 2;
  }
  return 0;
}

// ---------------------------------------------------------------- rounds of finds

bool HOMMinigameColRoundsBase::StartRound(int32_t round) {
  (void)round;
  return false;
}

// Rounds are counted from 1 here, so foundCount + 1 is the current one. The range 2 to 3 fits when
// foundCount is 1 or 2. A min of 0 or less, or a max below min, sets no limit.
bool HOMMinigameColRoundsBase::IsRoundInRange(int32_t min, int32_t max) {
  if (min <= 0 || max < min) return true;
  return min <= foundCount + 1 && foundCount + 1 <= max;
}

// The size of the board grows with the finds and shrinks by the pieces that hints took away. With
// itemC 5, roundScaling 2, 3 finds and 1 removed piece it is 6 + 5 - 1 = 10, and a maxScaling of 8
// cuts that to 8. It reads foundCount, so ClearForRound has to run first.
int32_t HOMMinigameColRoundsBase::GetRequiredCount() {
  if (!info) {
    LogAssert();
    return 0;
  }
  return std::min(maxScaling, roundScaling * foundCount + info->itemC - removedCount);
}

// A fresh start resets the counters and empties the whole layered layout. Between rounds only the
// items on this game's slots go, so layered items elsewhere and the counters stay. In both cases
// the animation forgets an item before the layout removes it, and the pieces are deleted last.
void HOMMinigameColRoundsBase::ClearForRound(bool next) {
  if (!next) {
    foundCount = 0;
    requiredCount = info ? info->rounds : 1;
    if (layout) {
      std::vector<HOMItem*> items;
      layout->GetLayeredItems(items, -1);
      if (itemAnim)
        for (HOMItem* item : items) itemAnim->ForgetItem(item, 0);
      layout->RemoveAllLayeredItems();
    }
  } else if (layout) {
    for (WaypointInfo* slot : slots) {
      HOMItem* item = layout->GetItemAt(slot);
      if (!item) continue;
      if (itemAnim) itemAnim->ForgetItem(item, 0);
      layout->RemoveLayeredItem(slot, true);
    }
  }
  DeletePieces();
}

void HOMMinigameColRoundsBase::OnPairFound(CollectionPiece* first, CollectionPiece* second) {
  // Hints shrink only the round they were given in. The reset comes before the base handles the
  // find, so a board built from there on has its full size again.
  removedCount = 0;
  if (foundCount < requiredCount && holder) holder->ShowRoundItems(foundCount, false);
  HOMMinigameCollection::OnPairFound(first, second);
}

// Helps by hiding wrong pieces and points to the answer only when few are left. Pieces the player
// has selected or hovers over are passed over, so they do not vanish under the cursor.
int32_t HOMMinigameColRoundsBase::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || IsBusy() || !room) return 0;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return 0;
  std::vector<CollectionPiece*> answer;
  std::vector<CollectionPiece*> wrong;
  for (CollectionPiece* piece : pieces) {
    if (!piece->item || piece->done || !piece->item->IsVisible() || piece == hovered || piece == selected) continue;
    (piece->key == kOddKey ? answer : wrong).push_back(piece);
  }
  if (wrong.size() >= 2) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    const float fraction = policy ? policy->GetHintFraction(store->GetHintLevel()) : 0.5f;
    const auto total = static_cast<int32_t>(wrong.size());
    // At least one wrong piece goes and at least one stays: 5 pieces at a fraction of 0.5 give 2,
    // and 2 pieces give 1 whatever the fraction. The test for two or more above keeps the upper
    // bound from falling below the lower one.
    const int32_t n = std::clamp(static_cast<int32_t>(fraction * static_cast<float>(total)), 1, total - 1);
    removedCount += n;
    std::vector<HOMItem*> removed;
    for (int32_t i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>(std::rand()) % wrong.size();
      HOMItem* item = wrong[at]->item;
      wrong.erase(wrong.begin() + static_cast<std::ptrdiff_t>(at));
      // A hidden piece stays in pieces, but the visibility test above leaves it out of later
      // hints.
      if (!itemAnim || !itemAnim->HideItem(item, 0)) item->SetVisible(false);
      removed.push_back(item);
    }
    room->HintItems(removed);
    if (HintsOddItem() && wrong.size() == 1 && !answer.empty()) room->HintItem(answer.front()->item, 0);
    return 2;
  }
  if (HintsOddItem()) {
    if (!answer.empty()) room->HintItem(answer.front()->item, 0);
    return 0;
  }
  // Two answers occur when the round's solution is a pair under kOddKey, and then both halves are
  // shown together.
  if (answer.size() == 2) {
    room->HintItems({answer[0]->item, answer[1]->item});
    return 2;
  }
  return 0;
}

// ---------------------------------------------------------------- odd one out

HOMMinigameBase* HOMMinigameColOddOne::Create(HOMRoom* room) { return new HOMMinigameColOddOne(room); }

// One pick is enough here, so the second piece plays no part.
bool HOMMinigameColOddOne::IsMatch(CollectionPiece* first, CollectionPiece* second) {
  (void)second;
  return first && first->key == kOddKey;
}

void HOMMinigameColOddOne::BuildRound(bool next) {
  if (!info) return;
  std::vector<WaypointInfo*> free;
  GetSlots(free);
  // Tested before ClearForRound, so a layout without slots leaves the present board and counters
  // untouched.
  if (free.empty()) {
    if (layout) LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
    else LOG(MSG_BADDATA) << info->name << " has no layout!";
    return;
  }
  ClearForRound(next);
  std::vector<const ItemListEntry*> normal;
  std::vector<const ItemListEntry*> statics;
  CollectItemEntries(&normal, &statics);
  const int32_t count = GetRequiredCount();
  std::string odd;
  // foundCount counts finished rounds, so with 3 rounds the reward item is the odd one when
  // foundCount is 2.
  if (!info->rewardItem.empty() && foundCount == requiredCount - 1) {
    odd = info->rewardItem;
  } else if (const ItemListEntry* entry = statics.empty() ? TakeRandomEntry(normal) : TakeRandomEntry(statics)) {
    odd = entry->item;
  }
  if (!odd.empty()) PlaceItemsOfTypeNamed(odd, kOddKey, 1, free, -1);
  // The odd entry has already left its list, so this draw yields a different one. Static entries
  // go first, and once they are used up the normal ones take over.
  const ItemListEntry* common = statics.empty() ? TakeRandomEntry(normal) : TakeRandomEntry(statics);
  if (common) {
    if (static_cast<int32_t>(free.size()) < count - 1)
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
    // All common pieces share key 0 and fill the board next to the odd one: a count of 6 gives 1
    // odd piece and 5 common ones.
    PlaceItemsOfTypeNamed(common->item, 0, count - 1, free, -1);
  }
  if (layout) layout->UpdateLayeredItems();
}

// ---------------------------------------------------------------- only pair

HOMMinigameBase* HOMMinigameColOnlyPair::Create(HOMRoom* room) { return new HOMMinigameColOnlyPair(room); }

bool HOMMinigameColOnlyPair::IsMatch(CollectionPiece* first, CollectionPiece* second) {
  return first && second && first->key == second->key;
}

// The pair is placed before the single pieces so that they can't use up the slots its two types
// need. ClearForRound has to come before GetRequiredCount and the reward test, since both read the
// counters it sets.
void HOMMinigameColOnlyPair::BuildRound(bool next) {
  if (!info) return;
  if (!layout) LOG(MSG_BADDATA) << info->name << " has no layout!";
  std::vector<WaypointInfo*> free;
  GetSlots(free);
  ClearForRound(next);
  std::vector<const ItemListEntry*> normal;
  std::vector<const ItemListEntry*> statics;
  CollectItemEntries(&normal, &statics);
  const std::vector<int32_t> firstTypes = GetRoundTypes(false);
  const std::vector<int32_t> secondTypes = GetRoundTypes(true);
  const int32_t count = GetRequiredCount();
  if (free.size() < 2) {
    LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
  } else {
    std::string name;
    if (!info->rewardItem.empty() && foundCount == requiredCount - 1) {
      name = info->rewardItem;
    } else if (const ItemListEntry* entry = statics.empty() ? TakeRandomEntry(normal) : TakeRandomEntry(statics)) {
      name = entry->item;
    }
    if (!name.empty()) {
      // Both halves get kOddKey, which makes them match each other and lets GiveHint tell them
      // from the wrong pieces.
      PlaceItemsIn(name, kOddKey, 1, free, firstTypes);
      PlaceItemsIn(name, kOddKey, 1, free, secondTypes);
    }
  }
  // Fills the board with count - 2 single pieces, each with its own key, so no two of them match.
  // A count of 7 gives the pair and the keys 0 to 4. The loop ends early when slots or entries run
  // out.
  for (int32_t i = 0; i <= count - 3; ++i) {
    if (free.empty()) {
      LOG(MSG_BADDATA) << info->name << " has insufficient slots in layout " << LayoutName("none");
      break;
    }
    const ItemListEntry* entry = statics.empty() ? TakeRandomEntry(normal) : TakeRandomEntry(statics);
    if (!entry) break;
    PlaceItemsOfTypeNamed(entry->item, i, 1, free, -1);
  }
  if (layout) layout->UpdateLayeredItems();
}

}  // namespace hom
