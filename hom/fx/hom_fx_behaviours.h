#pragma once
// The behaviours of the framework's animated sprites and eyes: "flee_mouse"
// and "flee_mouse_idle" make a critter run from the pointer to a waypoint of
// the room's layout, "spline_move" makes it wander along a smooth spline
// through linked waypoints, and the eyes' "minigame_items" glances at the
// pieces of the minigame open in the eyes' room.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/dynamic_spline.h"
#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/core/hom_types.h"
#include "hom/play/item/hom_item_anim_sprite.h"
#include "vfx/vfx_eyes.h"

namespace hom {

struct WaypointInfo;

class HOMASB_FleeMouse : public HOMAnimSpriteBehaviour {
 public:
  HOMASB_FleeMouse(HOMAnimSpriteObj* sprite, bool idleOnly) : HOMAnimSpriteBehaviour(sprite), idleOnly(idleOnly) {}
  bool OnIdleTick(float dt, float& idleTimer) override;
  bool ChooseTarget(HOMAnimSpriteObj& object, HOMLayout* layout, math::Vec2& target) override;

  bool mouseInside = false;
  bool idleOnly = false;
};

class HOMASB_DynamicSplineMove : public HOMAnimSpriteBehaviour {
 public:
  explicit HOMASB_DynamicSplineMove(HOMAnimSpriteObj* sprite);
  ~HOMASB_DynamicSplineMove() override;
  bool Move(HOMAnimSpriteObj& object, float dt) override;
  // The spline's next node: a waypoint linked to the last one, smooth turns
  // first; none when no unvisited waypoint qualifies.
  math::NodeInfo* NextNode();

  math::DynamicSpline2D spline{50};
};

// What the eyes ask of the minigames, which rank above them: the items of
// an open minigame. Installed by the minigame framework.
class HOMFxEyeCalls : public HOMHooks<HOMFxEyeCalls> {
 public:
  virtual void MinigameItems(HOMMinigameBase* minigame, std::vector<HOMItem*>& out) {
    (void)minigame;
    (void)out;
  }
};

class HOMEyeBehaviorMinigameBase : public vfx::VFXEyeBehavior {
 public:
  HOMEyeBehaviorMinigameBase();
  ~HOMEyeBehaviorMinigameBase() override;
  virtual void SetMinigame(HOMMinigameBase* followed) { minigame = followed; }
  // The registry's events.
  void OnActivated(HOMMinigameBase* activated);
  void OnDeactivated(HOMMinigameBase* gone);

  HOMMinigameBase* minigame = nullptr;
};

class HOMEyeBehaviorMinigameItems : public HOMEyeBehaviorMinigameBase {
 public:
  HOMEyeBehaviorMinigameItems() { timer = math::Counter(2.0f, 2.0f); }
  void Attach(vfx::VFXEyes* steered) override;
  void Update(float dt) override;
};

// Adds the behaviours to their registries (names present stay).
void RegisterFxBehaviours();

}  // namespace hom
