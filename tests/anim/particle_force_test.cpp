// Forces acting on single particles, read from their tables and written
// back, and the death rules that give birth elsewhere.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "anim/unified_environment.h"
#include "anim_fixture.h"
#include "core/write_lua.h"

namespace {

using anim_test::ExpectVec;
using anim_test::WriteFile;
using math::Vec2;
using namespace part2d;

// One live particle in a one-slot array.
Particle At(Vec2 position, Vec2 direction, float speed) {
  // Direction and speed are kept apart, so the particle's velocity is their product. Life start
  // and remaining are equal, which makes it newborn: a force that works by age sees progress 0
  // until a test lowers remaining.
  Particle p;
  p.alive = true;
  p.position = position;
  p.direction = direction;
  p.speed = speed;
  p.life.start = p.life.remaining = 1.0f;
  return p;
}


// Adds nothing to AnimTest; it gives the tests below a suite name of their own.
class ParticleForceTest : public anim_test::AnimTest {};

TEST_F(ParticleForceTest, LinearAttractorSteerAndBarrier) {
  {
    // The velocity gains force x step = (0, 0.5) x 0.1 = (0, 0.05). The starting direction (0.6,
    // 0.8) leaves no trace in the result because the speed was 0.
    P2DForceLinear f;
    f.force = {0.0f, 0.5f};
    Particle p = At({0, 0}, {0.6f, 0.8f}, 0.0f);
    f.Apply({0, 0}, &p, 1, 0.1f);
    ExpectVec(p.direction, 0.0f, 1.0f);
    EXPECT_NEAR(p.speed, 0.05f, 1e-6f);
  }
  {
    // Inverse square: magnitude 0.01 at distance 0.1 pulls with 1.
    P2DForceAttractor f;
    f.type = P2DForceAttractor::kInvSqr;
    f.magnitude = 0.01f;
    f.offset = {0.05f, 0.0f};
    // The offset is added to the position handed to Apply, so x already matches the centre and the
    // whole distance of 0.1 lies along y. The pull therefore points along -y.
    Particle p = At({0.55f, 0.6f}, {1, 0}, 0.0f);
    f.Apply({0.5f, 0.5f}, &p, 1, 1.0f);  // centre (0.55, 0.5)
    ExpectVec(p.direction, 0.0f, -1.0f);
    EXPECT_NEAR(p.speed, 1.0f, 1e-4f);
    // At the centre itself the inverse kinds pull nothing.
    Particle still = At({0.55f, 0.5f}, {1, 0}, 0.25f);
    // The distance here is 0, which has no direction and would divide by zero in an inverse law,
    // so the particle must come out with its old speed.
    f.Apply({0.5f, 0.5f}, &still, 1, 1.0f);
    EXPECT_FLOAT_EQ(still.speed, 0.25f);
    // The constant kind ignores distance: 1 x 0.5 s gives speed 0.5 although the particle is 0.2
    // away. The negative magnitude turns the pull into a push along +y.
    f.type = P2DForceAttractor::kConstant;
    f.magnitude = -1.0f;  // repels
    Particle q = At({0.55f, 0.7f}, {1, 0}, 0.0f);
    f.Apply({0.5f, 0.5f}, &q, 1, 0.5f);
    ExpectVec(q.direction, 0.0f, 1.0f);
    EXPECT_NEAR(q.speed, 0.5f, 1e-6f);
    // Here the pull grows with distance: 2.0 x 0.2 x 0.5 s = 0.2.
    f.type = P2DForceAttractor::kLinearPull;
    f.magnitude = 2.0f;
    Particle r = At({0.55f, 0.7f}, {1, 0}, 0.0f);
    f.Apply({0.5f, 0.5f}, &r, 1, 0.5f);
    EXPECT_NEAR(r.speed, 0.2f, 1e-6f);
  }
  {
    // The subtracted term is maxSpeed along the line from the destination to the particle, less
    // the present velocity. Its factor 0.2 is steeringForce x step, 2.0 x 0.1.
    P2DForceSteer f;
    f.destination = {0.5f, 0.5f};
    f.maxSpeed = 0.3f;
    f.steeringForce = 2.0f;
    Particle p = At({0.5f, 0.6f}, {1, 0}, 0.1f);
    f.Apply({0, 0}, &p, 1, 0.1f);
    // v' = (0.1, 0) - ((0, 0.3) - (0.1, 0)) x 0.2 = (0.12, -0.06)
    const Vec2 want = Vec2(0.12f, -0.06f).Normalized();
    ExpectVec(p.direction, want.x, want.y);
    // The length of v' is about 0.134, yet the speed comes out as maxSpeed: the steering decides
    // the heading alone.
    EXPECT_FLOAT_EQ(p.speed, 0.3f);
  }
  {
    // The top edge has the smaller y, so y grows downwards. The particle is beyond both the right
    // and the bottom edge and flying outwards. It is clamped to the corner and its whole direction
    // negated once; a second bounce for the second edge would restore the direction and leave
    // speed 0.1.
    P2DForceBarrier f;
    f.force = 0.5f;
    f.left = 0.1f;
    f.right = 0.9f;
    f.top = 0.1f;
    f.bottom = 0.9f;
    Particle p = At({0.95f, 0.97f}, Vec2(0.6f, 0.8f), 0.4f);
    f.Apply({0, 0}, &p, 1, 0.1f);
    ExpectVec(p.position, 0.9f, 0.9f);
    ExpectVec(p.direction, -0.6f, -0.8f);
    EXPECT_FLOAT_EQ(p.speed, 0.2f);  // halved once for both edges
    // Outside but already heading back in: clamped, no bounce.
    Particle q = At({0.05f, 0.5f}, {1, 0}, 0.4f);
    f.Apply({0, 0}, &q, 1, 0.1f);
    ExpectVec(q.position, 0.1f, 0.5f);
    EXPECT_FLOAT_EQ(q.speed, 0.4f);
  }
}

TEST_F(ParticleForceTest, SphereKillPlanePathAndTheEnvironment) {
  {
    // The reach is tested against radiusSquared, while magnitude is the distance from the centre
    // at which a caught particle is put down. The two are separate settings; 0.01 = 0.1 x 0.1
    // makes them agree here. The particle at distance 0.05 is inside, since 0.0025 is below 0.01,
    // and lands at x = 0.5 - 0.1 = 0.4.
    P2DForceSphereEx f;
    f.magnitude = 0.1f;
    f.radiusSquared = 0.01f;
    f.bounceForce = 0.5f;
    f.action = P2DForceSphereEx::kBounce;
    Particle p = At({0.45f, 0.5f}, {1, 0}, 0.2f);  // heading for the centre (0.5, 0.5)
    f.Apply({0.5f, 0.5f}, &p, 1, 0.1f);
    ExpectVec(p.position, 0.4f, 0.5f);
    ExpectVec(p.direction, 1.0f, 0.0f);  // still pointing inwards
    EXPECT_NEAR(p.speed, -0.1f, 1e-6f);  // so it moves away at 0.1
    // The move action shifts the particle outwards to distance 0.1 in the same way but leaves its
    // speed alone.
    f.action = P2DForceSphereEx::kMove;
    Particle q = At({0.5f, 0.45f}, {1, 0}, 0.2f);
    f.Apply({0.5f, 0.5f}, &q, 1, 0.1f);
    ExpectVec(q.position, 0.5f, 0.4f);
    EXPECT_FLOAT_EQ(q.speed, 0.2f);
    // At the exact centre there is no outward direction to push along, so the position has to stay
    // as it is.
    Particle centre = At({0.5f, 0.5f}, {1, 0}, 0.2f);
    f.Apply({0.5f, 0.5f}, &centre, 1, 0.1f);
    ExpectVec(centre.position, 0.5f, 0.5f);
    // Killing goes through the dying flag, which a group's update later turns into a death.
    // Distance 0.02 is inside; distance 0.2 gives 0.04, above 0.01, and is left alone.
    f.action = P2DForceSphereEx::kKill;
    Particle k = At({0.52f, 0.5f}, {1, 0}, 0.2f);
    Particle outside = At({0.7f, 0.5f}, {1, 0}, 0.2f);
    f.Apply({0.5f, 0.5f}, &k, 1, 0.1f);
    f.Apply({0.5f, 0.5f}, &outside, 1, 0.1f);
    EXPECT_TRUE(k.dying);
    EXPECT_FALSE(outside.dying);
  }
  {
    // This force is tested through a loaded system, because its effect is seen when the group's
    // update removes the particle. The image matters: a group without a sprite does not update.
    WriteFile("plane.p2d", "Part2D = { { Image = 'p.png', Forces = { { Type = 'KillPlane', Height = 0.9 } } } }");
    Part2DSystem system;
    ASSERT_TRUE(system.Load("plane.p2d"));
    Part2DGroup& g = *system.GetGroup(0);
    g.minSpeed = g.maxSpeed = {0, 0};
    Particle* low = g.SpawnParticle({0.5f, 0.95f});
    Particle* edge = g.SpawnParticle({0.5f, 0.9f});
    // A zero velocity range can still give a birth speed through minSpeedMag. Clearing the speed
    // keeps the second particle exactly on the plane, where the strict comparison spares it: 0.95
    // is past 0.9, 0.9 is not.
    low->speed = edge->speed = 0.0f;
    system.Update(0.01f);
    EXPECT_FALSE(low->alive);
    EXPECT_TRUE(edge->alive);
  }
  {
    P2DForcePath f;
    f.speed = 3.14159265f;
    f.amplitude = 1.0f;
    Particle p = At({0, 0}, {1, 0}, 0.5f);
    p.life.remaining = 0.5f;  // progress 0.5: sin(pi / 2) x 1 sideways per forward
    f.Apply({0, 0}, &p, 1, 0.1f);
    // The forward direction is (1, 0) and the sideways part (0, -1), as long as the forward one at
    // this age. The sum is normalised and the speed stays 0.5 instead of growing with the longer
    // vector.
    const Vec2 want = Vec2(1.0f, -1.0f).Normalized();
    ExpectVec(p.direction, want.x, want.y, 1e-4f);
    EXPECT_FLOAT_EQ(p.speed, 0.5f);
    Particle still = At({0, 0}, {1, 0}, 0.0f);
    f.Apply({0, 0}, &still, 1, 0.1f);
    ExpectVec(still.direction, 0.0f, 0.0f);  // a still particle stays still
  }
  {
    // The unified environment's registry, as the visual effects install it.
    struct Registry : part2d::UnifiedEnvironment {
      // When it returns false, force and gravity are left unwritten, so a caller has to check the
      // result before reading them.
      bool GetActiveForce(Vec2& force, Vec2& gravity) const override {
        if (!active) return false;
        force = {0.1f, 0.0f};
        gravity = {0.0f, 0.2f};
        return true;
      }
      // Starts false so that the test can tell an installed but idle registry from none at all.
      bool active = false;
    } registry;
    // With factor 2 and a step of 0.5 the scale is exactly 1, so each active Apply adds the
    // registry's vectors unchanged: first (0.1, 0), then (0.1, 0) + (0, 0.2), which makes (0.2,
    // 0.2).
    P2DForceUniEnv f;
    f.factor = 2.0f;
    f.applyGravity = true;
    Particle p = At({0, 0}, {1, 0}, 0.0f);
    f.Apply({0, 0}, &p, 1, 0.5f);
    EXPECT_EQ(p.speed, 0.0f);  // no registry installed
    // Install keeps the pointer, as the later change to active takes effect without a new call.
    // The registry must therefore outlive its installation.
    part2d::UnifiedEnvironment::Install(&registry);
    f.Apply({0, 0}, &p, 1, 0.5f);
    EXPECT_EQ(p.speed, 0.0f);  // no active environment
    registry.active = true;
    f.applyGravity = false;
    f.Apply({0, 0}, &p, 1, 0.5f);
    ExpectVec(p.direction * p.speed, 0.1f, 0.0f);
    f.applyGravity = true;
    f.Apply({0, 0}, &p, 1, 0.5f);
    ExpectVec(p.direction * p.speed, 0.2f, 0.2f);
    // Uninstalling has to come before the end of the block, where the local registry is destroyed;
    // otherwise later code would reach a dead object. The velocity must then stop changing.
    part2d::UnifiedEnvironment::Install(nullptr);
    f.Apply({0, 0}, &p, 1, 0.5f);
    ExpectVec(p.direction * p.speed, 0.2f, 0.2f);
  }
}

TEST_F(ParticleForceTest, ForceTablesChooseTheirKindWithoutRegardToCase) {
  // Six entries go in. One without a Type becomes linear, an unknown AttractorType becomes
  // constant and an unknown Action becomes move, while a negative Factor refuses the whole unienv
  // entry.
  WriteFile("kinds.p2d",
            "Part2D = { { Forces = {\n"
            "  { Force = { 1, 2 } },\n"
            "  { Type = 'ATTRACTOR', AttractorType = 'INVSQR' },\n"
            "  { Type = 'attractor', AttractorType = 'spiral' },\n"
            "  { Type = 'SphereEx', Action = 'explode' },\n"
            "  { Type = 'sphereex', Action = 'Bounce' },\n"
            "  { Type = 'unienv', Factor = -1 } } } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("kinds.p2d"));
  const auto& forces = system.GetGroup(0)->GetForces();
  ASSERT_EQ(forces.size(), 5u);  // the refused unienv is dropped
  EXPECT_EQ(forces[0]->Kind, P2DForce::kLinear);
  ExpectVec(static_cast<P2DForceLinear*>(forces[0].get())->force, 1, 2);
  EXPECT_EQ(static_cast<P2DForceAttractor*>(forces[1].get())->type, P2DForceAttractor::kInvSqr);
  EXPECT_EQ(static_cast<P2DForceAttractor*>(forces[2].get())->type, P2DForceAttractor::kConstant);
  // This table names neither magnitude nor bounce force, so the values checked are the defaults of
  // reading: 0.1 and 0.9.
  const auto* sphere = static_cast<P2DForceSphereEx*>(forces[3].get());
  EXPECT_EQ(sphere->action, P2DForceSphereEx::kMove);
  EXPECT_FLOAT_EQ(sphere->magnitude, 0.1f);
  EXPECT_FLOAT_EQ(sphere->bounceForce, 0.9f);
  EXPECT_EQ(static_cast<P2DForceSphereEx*>(forces[4].get())->action, P2DForceSphereEx::kBounce);
  // Constructed values differ from the read defaults.
  EXPECT_EQ(P2DForceLinear().force, Vec2(0.0f, -9.8f));
  // Code that builds a sphere by hand starts with bounce and magnitude 0, whereas an empty table
  // would give move and 0.1.
  EXPECT_EQ(P2DForceSphereEx().action, P2DForceSphereEx::kBounce);
  EXPECT_EQ(P2DForceSphereEx().magnitude, 0.0f);
  // Create appends the new force to the group itself, so a refused name must return null and also
  // leave the list empty.
  Part2DGroup group(nullptr);
  EXPECT_EQ(P2DForce::Create(group, "wind"), nullptr);
  EXPECT_TRUE(group.GetForces().empty());
  EXPECT_NE(P2DForce::Create(group, "Barrier"), nullptr);
  EXPECT_EQ(group.GetForces().size(), 1u);
}

TEST_F(ParticleForceTest, WrittenForcesReadBackAsTheSameKindsAndSettings) {
  Part2DSystem system;
  Part2DGroup& g = *system.AddGroup();
  // Create returns a plain pointer to a force that the group owns. The static_cast is unchecked
  // and relies on the name passed in matching the type cast to.
  auto* a = static_cast<P2DForceAttractor*>(P2DForce::Create(g, "attractor"));
  a->offset = {0.1f, 0.2f};
  a->magnitude = 0.5f;
  a->type = P2DForceAttractor::kInvLinear;
  auto* s = static_cast<P2DForceSphereEx*>(P2DForce::Create(g, "sphereex"));
  s->offset = {0.3f, 0.4f};
  s->magnitude = 0.2f;
  s->bounceForce = 0.6f;
  s->action = P2DForceSphereEx::kKill;
  auto* b = static_cast<P2DForceBarrier*>(P2DForce::Create(g, "barrier"));
  b->left = 0.05f;
  b->bottom = 0.95f;
  auto* odd = static_cast<P2DForceAttractor*>(P2DForce::Create(g, "attractor"));
  odd->type = 9;  // no name: no entry written, read back as constant
  ASSERT_TRUE(system.Save("forces.p2d"));
  Part2DSystem back;
  ASSERT_TRUE(back.Load("forces.p2d"));
  // Forces come back in the order they were added, which is what lets each index below be cast to
  // a known type.
  const auto& forces = back.GetGroup(0)->GetForces();
  ASSERT_EQ(forces.size(), 4u);
  const auto* a2 = static_cast<P2DForceAttractor*>(forces[0].get());
  ExpectVec(a2->offset, 0.1f, 0.2f);
  EXPECT_FLOAT_EQ(a2->magnitude, 0.5f);
  EXPECT_EQ(a2->type, P2DForceAttractor::kInvLinear);
  const auto* s2 = static_cast<P2DForceSphereEx*>(forces[1].get());
  EXPECT_EQ(s2->action, P2DForceSphereEx::kKill);
  EXPECT_FLOAT_EQ(s2->bounceForce, 0.6f);
  ExpectVec(s2->offset, 0.3f, 0.4f);
  const auto* b2 = static_cast<P2DForceBarrier*>(forces[2].get());
  EXPECT_FLOAT_EQ(b2->left, 0.05f);
  EXPECT_FLOAT_EQ(b2->bottom, 0.95f);
  // The right edge was not set above, so 2.0 is the constructed value carried through the file.
  EXPECT_FLOAT_EQ(b2->right, 2.0f);
  EXPECT_EQ(static_cast<P2DForceAttractor*>(forces[3].get())->type, P2DForceAttractor::kConstant);
}

TEST_F(ParticleForceTest, DeathRulesActByTheirPercentageAndBirthWhereTheParticleDied) {
  WriteFile("rules.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 2000, Lifespan = { 5, 5 },\n"
            "             PartDie = { Group = 1, Probability = 0.5 } },\n"
            "           { Image = 'p.png', MaxC = 2000, Lifespan = { 5, 5 }, IsSecondary = 1,\n"
            "             MinSpeed = { 0, 0.1 }, MaxSpeed = { 0, 0.1 } } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("rules.p2d"));
  Part2DGroup& source = *system.GetGroup(0);
  Part2DGroup& target = *system.GetGroup(1);
  EXPECT_EQ(source.GetDeathRule()->GetPercent(), 50);
  // A remaining life below 0 marks each particle to die in the next update.
  for (int i = 0; i < 1000; ++i) source.SpawnParticle({0.25f, 0.75f})->life.remaining = -1.0f;
  // A step of 0 moves and ages nothing, and the target group is not updated, so its newborns are
  // still at their birthplace.
  source.Update(0.0f);
  EXPECT_EQ(source.GetLiveCount(), 0);
  // At 50 percent the expected count is 500 with a standard deviation of about 16, so the bounds
  // lie five deviations out and chance failures are very rare.
  EXPECT_GT(target.GetLiveCount(), 420);
  EXPECT_LT(target.GetLiveCount(), 580);
  ExpectVec(target.GetParticles()[0].position, 0.25f, 0.75f);

  // A rule may feed its own group: the new particle can take the very slot
  // of the one that died, born where that one was.
  WriteFile("self.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 1, Lifespan = { 5, 5 }, MinSpeed = { 0.1, 0 }, MaxSpeed = { 0.1, 0 },\n"
            "             PartDie = { Type = 'part_rebirth', Group = 0 } } }");
  Part2DSystem self;
  ASSERT_TRUE(self.Load("self.p2d"));
  Part2DGroup& g = *self.GetGroup(0);
  Particle* p = g.SpawnParticle({0.5f, 0.5f});
  // The step of 0.1 uses up the 0.05 left. The particle still moves 0.1 x 0.1 = 0.01 before it
  // dies, so the birthplace is x = 0.51.
  p->life.remaining = 0.05f;
  g.Update(0.1f);
  // The pointer names the slot, not the particle: with room for one, it now holds the newborn. Its
  // full life of 5 shows that it was not aged again in the same update.
  EXPECT_TRUE(p->alive);
  EXPECT_NEAR(p->position.x, 0.51f, 1e-6f);
  EXPECT_FLOAT_EQ(p->life.remaining, 5.0f);

  // Out-of-range targets and a zero percentage do nothing.
  for (const char* rule : {"Group = 7", "Group = -1", "Group = 0, Probability = 0"}) {
    // Group 7 and -1 lie outside the one-group system. The third rule has a valid target, so there
    // it is the zero percentage that prevents the birth.
    WriteFile("none.p2d", std::string("Part2D = { { Image = 'p.png', MaxC = 5, PartDie = { ") + rule + " } } }");
    Part2DSystem none;
    ASSERT_TRUE(none.Load("none.p2d"));
    none.GetGroup(0)->SpawnParticle({0, 0})->life.remaining = -1.0f;
    none.Update(0.0f);
    // The dying particle must still go; a rule that fired into its own group would leave a count
    // of 1.
    EXPECT_EQ(none.GetGroup(0)->GetLiveCount(), 0) << rule;
  }
}

TEST_F(ParticleForceTest, TheDirectionRuleTurnsTheTargetsVelocityByTheDyingParticlesDirection) {
  WriteFile("dir.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 1, PartDie = { Type = 'Part_Direction', Group = 1 } },\n"
            "           { Image = 'p.png', MaxC = 1, IsSecondary = 1, MinSpeed = { 0.3, 0 }, MaxSpeed = { 0.3, 0 } } }");
  for (bool mirrored : {false, true}) {
    Part2DSystem system;
    ASSERT_TRUE(system.Load("dir.p2d"));
    // The flag is set before the update because both the rule and the birth it causes read it.
    system.mirrored = mirrored;
    Part2DGroup& source = *system.GetGroup(0);
    Particle* p = source.SpawnParticle({0.5f, 0.5f});
    // With d = (0, 1) and s = 2, the plain case gives w = (0.6, 0). Mirrored, u = (-0.3, 0) gives
    // w = (-0.6, 0), and the birth turns that back to (0.6, 0), so both passes expect the same
    // result.
    p->direction = {0.0f, 1.0f};
    p->speed = 2.0f;
    p->life.remaining = -1.0f;
    source.Update(0.0f);
    const Particle& born = system.GetGroup(1)->GetParticles()[0];
    ASSERT_TRUE(born.alive);
    // u = (0.3, 0) (negated when mirrored); w = s (d.y u.x - d.x u.y, -d.x u.x - d.y u.y) = (0.6, 0),
    // and the birth negates x again for a mirrored system.
    ExpectVec(born.direction, 1.0f, 0.0f);
    EXPECT_NEAR(born.speed, 0.6f, 1e-6f);
  }
}

}  // namespace
