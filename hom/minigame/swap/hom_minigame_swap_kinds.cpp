/*
 * Runs three puzzles in which a move exchanges two pieces, and decides for each which exchanges
 * are open and when a piece counts as right. Options must be read before the pieces are built,
 * because building already uses them; each kind then derives its own table from the pieces: a
 * judged grid, a list of layout paths or a list of triggers. The path and trigger kinds pass a
 * click through one shared gate and look it up in their table, while the unique kind hooks the
 * exchange itself and has its grid judge again. A piece's index in pieces is also its home slot,
 * compared with currentSlot throughout, so the list must keep its order once built.
 */
#include "hom/minigame/swap/hom_minigame_swap_kinds.h"

#include <algorithm>

#include "base/log.h"
#include "core/list_parse.h"
#include "core/string_util.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// The interaction manager's lock class that holds minigame input.
constexpr int32_t kKindsInputLock = 6;
constexpr float kKindsHintInterval = 0.001f;

HOMItem* KindsClickedItem(HOMGameItem* click) { return click ? click->GetItem() : nullptr; }

// The shared first steps of a click: over, set-up failed or input held (not
// handled), the end effect hurried (blocked), a busy item (blocked) and the
// rule list. Answers -1 when the kind goes on.
int32_t ClickPreamble(HOMMinigameSwapBase& game, HOMItem* item) {
  if (game.over || game.setupFailed || HOMInteractionManager::Instance().IsLocked(kKindsInputLock))
    return HOMMinigameSwapBase::kNotHandled;
  if (game.IsEndEffectRunning(false)) {
    game.FinishEndEffect(false);
    return HOMMinigameSwapBase::kBlocked;
  }
  // The rule list is asked only after the busy test, so a click on a busy item never sets off a
  // rule.
  if (game.IsItemBusy(item, 0)) return HOMMinigameSwapBase::kBlocked;
  if (game.rules) {
    if (!game.rules->AllowItemClick(item)) return HOMMinigameSwapBase::kBlocked;
    if (game.rules->HandleItemClick(item)) return HOMMinigameSwapBase::kHandled;
  }
  // Callers go on only when the answer is below zero, so none of the result codes returned above
  // may be negative.
  return -1;
}

}  // namespace

// ================================================================ unique

void HOMMinigameSwapUniqueGrid::RefreshItem(HOMItem* item) {
  int32_t column = 0;
  int32_t row = 0;
  // An item that has no cell in the grid changes no verdict.
  if (!CellAtItem(item, column, row)) return;
  // A value that came or went can alter the verdict of every neighbour in line, not just that of
  // the moved item. In a grid 4 wide and 3 high, an item at column 1, row 2 has up to 6 cells
  // judged: 3 in its column and 4 in its row, its own counted once. Cells without an item are
  // passed over.
  for (ItemGridCell& cell : cells)
    if ((cell.column == column || cell.row == row) && cell.item) cell.done = IsItemLineUnique(cell.item);
}

void HOMMinigameSwapUniqueGrid::RefreshAll() {
  for (ItemGridCell& cell : cells)
    if (cell.item) cell.done = IsItemLineUnique(cell.item);
}

void HOMMinigameSwapUnique::ReadOptions() {
  HOMMinigamePictureSwap::ReadOptions();
  correctPostcat = GetParamString("CorrectPostcat", "");
  // A missing size reads as -1. BuildPieces uses the custom size only when both numbers are above
  // zero, so a width given without a height still leaves the grid to size itself.
  customWidth = static_cast<int32_t>(GetParamFloat("CustomWidth", -1.0f));
  customHeight = static_cast<int32_t>(GetParamFloat("CustomHeight", -1.0f));
  noEmptySwap = GetParamFloat("NoEmptySwap", -1.0f) > 0.0f;
}

bool HOMMinigameSwapUnique::HasGroups(const SWAP_PIECE* piece) {
  return piece && !EntryParam(piece->entry, "groups").empty();
}

// A static entry becomes a piece without an item. It still takes an index in pieces, and that
// missing item is how the other methods tell it from a piece that can be moved.
bool HOMMinigameSwapUnique::HandleEntry(const ItemListEntry* entry) {
  if (!entry || !entry->isStatic) return false;
  std::unique_ptr<SWAP_PIECE> piece(NewPiece());
  piece->entry = entry;
  pieces.push_back(std::move(piece));
  return true;
}

void HOMMinigameSwapUnique::BuildPieces() {
  HOMMinigamePictureSwap::BuildPieces();
  grid = std::make_unique<HOMMinigameSwapUniqueGrid>();
  std::vector<HOMItem*> items;
  for (const auto& piece : pieces)
    if (piece->item) items.push_back(piece->item);
  // Only pieces with an item shape the grid; static cells are set into it afterwards by their own
  // numbers.
  if (customWidth > 0 && customHeight > 0) grid->BuildFromItems(items, customWidth, customHeight, false);
  else grid->BuildFromItemsAuto(items, 0, 0, false);
  grid->PlaceItems(items, nullptr);
  for (const auto& owned : pieces) {
    // The cast holds because NewPiece makes every piece of this kind a UNIQUE_PIECE.
    auto* piece = static_cast<UNIQUE_PIECE*>(owned.get());
    const std::string groups = EntryParam(piece->entry, "groups");
    if (piece->item) {
      // The plain picture name is kept once, before any postfix is put on, so that
      // UpdateCorrectImages can go back to it.
      piece->imageName = piece->item->Image;
      if (!groups.empty()) grid->SetItemTags(piece->item, groups);
      continue;
    }
    // The entry counts from 1 and the grid from 0, so "col" 1 lands in column 0. A missing or
    // non-numeric value becomes 0 through atoi and is turned away by the test below.
    const int32_t column = std::atoi(EntryParam(piece->entry, "col").c_str());
    const int32_t row = std::atoi(EntryParam(piece->entry, "row").c_str());
    if (column < 1 || row < 1) {
      LOG(MSG_BADDATA) << "Need valid col and row parameters for static items!";
      continue;
    }
    grid->PlaceItem(nullptr, column - 1, row - 1, piece);
    if (!groups.empty()) grid->SetCellTags(column - 1, row - 1, groups);
  }
  // Judging waits until all items and group values are in place, since a verdict depends on the
  // whole row and column. The pieces then copy the verdicts.
  grid->RefreshAll();
  UpdateCorrectImages();
}

// With noEmptySwap set, two pieces that both lack group values may not trade; one piece with
// values is enough to allow the exchange.
bool HOMMinigameSwapUnique::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  if (noEmptySwap && !HasGroups(a) && !HasGroups(b)) return false;
  return true;
}

bool HOMMinigameSwapUnique::IsPieceCorrect(SWAP_PIECE* piece, int32_t index) {
  (void)index;
  if (!piece) return false;
  // Static pieces have no item, so UpdateCorrectImages never gives them a verdict. Without this
  // line they would count as wrong for good.
  if (piece->entry && piece->entry->isStatic) return true;
  return static_cast<UNIQUE_PIECE*>(piece)->gridCorrect;
}

bool HOMMinigameSwapUnique::IsPieceInSlot(SWAP_PIECE* piece, int32_t slot, int32_t rotationIndex) {
  (void)rotationIndex;
  // The slot and the turn asked about play no part: the answer is the verdict on the cell where
  // the piece lies now.
  return IsPieceCorrect(piece, slot);
}

void HOMMinigameSwapUnique::SwapTwo(SWAP_PIECE* a, SWAP_PIECE* b) {
  // The grid must exchange its cells before the refresh, which looks up each item's new cell. Both
  // items are refreshed because each may lie in a different row and column.
  if (grid && a && b && a->item && b->item && grid->SwapCells(a->item, b->item)) {
    grid->RefreshItem(a->item);
    grid->RefreshItem(b->item);
  }
  HOMMinigamePictureSwap::SwapTwo(a, b);
  UpdateCorrectImages();
}

void HOMMinigameSwapUnique::UpdateCorrectImages() {
  for (const auto& owned : pieces) {
    auto* piece = static_cast<UNIQUE_PIECE*>(owned.get());
    if (!piece->item) continue;
    const ItemGridCell* cell = grid ? grid->FindCellOfItem(piece->item) : nullptr;
    // A piece whose item has no cell, or any piece while there is no grid, counts as wrong.
    piece->gridCorrect = cell && cell->done;
    if (correctPostcat.empty()) continue;
    // The name is built from the stored plain one each time, so the postfix never piles up: with
    // "_ok", "tile" becomes "tile_ok" and later "tile" again.
    const std::string image = piece->gridCorrect ? piece->imageName + correctPostcat : piece->imageName;
    // The picture is set directly when there is no animator or it does not take the change.
    if (!itemAnim || !itemAnim->ChangeImage(piece->item, image, piece->gridCorrect ? 1 : 0, nullptr))
      piece->item->SetImage(image);
  }
}

// Brings pieces home one exchange at a time and leaves autoSolving true while a piece with group
// values was found away from home. Take idle pieces 0, 1 and 2 with values, lying in slots 1, 2
// and 0. The first run trades 0 with 1, which puts 1 home and 0 in slot 2; the second trades 0
// with 2 and both are home; the third finds nothing to do and ends the solving.
void HOMMinigameSwapUnique::AutoSolve() {
  autoSolving = false;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item || !HasGroups(piece) || piece->currentSlot == static_cast<int32_t>(i)) continue;
    autoSolving = true;
    if (IsItemBusy(piece->item, 1)) continue;
    SWAP_PIECE* resident = nullptr;
    for (size_t r = i + 1; r < pieces.size(); ++r) {
      SWAP_PIECE* other = pieces[r].get();
      // Despite its name, resident is the piece whose home is the slot that piece lies in, so the
      // exchange always sends resident home.
      if (other->item && other->currentSlot != static_cast<int32_t>(r) &&
          piece->currentSlot == static_cast<int32_t>(r)) {
        resident = other;
        break;
      }
    }
    if (!resident || IsItemBusy(resident->item, 1)) continue;
    SwapTwo(piece, resident);
    // Either piece may have arrived home, so both are checked; one that is still away gets no
    // mark.
    for (SWAP_PIECE* moved : {piece, resident})
      if (moved->currentSlot == IndexOfPiece(moved)) moved->correctPending = true;
  }
}

int32_t HOMMinigameSwapUnique::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false)) return 0;
  std::vector<SWAP_PIECE*> candidates;
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto* piece = static_cast<UNIQUE_PIECE*>(pieces[i].get());
    // A piece the grid already judges right is not hinted, even when it lies away from its home
    // slot.
    if (piece->item && piece->currentSlot != static_cast<int32_t>(i) && !IsItemBusy(piece->item, 4) &&
        HasGroups(piece) && !piece->gridCorrect)
      candidates.push_back(piece);
  }
  if (candidates.empty()) return 0;
  ForgetSelection();
  SWAP_PIECE* chosen = candidates[static_cast<size_t>(RandomIndex(candidates.size()))];
  const int32_t home = IndexOfPiece(chosen);
  std::vector<SWAP_PIECE*> partners;
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* other = pieces[i].get();
    // The partner is the piece lying in the chosen one's home slot, so the hinted exchange brings
    // the chosen piece home. If no such piece may trade with it, no hint is given.
    if (other != chosen && other->item && other->currentSlot != static_cast<int32_t>(i) && other->currentSlot == home &&
        PiecesMatch(other, chosen))
      partners.push_back(other);
  }
  if (partners.empty()) return 0;
  SWAP_PIECE* partner = partners[static_cast<size_t>(RandomIndex(partners.size()))];
  AddAutomator(HOMMinigameAutomateClicks::Create(this, {chosen->item, partner->item}, kKindsHintInterval, false));
  if (room) room->HintItems({chosen->item, partner->item});
  return 2;
}

void HOMMinigameSwapUnique::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigamePictureSwap::RenderAnimOverlay(origin, value);
  HOMStateServices& state = HOMStateServices::Get();
  if (grid && state.IsItemDebugOn(state.CurrentState())) grid->DebugDraw(0.0f);
}

void HOMMinigameSwapUnique::Stop() {
  HOMMinigamePictureSwap::Stop();
  // The methods that can run without a grid test for null, so the grid may go here while the
  // pieces remain.
  grid.reset();
}

// ================================================================== path

void HOMMinigamePathSwap::ReadOptions() {
  HOMMinigamePictureSwap::ReadOptions();
  triggerOnly = GetParamFloat("TriggerOnly", -1.0f) > 0.0f;
  // These settings are forced after the base has read its options, so the minigame's data cannot
  // turn them back on.
  lockCorrect = false;
  disableToggle = false;
  dragItems = false;
  dragTopmost = false;
  rotateSteps = 0;
}

void HOMMinigamePathSwap::BuildPieces() {
  // The layout has to be there before the base goes through the entries, because HandleEntry looks
  // up waypoints in it and takes no trigger without it.
  if (!layout && info && !info->layout.empty()) LoadLayout(info->layout);
  if (!layout) LOG(MSG_BADDATA) << "Warning: pathswap minigame '" << GetName() << "' requires a valid layout!!";
  HOMMinigamePictureSwap::BuildPieces();
  // Paths tied to a trigger are already listed by now. AddPath skips a path it knows, so these
  // keep their trigger and only the rest are added without one.
  if (layout)
    for (HOMLayout::Path* path : layout->GetPathRecords()) AddPath(path, nullptr);
}

bool HOMMinigamePathSwap::HandleEntry(const ItemListEntry* entry) {
  if (!layout || !entry || entry->customData.empty()) return false;
  std::string name;
  std::string value;
  util::SplitBracket(entry->customData, name, value, '[', ']');
  // Returning false leaves the entry to become an ordinary piece. From here on the answer is true
  // even after a warning, so a faulty trigger entry never turns into a piece.
  if (!util::EqualsNoCase(util::Trim(name), "trigger")) return false;
  if (value.empty()) {
    LOG(MSG_BADDATA) << "Trigger needs a list of waypoint UIDs!!";
    return true;
  }
  std::vector<std::string> uids;
  util::Tokenize(uids, value, ",;|", true);
  std::vector<WaypointInfo*> found;
  for (const std::string& uid : uids) {
    WaypointInfo* waypoint = layout->FindWaypointByTag(util::Trim(uid), true);
    if (waypoint) found.push_back(waypoint);
    else LOG(MSG_BADDATA) << "Waypoint UID " << uid << " does not exist in minigame layout!!";
  }
  if (found.empty()) {
    LOG(MSG_BADDATA) << "No valid waypoints were found for trigger path!!";
    return true;
  }
  std::vector<HOMLayout::Path*> through;
  // The waypoints must single out exactly one path. Unknown UIDs have been dropped with a warning,
  // and those left still decide.
  layout->GetPathsThroughAll(found, through);
  if (through.empty()) {
    LOG(MSG_BADDATA) << "Waypoint UID list " << value << " does not belong to a path!!";
    return true;
  }
  if (through.size() > 1) {
    LOG(MSG_BADDATA) << "Waypoint UID list " << value << " belongs to more than one path!!";
    return true;
  }
  HOMItem* trigger = room ? room->FindItem(entry->item) : nullptr;
  if (!trigger) LOG(MSG_BADDATA) << "Could not find trigger item '" << entry->item << "' in room!!";
  AddPath(through.front(), trigger);
  return true;
}

void HOMMinigamePathSwap::AddPath(HOMLayout::Path* path, HOMItem* trigger) {
  if (!path) return;
  // The first record of a path wins: a later call for the same path changes nothing, not even its
  // trigger.
  for (const auto& record : paths)
    if (record->path == path) return;
  auto record = std::make_unique<SWAP_PATH>();
  record->path = path;
  record->trigger = trigger;
  paths.push_back(std::move(record));
}

bool HOMMinigamePathSwap::LiesOn(const HOMItem* item, const WaypointInfo* waypoint) {
  return item && waypoint && const_cast<HOMItem*>(item)->HitTest(waypoint->GetPosition());
}

// Finds the pieces lying on the path's two ends right now, by position and not by slot. start is
// the piece on the first waypoint whichever comes first in the list: with piece 2 on the last
// waypoint and piece 5 on the first, start is 5 and end is 2. It fails when either end is bare.
bool HOMMinigamePathSwap::FindPathEnds(SWAP_PATH* record, SWAP_PIECE*& start, SWAP_PIECE*& end) {
  start = end = nullptr;
  if (!record || !record->path || record->path->waypoints.size() < 2) return false;
  const WaypointInfo* first = record->path->waypoints.front();
  const WaypointInfo* last = record->path->waypoints.back();
  for (size_t i = 0; i < pieces.size(); ++i) {
    SWAP_PIECE* piece = pieces[i].get();
    if (!piece->item) continue;
    const bool onFirst = LiesOn(piece->item, first);
    // A piece large enough to cover both ends counts for the first only, so it is never paired
    // with itself.
    const bool onLast = !onFirst && LiesOn(piece->item, last);
    if (!onFirst && !onLast) continue;
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      SWAP_PIECE* other = pieces[j].get();
      // Looking at later pieces is enough, as the earlier one of a pair may be on either end.
      if (!other->item || !LiesOn(other->item, onFirst ? last : first)) continue;
      start = onFirst ? piece : other;
      end = onFirst ? other : piece;
      return true;
    }
  }
  return false;
}

HOMMinigamePathSwap::SWAP_PATH* HOMMinigamePathSwap::FindPathBetween(HOMItem* a, HOMItem* b) {
  for (const auto& record : paths) {
    if (!record->path || record->path->waypoints.size() < 2) continue;
    const WaypointInfo* first = record->path->waypoints.front();
    const WaypointInfo* last = record->path->waypoints.back();
    if ((LiesOn(a, first) && LiesOn(b, last)) || (LiesOn(b, first) && LiesOn(a, last))) return record.get();
  }
  return nullptr;
}

bool HOMMinigamePathSwap::PiecesMatch(SWAP_PIECE* a, SWAP_PIECE* b) {
  // The solver may trade any two pieces; the path rule binds only while it is not running.
  if (autoSolving) return true;
  return a && b && FindPathBetween(a->item, b->item) != nullptr;
}

// Adds to out without emptying it and returns only the number added by this call. Waypoints
// between the ends do not count.
int32_t HOMMinigamePathSwap::CollectPathsAt(HOMItem* item, std::vector<SWAP_PATH*>& out) {
  int32_t count = 0;
  for (const auto& record : paths) {
    if (!record->path || record->path->waypoints.size() < 2) continue;
    if (LiesOn(item, record->path->waypoints.front()) || LiesOn(item, record->path->waypoints.back())) {
      out.push_back(record.get());
      ++count;
    }
  }
  return count;
}

bool HOMMinigamePathSwap::SwapAlongPath(SWAP_PATH* record) {
  SWAP_PIECE* start = nullptr;
  SWAP_PIECE* end = nullptr;
  // The ends are looked up afresh on each call, so the same path exchanges whichever pieces have
  // come to lie there.
  if (!FindPathEnds(record, start, end) || !IsPieceMovable(start) || !IsPieceMovable(end)) return false;
  SwapAndNotify(start, end);
  return true;
}

int32_t HOMMinigamePathSwap::OnItemClick(HOMGameItem* click) {
  HOMItem* item = KindsClickedItem(click);
  const int32_t early = ClickPreamble(*this, item);
  if (early >= 0) return early;
  if (!triggerOnly && FindPiece(item)) {
    std::vector<SWAP_PATH*> usable;
    CollectPathsAt(item, usable);
    // Walking backwards keeps the indexes still to be visited valid while entries are erased.
    for (size_t i = usable.size(); i-- > 0;)
      if (!CanUsePath(usable[i])) usable.erase(usable.begin() + static_cast<std::ptrdiff_t>(i));
    if (usable.empty()) return kBlocked;
    // A piece may lie on the ends of several paths; one is picked at random, and if its exchange
    // fails the click is blocked without trying another.
    SWAP_PATH* chosen = usable[static_cast<size_t>(RandomIndex(usable.size()))];
    if (!SwapAlongPath(chosen)) return kBlocked;
    UpdateUI();
    return kHandled;
  }
  for (const auto& record : paths)
    if (record->trigger && record->trigger == item) {
      if (!CanUsePath(record.get()) || !SwapAlongPath(record.get())) return kBlocked;
      UpdateUI();
      return kHandled;
    }
  return kNotHandled;
}

// =============================================================== trigger

void HOMMinigameTriggerSwap::SetInfo(const MinigameInfo* record) {
  HOMMinigameSwapBase::SetInfo(record);
  lockCorrect = false;
  dragItems = false;
  // Any drag session left from the base's set-up is taken out of the registry, and the 0 marks
  // that none is held.
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
}

void HOMMinigameTriggerSwap::ReadOptions() {
  HOMMinigameSwapBase::ReadOptions();
  enableHint = GetParamFloat("EnableHint", -1.0f) > 0.0f;
}

void HOMMinigameTriggerSwap::BuildPieces() {
  if (!itemList) return;
  ForEachListedItem(
      itemList,
      [](const std::string& name, const ItemListEntry* entry, void* user) {
        static_cast<HOMMinigameTriggerSwap*>(user)->AddPiece(name, entry);
      },
      this, kListGroups | kListExpandGroups | kListRoundOnly);
  // Triggers are resolved in a second pass because a label may belong to an entry listed after the
  // trigger.
  for (const auto& owned : pieces) {
    SWAP_PIECE* piece = owned.get();
    if (!piece->item || !piece->entry) continue;
    if (piece->entry->customData.empty()) {
      LOG(MSG_BADDATA) << "Warning! ItemList entry " << piece->item->Name << "does not have any CustomData assigned!!!";
      continue;
    }
    std::string name;
    std::string value;
    util::SplitBracket(piece->entry->customData, name, value, '[', ']');
    name = util::Trim(name);
    if (!util::EqualsNoCase(name, "trigger") && !util::EqualsNoCase(name, "trig")) continue;
    std::vector<std::string> parts;
    util::Tokenize(parts, value, ",", true);
    if (parts.size() < 2) {
      LOG(MSG_BADDATA) << "Warning! Trigger item " << piece->item->Name << " contains invalid CustomData!!!";
      continue;
    }
    // The labels give indexes in pieces, which serve as slot numbers from then on. If a is piece 3
    // and b is piece 5, the trigger works on slots 3 and 5 for good, whatever pieces lie there
    // later.
    const int32_t a = FindPieceByLabel(util::Trim(parts[0]));
    const int32_t b = FindPieceByLabel(util::Trim(parts[1]));
    if (a < 0 || b < 0 || a == b) {
      LOG(MSG_BADDATA) << "Warning! Trigger item " << piece->item->Name << " contains incorrect CustomData!!!";
      continue;
    }
    triggers.push_back({piece, a, b});
  }
  if (triggers.empty()) LOG(MSG_BADDATA) << "Warning! No triggers found in minigame " << GetName() << " !!!";
}

int32_t HOMMinigameTriggerSwap::FindPieceByLabel(const std::string& label) const {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const SWAP_PIECE* piece = pieces[i].get();
    // The label is compared with the whole CustomData, ignoring case, and the first match wins.
    if (piece->item && piece->entry && util::EqualsNoCase(piece->entry->customData, label))
      return static_cast<int32_t>(i);
  }
  return -1;
}

HOMMinigameSwapBase::SWAP_PIECE* HOMMinigameTriggerSwap::PieceAtSlot(int32_t slot) const {
  for (const auto& piece : pieces)
    if (piece->currentSlot == slot) return piece.get();
  return nullptr;
}

// Answers true only for trigger pieces, the ones a player can press. CanPick goes round this and
// asks the base's test.
bool HOMMinigameTriggerSwap::IsPieceMovable(SWAP_PIECE* piece) {
  for (const SWAP_TRIGGER& trigger : triggers)
    if (trigger.trigger == piece) return true;
  return false;
}

int32_t HOMMinigameTriggerSwap::GiveHint(int32_t kind) { return enableHint ? HOMMinigameSwapBase::GiveHint(kind) : 0; }

// Mixes the board by pressing random triggers, so the player can undo it with the same triggers,
// each press being its own reverse. With a single trigger the 25 presses are an odd number, which
// leaves its two pieces exchanged.
void HOMMinigameTriggerSwap::Scramble() {
  if (triggers.empty()) return;
  scrambling = true;
  for (int32_t n = 0; n < kScramblePresses; ++n) {
    const SWAP_TRIGGER& trigger = triggers[static_cast<size_t>(RandomIndex(triggers.size()))];
    SWAP_PIECE* a = PieceAtSlot(trigger.slotA);
    SWAP_PIECE* b = PieceAtSlot(trigger.slotB);
    if (a && b && a != b) SwapTwo(a, b);
  }
  scrambling = false;
  // Pictures are brought up to date once, after the last press, when the slots are final.
  for (const auto& piece : pieces) {
    if (!piece->item) continue;
    ApplyPieceVisual(piece.get());
    if (itemAnim) itemAnim->ShowItem(piece->item, IsPieceCorrect(piece.get()) ? 1 : 0);
  }
}

int32_t HOMMinigameTriggerSwap::OnItemClick(HOMGameItem* click) {
  HOMItem* item = KindsClickedItem(click);
  const int32_t early = ClickPreamble(*this, item);
  if (early >= 0) return early;
  const SWAP_TRIGGER* pressed = nullptr;
  for (const SWAP_TRIGGER& trigger : triggers)
    if (trigger.trigger && trigger.trigger->item == item) {
      pressed = &trigger;
      break;
    }
  if (!pressed) return kNotHandled;
  SWAP_PIECE* a = PieceAtSlot(pressed->slotA);
  SWAP_PIECE* b = PieceAtSlot(pressed->slotB);
  // A press is refused while either piece is busy, so a piece is not sent off again before it is
  // done.
  if ((a && IsItemBusy(a->item, 1)) || (b && IsItemBusy(b->item, 1))) return kNotHandled;
  if (a && b && a != b) {
    SwapAndNotify(a, b);
    UpdateUI();
  }
  // A press on a trigger counts as handled even when a slot is empty and nothing was exchanged.
  return kHandled;
}

}  // namespace hom
