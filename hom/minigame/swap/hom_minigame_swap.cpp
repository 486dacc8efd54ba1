/*
 * Runs puzzles in which the pieces of a board trade places, and may be turned, until each one lies
 * at home. A piece's index in the piece list is its home for good, while its current slot tells
 * where it lies now, so judging, hints, solving and saving all compare these two numbers. Set-up
 * builds the pieces from the item list or from a saved record, and a fresh board is scrambled at
 * the start. Clicks, drags, hints and the automatic solver all end in the same exchange routine,
 * which leaves pending marks that a later tick turns into correct or wrong signals once the items
 * are idle. Selection, hover and drag state hold plain pointers to pieces the list owns, so they
 * must be dropped before the list is emptied. The picture kind at the end adds the building of its
 * pieces and a separate image for correct ones.
 */
#include "hom/minigame/swap/hom_minigame_swap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_manipulator.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"

namespace hom {

namespace {

// The interaction manager's lock class that holds minigame input.
constexpr int32_t kInputLock = 6;
// Seconds between the clicks a hint plays.
constexpr float kHintClickInterval = 0.001f;

void HoverGlow(HOMItem* item, bool on) {
  if (item) item->SetGlow(on, false, false, std::string());
}

// Differs from HoverGlow only in the second argument of SetGlow, which keeps a selected piece
// apart from one that is merely under the pointer.
void SelectGlow(HOMItem* item, bool on) {
  if (item) item->SetGlow(on, true, false, std::string());
}

HOMItem* ClickedItem(HOMGameItem* click) { return click ? click->GetItem() : nullptr; }

// Hands the registry CanDragItem together with the minigame, so the session can ask the board
// about an item although the callback is static.
int32_t PollDragSession(HOMMinigameSwapBase* minigame, math::Vec2& position, HOMItem*& item) {
  return DragSessionRegistry::Instance().UpdateSession(minigame->dragSession, position, item, 0,
                                                       &HOMMinigameSwapBase::CanDragItem, minigame, 0);
}

math::Vec2 MousePosition() { return input::Mouse::Instance().GetPosition(0); }

}  // namespace

std::string HOMMinigameSwapBase::EntryParam(const ItemListEntry* entry, const std::string& key) {
  if (!entry) return std::string();
  // Item names and group lists go unquoted in the data: every value is text.
  num::ParamSet params;
  params.ParseAsStrings(entry->paramsText);
  return params.GetString(key, "");
}

namespace {}  // namespace

// Returns a reference to one function pointer shared by all swap minigames. Assigning to it
// replaces the drag source that TickDrag reads, for each board at once.
HOMMinigameSwapBase::SessionPoll& HOMMinigameSwapBase::Poll() {
  static SessionPoll poll = &PollDragSession;
  return poll;
}

// For a count of 0 or 1 it answers 0 without drawing a random number, so a caller that indexes a
// list with the result must rule out an empty list first.
int32_t HOMMinigameSwapBase::RandomIndex(size_t count) {
  if (count <= 1) return 0;
  return num::CRandom::Next() % static_cast<int32_t>(count);
}

HOMMinigameSwapBase::HOMMinigameSwapBase(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilySwap; }

// Repeats part of what Stop does, because a board may be destroyed without having been stopped.
// The session id is zeroed after removal, and 0 means that there is no session.
HOMMinigameSwapBase::~HOMMinigameSwapBase() {
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
  RemoveRotator();
}

// ---- options and set-up

void HOMMinigameSwapBase::ReadOptions() {
  int32_t steps = static_cast<int32_t>(GetParamFloat("EnableRotate", -1.0f));
  // A plain 1 means "on" and stands for four turning steps; 2 or more is taken as the number of
  // steps; 0, a negative or an absent value turns rotation off. So 1 gives 4, 6 gives 6 and -1
  // gives 0.
  if (steps == 1) steps = 4;
  rotateSteps = steps >= 2 ? steps : 0;
  darkenIncorrect = GetParamFloat("DarkenIncorrect", -1.0f) > 0.0f;
  lockCorrect = GetParamFloat("LockCorrect", -1.0f) > 0.0f;
  alignment = static_cast<int32_t>(GetParamFloat("Alignment", -1.0f));
  useLayoutRotate = GetParamFloat("UseLayoutRotate", -1.0f) > 0.0f;
  disableToggle = GetParamFloat("DisableToggle", -1.0f) > 0.0f;
  enableFX = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  dragItems = GetParamFloat("DragItems", -1.0f) > 0.0f;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  dragTopmost = GetParamFloat("DragTopmost", policy && policy->DragTopmostDefault() ? 1.0f : -1.0f) > 0.0f;
  enableOnWrong = GetParamFloat("EnableOnWrong", -1.0f) > 0.0f;
  enableReset = GetParamFloat("EnableReset", policy && policy->SwapEnableResetDefault() ? 1.0f : -1.0f) > 0.0f;
  useRotator = GetParamFloat("UseRotator", policy && policy->SwapUsesManipulator() ? 1.0f : -1.0f) > 0.0f;
  sticky = false;
  fadeSticky = -1.0f;
  // On touch input both sticky options keep their off values whatever the data says, since they
  // draw the piece at the cursor.
  if (!(policy && policy->IsTouchInput())) {
    sticky = GetParamFloat("Sticky", -1.0f) > 0.0f;
    fadeSticky = GetParamFloat("FadeSticky", -1.0f);
    // Only a positive fade is limited: 0.05 becomes 0.1 and 3 becomes 1. A negative value must
    // survive as it is, because RenderBack reads it as "hide the piece in its place".
    if (sticky && fadeSticky > 0.0f) fadeSticky = std::clamp(fadeSticky, 0.1f, 1.0f);
  }
  // Comes last so that it overrides what was read above: a dragged piece is neither toggled by
  // clicks nor stuck to the cursor.
  if (dragItems) {
    disableToggle = true;
    sticky = false;
  }
}

// The order matters. The layout must be loaded before any piece is made, as both the saved rows
// and the fresh pieces look up their waypoints in it. The saved record is tried next, and only
// when it fails is the board built from the item list. Clearing the fresh flag keeps Start from
// scrambling a restored board.
void HOMMinigameSwapBase::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  if (!record) return;
  LookUpItemList();
  CreateRules();
  if (RotationOn() && CanRotate() && useRotator) CreateRotator();
  if (useLayoutRotate && !record->layout.empty()) LoadLayout(record->layout);
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateEndEffect(false);
  if (dragItems && room) dragSession = DragSessionRegistry::Instance().StartSession(room, false);
  if (LoadState(record)) {
    fresh = false;
    return;
  }
  if (itemList) {
    BuildPieces();
    if (room) room->SortItemsByLayer(false);
  }
}

// Restores a saved board in three stages: note where the items stand, let the base class apply the
// record while the restoring flag is set, then check the slots. A false answer means that the
// caller has to build the board afresh.
bool HOMMinigameSwapBase::LoadState(const MinigameInfo* record) {
  // A record that fails part way has moved the items of its good rows: they
  // go back where the scene put them before the board is built afresh.
  struct Placed {
    HOMItem* item;
    math::Vec2 position;
    float rotation;
  };
  std::vector<Placed> before;
  if (room && itemList)
    for (const auto& entry : itemList->entries) {
      const auto keep = [&](const std::string& name) {
        if (HOMItem* item = room->FindItem(name))
          before.push_back({item, item->GetWorldPosition(true), item->Rotation});
      };
      if (entry->variationC < 2) keep(entry->item);
      // The names must be formed as BuildPieces forms them: a variation count of 3 stands for the
      // items ending in _001, _002 and _003, and a count below 2 for one item without a suffix.
      for (int32_t n = 1; n <= entry->variationC && entry->variationC >= 2; ++n) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%.3i", n);
        keep(entry->item + suffix);
      }
    }
  const auto putBack = [&] {
    for (const Placed& placed : before) {
      // Only items that really moved or turned are set back, so untouched ones see no needless
      // position or rotation call.
      if (placed.item->GetWorldPosition(true) != placed.position) placed.item->SetPosition(placed.position, true);
      if (placed.item->Rotation != placed.rotation) placed.item->SetRotation(placed.rotation, false);
    }
  };
  // While this flag is set, Pieces hands out the raw row list instead of rebuilding it from the
  // board, and the stored-row version of ApplyPieceVisual creates pieces. Outside this stretch
  // that function does nothing.
  restoring_ = true;
  savedPieces_.clear();
  const bool loaded = HOMMinigameBase::LoadState(record);
  restoring_ = false;
  savedPieces_.clear();
  if (!loaded) {
    putBack();
    return false;
  }
  // The slots of a stored board must be handed round exactly once each;
  // a record that doubles or loses one cannot be played from.
  std::vector<bool> taken(pieces.size(), false);
  bool valid = !pieces.empty();
  for (const auto& piece : pieces) {
    const int32_t slot = piece->currentSlot;
    // With four pieces the slots 1, 0, 3, 2 pass. The slots 1, 1, 3, 2 fail at the second piece
    // because slot 1 is already taken. An equal number of pieces and slots with no doubles also
    // proves that no slot is left out.
    if (slot < 0 || slot >= static_cast<int32_t>(pieces.size()) || taken[static_cast<size_t>(slot)]) {
      valid = false;
      break;
    }
    taken[static_cast<size_t>(slot)] = true;
  }
  if (!valid) {
    LOG(MSG_ERROR) << "Failed to resume minigame " << GetName() << " due to invalid piece slots !!";
    ClearPieces();
    putBack();
    return false;
  }
  return true;
}

// ---- the saved board

int32_t HOMMinigameSwapBase::NodeCount() const { return itemList ? static_cast<int32_t>(itemList->entries.size()) : 0; }

// The result is a reference to a member list that is refilled on each call outside a restore, so a
// caller must not keep it across a second call. Rows follow the piece order, which is what lets a
// row's place stand for the home index when it is read back.
std::vector<HOMSwapSaveTarget::Piece>& HOMMinigameSwapBase::Pieces() {
  // While a record is applied it fills the list row by row; otherwise the
  // list is the board as it stands.
  if (restoring_) return savedPieces_;
  savedPieces_.clear();
  for (const auto& piece : pieces) {
    if (!piece->item || !piece->entry || !itemList) continue;
    // The entry is saved as its index in the item list, because a pointer would mean nothing in a
    // later run; -1 marks an entry that is not in the list. Pieces made from one entry with
    // variations share the same index.
    int32_t node = -1;
    for (size_t i = 0; i < itemList->entries.size(); ++i)
      if (itemList->entries[i].get() == piece->entry) node = static_cast<int32_t>(i);
    savedPieces_.push_back({piece->item, node, piece->waypoint ? static_cast<int32_t>(piece->waypoint->UID) : -1,
                            piece->slotAngle, piece->rotation, piece->currentSlot});
  }
  return savedPieces_;
}

// The glows are taken off while the pieces still exist. ForgetSelection reads the selected and
// hovered pieces, so it has to run before the list deletes them.
void HOMMinigameSwapBase::ClearPieces() {
  ForgetSelection();
  for (SWAP_PIECE*& slot : pointerHover) slot = nullptr;
  pieces.clear();
  savedPieces_.clear();
}

bool HOMMinigameSwapBase::HasWaypoint(int32_t uid) const {
  return layout && uid >= 0 && layout->FindWaypoint(static_cast<uint32_t>(uid)) != nullptr;
}

void HOMMinigameSwapBase::ApplyPieceVisual(HOMSwapSaveTarget::Piece& stored) {
  // A stored row becomes a piece of the board: its slot is the one it was
  // saved in, its home the row's place.
  if (!restoring_ || !stored.item) return;
  std::unique_ptr<SWAP_PIECE> piece(NewPiece());
  piece->item = stored.item;
  if (itemList && stored.node >= 0 && stored.node < static_cast<int32_t>(itemList->entries.size()))
    piece->entry = itemList->entries[static_cast<size_t>(stored.node)].get();
  piece->waypoint =
      layout && stored.waypoint >= 0 ? layout->FindWaypoint(static_cast<uint32_t>(stored.waypoint)) : nullptr;
  piece->slotAngle = stored.angle;
  piece->rotation = stored.rotation;
  // The stored field called home carries the current slot. The real home is not stored at all: it
  // is the index the piece gets from being appended below.
  piece->currentSlot = stored.home;
  // The piece must be in the list before its looks are applied, as judging it correct searches the
  // list for its index and would answer false for a piece not found there.
  pieces.push_back(std::move(piece));
  ApplyPieceVisual(pieces.back().get());
}

// ---- building

void HOMMinigameSwapBase::AddPiece(const std::string& name, const ItemListEntry* entry) {
  if (!room) return;
  HOMItem* item = room->FindItem(name);
  if (!item) {
    LOG(MSG_BADDATA) << "Warning: Item " << name << " does not exist in room!";
    return;
  }
  AddPieceForItem(item, entry);
}

// Makes the item a piece whose home is the next free index. The item has to stand in its solved
// place at this moment, since its slot, its waypoint and its angle are all read from there.
void HOMMinigameSwapBase::AddPieceForItem(HOMItem* item, const ItemListEntry* entry) {
  if (!room || !item) return;
  std::unique_ptr<SWAP_PIECE> piece(NewPiece());
  item->SetActive(true);
  item->SetPosition(item->GetWorldPosition(true), true);
  piece->item = item;
  piece->entry = entry;
  // The size before appending is the index the piece is about to get, so a new piece starts in its
  // own slot: the third piece gets slot 2.
  piece->currentSlot = piece->startOccupant = static_cast<int32_t>(pieces.size());
  if (useLayoutRotate && layout) {
    std::vector<WaypointInfo*> waypoints;
    layout->GetWaypoints(waypoints, -1, nullptr);
    // Takes the first waypoint whose position lies on the item. Its angle is kept as the slot
    // angle, so in its own place the piece gets no extra turn.
    for (WaypointInfo* waypoint : waypoints)
      if (item->HitTest(waypoint->GetPosition())) {
        piece->waypoint = waypoint;
        piece->slotAngle = waypoint->Rot;
        break;
      }
  }
  if (entry) {
    const std::string target = EntryParam(entry, "Swap");
    // The partner is kept by name because it may come later in the item list and not exist yet.
    // The piece pointer stays valid when ownership moves into the list, as only the owner moves
    // and not the piece.
    if (!target.empty()) swapSets.push_back({piece.get(), target});
  }
  OnPieceAdded(piece.get());
  pieces.push_back(std::move(piece));
}

// A linear search, which is why loops that already know the index pass it to IsPieceCorrect. The
// index stays fixed while the board lives, because swaps change the pieces' fields and not their
// order in the list.
int32_t HOMMinigameSwapBase::IndexOfPiece(const SWAP_PIECE* piece) const {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].get() == piece) return static_cast<int32_t>(i);
  return -1;
}

HOMMinigameSwapBase::SWAP_PIECE* HOMMinigameSwapBase::FindPieceByName(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (const auto& piece : pieces)
    if (piece->item && util::EqualsNoCase(piece->item->Name, name)) return piece.get();
  return nullptr;
}

HOMMinigameSwapBase::SWAP_PIECE* HOMMinigameSwapBase::FindPiece(const HOMItem* item) const {
  if (!item) return nullptr;
  for (const auto& piece : pieces)
    if (piece->item == item) return piece.get();
  return nullptr;
}

// ---- judging

bool HOMMinigameSwapBase::IsPieceMovable(SWAP_PIECE* piece) { return piece && !IsItemBusy(piece->item, 0); }

// A negative slot asks about the piece's own home. Unlike IsPieceCorrect it takes the rotation
// from the caller, so a placing can be tested with a turn the piece does not have yet.
bool HOMMinigameSwapBase::IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) {
  const int32_t index = IndexOfPiece(piece);
  if (index < 0) return false;
  if (slot < 0) slot = index;
  return piece->currentSlot == slot && (!RotationOn() || rotationIndex == 0);
}

// A negative index means "look it up". A null piece or one outside the list is never correct.
// Rotation counts only while turning is on, where step 0 is upright.
bool HOMMinigameSwapBase::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  if (index < 0) index = IndexOfPiece(piece);
  if (index < 0 || !piece) return false;
  return piece->currentSlot == index && (!RotationOn() || piece->rotation == 0);
}

// Pieces without an item are passed over, so they cannot block a win; a board with no pieces
// counts as solved.
bool HOMMinigameSwapBase::IsBoardSolved() {
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]->item && !IsPieceCorrect(pieces[i].get(), static_cast<int32_t>(i))) return false;
  return true;
}

bool HOMMinigameSwapBase::IsTouchable(SWAP_PIECE* piece) {
  return piece && piece->item && !(lockCorrect && IsPieceCorrect(piece)) && IsPieceMovable(piece);
}

// ---- visuals

void HOMMinigameSwapBase::ApplyPieceVisual(SWAP_PIECE* piece) {
  if (!piece || !piece->item) return;
  HOMItem* item = piece->item;
  if (RotationOn() || useLayoutRotate) {
    float angle = RotationOn() ? StepAngle() * static_cast<float>(piece->rotation) : 0.0f;
    // Adds the difference between the waypoint's angle and the angle the piece's art was placed
    // for: a waypoint at 90 with a slot angle of 30 adds 60 to the stepped turn.
    if (useLayoutRotate && piece->waypoint) angle += piece->waypoint->Rot - piece->slotAngle;
    item->SetRotation(angle, false);
  }
  if (darkenIncorrect && !pieces.empty())
    item->Color = IsPieceCorrect(piece) ? math::Vec4{1.0f, 1.0f, 1.0f, 1.0f} : math::Vec4{0.5f, 0.5f, 0.5f, 1.0f};
}

// ---- the scramble

void HOMMinigameSwapBase::Scramble() {
  if (pieces.empty()) return;
  scrambling = true;
  dragLayer = 0;
  if (!swapSets.empty()) ScrambleBySwapSets();
  else ScrambleRandom();
  scrambling = false;
  for (const auto& owned : pieces) {
    SWAP_PIECE* piece = owned.get();
    if (!piece->item) continue;
    // Ends up one below the lowest initial layer, and never above 0: initial layers 5, 3 and -2
    // give -3. A dragged piece is put on this layer when its drag begins.
    dragLayer = std::min(dragLayer, piece->item->InitialLayer - 1);
    // The same random step goes into the start rotation, so that Reset can bring it back. Step 0
    // is among the possible results, so some pieces may stay upright.
    if (piece->item->Active && IsPieceMovable(piece) && RotationOn() && CanRotate())
      piece->rotation = piece->startRotation = RandomIndex(static_cast<size_t>(rotateSteps));
    ApplyPieceVisual(piece);
    if (itemAnim) itemAnim->ShowItem(piece->item, IsPieceCorrect(piece) ? 1 : 0);
  }
}

void HOMMinigameSwapBase::ScrambleBySwapSets() {
  for (const SWAP_TARGET& target : swapSets) {
    SWAP_PIECE* other = FindPieceByName(target.name);
    if (other) SwapTwo(target.piece, other);
    else LOG(MSG_BADDATA) << "Could not find swap target: " << target.name;
  }
  // The list is used up by one scramble; with it empty, a further scramble would take the random
  // way.
  swapSets.clear();
}

// Visits the pieces in order and trades each one that is still at home with a random partner.
// Neither of the two can land at home: the piece leaves slot i, and the partner enters slot i,
// which belongs to another. For example, piece 0 trades with 2, then piece 1 with 0, giving the
// slots 1, 2, 0 for pieces 0, 1, 2. A piece without a fitting partner stays where it is.
void HOMMinigameSwapBase::ScrambleRandom() {
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item || piece->currentSlot != static_cast<int32_t>(i) || !IsPieceMovable(piece)) continue;
    std::vector<SWAP_PIECE*> candidates;
    for (const auto& other : pieces)
      if (other.get() != piece && other->item && other->currentSlot != static_cast<int32_t>(i) &&
          IsPieceMovable(other.get()) && PiecesMatch(piece, other.get()))
        candidates.push_back(other.get());
    if (candidates.empty()) continue;
    SwapTwo(piece, candidates[static_cast<size_t>(RandomIndex(candidates.size()))]);
  }
}

// ---- exchanging and turning

void HOMMinigameSwapBase::SwapPieces(const std::vector<SWAP_PIECE*>& list) {
  for (SWAP_PIECE*& slot : pointerHover) {
    if (slot) HoverGlow(slot->item, false);
    slot = nullptr;
  }
  std::vector<SWAP_PIECE*> clean;
  for (SWAP_PIECE* piece : list) {
    if (!piece) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      continue;
    }
    if (!piece->item) continue;
    if (std::find(clean.begin(), clean.end(), piece) != clean.end()) {
      LOG(MSG_ERROR) << "duplicated item in swap set detected and ignored: " << piece->item->Name;
      continue;
    }
    clean.push_back(piece);
  }
  if (clean.size() < 2) return;
  const size_t n = clean.size();
  // What each piece hands on: its slot's entry, angle, start occupant,
  // slot, layer, place and waypoint.
  struct SlotState {
    const ItemListEntry* entry;
    float angle;
    int32_t occupant;
    int32_t slot;
    int32_t layer;
    math::Vec2 position;
    math::Vec2 size;
    WaypointInfo* waypoint;
  };
  // The whole state is copied before anything is written, because each piece reads its neighbour's
  // old values, and the last would otherwise read what the first has just been given.
  std::vector<SlotState> was;
  for (SWAP_PIECE* piece : clean)
    was.push_back({piece->entry, piece->slotAngle, piece->startOccupant, piece->currentSlot, piece->item->Layer,
                   piece->item->GetWorldPosition(true), piece->item->Size * piece->item->Scale, piece->waypoint});
  // During a drop the dragged item's position is wherever the pointer left it and not its slot, so
  // the place it was picked up from has to stand in for it below.
  const bool dragInProgress = dragItems && dragging;
  const math::Vec2 dragStart = startPosition;
  std::vector<math::Vec2> targets(n);
  for (size_t k = 0; k < n; ++k) {
    SWAP_PIECE* piece = clean[k];
    const SlotState& next = was[(k + 1) % n];
    piece->entry = next.entry;
    piece->currentSlot = next.slot;
    // The start occupant belongs to the slot and travels with it, so after play each piece can
    // tell whose starting place it lies in. If the scramble moved it too, Reset would undo the
    // scramble itself.
    if (!scrambling) piece->startOccupant = next.occupant;
    if (SwapsWaypoints()) piece->waypoint = next.waypoint;
  }
  // Exchanging neighbours along the list hands each item the place of the
  // next one, the last the first's.
  if (layout && SwapsWaypoints())
    for (size_t k = 0; k + 1 < n; ++k) layout->SwapLayeredItems(clean[k]->item, clean[k + 1]->item, nullptr, nullptr);
  if (MovesItemsOnSwap()) {
    std::vector<math::Vec2> offsets(n);
    for (size_t k = 0; k < n; ++k) {
      SWAP_PIECE* piece = clean[k];
      const SlotState& self = was[k];
      const SlotState& next = was[(k + 1) % n];
      piece->item->SetLayer(next.layer, false);
      piece->slotAngle = next.angle;
      // With alignment 1 the edges at position plus height line up instead of the corners. A piece
      // 80 high that takes the place of one 50 high at y 100 gets an offset of 30 and goes to y
      // 70; both end at 150.
      offsets[k] = alignment == 1 ? math::Vec2(0.0f, self.size.y - next.size.y) : math::Vec2(0.0f, 0.0f);
      targets[k] = next.position - offsets[k];
    }
    const bool swingDrop =
        n == 2 && dragInProgress && !scrambling && !resetting && itemAnim && itemAnim->SwingsDroppedPairs();
    if (swingDrop) {
      // The partner's long way first: it sets the pair's time.
      const size_t partner = clean[1] == selected ? 0 : 1;
      const size_t dragged = 1 - partner;
      // The partner goes to the place the drag started from. The dragged piece already has its
      // right target, the partner's old position.
      targets[partner] = dragStart - offsets[partner];
      OnPieceMove(clean[0], targets[0], true);
      OnPieceMove(clean[1], targets[1], true);
      if (!itemAnim->SwapItems(clean[partner]->item, clean[dragged]->item, 0, 0, targets[partner], targets[dragged], 0,
                               0)) {
        clean[0]->item->SetPosition(targets[0], true);
        clean[1]->item->SetPosition(targets[1], true);
      }
    } else if (n > 2 || dragInProgress) {
      for (size_t k = 0; k < n; ++k) {
        SWAP_PIECE* piece = clean[k];
        // Only in a pair is the partner's target replaced; the dragged piece keeps its own.
        if (dragInProgress && piece != selected && n == 2) targets[k] = dragStart - offsets[k];
        OnPieceMove(piece, targets[k], true);
        // When the animation accepts the move it brings the item there itself, so setting the
        // position directly is left for the cases where there is no animation or it declines.
        if (!scrambling && !resetting && itemAnim &&
            itemAnim->MoveItem(piece->item, targets[k].x, targets[k].y, nullptr, nullptr))
          continue;
        piece->item->SetPosition(targets[k], true);
        if (resetting && itemAnim) itemAnim->ItemPlaced(piece->item, 0);
      }
    } else {
      // For a pair the second offset is the first with its sign turned, so adding the first equals
      // subtracting the second. Heights of 80 and 50 give offsets of 30 and -30.
      targets[1] = was[0].position + offsets[0];
      OnPieceMove(clean[0], targets[0], true);
      OnPieceMove(clean[1], targets[1], true);
      if (scrambling || resetting || !itemAnim ||
          !itemAnim->SwapItems(clean[0]->item, clean[1]->item, 0, 0, targets[0], targets[1], 0, 0)) {
        clean[0]->item->SetPosition(targets[0], true);
        clean[1]->item->SetPosition(targets[1], true);
        if (resetting && itemAnim) {
          itemAnim->ItemPlaced(clean[0]->item, 0);
          itemAnim->ItemPlaced(clean[1]->item, 0);
        }
      }
    }
  }
  if (room) room->SortItemsByLayer(false);
}

void HOMMinigameSwapBase::SwapAndNotify(SWAP_PIECE* a, SWAP_PIECE* b) {
  SwapTwo(a, b);
  NotifySwapStart({a, b});
}

// Runs after the exchange, so correctness is judged for the new slots. The signals are only marked
// here; SignalPass sends them when the items have come to rest.
void HOMMinigameSwapBase::NotifySwapStart(const std::vector<SWAP_PIECE*>& list) {
  for (SWAP_PIECE* piece : list) {
    if (!piece) continue;
    ApplyPieceVisual(piece);
    if (IsPieceCorrect(piece)) piece->correctPending = true;
    else if (enableOnWrong) piece->wrongPending = true;
    if (enableFX && piece->item) PlayItemEffect("_onswapstart", piece->item, piece->item->GetWorldPosition(true));
  }
}

void HOMMinigameSwapBase::RotatePiece(SWAP_PIECE* piece) {
  if (!piece || !piece->item || !RotationOn() || (lockCorrect && IsPieceCorrect(piece))) return;
  // The old step is kept so the animation can run from the old angle to the new one, while the
  // state and the plain looks already show the result. With four steps the turn after 3 wraps
  // round to 0.
  const int32_t old = piece->rotation;
  piece->rotation = (old + 1) % rotateSteps;
  ApplyPieceVisual(piece);
  const bool correct = IsPieceCorrect(piece);
  if (itemAnim)
    itemAnim->RotateItem(piece->item, StepAngle() * static_cast<float>(old),
                         StepAngle() * static_cast<float>(piece->rotation), piece->item->GetCenter(true),
                         correct ? 1 : 0, nullptr);
  if (correct) {
    piece->correctPending = true;
    // A piece that has just become correct gives up the selection, so the next click starts a new
    // pair.
    if (selected == piece || hover == piece) ForgetSelection();
  } else if (enableOnWrong) {
    piece->wrongPending = true;
  }
}

void HOMMinigameSwapBase::ForgetSelection() {
  if (selected) SelectGlow(selected->item, false);
  if (hover) HoverGlow(hover->item, false);
  selected = nullptr;
  hover = nullptr;
}

// ---- the life cycle

void HOMMinigameSwapBase::Start() {
  CreateEndEffect(false);
  if (fresh) Scramble();
  HOMMinigameBase::Start();
}

// Drops each pointer into the piece list before the list is cleared, and takes the rotate handle
// away as well, since its callback carries a plain pointer to this board.
void HOMMinigameSwapBase::Stop() {
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
  dragging = false;
  ForgetSelection();
  lastDeselected = nullptr;
  for (SWAP_PIECE*& slot : pointerHover) slot = nullptr;
  pieces.clear();
  RemoveRotator();
  HOMMinigameBase::Stop();
}

// Sends each marked signal once, as soon as its item is idle, and clears the mark before the
// handlers run. If several pieces become correct in the same pass, only the first one plays the
// sound. A piece carrying both marks gets the correct signal first and the other one in a later
// pass.
void HOMMinigameSwapBase::SignalPass() {
  bool soundPlayed = false;
  for (const auto& owned : pieces) {
    SWAP_PIECE* piece = owned.get();
    if (!piece->item) continue;
    if (piece->correctPending && !IsItemBusy(piece->item, 3)) {
      piece->correctPending = false;
      ApplyPieceVisual(piece);
      SignalCorrect(piece->item, !soundPlayed);
      soundPlayed = true;
    } else if (piece->wrongPending && !IsItemBusy(piece->item, 3)) {
      piece->wrongPending = false;
      ApplyPieceVisual(piece);
      OnItemWrong(piece->item);
    }
  }
}

void HOMMinigameSwapBase::Tick(float dt) {
  // Solving comes before the signals, so marks set by it can go out in the same tick if the items
  // are idle.
  if (autoSolving) AutoSolve();
  SignalPass();
  if (!IsEndEffectRunning(false) && !autoSolving) {
    // Has to run before TickDrag, which accepts a press only on the piece that is already the
    // hovered one.
    UpdateHover();
    if (dragItems && room && dragSession) TickDrag(dt);
  }
  TickRotator();
  HOMMinigameBase::Tick(dt);
}

void HOMMinigameSwapBase::TickPaused(float dt) {
  (void)dt;
  // Keeps a drag that is under way following the pointer during a pause. The zero time step leaves
  // the grab easing where it was.
  if (dragging) Tick(0.0f);
}

// Turns the session's answers into the phases of a drag: hover, press, begin, move, then drop or
// click. A piece is selected from the press on, and later phases act only if the session's item is
// still that piece.
void HOMMinigameSwapBase::TickDrag(float dt) {
  math::Vec2 position(0.0f, 0.0f);
  HOMItem* item = nullptr;
  const int32_t answer = Poll()(this, position, item);
  SWAP_PIECE* piece = FindPiece(item);
  switch (answer) {
    case DragSessionRegistry::kPressed:
      if (piece && piece == hover) {
        selected = piece;
        pressPosition = MousePosition();
        const HOMDragItem* held = HOMDragItem::Instance();
        grabOffset = held ? held->GetGrabOffset() : math::Vec2(0.0f, 0.0f);
        HOMSysOpt* policy = HOMSysOpt::Instance();
        if (policy && policy->IsTouchInput()) grabOffset = grabOffset + (pressPosition - piece->item->GetCenter(true));
        dragging = false;
        // The place and layer are recorded at the press, before the drag changes either. A refused
        // drop returns the piece to this place, and a trade sends the partner there.
        startPosition = piece->item->GetWorldPosition(true);
        savedLayer = piece->item->Layer;
        hover = nullptr;
        if (room) room->SortItemsByLayer(false);
        UpdateUI();
        OnItemSelected(piece->item);
      }
      return;
    case DragSessionRegistry::kDragBegan:
      if (piece && piece == selected) {
        dragTimer = 0.0f;
        dragging = true;
        // Falls on into the next case, so the piece follows the pointer from the very tick in
        // which the drag begins.
        piece->item->SetLayer(dragLayer, false);
      }
      [[fallthrough]];
    case DragSessionRegistry::kDragging:
      dragTimer += dt;
      if (!piece || piece != selected) return;
      // A busy item is not moved by the drag, and its pointer is marked as blocked in the session.
      if (IsItemBusy(piece->item, 1)) {
        if (HOMDragSession* session = DragSessionRegistry::Instance().Find(dragSession))
          session->pointers[0].blocked = true;
        return;
      }
      {
        math::Vec2 target = position + GetDragOffset();
        OnPieceMove(piece, target, false);
        piece->item->SetPosition(target, true);
        ClampItemToArea(piece->item);
      }
      return;
    case DragSessionRegistry::kDropped:
      if (piece && piece == selected) {
        hover = piece;
        // The selection is cleared only after this call, because SwapPieces compares with it to
        // tell the dragged piece from its partner.
        OnDropPiece(piece);
        ClampItemToArea(piece->item);
        selected = nullptr;
      }
      return;
    case DragSessionRegistry::kClicked:
      if (piece && piece == selected) {
        HOMSysOpt* policy = HOMSysOpt::Instance();
        if (RotationOn() && CanRotate() && !rotator && policy && policy->SwapRotatesOnRelease()) RotatePiece(piece);
        hover = piece;
        // Tells OnDropPiece that there was no real drag, so the piece goes back to its place and
        // is not traded with whatever lies beneath it.
        dropByClick = true;
        OnDropPiece(piece);
        dropByClick = false;
        selected = nullptr;
      }
      return;
    default:
      if (piece != hover) {
        if (hover) HoverGlow(hover->item, false);
        hover = piece;
        if (piece) HoverGlow(piece->item, true);
      }
      return;
  }
}

// Grows evenly from nothing to the full grab offset, so the piece does not jump when it is picked
// up: an offset of (20, 10) counts as (10, 5) at half the easing time.
math::Vec2 HOMMinigameSwapBase::GetDragOffset() {
  if (dragTimer <= 0.0f) return math::Vec2(0.0f, 0.0f);
  if (dragTimer < kGrabEaseSeconds) return grabOffset * (dragTimer / kGrabEaseSeconds);
  return grabOffset;
}

bool HOMMinigameSwapBase::CanDragItem(HOMItem* item, HOMMinigameBase* minigame) {
  auto* swap = dynamic_cast<HOMMinigameSwapBase*>(minigame);
  if (!swap) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  SWAP_PIECE* piece = swap->FindPiece(item);
  return piece && swap->IsPieceMovable(piece) && !swap->IsItemBusy(item, 1);
}

// A mouse is present at all times but only as pointer 0; a touch pointer counts only while it is
// down.
bool HOMMinigameSwapBase::PointerPresent(int32_t pointer) {
  const input::PointerState& state = input::Mouse::Instance().GetPointer(pointer);
  return state.touch ? state.buttons[0].down : pointer == 0;
}

void HOMMinigameSwapBase::UpdateHover() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool multiTouch = policy && policy->UsesMultiTouch();
  if (multiTouch)
    for (SWAP_PIECE*& slot : pointerHover) {
      if (slot) HoverGlow(slot->item, false);
      slot = nullptr;
    }
  SWAP_PIECE* candidate = nullptr;
  const math::Vec2 mouse = MousePosition();
  for (const auto& owned : pieces) {
    SWAP_PIECE* piece = owned.get();
    if (!IsTouchable(piece) || !piece->item->IsVisible()) continue;
    if (multiTouch) {
      // When several pieces lie under one pointer, the last one in list order wins.
      for (int32_t p = 0; p < kPointerSlots; ++p)
        if (PointerPresent(p) && piece->item->HitTest(input::Mouse::Instance().GetPosition(p))) pointerHover[p] = piece;
    } else if (piece->item->HitTest(mouse)) {
      candidate = piece;
    }
  }
  if (multiTouch) {
    // Two fingers may hover two pieces at once; a third piece is not lit,
    // and two lit pieces stand for a pair about to trade, not a selection.
    SWAP_PIECE* lit[2] = {nullptr, nullptr};
    for (SWAP_PIECE*& slot : pointerHover) {
      if (!slot || slot == lit[0] || slot == lit[1]) continue;
      if (lit[1]) {
        slot = nullptr;
        continue;
      }
      (lit[0] ? lit[1] : lit[0]) = slot;
      HoverGlow(slot->item, true);
    }
    if (lit[1] && selected) {
      SelectGlow(selected->item, false);
      selected = nullptr;
    }
  }
  // The selected piece is not hovered as well, and no piece is hovered while a drag session is
  // active.
  if (candidate == selected || DragSessionRegistry::Instance().IsAnyActive()) candidate = nullptr;
  if (candidate != hover) {
    if (hover) HoverGlow(hover->item, false);
    hover = candidate;
    // A piece the player has just deselected stays dark under the unmoved pointer. The memory of
    // it is dropped below once the pointer is no longer on it, after which it lights up as usual.
    if (hover && hover != lastDeselected) HoverGlow(hover->item, true);
  }
  if (lastDeselected && lastDeselected != hover) lastDeselected = nullptr;
}

// ---- the rotate handle

void HOMMinigameSwapBase::CreateRotator() {
  if (!room || rotator) return;
  auto* handle = new HOMItemManipulator(room);
  handle->SavesState = false;
  handle->RestoresState = false;
  handle->Init(kRotatorName, std::string(), 0, 0, 0, 0, 0, std::string());
  handle->SetVisible(false);
  room->GetItems().Add(handle);
  rotator = handle;
}

// Clears the member first, so that nothing reached from here finds a handle that is going away.
// The handle is deleted exactly once: by the room's list if that owns its items and accepts the
// removal, otherwise at the end of this method.
void HOMMinigameSwapBase::RemoveRotator() {
  if (!rotator) return;
  HOMItemManipulator* handle = rotator;
  rotator = nullptr;
  handle->ResetHandle();
  if (room) {
    auto& items = room->GetItems();
    // A list that owns its items deletes the handle itself, after its
    // running pass when there is one.
    if (items.ownsObjects && items.Remove(handle, true)) return;
    items.Remove(handle, false);
  }
  delete handle;
}

void HOMMinigameSwapBase::TickRotator() {
  if (!rotator) return;
  if (!selected || !selected->item) {
    rotator->SetVisible(false);
    return;
  }
  rotator->SetVisible(true);
  // The target is set only when the selection has changed, not on each tick.
  if (rotator->target == selected->item) return;
  rotator->SetTarget(selected->item, &HOMMinigameSwapBase::OnRotatorUsed, reinterpret_cast<intptr_t>(this));
  rotator->Tick(0.0f);
}

bool HOMMinigameSwapBase::OverRotator(const HOMItem* item) {
  // The room hands a click on the handle to the piece beneath it, since
  // the handle has no item record of its own; the handle answers it.
  return rotator && item && rotator->IsVisible() && rotator->target == item && rotator->HitTest(MousePosition());
}

// The last argument is the board's own pointer, passed as a number by TickRotator. The turn is
// made only if the handle still points at the selected or, failing that, the hovered piece.
void HOMMinigameSwapBase::OnRotatorUsed(HOMItemManipulator* handle, int32_t flag, intptr_t self) {
  auto* swap = reinterpret_cast<HOMMinigameSwapBase*>(self);
  if (!swap || !handle || flag != HOMItemManipulator::kClicked) return;
  SWAP_PIECE* piece = swap->selected ? swap->selected : swap->hover;
  if (piece && piece->item && handle->target == piece->item) swap->RotatePiece(piece);
}

void HOMMinigameSwapBase::OnDropPiece(SWAP_PIECE* piece) {
  if (!piece || !piece->item) return;
  HOMItem* item = piece->item;
  // The layer must be put back before the trade, since SwapPieces hands each piece's present layer
  // on to its partner, which would otherwise inherit the drag layer.
  if (dragItems) item->SetLayer(savedLayer, false);
  if (room) room->SortItemsByLayer(false);
  // The piece itself is out of the way of the hit test for a moment.
  const bool wasVisible = item->IsVisible();
  const bool wasActive = item->Active;
  item->SetVisible(false);
  item->Active = false;
  HOMItem* under = nullptr;
  if (HOMDragItem* held = HOMDragItem::Instance())
    under = held->HitTest(MousePosition() + GetDragOffset(), room, false, false);
  // Both flags are restored right after the hit test and before any decision, so neither way out
  // of this method leaves the piece hidden or inactive.
  item->Active = wasActive;
  item->SetVisible(wasVisible);
  SWAP_PIECE* target = nullptr;
  for (const auto& owned : pieces)
    if (owned.get() != piece && owned->item == under && IsTouchable(owned.get())) {
      target = owned.get();
      break;
    }
  if (target && !dropByClick && PiecesMatch(piece, target)) {
    HoverGlow(item, false);
    if (hover) HoverGlow(hover->item, false);
    SwapAndNotify(piece, target);
    // Cleared only after the trade, because SwapPieces reads this flag to learn that the dragged
    // piece is not standing in its slot.
    dragging = false;
    return;
  }
  math::Vec2 back = startPosition;
  OnPieceMove(piece, back, false);
  HoverGlow(item, false);
  if (!itemAnim || !itemAnim->MoveItem(item, back.x, back.y, nullptr, nullptr)) item->SetPosition(back, true);
  dragging = false;
}

// ---- clicks

int32_t HOMMinigameSwapBase::OnItemClick(HOMGameItem* click) {
  if (over || setupFailed || HOMInteractionManager::Instance().IsLocked(kInputLock)) return kNotHandled;
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(false);
    return kBlocked;
  }
  HOMItem* item = ClickedItem(click);
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  // With dragging on, the drag session drives the pieces through TickDrag, so ordinary clicks are
  // left unhandled here.
  if (dragItems) return kNotHandled;
  if (rotator && (item == rotator || OverRotator(item))) return kBlocked;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (selected && selected->item == item) {
    if (RotationOn() && CanRotate() && !rotator && policy && policy->SwapRotatesOnRelease()) {
      RotatePiece(selected);
      return kHandled;
    }
    if (disableToggle) return kBlocked;
    SelectGlow(selected->item, false);
    // Remembered so that UpdateHover does not light the piece again at once while the pointer
    // still rests on it.
    lastDeselected = selected;
    if (hover) HoverGlow(hover->item, false);
    selected = nullptr;
    hover = nullptr;
    UpdateUI();
    return kHandled;
  }
  SWAP_PIECE* piece = FindPiece(item);
  if (!piece) return kNotHandled;
  if ((lockCorrect && IsPieceCorrect(piece)) || !IsPieceMovable(piece)) return kBlocked;
  if (!selected) {
    selected = piece;
    SelectGlow(piece->item, true);
    if (hover && hover != piece) HoverGlow(hover->item, false);
  } else if (PiecesMatch(selected, piece)) {
    SelectGlow(selected->item, false);
    if (hover) HoverGlow(hover->item, false);
    // The first piece is kept in a local variable so that the selection is already empty when the
    // trade runs.
    SWAP_PIECE* first = selected;
    selected = nullptr;
    SwapAndNotify(first, piece);
  } else {
    SelectGlow(selected->item, false);
    selected = piece;
    if (hover && hover != piece) HoverGlow(hover->item, false);
  }
  hover = nullptr;
  UpdateUI();
  return kHandled;
}

// Has two modes. Without the rotate handle and without turning by a second click, it turns the
// piece directly. With either of them it only deselects the selected piece, and does not even that
// when toggling is disabled.
int32_t HOMMinigameSwapBase::OnItemRelease(HOMGameItem* click) {
  if (IsEndEffectRunning(false) || over || setupFailed || HOMInteractionManager::Instance().IsLocked(kInputLock))
    return kNotHandled;
  HOMItem* item = ClickedItem(click);
  if (IsItemBusy(item, 0)) return kBlocked;
  if (rules) {
    if (!rules->AllowItemClick(item)) return kBlocked;
    if (rules->HandleItemClick(item)) return kHandled;
  }
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const bool rotateOnReclick = policy && policy->SwapRotatesOnRelease();
  if ((rotator || rotateOnReclick) && disableToggle) return kBlocked;
  if (OverRotator(item)) return kBlocked;
  SWAP_PIECE* piece = FindPiece(item);
  if (!piece || (lockCorrect && IsPieceCorrect(piece)) || !IsPieceMovable(piece)) return kNotHandled;
  if (!rotator && !rotateOnReclick) {
    RotatePiece(piece);
    return kHandled;
  }
  if (piece == selected) {
    SelectGlow(piece->item, false);
    lastDeselected = piece;
    if (hover) HoverGlow(hover->item, false);
    selected = nullptr;
    hover = nullptr;
    UpdateUI();
    return kHandled;
  }
  return kNotHandled;
}

// Takes the hover off the pointer that clicked, then treats a click by any pointer other than 0 as
// an ordinary one. Pointer 0 is reported as not handled, so that its click is not acted on here.
int32_t HOMMinigameSwapBase::OnItemAltClick(int32_t pointer, HOMGameItem* item) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!(policy && policy->UsesMultiTouch())) return kNotHandled;
  if (pointer >= 0 && pointer < kPointerSlots && pointerHover[pointer]) {
    if (pointerHover[pointer] != selected) HoverGlow(pointerHover[pointer]->item, false);
    pointerHover[pointer] = nullptr;
  }
  return pointer != 0 ? OnItemClick(item) : kNotHandled;
}

bool HOMMinigameSwapBase::RequestLeave() {
  if (dragging) return false;
  return HOMMinigameBase::RequestLeave();
}

// ---- hints and solving

int32_t HOMMinigameSwapBase::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false)) return 0;
  std::vector<SWAP_PIECE*> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (piece->item && !IsPieceCorrect(piece, static_cast<int32_t>(i)) && !IsItemBusy(piece->item, 4) && CanPick(piece))
      candidates.push_back(piece);
  }
  if (candidates.empty()) return 0;
  if (selected) SelectGlow(selected->item, false);
  selected = nullptr;
  SWAP_PIECE* candidate = candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
  const int32_t home = IndexOfPiece(candidate);
  if (candidate->currentSlot == home) {
    if (room) room->HintItem(candidate->item, 0);
    ApplyPieceVisual(candidate);
    candidate->correctPending = true;
    if (candidate->rotation == 0) return 2;
    // Hinted clicks turn a piece by clicking it again; with the rotate
    // handle a second click deselects instead, so the turn is shown.
    if (HintsByClicks() && !rotator) {
      // The selection was dropped above, so the first click selects and each further one turns by
      // a step. With four steps, a piece at step 3 needs one turn and so two clicks; at step 1 it
      // needs three turns and four clicks.
      const int32_t clicks = (rotateSteps - candidate->rotation) % rotateSteps + 1;
      AddAutomator(HOMMinigameAutomateClicks::Create(
          this, std::vector<HOMItem*>(static_cast<size_t>(clicks), candidate->item), kHintClickInterval, false));
    } else {
      const float from = StepAngle() * static_cast<float>(candidate->rotation);
      candidate->rotation = 0;
      if (!itemAnim || !itemAnim->RotateItem(candidate->item, from, 0.0f, candidate->item->GetCenter(true), 1, nullptr))
        ApplyPieceVisual(candidate);
    }
    return 2;
  }
  if (candidates.size() == 1) return 0;
  std::vector<SWAP_PIECE*> partners;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* other = pieces[i].get();
    if (other == candidate || !other->item || other->currentSlot == static_cast<int32_t>(i)) continue;
    // Slots are unique, so at most one piece passes: the one whose home is the candidate's present
    // slot. The trade is sure to bring that partner home. If piece 0 lies in slot 2 and piece 2 in
    // slot 1, piece 2 gets home and piece 0 moves on to slot 1.
    if (candidate->currentSlot == static_cast<int32_t>(i) && CanSwap(other, candidate)) partners.push_back(other);
  }
  if (partners.empty()) return 0;
  SWAP_PIECE* partner = partners[static_cast<size_t>(RandomIndex(partners.size()))];
  const int32_t partnerHome = IndexOfPiece(partner);
  const auto upright = [&](SWAP_PIECE* piece) {
    if (piece->rotation == 0) return;
    const float from = StepAngle() * static_cast<float>(piece->rotation);
    piece->rotation = 0;
    if (itemAnim) itemAnim->RotateItem(piece->item, from, 0.0f, piece->item->GetCenter(true), 0, nullptr);
    ApplyPieceVisual(piece);
  };
  // Only a piece that this trade brings home is turned upright; one that merely moves on keeps its
  // turn.
  if (partner->currentSlot == home) upright(candidate);
  if (candidate->currentSlot == partnerHome) upright(partner);
  if (HintsByClicks()) {
    AddAutomator(HOMMinigameAutomateClicks::Create(this, {candidate->item, partner->item}, kHintClickInterval, false));
  } else {
    HoverGlow(candidate->item, false);
    HoverGlow(partner->item, false);
    SwapAndNotify(candidate, partner);
    ForgetSelection();
  }
  if (room) room->HintItems({candidate->item, partner->item});
  return 2;
}

// Only raises a flag; the work is spread over the following ticks. If the end effect is already
// running, the request finishes that instead.
void HOMMinigameSwapBase::Solve() {
  ForgetSelection();
  if (IsEndEffectRunning(false)) FinishEndEffect(false);
  else autoSolving = true;
}

// Makes one pass over the board per tick. The flag is cleared first and raised again by each piece
// still wrong, so solving ends with the first pass that finds none. Busy items are skipped and met
// again in a later pass.
void HOMMinigameSwapBase::AutoSolve() {
  autoSolving = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item || IsPieceCorrect(piece, static_cast<int32_t>(i))) continue;
    autoSolving = true;
    if (IsItemBusy(piece->item, 1)) continue;
    if (piece->currentSlot == static_cast<int32_t>(i)) {
      const float from = StepAngle() * static_cast<float>(piece->rotation);
      piece->rotation = 0;
      if (RotationOn() && itemAnim)
        itemAnim->RotateItem(piece->item, from, 0.0f, piece->item->GetCenter(true), 1, nullptr);
      ApplyPieceVisual(piece);
      piece->correctPending = true;
      continue;
    }
    SWAP_PIECE* home = nullptr;
    // Looks for the owner of the slot this piece occupies, among higher indices only. In a ring of
    // misplaced pieces the lowest index always lies in a higher slot, so some trade is found. With
    // slots 1, 2, 0 for pieces 0, 1, 2, the first trade settles piece 1; piece 2 finds no partner
    // in this pass, and a later one trades 0 with 2.
    for (size_t s = i + 1; s < pieces.size(); ++s) {
      SWAP_PIECE* other = pieces[s].get();
      if (other->item && !IsPieceCorrect(other, static_cast<int32_t>(s)) &&
          piece->currentSlot == static_cast<int32_t>(s)) {
        home = other;
        break;
      }
    }
    if (!home || IsItemBusy(home->item, 1)) continue;
    // Both are set upright, so the owner is correct as soon as it gets its slot, and the other
    // needs no turn later.
    for (SWAP_PIECE* turned : {piece, home})
      if (turned->rotation > 0) {
        const float from = StepAngle() * static_cast<float>(turned->rotation);
        turned->rotation = 0;
        if (itemAnim) itemAnim->RotateItem(turned->item, from, 0.0f, turned->item->GetCenter(true), 0, nullptr);
      }
    SwapAndNotify(piece, home);
  }
}

// ---- finishing and reset

bool HOMMinigameSwapBase::CheckFinished() {
  if (!info) return true;
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (IsBusy()) return false;
  if (!over) {
    if (IsBoardSolved()) {
      Win();
      ForgetSelection();
      if (itemAnim)
        for (const auto& piece : pieces)
          if (piece->item && piece->item->IsVisible()) itemAnim->HideItem(piece->item, 1);
    }
    if (!over) return false;
  }
  if (!IsBusy()) {
    StartWonEnd();
    // Comes after the start of the ending, because the looks of a piece may depend on whether the
    // end effect has started.
    RefreshAll();
  }
  return false;
}

void HOMMinigameSwapBase::StartEndEffect(bool flag) {
  lockCorrect = true;
  for (const auto& piece : pieces)
    if (piece->item) piece->item->SetActive(false);
  HOMMinigameBase::StartEndEffect(flag);
}

// Puts the pieces back where the scramble left them, not where they are solved. Each index looks
// for the piece that holds its starting place and trades with it. After one move that traded 0 and
// 2, piece 0 has start occupant 2 and piece 2 has 0, so a single trade settles both.
void HOMMinigameSwapBase::Reset(bool flag) {
  if (pieces.size() < 2) return;
  ForgetSelection();
  // Makes SwapPieces place the items at once instead of animating them, so several trades in a row
  // each start from settled positions.
  resetting = true;
  const auto restoreTurn = [&](SWAP_PIECE* piece) {
    if (piece->item) piece->item->SetActive(true);
    if (RotationOn() && CanRotate() && piece->rotation != piece->startRotation) {
      piece->rotation = piece->startRotation;
      ApplyPieceVisual(piece);
    }
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    restoreTurn(piece);
    if (piece->startOccupant == static_cast<int32_t>(i)) continue;
    // Searching upward from i is enough, as the lower indices were settled in earlier rounds of
    // the loop.
    for (size_t k = i + 1; k < pieces.size(); ++k)
      if (pieces[k]->startOccupant == static_cast<int32_t>(i)) {
        restoreTurn(pieces[k].get());
        SwapTwo(piece, pieces[k].get());
        break;
      }
  }
  resetting = false;
  HOMMinigameBase::Reset(flag);
}

bool HOMMinigameSwapBase::CanReset() {
  if (autoSolving || !IsResetEnabled() || IsEndEffectRunning(false)) return false;
  return HOMMinigameBase::CanReset();
}

// ---- signals and queries

void HOMMinigameSwapBase::SignalCorrect(HOMItem* item, bool sound) {
  HOMMinigameBase::SignalCorrect(item, sound);
  if (!item) return;
  if (enableFX) PlayItemEffect("_oncorrect", item, item->GetWorldPosition(true));
  // A locked piece is made inactive; Reset makes it active again.
  if (lockCorrect) item->SetActive(false);
}

void HOMMinigameSwapBase::OnItemWrong(HOMItem* item) {
  HOMMinigameBase::OnItemWrong(item);
  if (enableFX && item) PlayItemEffect("_onwrong", item, item->GetWorldPosition(true));
}

void HOMMinigameSwapBase::ClampAllItems() {
  for (const auto& piece : pieces)
    if (piece->item) ClampItemToArea(piece->item);
}

// Counts automatic solving as busy, which keeps CheckFinished from declaring a win between two
// passes of the solver.
bool HOMMinigameSwapBase::IsBusy() { return autoSolving || HOMMinigameBase::IsBusy(); }

bool HOMMinigameSwapBase::IsItemBusy(HOMItem* item, int32_t option) {
  if (HOMMinigameBase::IsItemBusy(item, option)) return true;
  // With option 0 and the forced flag set, one running animation or the solver holds the whole
  // board and not just the item asked about.
  if (option == 0 && forced) return autoSolving || (itemAnim && itemAnim->IsBusy());
  return false;
}

bool HOMMinigameSwapBase::GetItemState(HOMItem* item, int32_t& flags) {
  SWAP_PIECE* piece = FindPiece(item);
  if (!piece) return false;
  if (IsPieceMovable(piece)) flags |= kItemClickable;
  if (IsPieceCorrect(piece)) flags |= kItemCorrect;
  if (piece == selected) flags |= kItemSelected;
  return true;
}

void HOMMinigameSwapBase::UpdateUI() {
  if (!ui) return;
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  std::vector<HOMItem*> items;
  // Items are added for each piece, even a null one, so an index in this list stays the piece's
  // index, on which the callback relies.
  for (const auto& piece : pieces) items.push_back(piece->item);
  int32_t count = 0;
  BuildItemLabels(items, count, nullptr, nullptr, [](int32_t index, HOListEntry& record, HOMMinigameBase* self) {
    auto* swap = static_cast<HOMMinigameSwapBase*>(self);
    if (index >= 0 && index < static_cast<int32_t>(swap->pieces.size()))
      record.found = swap->IsPieceCorrect(swap->pieces[static_cast<size_t>(index)].get(), index);
  });
  if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
}

// ---- drawing

void HOMMinigameSwapBase::RenderBack(const math::Vec2& origin, float value) {
  drawnOnTop = false;
  const bool noPopup = HOMPopupManager::Instance().NoPopupsShown();
  // Hides the selected piece from the ordinary drawing because a later stage draws it on top or at
  // the cursor. A sticky piece with a fade of 0 or more stays visible in its place and gets a
  // second picture at the cursor.
  if (selected && selected->item && ((dragItems && dragTopmost && noPopup) || (sticky && fadeSticky < 0.0f)))
    selected->item->TempInvisible = true;
  HOMMinigameBase::RenderBack(origin, value);
}

void HOMMinigameSwapBase::DrawStickyAtCursor(const math::Vec2& origin, float value) {
  HOMItem* item = selected->item;
  // The hiding is undone before the popup check, so the piece does not stay invisible when a popup
  // prevents the drawing.
  item->TempInvisible = false;
  if (!HOMPopupManager::Instance().NoPopupsShown()) return;
  const HOMDragItem* held = HOMDragItem::Instance();
  const math::Vec2 offset = held ? held->GetGrabOffset() : math::Vec2(0.0f, 0.0f);
  // Positions are corners, so half the scaled size is taken off to centre the piece: 100 by 60 at
  // the cursor (400, 300) is drawn from (350, 270), before the grab offset.
  const math::Vec2 at = MousePosition() - item->Size * item->Scale * 0.5f + offset;
  const float alpha = item->Alpha;
  // The fade multiplies the item's own alpha, so 0.8 with a fade of 0.5 is drawn at 0.4. The old
  // value is put back after drawing.
  if (fadeSticky > 0.0f) item->Alpha = alpha * fadeSticky;
  item->Draw(at, origin, value);
  item->Alpha = alpha;
}

void HOMMinigameSwapBase::RenderMain(const math::Vec2& origin, float value) {
  if (sticky && !dragTopmost && selected && selected->item) DrawStickyAtCursor(origin, value);
  HOMMinigameBase::RenderMain(origin, value);
}

// Draws after the base class, so the held piece covers what that drew. RenderMain handles a sticky
// piece only when this topmost option is off, so the piece is not drawn twice.
void HOMMinigameSwapBase::RenderTop(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderTop(origin, value);
  if (!selected || !selected->item) return;
  if (dragItems && dragTopmost) {
    if (!HOMPopupManager::Instance().NoPopupsShown()) return;
    HOMItem* item = selected->item;
    item->TempInvisible = false;
    item->Draw(item->GetWorldPosition(true), origin, value);
  } else if (sticky && dragTopmost) {
    DrawStickyAtCursor(origin, value);
  }
}

// ================================================================ picture

void HOMMinigamePictureSwap::SetInfo(const MinigameInfo* record) {
  HOMMinigameSwapBase::SetInfo(record);
  customCorrectSprite = GetParamFloat("CustomCorrectSprite", -1.0f) > 0.0f;
  correctAfterComplete = GetParamFloat("CorrectAfterComplete", -1.0f) > 0.0f;
  // The pieces were given their looks before the two flags were known.
  if (customCorrectSprite)
    for (const auto& piece : pieces) ApplyPieceVisual(piece.get());
}

// Pieces are added in list order, with an entry's variations in a row, and that order fixes the
// home indices. An entry that HandleEntry accepts gets no piece.
void HOMMinigamePictureSwap::BuildPieces() {
  if (!itemList) return;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    if (HandleEntry(entry)) continue;
    if (entry->variationC < 2) {
      AddPiece(entry->item, entry);
      continue;
    }
    for (int32_t n = 1; n <= entry->variationC; ++n) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "_%.3i", n);
      AddPiece(entry->item + suffix, entry);
    }
  }
}

void HOMMinigamePictureSwap::ApplyPieceVisual(SWAP_PIECE* piece) {
  HOMMinigameSwapBase::ApplyPieceVisual(piece);
  if (!customCorrectSprite || !piece || !piece->item) return;
  HOMItem* item = piece->item;
  const bool correct = IsPieceCorrect(piece);
  // With the "after complete" option the correct image waits until the end effect is running or
  // has started; without it, it shows as soon as the piece is right.
  const bool showCorrect =
      correct && (!correctAfterComplete || IsEndEffectRunning(false) || (endEffect && endEffect->IsStarted()));
  // The image name is the item's name plus the entry's custom text, so "tile" with "_ok" gives
  // "tile_ok". Entries travel with the slots, so a correct piece holds the entry it was built
  // with.
  const std::string image = showCorrect && piece->entry ? item->Name + piece->entry->customData : item->Name;
  if (!itemAnim || !itemAnim->ChangeImage(item, image, correct ? 1 : 0, nullptr)) item->SetImage(image);
}

// Needed only when the correct images were held back: CheckFinished calls it once the ending is
// under way, and the pieces can now show them.
void HOMMinigamePictureSwap::RefreshAll() {
  if (!correctAfterComplete) return;
  for (const auto& piece : pieces)
    if (piece->item) ApplyPieceVisual(piece.get());
}

}  // namespace hom
