/*
 * Runs a card game in which picks turn cards over and timers decide when they turn back, count as
 * found or vanish. IsMatch does the turning through Flip, and openCards lists the cards that are
 * face up. An unequal pair stays there until Tick or the next click calls CloseAll, while an equal
 * one goes through OnPairFound, either at once or after the match time. openCards and
 * pendingDeletes hold plain pointers to cards, so they are emptied whenever the board is rebuilt
 * or stopped.
 */
#include "hom/minigame/collection/hom_minigame_col_memory.h"

#include <algorithm>
#include <cstdlib>

#include "base/log.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/collection/hom_minigame_col_pairs.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

HOMMinigameBase* HOMMinigameColMemory::Create(HOMRoom* room) { return new HOMMinigameColMemory(room); }
HOMMinigameBase* HOMMinigameColMemorySwap::Create(HOMRoom* room) { return new HOMMinigameColMemorySwap(room); }

void HOMMinigameColMemory::ReadOptions() {
  HOMMinigameCollection::ReadOptions();
  const float close = GetParamFloat("CloseTime", -1.0f);
  // Without a positive CloseTime the timer keeps the value it already has.
  if (close > 0.0f) closeTimer = math::Counter(close, close);
  const float match = GetParamFloat("MatchTime", -1.0f);
  // The rest of the class reads an unexpired matchTimer as "a found pair is still waiting to be
  // collected", so it must run only in that time.
  matchTimeOn = match > 0.0f;
  if (matchTimeOn) matchTimer = math::Counter(match, -1.0f);
  nonMatchingPair = GetParamFloat("NonMatchingPair", -1.0f) > 0.0f;
  matchingBacks = GetParamFloat("MatchingBacks", -1.0f) > 0.0f;
  deletePairs = GetParamFloat("DeletePairs", -1.0f) > 0.0f;
  deleteDelay = GetParamFloat("DeleteDelay", 1.0f);
  shuffleIncorrect = false;
  disableToggle = true;
  // The base moves and removes found pieces itself when enableAnimation is set, as
  // MovesFoundPieces and RemovesFoundPieces report. Taking them away here as well would handle the
  // same cards twice, so this has to follow the reading of DeletePairs.
  if (enableAnimation) deletePairs = false;
}

// Counts cards, two per pair. With itemC 4, roundScaling 2, round index 3 and maxScaling 8 the sum
// 10 is capped to 8, which gives 16 cards. An itemC of 0 is logged but does not stop the
// calculation.
int32_t HOMMinigameColMemory::GetRequiredCount() {
  if (!info) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return 0;
  }
  if (info->itemC == 0) LOG(MSG_BADDATA) << "ItemC is not set!";
  if (!holder) return 2 * info->itemC;
  return 2 * std::min(maxScaling, info->itemC + RoundIndex() * roundScaling);
}

// The map owns the pair, so the returned pointer is valid only until pairs is cleared. A card
// whose key has no pair gives null.
HOMMinigameColMemory::MEMORY_PAIR* HOMMinigameColMemory::PairOf(const CollectionPiece* card) const {
  if (!card) return nullptr;
  const auto found = pairs.find(card->key);
  return found == pairs.end() ? nullptr : found->second.get();
}

bool HOMMinigameColMemory::PlaceItems(const std::string& name, const std::string& itemName, int32_t key, int32_t count,
                                      std::vector<WaypointInfo*>& freeSlots, const std::vector<int32_t>& types) {
  // Must be set before the base call, because OnPieceAdded takes the image names from it. For the
  // entry "cup" the items are named "cupa" and "cupb", but both cards are placed under "cup".
  placing_ = name;
  return HOMMinigameCollection::PlaceItems(name, itemName, key, count, freeSlots, types);
}

// Makes one MEMORY_PAIR per key. The first card of "cup" creates the front "cup" and the back
// "cup_back", and the second card finds the key present and changes nothing.
void HOMMinigameColMemory::OnPieceAdded(CollectionPiece* piece) {
  if (!piece || pairs.count(piece->key)) return;
  auto pair = std::make_unique<MEMORY_PAIR>();
  pair->key = piece->key;
  pair->front = placing_;
  pair->back = placing_ + "_back";
  pairs[piece->key] = std::move(pair);
}

void HOMMinigameColMemory::BuildRound(bool next) {
  (void)next;
  if (!info) return;
  int32_t count = GetRequiredCount();
  int32_t key = 1;
  std::vector<WaypointInfo*> free;
  GetSlots(free);
  foundCount = requiredCount = 0;
  ClearBoard();
  // These lists refer to cards and pairs of the old board, so they are emptied with it, before new
  // cards are placed.
  pairs.clear();
  openCards.clear();
  pendingDeletes.clear();
  std::vector<const ItemListEntry*> normal;
  std::vector<const ItemListEntry*> statics;
  CollectItemEntries(&normal, &statics);
  const std::vector<int32_t> firstTypes = GetRoundTypes(false);
  const std::vector<int32_t> secondTypes = GetRoundTypes(true);
  auto placePair = [&](const ItemListEntry* entry) {
    return PlaceItems(entry->item, entry->item + "a", key, 1, free, firstTypes) &&
           PlaceItems(entry->item, entry->item + "b", key, 1, free, secondTypes);
  };
  for (const ItemListEntry* entry : statics) {
    if (free.size() < 2) break;
    if (!placePair(entry)) break;
    ++requiredCount;
    ++key;
    count -= 2;
    if (count < 1) break;
  }
  // The test for an empty list also protects placePair, which reads the entry without checking for
  // the null that TakeRandomEntry returns when nothing is left.
  while (count > 0 && free.size() >= 2 && !normal.empty()) {
    if (!placePair(TakeRandomEntry(normal))) break;
    ++requiredCount;
    ++key;
    count -= 2;
  }
  if (layout) layout->UpdateLayeredItems();
  for (CollectionPiece* piece : pieces) {
    MEMORY_PAIR* pair = PairOf(piece);
    if (!piece->item || !pair) continue;
    // The first card of a pair in the order of pieces becomes firstCard. This has to be settled
    // before BackImage, which compares against it to choose between the two backs.
    if (!pair->firstCard) pair->firstCard = piece;
    Turn(piece, BackImage(piece), true);
  }
}

// With nonMatchingPair, the first card of "cup" shows "cup" and the second "cup_pair". The match
// itself goes by key, so different pictures still make a pair.
std::string HOMMinigameColMemory::FaceImage(const CollectionPiece* card) const {
  const MEMORY_PAIR* pair = PairOf(card);
  if (!pair) return std::string();
  return nonMatchingPair && pair->firstCard != card ? pair->front + "_pair" : pair->front;
}

std::string HOMMinigameColMemory::BackImage(const CollectionPiece* card) const {
  const MEMORY_PAIR* pair = PairOf(card);
  if (!pair) return std::string();
  return nonMatchingPair && !matchingBacks && pair->firstCard != card ? pair->back + "_pair" : pair->back;
}

// Falls back to setting the image directly when there is no animation object or it declines the
// toggle, so the card shows the right side in either case.
void HOMMinigameColMemory::Turn(CollectionPiece* card, const std::string& image, bool faceDown) {
  if (!card || !card->item) return;
  if (!itemAnim || !itemAnim->ToggleItem(card->item, image, faceDown, faceDown ? 1 : 0, nullptr))
    card->item->SetImage(image);
}

bool HOMMinigameColMemory::IsOpen(const CollectionPiece* card) const {
  for (const OpenCard& open : openCards)
    if (open.card == card) return true;
  return false;
}

// Turns the card to its other side, with membership in openCards as the only record of which side
// is up. The close timer is kept full while fewer than two cards are open, so an unequal pair gets
// the whole CloseTime from the second card on.
void HOMMinigameColMemory::Flip(CollectionPiece* card) {
  MEMORY_PAIR* pair = PairOf(card);
  if (!pair) return;
  const auto open =
      std::find_if(openCards.begin(), openCards.end(), [card](const OpenCard& c) { return c.card == card; });
  if (open != openCards.end()) {
    openCards.erase(open);
    Turn(card, BackImage(card), true);
  } else {
    openCards.push_back({pair, card});
    Turn(card, FaceImage(card), false);
  }
  if (openCards.size() < 2) closeTimer.Restart();
}

// Turns cards as well as comparing them, so it must be called once per pick. With only a first
// card it opens that card and reports no match. The second card is opened before the comparison,
// so the player sees it even when the keys differ. The same card given twice is left as it is.
bool HOMMinigameColMemory::IsMatch(CollectionPiece* first, CollectionPiece* second) {
  if (!first) return false;
  if (!second) {
    Flip(first);
    return false;
  }
  if (second == first) return false;
  Flip(second);
  return first->key == second->key;
}

void HOMMinigameColMemory::CloseAll() {
  // Each flip takes one card off the list.
  for (size_t guard = openCards.size(); guard > 0 && !openCards.empty(); --guard) {
    CollectionPiece* card = openCards.front().card;
    if (card == selected) SetPieceGlow(card, false, true);
    if (card == hovered) SetPieceGlow(card, false, false);
    Flip(card);
  }
  openCards.clear();
  selected = nullptr;
  hovered = nullptr;
}

// A click does not have to wait for the timers. A waiting match is collected at once, and an
// unequal pair is turned back, so the clicked card becomes the first pick of a new turn. Cards
// about to be deleted refuse the click.
int32_t HOMMinigameColMemory::OnItemClick(HOMGameItem* click) {
  HOMItem* item = click ? click->GetItem() : nullptr;
  if (item)
    for (const auto& pending : pendingDeletes)
      if ((pending->first && pending->first->item == item) || (pending->second && pending->second->item == item))
        return kBlocked;
  if (matchTimeOn && !matchTimer.IsExpired()) {
    matchTimer.Stop();
    OnMatchTimeUp();
  }
  if (openCards.size() >= 2) CloseAll();
  return HOMMinigameCollection::OnItemClick(click);
}

void HOMMinigameColMemory::OnPairFound(CollectionPiece* first, CollectionPiece* second) {
  if (matchTimeOn) {
    // With a match time the find is only noted here. Both cards stay in openCards, from which
    // OnMatchTimeUp takes them later.
    matchTimer.Restart();
    return;
  }
  if (deletePairs && first && second) {
    auto pending = std::make_unique<PendingDelete>();
    pending->first = first;
    pending->second = second;
    pending->counter = math::Counter(deleteDelay, deleteDelay);
    pendingDeletes.push_back(std::move(pending));
  }
  // Taking the found cards off the list keeps CloseAll from turning them face down again.
  openCards.clear();
  closeTimer.Restart();
  HOMMinigameCollection::OnPairFound(first, second);
}

void HOMMinigameColMemory::OnMatchTimeUp() {
  if (openCards.size() == 2) {
    CollectionPiece* a = openCards[0].card;
    CollectionPiece* b = openCards[1].card;
    if (deletePairs) {
      auto pending = std::make_unique<PendingDelete>();
      pending->first = a;
      pending->second = b;
      pending->counter = math::Counter(deleteDelay, deleteDelay);
      pendingDeletes.push_back(std::move(pending));
    }
    openCards.clear();
    closeTimer.Restart();
    // The base version is named explicitly. A virtual call would reach the override above, which
    // would start the match timer again instead of collecting the pair.
    HOMMinigameCollection::OnPairFound(a, b);
  } else {
    LOG(MSG_BADDATA) << "Open items is not 2!!";
    CloseAll();
  }
  matchTimer.Stop();
}

void HOMMinigameColMemory::Tick(float dt) {
  HOMMinigameCollection::Tick(dt);
  if (openCards.size() >= 2) {
    // While a found pair waits, only the match timer runs. The close timer would otherwise turn
    // the matched cards back before they are collected.
    if (!matchTimeOn || matchTimer.IsExpired()) {
      closeTimer.Tick(dt);
      if (closeTimer.IsExpired()) {
        closeTimer.Restart();
        CloseAll();
      }
    } else {
      matchTimer.Tick(dt);
      if (matchTimer.IsExpired()) OnMatchTimeUp();
    }
  }
  for (size_t i = pendingDeletes.size(); i-- > 0;) {
    PendingDelete& pending = *pendingDeletes[i];
    pending.counter.Tick(dt);
    if (!pending.counter.IsExpired()) continue;
    // The cards are about to lose their items, so they also leave the open list and later flips do
    // not touch them.
    openCards.erase(std::remove_if(openCards.begin(), openCards.end(),
                                   [&pending](const OpenCard& open) {
                                     return open.card == pending.first || open.card == pending.second;
                                   }),
                    openCards.end());
    if (layout) {
      for (CollectionPiece* card : {pending.first, pending.second}) {
        if (!card || !card->item) continue;
        if (itemAnim) itemAnim->ForgetItem(card->item, 0);
        // The card itself stays in pieces with a null item, which is why loops over pieces test
        // the item before using it.
        card->item = nullptr;
        layout->RemoveLayeredItem(card->slot, true);
      }
    }
    pendingDeletes.erase(pendingDeletes.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool HOMMinigameColMemory::CanFinish() {
  if (matchTimeOn && !matchTimer.IsExpired()) return false;
  // Started once: making the effect again would restart it, and the game
  // would wait for it for ever.
  if (!enableAnimation && !(endEffect && endEffect->IsStarted())) {
    CreateEndEffect(false);
    StartEndEffect(false);
  }
  return true;
}

// Returns 2 when a pair was hinted, 0 when none could be, and 3 while two cards are open or a
// match waits. With one card open, the hint looks for its partner instead of a random pair.
int32_t HOMMinigameColMemory::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || !room) return 0;
  if (matchTimeOn && !matchTimer.IsExpired()) return 3;
  if (openCards.size() >= 2) return 3;
  std::vector<CollectionPiece*> candidates;
  for (CollectionPiece* piece : pieces)
    if (piece->item && !piece->done && piece->item->IsVisible() && !IsItemBusy(piece->item, 4))
      candidates.push_back(piece);
  if (candidates.size() < 2) return 0;
  CollectionPiece* first =
      openCards.size() == 1 ? openCards.front().card : candidates[static_cast<size_t>(std::rand()) % candidates.size()];
  for (CollectionPiece* other : candidates)
    if (other != first && other->key == first->key && first->item && other->item) {
      room->HintItems({first->item, other->item});
      return 2;
    }
  return 0;
}

void HOMMinigameColMemory::Stop() {
  HOMMinigameCollection::Stop();
  pairs.clear();
  openCards.clear();
  pendingDeletes.clear();
  closeTimer.Restart();
  matchTimer.Stop();
}

// ---------------------------------------------------------------- memory swap

void HOMMinigameColMemorySwap::OnMismatch(CollectionPiece* first, CollectionPiece* second) {
  if (first && second && first->item && second->item && first->slot && second->slot && layout) {
    layout->SwapLayeredItems(first->item, second->item, nullptr, nullptr);
    // The pieces take over each other's slot before the animation starts, so it and the fallback
    // below both work with the new places. openCards refers to pieces, not slots, so the right
    // cards still turn back afterwards.
    std::swap(first->slot, second->slot);
    if (!itemAnim || !itemAnim->SwapAtSlots(first->item, second->item, 0, 0, first->slot, second->slot, math::Vec2(),
                                            math::Vec2(), 0, 0)) {
      for (CollectionPiece* card : {first, second}) {
        card->item->SetPosition(card->slot->GetPlacement(card->item->Size), true);
        card->item->SetRotation(card->slot->Rot, false);
      }
    }
  }
  hovered = nullptr;
}

}  // namespace hom
