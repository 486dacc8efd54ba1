// The drag half of the item state machine: polling the item's drag session,
// free drags with their clamps, dials with their range, direction, speed and
// steps, drags along the layout's paths, the end of a drag with its snaps,
// actions and the room's drop handling, shaking, the drag effect and the
// loop sound, and the tests whether the item lies in a layout volume.

#include <algorithm>
#include <cmath>
#include <set>

#include "base/log.h"
#include "core/math_util.h"
#include "gfx/dd_man.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/item_state_data.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/item/hom_item_state.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// Session update flags: the raw pointer position; pick up with a click and
// put down with the next.
constexpr int32_t kSessionRawPosition = 1;
constexpr int32_t kSessionClickToPick = 4;
// Session answers.
constexpr int32_t kSessionPressed = 1;
constexpr int32_t kSessionDragBegan = 2;
constexpr int32_t kSessionDragging = 3;

// Angles closer than this count as equal, so rounding in the angle arithmetic does not pass for a
// turn.
constexpr float kAngleEpsilon = 0.00001f;

float Normalised(float a) {
  math::NormalizeAngle(a);
  return a;
}

bool SameAngle(float a, float b) { return std::fabs(math::AngleDiff(a, b)) <= kAngleEpsilon; }

}  // namespace

// One table shared by the states of all items, with one entry for each pointer. It starts out
// null, and an entry names the item that pointer holds from the press on, before any drag has
// begun.
std::array<HOMItem*, HOMItemState::kPointers>& HOMItemState::Slots() {
  static std::array<HOMItem*, kPointers> slots{};
  return slots;
}

bool HOMItemState::IsDragged() const {
  return item && pointerIndex >= 0 && pointerIndex < kPointers && Slots()[pointerIndex] == item;
}

void HOMItemState::ReleaseSlot() {
  // Only the item's own entry is cleared; the hold of another item on the same pointer stays.
  if (IsDragged()) Slots()[pointerIndex] = nullptr;
}

HOMItem* HOMItemState::GetDraggedItem(bool startedOnly, const HOMRoom* room, int32_t index) {
  if (index < 0 || index >= kPointers) return nullptr;
  HOMItem* held = Slots()[index];
  if (!held) return nullptr;
  // Grab fills the slot, but dragging turns true only in BeginDrag. With startedOnly a pressed
  // item that has not moved yet is therefore not reported.
  if (startedOnly && (!held->State || !held->State->dragging)) return nullptr;
  if (room && held->Room != room) return nullptr;
  return held;
}

bool HOMItemState::IsSlotBusy(const HOMRoom* room, int32_t index) {
  if (index < 0 || index >= kPointers) return false;
  HOMItem* held = Slots()[index];
  if (!held || (room && held->Room != room)) return false;
  if (!held->State) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  return held->State->dragging;
}

HOMLayout* HOMItemState::GetLayout() const {
  if (!item || !item->Room) return nullptr;
  // The minigame's layout is tried first when the record asks for it; without one the room's
  // layout serves.
  if (info && info->useMinigameLayout) {
    if (HOMLayout* layout = HOMMinigameServices::Get().MinigameLayout(item->Room)) return layout;
  }
  return item->Room->GetLayout();
}

// ---- the session

void HOMItemState::RemoveDragSession() {
  if (!dragSession) return;
  HOMMinigameServices::Get().RemoveDragSession(dragSession);
  dragSession = 0;
}

void HOMItemState::TickDrag(float dt) {
  if (!item || !info) return;
  // A session cut by a flush of the item's actions comes back when the
  // room is played again.
  if (!dragSession && canDrag) dragSession = HOMMinigameServices::Get().StartItemDragSession(item);
  if (!dragSession) return;
  math::Vec2 pointer;
  HOMItem* which = nullptr;
  // The flags are bits: a click drag passes 1 | 4 = 5, another drag just 1.
  const int32_t flags = kSessionRawPosition | (clickDrag ? kSessionClickToPick : 0);
  const int32_t state = HOMMinigameServices::Get().UpdateDragSession(dragSession, pointer, which, flags, pointerIndex);
  // A session the registry let go of (its item left the room) is made anew
  // on the next tick.
  if (state < 0) dragSession = 0;
  if (state == kSessionPressed) {
    // The press alone grabs nothing. Without the hover test an item lying under another would take
    // the pointer too.
    if (ItemRooms().IsHovered(item->Room, item)) Grab(pointer);
    return;
  }
  if (state == kSessionDragBegan) {
    // A click drag takes hold only here, since picking up and beginning are the same event for it.
    if (clickDrag) Grab(pointer);
    // A drag the pointer never grabbed (the press missed the item) is not
    // this item's.
    if (!IsDragged()) return;
    BeginDrag(pointer);
  }
  if (state == kSessionDragBegan || state == kSessionDragging) {
    // A running session whose drag was never begun here, or was already ended, must not move the
    // item.
    if (!dragging) return;
    dragTime += dt;
    if (shake) shake->Tick(dt);
    // The target is the item's wanted top-left corner, not the pointer. An item at 0.40 taken at
    // 0.42 has a grabOffset of -0.02, so a pointer at 0.50 gives 0.48.
    DragUpdate(pointer + grabOffset + GetGrabOffset());
    return;
  }
  // All other answers end up here, a lost session included. On an idle tick EndDrag finds the item
  // not held and changes nothing.
  EndDrag(true);
  if (!savedCursor.empty() && item) {
    item->SetCursorName(savedCursor);
    savedCursor.clear();
  }
}

void HOMItemState::Grab(const math::Vec2& pointer) {
  if (pointerIndex < 0 || pointerIndex >= kPointers) return;
  Slots()[pointerIndex] = item;
  item->SetGlow(true, false, false, std::string());
  grabPoint = pointer;
  // Kept for CancelDrag, which puts a started drag back here.
  dragStart = item->GetWorldPosition(true);
  dragging = false;
  StopDragEffect(false);
  currentPath = nullptr;
}

void HOMItemState::BeginDrag(const math::Vec2& pointer) {
  // Raised before the effect starts, because a newly made effect takes the layer the item has at
  // that moment.
  RaiseForDrag(true);
  dragTime = 0.0f;
  dragging = true;
  StartDragEffect();
  grabOffset = item->GetWorldPosition(true) - pointer;
  if (rotateDrag) {
    turnDirection = 0.0f;
    turnsSignalled = 0;
    turnAccumulated = 0.0f;
    // The difference between the dial's rotation and the pointer's direction. RotateDrag adds it
    // to each new direction, so the dial starts from where it stands: at rotation 90 with the
    // pointer at 30 it is 60, and 30 + 60 gives 90 again.
    grabAngle = item->Rotation - math::DirectionAngleScreen(item->GetWorldPosition(true) + item->Size * 0.5f, pointer);
  }
  if (shake) {
    const math::Vec2 at = item->GetWorldPosition(true);
    shake->Reset(&at);
  }
  if (!dragCursor.empty()) {
    savedCursor = item->CursorName;
    item->SetCursorName(dragCursor);
  }
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kDragStart, item);
}

math::Vec2 HOMItemState::GetGrabOffset() const {
  // The held item's grab offset lifts a piece above a finger; the mouse
  // drags without one (touch input is off in this game), so there is
  // nothing to ease in.
  return math::Vec2();
}

math::Vec2 HOMItemState::GetPointerDelta() const {
  // The window handler's relative-input modes are not used by this game:
  // a drag reads absolute pointer positions.
  return math::Vec2();
}

int32_t HOMItemState::GetTurnDirection() const {
  // turnDirection sums signed turns since BeginDrag, so the answer is that of the net turn and not
  // of the last movement: 30 forward and 10 back leave 20, which answers 1.
  if (std::fabs(turnDirection) <= kAngleEpsilon) return 0;
  return turnDirection > 0.0f ? 1 : -1;
}

// ---- moving

void HOMItemState::DragUpdate(const math::Vec2& target) {
  if (!item || !info) return;
  if (pathDrag) {
    PathDrag(target);
  } else if (rotateDrag) {
    RotateDrag(target);
  } else {
    math::Vec2 delta = target - item->GetWorldPosition(true);
    // A locked axis drops its part of the movement, so the item slides along the other one.
    if (!info->canDragX) delta.x = 0.0f;
    if (!info->canDragY) delta.y = 0.0f;
    MoveBy(delta);
  }
  if (shakeEnabled && item) UpdateShake(item->GetWorldPosition(true));
}

// Moves the item by delta and pushes it back inside the limits that are switched on. The limits
// are intersected into one rectangle first; the layout volume comes last because it works on the
// item's new position.
void HOMItemState::MoveBy(const math::Vec2& delta) {
  if (!item || !item->Room) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return;
  }
  if (delta.x == 0.0f && delta.y == 0.0f) return;
  math::Vec2 low(-9999.0f, -9999.0f);
  math::Vec2 high(9999.0f, 9999.0f);
  auto intersect = [&](const math::Vec2& a, const math::Vec2& b) {
    low = {std::max(low.x, a.x), std::max(low.y, a.y)};
    high = {std::min(high.x, b.x), std::min(high.y, b.y)};
  };
  if (keepOnScreen) {
    // The visible screen, as a rectangle of the room.
    intersect(ItemRooms().ToRoomPoint(item->Room, {0.0f, 0.0f}), ItemRooms().ToRoomPoint(item->Room, {1.0f, 1.0f}));
  }
  math::Vec2 a, b;
  if (keepInRoom && ItemRooms().ScrollBounds(item->Room, a, b)) intersect(a, b);
  if (keepInParent && item->Parent) {
    const math::Vec2 p = item->Parent->GetWorldPosition(true);
    intersect(p, p + item->Parent->Size);
  }

  math::Vec2 position = item->GetWorldPosition(true) + delta;
  // The rotated rectangle's bounds, centred where the item's centre is.
  const math::Vec2 bounds = item->GetBounds();
  // Rotation turns the item about its centre, so the bounds share that centre while the position
  // stays the unrotated corner. Clamping the corner alone would let a turned item stick out.
  const math::Vec2 centre = position + item->Size * 0.5f;
  const math::Vec2 lo = centre - bounds * 0.5f;
  const math::Vec2 hi = centre + bounds * 0.5f;
  math::Vec2 correction;
  // With low.x at 0 and lo.x at -0.02 the correction is 0.02. An item larger than the area breaks
  // both limits, and then the low side wins.
  if (lo.x < low.x) correction.x = low.x - lo.x;
  else if (hi.x > high.x) correction.x = high.x - hi.x;
  if (lo.y < low.y) correction.y = low.y - lo.y;
  else if (hi.y > high.y) correction.y = high.y - hi.y;
  item->SetPosition(position + correction, true);

  if (hasVolume) {
    if (HOMLayout* layout = GetLayout()) layout->ConstrainToVolume(item, volumeIndex, false, nullptr);
  }
  // Read back from the item after the volume had its say, so the effect sits where the item really
  // ended up.
  if (dragEffect && !dragEffect->followMouse) dragEffect->position = item->GetWorldPosition(true);
}

float HOMItemState::ApplyRange(float angle) const {
  const float middle = (rotateMin + rotateMax) * 0.5f;
  if (angle >= rotateMin && angle <= rotateMax) {
    // Inverted, the span from rotateMin to rotateMax is the forbidden one, and an angle inside it
    // goes to the nearer end. With 30 and 90 the middle is 60: 70 becomes 90, 50 becomes 30, and
    // 60 itself goes to 30.
    if (!rotateInvert) return angle;
    return angle > middle ? rotateMax : rotateMin;
  }
  if (rotateInvert) return angle;
  const float opposite = Normalised(middle + 180.0f);
  return (angle < rotateMin || angle > opposite) ? rotateMin : rotateMax;
}

float HOMItemState::SnapToRotationSteps(float angle) const {
  if (!rotateInvert) {
    math::SnapToSteps(angle, rotateSteps, rotateMin, rotateMax);
    return angle;
  }
  // The steps run from max across 0 to min.
  const float shift = 360.0f - rotateMax;
  // Shifting makes the span that crosses 0 continuous, since the snapping needs a low and a high
  // end. With rotateMin 60 and rotateMax 300 the shift is 60 and the span becomes 0 to 120: 330
  // maps to 30 and 20 maps to 80. The result is shifted back afterwards.
  float v = Normalised(angle + shift);
  math::SnapToSteps(v, rotateSteps, 0.0f, rotateMin + shift);
  return Normalised(v - shift);
}

void HOMItemState::RotateDrag(const math::Vec2& target) {
  const math::Vec2 centre = item->GetWorldPosition(true) + item->Size * 0.5f;
  // DragUpdate was handed a corner position; taking both offsets off again gives the bare pointer,
  // which is what a direction needs.
  const math::Vec2 pointer = target - GetGrabOffset() - grabOffset;
  const float rotation = item->Rotation;
  const float pointerAngle = math::DirectionAngleScreen(centre, pointer);
  float wanted = Normalised(pointerAngle + grabAngle);

  if (std::fabs(rotateSpeed - 1.0f) > kAngleEpsilon && !SameAngle(wanted, rotation)) {
    const float d = math::AngleDiff(rotation, wanted);
    // The grab moves by the same amount as the dial. With rotation 100, wanted 110 and speed 0.5,
    // both change by -5: the dial goes to 105, and a pointer that rests then asks for 105 again
    // instead of creeping on.
    grabAngle += (rotateSpeed - 1.0f) * d;
    wanted = Normalised(wanted + (rotateSpeed - 1.0f) * d);
  }
  if (rotateDir != 0) {
    const float d = math::AngleDiff(rotation, wanted);
    const bool back = rotateDir > 0 ? (d < 0.0f && d > -180.0f) : (d > 0.0f && d < 180.0f);
    if (back) {
      // Refused: the grab follows the pointer so the dial does not jump
      // when it turns forward again.
      grabAngle = rotation - pointerAngle;
      return;
    }
  }
  // A range of 0 to 360 is the whole circle and means no limit.
  if (rotateMin > 0.0f || rotateMax < 360.0f) wanted = ApplyRange(wanted);
  // Steps apply during the drag only without rotateSnap; with it the dial turns freely and EndDrag
  // snaps it. The sound plays when a step is really left, not on each tick.
  if (!rotateSnap && rotateSteps > 1) {
    wanted = SnapToRotationSteps(wanted);
    if (!SameAngle(wanted, rotation) && !rotateSound.empty())
      HOMAudioManager::Instance().PlaySound(rotateSound, 1.0f);
  }
  wanted = Normalised(wanted);
  turnDirection += math::AngleDiff(rotation, wanted);
  if (turnDirection > 360.0f) turnDirection -= 360.0f;
  if (turnDirection < -360.0f) turnDirection += 360.0f;
  if (wanted == rotation) return;
  const float difference = wanted - rotation;
  item->SetRotation(wanted, false);
  Rotate(difference, false, info->linkRotation, info->linkRotatePos);
  AccumulateTurn(difference);
}

void HOMItemState::AccumulateTurn(float delta) {
  float magnitude = std::fabs(delta);
  // The raw difference jumps when the dial crosses 0: from 350 to 10 it is -340, and 360 - 340
  // gives the 20 degrees really turned.
  if (magnitude >= 180.0f) magnitude = 360.0f - magnitude;
  turnAccumulated += magnitude;
  if (!info || info->onDragRotate.empty()) return;
  // Both directions add up, so turning to and fro also reaches a full turn. One call adds at most
  // 180 degrees, so it cannot pass two thresholds and a single step of the count is enough.
  if (turnAccumulated >= static_cast<float>(turnsSignalled + 1) * 360.0f) {
    ++turnsSignalled;
    RunOnItem(std::string(info->onDragRotate));
  }
}

// Moves the item's centre along a curve of the layout toward the pointer, by a short step for each
// update. It chooses the path, aims a step at the goal, takes the curve point near that, and
// otherwise searches the samples around the present place.
void HOMItemState::PathDrag(const math::Vec2& target) {
  HOMLayout* layout = GetLayout();
  if (!layout) return;
  const math::Vec2 half = item->Size * 0.5f;
  const math::Vec2 goal = target + half;
  const math::Vec2 centre = item->GetWorldPosition(true) + half;
  const float reach = (half.x + half.y) * 0.5f;

  bool wasCurrent = currentPath != nullptr;
  if (!currentPath) {
    // currentPath is cleared at each grab and drag end, but firstPath stays, so a later drag
    // starts on the path found first and not on whichever is nearest then.
    currentPath = firstPath;
    if (!currentPath) firstPath = currentPath = layout->FindNearestPath(centre, reach);
  } else if (pathJump) {
    WaypointInfo* junction = layout->FindWaypointAt(centre, -1);
    std::vector<HOMLayout::Path*> paths;
    if (junction && currentPath->HasWaypoint(junction) && layout->GetPaths(junction, paths) > 1) {
      HOMLayout::Path* chosen = nullptr;
      for (HOMLayout::Path* path : paths) {
        if (!path->curve || path->curve->GetSampleCount() < 2) continue;
        // Before the curve's end: moving along it goes toward the goal.
        const int32_t count = path->curve->GetSampleCount();
        const float index = path->curve->FindNearestSample(goal, {1.0f, 1.0f}, 0, -1) * static_cast<float>(count);
        // FindNearestSample answers a fraction of the count. With 100 samples the last index is
        // 99, and 99 / 99 = 1 means this path has nothing left toward the goal. When several paths
        // pass, the last one in the list is taken.
        if (index / static_cast<float>(count - 1) < 1.0f - 1e-6f) chosen = path;
      }
      if (chosen && chosen != currentPath) {
        currentPath = chosen;
        // On a path just entered the distance along the curve says nothing yet, so the check below
        // is skipped and the item may hop onto it.
        wasCurrent = false;
      }
    }
  }
  if (!currentPath || !currentPath->curve) return;
  if (math::NearlyEqual2D(goal, centre)) return;

  math::SplineCache2D& curve = *currentPath->curve;
  const float step = std::min(reach, 0.05f);
  const math::Vec2 toGoal = goal - centre;
  const float distance = toGoal.Length();
  const math::Vec2 stepTarget = distance > step ? centre + toGoal * (step / distance) : goal;

  const int32_t count = curve.GetSampleCount();
  if (count < 1) return;
  // The floor keeps the division for the search window below from dividing by zero.
  const float spacing = std::max(curve.GetSampleSpacing(), 1e-6f);
  const int32_t centreIndex =
      static_cast<int32_t>(curve.FindNearestSample(centre, {1.0f, 1.0f}, 0, -1) * static_cast<float>(count) + 0.5f);
  math::Vec2 newCentre;
  bool found = curve.HitTest(stepTarget, step, &newCentre);
  if (found && wasCurrent) {
    const int32_t hitIndex = static_cast<int32_t>(
        curve.FindNearestSample(newCentre, {1.0f, 1.0f}, 0, -1) * static_cast<float>(count) + 0.5f);
    // A curve can pass close to itself. With a spacing of 0.02 and a step of 0.05, going from
    // sample 20 to 22 is 0.04 and passes, while 20 to 60 is 0.8 and is refused, so the item does
    // not leap across to another stretch.
    if (std::fabs(static_cast<float>(hitIndex - centreIndex)) * spacing > step) found = false;
  }
  if (!found) {
    // With a spacing of 0.02 and a step of 0.05 the window is 3 samples, so from index 20 the
    // search gets the bounds 17 and 24. The goal then only chooses among neighbours.
    const int32_t window = static_cast<int32_t>(std::ceil(step / spacing));
    const int32_t first = std::max(centreIndex - window, 0);
    const int32_t last = std::min(centreIndex + window + 1, count);
    const float at = curve.FindNearestSample(goal, {1.0f, 1.0f}, first, last) * static_cast<float>(count);
    newCentre = curve.GetSample(static_cast<int32_t>(at + 0.5f));
  }
  item->SetPosition(newCentre - half, true);
}

// ---- the end of a drag

bool HOMItemState::EndDrag(bool complete) {
  if (!item) return false;
  if (dragging) {
    if (currentPath && currentPath->curve && pathSnap) {
      const math::Vec2 centre = item->GetWorldPosition(true) + item->Size * 0.5f;
      if (WaypointInfo* waypoint = currentPath->FindNearestWaypoint(centre))
        item->SetPosition(waypoint->GetPlacement(item->Size), true);
    }
    currentPath = nullptr;
  }
  // An item that is not held has nothing more to end. A press that never became a drag gets past
  // this, loses its glow and slot, and leaves at the dragging test.
  if (!IsDragged()) return false;
  if (shake) shake->Start(nullptr);
  item->SetGlow(false, false, false, std::string());
  ReleaseSlot();
  if (!dragging) return false;

  if (rotateDrag && rotateSnap && rotateSteps > 1) {
    const float old = item->Rotation;
    const float snapped = SnapToRotationSteps(old);
    item->SetRotation(snapped, false);
    if (info) Rotate(snapped - old, false, info->linkRotation, info->linkRotatePos);
    if (!rotateSound.empty()) HOMAudioManager::Instance().PlaySound(rotateSound, 1.0f);
  }
  // Reached only for a drag that BeginDrag started, so savedLayer holds a value from this drag.
  RaiseForDrag(false);
  dragging = false;
  StopDragEffect(false);
  HOMItemRegistry::Instance().Fire(HOMItemRegistry::kDragEnd, item);

  if (complete && info) {
    // The lists may change the state: keep what they need first.
    const std::string done = info->onDragDone;
    const num::ParamSet volumeLists = info->onDragToVolumeDone;
    HOMItem* owner = item;
    RunOnItem(done);
    HOMLayout* layout = volumeLists.Count() > 0 ? GetLayout() : nullptr;
    if (layout) {
      const math::Vec2 centre = owner->GetWorldPosition(true) + owner->Size * 0.5f;
      const math::Vec2 half = owner->GetBounds() * 0.5f;
      std::vector<HOMLayout::Volume*> volumes;
      layout->FindVolumesForRect(centre - half, centre + half, volumes, -1, false);
      std::set<int32_t> numbers;
      for (const HOMLayout::Volume* volume : volumes) {
        // Volumes are numbered from 1, as DragConstrains "vol" and
        // CorrectVolume count them.
        const int32_t number = volume->Type + 1;
        // Several volumes can share a number; its list runs once. A Type of 0 looks up the list
        // named "1".
        if (!numbers.insert(number).second) continue;
        RunOnItem(volumeLists.GetString(std::to_string(number)));
      }
    }
    if (owner->Room && !owner->Deleted) owner->Room->DropRoomItem(owner);
  }
  item->SaveState();
  return true;
}

void HOMItemState::CancelDrag() {
  // The session goes first. TickDrag makes a new one later if the item can still be dragged.
  RemoveDragSession();
  if (!item || !IsDragged()) return;
  const bool started = dragging;
  EndDrag(false);
  // A press that never became a drag did not move the item, so there is nothing to put back.
  if (started) item->SetPosition(dragStart, true);
}

void HOMItemState::RaiseForDrag(bool on) {
  if (!floatWhileDragged || !item) return;
  if (on) {
    savedLayer = item->Layer;
    // Lower layer numbers lie in front here, so the item goes one below the lowest in the room:
    // from layer 40, with another item at 10, it goes to 9. The items must be sorted again after
    // the change.
    int32_t lowest = item->Layer;
    if (item->Room) {
      for (HOMItem* other : item->Room->GetItems().items)
        if (other) lowest = std::min(lowest, other->Layer);
    }
    if (lowest - 1 < savedLayer) {
      item->SetLayer(lowest - 1, false);
      if (item->Room) item->Room->SortItemsByLayer(false);
    }
    return;
  }
  if (stayOnTop || item->Layer == savedLayer) return;
  item->SetLayer(savedLayer, false);
  if (item->Room) item->Room->SortItemsByLayer(false);
}

// ---- shaking, effect, loop

void HOMItemState::UpdateShake(const math::Vec2& position) {
  if (!shake || !info) return;
  bool turned = false;
  const int32_t level = shake->Update(position, turned);
  if (turned && !shakeSound.empty()) HOMAudioManager::Instance().PlaySound(shakeSound, 1.0f);
  if (level <= 0) return;
  const std::string action = info->canShake.GetString("action");
  // Reset before the actions run, since they may change this state, and so that the next shake is
  // counted from here. The action was copied for the same reason.
  shake->Reset(&position);
  RunOnItem(action);
}

void HOMItemState::StartDragEffect() {
  if (dragEffectName.empty() || !item) return;
  // A finished effect is deleted so that a new one is made below; one that was merely stopped is
  // started again.
  if (dragEffect && dragEffect->finished) StopDragEffect(true);
  if (dragEffect) {
    dragEffect->Start();
    return;
  }
  const math::Vec2 size = effectAtCursor ? math::Vec2() : item->Size;
  dragEffect = HOMFxServices::Get().CreateItemEffect(dragEffectName, item->GetWorldPosition(true), size, item->Layer, item);
  if (!dragEffect) return;
  if (dragEffect->HasLimitedDuration()) {
    LOG(MSG_BADDATA) << "Only effects without limited duration can be used as drag effects!";
    delete dragEffect;
    dragEffect = nullptr;
    // Clearing the name keeps each later drag from creating and refusing the same effect again.
    dragEffectName.clear();
    return;
  }
  dragEffect->followMouse = effectAtCursor;
  dragEffect->Start();
}

void HOMItemState::StopDragEffect(bool destroy) {
  if (!dragEffect) return;
  dragEffect->Stop(true);
  if (!destroy) return;
  delete dragEffect;
  dragEffect = nullptr;
}

void HOMItemState::ReleaseLoop() {
  // The flag makes a second call do nothing, so the loop is taken off once for each time it was
  // playing.
  if (!loopPlaying) return;
  HOMAudioManager::Instance().RemoveActiveLoop(loopSound, item);
  loopPlaying = false;
}

void HOMItemState::DrawExtras(const math::Vec2& offset, float zoom) {
  if (dragEffect) dragEffect->Render(offset, zoom);
}

void HOMItemState::DrawDebug(const math::Vec2& offset, float zoom) {
  if (!item || !IsDragged()) return;
  if (HOMLayout* layout = GetLayout()) layout->RenderDebug(offset, zoom);
  std::vector<math::Vec2> points;
  item->GetWorldPoints(points);
  const float d = 0.003f;
  for (const math::Vec2& p : points) {
    const math::Vec2 at = (p - offset) * zoom;
    dd::DdMan::Instance().AddBox2D(at - math::Vec2(d, d), at + math::Vec2(d, d), 0xFFFF00FFu);
  }
}

// ---- volumes

bool HOMItemState::IsInVolume(int32_t n) const {
  HOMLayout* layout = GetLayout();
  if (!layout || !item) return false;
  const math::Vec2 a = item->GetWorldPosition(true);
  // Callers count volumes from 1 and the layout from 0, so n = 1 asks for type 0. The rectangle is
  // the unrotated one.
  return layout->IsRectInVolume(a, a + item->Size, n - 1);
}

bool HOMItemState::IsInCorrectVolume(bool defaultValue) const {
  if (!HasCorrectVolume() || !GetLayout()) return defaultValue;
  return IsInVolume(info->correctVolume);
}

}  // namespace hom
