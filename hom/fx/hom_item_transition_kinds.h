#pragma once
// The framework's fifteen item-transition kinds: the go-to-inventory family
// and the found family on the flying picture, and the kinds that work on the
// item itself or on another visual (shatter, drop, room effect, keyframed
// scene, walk to a waypoint).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/core/hom_hooks.h"
#include "hom/fx/hom_item_transition.h"
#include "ui/ui_sprite.h"

namespace part2d {
class Part2DSystem;
}
namespace vfx {
class VFXShatterFXBase;
}
namespace cutscene {
class Video;
}

namespace hom {

// The default inventory point: the middle of the bottom edge.
inline constexpr math::Vec2 kDefaultInventoryPoint{0.5f, 0.96f};

// What the transitions ask of the minigames, which rank above them: the
// screen position of a hidden-object list entry of the minigame open in the
// room. Installed by the minigame framework; its own answer is "none".
class HOMFxMinigameCalls : public HOMHooks<HOMFxMinigameCalls> {
 public:
  virtual bool FindEntryPosition(HOMRoom* room, const std::string& name, math::Vec2& out) {
    (void)room;
    (void)name;
    (void)out;
    return false;
  }
};

class HOMItemTransitionGoInv : public HOMItemTransitionGenSprite {
 public:
  explicit HOMItemTransitionGoInv(bool hides);
  void Start() override;
  void OnFinish() override;
  bool BlocksInput() const override { return blocksInput; }
  bool GoesToInventory() const override { return true; }
  bool CropsToItem() const override { return usesItemImage; }

  std::string addedName;
  bool blocksInput = false;
  bool usesItemImage = false;
  bool hidesItem = true;
  // The inventory took the item: only then does its arrival announce it.
  bool added = false;
};

class HOMItemTransitionGoInvHO : public HOMItemTransitionGoInv {
 public:
  HOMItemTransitionGoInvHO() : HOMItemTransitionGoInv(true) {}
  void Start() override;
  void OnFinish() override;
};

class HOMItemTransitionFound : public HOMItemTransitionGenSprite {
 public:
  void Start() override;
  bool BlocksInput() const override { return false; }
};

class HOMItemTransitionFoundToUI : public HOMItemTransitionGenSprite {
 public:
  void Start() override;
  bool BlocksInput() const override { return false; }
  // The list entry's position in the open minigame; false without one.
  bool FindUITarget(math::Vec2& out) const;
  std::string ImageName() const;
};

class HOMItemTransitionFoundUIShatter : public HOMItemTransitionFoundToUI {
 public:
  void OnFinish() override;
};

class HOMItemTransitionFoundEdgeFX : public HOMItemTransitionGenSprite {
 public:
  ~HOMItemTransitionFoundEdgeFX() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  void OnFinish() override;
  bool BlocksInput() const override { return false; }
  float GetPopScale() const override { return 0.0f; }
  uint32_t GetTint() const override;
  virtual bool FindTarget(math::Vec2& target, float& flightTime) {
    (void)target;
    (void)flightTime;
    return false;
  }
  virtual void EmitEdgeParticles(float dt);
  virtual float GetPopTime() const { return 0.9f; }

  part2d::Part2DSystem* particles = nullptr;
  std::vector<math::Vec2> edgePoints;
};

class HOMItemTransitionFoundEdgeFXUI : public HOMItemTransitionFoundEdgeFX {
 public:
  bool FindTarget(math::Vec2& target, float& flightTime) override;
  virtual float GetFlightTime() const { return 0.33f; }
};

class HOMItemTransitionFoundShatter : public HOMItemTransition {
 public:
  HOMItemTransitionFoundShatter();
  ~HOMItemTransitionFoundShatter() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  bool BlocksInput() const override { return false; }

  ui::UISprite sprite;
  std::unique_ptr<vfx::VFXShatterFXBase> shatter;
};

class HOMItemTransitionFoundDrop : public HOMItemTransition {
 public:
  explicit HOMItemTransitionFoundDrop(bool jump) : jumps(jump) {}
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  bool BlocksInput() const override { return false; }

  ui::UISprite sprite;
  math::Vec2 dropPos{0.0f, 0.0f};
  float angle = 0.0f;
  float spinSpeed = 180.0f;
  float fallSpeed = 0.0f;
  float gravity = 1.0f;
  bool jumps = false;
};

class HOMItemTransitionFoundEffect : public HOMItemTransition {
 public:
  void Start() override;
  void HideItem() override;
  bool BlocksInput() const override { return false; }

  float duration = 1.0f;
};

class HOMItemTransitionVideo : public HOMItemTransition {
 public:
  ~HOMItemTransitionVideo() override;
  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  void OnFinish() override;

  cutscene::Video* scene = nullptr;
  std::string addedName;
  // The scene's file name as built from the parameters.
  std::string sceneName;
};

class HOMItemTransitionWaypoint : public HOMItemTransition {
 public:
  HOMItemTransitionWaypoint() { timer.Start(0.7f); }
  void Start() override;
  void Tick(float dt) override;
  void OnFinish() override;

  int32_t layerFrom = 0;
  int32_t layerTo = 0;
  float angleFrom = 0.0f;
  float angleTo = 0.0f;
};

// Adds the framework's kinds to the registry (names already present stay).
void RegisterFrameworkTransitions(HOMTransitionFactory& factory);

}  // namespace hom
