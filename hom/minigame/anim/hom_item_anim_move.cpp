/*
 * Steers each piece along a path of points held in its own record, turning its heading gradually
 * so that it moves in curves. A wandering record reaches its point, pauses, then takes another
 * waypoint from the shared free list; a waypoint held by a record is off that list until given
 * back. A match switches the record to a fixed path and adds a second record for the partner, and
 * from then on the animation draws both itself. Init has to fill the free list before ticks can
 * send anything wandering, and records end through removal or Stop, not on arrival.
 */
#include "hom/minigame/anim/hom_item_anim_move.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/random.h"
#include "hom/data/presentation_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

void SetWanderHidden(HOMItem* item, bool hidden) {
  if (!item) return;
  // The flag alone is not enough; the visibility has to be updated after each change of it.
  item->TempInvisible = hidden;
  item->UpdateVisibility(true);
}

float WanderDistanceSq(const math::Vec2& a, const math::Vec2& b) {
  const math::Vec2 d = b - a;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

HOMMinigameItemAnim* HOMMinigameItemAnimMove::Create(HOMMinigameBase* minigame) {
  return new HOMMinigameItemAnimMove(minigame);
}

void HOMMinigameItemAnimMove::Init() {
  // Without a tuning record the defaults stay: 0.1 for wandering, 0.6 after a match and 90 degrees
  // per second for turning.
  if (!params.empty()) {
    info = ItemAnimData::Instance()->Find(params);
    if (info) {
      wanderSpeed = info->randomMoveSpeed;
      turnSpeed = info->rotationSpeed;
      moveSpeed = info->moveToFoundSlotSpeed;
      noFacing = info->disableFacing ? 1 : 0;
    }
  }
  freeWaypoints.clear();
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  if (!layout && minigame && minigame->GetRoom()) layout = minigame->GetRoom()->GetLayout();
  if (!layout) {
    LOG(MSG_BADDATA) << "Cannot animate movement, no valid layout for minigame "
                     << (minigame ? minigame->GetName() : std::string());
    return;
  }
  std::vector<WaypointInfo*> waypoints;
  layout->GetWaypoints(waypoints, -1, nullptr);
  freeWaypoints.assign(waypoints.begin(), waypoints.end());
}

void HOMMinigameItemAnimMove::Stop() {
  records.clear();
  freeWaypoints.clear();
}

HOMMinigameItemAnimMove::WanderRecord* HOMMinigameItemAnimMove::FindRecord(const HOMItem* item) {
  for (const auto& record : records)
    if (record->item == item) return record.get();
  return nullptr;
}

bool HOMMinigameItemAnimMove::AddItem(HOMItem* item, int32_t, void*) {
  // An item is recorded once by this route; a repeated add keeps the running path and heading.
  if (item && FindRecord(item)) return true;
  if (item) {
    auto record = std::make_unique<WanderRecord>();
    record->item = item;
    record->position = item->GetWorldPosition(true);
    record->heading = math::AngleFollower(turnSpeed, 0.0f);
    record->speed = wanderSpeed;
    records.push_back(std::move(record));
  }
  // False comes back only when the tuning record turns off processOnStart. The item has its record
  // by then all the same, so it can still wander and be matched.
  return !(info && !info->processOnStart);
}

void HOMMinigameItemAnimMove::SetItems(const std::vector<HOMItem*>& items) {
  for (HOMItem* item : items) AddItem(item, 0, nullptr);
}

bool HOMMinigameItemAnimMove::FinishItem(HOMItem* item, int32_t, void*) {
  RemoveItem(item);
  return true;
}

bool HOMMinigameItemAnimMove::ShowItem(HOMItem* item, int32_t flag) {
  if (item) AddItem(item, flag, nullptr);
  return false;
}

bool HOMMinigameItemAnimMove::HideItem(HOMItem* item, int32_t) {
  if (!item) return true;
  // Pieces of the kFamilyHO family do not get the action here; for them only the record ends.
  if (!minigame || minigame->GetFamilyCode() != HOMMinigameBase::kFamilyHO) item->RunActions("HIDE_ITEM");
  RemoveItem(item);
  return true;
}

void HOMMinigameItemAnimMove::ForgetItem(HOMItem* item, int32_t) { RemoveItem(item); }

void HOMMinigameItemAnimMove::RemoveItem(HOMItem* item) {
  // A matched partner has two records, its wandering one and the one that
  // carries it to the meeting: both end, or the one left would go on
  // moving an item the minigame deletes once it is forgotten.
  for (size_t i = records.size(); i-- > 0;) {
    if (records[i]->item != item) continue;
    // A waypoint not returned here could never be chosen again by another piece.
    if (records[i]->waypoint) freeWaypoints.push_back(records[i]->waypoint);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool HOMMinigameItemAnimMove::MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem,
                                       const WaypointInfo* waypoint) {
  if (!item) return false;
  // With processOnMove off, matches are not animated: both pieces stop wandering and the caller
  // gets false.
  if (info && !info->processOnMove) {
    RemoveItem(item);
    if (slotItem) RemoveItem(slotItem);
    return false;
  }
  WanderRecord* record = FindRecord(item);
  if (!record) return false;
  record->path.clear();
  const math::Vec2 target{x, y};
  if (slotItem) {
    // The meeting point is halfway between the piece's present place and the partner's: from (0.2,
    // 0.4) to (0.6, 0.4) it is (0.4, 0.4).
    const math::Vec2 meeting = (item->GetWorldPosition(true) + target) * 0.5f;
    record->path.push_back(meeting);
    // The hold runs from the moment of the match, not from arrival. A trip of 0.3 seconds leaves
    // about 0.2 seconds of standing together; one longer than kMatchHold leaves none.
    record->holdTimer.Start(kMatchHold);
    auto partner = std::make_unique<WanderRecord>();
    partner->item = slotItem;
    partner->position = target;
    partner->path.push_back(meeting);
    partner->heading = math::AngleFollower(kMatchTurnSpeed, 0.0f);
    partner->wander = 0;
    partner->arrived = 0;
    partner->drawnByAnim = 1;
    partner->finishOnArrival = 1;
    partner->speed = moveSpeed;
    partner->holdTimer.Start(kMatchHold);
    // The partner is drawn by the animation while it travels.
    SetWanderHidden(slotItem, true);
    records.push_back(std::move(partner));
    // The push may have moved the records; the pointers inside stay valid.
  }
  // The piece no longer heads for its wandering waypoint, so others may have it at once.
  if (record->waypoint) {
    freeWaypoints.push_back(record->waypoint);
    record->waypoint = nullptr;
  }
  record->heading.speed = kMatchTurnSpeed;
  record->wander = 0;
  if (waypoint)
    record->path.push_back(AlignToWaypoint(waypoint->Alignment, waypoint->GetPosition(), item->Size));
  else
    record->finishOnArrival = 1;
  // A piece pausing at its waypoint counts as arrived; left so, its next
  // tick would drop the meeting point unvisited and the pair would never
  // meet.
  if (!record->path.empty()) record->arrived = 0;
  SetWanderHidden(item, true);
  record->drawnByAnim = 1;
  record->speed = moveSpeed;
  // Only this record carries the pending effect, not the partner's, so a pair plays it once.
  record->matchPending =
      (matchEffect && minigame && minigame->GetFamilyCode() == HOMMinigameBase::kFamilyCollection) ? 1 : 0;
  // Set here as well as in TickRecord, so that IsBusy already reports the move before the next
  // tick.
  busy = 1;
  return true;
}

void HOMMinigameItemAnimMove::ChooseWaypoint(WanderRecord& record) {
  std::vector<size_t> candidates;
  // The limit is a squared distance: 0.025 means waypoints nearer than about 0.158 are passed
  // over.
  for (size_t i = 0; i < freeWaypoints.size(); ++i)
    if (WanderDistanceSq(freeWaypoints[i]->GetPlacement(record.item->Size), record.position) > kMinWaypointDistanceSq)
      candidates.push_back(i);
  // With nothing far enough away the piece stays put, and as its pause has run out it tries again
  // next tick.
  if (candidates.empty()) return;
  const size_t pick = candidates[num::Random::Global().Next() % candidates.size()];
  const WaypointInfo* chosen = freeWaypoints[pick];
  // The old waypoint goes back only after the pick, so a piece cannot choose the one it is
  // leaving.
  if (record.waypoint) freeWaypoints.push_back(record.waypoint);
  freeWaypoints.erase(std::find(freeWaypoints.begin(), freeWaypoints.end(), chosen));
  record.waypoint = chosen;
  record.path.push_back(chosen->GetPlacement(record.item->Size));
  record.arrived = 0;
}

void HOMMinigameItemAnimMove::TickRecord(WanderRecord& record, float dt) {
  record.holdTimer.Tick(dt);
  // Arrival is handled a tick or more after it happens, once the hold is over. Then the reached
  // point is dropped, and either the next point, the end of the move or a new waypoint follows.
  if (record.arrived && record.holdTimer.IsExpired()) {
    if (record.matchPending) {
      record.matchPending = 0;
      if (minigame) minigame->PlayItemEffect("_onmatch", record.item, record.position);
    }
    if (!record.path.empty()) {
      record.path.erase(record.path.begin());
      if (!record.path.empty()) record.arrived = 0;
    }
    if (record.path.empty() && !record.wander && record.finishOnArrival) {
      record.drawnByAnim = 0;
      SetWanderHidden(record.item, true);
      // The record is kept after the end, so this branch runs again on later ticks; the test keeps
      // SetVisible from being repeated.
      if (record.item->Visible) record.item->SetVisible(false);
    } else if (record.path.empty() && record.wander) {
      record.pauseTimer.Tick(dt);
      if (record.pauseTimer.IsExpired()) ChooseWaypoint(record);
    }
  }
  if (!record.path.empty() && !record.arrived) {
    float step = dt * record.speed;
    // A piece under the mouse stops moving but still turns towards its target. With a step of zero
    // the arrival test below cannot succeed either.
    if (info && info->hoverMouse && record.item->HitTest(input::Mouse::Instance().GetPosition(0))) step = 0.0f;
    const math::Vec2 front = record.path.front();
    // The point counts as reached when it is nearer than one step, which prevents overshooting: at
    // speed 0.6 and a dt of 0.1 the step is 0.06, so 0.05 away is close enough.
    if (WanderDistanceSq(record.position, front) < step * step) {
      record.arrived = 1;
      record.position = front;
      if (info && info->hoverTime > 0.0f && record.wander && record.path.size() == 1)
        record.pauseTimer.Start(info->hoverTime);
    } else {
      if (!noFacing) record.item->SetRotation(record.heading.current, false);
      // The movement follows the current heading, not the direct line to the point; the new target
      // angle is only approached in the Tick below.
      record.position += math::AngleToVector(record.heading.current) * step;
      record.item->SetPosition(record.position, true);
      record.heading.SetTarget(math::DirectionAngle(record.position, front));
    }
    record.heading.Tick(dt);
  }
  // Wandering never makes the animation busy; only a matched piece with points left does.
  if (!record.path.empty() && !record.wander) busy = 1;
}

void HOMMinigameItemAnimMove::Tick(float dt) {
  busy = 0;
  // With processOnStart off, a single busy item holds back all records for this tick.
  if (info && !info->processOnStart && minigame) {
    for (const auto& record : records)
      if (minigame->IsItemBusy(record->item, 1)) return;
  }
  // Index-based: nothing here adds or drops records, but the effect a
  // match plays may call back into the minigame.
  for (size_t i = 0; i < records.size(); ++i) TickRecord(*records[i], dt);
}

void HOMMinigameItemAnimMove::Render(const math::Vec2& offset, float scale) {
  for (const auto& record : records) {
    if (!record->drawnByAnim) continue;
    // The item stays hidden outside this call, so it appears only where the record places it.
    SetWanderHidden(record->item, false);
    record->item->Draw(record->position, offset, scale);
    SetWanderHidden(record->item, true);
  }
}

}  // namespace hom
