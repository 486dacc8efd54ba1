#pragma once
// The forces that act on every live particle of a group once per update
// (gravity and wind, attraction, a kill plane, a sphere, a weaving path,
// steering, a bouncing barrier and the shared wind of the environment), and
// the death rules that give birth to a particle elsewhere when one dies.
//
// Notation: p position, d unit direction, s speed of a particle, v = d x s.
// To renormalise v' is to set s = |v'| and d = v' / |v'| (d is kept and s is
// 0 when v' is zero).

#include <cstdint>
#include <memory>
#include <string>

#include "anim/part2d_group.h"
#include "core/scripthelper.h"
#include "core/vec.h"

class WriteLua;

namespace part2d {

class Part2DSystem;

class P2DForce {
 public:
  enum : int32_t {
    kLinear = 0,
    kAttractor = 1,
    kPath = 2,
    kKillPlane = 3,
    kSphereEx = 4,
    kSteer = 5,
    kBarrier = 6,
    kUniEnv = 7,
  };

  explicit P2DForce(int32_t kind) : Kind(kind) {}
  virtual ~P2DForce() = default;
  P2DForce(const P2DForce&) = default;
  P2DForce& operator=(const P2DForce&) = default;

  // False refuses the force.
  virtual bool Read(const script::LuaObject& table) = 0;
  // The whole unnamed table of the force, "Type" first.
  virtual bool Write(WriteLua& writer) const = 0;
  virtual bool DrawDebug(const math::Vec2& origin) const;
  virtual bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) = 0;
  virtual P2DForce* Clone() const = 0;
  virtual void RescalePoints(RescaleFn rescale, Part2DSystem* value);

  // Makes the kind the name chooses (without regard to case) and appends it
  // to the group's forces; null, and nothing appended, for another name.
  static P2DForce* Create(Part2DGroup& group, const std::string& typeName);
  // The kind's name as the file writes it, lower case.
  static const char* KindName(int32_t kind);

  int32_t Kind;
};

class P2DForceLinear : public P2DForce {
 public:
  P2DForceLinear() : P2DForce(kLinear) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool DrawDebug(const math::Vec2& origin) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceLinear(*this); }
  void RescalePoints(RescaleFn rescale, Part2DSystem* value) override;

  math::Vec2 force{0.0f, -9.8f};
};

class P2DForceAttractor : public P2DForce {
 public:
  enum Type : int32_t { kConstant = 0, kLinearPull = 1, kInvLinear = 2, kInvSqr = 3 };
  P2DForceAttractor() : P2DForce(kAttractor) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool DrawDebug(const math::Vec2& origin) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceAttractor(*this); }
  void RescalePoints(RescaleFn rescale, Part2DSystem* value) override;

  math::Vec2 offset;
  float magnitude = 1.0f;
  int32_t type = kConstant;
};

class P2DForcePath : public P2DForce {
 public:
  P2DForcePath() : P2DForce(kPath) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForcePath(*this); }

  float speed = 1.0f;      // radians per whole life
  float amplitude = 1.0f;  // sideways speed over forward speed
  bool closePath = false;
  float minSpeed = 0.0f;
};

class P2DForceKillPlane : public P2DForce {
 public:
  P2DForceKillPlane() : P2DForce(kKillPlane) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool DrawDebug(const math::Vec2& origin) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceKillPlane(*this); }
  void RescalePoints(RescaleFn rescale, Part2DSystem* value) override;

  float height = 0.0f;
};

class P2DForceSphereEx : public P2DForce {
 public:
  enum Action : int32_t { kMove = 0, kBounce = 1, kKill = 2 };
  P2DForceSphereEx() : P2DForce(kSphereEx) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool DrawDebug(const math::Vec2& origin) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceSphereEx(*this); }
  void RescalePoints(RescaleFn rescale, Part2DSystem* value) override;

  static int32_t ParseAction(const std::string& text);
  static const char* ActionName(int32_t action);

  math::Vec2 offset;
  float magnitude = 0.0f;  // the radius
  float bounceForce = 0.0f;
  int32_t action = kBounce;
  float radiusSquared = 0.0f;
};

class P2DForceSteer : public P2DForce {
 public:
  P2DForceSteer() : P2DForce(kSteer) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceSteer(*this); }
  void RescalePoints(RescaleFn rescale, Part2DSystem* value) override;

  float steeringForce = 1.0f;
  float maxSpeed = 1.0f;
  math::Vec2 destination;
};

class P2DForceBarrier : public P2DForce {
 public:
  P2DForceBarrier() : P2DForce(kBarrier) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool DrawDebug(const math::Vec2& origin) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceBarrier(*this); }
  void RescalePoints(RescaleFn rescale, Part2DSystem* value) override;

  float force = 0.5f;
  float left = -1.0f;
  float right = 2.0f;
  float top = -1.0f;
  float bottom = 2.0f;
};

// The wind (and with ApplyGravity the gravity) of the unified environment's
// active environment (unified_environment.h); without one, nothing.
class P2DForceUniEnv : public P2DForce {
 public:
  P2DForceUniEnv() : P2DForce(kUniEnv) {}
  bool Read(const script::LuaObject& table) override;
  bool Write(WriteLua& writer) const override;
  bool Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) override;
  P2DForce* Clone() const override { return new P2DForceUniEnv(*this); }

  float factor = 1.0f;
  bool applyGravity = false;
};

// A death rule: a particle dying in its group may give birth to one in the
// target group of the owner system.
class PartDie {
 public:
  PartDie(Part2DSystem* owner, int32_t group, int32_t percent) : owner_(owner), group_(group), percent_(percent) {}
  virtual ~PartDie() = default;
  PartDie(const PartDie&) = delete;
  PartDie& operator=(const PartDie&) = delete;

  virtual void OnDeath(const Particle& particle);
  virtual const char* GetTypeName() const { return "part_rebirth"; }

  // Null unless the value is a table naming one of the two rules.
  static PartDie* Create(const script::LuaObject& table, Part2DSystem* owner);
  PartDie* CloneFor(Part2DSystem* newOwner) const;

  int32_t GetGroup() const { return group_; }
  int32_t GetPercent() const { return percent_; }

 protected:
  // The target group when the percentage draw lets the rule act; else null.
  Part2DGroup* Target() const;

  Part2DSystem* owner_;
  int32_t group_;
  int32_t percent_;
};

class PartDieDirection : public PartDie {
 public:
  using PartDie::PartDie;
  void OnDeath(const Particle& particle) override;
  const char* GetTypeName() const override { return "part_direction"; }
};

}  // namespace part2d
