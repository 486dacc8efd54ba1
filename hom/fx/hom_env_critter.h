/*
 * Ties each critter to the HOMEnvironment that ticks, moves and deletes it and to the
 * HOMEnvCritterItem that lists it as one of its layer's critters. Each frame the environment calls
 * Tick, then Move with the shared force, gravity and friction, then IsOnScreen; a critter already
 * dead after Tick skips the last two. Movers and behaviours are made by name through
 * HOMEnvFXFactory, critters by type through HOMEnvCritterFactory, and both factories can take
 * further kinds through their Add functions.
 */
#pragma once
// The critters of a room's environment and the room item kind
// "environment" that draws them as one depth layer: simple physics
// (force, gravity, friction, speed limit) steered by a mover and by
// behaviours that keep critters apart or together, follow or flee the
// pointer, push one another or end them on chosen room items.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/vec.h"
#include "hom/fx/hom_environment.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

// Shared base of movers and behaviours: yes/no questions whose defaults ask for no exception, so a
// subclass overrides just the ones it needs, as the freefall mover does with FacesHeading.
class HOMEnvForceMod {
 public:
  virtual ~HOMEnvForceMod() = default;
  virtual bool IgnoresForce() const { return false; }
  virtual bool IgnoresGravity() const { return false; }
  virtual bool IgnoresFriction() const { return false; }
  virtual bool FacesHeading() const { return true; }
};

class HOMEnvCritter {
 public:
  HOMEnvCritter(HOMEnvironment* env, HOMEnvCritterItem* host) : environment(env), host(host) {}
  virtual ~HOMEnvCritter();
  // Not copyable, because the environment's slots and the host's list refer to a critter by plain
  // pointer and the environment deletes it through that pointer.
  HOMEnvCritter(const HOMEnvCritter&) = delete;
  HOMEnvCritter& operator=(const HOMEnvCritter&) = delete;

  // SpawnCritter calls this right after construction and before anything lists the critter. It
  // must leave the critter ready for the IsOnScreen call that follows at once.
  virtual void Init(const EnvCritterInfo* info, const math::Vec2& position);
  // Called when the environment's Tick culls the critter, just before deletion. RemoveCritter and
  // the environment's destructor delete without it, so clean-up that must happen on those paths
  // too belongs in the destructor.
  virtual void OnRemoved();
  virtual void Move(float dt, const math::Vec2& force, float gravity, float friction);
  virtual void Tick(float dt) = 0;
  virtual void Draw(const math::Vec2& viewOffset, float scale) = 0;
  // Drives culling: once a critter has been on screen, the first moving frame in which this
  // returns false ends it.
  virtual bool IsOnScreen() const;

  // Whether this critter (the candidate) interacts with the asking one.
  bool InteractsWith(const HOMEnvCritter* asking) const;

  HOMEnvironment* environment;
  // May be null: SpawnCritter tests it before adding the critter to the host's list.
  HOMEnvCritterItem* host;
  // Points at a row of the critter table and is not owned; rows keep their address while the table
  // grows.
  const EnvCritterInfo* record = nullptr;
  HOMEnvCritterMover* mover = nullptr;
  EnvForceAccumulator pendingPushes;
  // Shares the frame of the spawn position, where 0.5 is the middle of either axis; the
  // environment's ShouldCull compares the two directly.
  math::Vec2 position{0.0f, 0.0f};
  math::Vec2 velocity{0.0f, 0.0f};
  math::AngleFollower heading{180.0f, 0.0f};
  // Added to the searcher's range in FindNeighbours, so a large critter is found from further
  // away; at 0 it counts as a point.
  float radius = 0.0f;
  uint32_t colour = 0xFFFFFFFFu;
  std::vector<HOMEnvCritterBehavior*> behaviors;
  // Set this to end the critter. The environment looks at it after Tick and again after Move, and
  // only then erases the slot and deletes, so its loop never holds a critter that is gone.
  bool dead = false;
  bool firstFrame = true;
};

class HOMEnvCritterSprite : public HOMEnvCritter {
 public:
  using HOMEnvCritter::HOMEnvCritter;
  void Init(const EnvCritterInfo* info, const math::Vec2& position) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& viewOffset, float scale) override;
  virtual bool LoadImage(const std::string& name);

  ui::UISprite sprite;
  math::Vec2 imageOffset{0.0f, 0.0f};
};

class HOMEnvCritterSpriteTail : public HOMEnvCritterSprite {
 public:
  using HOMEnvCritterSprite::HOMEnvCritterSprite;
  bool LoadImage(const std::string& name) override;
  bool IsOnScreen() const override;
  float fullRadius = 0.0f;
};

class HOMEnvCritterFactory {
 public:
  using Creator = std::function<HOMEnvCritter*(HOMEnvironment*, HOMEnvCritterItem*)>;
  static HOMEnvCritterFactory& Instance();
  // A type not registered is made as "default".
  HOMEnvCritter* Create(const std::string& type, HOMEnvironment* env, HOMEnvCritterItem* host) const;
  void Add(const std::string& name, Creator create);

 private:
  HOMEnvCritterFactory();
  std::vector<HOMEnvFXFactory::Entry<Creator>> kinds_;
};

class HOMEnvCritterMover : public HOMEnvForceMod {
 public:
  explicit HOMEnvCritterMover(HOMEnvCritter* critter) : critter(critter) {}
  virtual void Configure(const std::string& params) { (void)params; }
  virtual int32_t Apply(float dt, math::Vec2& out, float& angleStep) = 0;
  virtual bool SnapsHeading() const { return false; }
  HOMEnvCritter* critter;
};

class HOMEnvCritterMoverLinear : public HOMEnvCritterMover {
 public:
  using HOMEnvCritterMover::HOMEnvCritterMover;
  void Configure(const std::string& params) override;
  int32_t Apply(float dt, math::Vec2& out, float& angleStep) override;
  // Decided per instance from noGravity, whereas the freefall mover's answer on heading is fixed
  // for the class.
  bool IgnoresGravity() const override { return noGravity; }
  math::Vec2 force{0.0f, 0.0f};
  bool noGravity = false;
};

class HOMEnvCritterMoverPropel : public HOMEnvCritterMover {
 public:
  using HOMEnvCritterMover::HOMEnvCritterMover;
  void Configure(const std::string& params) override;
  int32_t Apply(float dt, math::Vec2& out, float& angleStep) override;
  // The default points up, since y runs from 0 at the top edge to 1 at the bottom.
  math::Vec2 force{0.0f, -1.0f};
  math::Counter attack{1.0f, 1.0f};
  math::Counter sustain{1.0f, 1.0f};
  math::Counter delay{1.0f, 1.0f};
};

class HOMEnvCritterMoverFreefall : public HOMEnvCritterMover {
 public:
  using HOMEnvCritterMover::HOMEnvCritterMover;
  void Configure(const std::string& params) override;
  int32_t Apply(float dt, math::Vec2& out, float& angleStep) override;
  bool FacesHeading() const override { return false; }
  float spin = 0.0f;
};

class HOMEnvCritterBehavior : public HOMEnvForceMod {
 public:
  HOMEnvCritterBehavior(HOMEnvCritter* critter, bool invert) : critter(critter), invert(invert) {}
  // The leading number of the text is the strength.
  virtual void Configure(const std::string& params);
  virtual int32_t Apply(float dt, math::Vec2& out) = 0;
  HOMEnvCritter* critter;
  float strength = 1.0f;
  // Lets one class serve two opposite names: the factory passes false for "avoider" and true for
  // "attractor", false for "pusher" and true for "puller".
  bool invert;
};

class HOMEnvCritterBehaviorAvoider : public HOMEnvCritterBehavior {
 public:
  using HOMEnvCritterBehavior::HOMEnvCritterBehavior;
  int32_t Apply(float dt, math::Vec2& out) override;

 private:
  // FindNeighbours appends and does not clear, so this list has to be emptied before each query;
  // as a member it can keep its capacity between frames.
  std::vector<HOMEnvCritter*> near_;
};

// Toward the pointer with invert off, away from it with invert on.
class HOMEnvCritterBehaviorAvoidMouse : public HOMEnvCritterBehavior {
 public:
  using HOMEnvCritterBehavior::HOMEnvCritterBehavior;
  int32_t Apply(float dt, math::Vec2& out) override;
  // The pointer in the view's frame; tests may set their own.
  static std::function<math::Vec2()>& PointerSource();
};

class HOMEnvCritterBehaviorPusher : public HOMEnvCritterBehavior {
 public:
  using HOMEnvCritterBehavior::HOMEnvCritterBehavior;
  int32_t Apply(float dt, math::Vec2& out) override;

 private:
  std::vector<HOMEnvCritter*> near_;
};

class HOMEnvCritterBehaviorImpact : public HOMEnvCritterBehavior {
 public:
  // This behaviour is registered under a single name with no opposite, so invert is fixed to
  // false.
  explicit HOMEnvCritterBehaviorImpact(HOMEnvCritter* critter) : HOMEnvCritterBehavior(critter, false) {}
  void Configure(const std::string& params) override;
  int32_t Apply(float dt, math::Vec2& out) override;
  HOMRoom* room = nullptr;
  std::vector<HOMItem*> watched;
  std::string effect;
  float hitChance = 1.0f;
  float timer = 0.0f;
};

// The room item "environment": one layer of its room's environment.
class HOMEnvCritterItem : public HOMItem {
 public:
  explicit HOMEnvCritterItem(HOMRoom* owner) : HOMItem(owner) {}
  ~HOMEnvCritterItem() override;
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width, int32_t height,
            int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  // A layer never counts as hit, so it cannot take the pointer from the room's other items.
  bool HitTest(const math::Vec2& point) override { (void)point; return false; }
  std::string GetTypeName() const override { return "environment"; }
  bool CountsForRoomBounds() const override { return false; }

  void AttachLayer(const std::string& name);
  bool Accepts(const std::string& critterName) const;
  // Stores a plain pointer without looking for duplicates; SpawnCritter calls it once for each
  // critter, after Init.
  void AddCritter(HOMEnvCritter* critter) { hosted_.push_back(critter); }
  void RemoveCritter(HOMEnvCritter* critter);
  void ClearCritters();
  void DetachEnvironment();
  HOMEnvironment* GetEnvironment() const { return environment_; }
  const std::vector<HOMEnvCritter*>& GetCritters() const { return hosted_; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMEnvCritterItem(owner); }
  static void Register();

 private:
  HOMEnvironment* environment_ = nullptr;
  std::vector<HOMEnvCritter*> hosted_;
  std::vector<std::string> accepted_;
};

}  // namespace hom
