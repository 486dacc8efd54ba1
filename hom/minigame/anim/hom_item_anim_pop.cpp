/*
 * Runs two independent animations that own lists of pending work per item and advance them in
 * Tick. The pop animation keeps one timed record per piece and derives scale and rotation from the
 * timer's progress. The rotate animation keeps a queue of turns per piece, works only on the front
 * one and fires its event once the queue has emptied. Both walk their lists backwards, because
 * finished entries are erased on the way. Before the minigame has started, pops wait and turns are
 * applied at once.
 */
#include "hom/minigame/anim/hom_item_anim_pop.h"

#include <cmath>
#include <cstdlib>

#include "core/param_set.h"
#include "gfx/screen_vertex.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/play/item/hom_item.h"

namespace hom {

namespace {

constexpr float kDegreesToRadians = 0.01745f;

// The result lies between 0 and 360, both included: -90 becomes 270, 810 becomes 90, and 360 stays
// 360.
float Wrap360(float degrees) {
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees > 360.0f) degrees -= 360.0f;
  return degrees;
}

math::Vec2 Turned(math::Vec2 v, float radians) {
  RotateScreenVector(v, radians);
  return v;
}

}  // namespace

// ---------------------------------------------------------------- popanim

void HOMMinigamePopAnim::Init() {
  if (params.empty()) return;
  const num::ParamSet set(params);
  time = set.GetFloat("time", 0.5f);
  popTime = set.GetFloat("pop", 0.2f);
  spin = set.GetInt("spin", 0);
  startEnabled = !set.HasFlag("nostart");
}

bool HOMMinigamePopAnim::IsItemBusy(HOMItem* item, int32_t) {
  if (!item) return false;
  for (const auto& pop : pops)
    if (pop->item == item) return true;
  return false;
}

void HOMMinigamePopAnim::ForgetItem(HOMItem* item, int32_t) {
  for (auto it = pops.begin(); it != pops.end(); ++it)
    if ((*it)->item == item) {
      pops.erase(it);
      return;
    }
}

void HOMMinigamePopAnim::StartPop(HOMItem* item, bool appearing) {
  // Dropping an older record first keeps at most one per item, which is why ForgetItem can return
  // at the first match. A piece taken while still growing simply starts shrinking.
  ForgetItem(item, 0);
  auto pop = std::make_unique<PopRecord>();
  pop->item = item;
  pop->baseRotation = item->Rotation;
  pop->timer.Start(time);
  pop->appearing = appearing ? 1 : 0;
  pops.push_back(std::move(pop));
}

bool HOMMinigamePopAnim::Appear(HOMItem* item) {
  if (!item) return false;
  // With "nostart", false tells the caller that no animation was begun for this piece.
  if (starting && !startEnabled) return false;
  StartPop(item, true);
  return true;
}

bool HOMMinigamePopAnim::AddItem(HOMItem* item, int32_t, void*) { return Appear(item); }
bool HOMMinigamePopAnim::ShowItem(HOMItem* item, int32_t) { return Appear(item); }

bool HOMMinigamePopAnim::FinishItem(HOMItem* item, int32_t, void*) {
  // Cleared even for a null item: from the first removal on, "nostart" no longer holds back
  // appearances.
  starting = false;
  if (!item) return false;
  StartPop(item, false);
  return true;
}

bool HOMMinigamePopAnim::HideItem(HOMItem* item, int32_t flag) { return FinishItem(item, flag, nullptr); }

void HOMMinigamePopAnim::Tick(float dt) {
  if (!started) return;
  for (size_t i = pops.size(); i-- > 0;) {
    PopRecord& pop = *pops[i];
    HOMItem* item = pop.item;
    pop.timer.Tick(dt);
    const float p = pop.timer.GetProgress();
    if (!pop.timer.IsExpired()) {
      float scale;
      float rotation;
      // Growing: with spin 2, a quarter of the way in gives scale 0.25 and half a turn, 180
      // degrees, on top of the base rotation.
      if (pop.appearing && !pop.inPopPhase) {
        scale = p;
        rotation = p * 360.0f * static_cast<float>(spin);
      } else if (pop.appearing) {
        // The bounce rises and falls in a straight line: d is 0.5 at a quarter, giving scale
        // 1.125, peaks at 1.25 halfway and is back to 1 at the end.
        const float d = p < 0.5f ? 2.0f * p : 2.0f * (1.0f - p);
        scale = 1.0f + 0.25f * d;
        rotation = 0.0f;
      } else {
        scale = 1.0f - p;
        rotation = -p * 360.0f * static_cast<float>(spin);
      }
      item->Scale = scale;
      item->SetRotation(Wrap360(rotation + pop.baseRotation), false);
      continue;
    }
    // Restores the exact starting angle, since the last spinning frame may have stopped short of a
    // whole turn.
    item->SetRotation(pop.baseRotation, false);
    if (pop.appearing) {
      item->Scale = 1.0f;
      // The same record goes on into the bounce with a new timer, so the piece stays busy through
      // both phases. A popTime of zero skips the bounce.
      if (!pop.inPopPhase && popTime > 0.0f) {
        pop.inPopPhase = 1;
        pop.timer.Start(popTime);
        continue;
      }
    } else {
      item->TempInvisible = true;
      item->UpdateVisibility(true);
    }
    pops.erase(pops.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void HOMMinigamePopAnim::Flush() {
  for (auto& pop : pops) pop->timer.remaining = -1.0f;
  Tick(0.0f);
}

// ---------------------------------------------------------------- rotate

void HOMMinigameRotateAnim::Init() {
  if (params.empty()) return;
  const num::ParamSet set(params);
  turnSpeed = set.GetFloat("TurnSpeed", -1.0f);
  delayConstrain = set.HasFlag("DelayConstrain");
}

HOMMinigameRotateAnim::ItemQueue* HOMMinigameRotateAnim::QueueOf(HOMItem* item) {
  for (auto& queue : queues)
    if (queue->item == item) return queue.get();
  return nullptr;
}

bool HOMMinigameRotateAnim::IsItemBusy(HOMItem* item, int32_t kind) {
  // Kinds 0 and 2 are never held up by a turn; other kinds wait until the item's queue is empty.
  if (!item || kind == 0 || kind == 2) return false;
  ItemQueue* queue = QueueOf(item);
  return queue && !queue->steps.empty();
}

num::NotifyEventBase* HOMMinigameRotateAnim::GetEvent(const char* key) {
  return key && std::string_view(key) == "1" ? &rotateEvent : nullptr;
}

bool HOMMinigameRotateAnim::RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag,
                                       void*) {
  if (!item) return false;
  // Before the start there is nothing to show, so the piece takes its final angle directly, with
  // no queue and no event.
  if (!started) {
    item->SetRotation(toAngle, false);
    return true;
  }
  ItemQueue* queue = QueueOf(item);
  if (!queue) {
    queues.push_back(std::make_unique<ItemQueue>());
    queue = queues.back().get();
    queue->item = item;
  }
  auto step = std::make_unique<TurnStep>();
  step->startAngle = fromAngle;
  step->turner = math::AngleFollower(180.0f, fromAngle);
  step->turner.SetTarget(toAngle);
  // A TurnSpeed of 1 or less, including the default -1, means 360 degrees per second.
  step->turner.speed = turnSpeed > 1.0f ? turnSpeed : 360.0f;
  // The offset from pivot to centre is stored with the item's present rotation taken out. A queued
  // turn may begin at another angle, known only later; Tick turns the offset to that angle when
  // the step begins.
  step->pivotOffset = Turned(item->GetCenter(true) - point, item->Rotation * kDegreesToRadians);
  step->flag = flag;
  queue->steps.push_back(std::move(step));
  return true;
}

void HOMMinigameRotateAnim::Clamp(HOMItem* item) {
  if (minigame) minigame->ClampItemToArea(item);
}

void HOMMinigameRotateAnim::Tick(float dt) {
  for (size_t q = queues.size(); q-- > 0;) {
    ItemQueue& queue = *queues[q];
    HOMItem* item = queue.item;
    if (queue.steps.empty() || !item) {
      queues.erase(queues.begin() + static_cast<std::ptrdiff_t>(q));
      continue;
    }
    TurnStep& step = *queue.steps.front();
    if (!step.begun) {
      step.pivotOffset = Turned(step.pivotOffset, -step.startAngle * kDegreesToRadians);
      step.begun = 1;
    }
    const float n = static_cast<float>(queue.steps.size());
    const float before = (step.startAngle - step.turner.current) * kDegreesToRadians;
    // Time runs faster by the number of queued turns, the current one included: three turns run at
    // 3 times the speed, or 9 times when quadratic.
    step.turner.Tick(dt * (quadratic ? n * n : n));
    const float after = (step.startAngle - step.turner.current) * kDegreesToRadians;
    // Taking off the old offset gives the pivot and adding the new one gives the new centre.
    // Working from the item's present centre lets a clamp made in an earlier tick carry over.
    const math::Vec2 centre =
        item->GetCenter(true) - Turned(step.pivotOffset, before) + Turned(step.pivotOffset, after);
    // The position is the item's corner, so half the size is taken off the centre.
    item->SetPosition(centre - item->Size * 0.5f, true);
    item->SetRotation(step.turner.current, false);
    if (clampToArea && !delayConstrain) Clamp(item);
    if (step.turner.GetDistance() > 0.00001f) continue;
    queue.steps.erase(queue.steps.begin());
    if (!queue.steps.empty()) {
      TurnStep& next = *queue.steps.front();
      // The next turn starts where the last one ended, whatever angle it was requested from, so
      // the piece does not jump. Asked for as 0 to 180 during a turn to 90, it runs from 90 to
      // 180.
      next.startAngle = item->Rotation;
      next.turner.current = item->Rotation;
      continue;
    }
    // With DelayConstrain the piece may leave the area while turning and is brought back once,
    // after its last turn.
    if (delayConstrain && clampToArea) Clamp(item);
    // The queue goes before the event fires, so a listener finds the item idle and may queue a new
    // turn. The item pointer was copied earlier because the queue no longer exists here.
    queues.erase(queues.begin() + static_cast<std::ptrdiff_t>(q));
    rotateEvent.Fire(this, item);
  }
}

void HOMMinigameRotateAnim::Flush() {
  // Bounded: every round ends one step of every queue.
  for (int guard = 0; guard < 100000 && !queues.empty(); ++guard) {
    for (auto& queue : queues)
      if (!queue->steps.empty()) queue->steps.front()->turner.current = queue->steps.front()->turner.target;
    // Finishing a queue fires rotateEvent, whose listeners may add turns; without the guard the
    // loop might not end.
    Tick(0.0f);
  }
}

namespace item_anim_pop {
HOMMinigameItemAnim* CreatePop(HOMMinigameBase* m) { return new HOMMinigamePopAnim(m); }
HOMMinigameItemAnim* CreateRotate(HOMMinigameBase* m) { return new HOMMinigameRotateAnim(m, false); }
HOMMinigameItemAnim* CreateRotateQ(HOMMinigameBase* m) { return new HOMMinigameRotateAnim(m, true); }
}  // namespace item_anim_pop

}  // namespace hom
