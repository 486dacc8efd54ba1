/*
 * Runs a puzzle in which room items are dragged, and optionally turned, until each non-decoy piece
 * lies at its home position. Setup reads the options and either restores a saved state or builds
 * the piece list from the item list; starting may then scatter the pieces over layout waypoints.
 * Each tick first settles pieces whose drop is still pending, then polls the drag session and
 * turns its answer into hover, pick-up, drag, turn or drop. A drop only judges the piece and sets
 * a pending flag, and a later tick does the signalling, snapping or return once the item is idle.
 * Pointer slots and the hint hold raw pointers into the owned piece list, so they must be cleared
 * before pieces are destroyed.
 */
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"

#include <algorithm>
#include <cmath>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_enddelay.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "hom/minigame/hom_minigame_rule.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_drag_item.h"

namespace hom {

namespace {

// The callback limits picking to items that belong to a piece and that CanPickPiece allows, so
// locked pieces and foreign room items never start a drag. The answer is one of the session codes
// that TickPointer switches on, with position and item filled in beside it.
int32_t PollDragSession(HOMMinigameJigsaw* minigame, int32_t pointer, math::Vec2& position, HOMItem*& item) {
  const int32_t flags = minigame->dragClick ? DragSessionRegistry::kClickToPick : 0;
  return DragSessionRegistry::Instance().UpdateSession(
      minigame->dragSession, position, item, flags,
      [](HOMItem* candidate, HOMMinigameBase* owner) {
        auto* jigsaw = static_cast<HOMMinigameJigsaw*>(owner);
        HOMMinigameJigsaw::JIGSAW_PIECE* piece = jigsaw->FindPiece(candidate);
        return piece && jigsaw->CanPickPiece(piece);
      },
      minigame, pointer);
}

// Callers must make sure count is at least 1, since an empty list would ask for the range 0 to -1.
int32_t JigsawRandomIndex(size_t count) { return num::Random::Global().RangeInt(0, static_cast<int32_t>(count) - 1); }

// Degrees per rotation step: 8 angles give 45. The guard keeps the disabled values, 0 and -1, from
// reaching the division.
float StepAngle(int32_t angles) { return angles > 0 ? 360.0f / static_cast<float>(angles) : 0.0f; }

void SetGlow(HOMItem* item, bool on) {
  if (item) item->SetGlow(on, false, false, std::string());
}

}  // namespace

// Returns a reference to one function pointer shared by all jigsaws, so assigning through it
// replaces the pointer source for each of them.
HOMMinigameJigsaw::PointerPoll& HOMMinigameJigsaw::Poll() {
  static PointerPoll poll = &PollDragSession;
  return poll;
}

HOMMinigameJigsaw::HOMMinigameJigsaw(HOMRoom* owner) : HOMMinigameBase(owner) {
  familyCode = kFamilyJigsaw;
  // One pointer slot: the framework's policy leaves several pointers off.
  pointerCount = 1;
}

HOMMinigameJigsaw::~HOMMinigameJigsaw() {
  // Stop already removes the session and zeroes the handle, so this acts only when the object dies
  // without having been stopped.
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  dragSession = 0;
}

// ---- options and building

void HOMMinigameJigsaw::ReadOptions() {
  // Values below 2 mean no rotation; the default of -1 therefore leaves it off.
  rotateAngles = static_cast<int32_t>(GetParamFloat("RotateAngles", -1.0f));
  // The data counts waypoint types from 1, the code from 0. An absent or zero parameter becomes
  // -1, which stands for no particular type here and for no snapping on the next line.
  shuffleWaypointType = static_cast<int32_t>(GetParamFloat("ShuffleWaypoints", 0.0f)) - 1;
  snapWaypointType = static_cast<int32_t>(GetParamFloat("SnapWaypoints", 0.0f)) - 1;
  snapSensitivity = GetParamFloat("SnapSensitivity", 1.0f);
  // A zero or negative factor would shrink the tolerance to nothing and no piece could ever be
  // judged home, so it falls back to 1.
  if (snapSensitivity < 0.00001f) snapSensitivity = 1.0f;
  darkenIncorrect = GetParamFloat("DarkenIncorrect", -1.0f) > 0.0f;
  customCorrectSprite = GetParamFloat("CustomCorrectSprite", -1.0f) > 0.0f;
  alwaysReshuffle = GetParamFloat("AlwaysReshuffle", -1.0f) > 0.0f;
  sortOnTop = GetParamFloat("SortOnTop", -1.0f) > 0.0f;
  enableDragReturn = GetParamFloat("EnableDragReturn", -1.0f) > 0.0f;
  enableFX = GetParamFloat("EnableFX", -1.0f) > 0.0f;
  constrainDragReturn = GetParamFloat("ConstrainDragReturn", -1.0f) > 0.0f;
  // The constraint is applied only inside the drag-return branch of TickPointer, so it has to
  // switch the return on.
  if (constrainDragReturn) enableDragReturn = true;
  initialPlacementEnabled = GetParamFloat("InitialPlacementEnabled", -1.0f) > 0.0f;
  // The framework's policy offers no reset by default.
  enableReset = GetParamFloat("EnableReset", -1.0f) > 0.0f;
  HOMSysOpt* policy = HOMSysOpt::Instance();
  dragTopmost = GetParamFloat("DragTopmost", policy && policy->DragTopmostDefault() ? 1.0f : -1.0f) > 0.0f;
  dragClick = GetParamFloat("DragClick", -1.0f) > 0.0f;
  // A click on a held piece is what turns it, and with dragClick the click is what picks it up, so
  // the two cannot share the button. Rotation is the one that gives way.
  if (dragClick && rotateAngles > 1) {
    rotateAngles = -1;
    LOG(MSG_BADDATA) << "DragClick and RotateAngles are not compatible; disabling rotation!!";
  }
  // Snapping needs a waypoint type distinct from the shuffle type. ShuffleWaypoints 1 with
  // SnapWaypoints 2 gives types 0 and 1 and is kept; 1 with 1 is refused, and so is any snap type
  // when no shuffle type was named.
  if (snapWaypointType >= 0 && (shuffleWaypointType < 0 || shuffleWaypointType == snapWaypointType)) {
    LOG(MSG_BADDATA) << "SnapWaypoints must not be the same as ShuffleWaypoints!!";
    snapWaypointType = -1;
  }
}

void HOMMinigameJigsaw::SetInfo(const MinigameInfo* record) {
  HOMMinigameBase::SetInfo(record);
  // A null record still reaches the base class, but nothing below is built for it.
  if (!record) return;
  LookUpItemList();
  CreateRules();
  if (!record->layout.empty()) {
    LoadLayout(record->layout);
    // Must follow LoadLayout, which supplies the waypoints, and needs snapWaypointType to be read
    // already.
    if (layout && snapWaypointType >= 0) layout->GetWaypoints(snapWaypoints, snapWaypointType, nullptr);
  }
  if (!record->itemAnim.empty()) SetItemAnim(record->itemAnim);
  CreateEndEffect(false);
  // Without a room the handle stays 0 and TickPointer stops before polling.
  if (room) dragSession = DragSessionRegistry::Instance().StartSession(room, false);
  if (!itemList) return;
  // A restored state clears fresh so that Start does not scatter the pieces again. Only when
  // nothing could be restored is the piece list built from the item list.
  if (LoadState(record)) fresh = false;
  else ReadCustomData();
}

// Rounds the item's angle to the nearest step, writes the rounded angle back and returns the step
// index. With 4 angles, 350 degrees gives floor((350 + 45) / 90) = 4, which wraps to 0; -100 first
// becomes 260 and gives index 3, or 270 degrees. With rotation off the item is set upright and the
// index is 0.
int32_t HOMMinigameJigsaw::SnapRotationIndex(JIGSAW_PIECE* piece) {
  HOMItem* item = piece ? piece->item : nullptr;
  if (!item) return 0;
  if (rotateAngles < 2) {
    if (std::fabs(item->Rotation) > 0.000005f) item->SetRotation(0.0f, false);
    return 0;
  }
  const float step = StepAngle(rotateAngles);
  float angle = std::fmod(item->Rotation, 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  const int32_t index = static_cast<int32_t>(std::floor((angle + step * 0.5f) / step)) % rotateAngles;
  item->SetRotation(static_cast<float>(index) * step, false);
  return index;
}

// Fills in the piece instead of answering a question: it stores the tag, clears the tag value and
// sets the decoy flag when the tag reads "decoy" in any letter case.
void HOMMinigameJigsaw::IsDecoy(JIGSAW_PIECE* piece, const std::string& tag, const std::string& value) {
  (void)value;
  piece->tag = tag;
  piece->tagValue.clear();
  piece->decoy = util::EqualsNoCase(tag, "decoy");
}

void HOMMinigameJigsaw::ReadCustomData() {
  // Slots and the hint point into the pieces list, so they are emptied before it is cleared. The
  // glow is also switched off through those pointers, which needs the pieces alive.
  ClearPointerPieces();
  hintPiece = nullptr;
  pieces.clear();
  if (!room || !itemList) return;
  size_t counted = 0;
  for (const auto& owned : itemList->entries) {
    const ItemListEntry* entry = owned.get();
    HOMItem* item = room->FindItem(entry->item);
    if (!item) {
      // An entry whose item is not in the room is reported and skipped, so the piece list can be
      // shorter than the item list and indices into the two need not match.
      OnMissingItem(entry);
      continue;
    }
    if (IsItemSkipped(item, entry)) continue;
    std::unique_ptr<JIGSAW_PIECE> piece(NewPiece());
    piece->item = item;
    piece->entry = entry;
    piece->startPos = item->GetWorldPosition(true);
    piece->homePos = item->HomePosition;
    piece->targetRotation = 0;
    piece->layer = item->InitialLayer;
    // Must come before the IsPieceCorrect call below, which compares this index with the target.
    piece->rotation = piece->initialRotation = SnapRotationIndex(piece.get());
    if (!entry->customData.empty()) {
      std::string tag;
      std::string value;
      util::SplitBracket(entry->customData, tag, value, '[', ']');
      IsDecoy(piece.get(), util::Trim(tag), value);
    }
    // Decoys count as being in order, since they have no right place. With 4 real pieces and 1
    // decoy, all four at home give 5 of 5 and leave fresh alone, so Start may shuffle; one real
    // piece astray gives 4 of 5 and the scene is kept.
    if (piece->decoy || IsPieceCorrect(piece.get())) ++counted;
    item->SetActive(true);
    // The list owns each piece through its own pointer, so raw piece pointers stay valid while the
    // list grows.
    pieces.push_back(std::move(piece));
    OnPieceAdded(pieces.back().get());
    if (customCorrectSprite && pieces.back()->tag.empty())
      LOG(MSG_BADDATA) << "Warning! Minigame uses CustomCorrectSprite but item " << entry->item
                       << " has empty CustomData!!!";
  }
  if (counted < pieces.size() && !alwaysReshuffle) {
    // The scene is not in its solved arrangement: play it as it lies.
    fresh = false;
    for (const auto& piece : pieces) {
      piece->placed = IsPieceCorrect(piece.get());
      // A placed piece goes inactive only when the game locks placed pieces; otherwise it can be
      // lifted again.
      piece->item->SetActive(!(piece->placed && LocksPlacedPieces()));
      ApplyPieceVisual(piece.get());
    }
  }
}

// Unless every start must reshuffle, the arrangement counts as stored state even when the base
// class has none.
bool HOMMinigameJigsaw::HasStoredState() { return HOMMinigameBase::HasStoredState() || !alwaysReshuffle; }

bool HOMMinigameJigsaw::CanReset() { return IsResetEnabled() && !IsEndEffectRunning(false) && !IsHoldingPiece(); }

// ---- the arrangement

void HOMMinigameJigsaw::Shuffle() {
  if (!layout) {
    LOG(MSG_BADDATA) << "Can't randomize jigsaw pieces if there is no valid layout!";
    return;
  }
  // Each waypoint is erased once used, so no two pieces share one. When the waypoints run out, the
  // remaining pieces stay where they are.
  std::vector<WaypointInfo*> remaining;
  layout->GetWaypoints(remaining, shuffleWaypointType, nullptr);
  if (remaining.empty()) {
    LOG(MSG_BADDATA) << "No valid waypoints found to randomize jigsaw pieces!";
    return;
  }
  for (const auto& owned : pieces) {
    if (remaining.empty()) break;
    JIGSAW_PIECE* piece = owned.get();
    if (!piece->item || !piece->entry) continue;
    if (rotateAngles > 1) {
      int32_t r = piece->entry->initialVariation;
      // A negative variation asks for a random step; others wrap, so 5 with 4 angles becomes 1.
      // Only the index changes here, and the item itself is turned later when RefreshPieces
      // applies the visuals.
      if (r < 0) r = num::Random::Global().RangeInt(0, rotateAngles - 1);
      piece->rotation = piece->initialRotation = r % rotateAngles;
    }
    // The list size serves as "nothing chosen yet". The search goes from a waypoint named by tag
    // or UID, to a random one of the wanted type, to a random one of those left. Pieces are served
    // in list order, so a named waypoint may already be taken, and the piece then falls through to
    // the next choice.
    size_t chosen = remaining.size();
    const std::string wanted = piece->entry->params.GetString("Waypoint", "");
    if (!wanted.empty())
      for (size_t i = 0; i < remaining.size(); ++i)
        if (remaining[i]->MatchesTag(wanted) || std::to_string(remaining[i]->UID) == wanted) {
          chosen = i;
          break;
        }
    const int32_t type = piece->entry->params.GetInt("WaypointType", 0);
    if (chosen == remaining.size() && type >= 1) {
      std::vector<size_t> ofType;
      // WaypointType counts from 1, so a value of 2 matches waypoints whose Type is 1.
      for (size_t i = 0; i < remaining.size(); ++i)
        if (remaining[i]->Type == type - 1) ofType.push_back(i);
      if (!ofType.empty()) chosen = ofType[static_cast<size_t>(JigsawRandomIndex(ofType.size()))];
    }
    if (chosen == remaining.size()) chosen = static_cast<size_t>(JigsawRandomIndex(remaining.size()));
    WaypointInfo* waypoint = remaining[chosen];
    piece->item->SetPosition(waypoint->GetPlacement(piece->item->Size * piece->item->Scale), true);
    ClampItemToArea(piece->item);
    // Read back after clamping, so that Reset and a drag return go to the place the piece really
    // took, not to the raw waypoint.
    piece->startPos = piece->item->GetWorldPosition(true);
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(chosen));
  }
}

void HOMMinigameJigsaw::Start() {
  hintPiece = nullptr;
  for (JIGSAW_POINTER& pointer : pointers) pointer.dragging = false;
  CreateEndEffect(false);
  // Shuffling comes before the initial placement, which would otherwise be scattered again.
  if (fresh) Shuffle();
  if (initialPlacementEnabled) {
    const int32_t n = static_cast<int32_t>(pieces.size());
    const int32_t c = info ? info->itemC : 0;
    if (n < c || c <= 0) {
      LOG(MSG_BADDATA) << "Warning! Minigame uses InitialPlacementEnabled but ItemC value " << c << " is incorrect!!!";
    } else {
      std::vector<JIGSAW_PIECE*> order;
      for (const auto& piece : pieces) order.push_back(piece.get());
      // ItemC is the number of pieces left for the player: 10 pieces with ItemC 6 puts 4 random
      // ones at home. The check above keeps it between 1 and the piece count, so order never runs
      // empty during the draw.
      for (int32_t k = 0; k < n - c; ++k) {
        const size_t at = static_cast<size_t>(JigsawRandomIndex(order.size()));
        PlacePiece(order[at], true);
        order.erase(order.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
  }
  // Runs after the placement because layers, activity and visuals all depend on the placed flags.
  RefreshPieces(true);
  // The pieces enter play here: an animation that brings items on (a fly,
  // a fade) plays now, and a false answer leaves the piece where it lies.
  if (itemAnim && AddsPiecesOnStart())
    for (const auto& piece : pieces)
      if (piece->item && piece->item->IsVisible()) itemAnim->AddItem(piece->item, 0, nullptr);
  HOMMinigameBase::Start();
}

// Works in separate passes because SetPieceLayer needs the lowest and highest layer of the whole
// set before it can place a single piece.
void HOMMinigameJigsaw::RefreshPieces(bool withEffects) {
  maxLayer = minLayer = 0;
  bool first = true;
  for (const auto& piece : pieces) {
    if (!piece->item) continue;
    const int32_t layer = piece->item->InitialLayer;
    // The first item seeds both ends. Starting from 0 instead would turn layers 3, 5 and 8 into a
    // range of 0 to 8 rather than 3 to 8.
    maxLayer = first ? layer : std::max(maxLayer, layer);
    minLayer = first ? layer : std::min(minLayer, layer);
    first = false;
  }
  for (const auto& piece : pieces) {
    if (!piece->item) continue;
    piece->item->SetActive(!(piece->placed && LocksPlacedPieces()));
    ApplyPieceVisual(piece.get());
    if (withEffects) {
      if (itemAnim) itemAnim->ItemPlaced(piece->item, piece->placed ? 1 : 0);
      ClampItemToArea(piece->item);
    }
  }
  for (const auto& piece : pieces) SetPieceLayer(piece.get(), piece->placed ? kPlaced : kLoose);
  SortRoomItems();
}

// With piece layers 3, 5 and 8, a held piece gets 1, below the whole set. The piece of layer 5
// gets 4 when loose and 8 when placed, or 2 and 5 with sortOnTop. An unlisted kind restores the
// piece's own layer.
void HOMMinigameJigsaw::SetPieceLayer(JIGSAW_PIECE* piece, int32_t kind) {
  if (!piece || !piece->item) return;
  int32_t layer = piece->layer;
  if (kind == kLoose) layer = sortOnTop ? minLayer - 1 : piece->layer - 1;
  else if (kind == kPlaced) layer = sortOnTop ? piece->layer : maxLayer;
  else if (kind == kHeld) layer = minLayer - 2;
  piece->item->SetLayer(layer, false);
}

void HOMMinigameJigsaw::SortRoomItems() {
  if (room) room->SortItemsByLayer(false);
}

// Derives the look entirely from placed, tag and rotation, so it can be called again after any of
// them changes.
void HOMMinigameJigsaw::ApplyPieceVisual(JIGSAW_PIECE* piece) {
  if (!piece || !piece->item) return;
  HOMItem* item = piece->item;
  if (darkenIncorrect)
    item->Color = piece->placed ? math::Vec4{1.0f, 1.0f, 1.0f, 1.0f} : math::Vec4{0.5f, 0.5f, 0.5f, 1.0f};
  if (customCorrectSprite) {
    // A placed item named "gear" with the tag "_ok" shows "gear_ok"; an empty tag keeps the plain
    // name. The animation object gets the first try at the change, and the image is set directly
    // if it declines.
    const std::string image = piece->placed && !piece->tag.empty() ? item->Name + piece->tag : item->Name;
    if (!itemAnim || !itemAnim->ChangeImage(item, image, piece->placed ? 1 : 0, nullptr)) item->SetImage(image);
  }
  if (rotateAngles > 1) item->SetRotation(static_cast<float>(piece->rotation) * StepAngle(rotateAngles), false);
}

// ---- judging

void HOMMinigameJigsaw::GetSnapTolerance(float& x, float& y) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  const float pixels = (policy ? policy->GetSnapDistance() : 10.0f) * snapSensitivity;
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // Turns a pixel distance into screen fractions per axis. A snap distance of 10 at sensitivity 1
  // with an inverse width of 0.001 gives 0.01.
  x = pixels * screen.inverseWidth;
  y = pixels * screen.inverseHeight;
}

bool HOMMinigameJigsaw::IsNearTarget(HOMItem* item, const math::Vec2& target) {
  if (!item) return false;
  float x = 0.0f;
  float y = 0.0f;
  GetSnapTolerance(x, y);
  // The tolerance grows with the item's scale, so a piece drawn at double size may lie twice as
  // far off.
  x *= item->Scale;
  y *= item->Scale;
  const math::Vec2 d = item->GetWorldPosition(true) - target;
  if (std::fabs(d.x) < x && std::fabs(d.y) < y) return true;
  // A piece with a hit shape is judged where that shape was last drawn too.
  math::Vec2 offset;
  if (!item->GetHitShapeOffset(offset)) return false;
  const math::Vec2 shifted = d + offset;
  return std::fabs(shifted.x) < x && std::fabs(shifted.y) < y;
}

// Serves both as the filter for the drag session and as the test for an animated solve. The rules
// object can veto a piece that is otherwise free.
bool HOMMinigameJigsaw::CanPickPiece(JIGSAW_PIECE* piece) {
  if (!piece) return false;
  if (rules && !rules->AllowItemClick(piece->item)) return false;
  return !(piece->placed && LocksPlacedPieces());
}

// Decoys have no home to show, and an item still in motion must not be given a second one.
bool HOMMinigameJigsaw::IsPieceHintable(JIGSAW_PIECE* piece) {
  return piece && !piece->placed && !piece->decoy && !IsItemBusy(piece->item, 1) && !IsItemBusy(piece->item, 2);
}

// Rotation must match exactly by step index, while the position only has to be within tolerance. A
// decoy is never correct, wherever it lies.
bool HOMMinigameJigsaw::IsPieceCorrect(JIGSAW_PIECE* piece) {
  return piece && !piece->decoy && piece->rotation == piece->targetRotation &&
         IsNearTarget(piece->item, piece->homePos);
}

// Returns null for a null item and for room items that are not pieces; callers rely on this to
// ignore them.
HOMMinigameJigsaw::JIGSAW_PIECE* HOMMinigameJigsaw::FindPiece(const HOMItem* item) const {
  if (!item) return nullptr;
  for (const auto& piece : pieces)
    if (piece->item == item) return piece.get();
  return nullptr;
}

// ---- placing, solving and the end

void HOMMinigameJigsaw::PlacePiece(JIGSAW_PIECE* piece, bool instant) {
  if (!piece || !piece->item) return;
  HOMItem* item = piece->item;
  if (rotateAngles > 1 && piece->rotation != piece->targetRotation) {
    const float from = static_cast<float>(piece->rotation) * StepAngle(rotateAngles);
    // The index takes its final value before the turn is animated, so judging does not depend on
    // how far the animation has got.
    piece->rotation = piece->targetRotation;
    ApplyPieceVisual(piece);
    if (itemAnim)
      itemAnim->RotateItem(item, from, static_cast<float>(piece->rotation) * StepAngle(rotateAngles),
                           item->GetCenter(true), 0, nullptr);
  }
  if (instant) {
    item->SetPosition(piece->homePos, true);
    piece->placed = true;
    SetPieceLayer(piece, kPlaced);
    return;
  }
  // The moving variant leaves placed unset. The piece is inactive during the flight, and for a
  // hint OnAutomatorDone then drops it at its home, where DropPiece judges it like a drop by the
  // player.
  item->SetActive(false);
  HOMMinigameAutomateJigsaw::Move move;
  move.item = item;
  move.from = item->GetWorldPosition(true);
  move.to = piece->homePos;
  AddAutomator(HOMMinigameAutomateJigsaw::Create(this, {move}));
}

// Turns off the glow before forgetting the pieces, because afterwards nothing here knows which
// items were lit. Call it while the pieces still exist.
void HOMMinigameJigsaw::ClearPointerPieces() {
  for (JIGSAW_POINTER& pointer : pointers) {
    if (pointer.held) SetGlow(pointer.held->item, false);
    if (pointer.hovered) SetGlow(pointer.hovered->item, false);
    pointer.held = nullptr;
    pointer.hovered = nullptr;
  }
}

void HOMMinigameJigsaw::Solve() {
  // Asking to solve while the end effect is running cuts the effect short instead.
  if (IsEndEffectRunning(false)) {
    FinishEndEffect(true);
    return;
  }
  std::vector<HOMMinigameAutomateJigsaw::Move> moves;
  for (const auto& owned : pieces) {
    JIGSAW_PIECE* piece = owned.get();
    if (!piece->item || piece->decoy || piece->placed) continue;
    if (rotateAngles > 1 && piece->rotation != piece->targetRotation) {
      piece->rotation = piece->targetRotation;
      ApplyPieceVisual(piece);
    }
    // Tested before placed is set below, because a placed piece that locks would no longer be
    // pickable and would miss its animation.
    if (AnimatesSolve() && CanPickPiece(piece)) {
      HOMMinigameAutomateJigsaw::Move move;
      move.item = piece->item;
      move.from = piece->item->GetWorldPosition(true);
      move.to = piece->homePos;
      moves.push_back(move);
      piece->item->SetActive(false);
      // Leaves the correct signal, the layer and the look to TickPointer once the item is idle.
      // Pieces moved at once in the other branch give no such signal.
      piece->correctPending = true;
    } else {
      piece->item->SetPosition(piece->homePos, true);
      SetPieceLayer(piece, kPlaced);
      piece->item->SetActive(false);
      piece->correctPending = false;
    }
    piece->placed = true;
  }
  if (!moves.empty()) AddAutomator(HOMMinigameAutomateJigsaw::Create(this, moves));
  // Lets go of a piece in the player's hand, so that the drag code stops moving it away from its
  // home.
  ClearPointerPieces();
  SortRoomItems();
}

// Returns each piece to the position and rotation recorded when it was read or shuffled, and drops
// the pending flags so that no earlier drop is settled afterwards.
void HOMMinigameJigsaw::Reset(bool flag) {
  for (const auto& owned : pieces) {
    JIGSAW_PIECE* piece = owned.get();
    if (!piece->item) continue;
    piece->rotation = piece->initialRotation;
    piece->rotateReleased = piece->correctPending = piece->wrongPending = piece->placed = false;
    piece->item->SetPosition(piece->startPos, true);
    piece->item->SetActive(true);
    SetPieceLayer(piece, kLoose);
    ApplyPieceVisual(piece);
  }
  HOMMinigameBase::Reset(flag);
}

// Returns true only once a started end effect is done. The call that finds the puzzle solved
// declares the win, and the end effect starts in that call or a later one, when nothing is busy
// any more.
bool HOMMinigameJigsaw::CheckFinished() {
  if (endEffect && endEffect->IsStarted()) return IsEndEffectDone();
  if (IsHoldingPiece()) return false;
  if (!over) {
    for (const auto& piece : pieces)
      if (piece->item && !piece->decoy && !piece->placed) return false;
    Win();
  }
  if (over && !IsBusy() && UsesEndEffect()) {
    StartWonEnd();
    for (const auto& piece : pieces) FinishItemAnim(piece->item, piece->placed ? 1 : 0);
  }
  return false;
}

void HOMMinigameJigsaw::Win() {
  ClearPointerPieces();
  HOMMinigameBase::Win();
}

void HOMMinigameJigsaw::UpdateUI() {
  if (!ui) return;
  // The panel's buttons wait while a piece is in the player's hand.
  ui->SetLocked(IsHoldingPiece());
  if (!ui->HasItemList()) {
    ui->Refresh();
    return;
  }
  std::vector<HOMItem*> items;
  // Items are listed in the order of pieces, which lets the callback use its index to find the
  // matching piece again.
  for (const auto& piece : pieces) items.push_back(piece->item);
  int32_t count = 0;
  BuildItemLabels(items, count, nullptr, nullptr, [](int32_t index, HOListEntry& record, HOMMinigameBase* self) {
    auto* jigsaw = static_cast<HOMMinigameJigsaw*>(self);
    if (index >= 0 && index < static_cast<int32_t>(jigsaw->pieces.size())) {
      const JIGSAW_PIECE& piece = *jigsaw->pieces[static_cast<size_t>(index)];
      record.found = piece.placed || piece.labelDone;
    }
  });
  if (displayRecords) ui->FillItemList(displayRecords->data(), count, false);
}

// Picks a random hintable piece and sends it home. Returns 0 when no hint can be given and 2 when
// one was started.
int32_t HOMMinigameJigsaw::GiveHint(int32_t kind) {
  (void)kind;
  if (IsEndEffectRunning(false) || IsHoldingPiece()) return 0;
  std::vector<JIGSAW_PIECE*> candidates;
  for (const auto& piece : pieces)
    if (piece->item && IsPieceHintable(piece.get())) candidates.push_back(piece.get());
  if (candidates.empty()) return 0;
  // Remembered until the flight ends: OnAutomatorDone needs to know which piece landed, and
  // RequestLeave refuses to leave while it is set.
  hintPiece = candidates[static_cast<size_t>(JigsawRandomIndex(candidates.size()))];
  PlacePiece(hintPiece, false);
  if (room) room->HintItem(hintPiece->item, 0);
  return 2;
}

bool HOMMinigameJigsaw::RequestLeave() {
  if (hintPiece || IsHoldingPiece()) return false;
  return HOMMinigameBase::RequestLeave();
}

void HOMMinigameJigsaw::OnAutomatorDone() {
  // The moves of Solve arrive here too. They have no hint piece and are settled through
  // correctPending instead.
  if (!hintPiece) return;
  JIGSAW_PIECE* piece = hintPiece;
  // A left-over true from an earlier turn by click would skip snapping and the drag return if this
  // drop were judged wrong.
  piece->rotateReleased = false;
  hintPiece = nullptr;
  DropPiece(piece, 0);
}

void HOMMinigameJigsaw::SignalCorrect(HOMItem* item, bool sound) {
  HOMMinigameBase::SignalCorrect(item, sound);
  if (enableFX && item) PlayItemEffect("_oncorrect", item, item->GetWorldPosition(true));
}

// Adds bits to flags without clearing those already set. A decoy reports only that it is excluded,
// and false means the item is not one of the pieces.
bool HOMMinigameJigsaw::GetItemState(HOMItem* item, int32_t& flags) {
  JIGSAW_PIECE* piece = FindPiece(item);
  if (!piece) return false;
  if (piece->decoy) {
    flags |= kItemExcluded;
    return true;
  }
  if (piece->placed) flags |= kItemCorrect;
  if (CanPickPiece(piece)) flags |= kItemClickable;
  for (int32_t i = 0; i < pointerCount; ++i)
    if (pointers[i].held == piece) flags |= kItemSelected;
  return true;
}

void HOMMinigameJigsaw::Stop() {
  if (dragSession) DragSessionRegistry::Instance().Remove(dragSession);
  // Zeroing the handle keeps the destructor from removing the session a second time.
  dragSession = 0;
  hintPiece = nullptr;
  ClearPointerPieces();
  pieces.clear();
  HOMMinigameBase::Stop();
}

bool HOMMinigameJigsaw::IsHoldingPiece() const {
  for (int32_t i = 0; i < pointerCount; ++i)
    if (pointers[i].held) return true;
  return false;
}

// Keeps a piece in at most one slot by releasing it everywhere before assigning it. An
// out-of-range pointer only releases.
void HOMMinigameJigsaw::SetHeldPiece(JIGSAW_PIECE* piece, int32_t pointer) {
  for (JIGSAW_POINTER& slot : pointers)
    if (slot.held == piece) slot.held = nullptr;
  if (pointer >= 0 && pointer < kPointerSlots) pointers[pointer].held = piece;
}

void HOMMinigameJigsaw::RemovePiece(JIGSAW_PIECE* piece) {
  if (!piece) return;
  if (room && piece->item) room->GetItems().Remove(piece->item, false);
  // All raw pointers to the piece are dropped before the erase below destroys it; the caller's
  // pointer is dead after this call.
  for (JIGSAW_POINTER& slot : pointers) {
    if (slot.held == piece) {
      slot.held = nullptr;
      slot.dragging = false;
    }
    if (slot.hovered == piece) slot.hovered = nullptr;
  }
  if (hintPiece == piece) hintPiece = nullptr;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i].get() == piece) {
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  UpdateUI();
}

// ---- pointers

void HOMMinigameJigsaw::Tick(float dt) {
  for (int32_t i = 0; i < pointerCount; ++i) TickPointer(dt, i);
  HOMMinigameBase::Tick(dt);
}

// Keeps a dragged piece under the pointer during a pause. The zero time step holds back the grab
// easing, and one Tick already serves all pointers, hence the early return.
void HOMMinigameJigsaw::TickPaused(float dt) {
  (void)dt;
  for (int32_t i = 0; i < pointerCount; ++i)
    if (pointers[i].dragging) {
      Tick(0.0f);
      return;
    }
}

// Blends the grab offset in over kGrabEaseSeconds so the piece does not jump when the drag begins:
// nothing at the start, half of it at half the time, then all of it.
math::Vec2 HOMMinigameJigsaw::GetGrabOffset(int32_t pointer) {
  const JIGSAW_POINTER& slot = pointers[pointer];
  if (slot.dragTime <= 0.0f) return math::Vec2(0.0f, 0.0f);
  if (slot.dragTime < kGrabEaseSeconds) return slot.grabOffset * (slot.dragTime / kGrabEaseSeconds);
  return slot.grabOffset;
}

void HOMMinigameJigsaw::PickUp(JIGSAW_PIECE* piece, int32_t pointer) {
  JIGSAW_POINTER& slot = pointers[pointer];
  SetHeldPiece(piece, pointer);
  // The session answers the piece's place; the held-item object may add
  // its anchor's offset on top.
  const HOMDragItem* held = HOMDragItem::Instance();
  slot.grabOffset = held ? held->GetGrabOffset() : math::Vec2(0.0f, 0.0f);
  // A failed drop returns to the recorded start position, not to the spot where the piece was
  // lifted.
  slot.returnPos = piece->startPos;
  slot.dragging = false;
  SetPieceLayer(piece, kHeld);
  if (slot.hovered) SetGlow(slot.hovered->item, false);
  slot.hovered = nullptr;
  SortRoomItems();
  UpdateUI();
  // A lifted piece no longer counts as solved until a drop judges it again.
  piece->placed = false;
  OnItemSelected(piece->item);
}

void HOMMinigameJigsaw::TickPointer(float dt, int32_t pointer) {
  if (pointer < 0 || pointer >= kPointerSlots) return;
  JIGSAW_POINTER& slot = pointers[pointer];
  bool changed = false;
  for (const auto& owned : pieces) {
    JIGSAW_PIECE* piece = owned.get();
    if (!piece->item) continue;
    // Waits until the item is idle, so that a turn or flight finishes before the piece is
    // signalled and put in its layer.
    if (piece->correctPending && !IsItemBusy(piece->item, 3)) {
      SignalCorrect(piece->item, true);
      if (SnapsToHome()) piece->item->SetPosition(piece->homePos, true);
      SetPieceLayer(piece, kPlaced);
      piece->correctPending = false;
      ApplyPieceVisual(piece);
      changed = true;
    } else if (piece->wrongPending && !IsItemBusy(piece->item, 3)) {
      OnItemWrong(piece->item);
      bool caught = false;
      // A piece released by a click was only turned, so it stays where it lies. Only a real drop
      // is offered to the snap waypoints or sent back.
      if (!piece->rotateReleased) {
        caught = SnapToWaypoint(piece);
        if (caught && IsPieceCorrect(piece)) {
          piece->placed = true;
          piece->correctPending = true;
          piece->wrongPending = false;
          changed = true;
          // Snapping brought the piece home, so it skips the handling of a wrong drop and is
          // signalled as correct on a later tick.
          continue;
        }
        if (!caught && enableDragReturn) {
          math::Vec2 target = slot.returnPos;
          if (constrainDragReturn && layout) {
            const math::Vec2 was = piece->item->GetWorldPosition(true);
            // The item is moved to the target only so the layout can measure how far it sticks out
            // there. It is put back afterwards so that the return animation starts from where the
            // player let go.
            piece->item->SetPosition(target, true);
            math::Vec2 correction(0.0f, 0.0f);
            if (layout->ConstrainToVolume(piece->item, -1, true, &correction)) target = target + correction;
            piece->item->SetPosition(was, true);
          }
          if (!itemAnim || !itemAnim->MoveItem(piece->item, target.x, target.y, nullptr, nullptr))
            piece->item->SetPosition(target, true);
        }
      }
      ClampItemToArea(piece->item);
      SetPieceLayer(piece, kLoose);
      ApplyPieceVisual(piece);
      piece->wrongPending = false;
      changed = true;
    }
  }
  if (changed) SortRoomItems();

  if (IsEndEffectRunning(false)) {
    // A press during the end effect ends it, and all other pointer handling stops meanwhile.
    if (input::Mouse::Instance().GetPointer(pointer).buttons[0].down) FinishEndEffect(false);
    return;
  }
  if (!room || !dragSession) return;
  math::Vec2 position(0.0f, 0.0f);
  HOMItem* item = nullptr;
  const int32_t answer = Poll()(this, pointer, position, item);
  JIGSAW_PIECE* piece = FindPiece(item);
  switch (answer) {
    case DragSessionRegistry::kPressed:
      // Only the piece already lit by hovering can be picked up. The hover is set in the default
      // case, so it has to come from an earlier tick.
      if (piece && piece == slot.hovered) PickUp(piece, pointer);
      return;
    case DragSessionRegistry::kDragBegan:
      // With dragClick the pick-up happens here instead of on the press, and the code goes on to
      // move the piece in the same tick.
      if (dragClick && piece && piece == slot.hovered) PickUp(piece, pointer);
      if (piece && piece == slot.held) {
        slot.dragTime = 0.0f;
        slot.dragging = true;
      }
      break;
    case DragSessionRegistry::kDragging: break;
    case DragSessionRegistry::kDropped:
      if (piece && piece == slot.held) {
        // Marking the piece as hovered first makes DropPiece leave its glow on, since the pointer
        // is still over it.
        slot.hovered = slot.held;
        piece->rotateReleased = false;
        DropPiece(piece, pointer);
      }
      return;
    case DragSessionRegistry::kClicked:
      if (piece && piece == slot.held) {
        // The turn comes before the drop so that the new rotation is the one being judged.
        RotatePiece(piece, input::Mouse::Instance().GetPosition(pointer), -1);
        slot.hovered = slot.held;
        piece->rotateReleased = true;
        DropPiece(piece, pointer);
      }
      return;
    default:
      if (piece != slot.hovered) {
        if (slot.hovered) SetGlow(slot.hovered->item, false);
        slot.hovered = piece;
        if (piece) SetGlow(piece->item, true);
      }
      return;
  }
  // Reached only when a drag begins or continues; the other answers have returned by now.
  slot.dragTime += dt;
  if (!piece || piece != slot.held) return;
  if (IsItemBusy(piece->item, 1)) {
    if (HOMDragSession* session = DragSessionRegistry::Instance().Find(dragSession)) {
      // While the item is busy, the session is told that this pointer is blocked and the piece is
      // not moved.
      session->pointers[pointer].blocked = true;
    }
    return;
  }
  piece->item->SetPosition(position + GetGrabOffset(pointer), true);
  ClampItemToArea(piece->item);
}

void HOMMinigameJigsaw::DropPiece(JIGSAW_PIECE* piece, int32_t pointer) {
  if (!piece || !piece->item || pointer < 0 || pointer >= kPointerSlots) return;
  JIGSAW_POINTER& slot = pointers[pointer];
  // If the slot holds another piece, that one is dropped first. The inner call finds its own piece
  // in the slot, so this goes only one level deep.
  if (slot.held && slot.held != piece) DropPiece(slot.held, pointer);
  SetHeldPiece(piece, pointer);
  if (IsPieceCorrect(piece)) {
    piece->placed = true;
    if (LocksPlacedPieces()) piece->item->SetActive(false);
    // Only marks the result; the signal, layer and look follow in TickPointer when the item is
    // idle.
    piece->correctPending = true;
  } else {
    piece->wrongPending = true;
  }
  if (slot.hovered != piece) {
    SetGlow(piece->item, false);
    if (slot.hovered) SetGlow(slot.hovered->item, false);
    slot.hovered = nullptr;
  }
  slot.held = nullptr;
  slot.dragging = false;
  UpdateUI();
}

void HOMMinigameJigsaw::RotatePiece(JIGSAW_PIECE* piece, const math::Vec2& pivot, int32_t direction) {
  if (!piece || !piece->item || IsEndEffectRunning(false) || rotateAngles < 2) return;
  HOMItem* item = piece->item;
  const int32_t old = piece->rotation;
  // Wraps at both ends: with 4 angles, a negative direction leads from 0 to 3 and a positive one
  // from 3 to 0.
  piece->rotation = direction > 0 ? (old + 1) % rotateAngles : (old - 1 < 0 ? rotateAngles - 1 : old - 1);
  const float step = StepAngle(rotateAngles);
  if (itemAnim && itemAnim->RotateItem(item, static_cast<float>(old) * step, static_cast<float>(piece->rotation) * step,
                                       pivot, piece->placed ? 1 : 0, nullptr))
    return;
  // The item's centre turns about the pivot by a step.
  const float radians = -static_cast<float>(direction) * 6.28318f / static_cast<float>(rotateAngles);
  const math::Vec2 centre = item->GetCenter(true) - pivot;
  // Plain rotation about the pivot. With 4 angles and direction -1 the angle is a quarter turn,
  // which takes a centre offset of (1, 0) to (0, 1).
  const math::Vec2 turned(centre.x * std::cos(radians) - centre.y * std::sin(radians),
                          centre.x * std::sin(radians) + centre.y * std::cos(radians));
  item->SetPosition(pivot + turned - item->Size * 0.5f, true);
  ApplyPieceVisual(piece);
}

// The first matching waypoint in list order wins, not the nearest. True only means the piece was
// caught; whether it is home is for the caller to judge.
bool HOMMinigameJigsaw::SnapToWaypoint(JIGSAW_PIECE* piece) {
  if (!piece || !piece->item) return false;
  for (const WaypointInfo* waypoint : snapWaypoints) {
    math::Vec2 offset(0.0f, 0.0f);
    if (!IsOverWaypoint(piece, waypoint, offset)) continue;
    piece->item->SetPosition(piece->item->GetWorldPosition(true) + offset, true);
    return true;
  }
  return false;
}

// Tests whether the piece covers the waypoint and gives the shift that would align them. Offset is
// written only on success, and the item is not moved.
bool HOMMinigameJigsaw::IsOverWaypoint(JIGSAW_PIECE* piece, const WaypointInfo* waypoint, math::Vec2& offset) {
  if (!piece || !piece->item || !waypoint) return false;
  HOMItem* item = piece->item;
  const math::Vec2 at = waypoint->GetPosition();
  if (item->AttachedPoints.empty()) {
    if (!item->HitTestRaw(at)) return false;
    offset = waypoint->GetPlacement(item->Size * item->Scale) - item->GetWorldPosition(true);
    return true;
  }
  const math::Vec2 half = item->Size * item->Scale * 0.5f;
  // Any attached point may catch the waypoint if it lies within half the item's size on both axes.
  // A point at (0.30, 0.40) and a waypoint at (0.32, 0.41) give the shift (0.02, 0.01), putting
  // that point on the waypoint.
  for (const auto& point : item->AttachedPoints) {
    const math::Vec2 p = item->GetWorldPosition(true) + point.rotated;
    if (std::fabs(p.x - at.x) < half.x && std::fabs(p.y - at.y) < half.y) {
      offset = at - p;
      return true;
    }
  }
  return false;
}

// ---- drawing

void HOMMinigameJigsaw::RenderBack(const math::Vec2& origin, float value) {
  // Hides held pieces from the normal pass and marks them for RenderTop, which makes them visible
  // again and draws them over the rest. While a popup is shown, they are drawn in the usual order.
  if (dragTopmost && HOMPopupManager::Instance().NoPopupsShown())
    for (int32_t i = 0; i < pointerCount; ++i) {
      JIGSAW_POINTER& slot = pointers[i];
      slot.drawnOnTop = false;
      if (slot.held && slot.held->item) {
        slot.held->item->TempInvisible = true;
        slot.drawnOnTop = true;
      }
    }
  HOMMinigameBase::RenderBack(origin, value);
}

void HOMMinigameJigsaw::RenderTop(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderTop(origin, value);
  for (int32_t i = 0; i < pointerCount; ++i) {
    JIGSAW_POINTER& slot = pointers[i];
    if (!slot.drawnOnTop) continue;
    // Cleared before the checks, so a mark never carries over into the next frame.
    slot.drawnOnTop = false;
    if (!slot.held || !slot.held->item) continue;
    HOMItem* item = slot.held->item;
    item->TempInvisible = false;
    item->Draw(item->GetWorldPosition(true), origin, value);
  }
}

void HOMMinigameJigsaw::RenderAnimOverlay(const math::Vec2& origin, float value) {
  HOMMinigameBase::RenderAnimOverlay(origin, value);
  if (!layout || snapWaypoints.empty()) return;
  HOMStateServices& state = HOMStateServices::Get();
  // The waypoints are drawn only as a debugging aid, when item debugging is on for the current
  // state.
  if (!state.IsItemDebugOn(state.CurrentState())) return;
  for (const WaypointInfo* waypoint : snapWaypoints) waypoint->DrawDebug(origin, value);
}

}  // namespace hom
