// Particle groups: the generation timer, births and their random settings,
// the slot pool, ageing and deaths, trigger groups, the colour ramp and the
// batched strips drawn through the recording device.

#include <gtest/gtest.h>

#include <cmath>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "anim_fixture.h"
#include "gfx/graphics.h"

namespace {

using anim_test::WriteFile;
using math::Vec2;
using part2d::Particle;
using part2d::Part2DGroup;
using part2d::Part2DSystem;
namespace pg = platform::gfx;

// Shares the set-up of a small drawable group, so that each test changes just the settings it is
// about.
class ParticleGroupTest : public anim_test::AnimTest {
 protected:
  // A system of one group drawn with the white sprite.
  Part2DGroup& OneGroup(Part2DSystem& system, int32_t capacity = 10) {
    // The system owns the group and the reference stays usable when another group is added, which
    // the trigger test relies on.
    Part2DGroup& g = *system.AddGroup();
    // Without a sprite the group would refuse to emit, update or draw.
    g.SetImage("p.png");
    g.SetCapacity(capacity);
    // A zero birth box puts particles exactly at the requested point, and without lockRect width
    // and height stay independent. Tests that need either one turn it on themselves.
    g.fuzzyBirth = {0, 0};
    g.lockRect = false;
    return g;
  }
  static int Live(const Part2DGroup& g) { return g.GetLiveCount(); }
};

TEST_F(ParticleGroupTest, TheGenerationTimerMakesOneParticlePerWholeInterval) {
  // An emission of 0.25 with interval 0.1 runs 0.25, 0.15, 0.05: two births when several are
  // allowed. Otherwise there is one birth and the remaining 0.15 stays on the timer for the next
  // call.
  struct Case {
    bool several;
    int born;
    float left;
  } cases[] = {{true, 2, 0.05f}, {false, 1, 0.15f}};
  for (const Case& c : cases) {
    Part2DSystem system;
    Part2DGroup& g = OneGroup(system);
    g.genRate = 0.1f;
    EXPECT_TRUE(system.Emit(0.25f, {0.5f, 0.5f}, {0, 0}, c.several));
    EXPECT_EQ(Live(g), c.born);
    EXPECT_NEAR(g.genTime, c.left, 1e-6f);
  }
  // Equal to the interval is not yet past it.
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system);
  // 0.25 is exact in binary, so the comparison really is between equal values. Emit reports false
  // when no birth was due.
  g.genRate = 0.25f;
  EXPECT_FALSE(system.Emit(0.25f, {0, 0}, {0, 0}, true));
  EXPECT_EQ(Live(g), 0);
  // An interval of 0 switches the timer off; taken literally it would ask for endless births.
  g.genRate = 0.0f;
  EXPECT_FALSE(g.TickGeneration(10.0f));
  // A secondary group is not fed by the system's emission.
  g.genRate = 0.1f;
  g.isSecondary = true;
  EXPECT_FALSE(system.Emit(1.0f, {0, 0}, {0, 0}, true));
  EXPECT_EQ(Live(g), 0);
}

// However small the interval, one emission ends once the group is full:
// the births still due would find no free slot, and their time is dropped
// as the interval-by-interval count would drop it.
TEST_F(ParticleGroupTest, AFullGroupEndsItsEmissionWhateverTheIntervalsStillDue) {
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system, 10);
  // One sixtieth of a second holds over ten thousand million such intervals, so a loop that
  // counted them one by one would hang the test.
  g.genRate = 1e-12f;  // set by hand, below what a file may give
  EXPECT_TRUE(system.Emit(1.0f / 60.0f, {0.5f, 0.5f}, {0, 0}, true));
  EXPECT_EQ(Live(g), 10);
  // The time left must lie above 0 and at most at one interval, the same range that repeated
  // subtraction would leave.
  EXPECT_GT(g.genTime, 0.0f);
  EXPECT_LE(g.genTime, g.genRate);
  // Without several, one birth attempt and the time kept.
  Part2DSystem other;
  Part2DGroup& one = OneGroup(other, 10);
  one.genRate = 1e-12f;
  other.Emit(1.0f / 60.0f, {0.5f, 0.5f}, {0, 0}, false);
  EXPECT_EQ(Live(one), 1);
  // The time left is what subtracting each interval leaves: 0.35 -> 0.25
  // (a birth), 0.15 (no room), 0.05.
  Part2DSystem small;
  // With room for one particle the later interval finds no slot, yet its time must still be taken
  // off the timer.
  Part2DGroup& s = OneGroup(small, 1);
  s.genRate = 0.1f;
  small.Emit(0.35f, {0.5f, 0.5f}, {0, 0}, true);
  EXPECT_EQ(Live(s), 1);
  EXPECT_NEAR(s.genTime, 0.05f, 1e-6f);
  // A whole number of intervals leaves one interval, not 0.
  EXPECT_FLOAT_EQ(part2d::DropWholeIntervals(0.75f, 0.25f), 0.25f);
  // Less than one interval has nothing to drop and comes back unchanged.
  EXPECT_FLOAT_EQ(part2d::DropWholeIntervals(0.2f, 0.25f), 0.2f);
}

TEST_F(ParticleGroupTest, EmissionPointsFallInsideTheAreaAndBirthSettingsInsideTheirRanges) {
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system, 200);
  // An emission of 1.5 at this interval makes about 150 births, which fit in the 200 slots and
  // give the range checks plenty of samples.
  g.genRate = 0.01f;
  g.offset = {0.1f, 0.0f};
  g.sizeFromMin = {0.01f, 0.02f};
  g.sizeFromMax = {0.03f, 0.04f};
  g.lifespan = {1.0f, 2.0f};
  g.minSpeed = {0.1f, 0.2f};
  g.maxSpeed = {0.3f, 0.4f};
  // The group's offset shifts the emission area: x runs from 0.2 + 0.1 = 0.3 over a width of 0.1,
  // y from 0.3 over a height of 0.2.
  system.Emit(1.5f, {0.2f, 0.3f}, {0.1f, 0.2f}, true);
  ASSERT_GT(Live(g), 100);
  for (int32_t i = 0; i < g.GetCapacity(); ++i) {
    const Particle& p = g.GetParticles()[i];
    // There are more slots than births, and an unused slot holds no birth settings to check.
    if (!p.alive) continue;
    EXPECT_GE(p.position.x, 0.3f - 1e-6f);
    EXPECT_LE(p.position.x, 0.4f + 1e-6f);
    EXPECT_GE(p.position.y, 0.3f - 1e-6f);
    EXPECT_LE(p.position.y, 0.5f + 1e-6f);
    EXPECT_GE(p.size.x, 0.01f);
    EXPECT_LE(p.size.y, 0.04f);
    EXPECT_GE(p.life.start, 1.0f);
    EXPECT_LE(p.life.start, 2.0f);
    EXPECT_FLOAT_EQ(p.life.remaining, p.life.start);
    EXPECT_NEAR(p.direction.Length(), 1.0f, 1e-5f);
    // The speed ranges apply to the velocity's components, so the velocity is rebuilt from the
    // unit direction and the speed before comparing.
    const Vec2 v = p.direction * p.speed;
    EXPECT_GE(v.x, 0.1f - 1e-5f);
    EXPECT_LE(v.y, 0.4f + 1e-5f);
  }
}

TEST_F(ParticleGroupTest, BirthRulesForSpeedMirrorSquareAndLifeByDistance) {
  {
    Part2DSystem system;
    Part2DGroup& g = OneGroup(system);
    // A zero velocity has no direction to normalise. The birth falls back to (0.6, 0.8), a unit
    // vector, and takes minSpeedMag as its speed.
    g.minSpeed = g.maxSpeed = {0, 0};
    g.minSpeedMag = 0.2f;
    const Particle* p = g.SpawnParticle({0, 0});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->direction.x, 0.6f, 1e-6f);
    EXPECT_NEAR(p->direction.y, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(p->speed, 0.2f);
  }
  {
    Part2DSystem system;
    // The flag has to be set before the spawn, since it is the birth that negates the x velocity.
    system.mirrored = true;
    Part2DGroup& g = OneGroup(system);
    g.minSpeed = g.maxSpeed = {0.1f, 0};
    const Particle* p = g.SpawnParticle({0.5f, 0.5f});
    ASSERT_TRUE(p);
    EXPECT_FLOAT_EQ(p->direction.x, -1.0f);
    system.Update(0.5f);
    EXPECT_LT(p->position.x, 0.5f);  // moves left
  }
  {
    Part2DSystem system;
    Part2DGroup& g = OneGroup(system);
    // With lockRect the width decides both sides, so the heights 0.5 and 0.9 must not show up in
    // the size or in its change.
    g.lockRect = true;
    g.sizeFromMin = g.sizeFromMax = {0.05f, 0.5f};
    g.sizeToMin = g.sizeToMax = {0.2f, 0.9f};
    const Particle* p = g.SpawnParticle({0, 0});
    EXPECT_FLOAT_EQ(p->size.x, 0.05f);
    EXPECT_FLOAT_EQ(p->size.y, 0.05f);
    EXPECT_FLOAT_EQ(p->sizeChange.y, p->sizeChange.x);
    // With lockSize the end sizes are ignored and the size change is zero, although 0.05 and 0.2
    // differ.
    g.lockSize = true;
    EXPECT_EQ(g.SpawnParticle({0, 0})->sizeChange, Vec2(0, 0));
  }
  {
    // With a birth box, the life runs from Lifespan.y at the centre to
    // Lifespan.x at a corner; without one it is random as usual.
    Part2DSystem system;
    Part2DGroup& g = OneGroup(system, 100);
    g.fuzzyLife = true;
    g.lifespan = {1.0f, 3.0f};
    g.fuzzyBirth = {0.1f, 0.1f};
    for (int i = 0; i < 50; ++i) {
      const Particle* p = g.SpawnParticle({0.5f, 0.5f});
      // r is the distance from the centre as a share of the distance to a corner. Halfway out, r =
      // 0.5 gives a life of 3 - 0.5 x 2 = 2.
      const float r = (p->position - Vec2(0.5f, 0.5f)).Length() / Vec2(0.1f, 0.1f).Length();
      EXPECT_NEAR(p->life.start, 3.0f + r * (1.0f - 3.0f), 1e-4f);
    }
    // A zero box would make that share 0 / 0, which is why the life is drawn at random from the
    // range here.
    g.fuzzyBirth = {0, 0};
    g.KillAll();
    // Both start outside the range 1 to 3, so the first life drawn replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 50; ++i) {
      const float life = g.SpawnParticle({0, 0})->life.start;
      lo = std::min(lo, life);
      hi = std::max(hi, life);
    }
    // If the lives are spread evenly, the chance that none of 50 falls in the lowest quarter is
    // below one in a million; the same holds for the highest quarter.
    EXPECT_LT(lo, 1.5f);
    EXPECT_GT(hi, 2.5f);
  }
}

TEST_F(ParticleGroupTest, SlotsAreReusedAndAFullGroupRefusesBirths) {
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system, 3);
  Particle* a = g.SpawnParticle({0, 0});
  Particle* b = g.SpawnParticle({0, 0});
  Particle* c = g.SpawnParticle({0, 0});
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(g.SpawnParticle({0, 0}), nullptr);
  b->life.remaining = -1.0f;  // dies in the next step
  b->life.start = 1.0f;
  system.Update(0.01f);
  EXPECT_EQ(Live(g), 2);
  // The slot of the dead particle is the only free one, so the new particle must get the same
  // address.
  EXPECT_EQ(g.SpawnParticle({0, 0}), b);
  // With no slots at all, a spawn has to return null and an update false instead of searching an
  // empty pool.
  g.SetCapacity(0);
  EXPECT_EQ(g.SpawnParticle({0, 0}), nullptr);
  EXPECT_FALSE(g.Update(0.1f));
}

TEST_F(ParticleGroupTest, AgeingMovingAndDying) {
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system);
  g.minSpeed = g.maxSpeed = {0.2f, 0.0f};
  Particle* p = g.SpawnParticle({0.1f, 0.1f});
  p->life.start = p->life.remaining = 0.5f;
  // The whole life of 0.5 is used up and the particle moves 0.2 x 0.5 = 0.1.
  system.Update(0.5f);
  EXPECT_TRUE(p->alive);  // remaining 0 is not below 0
  EXPECT_NEAR(p->position.x, 0.2f, 1e-6f);
  system.Update(0.25f);
  EXPECT_FALSE(p->alive);
  // The slot keeps its last values after the death, so the position can still be read: 0.2 + 0.2 x
  // 0.25 = 0.25.
  EXPECT_NEAR(p->position.x, 0.25f, 1e-6f);  // moves once more in the step it dies
  EXPECT_FALSE(system.HasLiveParticles());

  // The spawn callback may condemn a particle; it dies in the next update.
  int called = 0;
  // The callback runs inside the spawn call, so the count is already 1 when it returns. It gets
  // the address of a local counter, which must live as long as the callback stays set.
  system.SetSpawnCallback(
      [](Particle* q, void* user) {
        ++*static_cast<int*>(user);
        q->dying = true;
      },
      &called);
  Particle* q = g.SpawnParticle({0, 0});
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(q->alive);
  system.Update(0.01f);
  EXPECT_FALSE(q->alive);

  // Reset kills everything at once without death handling.
  system.SetSpawnCallback(nullptr, nullptr);
  g.SpawnParticle({0, 0});
  g.SpawnParticle({0, 0});
  system.Reset();
  EXPECT_EQ(Live(g), 0);
  // The search for a free slot also starts over from the first one.
  EXPECT_EQ(g.GetSearchIndex(), 0);
}

TEST_F(ParticleGroupTest, ADyingParticleFeedsItsTriggerGroupButNeverItself) {
  Part2DSystem system;
  Part2DGroup& first = OneGroup(system);
  Part2DGroup& second = OneGroup(system);
  second.isSecondary = true;
  // The index counts groups in the order they were added, so 1 means the second group.
  first.triggerIndex = 1;
  first.minSpeed = first.maxSpeed = {0.0f, 0.3f};
  Particle* p = first.SpawnParticle({0.4f, 0.4f});
  p->life.remaining = -1.0f;
  // Updating the first group alone leaves the child unmoved where its parent died, after the
  // parent's last move: 0.4 + 0.3 x 0.1 = 0.43.
  first.Update(0.1f);
  ASSERT_EQ(Live(second), 1);
  const Particle& child = second.GetParticles()[0];
  EXPECT_NEAR(child.position.x, 0.4f, 1e-6f);
  EXPECT_NEAR(child.position.y, 0.43f, 1e-6f);
  EXPECT_FLOAT_EQ(child.speed, 1.0f);  // the dying particle's direction as velocity
  EXPECT_NEAR(child.direction.y, 1.0f, 1e-6f);

  // Index 0 is the group itself, 5 is past the end and -1 is before the start. Unlike a PartDie
  // rule, a trigger may not feed its own group, so no index here gives a birth.
  for (int32_t index : {0, 5, -1}) {
    first.triggerIndex = index;
    second.KillAll();
    first.KillAll();
    first.SpawnParticle({0, 0})->life.remaining = -1.0f;
    system.Update(0.1f);
    EXPECT_EQ(Live(first), 0);
    EXPECT_EQ(Live(second), 0);
  }
}

TEST_F(ParticleGroupTest, TheColourRampIsBakedIntoTheTable) {
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system);
  // Two keys split the 256 entries into segments of 128. The first blends red into blue, so entry
  // 64 is the half mix and entry 127 is one step short of blue; the second holds the last key.
  g.colourKeys = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  g.BuildColorTable();
  // The pointer is fetched once and read after each rebuild below, so the table has to be refilled
  // in place.
  const uint32_t* t = g.GetColorTable();
  EXPECT_EQ(t[0], 0xFFFF0000u);
  EXPECT_EQ(t[64], math::PackColor(0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(t[127], math::PackColor(1.0f / 128.0f, 0.0f, 127.0f / 128.0f, 1.0f));
  for (int i = 128; i < 256; ++i) ASSERT_EQ(t[i], 0xFF0000FFu) << i;

  // 256 / 3 rounds down to 85, so three segments cover 255 entries. The last key must also fill
  // entry 255, which would otherwise keep an old colour.
  g.colourKeys = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  g.BuildColorTable();
  EXPECT_EQ(t[85], 0xFF00FF00u);  // segments of 85
  EXPECT_EQ(t[170], 0xFF0000FFu);
  EXPECT_EQ(t[255], 0xFF0000FFu);

  // Setting the tint rebuilds the table without a further call. Alpha 0.5 x 255 = 127.5 is cut
  // down to 127, or 0x7F.
  system.SetColor({1, 1, 1, 0.5f});
  EXPECT_EQ(t[0] >> 24, 127u);
  EXPECT_EQ(t[255], 0x7F0000FFu);

  // With 300 keys the segment length 256 / 300 rounds down to 0, a case that must not end in a
  // division by zero or an unfilled table. The half alpha is the system's tint, still in force.
  g.colourKeys.assign(300, math::Vec4(0, 1, 0, 1));
  g.colourKeys.back() = {1, 1, 1, 1};
  g.BuildColorTable();
  EXPECT_EQ(t[0], 0x7FFFFFFFu);  // more keys than entries: the last key everywhere
  g.colourKeys.clear();
  g.BuildColorTable();
  EXPECT_EQ(t[77], 0x7FFFFFFFu);  // the tint alone
}

TEST_F(ParticleGroupTest, DrawingBatchesStripsAndColoursThemByAge) {
  Part2DSystem system;
  Part2DGroup& g = OneGroup(system, 4000);
  g.additive = true;
  g.sizeFromMin = g.sizeFromMax = {0.1f, 0.05f};
  g.sizeToMin = g.sizeToMax = {0.1f, 0.05f};
  // At zero speed the births take the fallback direction (0.6, 0.8), which fixes how the strips
  // lie on the screen.
  g.minSpeed = g.maxSpeed = {0.0f, 0.0f};
  g.colourKeys = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  g.BuildColorTable();
  for (int i = 0; i < 4000; ++i) g.SpawnParticle({0.5f, 0.5f});
  // Cleared so that the record holds just the draws of this Render.
  Device().ClearRecord();
  EXPECT_TRUE(system.Render({0, 0}, 1.0f));
  const auto& draws = Device().Draws();
  ASSERT_EQ(draws.size(), 2u);
  // Each strip takes 6 vertices, 24000 in all. The first draw holds 3333 whole strips and the
  // second the other 667, so no strip is split between two draws.
  EXPECT_EQ(draws[0].vertexCount, 19998u);
  EXPECT_EQ(draws[1].vertexCount, 4002u);
  EXPECT_NE(draws[0].state.texture[0], 0u);
  EXPECT_EQ(draws[0].state.destBlend, static_cast<uint32_t>(pg::kBlendOne));  // additive
  // A new particle: colour entry 0, a strip 0.1 wide (80 px) and 0.05 long
  // along (0.6, 0.8), centred on (400, 300).
  const pg::RecordedVertex v0 = draws[0].Vertex(0);
  EXPECT_EQ(v0.color, 0xFFFF0000u);
  // The six vertices form two triangles sharing a diagonal. Its two ends count twice but lie
  // opposite each other, so the average is still the strip's centre.
  float cx = 0, cy = 0;
  for (uint32_t i = 0; i < 6; ++i) {
    cx += draws[0].Vertex(i).x / 6.0f;
    cy += draws[0].Vertex(i).y / 6.0f;
  }
  EXPECT_NEAR(cx, 400.0f, 0.5f);
  EXPECT_NEAR(cy, 300.0f, 0.5f);
  // The texture coordinate starts slightly inside the sprite's edge, at 0.01 and not 0.
  EXPECT_NEAR(v0.u, 0.01f, 1e-6f);

  // Halfway through its life a particle takes the middle of the ramp; after
  // the draw the blending is back to normal.
  Device().ClearRecord();
  system.Reset();
  Particle* p = g.SpawnParticle({0.5f, 0.5f});
  // Half the life has passed, and half of the 256 entries gives entry 128.
  p->life.start = 2.0f;
  p->life.remaining = 1.0f;
  system.mirrored = true;
  system.Render({0.25f, 0.0f}, 2.0f);
  ASSERT_EQ(Device().Draws().size(), 1u);
  const auto& d = Device().Draws()[0];
  EXPECT_EQ(d.Vertex(0).color, g.GetColorTable()[128]);
  cx = 0;
  for (uint32_t i = 0; i < 6; ++i) cx += d.Vertex(i).x / 6.0f;
  // The view offset is subtracted before the scale is applied: (0.5 - 0.25) x 2 x 800 = 400
  // pixels. Mirroring exchanges the texture coordinates but does not move the strip.
  EXPECT_NEAR(cx, (0.5f - 0.25f) * 2.0f * 800.0f, 0.5f);
  EXPECT_NEAR(d.Vertex(0).u, 0.99f, 1e-6f);  // mirrored: u exchanged
  Device().ClearRecord();
  // Blend state is visible only on a recorded draw, so a plain quad is drawn to show what the
  // group's additive drawing left behind.
  Graphics::Instance()->SetTexture(0, nullptr);
  ScreenVertex* v = GetScratchVertices();
  BuildScreenQuad({0, 0}, {0.1f, 0.1f}, {0, 0}, {1, 1}, 0xFFFFFFFFu, v);
  Graphics::Instance()->DrawArray(v, 6, Graphics::kTriangleList);
  EXPECT_EQ(Device().Draws()[0].state.destBlend, static_cast<uint32_t>(pg::kBlendInvSrcAlpha));
}

TEST_F(ParticleGroupTest, AGroupWithoutSpriteNeitherEmitsMovesNorDraws) {
  Part2DSystem system;
  // Added directly and not through OneGroup, which would set an image.
  Part2DGroup& g = *system.AddGroup();
  g.genRate = 0.01f;
  EXPECT_FALSE(g.Emit({0, 0}, 1.0f, {0, 0}, true));
  Particle* p = g.SpawnParticle({0.5f, 0.5f});  // the spawn calls still feed it
  ASSERT_TRUE(p);
  // The position is taken after the spawn because this group keeps its default birth box and may
  // not be born exactly at the requested point.
  const Vec2 at = p->position;
  EXPECT_FALSE(g.Update(1.0f));
  EXPECT_EQ(p->position, at);
  Device().ClearRecord();
  EXPECT_FALSE(g.Render({0, 0}, 1.0f));
  EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(ParticleGroupTest, SpawnOperationsFeedEveryPrimaryGroup) {
  WriteFile("two.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 20 }, { Image = 'p.png', MaxC = 30, IsSecondary = true } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("two.p2d"));
  Part2DGroup& a = *system.GetGroup(0);
  Part2DGroup& b = *system.GetGroup(1);
  // Neither of these two calls reaches the secondary group: 3 births and 1 on the line make 4 in
  // the first.
  system.SpawnMany(3, {0.5f, 0.5f});
  system.SpawnAlongLine({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_EQ(Live(a), 4);
  EXPECT_EQ(Live(b), 0);
  const Particle* line = nullptr;
  // Keeps the highest live slot, which in a fresh pool is the latest birth, the one on the line.
  // That line is the diagonal, so x and y must agree.
  for (int32_t i = 0; i < a.GetCapacity(); ++i)
    if (a.GetParticles()[i].alive) line = &a.GetParticles()[i];
  EXPECT_NEAR(line->position.x, line->position.y, 1e-5f);
  // With true as the last argument, the call fills every group to its capacity, the secondary one
  // included.
  system.SpawnInRect({0.1f, 0.2f}, {0.3f, 0.4f}, true);
  EXPECT_EQ(Live(a), 20);
  EXPECT_EQ(Live(b), 30);
  // Just the second group is checked, as the first still holds the four earlier births, which need
  // not lie in the rectangle.
  for (int32_t i = 0; i < b.GetCapacity(); ++i) {
    const Vec2& p = b.GetParticles()[i].position;
    EXPECT_TRUE(p.x >= 0.1f && p.x <= 0.3f && p.y >= 0.2f && p.y <= 0.4f);
  }
  EXPECT_TRUE(system.HasLiveParticles());
}

TEST_F(ParticleGroupTest, AClonedSystemCopiesTheSettingsButNotTheState) {
  WriteFile("full.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 5, GenRate = 0.2, TriggerIndex = 0, Color = { { 1, 0, 0, 1 } },\n"
            "  PartDie = { Type = 'part_direction', Group = 0, Probability = 0.25 },\n"
            "  Forces = { { Type = 'linear', Force = { 0, 1 } } } } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("full.p2d"));
  // Tint, position, a live particle and a part-filled timer are all given values that differ from
  // a fresh system, so any of them carried into the copy would show.
  system.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
  system.position = {0.3f, 0.3f};
  system.SpawnOne({0, 0});
  system.GetGroup(0)->genTime = 0.1f;
  // Clone hands ownership of the new system to the caller.
  std::unique_ptr<Part2DSystem> copy(system.Clone());
  EXPECT_EQ(copy->GetName(), "full.p2d");
  EXPECT_EQ(copy->position, Vec2(0, 0));
  const Part2DGroup& g = *copy->GetGroup(0);
  EXPECT_EQ(g.GetCapacity(), 5);
  EXPECT_EQ(g.GetLiveCount(), 0);
  EXPECT_EQ(g.genTime, 0.0f);
  EXPECT_FLOAT_EQ(g.genRate, 0.2f);
  EXPECT_EQ(g.GetForces().size(), 1u);
  ASSERT_NE(g.GetDeathRule(), nullptr);
  EXPECT_STREQ(g.GetDeathRule()->GetTypeName(), "part_direction");
  EXPECT_EQ(g.GetDeathRule()->GetPercent(), 25);
  EXPECT_EQ(g.GetColorTable()[0], 0xFFFF0000u);  // built with a white tint
  // The copy must have force objects of its own: each group owns its forces, and a shared one
  // would be destroyed twice.
  EXPECT_NE(g.GetForces()[0].get(), system.GetGroup(0)->GetForces()[0].get());
}

}  // namespace
