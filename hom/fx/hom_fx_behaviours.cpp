/*
 * Steers animated sprites away from the pointer or along a spline of linked waypoints, and turns
 * eyes towards the pieces of an open minigame. RegisterFxBehaviours ties each behaviour to its
 * name through small maker functions. The sprite behaviours work through the values they are
 * passed: an idle timer to cut short, a target to fill in, a sprite to move. The spline and the
 * minigame registry call back through a raw pointer to the behaviour, so both are detached in the
 * destructors.
 */
#include "hom/fx/hom_fx_behaviours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/input_mouse.h"
#include "base/log.h"
#include "core/math_util.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_eyes.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

math::Vec2 BehaviourMouse() { return input::Mouse::Instance().GetPosition(0); }

// Degrees from -180 to 180: (1, 0) gives 0, (0, 1) gives 90 and (-1, 0) gives 180. A difference of
// two such angles can reach 360.
float AngleOf(const math::Vec2& d) { return std::atan2(d.y, d.x) * math::kRadToDeg; }

// A spline node that remembers its waypoint.
struct WaypointNode : math::NodeInfo {};

// The user pointer is the one the constructor of HOMASB_DynamicSplineMove passed, so the cast must
// name that same class. Null tells the spline that there is no further node.
math::NodeInfo* ExtendSpline(void* user, math::DynamicSpline2D* mover) {
  auto* self = static_cast<HOMASB_DynamicSplineMove*>(user);
  if (!self || !mover) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  return self->NextNode();
}

HOMAnimSpriteBehaviour* MakeFlee(HOMAnimSpriteObj* sprite) { return new HOMASB_FleeMouse(sprite, false); }
HOMAnimSpriteBehaviour* MakeFleeIdle(HOMAnimSpriteObj* sprite) { return new HOMASB_FleeMouse(sprite, true); }
HOMAnimSpriteBehaviour* MakeSpline(HOMAnimSpriteObj* sprite) { return new HOMASB_DynamicSplineMove(sprite); }
vfx::VFXEyeBehavior* MakeMinigameItems() { return new HOMEyeBehaviorMinigameItems(); }

// The owner is the this pointer registered by the base class constructor, so the cast from void*
// must go to that base and not to a derived class.
void Activated(HOMMinigameBase* minigame, void* owner, intptr_t) {
  static_cast<HOMEyeBehaviorMinigameBase*>(owner)->OnActivated(minigame);
}
void Deactivated(HOMMinigameBase* minigame, void* owner, intptr_t) {
  static_cast<HOMEyeBehaviorMinigameBase*>(owner)->OnDeactivated(minigame);
}

}  // namespace

// ------------------------------------------------------------------ flee the mouse

bool HOMASB_FleeMouse::OnIdleTick(float dt, float& idleTimer) {
  if (idleOnly && !(idleTimer > 0.0f)) return false;
  HOMAnimSpriteObj& sprite = *object_;
  const math::Vec2 mouse = BehaviourMouse();
  // The box reaches 0.75 of the size to each side of the position: a sprite 0.1 wide reacts to a
  // pointer up to 0.075 away.
  const math::Vec2 half = sprite.size * 0.75f;
  const bool inside = mouse.x >= sprite.position.x - half.x && mouse.x <= sprite.position.x + half.x &&
                      mouse.y >= sprite.position.y - half.y && mouse.y <= sprite.position.y + half.y;
  if (inside && !mouseInside) {
    // Remembers the entry, so a pointer resting on the sprite cuts the wait once and not on every
    // tick; leaving the box arms it again.
    mouseInside = true;
    if (idleOnly) {
      // Half a tick is left, so the wait is nearly over but the timer is still above zero.
      idleTimer = dt * 0.5f;
    } else {
      const float angle = AngleOf(mouse - sprite.position) - AngleOf(sprite.target - sprite.position);
      if (std::fabs(angle) < 180.0f) idleTimer = dt * 0.5f;
      else mouseInside = false;
    }
  } else if (!inside) {
    mouseInside = false;
  }
  return false;
}

// Returns false and leaves target untouched when there is no layout or no waypoint passes the
// filters.
bool HOMASB_FleeMouse::ChooseTarget(HOMAnimSpriteObj& sprite, HOMLayout* layout, math::Vec2& target) {
  if (!layout) return false;
  const float side = std::max(sprite.size.x, sprite.size.y);
  const float r2 = side * side;
  const float away = AngleOf(BehaviourMouse() - sprite.position);
  std::vector<WaypointInfo*> waypoints;
  layout->GetWaypoints(waypoints, -1, nullptr);
  std::vector<math::Vec2> candidates;
  for (WaypointInfo* w : waypoints) {
    const math::Vec2 placement = w->GetPlacement(sprite.size);
    const math::Vec2 d = placement - sprite.position;
    // Skips waypoints nearer than the sprite's longer side, compared as squares: with a side of
    // 0.1 the limit is 0.01, and one 0.08 away (0.0064) is dropped.
    if (d.x * d.x + d.y * d.y < r2) continue;
    if (std::fabs(AngleOf(d) - away) < 180.0f) continue;
    candidates.push_back(placement);
  }
  // RangeInt includes both ends, so an empty list must not reach it with a range of 0 to -1.
  if (candidates.empty()) return false;
  const int32_t n = static_cast<int32_t>(candidates.size());
  target = candidates[static_cast<size_t>(num::Random::Global().RangeInt(0, n - 1))];
  return true;
}

// ------------------------------------------------------------------ spline move

HOMASB_DynamicSplineMove::HOMASB_DynamicSplineMove(HOMAnimSpriteObj* sprite) : HOMAnimSpriteBehaviour(sprite) {
  // Turns a speed in pixels into a share of the screen width: 192 on a width of 1920 gives 0.1.
  // The lower bound of 1 avoids a division by zero.
  const float width = static_cast<float>(std::max<int64_t>(util::ScreenMetrics::Instance().width, 1));
  spline.speed = sprite && sprite->settings ? sprite->settings->MoveSpeed / width : 0.0f;
  spline.SetExtendCallback(&ExtendSpline, this);
}

HOMASB_DynamicSplineMove::~HOMASB_DynamicSplineMove() {
  // Detached first, so the spline cannot ask a half-destroyed behaviour for another node.
  spline.SetExtendCallback(nullptr, nullptr);
  // The spline leaves the records it still lists to their owner.
  for (math::NodeInfo* record : spline.GetRecords()) delete record;
}

bool HOMASB_DynamicSplineMove::Move(HOMAnimSpriteObj& sprite, float dt) {
  spline.Update(dt);
  sprite.position = spline.GetPosition();
  const math::Vec2 d = spline.GetDirection();
  // Without a direction the sprite keeps its last heading instead of snapping to angle 0.
  if (d.x * d.x + d.y * d.y > 0.0f) {
    sprite.facingLeft = d.x < 0.0f;
    sprite.SetHeading(AngleOf(d), false);
  }
  return true;
}

// Called by the spline when it needs to grow. The new node passes to the spline, and the
// destructor deletes those still listed.
math::NodeInfo* HOMASB_DynamicSplineMove::NextNode() {
  HOMAnimSpriteObj* sprite = object_;
  HOMLayout* layout = sprite && sprite->owner ? sprite->owner->layout : nullptr;
  if (!layout) return nullptr;
  auto* last = static_cast<WaypointInfo*>(spline.GetLastObject());
  std::vector<WaypointInfo*> waypoints;
  layout->GetWaypoints(waypoints, -1, nullptr);
  std::vector<WaypointInfo*> smooth, sharp;
  const math::Vec2 heading = spline.GetDirection();
  for (WaypointInfo* w : waypoints) {
    // Waypoints still on the spline are skipped, so it does not double back onto them.
    if (spline.HasObject(w)) continue;
    // With no last waypoint there is nothing to be linked to, so each one may be the start.
    if (!last) {
      smooth.push_back(w);
      continue;
    }
    // A link in either direction will do.
    if (!layout->FindLink(last, w) && !layout->FindLink(w, last)) continue;
    const math::Vec2 d = w->GetPlacement(sprite->size) - last->GetPlacement(sprite->size);
    float turn = std::fabs(AngleOf(d) - AngleOf(heading));
    // Folds the difference into 0..180: headings of 170 and -170 differ by 340, which is really a
    // turn of 20 and counts as smooth.
    if (turn > 180.0f) turn = 360.0f - turn;
    (turn > 90.0f ? sharp : smooth).push_back(w);
  }
  std::vector<WaypointInfo*>& from = smooth.empty() ? sharp : smooth;
  if (from.empty()) return nullptr;
  const int32_t n = static_cast<int32_t>(from.size());
  WaypointInfo* chosen = from[static_cast<size_t>(num::Random::Global().RangeInt(0, n - 1))];
  auto* node = new WaypointNode;
  const math::Vec2 at = chosen->GetPosition();
  node->x = at.x;
  node->y = at.y;
  // Lets HasObject and GetLastObject recognise this waypoint on later calls.
  node->object = chosen;
  return node;
}

// ------------------------------------------------------------------ eyes on a minigame

HOMEyeBehaviorMinigameBase::HOMEyeBehaviorMinigameBase() {
  timer = math::Counter(0.5f, 0.5f);
  // The registry keeps a raw pointer to this object, which is why the destructor must unwatch.
  HOMMinigameServices::Get().WatchMinigames(this, &Activated, &Deactivated);
}

HOMEyeBehaviorMinigameBase::~HOMEyeBehaviorMinigameBase() { HOMMinigameServices::Get().UnwatchMinigames(this); }

// Follows the first minigame that opens in the room of these eyes and ignores others until it
// closes. The room matches when one of its items holds the very eyes object this behaviour steers,
// compared by address.
void HOMEyeBehaviorMinigameBase::OnActivated(HOMMinigameBase* activated) {
  if (minigame || !activated) return;
  HOMRoom* room = HOMMinigameServices::Get().MinigameRoom(activated);
  if (!room) return;
  for (HOMItem* item : room->GetItems().items) {
    auto* owner = dynamic_cast<HOMItemEyes*>(item);
    if (owner && &owner->eyes == eyes) {
      SetMinigame(activated);
      return;
    }
  }
}

void HOMEyeBehaviorMinigameBase::OnDeactivated(HOMMinigameBase* gone) {
  if (gone && gone == minigame) SetMinigame(nullptr);
}

void HOMEyeBehaviorMinigameItems::Attach(vfx::VFXEyes* steered) {
  eyes = steered;
  // Without parameters the two-second period from the constructor stays.
  if (params.empty()) return;
  num::ParamSet set;
  set.Parse(params);
  const float rate = set.GetFloat("rate", 2.0f);
  timer = math::Counter(rate, rate);
}

void HOMEyeBehaviorMinigameItems::Update(float dt) {
  if (!minigame || !eyes) return;
  timer.Tick(dt);
  if (!timer.IsExpired()) return;
  std::vector<HOMItem*> items;
  HOMFxEyeCalls::Get().MinigameItems(minigame, items);
  const int32_t n = static_cast<int32_t>(items.size());
  // The range runs to n, one past the last item, and that extra value means the pointer. With 3
  // items, 0 to 2 pick an item and 3 the pointer; with none it is the pointer each time.
  const int32_t pick = num::Random::Global().RangeInt(0, n);
  const math::Vec2 point = pick < n ? items[static_cast<size_t>(pick)]->GetCenter(true) : BehaviourMouse();
  eyes->LookAt(point, false);
  timer.Restart();
}

void RegisterFxBehaviours() {
  HOMAnimSpriteBehaviour::Registry& kinds = HOMAnimSpriteBehaviour::Kinds();
  kinds.Register("flee_mouse", &MakeFlee);
  kinds.Register("flee_mouse_idle", &MakeFleeIdle);
  kinds.Register("spline_move", &MakeSpline);
  vfx::VFXEyeBehaviorFactory& eyes = vfx::VFXEyeBehaviorFactory::Instance();
  // The check keeps a behaviour already registered under this name.
  if (!eyes.Find("minigame_items")) eyes.Register("minigame_items", &MakeMinigameItems);
}

}  // namespace hom
