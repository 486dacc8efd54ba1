/*
 * Four swap puzzles that differ in which list entries become pieces, which two pieces may trade
 * places and when a piece counts as right. Building fills the shared piece list, and a piece's
 * index there is its home slot, so anything that keeps such an index depends on the order of the
 * list. Part and group swap decide by the tag of the entry a piece holds; entries travel with the
 * slots, so that tag describes where the piece stands. Sprite swap decides by the item's own name,
 * which stays with the piece. The last kind takes the scrambled board from where the items already
 * stand.
 */
#include "hom/minigame/swap/hom_minigame_swap_groups.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

// The number is padded to three digits and longer ones are kept whole: "knob" with 7 gives
// "knob_007", with 1234 "knob_1234".
std::string SwapNumberedName(const std::string& name, int32_t n) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "_%.3i", n);
  return name + suffix;
}

namespace {

// An entry's pieces: its item, or each numbered variation.
template <class Add>
void AddEntryPieces(const ItemListEntry* entry, Add add) {
  // A count of 0 or 1 means the plain item name; a count of 3 means _001 to _003, without the
  // plain name.
  if (entry->variationC < 2) {
    add(entry->item);
    return;
  }
  for (int32_t n = 1; n <= entry->variationC; ++n) add(SwapNumberedName(entry->item, n));
}

const std::string& TagOf(const HOMMinigameSwapBase::SWAP_PIECE* piece) {
  // Static because a reference is returned, which must outlive the call.
  static const std::string none;
  return piece && piece->entry ? piece->entry->customData : none;
}

}  // namespace

// ================================================================ part swap

void HOMMinigamePartSwap::BuildPieces() {
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    // Empty tags compare equal, so untagged entries would all pass for the same part.
    if (entry->customData.empty()) {
      LOG(MSG_BADDATA) << "Warning: List item " << entry->item
                       << " does not contain CustomData; excluding from partswap game!";
      continue;
    }
    AddEntryPieces(entry, [&](const std::string& name) { AddPiece(name, entry); });
  }
}

bool HOMMinigamePartSwap::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  // The entries belong to the slots: equal tags mean the same part.
  if (!a || !b) return false;
  // With slots tagged hat, hat and shoe, the pieces standing in the first two may trade, whichever
  // items they are; the third trades with neither.
  return util::EqualsNoCase(TagOf(a), TagOf(b));
}

// ================================================================ group swap

void HOMMinigameGroupSwap::ReadOptions() {
  HOMMinigameSwapBase::ReadOptions();
  // Off when the parameter is absent, zero or negative.
  sameGroupSwap = GetParamFloat("SameGroupSwap", -1.0f) > 0.0f;
}

HOMMinigameGroupSwap::GROUPSWAP_INFO* HOMMinigameGroupSwap::FindGroup(const std::string& name) const {
  for (const auto& group : groups)
    if (util::EqualsNoCase(group->name, name)) return group.get();
  return nullptr;
}

void HOMMinigameGroupSwap::BuildPieces() {
  // Members are indexes into the piece list, so groups from an earlier build must not survive,
  // even when there is no list.
  groups.clear();
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    // Asked before the tag check, so an entry taken here needs no CustomData.
    if (HandleEntry(entry)) continue;
    if (entry->customData.empty()) {
      LOG(MSG_BADDATA) << "Warning: List item " << entry->item
                       << " does not contain CustomData; excluding from groupswap game!";
      continue;
    }
    AddEntryPieces(entry, [&](const std::string& name) { AddPiece(name, entry); });
  }
  std::vector<std::string> ignored;
  util::Tokenize(ignored, GetParamString("IgnoreRotationGroups", ""), ",|;:");
  // Groups are formed once all pieces exist, because an index is final only then. Tags A, B, A
  // give A the members 0 and 2, and B the member 1.
  for (size_t i = 0; i < pieces.size(); ++i) {
    const SWAP_PIECE* piece = pieces[i].get();
    if (!piece->entry) continue;
    const std::string& name = piece->entry->customData;
    GROUPSWAP_INFO* group = FindGroup(name);
    if (!group) {
      auto made = std::make_unique<GROUPSWAP_INFO>();
      // Later tags join whatever their case, so the first spelling met names the group and is the
      // one looked up in the ignore list.
      made->name = name;
      // The designer's list is compared as written.
      made->rotationCounts = std::find(ignored.begin(), ignored.end(), name) == ignored.end();
      group = made.get();
      groups.push_back(std::move(made));
    }
    group->members.push_back(static_cast<int32_t>(i));
  }
}

bool HOMMinigameGroupSwap::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  if (sameGroupSwap) return true;
  // A piece without a group trades with nothing.
  if (!a || !b || !a->entry || !b->entry) return false;
  // The reverse of part swap: A trades with B but not with A. A trade inside one group could not
  // make a piece right, since any slot of the home group is accepted.
  return !util::EqualsNoCase(TagOf(a), TagOf(b));
}

bool HOMMinigameGroupSwap::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  if (!piece) return false;
  (void)index;
  // Slot -1 asks about the piece's own home, so the index handed in is not needed.
  return IsPieceInSlot(piece, -1, piece->rotation);
}

bool HOMMinigameGroupSwap::IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) {
  const int32_t index = IndexOfPiece(piece);
  if (index < 0) return false;
  if (slot < 0) slot = index;
  // The entry the piece holds is its slot's: the group of where it stands.
  const GROUPSWAP_INFO* group = piece->entry ? FindGroup(piece->entry->customData) : nullptr;
  // Tested before the place, so a turned piece is wrong even in its exact slot, unless rotation is
  // off or its group ignores it.
  if (RotationOn() && group && group->rotationCounts && rotationIndex != 0) return false;
  if (slot == piece->currentSlot) return true;
  // With group A owning slots 0 and 2, piece 2 standing in slot 0 holds an A entry and its home 2
  // is a member, so it is right. Piece 1 standing there is wrong.
  return group && std::find(group->members.begin(), group->members.end(), slot) != group->members.end();
}

// ================================================================ sprite swap

HOMMinigameSpriteSwap::SPRITESWAP_INFO* HOMMinigameSpriteSwap::InfoOf(const SWAP_PIECE* piece) const {
  // Looked up by item name rather than by entry, so the record stays with the piece however often
  // it changes slots.
  if (!piece || !piece->item) return nullptr;
  for (const auto& record : infos)
    if (util::EqualsNoCase(record->key, piece->item->Name)) return record.get();
  return nullptr;
}

void HOMMinigameSpriteSwap::AddListed(const std::string& name, const ItemListEntry* entry) {
  if (entry->customData.empty()) {
    LOG(MSG_BADDATA) << "Warning! ItemList entry " << entry->item
                     << " does not have CustomData! Ignoring for spriteswap minigame...";
    return;
  }
  std::string prefix;
  std::string suffix;
  util::SplitBracket(entry->customData, prefix, suffix, '[', ']');
  // Without a bracketed suffix the whole text serves as the suffix and the prefix is empty: name
  // "car" with CustomData "_red" gives the item "car_red".
  if (suffix.empty()) {
    prefix.clear();
    suffix = entry->customData;
  }
  const std::string key = name + suffix;
  // Records are found by key, so a second one with the same key could never be reached.
  for (const auto& record : infos)
    if (util::EqualsNoCase(record->key, key)) {
      LOG(MSG_BADDATA) << "Warning! Duplicate item " << key << " found! Ignoring for spriteswap minigame...";
      return;
    }
  auto record = std::make_unique<SPRITESWAP_INFO>();
  record->key = key;
  record->name = name;
  record->prefix = prefix;
  record->suffix = suffix;
  // Stored before the piece is added, so that InfoOf can already answer for it while AddPiece
  // runs.
  infos.push_back(std::move(record));
  AddPiece(key, entry);
}

void HOMMinigameSpriteSwap::BuildPieces() {
  // Leftover records would make a rebuild reject the same entries as duplicates.
  infos.clear();
  ForEachListedItem(
      itemList,
      [](const std::string& name, const ItemListEntry* entry, void* user) {
        static_cast<HOMMinigameSpriteSwap*>(user)->AddListed(name, entry);
      },
      this, kListRoundOnly);
}

bool HOMMinigameSpriteSwap::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  const SPRITESWAP_INFO* first = InfoOf(a);
  const SPRITESWAP_INFO* second = InfoOf(b);
  if (!first || !second) return false;
  if (first->prefix.empty() && second->prefix.empty()) return true;
  // An empty prefix never equals a filled one, so pieces without a prefix trade only among
  // themselves.
  return util::EqualsNoCase(first->prefix, second->prefix);
}

void HOMMinigameSpriteSwap::ApplyPieceVisual(SWAP_PIECE* piece) {
  if (const SPRITESWAP_INFO* own = InfoOf(piece)) {
    const int32_t index = IndexOfPiece(piece);
    const auto show = [&](const std::string& image, bool correct) {
      // The image is set directly when there is no item animation or it declines the change.
      if (!itemAnim || !itemAnim->ChangeImage(piece->item, image, correct ? 1 : 0, nullptr))
        piece->item->SetImage(image);
    };
    if (piece->currentSlot == index) {
      show(own->key, true);
    } else if (piece->currentSlot >= 0 && piece->currentSlot < static_cast<int32_t>(pieces.size())) {
      // The variant of the slot held: the suffix of the piece whose home it is.
      const SPRITESWAP_INFO* slot = InfoOf(pieces[static_cast<size_t>(piece->currentSlot)].get());
      // The piece keeps its own name and borrows the slot's suffix: "cat_a" standing in the home
      // of "dog_b" shows "cat_b".
      if (slot) show(own->name + slot->suffix, false);
    }
  }
  // Runs for pieces without a record too, and after the image has been chosen.
  HOMMinigameSwapBase::ApplyPieceVisual(piece);
}

// ================================================================ initial-position swap

void HOMMinigameInitSwap::AddPiece(const std::string& name, const ItemListEntry* entry) {
  if (!room) return;
  HOMItem* item = room->FindItem(name);
  if (!item) {
    LOG(MSG_BADDATA) << "Warning: Item " << name << " does not exist in room!";
    return;
  }
  // Where the item stands now is the board: nothing is moved or read here.
  item->SetActive(true);
  auto piece = std::make_unique<SWAP_PIECE>();
  piece->item = item;
  piece->entry = entry;
  // Means no place found yet; BuildPieces drops pieces that still have it after matching.
  piece->currentSlot = -1;
  pieces.push_back(std::move(piece));
}

void HOMMinigameInitSwap::BuildPieces() {
  if (!itemList) return;
  for (const auto& owned : itemList->entries) AddPiece(owned->item, owned.get());
  constexpr float kSamePlace = 0.00001f;
  for (size_t i = pieces.size(); i-- > 0;) {
    SWAP_PIECE* piece = pieces[i].get();
    const math::Vec2 at = piece->item->GetWorldPosition(true);
    for (size_t j = 0; j < pieces.size(); ++j) {
      // Compares where the piece stands with where each listed item was laid out. Piece 0 standing
      // on the layout place of item 2 gets slot 2; if two places coincide, the lower index wins.
      const math::Vec2 laid = pieces[j]->item->HomePosition;
      if (std::fabs(laid.x - at.x) <= kSamePlace && std::fabs(laid.y - at.y) <= kSamePlace) {
        piece->currentSlot = static_cast<int32_t>(j);
        if (j == i && lockCorrect) piece->item->SetActive(false);
        break;
      }
    }
  }
  // A piece standing where no listed item was laid out takes no part. The
  // slots are kept as the items laid out there, so that the pieces after a
  // dropped one keep their places; a piece standing on a dropped item's place
  // has nowhere to go home to either, and goes too.
  std::vector<HOMItem*> standsOn;
  // Null marks a piece without a place. No piece has a null item, so the loop below is sure to
  // drop it.
  for (const auto& piece : pieces)
    standsOn.push_back(piece->currentSlot >= 0 ? pieces[static_cast<size_t>(piece->currentSlot)]->item : nullptr);
  // Starts over after each drop, since a drop can unseat a piece already checked. If A stands on
  // B's place, B on C's and C on none, C goes first, then B, then A. Each pass removes one piece,
  // so it ends.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const bool placed = std::any_of(pieces.begin(), pieces.end(),
                                      [&](const std::unique_ptr<SWAP_PIECE>& p) { return p->item == standsOn[i]; });
      if (placed) continue;
      LOG(MSG_ERROR) << GetName() << " cannot find correct position for " << pieces[i]->item->Name
                     << ", item will be ignored.";
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
      // Both lists are erased at the same index to stay parallel.
      standsOn.erase(standsOn.begin() + static_cast<std::ptrdiff_t>(i));
      dropped = true;
      break;
    }
  }
  // The indexes found earlier are stale after a drop, so each item is turned back into its present
  // index: with piece 1 gone, a piece standing on old slot 3 now gets slot 2.
  for (size_t i = 0; i < pieces.size(); ++i) {
    int32_t slot = -1;
    for (size_t j = 0; j < pieces.size(); ++j)
      if (pieces[j]->item == standsOn[i]) slot = static_cast<int32_t>(j);
    pieces[i]->currentSlot = slot;
    pieces[i]->startOccupant = slot;
  }
}

}  // namespace hom
