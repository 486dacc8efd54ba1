// A room's environment and its critters: spawner rates and their bad
// spawner texts, edge spawns counted on screen, the centre-line cull, one
// instance over two layers, a seed batch, bursts without a pause, the
// global wind driven by the forces; and the critters' motion: mass, speed
// limit, spinning and snapped headings, pushes, impacts and the pointer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "core/math_util.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "core/state_cache.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/fx/hom_env_critter.h"
#include "hom/fx/hom_environment.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "room_fixture.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_unified_env.h"

namespace environment_critters_test {
namespace {

using testing_util::LogCapture;

// A critter without a picture: a fixed radius, nothing to draw.
class Bug : public hom::HOMEnvCritter {
 public:
  using HOMEnvCritter::HOMEnvCritter;
  // The radius is set after the base class has run, so that it stands whatever the base made of
  // the picture. Tests depend on the 0.02: two bugs 0.02 apart overlap, and a reach of 2 radii is
  // 0.04.
  void Init(const hom::EnvCritterInfo* info, const math::Vec2& at) override {
    HOMEnvCritter::Init(info, at);
    radius = 0.02f;
  }
  void Tick(float) override {}
  void Draw(const math::Vec2&, float) override {}
};

// A row with the type that SetUp() registers for Bug; a test changes the fields it is about before
// it hands the row to Init() or SpawnCritter().
hom::EnvCritterInfo Critter(const std::string& name) {
  hom::EnvCritterInfo info;
  info.name = name;
  info.type = "bug";
  info.image = "bug.png";
  return info;
}

// Builds environments from rows added straight to the three tables and attaches them to layer
// items of a test room. Env() adds a row, Layer() makes an item that brings the environment to
// life, and a test then ticks the environment, or a spawner or critter by itself, with time steps
// it chooses. The tables, the critter factory and the pointer source are shared by the whole
// process, so SetUp() fills them anew.
class EnvironmentTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    num::Random::Global().Seed(99);
    hom::HOMEnvCritterFactory::Instance().Add(
        "bug", [](hom::HOMEnvironment* e, hom::HOMEnvCritterItem* h) -> hom::HOMEnvCritter* { return new Bug(e, h); });
    Tables();
    // The tables keep their rows between tests, so they are emptied before the single 'bug' row is
    // added.
    Envs().Clear();
    Crits().Clear();
    Layers().Clear();
    hom::EnvCritterInfo bug = Critter("bug");
    Crits().Add(bug);
    // PointerSource() hands out the stored function itself, which is replaced here. The lambda
    // captures this fixture, so TearDown() has to put another in its place before the fixture is
    // gone.
    hom::HOMEnvCritterBehaviorAvoidMouse::PointerSource() = [this] { return pointer_; };
  }
  void TearDown() override {
    // The items refer to the room and hold the environments, so they are destroyed before the base
    // class takes its part down.
    items_.clear();
    hom::HOMEnvCritterBehaviorAvoidMouse::PointerSource() = [] { return math::Vec2{-9.0f, -9.0f}; };
    RoomTest::TearDown();
  }
  static void Tables() {
    // Read (from an empty data folder) once, so the rows below stay.
    hom::EnvironmentData::Instance();
    hom::EnvCritterData::Instance();
    hom::EnvLayerData::Instance();
  }
  static hom::EnvTable<hom::EnvironmentInfo>& Envs() { return hom::EnvironmentData::Instance(); }
  static hom::EnvTable<hom::EnvCritterInfo>& Crits() { return hom::EnvCritterData::Instance(); }
  static hom::EnvTable<hom::EnvLayerInfo>& Layers() { return hom::EnvLayerData::Instance(); }

  // Gravity is set to zero, so a velocity measured in a test comes from the forces and steering it
  // names, not from falling.
  void Env(const std::string& name, std::vector<std::string> spawners, std::vector<std::string> forces = {},
           bool overrideEnv = false) {
    hom::EnvironmentInfo info;
    info.name = name;
    info.spawners = std::move(spawners);
    info.forces = std::move(forces);
    info.overrideEnv = overrideEnv;
    info.gravity = 0.0f;
    Envs().Add(info);
  }
  // The name may be that of an environment or of a row in the layer table. items_ owns the result,
  // so the pointer and the environment behind it are good until items_.clear() or
  // DetachEnvironment().
  hom::HOMEnvCritterItem* Layer(const std::string& name) {
    items_.push_back(std::make_unique<hom::HOMEnvCritterItem>(&room_));
    items_.back()->Name = name;
    items_.back()->AttachLayer(name);
    return items_.back().get();
  }
  void Frames(hom::HOMEnvironment* env, int count, float dt) {
    for (int i = 0; i < count; ++i) env->Tick(dt);
  }

  room_test::TestRoom room_;
  std::vector<std::unique_ptr<hom::HOMEnvCritterItem>> items_;
  // Far outside the view, which runs from 0 to 1, so the pointer influences nothing until a test
  // moves it.
  math::Vec2 pointer_{-9.0f, -9.0f};
};

// ---------------------------------------------------------------- simulation

TEST_F(EnvironmentTest, GeneratorsSpawnAtTheirRatePerSecondOrPerMinute) {
  struct Case {
    const char* spec;
    float seconds;
    int expected;
  };
  // A plain generator counts per second and a slow one per minute: 0.5 a minute is one spawn in
  // 120 s, so two in 240 s and none in 119 s. A rate of 0 acts like no rate, one a second.
  for (const Case& c : {Case{"generator[bug]", 10.0f, 10}, Case{"generator_slow[bug:0.5]", 240.0f, 2},
                        Case{"generator_slow[bug:0.5]", 119.0f, 0}, Case{"generator[bug:0]", 5.0f, 5},
                        Case{"generator[bug:4]", 2.0f, 8}}) {
    SCOPED_TRACE(std::string(c.spec) + " over " + std::to_string(c.seconds));
    Env("air", {c.spec});
    hom::HOMEnvCritterItem* layer = Layer("air");
    hom::HOMEnvironment* env = layer->GetEnvironment();
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(env->GetSpawners().size(), 1u);
    int spawns = 0;
    // The spawner is ticked by itself, not through the environment, so spawns are counted here and
    // no critters are made.
    hom::HOMEnvSpawner* spawner = env->GetSpawners()[0].get();
    // An expired interval is refilled without its overshoot: a frame more a spawn.
    const int steps = static_cast<int>(std::lround(c.seconds * 64.0f)) + c.expected;
    // Ten seconds at one a second take 10 x 64 + 10 = 650 steps. The step of 1/64 s is exact in
    // binary, so no rounding error builds up over the thousands of steps of the slow cases.
    for (int i = 0; i < steps; ++i) {
      spawner->Tick(1.0f / 64.0f);
      while (spawner->TakeSpawn()) ++spawns;
    }
    EXPECT_EQ(spawns, c.expected);
    // Ends this environment before the next case. A second layer naming 'air' would otherwise join
    // the running instance and keep its old spawner.
    items_.clear();
  }
}

TEST_F(EnvironmentTest, BadSpawnerTextsAreSkippedWithTheirMessages) {
  LogCapture log;
  // Of the four spawners the first has no critter and the second names an unknown one, so both are
  // dropped; 'blower' and the proper generator remain. Of the two forces, 'wind' remains.
  Env("air", {"generator", "generator[ghost:1]", "blower[bug]", "generator[bug]"}, {"gale[force[(1,0)]]", "wind"});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(log.Contains("No valid critter defined for environment spawner 'generator' !!"));
  EXPECT_TRUE(log.Contains("Environmental spawner 'generator' does not spawn a recognizable critter: ghost"));
  EXPECT_TRUE(log.Contains("Unrecognized environment force type 'gale' !!"));
  // An unknown spawner name is made as the default generator.
  EXPECT_EQ(env->GetSpawners().size(), 2u);
  EXPECT_EQ(env->GetForces().size(), 1u) << "forces have no default";
  EXPECT_EQ(Layer("nothing_here")->GetEnvironment(), nullptr) << "an item naming no environment";
}

TEST_F(EnvironmentTest, EdgeSpawnsCountOnScreenAndTheUnseenDieAtTheCentreLine) {
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  const hom::EnvCritterInfo* bug = Crits().Find("bug");
  // The four points lie on the bottom, top, left and right border of the view. A critter placed
  // there counts as seen from its first moment, so the rule for unseen ones does not apply to it.
  for (const math::Vec2 edge : {math::Vec2{0.3f, 1.0f}, math::Vec2{0.3f, 0.0f}, math::Vec2{0.0f, 0.7f},
                                math::Vec2{1.0f, 0.7f}}) {
    hom::HOMEnvCritter* c = env->SpawnCritter(bug, edge, env->GetOwner());
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(env->GetSlots().back().onScreen);
    EXPECT_TRUE(env->GetSlots().back().wasOnScreen);
  }
  EXPECT_EQ(env->GetOwner()->GetCritters().size(), 4u);
  // Off-screen and never seen: kept until it passes the middle.
  hom::HOMEnvironment::EnvCritterSlot slot;
  // This critter lives on the stack and is put in a slot built by hand; the environment does not
  // list it, so the rule can be tried by changing the slot and the position.
  Bug far(env, nullptr);
  far.Init(bug, {0.4f, -0.5f});
  slot.critter = &far;
  slot.spawnPosition = {0.4f, -0.5f};
  EXPECT_FALSE(env->ShouldCull(slot));
  far.position = {0.6f, -0.5f};
  // Spawned at x = 0.4, left of the middle, and now at 0.6, right of it. On y it has not moved
  // from -0.5, so one axis is enough.
  EXPECT_TRUE(env->ShouldCull(slot)) << "crossed x = 0.5";
  slot.spawnPosition = {0.5f, -0.5f};
  far.position = {0.9f, -0.5f};
  EXPECT_FALSE(env->ShouldCull(slot)) << "spawned on the line: that axis never culls";
  slot.onScreen = true;
  // This call does more than answer: it sees onScreen and records wasOnScreen in the slot. The
  // last check needs that record, so the order of these calls matters.
  EXPECT_FALSE(env->ShouldCull(slot));
  EXPECT_TRUE(slot.wasOnScreen);
  slot.onScreen = false;
  EXPECT_TRUE(env->ShouldCull(slot)) << "left the view after having been in it";
}

TEST_F(EnvironmentTest, TwoLayersShareOneInstanceAndSplitTheCrittersByTheirLists) {
  Crits().Add(Critter("moth"));
  Env("air", {});
  // A layer row holds its name, its environment and the critters it takes in. Both rows name
  // 'air', which is what makes the two items share one instance.
  Layers().Add({"back", "air", {"bug"}});
  Layers().Add({"front", "air", {"moth"}});
  hom::HOMEnvCritterItem* back = Layer("back");
  hom::HOMEnvCritterItem* front = Layer("front");
  hom::HOMEnvironment* env = back->GetEnvironment();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(front->GetEnvironment(), env);
  EXPECT_EQ(hom::HOMEnvironment::Find(&room_, nullptr), env);
  // Asked several times, so that a random choice between the two layers would be likely to show.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(env->ChooseHost("bug", true), back);
    EXPECT_EQ(env->ChooseHost("moth", true), front);
  }
  for (int i = 0; i < 3; ++i) {
    // The host chosen by the critter lists gets the critter, while the environment keeps a slot
    // for it: six slots in all, three critters to a layer.
    env->SpawnCritter(Crits().Find("bug"), {0.5f, 0.5f}, env->ChooseHost("bug", true));
    env->SpawnCritter(Crits().Find("moth"), {0.5f, 0.5f}, env->ChooseHost("moth", true));
  }
  EXPECT_EQ(env->GetSlots().size(), 6u);
  front->DetachEnvironment();
  EXPECT_EQ(env->GetSlots().size(), 3u) << "only the second layer's critters go";
  EXPECT_EQ(back->GetCritters().size(), 3u);
  // This item was attached first and owns the instance, so unlike the other layer's departure this
  // one ends the environment, and Find() with no name has nothing left to return.
  back->DetachEnvironment();
  EXPECT_EQ(hom::HOMEnvironment::Find(&room_, nullptr), nullptr) << "the owner's going ends the instance";
}

TEST_F(EnvironmentTest, ASeedBatchComesOnceAndBurstsWithoutAPauseFollowAtOnce) {
  // Ranges are written as pairs: (5,5) fixes the batch at exactly five, and min and max bound the
  // places where they appear.
  Env("air", {"seed[bug:seed[(5,5)]|min[(0.2,0.2)]|max[(0.8,0.8)]]"});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  ASSERT_EQ(env->GetSpawners().size(), 1u);
  // A step of zero is enough, because the batch does not wait for time to pass.
  env->Tick(0.0f);
  EXPECT_EQ(env->GetSlots().size(), 5u);
  EXPECT_TRUE(env->GetSpawners().empty()) << "the seed leaves on its frame";
  for (const auto& slot : env->GetSlots()) {
    EXPECT_GE(slot.critter->position.x, 0.2f);
    EXPECT_LE(slot.critter->position.y, 0.8f);
  }
  items_.clear();

  hom::HOMEnvSpawnerRandomGen burst(nullptr, "bug");
  // Bursts of two, 0.1 s between spawns and no pause between bursts. Each step of 0.11 s outlasts
  // one interval, so ten steps give ten spawns.
  burst.Configure("spawn[(2,2)]|time[(0.1,0.1)]|delay[(0,0)]");
  int spawns = 0;
  for (int i = 0; i < 10; ++i) {
    burst.Tick(0.11f);
    while (burst.TakeSpawn()) ++spawns;
  }
  EXPECT_EQ(spawns, 10) << "a spawn every 0.1 s, the next burst starting on the last one's frame";
  hom::HOMEnvSpawnerRandomGen paused(nullptr, "bug");
  // The two spawns fall within the first 0.22 s, and the 0.88 s left of the ten steps are shorter
  // than the pause of one second, so a second burst cannot begin.
  paused.Configure("spawn[(2,2)]|time[(0.1,0.1)]|delay[(1,1)]");
  spawns = 0;
  for (int i = 0; i < 10; ++i) {
    paused.Tick(0.11f);
    while (paused.TakeSpawn()) ++spawns;
  }
  EXPECT_EQ(spawns, 2) << "a one-second pause after the burst of two";
}

TEST_F(EnvironmentTest, OverriddenGlobalWindIsTheForcesSumAndOtherwiseTheGlobalWindBlowsTheCritters) {
  Write("infos/test_wind.lua", "UnifiedEnvironment = { { Name = 'breeze', ForceX = 1, SustainTimeMin = 1, "
                               "SustainTimeMax = 1 } }");
  vfx::VFXUniEnvData sets("infos/test_wind.lua");
  vfx::VFXUnifiedEnvironment& wind = vfx::VFXUnifiedEnvironment::Instance();
  // The wind is one shared object, so whatever an earlier test left in it is removed before this
  // test's sets are put in.
  wind.RemoveAll();
  wind.SetData(&sets);
  ASSERT_TRUE(wind.Activate("test_air", "breeze", true, false));
  vfx::VFXUnifiedEnvironment::EnvironmentInst* active = wind.GetActive();
  ASSERT_NE(active, nullptr);
  // The two forces each work on one axis, so their sum (0.25, -0.5) shows that both were counted.
  Env("air", {}, {"wind[force[(0.25,0)]]", "wind[force[(0,-0.5)]]"}, true);
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  ASSERT_NE(env, nullptr);
  EXPECT_TRUE(active->override) << "taken over from the start";
  // The second frame must give the same numbers as the first: the sum replaces the global force,
  // and adding to it would give 0.5 on x.
  for (int frame = 0; frame < 2; ++frame) {
    env->Tick(0.1f);
    EXPECT_FLOAT_EQ(env->GetFrameForce().x, 0.25f);
    EXPECT_FLOAT_EQ(env->GetFrameForce().y, -0.5f);
    EXPECT_TRUE(active->override);
    EXPECT_FLOAT_EQ(active->force.x, 0.25f) << "frame " << frame;
    EXPECT_FLOAT_EQ(active->force.y, -0.5f);
  }
  items_.clear();
  EXPECT_FALSE(active->override) << "given back when the environment goes";

  // Not overriding, the environment's critters feel the global wind as
  // well as its own forces, and the global gravity instead of its own.
  active->force = {0.5f, 0.0f};
  active->gravity = {0.0f, 0.0f};
  // Env() sets the gravity to zero, so this row is filled by hand with 3. Had that gravity been
  // used, the half second below would give the bug a downward speed of 1.5 instead of 0.
  Envs().Add([] {
    hom::EnvironmentInfo info;
    info.name = "still";
    info.forces = {"wind[force[(0.25,0)]]"};
    info.gravity = 3.0f;
    return info;
  }());
  env = Layer("still")->GetEnvironment();
  ASSERT_NE(env, nullptr);
  hom::HOMEnvCritter* bug = env->SpawnCritter(Crits().Find("bug"), {0.5f, 0.5f}, env->GetOwner());
  ASSERT_NE(bug, nullptr);
  env->Tick(0.5f);
  EXPECT_FALSE(active->override);
  // The row's own 0.25 and the global 0.5 make 0.75, and half a second of that gives a speed of
  // 0.375.
  EXPECT_FLOAT_EQ(bug->velocity.x, 0.75f * 0.5f) << "its own wind and the global wind";
  EXPECT_FLOAT_EQ(bug->velocity.y, 0.0f) << "the global gravity";
  items_.clear();
  wind.RemoveAll();
  // The data set is a local of this test, so the shared wind must let go of the pointer before the
  // function returns.
  wind.SetData(nullptr);
}

TEST_F(EnvironmentTest, RandomWindBlowsOnlyInItsActivePhase) {
  hom::HOMEnvForceRandomWind gust(nullptr);
  gust.Configure("force[(0.3,0)]|active[(4,2)]|passive[(1,1)]");
  EXPECT_FLOAT_EQ(gust.activeRange.x, 2.0f) << "a pair in the wrong order is swapped";
  int blowing = 0, calm = 0;
  // Thirty seconds in all. One round of wind and calm takes between 3 and 5 s, so several rounds
  // pass whatever lengths are drawn.
  for (int i = 0; i < 600; ++i) {
    gust.Tick(0.05f);
    math::Vec2 v;
    // The vector is read only when the return value says there is a steering force; in the calm
    // phase it is left alone.
    if (gust.GetForce(v) == hom::EnvForceAccumulator::kSteer) {
      ++blowing;
      EXPECT_FLOAT_EQ(v.x, 0.3f);
    } else {
      ++calm;
    }
  }
  EXPECT_GT(blowing, calm) << "2 to 4 s of wind to every calm second";
  EXPECT_GT(calm, 0);
}

// ---------------------------------------------------------------- critters

TEST_F(EnvironmentTest, MassScalesGravityAndTheSpeedLimitHoldsInViewUnits) {
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  struct Case {
    float mass;
    float expectedVy;
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{-1.0f, -1.0f}, Case{2.0f, 2.0f}}) {
    hom::EnvCritterInfo info = Critter("heavy");
    info.mass = c.mass;
    Bug b(env, nullptr);
    b.Init(&info, {0.5f, 0.5f});
    // One second under a gravity of 1 and no wind, so the vertical speed equals the mass: 2 falls
    // twice as fast, 0 floats, and -1 rises, as y grows downward.
    b.Move(1.0f, {0.0f, 0.0f}, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(b.velocity.y, c.expectedVy) << "mass " << c.mass;
  }
  hom::EnvCritterInfo fast = Critter("fast");
  // The starting speed of 2 is above the limit of 1 and the force goes on pushing, so the limit
  // has to hold from the first frame to the last.
  fast.speed = 2.0f;
  fast.maxSpeed = 1.0f;
  fast.movement = "linear[force[(10,0)]|nogravity]";
  Bug b(env, nullptr);
  b.Init(&fast, {0.0f, 0.5f});
  for (int i = 0; i < 60; ++i) {
    const float x = b.position.x;
    b.Move(1.0f / 60.0f, {0.0f, 0.0f}, 1.0f, 0.0f);
    // A frame's distance times 60 is the speed per second. The small excess over 1 allows for
    // float rounding.
    EXPECT_LE((b.position.x - x) * 60.0f, 1.0001f);
  }
  EXPECT_NEAR(b.position.x, 1.0f, 0.05f) << "a second at the limit";
  EXPECT_FLOAT_EQ(b.position.y, 0.5f) << "nogravity";
}

TEST_F(EnvironmentTest, FreefallSpinsAndLinearSnapsToItsForceFirst) {
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  hom::EnvCritterInfo leaf = Critter("leaf");
  leaf.movement = "freefall[speed[90]|nonrandom]";
  Bug l(env, nullptr);
  l.Init(&leaf, {0.5f, 0.0f});
  // The wind blows sideways the whole time, so a heading that followed the motion would not show
  // 45 degrees here; 90 a second for half a second does.
  l.Move(0.5f, {1.0f, 0.0f}, 1.0f, 0.0f);
  EXPECT_NEAR(l.heading.current, 45.0f, 0.01f);
  l.Move(0.5f, {1.0f, 0.0f}, 1.0f, 0.0f);
  EXPECT_NEAR(l.heading.current, 90.0f, 0.01f) << "spinning, not turned to its motion";

  hom::EnvCritterInfo fly = Critter("fly");
  fly.movement = "linear[force[(0,1)]]";
  fly.rotateSpeed = 90.0f;
  Bug f(env, nullptr);
  f.Init(&fly, {0.5f, 0.5f});
  f.Move(0.1f, {0.0f, 0.0f}, 0.0f, 0.0f);
  const float first = math::VectorAngle(math::Vec2{0.0f, 1.0f});
  // The expected angle is shifted by 360 and taken modulo 360, which brings a negative result of
  // VectorAngle() into the range from 0 to 360 that the heading uses.
  EXPECT_NEAR(f.heading.current, std::fmod(first + 360.0f, 360.0f), 0.01f) << "set at once on the first frame";
  fly.movement = "linear[force[(1,0)]]";
  f.Init(&fly, f.position);
  // Init() prepares the bug anew, and a first frame would snap to the new direction. With the flag
  // cleared it has to turn at its own rate.
  f.firstFrame = false;
  const float before = f.heading.current;
  f.Move(0.1f, {0.0f, 0.0f}, 0.0f, 0.0f);
  // From (0, 1) to (1, 0) is a quarter turn. In 0.1 s at 90 degrees a second it covers 9 of them,
  // so 81 are left.
  EXPECT_NEAR(f.heading.GetDistance(), 90.0f - 9.0f, 0.5f) << "then turning at 90°/s: " << before;
}

TEST_F(EnvironmentTest, APusherReplacesItsNeighboursSteeringAndAPullerAddsToIt) {
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  for (const bool pulling : {false, true}) {
    SCOPED_TRACE(pulling ? "puller" : "pusher");
    hom::EnvCritterInfo pusher = Critter(pulling ? "puller" : "pusher");
    pusher.collideOther = true;
    pusher.behaviors = {pulling ? "puller" : "pusher"};
    hom::EnvCritterInfo other = Critter("other");
    other.collideOther = true;
    other.movement = "linear[force[(0,-1)]|nogravity]";
    // The centres are 0.02 apart with radii of 0.02 each, so the two overlap. The other one stands
    // to the right, which makes a positive x the way out and a negative x the way in.
    hom::HOMEnvCritter* p = env->SpawnCritter(&pusher, {0.5f, 0.5f}, env->GetOwner());
    hom::HOMEnvCritter* o = env->SpawnCritter(&other, {0.52f, 0.5f}, env->GetOwner());
    // A step of zero moves nothing but still lets the behaviour reach its neighbour. The push is
    // not applied at once: it waits in the neighbour's pendingPushes until that one's own Move().
    p->Move(0.0f, {}, 0.0f, 0.0f);
    ASSERT_FALSE(o->pendingPushes.empty);
    o->Move(1.0f, {}, 0.0f, 0.0f);
    if (!pulling) {
      EXPECT_GT(o->velocity.x, 0.0f) << "pushed away";
      EXPECT_FLOAT_EQ(o->velocity.y, 0.0f) << "its own steering replaced";
    } else {
      EXPECT_LT(o->velocity.x, 0.0f) << "pulled toward";
      EXPECT_FLOAT_EQ(o->velocity.y, -1.0f) << "its own steering kept";
    }
    // Both the environment and its layer hold a pointer to a spawned critter, so each is taken off
    // both lists before it is deleted. The second pass then starts with no neighbour left over
    // from the first.
    env->RemoveCritter(p, false);
    env->RemoveCritter(o, false);
    env->GetOwner()->RemoveCritter(p);
    env->GetOwner()->RemoveCritter(o);
    delete p;
    delete o;
  }
}

TEST_F(EnvironmentTest, ThePointerDrawsOrDrivesByTheBehavioursName) {
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  pointer_ = {0.5f, 0.5f};
  for (const auto& [name, towards] : {std::pair{"attract_mouse", true}, std::pair{"avoid_mouse", false}}) {
    SCOPED_TRACE(name);
    hom::EnvCritterInfo info = Critter(name);
    // The number in the bracket is the reach in radii: 2 x 0.02 = 0.04. The bug at 0.52 is 0.02
    // from the pointer and feels it, the one at 0.9 is 0.4 away and does not.
    info.behaviors = {std::string(name) + "[2]"};
    Bug b(env, nullptr);
    b.Init(&info, {0.52f, 0.5f});
    b.Move(0.1f, {}, 0.0f, 0.0f);
    // The bug stands to the right of the pointer, so moving towards it means a negative x. The
    // next line rules out a zero, which would also count as not towards.
    EXPECT_EQ(b.velocity.x < 0.0f, towards);
    EXPECT_NE(b.velocity.x, 0.0f);
    Bug far(env, nullptr);
    far.Init(&info, {0.9f, 0.5f});
    far.Move(0.1f, {}, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(far.velocity.x, 0.0f) << "out of reach (2 r)";
  }
}

TEST_F(EnvironmentTest, AnImpactKillsOnAWatchedItemAtItsHitChanceEachSixtiethOfASecond) {
  // Covers 0.4 to 0.6 on both axes, so the critters at (0.5, 0.5) are over it and the one at (0.1,
  // 0.1) is not.
  room_test::TestItem* pond = AddItem(room_, "pond", 10, {0.4f, 0.4f}, {0.2f, 0.2f});
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  hom::EnvCritterInfo leaf = Critter("leaf");
  leaf.behaviors = {"impact[items[pond]|hitchance[0.5]]"};
  int killedFirst = 0, checks = 0;
  for (int trial = 0; trial < 200; ++trial) {
    Bug b(env, nullptr);
    b.Init(&leaf, {0.5f, 0.5f});
    auto* impact = dynamic_cast<hom::HOMEnvCritterBehaviorImpact*>(b.behaviors.at(0));
    ASSERT_NE(impact, nullptr);
    ASSERT_EQ(impact->watched.size(), 1u);
    math::Vec2 v;
    // Time is saved up between calls: 0.01 s is short of the 0.0167 s of a check, and the second
    // call brings it to 0.02 s and so to the first roll.
    impact->Apply(0.01f, v);
    EXPECT_FALSE(b.dead) << "no check before 1/60 s";
    impact->Apply(0.01f, v);
    ++checks;
    if (b.dead) ++killedFirst;
    // Each step is a little longer than 1/60 s, so each call rolls again. At a chance of one half,
    // living through 40 rolls has odds of about one in a million million.
    for (int i = 0; i < 40 && !b.dead; ++i) impact->Apply(1.0f / 60.0f + 0.0001f, v);
    EXPECT_TRUE(b.dead) << "rolled again each check";
  }
  // About 100 of 200 should die at their first check, with a standard deviation near 7, so these
  // bounds lie about four of them out on either side.
  EXPECT_GT(killedFirst, 70);
  EXPECT_LT(killedFirst, 130);
  Bug off(env, nullptr);
  off.Init(&leaf, {0.1f, 0.1f});
  math::Vec2 v;
  // Each step of 0.02 s is longer than the interval of a check, so there is time for twenty of
  // them and chance alone would hardly spare the critter.
  for (int i = 0; i < 20; ++i) off.behaviors[0]->Apply(0.02f, v);
  EXPECT_FALSE(off.dead) << "not on the pond";
  pond->Visible = false;
  Bug hidden(env, nullptr);
  hidden.Init(&leaf, {0.5f, 0.5f});
  for (int i = 0; i < 20; ++i) hidden.behaviors[0]->Apply(0.02f, v);
  EXPECT_FALSE(hidden.dead) << "a hidden pond";
}

// Critters with pictures: a renderer that records instead of drawing loads
// them from the working folder.
class CritterPictureTest : public EnvironmentTest {
 protected:
  // The renderer is opened before the base class sets up the room, so it is already there for
  // whatever loads a picture.
  void SetUp() override {
    gfx_test::ResetRendererState();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    ui::UISprite::SkipImageLoading = false;
    // The pictures are of the sizes the rules speak of, not powers of two.
    DX9Surface::SetPow2Only(false);
    EnvironmentTest::SetUp();
  }
  // Runs against the order of SetUp(): the room and its items go first, while the renderer their
  // pictures belong to still exists. The power-of-two switch is static, so it is put back for
  // later tests.
  void TearDown() override {
    EnvironmentTest::TearDown();
    DX9Surface::SetPow2Only(true);
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }
  gfx_test::WorkingFolder folder_;
  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
};

TEST_F(CritterPictureTest, ATailsHeadIsTheSquareOfItsWidthItsWholeLengthCountsOnScreenAndItHangsBelowItsPoint) {
  ASSERT_TRUE(tools::WritePng("tail.png", std::vector<uint32_t>(20 * 60, 0xFFFFFFFFu), 20, 60));
  ASSERT_TRUE(tools::WritePng("wide.png", std::vector<uint32_t>(30 * 20, 0xFFFFFFFFu), 30, 20));
  Env("air", {});
  hom::HOMEnvironment* env = Layer("air")->GetEnvironment();
  ASSERT_NE(env, nullptr);
  // One pixel in view units on each axis of the wide screen.
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  // The pixel sizes below are worked out from this screen, so a fixture that opened another one is
  // caught here and not in a list of failed distances.
  ASSERT_EQ(screen.width, 1366u);
  const float px = 1.0f / static_cast<float>(screen.width);
  const float py = 1.0f / static_cast<float>(screen.height);
  // Half the diagonal of a rectangle of w by h, which is the radius of the circle through its
  // corners.
  const auto Half = [](float w, float h) { return 0.5f * math::Vec2{w, h}.Length(); };
  hom::EnvCritterInfo fly = Critter("fly");
  fly.type = "sprite_tail";
  fly.image = "tail.png";
  hom::HOMEnvCritterSpriteTail tail(env, nullptr);
  tail.Init(&fly, {0.5f, 0.5f});
  ASSERT_FALSE(tail.dead) << "the picture loads";
  EXPECT_NEAR(tail.radius, Half(20.0f * px, 20.0f * py), 1e-6f) << "a 20 by 20 head";
  EXPECT_NEAR(tail.fullRadius, Half(20.0f * px, 60.0f * py), 1e-6f) << "the 20 by 60 diagonal";
  EXPECT_FLOAT_EQ(tail.imageOffset.x, 0.0f);
  // The head is the top 20 of the 60 pixels and its centre is the critter's point. The picture's
  // centre lies at 30 and the head's at 10, so the picture is moved down by 20.
  EXPECT_NEAR(tail.imageOffset.y, 20.0f * py, 1e-6f) << "20 pixels lower";
  // Set just inside and then just outside the distance of two full radii below the view. The
  // smaller radius of the head would already have put both places outside.
  tail.position = {0.5f, 1.0f + 2.0f * tail.fullRadius - 1e-4f};
  EXPECT_TRUE(tail.IsOnScreen()) << "its whole length counts for the view";
  tail.position.y = 1.0f + 2.0f * tail.fullRadius + 1e-4f;
  EXPECT_FALSE(tail.IsOnScreen());
  tail.position = {0.5f, 0.5f};
  // Draw() is what writes the sprite's place. Adding half its size to its corner gives the centre,
  // which must lie 20 pixels below the critter's point.
  tail.Draw({0.0f, 0.0f}, 1.0f);
  EXPECT_NEAR(tail.sprite.pos.x + 0.5f * tail.sprite.size.x, 0.5f, 1e-6f);
  EXPECT_NEAR(tail.sprite.pos.y + 0.5f * tail.sprite.size.y, 0.5f + 20.0f * py, 1e-6f) << "drawn below its point";
  // A picture wider than tall has no tail, though in view units of a wide
  // screen its width is the smaller number.
  fly.image = "wide.png";
  hom::HOMEnvCritterSpriteTail wide(env, nullptr);
  wide.Init(&fly, {0.5f, 0.5f});
  ASSERT_FALSE(wide.dead);
  EXPECT_NEAR(wide.radius, Half(30.0f * px, 20.0f * py), 1e-6f);
  // No part is split off as a tail, so the radius of the head and that of the whole picture are
  // the same and nothing is shifted.
  EXPECT_FLOAT_EQ(wide.fullRadius, wide.radius);
  EXPECT_FLOAT_EQ(wide.imageOffset.y, 0.0f);
}


// A table read at start must not stay held, or the cache force-closes it
// with an error at every exit; the file that lacks its table is the way out
// that used to keep it.
TEST_F(EnvironmentTest, EveryTableGivesItsStateBackAlsoWhenItsTableIsMissing) {
  script::StateCache& cache = script::StateCache::Instance();
  // The cache is switched on so that the Lua states stay in it after reading and their reference
  // counts can be looked at.
  cache.Enable();
  Write("infos/environment.lua", "Environment = { { Name = 'pond' } }");
  Write("infos/environment_critters.lua", "Critters = {}");
  Write("infos/environment_layer.lua", "EnvironmentLayer = { { Name = 'reeds', Environment = 'pond' } }");
  // Clearing the flags makes Tables() read the three files just written, although these shared
  // tables were already loaded in SetUp().
  Envs().loaded = false;
  Crits().loaded = false;
  Layers().loaded = false;
  LogCapture log;
  Tables();
  EXPECT_NE(Envs().Find("pond"), nullptr);
  EXPECT_NE(Layers().Find("reeds"), nullptr);
  // The critters file is valid Lua but calls its table 'Critters', so reading stops at the missing
  // name. The loop below then checks that this early end gave its state back too.
  EXPECT_TRUE(log.Contains("infos/environment_critters.lua: no table 'EnvironmentCritters'", MSG_BADDATA));
  for (const char* file : {"infos/environment.lua", "infos/environment_critters.lua", "infos/environment_layer.lua"}) {
    const script::StateCache::LuaStateCache* entry = cache.Find(file);
    ASSERT_NE(entry, nullptr) << file;
    EXPECT_TRUE(entry->loaded) << file;
    // The state stays loaded in the cache for reuse, but no reader holds it any longer; both are
    // wanted, so both are checked for all three files.
    EXPECT_EQ(entry->references, 0) << file;
  }
  EXPECT_TRUE(cache.Clear(false)) << "nothing left held";
  EXPECT_FALSE(log.Contains("still open", MSG_ERROR));
}

}  // namespace
}  // namespace environment_critters_test
