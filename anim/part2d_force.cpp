/*
 * Implements the particle forces and the death rules. A force is created from its type name,
 * handed to the group that owns it, filled by Read and then applied to the group's whole slot
 * array, where it must skip the slots that are not alive. Forces change direction, speed or
 * position in place, or mark a particle as dying; counting the dead and running death rules is
 * left to the group's update. The environment force also depends on one registry pointer shared by
 * the process. Death rules get a copy of the dead particle and spawn into a group of their owner
 * system.
 */
#include "anim/part2d_force.h"

#include <cmath>
#include <cstdlib>

#include "anim/part2d_system.h"
#include "anim/unified_environment.h"
#include "core/string_util.h"
#include "core/write_lua.h"
#include "gfx/dd_man.h"

namespace part2d {

namespace {

// Null until Install is called. Only the pointer is kept and nothing here deletes it, so the
// registry has to outlive its use or be replaced by null first.
UnifiedEnvironment* g_environment = nullptr;

// s = |v'| and d = v' / |v'|; a zero v' keeps d and stops the particle.
inline void Renormalise(Particle& p, const math::Vec2& v) {
  // A velocity of (3, 4) becomes speed 5 and direction (0.6, 0.8). The zero test below avoids a
  // division by zero and leaves the particle a usable direction for later forces and for drawing.
  const float length = v.Length();
  p.speed = length;
  if (length != 0.0f) p.direction = v / length;
}

// Leaves the table open: the caller adds its own fields and must close it with EndTable.
void BeginForce(WriteLua& w, int32_t kind) {
  w.BeginTable("");
  w.WriteString("Type", P2DForce::KindName(kind));
}

}  // namespace

// --- The base and the factory ---------------------------------------------

bool P2DForce::DrawDebug(const math::Vec2& /*origin*/) const { return true; }

// The default for forces that hand no point or vector to the callback; the path and environment
// forces inherit it.
void P2DForce::RescalePoints(RescaleFn /*rescale*/, Part2DSystem* /*value*/) {}

// Each name has to equal, in lower case, one that Create compares with, or a written force could
// not be read back.
const char* P2DForce::KindName(int32_t kind) {
  switch (kind) {
    case kLinear: return "linear";
    case kAttractor: return "attractor";
    case kPath: return "path";
    case kKillPlane: return "killplane";
    case kSphereEx: return "sphereex";
    case kSteer: return "steer";
    case kBarrier: return "barrier";
    case kUniEnv: return "unienv";
    default: return "";
  }
}

P2DForce* P2DForce::Create(Part2DGroup& group, const std::string& typeName) {
  const std::string type = util::ToLower(typeName);
  std::unique_ptr<P2DForce> force;
  if (type == "attractor") force = std::make_unique<P2DForceAttractor>();
  else if (type == "linear") force = std::make_unique<P2DForceLinear>();
  else if (type == "killplane") force = std::make_unique<P2DForceKillPlane>();
  else if (type == "sphereex") force = std::make_unique<P2DForceSphereEx>();
  else if (type == "path") force = std::make_unique<P2DForcePath>();
  else if (type == "steer") force = std::make_unique<P2DForceSteer>();
  else if (type == "barrier") force = std::make_unique<P2DForceBarrier>();
  else if (type == "unienv") force = std::make_unique<P2DForceUniEnv>();
  if (!force) return nullptr;
  // Taken before the move empties the pointer. The group owns the force from then on, so the
  // result is valid only until the group removes it.
  P2DForce* raw = force.get();
  group.AddForce(std::move(force));
  return raw;
}

// --- Linear: a constant acceleration ----------------------------------------

bool P2DForceLinear::Read(const script::LuaObject& table) {
  force = script::ReadVec2(table, "Force", {0.0f, -0.98f});
  return true;
}

bool P2DForceLinear::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteVec2("Force", force);
  w.EndTable(true);
  return true;
}

bool P2DForceLinear::DrawDebug(const math::Vec2& origin) const {
  dd::DdMan::Instance().AddLine2D(origin, origin + force * 0.1f, 0xFFFF0000u);
  return true;
}

// Changes velocity only; the group moves the particles afterwards. With force (0, -2), dt 0.5 and
// velocity (3, 5), the new velocity is (3, 4): speed 5, direction (0.6, 0.8).
bool P2DForceLinear::Apply(const math::Vec2& /*systemPosition*/, Particle* particles, int32_t capacity, float dt) {
  const math::Vec2 a = force * dt;
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (p.alive) Renormalise(p, p.direction * p.speed + a);
  }
  return true;
}

// Vectors and offsets go in as the callback's second argument, as here; positions such as the
// steering destination, the kill height and the barrier corners go in as its first.
void P2DForceLinear::RescalePoints(RescaleFn rescale, Part2DSystem* value) { rescale(nullptr, &force, value); }

// --- Attractor -------------------------------------------------------------

bool P2DForceAttractor::Read(const script::LuaObject& table) {
  offset = script::ReadVec2(table, "Offset", {0.0f, 0.0f});
  magnitude = script::ReadFloat(table, "Magnitude", 1.0f);
  const std::string name = util::ToLower(script::ReadString(table, "AttractorType", "Constant"));
  // An unknown name matches no branch and leaves the type as it was, which is constant for a newly
  // created force.
  if (name == "constant") type = kConstant;
  else if (name == "linear") type = kLinearPull;
  else if (name == "invlinear") type = kInvLinear;
  else if (name == "invsqr") type = kInvSqr;
  return true;
}

bool P2DForceAttractor::Write(WriteLua& w) const {
  // Indexed by the type value, so the order must follow the enum. Mixed case is fine because Read
  // lowers the name before comparing.
  static const char* const kNames[] = {"constant", "Linear", "InvLinear", "InvSqr"};
  BeginForce(w, Kind);
  w.WriteVec2("Offset", offset);
  w.WriteFloat("Magnitude", magnitude);
  if (type >= 0 && type <= 3) w.WriteString("AttractorType", kNames[type]);
  w.EndTable(true);
  return true;
}

bool P2DForceAttractor::DrawDebug(const math::Vec2& origin) const {
  dd::DdMan::Instance().AddCircle2D(offset + origin, magnitude * 0.1f, 0xFFFFFFFFu);
  return true;
}

// Adds a pull towards the centre, or away from it when magnitude is negative. For a particle 2
// units away and magnitude times dt equal to 1, the added speed is 1 for constant, 2 for linear, 2
// / 4 = 0.5 for inverse linear and 2 / (4 * 2) = 0.25 for inverse square.
bool P2DForceAttractor::Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity, float dt) {
  const math::Vec2 centre = systemPosition + offset;
  const float k = magnitude * dt;
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (!p.alive) continue;
    const math::Vec2 r = centre - p.position;
    math::Vec2 a;
    switch (type) {
      case kConstant:
        a = r.Normalized() * k;
        break;
      case kLinearPull:
        a = r * k;
        break;
      case kInvLinear: {
        const float d2 = r.LengthSquared();
        // r still has the length of the distance, so dividing by its square leaves 1 / distance.
        // The test keeps a particle exactly on the centre from dividing by zero.
        if (d2 > 0.0f) a = r / d2 * k;
        break;
      }
      case kInvSqr: {
        const float d2 = r.LengthSquared();
        if (d2 > 0.0f) a = r / (d2 * std::sqrt(d2)) * k;
        break;
      }
      default:
        break;
    }
    Renormalise(p, p.direction * p.speed + a);
  }
  return true;
}

void P2DForceAttractor::RescalePoints(RescaleFn rescale, Part2DSystem* value) { rescale(nullptr, &offset, value); }

// --- Weaving path ------------------------------------------------------------

bool P2DForcePath::Read(const script::LuaObject& table) {
  speed = script::ReadFloat(table, "Speed", 1.0f);
  amplitude = script::ReadFloat(table, "Amplitude", 1.0f);
  closePath = script::ReadBool(table, "ClosePath", false);
  minSpeed = script::ReadFloat(table, "MinSpeed", 0.0f);
  return true;
}

bool P2DForcePath::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteFloat("Speed", speed);
  w.WriteFloat("Amplitude", amplitude);
  w.WriteInt("ClosePath", closePath ? 1 : 0);
  w.WriteFloat("MinSpeed", minSpeed);
  w.EndTable(true);
  return true;
}

// Bends the direction sideways by a sine of the life progress and keeps the speed, apart from
// raising it to minSpeed. The bend has the tangent c: with direction (1, 0) and c = 1 the side
// vector is (0, -1), and the result points along (1, -1) before it is normalised.
bool P2DForcePath::Apply(const math::Vec2& /*systemPosition*/, Particle* particles, int32_t capacity, float /*dt*/) {
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (!p.alive) continue;
    const float t = p.life.GetProgress();
    float c = std::sin(speed * t) * amplitude;
    // This factor is 0 at birth and close to 0 at the end of life, so the weave fades in and out.
    if (closePath) c *= std::sin(3.14f * t);
    // Done before the sum below, where both terms are multiplied by the speed; a positive minimum
    // keeps that sum from being zero.
    if (minSpeed > p.speed) p.speed = minSpeed;
    p.direction.Normalize();
    const math::Vec2 side(p.direction.y, -p.direction.x);
    p.direction = p.direction * p.speed + side * c * p.speed;
    p.direction.Normalize();
  }
  return true;
}

// --- Kill plane ----------------------------------------------------------------

bool P2DForceKillPlane::Read(const script::LuaObject& table) {
  height = script::ReadFloat(table, "Height", 0.0f);
  return true;
}

bool P2DForceKillPlane::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteFloat("Height", height);
  w.EndTable(true);
  return true;
}

bool P2DForceKillPlane::DrawDebug(const math::Vec2& origin) const {
  dd::DdMan::Instance().AddLine2D({-1.0f, height}, {origin.x + 1.0f, height + origin.y}, 0xFFFFFFFFu);
  return true;
}

bool P2DForceKillPlane::Apply(const math::Vec2& /*systemPosition*/, Particle* particles, int32_t capacity,
                              float /*dt*/) {
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    // Only marks the particle. The group's Update applies forces before its death pass, so it is
    // removed in the same update, with its death rule and trigger. A particle exactly at the
    // height lives on.
    if (p.alive && p.position.y > height) p.dying = true;
  }
  return true;
}

void P2DForceKillPlane::RescalePoints(RescaleFn rescale, Part2DSystem* value) {
  // The callback works on points, so the height travels as the y of one and the x is thrown away.
  math::Vec2 point(0.0f, height);
  rescale(&point, nullptr, value);
  height = point.y;
}

// --- Sphere ------------------------------------------------------------------

int32_t P2DForceSphereEx::ParseAction(const std::string& text) {
  const std::string name = util::ToLower(text);
  if (name == "bounce") return kBounce;
  if (name == "kill") return kKill;
  // Any unrecognised text, not just "move", selects move.
  return kMove;
}

const char* P2DForceSphereEx::ActionName(int32_t value) {
  switch (value) {
    case kMove: return "move";
    case kBounce: return "bounce";
    case kKill: return "kill";
    default: return "";
  }
}

bool P2DForceSphereEx::Read(const script::LuaObject& table) {
  offset = script::ReadVec2(table, "Offset", {0.0f, 0.0f});
  magnitude = script::ReadFloat(table, "Magnitude", 0.1f);
  bounceForce = script::ReadFloat(table, "BounceForce", 0.9f);
  action = ParseAction(script::ReadString(table, "Action", "Move"));
  // Has to be recomputed whenever magnitude changes: Apply tests against the square but places
  // particles with magnitude itself.
  radiusSquared = magnitude * magnitude;
  return true;
}

bool P2DForceSphereEx::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteVec2("Offset", offset);
  w.WriteFloat("Magnitude", magnitude);
  w.WriteFloat("BounceForce", bounceForce);
  w.WriteString("Action", ActionName(action));
  w.EndTable(true);
  return true;
}

bool P2DForceSphereEx::DrawDebug(const math::Vec2& origin) const {
  dd::DdMan::Instance().AddCircle2D(offset + origin, magnitude, 0x0050FF00u);
  return true;
}

bool P2DForceSphereEx::Apply(const math::Vec2& systemPosition, Particle* particles, int32_t capacity,
                             float /*dt*/) {
  const math::Vec2 centre = systemPosition + offset;
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (!p.alive) continue;
    const math::Vec2 r = centre - p.position;
    // Skips particles on or outside the surface, so one that was just placed on it is left alone.
    // Written as a negation, it also skips a position that is not a number.
    if (!(r.LengthSquared() < radiusSquared)) continue;
    const math::Vec2 n = r.Normalized();
    switch (action) {
      case kMove:
        // n points from the particle to the centre, so this is the surface point on the particle's
        // own side: with centre (0, 0), radius 1 and a particle at (0.5, 0), n is (-1, 0) and the
        // particle goes to (1, 0).
        p.position = centre - n * magnitude;
        break;
      case kBounce: {
        p.position = centre - n * magnitude;
        // w is the reflected direction reversed, and the negative speed below turns it round
        // again. With n (-1, 0), direction (-1, 0), speed 2 and bounceForce 0.5, w is (-1, 0) and
        // speed becomes -1, a velocity of (1, 0) out of the sphere. Speed can therefore be
        // negative after this, and only direction times speed gives the true motion.
        const math::Vec2 w = n * (2.0f * p.direction.Dot(n)) - p.direction;
        p.direction = w.Normalized();
        p.speed = -(p.speed * bounceForce * w.Length());
        break;
      }
      case kKill:
        p.dying = true;
        break;
      default:
        break;
    }
  }
  return true;
}

void P2DForceSphereEx::RescalePoints(RescaleFn rescale, Part2DSystem* value) { rescale(nullptr, &offset, value); }

// --- Steering ----------------------------------------------------------------

bool P2DForceSteer::Read(const script::LuaObject& table) {
  steeringForce = script::ReadFloat(table, "SteeringForce", 1.0f);
  maxSpeed = script::ReadFloat(table, "MaxSpeed", 1.0f);
  destination = script::ReadVec2(table, "Destination", {0.0f, 0.0f});
  return true;
}

bool P2DForceSteer::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteFloat("SteeringForce", steeringForce);
  w.WriteFloat("MaxSpeed", maxSpeed);
  w.WriteVec2("Destination", destination);
  w.EndTable(true);
  return true;
}

// Turns each particle towards the destination and sets its speed to maxSpeed, whatever it was
// before. The destination is compared with particle positions directly; the system position plays
// no part.
bool P2DForceSteer::Apply(const math::Vec2& /*systemPosition*/, Particle* particles, int32_t capacity, float dt) {
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (!p.alive) continue;
    // Points away from the destination, which is why the correction below is subtracted. For a
    // destination at (0, 0), a particle at (2, 0) with velocity (0, 1), maxSpeed 1 and dt times
    // steeringForce 0.5, turned is (0, 1) - 0.5 * (1, -1) = (-0.5, 1.5), which leans towards the
    // destination.
    const math::Vec2 q = (p.position - destination).Normalized();
    const math::Vec2 desired = q * maxSpeed;
    const math::Vec2 v = p.direction * p.speed;
    const math::Vec2 turned = v - (desired - v) * dt * steeringForce;
    p.direction = turned.Normalized();
    p.speed = maxSpeed;
  }
  return true;
}

void P2DForceSteer::RescalePoints(RescaleFn rescale, Part2DSystem* value) { rescale(&destination, nullptr, value); }

// --- Barrier -----------------------------------------------------------------

bool P2DForceBarrier::Read(const script::LuaObject& table) {
  force = script::ReadFloat(table, "Force", 0.5f);
  left = script::ReadFloat(table, "Left", -1.0f);
  right = script::ReadFloat(table, "Right", 2.0f);
  top = script::ReadFloat(table, "Top", -1.0f);
  bottom = script::ReadFloat(table, "Bottom", 2.0f);
  return true;
}

bool P2DForceBarrier::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteFloat("Force", force);
  w.WriteFloat("Left", left);
  w.WriteFloat("Right", right);
  w.WriteFloat("Top", top);
  w.WriteFloat("Bottom", bottom);
  w.EndTable(true);
  return true;
}

bool P2DForceBarrier::DrawDebug(const math::Vec2& /*origin*/) const {
  dd::DdMan::Instance().AddBox2D({left, top}, {right, bottom}, 0xFFFF0000u);
  return true;
}

bool P2DForceBarrier::Apply(const math::Vec2& /*systemPosition*/, Particle* particles, int32_t capacity,
                            float /*dt*/) {
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (!p.alive) continue;
    // Shared by both axes so that a hit in a corner costs speed once, not twice.
    bool bounced = false;
    if (p.position.x < left) {
      p.position.x = left;
      // Flips only a direction that points outwards; one already pointing back in would be sent
      // out again. With left 0, x -0.2, direction (-0.6, 0.8), speed 2 and force 0.5, the particle
      // ends at x 0 with direction (0.6, 0.8) and speed 1.
      if (p.direction.x < 0.0f) p.direction.x = -p.direction.x, bounced = true;
    } else if (p.position.x > right) {
      p.position.x = right;
      if (p.direction.x > 0.0f) p.direction.x = -p.direction.x, bounced = true;
    }
    if (p.position.y < top) {
      p.position.y = top;
      if (p.direction.y < 0.0f) p.direction.y = -p.direction.y, bounced = true;
    } else if (p.position.y > bottom) {
      p.position.y = bottom;
      if (p.direction.y > 0.0f) p.direction.y = -p.direction.y, bounced = true;
    }
    if (bounced) p.speed *= force;
  }
  return true;
}

void P2DForceBarrier::RescalePoints(RescaleFn rescale, Part2DSystem* value) {
  math::Vec2 a(left, top), b(right, bottom);
  const bool first = rescale(&a, nullptr, value);
  const bool second = rescale(&b, nullptr, value);
  // All four edges change or none do, so a box with only one rescaled corner cannot arise.
  if (first && second) {
    left = a.x;
    top = a.y;
    right = b.x;
    bottom = b.y;
  }
}

// --- Unified environment -----------------------------------------------------

UnifiedEnvironment* UnifiedEnvironment::Installed() { return g_environment; }
void UnifiedEnvironment::Install(UnifiedEnvironment* registry) { g_environment = registry; }

bool P2DForceUniEnv::Read(const script::LuaObject& table) {
  factor = script::ReadFloat(table, "Factor", 1.0f);
  applyGravity = script::ReadBool(table, "ApplyGravity", false);
  // A factor that is not positive refuses the force, and the group's ReadForce then removes it
  // again.
  return factor > 0.0f;
}

bool P2DForceUniEnv::Write(WriteLua& w) const {
  BeginForce(w, Kind);
  w.WriteFloat("Factor", factor);
  // Left out when false, which is what Read assumes for a missing field.
  if (applyGravity) w.WriteInt("ApplyGravity", 1);
  w.EndTable(true);
  return true;
}

bool P2DForceUniEnv::Apply(const math::Vec2& /*systemPosition*/, Particle* particles, int32_t capacity, float dt) {
  math::Vec2 wind, gravity;
  if (!(factor > 0.0f) || !g_environment || !g_environment->GetActiveForce(wind, gravity)) return true;
  math::Vec2 push = wind;
  if (applyGravity) push += gravity;
  // Wind (2, 0), gravity (0, 1), factor 0.5 and dt 0.1 add (0.1, 0.05) to each live particle's
  // velocity.
  const math::Vec2 a = push * factor * dt;
  for (int32_t i = 0; i < capacity; ++i) {
    Particle& p = particles[i];
    if (p.alive) Renormalise(p, p.direction * p.speed + a);
  }
  return true;
}

// --- Death rules -------------------------------------------------------------

PartDie* PartDie::Create(const script::LuaObject& table, Part2DSystem* owner) {
  if (!table.IsTable()) return nullptr;
  const std::string type = util::ToLower(script::ReadString(table, "Type", "part_rebirth"));
  const int32_t group = script::ReadInt(table, "Group", 0);
  // The fraction of a percent is cut off: 0.5 gives 50, while 0.005 gives 0 and a rule that does
  // not act.
  const int32_t percent = static_cast<int32_t>(script::ReadFloat(table, "Probability", 1.0f) * 100.0f);
  if (type == "part_rebirth") return new PartDie(owner, group, percent);
  if (type == "part_direction") return new PartDieDirection(owner, group, percent);
  return nullptr;
}

// Keeps the group index but changes the owner, so the copy spawns into the new system's group of
// that index. The class is picked by type name, so a new rule class needs a branch here or its
// clones become plain rebirths.
PartDie* PartDie::CloneFor(Part2DSystem* newOwner) const {
  if (std::string(GetTypeName()) == "part_direction") return new PartDieDirection(newOwner, group_, percent_);
  return new PartDie(newOwner, group_, percent_);
}

Part2DGroup* PartDie::Target() const {
  if (percent_ < 100) {
    // The standard generator, not the shared one: it is the rule's own draw.
    const int32_t draw = std::rand() % 100;
    // A percentage of 30 passes for the draws 0 to 29. At 100 or more there is no draw at all, and
    // 0 never passes.
    if (!(percent_ > draw)) return nullptr;
  }
  return owner_ ? owner_->GetGroup(group_) : nullptr;
}

void PartDie::OnDeath(const Particle& particle) {
  if (Part2DGroup* target = Target()) target->SpawnParticle(particle.position);
}

void PartDieDirection::OnDeath(const Particle& particle) {
  Part2DGroup* target = Target();
  if (!target) return;
  const math::Vec2 u = target->RandomVelocity();
  const math::Vec2& d = particle.direction;
  const float s = particle.speed;
  // Turns the target's random velocity u into the dead particle's frame and scales it by the dead
  // particle's speed: u.y runs against the direction of death and u.x across it. With direction
  // (1, 0), speed 2 and u (0, -1), w is (2, 0), so a negative y carries on the old motion.
  const math::Vec2 w(s * (d.y * u.x - d.x * u.y), s * (-d.x * u.x - d.y * u.y));
  target->SpawnWithVelocity(particle.position, w);
}

}  // namespace part2d
