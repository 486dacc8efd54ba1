// Particle files: reading every group key with its default, adapting a file
// authored for another screen shape, writing the exact text back, and the
// damaged files that must load as much as they can without a crash.

#include <gtest/gtest.h>

#include <memory>

#include "anim/part2d_force.h"
#include "anim/part2d_system.h"
#include "anim_fixture.h"

namespace {

using anim_test::ReadFile;
using anim_test::ExpectVec;
using anim_test::WriteFile;
using math::Vec2;
using part2d::P2DForce;
using part2d::Part2DGroup;
using part2d::Part2DSystem;

// The base fixture's screen is 800 by 600; tests that depend on another shape set it first, before
// loading.
class ParticleFileTest : public anim_test::AnimTest {};


TEST_F(ParticleFileTest, MissingKeysTakeTheirDefaultsAndGroupsAreNamedInOrder) {
  // The list mixes a group with only an image, a plain number, and a group whose lifespan has its
  // ends the wrong way round.
  WriteFile("fx/plain.p2d", "Part2D = { { Image = 'p.png' }, 42, { Lifespan = { 2, 1 } } }\n");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("fx/plain.p2d"));
  EXPECT_EQ(system.GetName(), "fx/plain.p2d");
  ASSERT_EQ(system.GetGroupCount(), 2);  // the number is skipped
  EXPECT_EQ(system.GetGroup(0)->GetName(), "GROUP_1");
  // Names count the groups accepted, not the places in the table: the second group is third in the
  // file but is still GROUP_2.
  EXPECT_EQ(system.GetGroup(1)->GetName(), "GROUP_2");
  // Without a System table the file counts as written for the current screen, so nothing in it is
  // adapted.
  EXPECT_EQ(system.GetSourceWidth(), 800);
  EXPECT_EQ(system.GetSourceHeight(), 600);

  const Part2DGroup& g = *system.GetGroup(0);
  EXPECT_EQ(g.GetCapacity(), 100);
  EXPECT_FALSE(g.additive);
  EXPECT_FALSE(g.lockRect);  // the file's default, not the constructor's
  EXPECT_FALSE(g.lockSize);
  ExpectVec(g.fuzzyBirth, 0, 0);
  ExpectVec(g.sizeToMin, 0.1f, 0.01f);
  ExpectVec(g.sizeToMax, 0.1f, 0.01f);
  ExpectVec(g.lifespan, 0.4f, 1.0f);
  ExpectVec(g.maxSpeed, 0.1f, 0.01f);
  EXPECT_FLOAT_EQ(g.minSpeedMag, -1.0f);
  // One sixtieth of a second between particles.
  EXPECT_FLOAT_EQ(g.genRate, 0.016666668f);
  EXPECT_EQ(g.triggerIndex, -1);
  EXPECT_TRUE(g.colourKeys.empty());
  EXPECT_EQ(g.GetDeathRule(), nullptr);
  EXPECT_TRUE(g.GetForces().empty());
  // The cast is needed because HasSprite is not a const method, while the group is read through a
  // const reference.
  EXPECT_TRUE(const_cast<Part2DGroup&>(g).HasSprite());
  // Without colour keys every entry is the white tint.
  EXPECT_EQ(g.GetColorTable()[0], 0xFFFFFFFFu);
  ExpectVec(system.GetGroup(1)->lifespan, 1.0f, 2.0f);  // swapped
  // A group without an image is kept, with all its settings; it just has nothing to draw.
  EXPECT_FALSE(system.GetGroup(1)->HasSprite());
}

// Sizes and offsets made for a narrower screen are squeezed in x so that they keep their shape.
// Positions are squeezed and shifted as well, so that the centre stays put. Values in y are left
// alone.
TEST_F(ParticleFileTest, AFileAuthoredForAnotherAspectIsAdaptedOnlyWhereTheRulesSay) {
  // The aspect is 1366 / 768 = 1.7786. A 1024 by 768 source has 1.3333, so x is multiplied by
  // 1.3333 / 1.7786 = 0.749634: an offset of 0.5 becomes 0.374817 and a size of 0.2 becomes
  // 0.149927.
  SetScreen(1366, 768);
  const std::string body =
      "Part2D = { { Offset = { 0.5, 0.3 }, SizeFromMax = { 0.2, 0.2 }, FuzzyBirth = { 0.2, 0.2 },\n"
      "  Forces = { { Type = 'steer', Destination = { 0.5, 0.5 } }, { Type = 'Barrier', Left = 0.2, Right = 0.8 },\n"
      "             { Type = 'killplane', Height = 0.7 } } } }\n";
  // Only the first source differs enough to be adapted. 1360 by 768 is 0.008 away in aspect, a
  // width of 0 gives no usable aspect, and the last has no System table at all.
  struct Case {
    const char* system;
    float offsetX;
    float sizeX;
  } cases[] = {
      {"System = { SrcWidth = 1024, SrcHeight = 768 }", 0.374817f, 0.149927f},
      {"System = { SrcWidth = 1360, SrcHeight = 768 }", 0.5f, 0.2f},  // aspect within 0.05
      {"System = { SrcWidth = 0, SrcHeight = 768 }", 0.5f, 0.2f},
      {"", 0.5f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    WriteFile("fx/wide.p2d", body + c.system + "\n");
    Part2DSystem system;
    ASSERT_TRUE(system.Load("fx/wide.p2d"));
    const Part2DGroup& g = *system.GetGroup(0);
    ExpectVec(g.offset, c.offsetX, 0.3f);
    ExpectVec(g.sizeFromMax, c.sizeX, 0.2f);
    // FuzzyBirth is a pair like the sizes but is not adapted, even in the first case.
    ExpectVec(g.fuzzyBirth, 0.2f, 0.2f);
    // A position is re-centred: the middle stays the middle.
    const auto* steer = static_cast<const part2d::P2DForceSteer*>(g.GetForces()[0].get());
    // 0.5 * 0.749634 = 0.374817, plus the margin of 0.125183, is 0.5 again.
    ExpectVec(steer->destination, 0.5f, 0.5f);
    const auto* barrier = static_cast<const part2d::P2DForceBarrier*>(g.GetForces()[1].get());
    // Comparing floats exactly is fine here: the value is the table's own literal, not a computed
    // one.
    if (c.offsetX != 0.5f) {
      // The margin on each side is half of 1366 - 1024 = 342 pixels, as a part of the width: 342 /
      // 2732 = 0.125183. The barrier's left edge moves from 0.2 to about 0.2751 and its right edge
      // from 0.8 to about 0.7249, still symmetric about the middle.
      EXPECT_NEAR(barrier->left, 0.2f * 0.749634f + 342.0f / 2732.0f, 1e-5f);
      EXPECT_NEAR(barrier->right, 0.8f * 0.749634f + 342.0f / 2732.0f, 1e-5f);
    } else {
      EXPECT_FLOAT_EQ(barrier->left, 0.2f);
    }
    EXPECT_FLOAT_EQ(static_cast<const part2d::P2DForceKillPlane*>(g.GetForces()[2].get())->height, 0.7f);
  }
}

// The writer's exact text: every key in its order, booleans as integers,
// the colour lines, the death rule and the forces, then the screen size.
TEST_F(ParticleFileTest, SavingWritesTheGoldenText) {
  // Only some fields are set; the others show what a new group starts with, such as SizeToMin at
  // 0.1 by 0.01. LockRect has to be cleared by hand because the constructor turns it on.
  Part2DSystem system;
  Part2DGroup& g = *system.AddGroup();
  g.SetImage("p.png");
  g.SetCapacity(3);
  g.additive = true;
  g.lockRect = false;
  g.sizeFromMin = {0.01f, 0.02f};
  g.sizeFromMax = {0.03f, 0.04f};
  g.lifespan = {0.5f, 1.5f};
  g.genRate = 0.1f;
  g.fuzzyLife = true;
  g.colourKeys = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
  // The death rule and the forces come from a file, as the group that carries them is copied in
  // the second half. The first group has neither, and its text must then leave out both blocks.
  WriteFile("die.p2d", "Part2D = { { PartDie = { Type = 'part_direction', Group = 0, Probability = 0.5 },\n"
                       "  Forces = { { Type = 'linear', Force = { 0, 0.5 } },\n"
                       "             { Type = 'attractor', AttractorType = 'INVSQR', Magnitude = 0.25 } } } }");
  Part2DSystem source;
  ASSERT_TRUE(source.Load("die.p2d"));
  ASSERT_TRUE(system.Save("out.p2d"));
  // Saving also renames the system to the file it was written to.
  EXPECT_EQ(system.GetName(), "out.p2d");
  // The comparison is byte for byte, including the space after the comma on each colour line and
  // the six decimals. Any change to the writer's order or spacing has to be made here too.
  const std::string want =
      "Part2D =\n"
      "{\n"
      "   {\n"
      "      Image = \"p.png\",\n"
      "      MaxC = 3,\n"
      "      Additive = 1,\n"
      "      LockRect = 0,\n"
      "      LockSize = 0,\n"
      "      FuzzyBirth = { 0.000000, 0.000000 },\n"
      "      SizeFromMin = { 0.010000, 0.020000 },\n"
      "      SizeFromMax = { 0.030000, 0.040000 },\n"
      "      SizeToMin = { 0.100000, 0.010000 },\n"
      "      SizeToMax = { 0.100000, 0.010000 },\n"
      "      Lifespan = { 0.500000, 1.500000 },\n"
      "      MinSpeed = { 0.000000, 0.000000 },\n"
      "      MaxSpeed = { 0.000000, 0.000000 },\n"
      "      Offset = { 0.000000, 0.000000 },\n"
      "      StretchSpeed = 0.000000,\n"
      "      MinSpeedMag = -1.000000,\n"
      "      GenRate = 0.100000,\n"
      "      IsSecondary = 0,\n"
      "      TriggerIndex = -1,\n"
      "      FuzzyLife = 1,\n"
      "      Color =\n"
      "      {\n"
      "         { 1.000000, 0.000000, 0.000000, 1.000000 }, \n"
      "         { 0.000000, 0.000000, 1.000000, 0.500000 }, \n"
      "      },\n"
      "   },\n"
      "}\n"
      "System =\n"
      "{\n"
      "   SrcWidth = 800,\n"
      "   SrcHeight = 600,\n"
      "}\n";
  EXPECT_EQ(ReadFile("out.p2d"), want);

  // The copied group carries the death rule and the forces; its table ends
  // with them in that order.
  Part2DSystem other;
  Part2DGroup* h = other.AddGroup();
  // The group is added first and then filled, so it belongs to the second system while its
  // settings come from the first.
  h->CopyFrom(*source.GetGroup(0));
  ASSERT_TRUE(other.Save("rules.p2d"));
  const std::string text = ReadFile("rules.p2d");
  // The file said INVSQR, but the writer uses its own spelling, InvSqr: names are read without
  // regard to case and written in one form. The attractor's Offset was not in the file and is
  // written with its default.
  const std::string tail =
      "      PartDie =\n"
      "      {\n"
      "         Type = \"part_direction\",\n"
      "         Group = 0,\n"
      "         Probability = 0.500000,\n"
      "      },\n"
      "      Forces =\n"
      "      {\n"
      "         {\n"
      "            Type = \"linear\",\n"
      "            Force = { 0.000000, 0.500000 },\n"
      "         },\n"
      "         {\n"
      "            Type = \"attractor\",\n"
      "            Offset = { 0.000000, 0.000000 },\n"
      "            Magnitude = 0.250000,\n"
      "            AttractorType = \"InvSqr\",\n"
      "         },\n"
      "      },\n"
      "   },\n"
      "}\n";
  // Only the end of the group is compared; the keys before it are covered by the full text above.
  EXPECT_NE(text.find(tail), std::string::npos) << text;
}

TEST_F(ParticleFileTest, ASavedFileReadsBackIntoTheSameSettings) {
  // The screen matches the file's System table, so neither load adapts anything and differences
  // can only come from writing or reading.
  SetScreen(1366, 768);
  // The values are chosen away from the defaults, so a key that is dropped or mixed up with
  // another shows up after the round trip. Booleans appear both as true and as 1, and names in
  // mixed case.
  WriteFile("fx/all.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 7, Additive = true, LockRect = 1, LockSize = true,\n"
            "  RenderDebug = true, FuzzyBirth = { 0.01, 0.02 }, SizeFromMin = { 0.1, 0.2 }, SizeFromMax = { 0.3, 0.4 },\n"
            "  SizeToMin = { 0.05, 0.06 }, SizeToMax = { 0.07, 0.08 }, Lifespan = { 0.25, 3 }, MinSpeed = { -0.1, 0 },\n"
            "  MaxSpeed = { 0.1, 0.2 }, Offset = { 0.2, -0.1 }, MinSpeedMag = 0.05, StretchSpeed = 0.5, GenRate = 0.03,\n"
            "  IsSecondary = 1, FuzzyLife = 1, TriggerIndex = 0, Color = { { 1, 0.5, 0.25, 1 }, { 0, 0, 0, 0 } },\n"
            "  PartDie = { Type = 'PART_REBIRTH', Group = 0, Probability = 0.999 },\n"
            "  Forces = { { Type = 'attractor', Offset = { 0.1, 0.2 }, Magnitude = 2, AttractorType = 'linear' },\n"
            "             { Type = 'sphereex', Offset = { 0.3, 0.4 }, Magnitude = 0.2, BounceForce = 0.7, Action = 'kill' },\n"
            "             { Type = 'barrier', Force = 0.3, Left = 0.1, Right = 0.9, Top = 0.2, Bottom = 0.8 },\n"
            "             { Type = 'path', Speed = 3, Amplitude = 0.5, ClosePath = 1, MinSpeed = 0.1 },\n"
            "             { Type = 'unienv', Factor = 2, ApplyGravity = 1 } } } }\n"
            "System = { SrcWidth = 1366, SrcHeight = 768 }\n");
  Part2DSystem first;
  ASSERT_TRUE(first.Load("fx/all.p2d"));
  ASSERT_TRUE(first.Save("again.p2d"));
  Part2DSystem second;
  ASSERT_TRUE(second.Load("again.p2d"));
  const Part2DGroup& a = *first.GetGroup(0);
  const Part2DGroup& b = *second.GetGroup(0);
  EXPECT_TRUE(a.renderDebug);
  // This is a setting for the reader of the file only; it is lost on saving, on purpose of the
  // expected text above, which has no such key.
  EXPECT_FALSE(b.renderDebug);  // never written
  EXPECT_EQ(b.GetCapacity(), 7);
  EXPECT_EQ(a.additive, b.additive);
  EXPECT_EQ(a.lockRect, b.lockRect);
  EXPECT_EQ(a.lockSize, b.lockSize);
  // The pairs are compared with a tolerance of 1e-6, since the file keeps six decimals.
  for (auto [x, y] : {std::pair{a.fuzzyBirth, b.fuzzyBirth}, {a.sizeFromMin, b.sizeFromMin},
                      {a.sizeFromMax, b.sizeFromMax}, {a.sizeToMin, b.sizeToMin}, {a.sizeToMax, b.sizeToMax},
                      {a.lifespan, b.lifespan}, {a.minSpeed, b.minSpeed}, {a.maxSpeed, b.maxSpeed},
                      {a.offset, b.offset}})
    ExpectVec(y, x.x, x.y, 1e-6f);
  EXPECT_FLOAT_EQ(a.minSpeedMag, b.minSpeedMag);
  EXPECT_FLOAT_EQ(a.stretchSpeed, b.stretchSpeed);
  EXPECT_FLOAT_EQ(a.genRate, b.genRate);
  EXPECT_EQ(b.isSecondary, true);
  EXPECT_EQ(b.fuzzyLife, true);
  EXPECT_EQ(b.triggerIndex, 0);
  ASSERT_EQ(b.colourKeys.size(), 2u);
  EXPECT_FLOAT_EQ(b.colourKeys[0].y, 0.5f);
  ASSERT_NE(b.GetDeathRule(), nullptr);
  // 0.999 would be 99.9 percent; the rule holds whole percents and cuts the fraction off, so it is
  // 99 and not 100, and the round trip must not lower it further.
  EXPECT_EQ(b.GetDeathRule()->GetPercent(), 99);
  EXPECT_STREQ(b.GetDeathRule()->GetTypeName(), "part_rebirth");
  // The count is asserted first because the casts below rely on each force being present and in
  // the file's order.
  ASSERT_EQ(b.GetForces().size(), 5u);
  const auto* attractor = static_cast<const part2d::P2DForceAttractor*>(b.GetForces()[0].get());
  EXPECT_EQ(attractor->type, part2d::P2DForceAttractor::kLinearPull);
  ExpectVec(attractor->offset, 0.1f, 0.2f);
  EXPECT_FLOAT_EQ(attractor->magnitude, 2.0f);
  const auto* sphere = static_cast<const part2d::P2DForceSphereEx*>(b.GetForces()[1].get());
  EXPECT_EQ(sphere->action, part2d::P2DForceSphereEx::kKill);
  EXPECT_FLOAT_EQ(sphere->bounceForce, 0.7f);
  // The radius is held squared, worked out from Magnitude on loading: 0.2 gives 0.04. Code that
  // changes the magnitude has to keep this value in step.
  EXPECT_FLOAT_EQ(sphere->radiusSquared, 0.2f * 0.2f);
  const auto* barrier = static_cast<const part2d::P2DForceBarrier*>(b.GetForces()[2].get());
  EXPECT_FLOAT_EQ(barrier->force, 0.3f);
  EXPECT_FLOAT_EQ(barrier->bottom, 0.8f);
  const auto* path = static_cast<const part2d::P2DForcePath*>(b.GetForces()[3].get());
  EXPECT_TRUE(path->closePath);
  EXPECT_FLOAT_EQ(path->minSpeed, 0.1f);
  const auto* env = static_cast<const part2d::P2DForceUniEnv*>(b.GetForces()[4].get());
  EXPECT_TRUE(env->applyGravity);
  EXPECT_FLOAT_EQ(env->factor, 2.0f);
}

// Once loaded, the values already fit the current screen, so the save must record that screen and
// not the file's original one.
TEST_F(ParticleFileTest, SavingAnAdaptedSystemRecordsTheCurrentScreenSoNothingChangesOnReading) {
  SetScreen(1366, 768);
  WriteFile("fx/old.p2d", "Part2D = { { Offset = { 0.5, 0.3 } } }\nSystem = { SrcWidth = 1024, SrcHeight = 768 }\n");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("fx/old.p2d"));
  ASSERT_TRUE(system.Save("new.p2d"));
  // If 1024 by 768 were written again, the next load would squeeze the offset a second time, from
  // 0.374817 to about 0.281.
  EXPECT_NE(ReadFile("new.p2d").find("   SrcWidth = 1366,\n   SrcHeight = 768,\n"), std::string::npos);
  Part2DSystem back;
  ASSERT_TRUE(back.Load("new.p2d"));
  ExpectVec(back.GetGroup(0)->offset, 0.374817f, 0.3f);
}

// Only a script that fails to parse or run makes Load return false. Wrong types, unknown names and
// missing images cost just the item concerned, and the rest of the file still loads.
TEST_F(ParticleFileTest, DamagedFilesLoadWhatTheyCanAndNeverCrash) {
  // In the odd forces case the number, the unknown type and the empty table are skipped, and only
  // the unienv force stays, even with a Factor of 0. That is why it expects one force.
  struct Case {
    const char* name;
    const char* text;
    bool loads;
    int groups;
    int forces;  // of the first group, when there is one
  } cases[] = {
      {"syntax error", "Part2D = { {", false, 0, 0},
      {"runtime error", "error('broken')", false, 0, 0},
      {"no tables", "x = 1", true, 0, 0},
      {"Part2D not a table", "Part2D = 'groups'", true, 0, 0},
      {"System not a table", "Part2D = { {} } System = 3", true, 1, 0},
      {"odd forces", "Part2D = { { Forces = { 5, { Type = 'wind' }, { }, { Type = 'unienv', Factor = 0 } } } }", true,
       1, 1},
      {"forces not a table", "Part2D = { { Forces = 'none', Color = 7, PartDie = 'x' } }", true, 1, 0},
      {"unknown death rule", "Part2D = { { PartDie = { Type = 'explode' } } }", true, 1, 0},
      {"wrong types", "Part2D = { { MaxC = 'many', Lifespan = 'long', Image = 12, GenRate = {} } }", true, 1, 0},
      {"missing image", "Part2D = { { Image = 'nothere.png' } }", true, 1, 0},
      {"negative capacity", "Part2D = { { MaxC = -4, Image = 'p.png' } }", true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so an error logged by an earlier file cannot satisfy this one's
    // check.
    testing_util::LogCapture log;
    WriteFile("bad.p2d", c.text);
    Part2DSystem system;
    EXPECT_EQ(system.Load("bad.p2d"), c.loads);
    if (!c.loads) {
      EXPECT_TRUE(log.Contains("\t Error loading Particle system object bad.p2d", MSG_ERROR));
      // A failed load leaves the name empty, so the system does not pass for one read from that
      // file.
      EXPECT_EQ(system.GetName(), "");
    }
    // Asserted, since the checks below use group 0.
    ASSERT_EQ(system.GetGroupCount(), c.groups);
    if (c.groups > 0) {
      EXPECT_EQ(static_cast<int>(system.GetGroup(0)->GetForces().size()), c.forces);
      // Whatever was read, the system runs and draws without complaint.
      system.SpawnMany(5, {0.5f, 0.5f});
      // Loading without a crash is not enough: bad values could still do harm later, so each
      // system also spawns, emits, updates and draws once.
      system.Emit(0.1f, {0.5f, 0.5f}, {0, 0}, true);
      system.Update(0.1f);
      system.Render({0, 0}, 1.0f);
    }
  }
  {
    // A group holds no particles below none, and says so.
    testing_util::LogCapture log;
    WriteFile("bad.p2d", "Part2D = { { MaxC = -4, Image = 'p.png' } }");
    Part2DSystem system;
    ASSERT_TRUE(system.Load("bad.p2d"));
    EXPECT_EQ(system.GetGroup(0)->GetCapacity(), 0);
    EXPECT_TRUE(log.Contains("\"MaxC\" -4 is below 0; the group holds no particles", MSG_BADDATA));
  }
  Part2DSystem missing;
  EXPECT_FALSE(missing.Load("nowhere.p2d"));
  // The failed load left no groups, and Update reports false when there is nothing to run.
  EXPECT_FALSE(missing.Update(0.1f));  // no groups
}

// A designer's slip must not freeze the game or end it: a capacity no
// memory holds, or an interval that makes one emission last for ever.
TEST_F(ParticleFileTest, AbsurdCapacitiesAndRatesAreBoundedAndTheFileNamed) {
  testing_util::LogCapture log;
  // The first group breaks both limits. The second breaks only the capacity limit; its rate of
  // 0.000002 is just above the floor of 0.000001 and must be kept.
  WriteFile("fx/absurd.p2d",
            "Part2D = { { Image = 'p.png', MaxC = 2000000000, GenRate = 1e-12 },"
            "           { Image = 'p.png', MaxC = 70000, GenRate = 0.000002 } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("fx/absurd.p2d"));
  Part2DGroup& huge = *system.GetGroup(0);
  // Both groups are cut to 4096, together exactly 8192, so the limit for the whole file does not
  // reduce them further.
  EXPECT_EQ(huge.GetCapacity(), Part2DGroup::kMaxCapacity);
  EXPECT_EQ(huge.genRate, Part2DGroup::kMinGenRate);
  EXPECT_TRUE(
      log.Contains("Particle file fx/absurd.p2d, GROUP_1: \"MaxC\" 2000000000 is above 4096; the group "
                   "holds 4096 particles",
                   MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Particle file fx/absurd.p2d, GROUP_1: \"GenRate\" 1e-12 is below 1e-06 seconds",
                           MSG_BADDATA));
  // A rate at the floor or above is the file's own.
  EXPECT_FLOAT_EQ(system.GetGroup(1)->genRate, 0.000002f);
  EXPECT_FALSE(log.Contains("GROUP_2: \"GenRate\""));
  EXPECT_TRUE(log.Contains("GROUP_2: \"MaxC\" 70000 is above 4096"));
  // The scene's emission: every interval due is a birth until the group is full.
  system.Emit(0.002f, {0.5f, 0.5f}, {0, 0}, true);
  // 0.002 seconds hold 2000 intervals of 1e-6 and 1000 of 2e-6. The tolerance of 20 allows for
  // rounding when such small steps are added up.
  EXPECT_NEAR(huge.GetLiveCount(), 2000, 20);
  EXPECT_NEAR(system.GetGroup(1)->GetLiveCount(), 1000, 20);
  // This would be 100000 births for the first group, but it has room for only about 2096 more, so
  // it fills up and the emission stops.
  system.Emit(0.1f, {0.5f, 0.5f}, {0, 0}, true);
  EXPECT_EQ(huge.GetLiveCount(), Part2DGroup::kMaxCapacity);
  // The intervals that found no room are dropped, not saved up, so the time carried over is at
  // most one interval.
  EXPECT_LE(huge.genTime, huge.genRate);
  // The particle cache's copies keep the bound.
  std::unique_ptr<Part2DSystem> copy(system.Clone());
  // A clone takes the bounded capacity, not the number in the file.
  EXPECT_EQ(copy->GetGroup(0)->GetCapacity(), Part2DGroup::kMaxCapacity);
  // So does a capacity set by hand (the editor).
  huge.SetCapacity(2000000000);
  EXPECT_EQ(huge.GetCapacity(), Part2DGroup::kMaxCapacity);

  // Many groups within the group's bound: together they hold two groups'
  // worth, what a frame draws.
  std::string many = "Part2D = { ";
  // Each group asks for 3000, within its own limit of 4096; it is the sum of 18010 with the last
  // group that goes over.
  for (int i = 0; i < 6; ++i) many += "{ Image = 'p.png', MaxC = 3000 }, ";
  WriteFile("fx/many.p2d", many + "{ Image = 'p.png', MaxC = 10 } }");
  Part2DSystem crowd;
  ASSERT_TRUE(crowd.Load("fx/many.p2d"));
  ASSERT_EQ(crowd.GetGroupCount(), 7);
  // Room is given out in file order until 8192 is used: 3000 + 3000 leaves 2192 for the third
  // group, and the later ones get 0. They still exist, so group indices stay the same.
  const int32_t expected[] = {3000, 3000, 2192, 0, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(crowd.GetGroup(i)->GetCapacity(), expected[i]) << i;
  EXPECT_TRUE(
      log.Contains("Particle file fx/many.p2d, GROUP_3: its groups ask for more than 8192 particles "
                   "together; the group holds 2192",
                   MSG_BADDATA));
  // The last group asks for only 10 and still gets none, as nothing is left by then.
  EXPECT_TRUE(
      log.Contains("Particle file fx/many.p2d, GROUP_7: its groups ask for more than 8192 particles "
                   "together; the group holds 0"));
  // And a file that makes groups without end keeps the first 256.
  WriteFile("fx/endless.p2d", "Part2D = {} for i = 1, 100000 do Part2D[i] = { MaxC = 1 } end");
  // One particle per group keeps the total far below 8192, so only the limit on the number of
  // groups can act here.
  Part2DSystem endless;
  ASSERT_TRUE(endless.Load("fx/endless.p2d"));
  // Too many groups do not make the load fail; the first 256 are kept and the message names the
  // file.
  EXPECT_EQ(endless.GetGroupCount(), Part2DSystem::kMaxFileGroups);
  EXPECT_TRUE(log.Contains("Particle file fx/endless.p2d has more than 256 groups; the rest are left out",
                           MSG_BADDATA));
}

TEST_F(ParticleFileTest, CapacityQueriesAndGroupLookup) {
  WriteFile("caps.p2d", "Part2D = { { MaxC = 0 }, { MaxC = 80 }, { MaxC = 50 } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("caps.p2d"));
  // True gives the largest capacity, 80. False gives 50, the smallest above 0, so the group that
  // holds nothing does not count.
  EXPECT_EQ(system.GetCapacity(false), 50);
  EXPECT_EQ(system.GetCapacity(true), 80);
  // Index 3 is one past the last group. Both ends of the range return null, so callers can probe
  // an index without checking it first.
  EXPECT_EQ(system.GetGroup(3), nullptr);
  EXPECT_EQ(system.GetGroup(-1), nullptr);
  Part2DSystem empty;
  // With no groups there is no smallest or largest, and both queries give 0.
  EXPECT_EQ(empty.GetCapacity(false), 0);
  EXPECT_EQ(empty.GetCapacity(true), 0);
}

TEST_F(ParticleFileTest, TheEditorsSixthGroupWarnsButIsAdded) {
  testing_util::LogCapture log;
  Part2DSystem system;
  for (int i = 0; i < 5; ++i) system.AddGroup();
  // Five groups pass quietly; the message comes with the one after them.
  EXPECT_FALSE(log.Contains("VERY VERY big"));
  Part2DGroup* sixth = system.AddGroup();
  EXPECT_TRUE(log.Contains("You're creating a VERY VERY big particle system. Are you sure you know what you're doing?",
                           MSG_ERROR));
  // The message is only a notice, although logged as an error: the group is added and usable,
  // unlike the groups past 256 in a file, which are left out.
  EXPECT_EQ(system.GetGroupCount(), 6);
  EXPECT_EQ(sixth->GetCapacity(), 100);
  // A file's missing LockRect reads as false, so a group made in the editor and one loaded from an
  // empty table differ here.
  EXPECT_TRUE(sixth->lockRect);  // the constructor's value
  // Groups are removed by pointer, and the pointer must not be used after this.
  system.RemoveGroup(sixth);
  EXPECT_EQ(system.GetGroupCount(), 5);
}

}  // namespace
