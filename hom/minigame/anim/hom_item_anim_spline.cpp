/*
 * Keeps a list of movement records that Tick advances and the render calls draw. In the spline
 * kind AddItem opens a record as an open-ended wander, Advance and Extend keep it supplied with
 * waypoints, and MoveItem turns it into a trip with an end. The match kind has no wander: each
 * MoveItem makes new records that run on timers. Records refer to each other by raw partner
 * pointers, which stay valid while the list grows because each record has its own allocation;
 * Remove and the normal end of a trip clear such pointers before erasing.
 */
#include "hom/minigame/anim/hom_item_anim_spline.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "core/random.h"
#include "hom/data/item_anim_tables.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_layout.h"

namespace hom {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;

// Wandering and trips to a waypoint both place pieces through here, so they agree on where a piece
// sits at a given waypoint.
math::Vec2 PlaceOn(const WaypointInfo* waypoint, const HOMItem* item) {
  return AlignToWaypoint(waypoint->Alignment, waypoint->Pos, item->Size);
}

}  // namespace

// ---------------------------------------------------------------- spline_move

void HOMMinigameSplineAnim::Init() {
  // A null info is a normal state: every use of it below has a fallback, such as speed 0.05,
  // waypoint type -1, no links and no turning.
  SplineAnimData* table = SplineAnimData::Instance();
  info = table && !params.empty() ? table->Find(params) : nullptr;
}

// Speeds are curve distance per unit of dt: at the fallback 0.1 a trip of length 0.3 lasts about
// 3.
float HOMMinigameSplineAnim::FoundSpeed() const { return info ? info->foundSpeed : 0.1f; }

void HOMMinigameSplineAnim::PlayEffect(const char* suffix, HOMItem* item) {
  if (matchEffect && minigame && item) minigame->PlayItemEffect(suffix, item, item->GetWorldPosition(true));
}

// A piece on a trip in two legs owns two records, one running and one waiting. The running one
// must win, so inactive records are looked at only in the second pass.
HOMMinigameSplineAnim::SplineMoveRecord* HOMMinigameSplineAnim::RecordOf(const HOMItem* item) {
  for (auto& record : records)
    if (record->item == item && record->active) return record.get();
  for (auto& record : records)
    if (record->item == item) return record.get();
  return nullptr;
}

// Tests moving and not active, so a second leg that still waits for the first keeps the minigame
// busy. Wandering never does.
bool HOMMinigameSplineAnim::IsBusy() {
  for (const auto& record : records)
    if (record->moving) return true;
  return false;
}

bool HOMMinigameSplineAnim::AddItem(HOMItem* item, int32_t, void*) {
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  // An inactive record counts too: a piece that came to rest on a waypoint does not start to
  // wander again until its record is removed.
  if (!item || !layout || RecordOf(item)) return false;
  auto record = std::make_unique<SplineMoveRecord>();
  record->item = item;
  const int32_t type = info ? info->waypointType : -1;
  // Counting the nearest waypoint as visited makes it the last stop, so the first Extend cannot
  // choose it and, with links in use, must leave along one of its links.
  if (const WaypointInfo* here = layout->FindNearestWaypoint(item->GetCenter(true), type))
    record->visited.push_back(here);
  // The curve begins at the piece's own position rather than at the waypoint, so the piece does
  // not jump when the wander starts.
  record->curve.AddNode(item->GetWorldPosition(true));
  record->speed = info ? info->speed : 0.05f;
  record->turner = math::AngleFollower(180.0f, item->Rotation);
  records.push_back(std::move(record));
  return true;
}

// Drops all records of the piece, including a waiting second leg, and tells whether there were
// any; FinishItem and HideItem pass that answer on.
bool HOMMinigameSplineAnim::Remove(HOMItem* item) {
  if (!item) return false;
  bool removed = false;
  // Runs backwards so that an erase does not shift records still to be checked.
  for (size_t i = records.size(); i-- > 0;) {
    if (records[i]->item != item) continue;
    for (auto& other : records)
      if (other->partner == records[i].get()) other->partner = nullptr;
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  return removed;
}

// Picks a random next waypoint and appends it while keeping the distance already travelled. A
// false result during a wander can end it, see Advance.
bool HOMMinigameSplineAnim::Extend(SplineMoveRecord& record) {
  HOMLayout* layout = minigame ? minigame->GetLayout() : nullptr;
  if (!layout) return false;
  std::vector<WaypointInfo*> candidates;
  layout->GetWaypoints(candidates, info ? info->waypointType : -1, nullptr);
  const WaypointInfo* last = record.visited.empty() ? nullptr : record.visited.back();
  const bool useLinks = info && info->useLinks;
  // The waypoint the curve ends on is never a candidate, and with links in use neither is one
  // without a link from it.
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [&](const WaypointInfo* c) {
                                    return c == last || (useLinks && last && !layout->FindLink(last, c));
                                  }),
                   candidates.end());
  // Recently visited waypoints are dropped only while another candidate remains. If A, B and C
  // were all visited, C and B go and A stays, so the piece turns back rather than stops.
  for (size_t i = candidates.size(); i-- > 0 && candidates.size() > 1;)
    if (std::find(record.visited.begin(), record.visited.end(), candidates[i]) != record.visited.end())
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
  if (candidates.empty()) {
    if (useLinks && last) LOG(MSG_BADDATA) << "No path from " << last->UID << ". Add more links.";
    else LOG(MSG_BADDATA) << "Not enough waypoints for movement. Add more waypoints.";
    return false;
  }
  const WaypointInfo* next =
      candidates[static_cast<size_t>(num::CRandom::Next()) % candidates.size()];
  // Has to be read before distance changes, because it is start minus remaining. With 0.3
  // travelled and a new length of 0.95, remaining becomes 0.65 and the piece keeps its place on
  // the curve.
  const float travelled = record.Travelled();
  record.visited.push_back(next);
  record.curve.AddNode(PlaceOn(next, record.item));
  const float length = record.curve.GetLength();
  record.distance.start = length;
  record.distance.remaining = length - travelled;
  // The travelled distance must lie between zero and the new length, otherwise the piece would be
  // off its curve.
  if (record.distance.remaining < 0.0f || record.distance.remaining > length) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return false;
  }
  return true;
}

// A wander first gets its curve topped up and its passed nodes trimmed; a trip has a fixed curve.
// A trip ends on the call after the one that overshoots, so Tick gets one frame to put the piece
// exactly on the end point.
bool HOMMinigameSplineAnim::Advance(SplineMoveRecord& record, float d) {
  if (!record.moving) {
    // Failing to reach four nodes is tolerated as long as two remain, the least that makes a path.
    while (record.curve.GetNodeCount() < 4)
      if (!Extend(record)) break;
  } else if (record.distance.remaining < 0.0f) {
    return false;
  }
  if (record.curve.GetNodeCount() < 2) return false;
  // Bounded: each round drops a node the piece has passed.
  for (int guard = 0; !record.moving && guard < kCurveNodes; ++guard) {
    // Segments count from 0. On a curve of four nodes, index 2 is the last segment: dropping the
    // first node puts the piece in segment 1, and the added node gives it a segment ahead again.
    if (record.curve.GetSegmentIndex(record.Travelled(), math::Spline2D::kByDistance) <= 1) break;
    record.curve.RemoveNode(0);
    // The visited list shrinks along with the curve, so waypoints left behind become free to be
    // chosen again.
    if (!record.visited.empty()) record.visited.erase(record.visited.begin());
    // Lowering start by the dropped length also lowers the travelled distance, as remaining is
    // untouched. With length 1.0 and remaining 0.4, a cut to 0.7 changes travelled from 0.6 to
    // 0.3. Extend relies on this being done first.
    record.distance.start = record.curve.GetLength();
    if (!Extend(record)) return false;
  }
  record.distance.remaining -= d;
  return true;
}

void HOMMinigameSplineAnim::Tick(float dt) {
  for (size_t i = 0; i < records.size();) {
    SplineMoveRecord& record = *records[i];
    HOMItem* item = record.item;
    if (record.moving) item->Tick(dt);
    if (!record.active) {
      ++i;
      continue;
    }
    const float step = dt * record.speed;
    if (Advance(record, step)) {
      // The step may have carried a trip past its end, so the distance is held within the curve.
      const float travelled = std::clamp(record.Travelled(), 0.0f, record.distance.start);
      const math::Vec2 point = record.curve.GetPoint(travelled, math::Spline2D::kByDistance);
      item->SetPosition(point, true);
      if (record.moving && info && info->foundRotationCount != 0) {
        const float progress = record.distance.start > 0.0f ? travelled / record.distance.start : 1.0f;
        // Counts in whole turns and keeps the fraction. Two turns from a base of 90 degrees give
        // 0.5 * 2 + 0.25 = 1.25 halfway, which is 90 degrees; at the end a whole number of turns
        // is back at the base.
        const float r = progress * static_cast<float>(info->foundRotationCount) + record.rotationBase / 360.0f;
        float degrees = (r - std::floor(r)) * 360.0f;
        if (degrees < 0.0f) degrees += 360.0f;
        item->SetRotation(degrees, false);
      } else if (!record.moving && info && info->rotate) {
        // The heading comes from the point one step further on, and the turner follows it
        // gradually instead of snapping.
        const math::Vec2 ahead = record.curve.GetPoint(std::min(travelled + step, record.distance.start),
                                                       math::Spline2D::kByDistance);
        const math::Vec2 d = ahead - point;
        // With no distance between the points there is no direction, so the old target stays.
        if (d.x != 0.0f || d.y != 0.0f) record.turner.SetTarget(std::atan2(d.y, d.x) * kRadiansToDegrees);
        record.turner.speed = 180.0f;
        record.turner.Tick(dt);
        item->SetRotation(record.turner.current, false);
      }
      ++i;
      continue;
    }
    if (record.moving) {
      // Starts the waiting second leg, which spins on from the angle reached here.
      if (record.partner) {
        record.partner->active = 1;
        record.partner->rotationBase = item->Rotation;
      }
      if (record.playMatch) PlayEffect("_onmatch", item);
    }
    record.active = 0;
    if (record.removeWhenDone) {
      // Clear pointers to this record before it is freed. The index is not advanced afterwards,
      // since the next record has moved into this slot.
      for (auto& other : records)
        if (other->partner == &record) other->partner = nullptr;
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // A record that ends and stays (a move onto a waypoint) no longer
    // keeps the minigame busy.
    record.moving = 0;
    ++i;
  }
}

// Reroutes the piece's wander record: to the midpoint with slotItem and on to the waypoint if
// there is one, straight to the waypoint, or to x, y. Returns false for a piece without a record.
bool HOMMinigameSplineAnim::MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem,
                                     const WaypointInfo* waypoint) {
  SplineMoveRecord* record = RecordOf(item);
  if (!item || !record) return false;
  SplineMoveRecord* partnerRecord = slotItem ? RecordOf(slotItem) : nullptr;
  std::unique_ptr<SplineMoveRecord> onward;
  PlayEffect("_onbegin", item);
  const math::Vec2 from = item->GetWorldPosition(true);
  record->curve.Clear();
  record->curve.AddNode(from);
  record->visited.clear();
  if (slotItem) {
    // Halfway between the two pieces: from (0.2, 0.4) and (0.6, 0.4) both head for (0.4, 0.4),
    // equally far at equal speed, so they arrive together.
    const math::Vec2 mid = (from + slotItem->GetWorldPosition(true)) * 0.5f;
    record->curve.AddNode(mid);
    if (waypoint) {
      onward = std::make_unique<SplineMoveRecord>();
      onward->item = item;
      onward->curve.AddNode(mid);
      onward->curve.AddNode(PlaceOn(waypoint, item));
      onward->distance = math::Counter(onward->curve.GetLength(), onward->curve.GetLength());
      onward->speed = FoundSpeed();
      onward->moving = 1;
      // Waits inactive, neither advanced nor drawn, until the first leg ends and activates it
      // through partner.
      onward->active = 0;
      onward->removeWhenDone = 0;
      record->partner = onward.get();
    }
  } else if (waypoint) {
    record->curve.AddNode(PlaceOn(waypoint, item));
    // The record outlives the arrival, so the piece still belongs to this animation while it rests
    // on the waypoint.
    record->removeWhenDone = 0;
  } else {
    record->curve.AddNode({x, y});
  }
  const float length = record->curve.GetLength();
  record->distance = math::Counter(length, length);
  item->SetVisible(true);
  record->speed = FoundSpeed();
  record->moving = 1;
  record->active = 1;
  record->rotationBase = item->Rotation;
  // A slot piece without a record stays where it is, and only the first piece travels to the
  // midpoint.
  if (partnerRecord && slotItem) {
    PlayEffect("_onbegin", slotItem);
    const math::Vec2 mid = (from + slotItem->GetWorldPosition(true)) * 0.5f;
    partnerRecord->curve.Clear();
    partnerRecord->curve.AddNode(slotItem->GetWorldPosition(true));
    partnerRecord->curve.AddNode(mid);
    partnerRecord->visited.clear();
    const float partnerLength = partnerRecord->curve.GetLength();
    partnerRecord->distance = math::Counter(partnerLength, partnerLength);
    slotItem->SetVisible(true);
    partnerRecord->speed = FoundSpeed();
    // Set on the slot piece's record alone, so a pair plays its match effect once.
    partnerRecord->playMatch = 1;
    partnerRecord->moving = 1;
    partnerRecord->active = 1;
    partnerRecord->rotationBase = slotItem->Rotation;
  }
  // Added last because the vector may reallocate; the record pointers used above point at the
  // records themselves and are not affected.
  if (onward) records.push_back(std::move(onward));
  return true;
}

// Together with Render this draws each active record in exactly one of the two passes: wandering
// pieces here and trips there, or all of them there when renderOverFX is set.
void HOMMinigameSplineAnim::RenderBack(const math::Vec2& offset, float scale) {
  if (info && info->renderOverFX) return;
  for (const auto& record : records)
    if (record->active && !record->moving) record->item->Draw(record->item->Position, offset, scale);
}

void HOMMinigameSplineAnim::Render(const math::Vec2& offset, float scale) {
  const bool all = info && info->renderOverFX;
  for (const auto& record : records)
    if (record->active && (all || record->moving)) record->item->Draw(record->item->Position, offset, scale);
}

void HOMMinigameSplineAnim::RenderOverlay(const math::Vec2&, float) {
  for (const auto& record : records) record->curve.Draw();
}

// ---------------------------------------------------------------- match_move

bool HOMMinigameItemAnimMatch::IsBusy() {
  for (const auto& record : records)
    if (record->active) return true;
  return false;
}

// Needs item and from to be filled in already. With the match effect off it does nothing and
// followEffect stays null.
void HOMMinigameItemAnimMatch::Begin(MatchMoveRecord& record) {
  if (!matchEffect || !minigame) return;
  HOMItem* item = record.item;
  minigame->PlayItemEffect("_onbegin", item, record.from);
  const math::Vec2 home = item->GetWorldPosition(true);
  // The piece stands at the start point only while the follow effect is created from its position,
  // and is then put back.
  item->SetPositionQuiet(record.from, true);
  record.followEffect = HOMEffectFactory::Instance().CreateByName(minigame->GetName() + "_onfollow",
                                                                  item->GetWorldPosition(true), item->Size, true, 0,
                                                                  item, nullptr);
  if (record.followEffect) record.followEffect->followOwner = true;
  item->SetPositionQuiet(home, true);
}

bool HOMMinigameItemAnimMatch::MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem,
                                        const WaypointInfo* waypoint) {
  if (!item) return false;
  // Existing records of the piece are not looked up, so it may own several, for example one left
  // from an earlier move to a waypoint.
  auto first = std::make_unique<MatchMoveRecord>();
  first->item = item;
  first->from = item->GetWorldPosition(true);
  first->rotFrom = item->Rotation;
  Begin(*first);
  std::unique_ptr<MatchMoveRecord> second;
  if (slotItem) {
    second = std::make_unique<MatchMoveRecord>();
    second->item = slotItem;
    second->from = slotItem->GetWorldPosition(true);
    first->to = second->to = (first->from + second->from) * 0.5f;
    // Equal angles leave the slot piece with just its full spin, while the first piece also turns
    // to rotTo, which is 0 unless a waypoint sets it.
    second->rotFrom = second->rotTo = slotItem->Rotation;
    slotItem->SetVisible(true);
    second->playMatch = 1;
    second->removeWhenDone = 1;
    Begin(*second);
    first->partner = second.get();
  } else if (waypoint) {
    first->to = AlignToWaypoint(waypoint->Alignment, waypoint->Pos, item->Size);
    first->rotTo = waypoint->Rot;
    first->removeWhenDone = 0;
  } else {
    first->to = {x, y};
  }
  for (MatchMoveRecord* record : {first.get(), second.get()}) {
    if (!record) continue;
    const math::Vec2 d = record->to - record->from;
    // Time is twice the distance, so 0.25 takes 0.5. Both pieces of a pair cover the same half of
    // the gap and finish together.
    record->timer.Start(2.0f * std::sqrt(d.x * d.x + d.y * d.y));
  }
  records.push_back(std::move(first));
  if (second) records.push_back(std::move(second));
  return true;
}

void HOMMinigameItemAnimMatch::Tick(float dt) {
  for (size_t i = 0; i < records.size();) {
    MatchMoveRecord& record = *records[i];
    if (!record.active) {
      ++i;
      continue;
    }
    HOMItem* item = record.item;
    if (!item) {
      LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    record.timer.Tick(dt);
    if (!record.timer.IsExpired()) {
      const float t = record.timer.GetProgress();
      item->SetPosition(record.from + (record.to - record.from) * t, true);
      // Blends from rotFrom to rotTo and adds the spins on top. From 90 to 0 with one spin,
      // halfway gives 90 - 45 + 180 = 225 degrees.
      item->SetRotation(record.rotFrom + t * (record.rotTo - record.rotFrom) + t * static_cast<float>(record.spins) * 360.0f,
                        false);
      ++i;
      continue;
    }
    HOMEffectFactory& effects = HOMEffectFactory::Instance();
    // The record does not own the effect, which may be gone by now, so the factory is asked before
    // the pointer is used.
    if (record.followEffect && effects.Contains(record.followEffect)) record.followEffect->Expire();
    record.followEffect = nullptr;
    if (record.partner) record.partner->active = 1;
    if (matchEffect && record.playMatch && minigame)
      minigame->PlayItemEffect("_onmatch", item, item->GetWorldPosition(true));
    record.active = 0;
    // A move to a waypoint keeps its record, inactive, until Remove or Stop drops it.
    if (record.removeWhenDone) {
      for (auto& other : records)
        if (other->partner == &record) other->partner = nullptr;
      records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void HOMMinigameItemAnimMatch::Render(const math::Vec2& offset, float scale) {
  for (const auto& record : records)
    if (record->active && record->item) record->item->Draw(record->item->Position, offset, scale);
}

bool HOMMinigameItemAnimMatch::Remove(HOMItem* item) {
  if (!item) return false;
  bool removed = false;
  // Goes through the whole list, since one piece can have more than one record here.
  for (size_t i = records.size(); i-- > 0;) {
    if (records[i]->item != item) continue;
    for (auto& other : records)
      if (other->partner == records[i].get()) other->partner = nullptr;
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
    removed = true;
  }
  return removed;
}

namespace item_anim_spline {
// The spline kind has no table entry until Init runs, and works with its fallbacks until then.
HOMMinigameItemAnim* CreateSpline(HOMMinigameBase* m) { return new HOMMinigameSplineAnim(m); }
HOMMinigameItemAnim* CreateMatch(HOMMinigameBase* m) { return new HOMMinigameItemAnimMatch(m); }
}  // namespace item_anim_spline

}  // namespace hom
