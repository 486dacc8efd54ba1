// The particle effects: how long a continuous effect runs, where a trail
// emits when its area stands still, and where the particles of a stopped
// effect go.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "common/fake_clock.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "data_fixture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_effect_part.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"

namespace {

// Drives particle effects through the one shared effect manager and reads back the state of their
// particle groups. SetUp() installs a recording renderer, a fake clock and a small effect table; a
// test then makes effects by name, moves time forward with Manager().Tick() and looks at counts,
// positions and membership. The manager, the particle cache, the resources and the renderer
// outlive a single test, so they are emptied or replaced on the way in and again on the way out.
class EffectPartTest : public data_test::TableTest {
 protected:
  // Particles are born only in groups with a picture, so a renderer that
  // records instead of drawing loads one.
  void SetUp() override {
    gfx_test::ResetRendererState();
    // An effect another test left running would stop here with a record
    // of tables long gone.
    Manager().Clear();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    // The fixture keeps a bare pointer and does not delete it; Graphics::Destroy() in the
    // destructor is the counterpart of the SetInstance() below.
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    // A failed ASSERT here leaves SetUp() and googletest skips the test body, but TearDown() and
    // the destructor still run, so both must cope with a half finished set-up.
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    ui::UISprite::SkipImageLoading = false;
    TableTest::SetUp();
    part2d::Part2DCache::Instance().Flush();
    // WritePng takes width times height pixels: 16 opaque white values for a picture of 4 by 4.
    ASSERT_TRUE(tools::WritePng("p.png", std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4));
    // A fixed seed gives each run the same random sequence, so checks on scattered positions do
    // not change from run to run.
    num::Random::Global().Seed(99);
    // Still particles of half a second, born every hundredth of a second.
    Write("fx/still.p2d",
          "Part2D = { { Image = 'p.png', MaxC = 64, GenRate = 0.01, Lifespan = { 0.5, 0.5 },"
          " MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
    // The rows differ mainly in Type and Duration. Zero, a negative number and no Duration at all
    // are three separate cases, and fx/missing.p2d is left unwritten so that loading it fails.
    Write("infos/effects.lua", R"(Effects = {
      { Name = "zero", Type = "part", File = "fx/still.p2d", Duration = 0 },
      { Name = "endless", Type = "part", File = "fx/still.p2d", Duration = -1 },
      { Name = "trail", Type = "part_trail", File = "fx/still.p2d" },
      { Name = "puff", Type = "part_trigger", File = "fx/still.p2d" },
      { Name = "broken", Type = "part", File = "fx/missing.p2d" },
      { Name = "orbit", Type = "hint", File = "fx/still.p2d", Duration = 30 },
      { Name = "oval", Type = "hint_oval", File = "fx/still.p2d", Duration = 30 },
      { Name = "firefly", Type = "fuzzypart", File = "fx/still.p2d", Duration = -1 },
      { Name = "rim", Type = "edge_part", File = "fx/still.p2d" },
      { Name = "rim_burst", Type = "edge_trigger", File = "fx/still.p2d" },
      { Name = "beam", Type = "line_move", File = "fx/still.p2d" },
      { Name = "beam_loop", Type = "line_loop", File = "fx/still.p2d" },
      { Name = "puff_lost_picture", Type = "part_trigger", File = "fx/still.p2d", Items = "fx/lost.png" },
      { Name = "puff_blind", Type = "part_trigger", File = "fx/blind.p2d" },
    })");
    // A file whose picture is missing.
    Write("fx/blind.p2d",
          "Part2D = { { Image = 'gone.png', MaxC = 8, Lifespan = { 0.5, 0.5 }, MinSpeed = { 0, 0 },"
          " MaxSpeed = { 0, 0 } } }");
  }
  // Effects go first because they refer to records of the table, then the cached particle systems,
  // and the tables last.
  void TearDown() override {
    Manager().Clear();
    part2d::Part2DCache::Instance().Flush();
    TableTest::TearDown();
  }
  // A destructor's body runs before the members are destroyed, so clock_ and host_ still exist
  // while the renderer shuts down, and the global pointers to them are cleared before they would
  // dangle.
  ~EffectPartTest() override {
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }
  // Pictures load from the working folder.
  gfx_test::WorkingFolder folder_;
  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
  static hom::HOMEffectFactory& Manager() { return hom::HOMEffectFactory::Instance(); }
  // Places the effect on the area from (0.2, 0.3) to (0.3, 0.4), whose centre (0.25, 0.35) the
  // position checks use. The cast is unchecked, so the name must be of a type derived from
  // HOMEffectPart2D. With list false the manager does not run the effect, and the caller has to
  // start, tick, stop and delete it.
  static hom::HOMEffectPart2D* Make(const std::string& name, bool list = true) {
    return static_cast<hom::HOMEffectPart2D*>(
        Manager().CreateByName(name, {0.2f, 0.3f}, {0.1f, 0.1f}, list, 1, nullptr, nullptr));
  }
  // Gives -1 when there is no effect or no system, which no real count can equal, so a comparison
  // fails instead of following a null pointer. Group 0 is enough because the particle files here
  // define a single group.
  static int32_t Live(const hom::HOMEffectPart2D* effect) {
    return effect && effect->GetSystem() ? effect->GetSystem()->GetGroup(0)->GetLiveCount() : -1;
  }
};

TEST_F(EffectPartTest, AZeroDurationRunsItsFirstSecondAndANegativeOneNeverEnds) {
  hom::HOMEffectPart2D* zero = Make("zero");
  hom::HOMEffectPart2D* endless = Make("endless");
  ASSERT_NE(zero, nullptr);
  ASSERT_NE(endless, nullptr);
  EXPECT_FALSE(zero->IsUntimed());
  EXPECT_TRUE(endless->IsUntimed());
  // The checks stand at 0.9 s and 1.1 s, clear of 1.0 s itself, where summed float steps of 0.1
  // could fall on either side.
  for (int i = 0; i < 9; ++i) Manager().Tick(0.1f, 0.1f);
  EXPECT_TRUE(Manager().Contains(zero)) << "running at 0.9 s";
  for (int i = 0; i < 2; ++i) Manager().Tick(0.1f, 0.1f);
  // From here on zero may point to a deleted effect; Contains() gets it as an address to look up
  // and the test does not read through it.
  EXPECT_FALSE(Manager().Contains(zero)) << "gone at 1.1 s";
  for (int i = 0; i < 100; ++i) Manager().Tick(0.1f, 0.1f);
  ASSERT_TRUE(Manager().Contains(endless));
  // About 0.5 / 0.01 = 50 particles are alive at a time, under the cap of 64, so a count above
  // zero means new ones keep replacing those that die.
  EXPECT_GT(Live(endless), 0) << "still emitting after ten seconds";
}

TEST_F(EffectPartTest, ATrailWhoseAreaStandsStillEmitsAtItsCentre) {
  hom::HOMEffectPart2D* trail = Make("trail");
  ASSERT_NE(trail, nullptr);
  // A quarter of a second in total, shorter than the particles' half second, so those born first
  // are still there to be checked.
  for (int i = 0; i < 5; ++i) Manager().Tick(0.05f, 0.05f);
  const part2d::Part2DGroup* group = trail->GetSystem()->GetGroup(0);
  ASSERT_GT(group->GetLiveCount(), 0);
  // Live particles are not packed at the front of the array, so the loop walks the whole capacity
  // and skips the dead slots. With a speed of zero a particle's position is still its place of
  // birth.
  for (int32_t i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Particle& p = group->GetParticles()[i];
    if (!p.alive) continue;
    EXPECT_NEAR(p.position.x, 0.25f, 1e-4f);
    EXPECT_NEAR(p.position.y, 0.35f, 1e-4f);
  }
}

TEST_F(EffectPartTest, AStoppedEffectLeavesItsLiveParticlesToTheManager) {
  // Listed: over the popups' top pass (layer 2).
  hom::HOMEffectPart2D* listed = Make("endless");
  ASSERT_NE(listed, nullptr);
  Manager().Tick(0.2f, 0.2f);
  // The address is taken before the effect is removed, since the effect cannot be asked
  // afterwards. Comparing it below shows that the same system was handed on, not a copy.
  part2d::Part2DSystem* system = listed->GetSystem();
  ASSERT_GT(Live(listed), 0);
  ASSERT_TRUE(Manager().Remove(listed, true));
  ASSERT_EQ(Manager().GetParticles().size(), 1u);
  EXPECT_EQ(Manager().GetParticles()[0].system, system);
  EXPECT_EQ(Manager().GetParticles()[0].layer, 2);
  EXPECT_TRUE(Manager().GetParticles()[0].pooled);

  // Kept by a holder: under everything (layer 0).
  hom::HOMEffectPart2D* kept = Make("endless", false);
  ASSERT_NE(kept, nullptr);
  // An effect made with list false gets no calls from the manager, so the test starts and ticks it
  // by hand.
  kept->Start();
  kept->Tick(0.2f);
  ASSERT_GT(Live(kept), 0);
  // Stopping passes the system with its living particles to the manager and leaves the effect
  // without one. That is why the effect can be deleted below while its particles go on.
  kept->OnStop();
  EXPECT_EQ(kept->GetSystem(), nullptr);
  ASSERT_EQ(Manager().GetParticles().size(), 2u);
  EXPECT_EQ(Manager().GetParticles()[1].layer, 0);
  delete kept;

  // The particles die out, and their systems go with them.
  for (int i = 0; i < 10; ++i) Manager().Tick(0.1f, 0.1f);
  // Ten ticks make one second, twice the half second a particle lives, so both systems handed over
  // have run empty and been dropped.
  EXPECT_TRUE(Manager().GetParticles().empty());
}

TEST_F(EffectPartTest, ABurstFinishesWithItsLastParticleAndAMissingFileAtOnce) {
  hom::HOMEffectPart2D* puff = Make("puff");
  ASSERT_NE(puff, nullptr);
  EXPECT_EQ(Live(puff), 64) << "every particle at start";
  // A burst gives birth to its 64 particles at the start, so they also die together: 0.2 s of life
  // is left after this tick, and the next one takes them to 0.6 s, past their 0.5 s.
  Manager().Tick(0.3f, 0.3f);
  EXPECT_TRUE(Manager().Contains(puff));
  Manager().Tick(0.3f, 0.3f);
  EXPECT_FALSE(Manager().Contains(puff));

  // The capture must exist before the effect is made, because the message is written while the
  // file is being loaded.
  testing_util::LogCapture log;
  hom::HOMEffectPart2D* broken = Make("broken");
  ASSERT_NE(broken, nullptr);
  // A file that fails to load still yields an effect object, already marked finished; the manager
  // drops it at its next tick.
  EXPECT_TRUE(broken->finished);
  EXPECT_TRUE(log.Contains("Unable to load part2d effect fx/missing.p2d !!!"));
  Manager().Tick(0.1f, 0.1f);
  EXPECT_TRUE(Manager().GetEffects().empty());
}

// A picture that does not load holds its particles still for ever: a burst
// naming one keeps its file's own picture and ends with its last particle,
// and one whose file's picture is missing ends at once.
TEST_F(EffectPartTest, ABurstWhosePictureDoesNotLoadStillEnds) {
  testing_util::LogCapture log;
  // The row's Items text 'fx/lost.png' is read as a list with the slash as a separator, so the
  // picture looked for is 'fx'. That does not load, and the group keeps the 'p.png' of its own
  // file.
  hom::HOMEffectPart2D* lost = Make("puff_lost_picture");
  ASSERT_NE(lost, nullptr);
  EXPECT_TRUE(
      log.Contains("infos/effects.lua, effect 'puff_lost_picture': no picture 'fx' for particle group 1 of "
                   "fx/still.p2d; it keeps 'p.png'"))
      << "the list splits at the slash";
  EXPECT_EQ(Live(lost), 64);
  Manager().Tick(0.3f, 0.3f);
  EXPECT_TRUE(Manager().Contains(lost)) << "its particles live half a second";
  Manager().Tick(0.3f, 0.3f);
  EXPECT_FALSE(Manager().Contains(lost));

  hom::HOMEffectPart2D* blind = Make("puff_blind");
  ASSERT_NE(blind, nullptr);
  Manager().Tick(0.1f, 0.1f);
  EXPECT_FALSE(Manager().Contains(blind)) << "nothing of it can show";
  // Ten seconds is twenty times a particle's life, so anything still held by the manager now would
  // have been held without end.
  for (int i = 0; i < 100; ++i) Manager().Tick(0.1f, 0.1f);
  EXPECT_TRUE(Manager().GetEffects().empty());
  EXPECT_TRUE(Manager().GetParticles().empty()) << "no particles handed on for ever";
}

TEST_F(EffectPartTest, AHintRingFitsTheSmallerSideAndNeverShrinksBelowItsMinimum) {
  // Which side is smaller depends on the screen's shape, so its size is set here and not left to
  // whatever an earlier test had chosen.
  util::ScreenMetrics::Instance().Update(800, 600);
  // The radius is 0.6 of the deciding side, raised to a minimum where one applies. A width of 0.2
  // gives 0.6 x 0.2 = 0.12 and stands, while the square of 0.1 gives 0.06 and is raised to 0.09,
  // or to 0.2 where the spec names its own minimum.
  struct Case {
    const char* spec;
    math::Vec2 size;
    float radius;
  } cases[] = {
      {"orbit", {0.2f, 0.5f}, 0.12f},                       // 0.6 x the width
      {"orbit", {0.5f, 0.3f}, 0.18f},                       // 0.6 x the height
      {"orbit", {0.1f, 0.1f}, 0.09f},                       // raised to the minimum
      {"orbit[MinTargetRadius[0.2]]", {0.1f, 0.1f}, 0.2f},  // a minimum of its own
      {"orbit", {0.05f, 0.3f}, 0.03f},                      // tall and narrow: a share of the minimum only
      {"oval", {0.2f, 0.1f}, 0.12f},                        // 0.6 x the width, whatever the height
  };
  for (const Case& c : cases) {
    auto* hint = static_cast<hom::HOMEffectHint*>(
        Manager().CreateByName(c.spec, {0.4f, 0.4f}, c.size, true, 1, nullptr, nullptr));
    ASSERT_NE(hint, nullptr) << c.spec;
    EXPECT_NEAR(hint->GetTargetRadius(), c.radius, 1e-5f) << c.spec << " " << c.size.x << "x" << c.size.y;
  }
}

// Each of a hint's six sparks is emitted for the frame's time step, or for
// half of it under the game's switch: half the particles on both kinds.
TEST_F(EffectPartTest, TheHalvedSparkStepSwitchHalvesWhatAHintEmits) {
  // The object is not passed to anyone: while it exists it answers for the game, and when its
  // unique_ptr goes at the end of a pass the default behaviour is back.
  struct Game : hom::HOMSysOpt {
    bool halved = false;
    bool HalvesHintSparkStep() override { return halved; }
  };
  struct Case {
    const char* effect;
    bool policy, halved;
    // One spark emits 0.05 / 0.01 = 5 particles a frame, and six sparks make 30. Half the step
    // gives 2.5 a spark, 15 a frame. Two full frames reach 60, still under the cap of 64, and none
    // has died after 0.1 s.
    int32_t firstFrame, secondFrame;
  };
  // One particle per hundredth of a second, six emissions a frame of 0.05 s.
  const Case cases[] = {
      {"orbit", false, false, 30, 60}, {"orbit", true, false, 30, 60}, {"orbit", true, true, 15, 30},
      {"oval", true, true, 15, 30},    {"oval", true, false, 30, 60},
  };
  for (const Case& c : cases) {
    std::unique_ptr<Game> game;
    if (c.policy) {
      game = std::make_unique<Game>();
      game->halved = c.halved;
    }
    hom::HOMEffectPart2D* hint = Make(c.effect);
    ASSERT_NE(hint, nullptr) << c.effect;
    Manager().Tick(0.05f, 0.05f);
    EXPECT_EQ(Live(hint), c.firstFrame) << c.effect << " halved " << c.halved;
    Manager().Tick(0.05f, 0.05f);
    EXPECT_EQ(Live(hint), c.secondFrame) << c.effect << " halved " << c.halved;
    // The effect is cleared while the pass's game object still exists, and the next case then
    // starts without older effects.
    Manager().Clear();
  }
}

TEST_F(EffectPartTest, AHintThatNeitherEntersNorLeavesSpinsFastAndFreezesOnceEnding) {
  auto* hint = static_cast<hom::HOMEffectHint*>(
      Manager().CreateByName("orbit[DisableEnterLeave]", {0.4f, 0.4f}, {0.2f, 0.2f}, true, 1, nullptr, nullptr));
  ASSERT_NE(hint, nullptr);
  for (int i = 0; i < 20; ++i) Manager().Tick(0.05f, 0.05f);
  EXPECT_TRUE(hint->IsEntering());
  // Twenty frames of 0.05 s at 4 a second add up to 4.0. The slower speed checked further down
  // would have given 2.5 over the same second.
  EXPECT_NEAR(hint->GetAngle(), 20 * 0.05f * 4.0f, 1e-4f) << "the entering speed throughout";
  EXPECT_NEAR(hint->GetRadius(), 0.12f, 1e-5f);
  hint->Expire();
  const float angle = hint->GetAngle();
  const float radius = hint->GetRadius();
  Manager().Tick(0.05f, 0.05f);
  Manager().Tick(0.05f, 0.05f);
  // Compared for exact equality, since an ending hint of this kind must leave both values
  // untouched and not merely close.
  EXPECT_EQ(hint->GetAngle(), angle);
  EXPECT_EQ(hint->GetRadius(), radius);

  // A plain hint closes in, then slows down.
  auto* plain = static_cast<hom::HOMEffectHint*>(
      Manager().CreateByName("orbit", {0.4f, 0.4f}, {0.2f, 0.2f}, true, 1, nullptr, nullptr));
  // Two seconds are enough for the ring to finish closing in; the speed is measured after that, as
  // the angle gained in one tick of 0.1 s: 0.25, or 2.5 a second against 4 while entering.
  for (int i = 0; i < 40; ++i) Manager().Tick(0.05f, 0.05f);
  EXPECT_FALSE(plain->IsEntering());
  EXPECT_NEAR(plain->GetRadius(), 0.12f, 1e-5f);
  const float before = plain->GetAngle();
  Manager().Tick(0.1f, 0.1f);
  EXPECT_NEAR(plain->GetAngle() - before, 0.25f, 1e-4f);
  EXPECT_GT(plain->GetSystem()->GetGroup(0)->GetLiveCount(), 0);
}

TEST_F(EffectPartTest, AFuzzyEffectFillsItsAreaFromItsCentreOnAnOwnCopy) {
  hom::HOMEffectPart2D* firefly = Make("firefly");
  ASSERT_NE(firefly, nullptr);
  const part2d::Part2DGroup* group = firefly->GetSystem()->GetGroup(0);
  // Half of the area's side of 0.1: births spread that far to either side of the centre.
  EXPECT_EQ(group->fuzzyBirth.x, 0.05f);
  EXPECT_TRUE(group->fuzzyLife);
  // The pooled systems of the same file keep their settings, also after a
  // fuzzy effect has gone.
  hom::HOMEffectPart2D* gone = Make("firefly");
  ASSERT_TRUE(Manager().Remove(gone, true));
  hom::HOMEffectPart2D* pooled = Make("endless");
  // Had the fuzzy settings been written into the shared system of fx/still.p2d, this plain effect
  // of the same file would now show 0.05 here.
  EXPECT_EQ(pooled->GetSystem()->GetGroup(0)->fuzzyBirth.x, 0.0f);
  for (int i = 0; i < 10; ++i) Manager().Tick(0.05f, 0.05f);
  bool spread = false;
  for (int32_t i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Particle& p = group->GetParticles()[i];
    if (!p.alive) continue;
    EXPECT_NEAR(p.position.x, 0.25f, 0.05f + 1e-4f);
    EXPECT_NEAR(p.position.y, 0.35f, 0.05f + 1e-4f);
    // The distance checks above would also pass with every particle at the centre, so at least one
    // has to lie more than 0.01 away from it.
    if (std::abs(p.position.x - 0.25f) > 0.01f) spread = true;
  }
  EXPECT_TRUE(spread) << "not all at the centre";
}

TEST_F(EffectPartTest, EdgeParticlesLieOnTheRectangleAndWithoutADurationEndAfterASecond) {
  util::ScreenMetrics::Instance().Update(800, 600);
  for (const char* name : {"rim", "rim_burst"}) {
    auto* rim = static_cast<hom::HOMEffectPartBorder*>(
        Manager().CreateByName(name, {0.25f, 0.5f}, {0.25f, 0.25f}, true, 1, nullptr, nullptr));
    ASSERT_NE(rim, nullptr) << name;
    ASSERT_FALSE(rim->GetEdge().Points().empty()) << name;
    Manager().Tick(0.05f, 0.05f);
    const part2d::Part2DGroup* group = rim->GetSystem()->GetGroup(0);
    ASSERT_GT(group->GetLiveCount(), 0) << name;
    for (int32_t i = 0; i < group->GetCapacity(); ++i) {
      const part2d::Particle& p = group->GetParticles()[i];
      if (!p.alive) continue;
      // The distance to the nearest of the four side lines, x = 0.25, x = 0.5, y = 0.5 and y =
      // 0.75. A particle at (0.4, 0.5) gives 0, one in the middle of the area 0.125.
      const float fromSide = std::min({std::abs(p.position.x - 0.25f), std::abs(p.position.x - 0.5f),
                                       std::abs(p.position.y - 0.5f), std::abs(p.position.y - 0.75f)});
      EXPECT_LT(fromSide, 0.01f) << name << " at " << p.position.x << "," << p.position.y;
    }
  }
  // Picks the 'rim' effect by the name of its record, so the test does not depend on the order in
  // which the manager lists the two.
  hom::HOMEffect* rim = Manager().GetEffects().front()->record->name == "rim" ? Manager().GetEffects().front()
                                                                              : Manager().GetEffects().back();
  // The rim was ticked in both passes of the loop above, so with these it has had 19 ticks of 0.05
  // s, or 0.95 s; the four ticks after that carry it past one second.
  for (int i = 0; i < 17; ++i) Manager().Tick(0.05f, 0.05f);
  EXPECT_TRUE(Manager().Contains(rim)) << "running at 0.9 s";
  for (int i = 0; i < 4; ++i) Manager().Tick(0.05f, 0.05f);
  EXPECT_FALSE(Manager().Contains(rim)) << "gone at 1.1 s";
}

TEST_F(EffectPartTest, ALineRunsItsPathAtItsSpeedOnceOrOverAndOver) {
  util::ScreenMetrics::Instance().Update(800, 600);
  // A negative x ends the list of points, so x2[-1] leaves a path from (0.1, 0.5) to (0.5, 0.5): a
  // length of 0.4 at a speed of 0.5 takes 0.8 s. In the third spec x1[-1] leaves a single point.
  hom::HOMEffectPart2D* beam = Make("beam[x0[0.1]|y0[0.5]|x1[0.5]|y1[0.5]|x2[-1]|y2[0.2]|speed[0.5]]");
  hom::HOMEffectPart2D* loop = Make("beam_loop[x0[0.1]|y0[0.5]|x1[0.5]|y1[0.5]|speed[0.5]]");
  hom::HOMEffectPart2D* dot = Make("beam[x0[0.1]|y0[0.5]|x1[-1]|y1[0.5]]");
  ASSERT_NE(beam, nullptr);
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(dot == nullptr || dot->finished) << "one point is no path";
  EXPECT_NEAR(beam->counter.start, 0.8f, 1e-3f) << "0.4 of the screen at half a width a second";
  // A quarter and three quarters of the way.
  for (const float share : {0.25f, 0.75f}) {
    const float until = 0.8f * share;
    while (0.8f - beam->counter.remaining < until - 1e-4f) Manager().Tick(0.02f, 0.02f);
    const part2d::Part2DGroup* group = beam->GetSystem()->GetGroup(0);
    // All particles get the same half second of life, so the one with the most left is the last
    // born, and as it does not move it marks where the emitter was. After 0.2 s that is 0.1 + 0.4
    // x 0.25 = 0.2.
    float newest = -1.0f;
    float x = 0.0f;
    for (int32_t i = 0; i < group->GetCapacity(); ++i) {
      const part2d::Particle& p = group->GetParticles()[i];
      if (p.alive && p.life.remaining > newest) {
        newest = p.life.remaining;
        x = p.position.x;
      }
    }
    EXPECT_NEAR(x, 0.1f + 0.4f * share, 0.02f) << share;
  }
  // These 0.4 s bring the time to about 1.0 s, past the path's 0.8 s: the single run is over while
  // the loop is on its second.
  for (int i = 0; i < 20; ++i) Manager().Tick(0.02f, 0.02f);
  EXPECT_FALSE(Manager().Contains(beam)) << "once along the path";
  EXPECT_TRUE(Manager().Contains(loop)) << "over and over";
}

}  // namespace
