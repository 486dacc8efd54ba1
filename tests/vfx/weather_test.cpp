// The weather effects on the recording renderer: particle grid sets and
// their file, the wind environments and their registry, the cyclic particle
// pool, snow, lightning and smoke.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim/unified_environment.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "ui/sprite_set.h"
#include "anim/bg_scene.h"
#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "vfx/bg_drop_fx.h"
#include "vfx/bg_weather_fx.h"
#include "vfx/cyclic_fx.h"
#include "vfx/lightning.h"
#include "vfx/vfx_part_grid.h"
#include "vfx/vfx_smoke.h"
#include "vfx/vfx_snow.h"
#include "vfx/vfx_unified_env.h"
#include "vfx_fixture.h"

namespace {

using math::Vec2;
using vfx_test::AlphaOf;

void ExpectVec(const Vec2& got, const Vec2& want, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

std::string Dot(uint32_t side) {
  std::vector<uint32_t> p(side * side, 0xFFFFFFFFu);
  return vfx_test::PngOf(side, side, p);
}

std::string ReadText(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::string s;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) s.append(buffer, n);
  std::fclose(f);
  return s;
}

class WeatherTest : public vfx_test::VfxTest {
 protected:
  void SetUp() override {
    VfxTest::SetUp();
    num::CRandom::Seed(5);
    vfx_test::WriteFile("flake.png", Dot(16));
  }
  // Pixels of the 800 x 600 test screen as fractions.
  static float Px(float pixels) { return pixels / 600.0f; }
};

// ------------------------------------------------------------------ grids

TEST_F(WeatherTest, TheGridFileIsWrittenInItsShapeAndReadBackToTheSameText) {
  vfx::VFXGridSet set;
  set.looping = false;
  set.spawnContinuous = 2;
  vfx::VFXPartGrid* g = set.AddGrid();
  g->particleName = "effects/trail.p2d";
  g->delay.Start(0.5f);
  g->duration.Start(3.0f);
  g->AddLine({0.1f, 0.2f}, {0.3f, 0.4f}, false);
  g->AddLine({0.3f, 0.4f}, {0.5f, 0.25f}, false);
  set.AddGrid();  // without lines: not written
  ASSERT_TRUE(set.Save("grid.lua"));
  const std::string text = ReadText("grid.lua");
  EXPECT_EQ(text,
            "SFXGridData =\n{\n   Looping = 0,\n   SpawnContinuousC = 2,\n}\n"
            "SFXGrid =\n{\n   {\n      ParticleSystem = \"effects/trail.p2d\",\n      Delay = 0.500000,\n"
            "      Progress = 3.000000,\n      Lines =\n      {\n"
            "         {\n            From = { 0.100000, 0.200000 },\n            To = { 0.300000, 0.400000 },\n"
            "         },\n"
            "         {\n            From = { 0.300000, 0.400000 },\n            To = { 0.500000, 0.250000 },\n"
            "         },\n      },\n   },\n}\n");
  vfx::VFXGridSet back;
  ASSERT_TRUE(back.Load("grid.lua"));
  ASSERT_EQ(back.GetGridCount(), 1);
  EXPECT_FALSE(back.looping);
  EXPECT_EQ(back.spawnContinuous, 2);
  EXPECT_FLOAT_EQ(back.GetGrid(0)->lines[1].share, back.GetGrid(0)->lines[1].length /
                                                       (back.GetGrid(0)->lines[0].length + back.GetGrid(0)->lines[1].length));
  ASSERT_TRUE(back.Save("again.lua"));
  EXPECT_EQ(ReadText("again.lua"), text);
}

TEST_F(WeatherTest, ABrokenOrMissingGridFileIsLoggedAndLeavesAnEmptySet) {
  testing_util::LogCapture log;
  vfx::VFXGridSet set;
  set.AddGrid()->AddLine({0, 0}, {1, 1}, false);
  EXPECT_FALSE(set.Load("missing.lua"));
  EXPECT_TRUE(log.Contains("\t Error loading Grid missing.lua", MSG_ERROR));
  EXPECT_EQ(set.GetGridCount(), 0);
  // Data runs without the standard libraries: a file reaching for them fails.
  vfx_test::WriteFile("sneaky.lua", "io.open('x', 'w')\nSFXGrid = { { Lines = { { From = {0,0}, To = {1,0} } } } }\n");
  EXPECT_FALSE(set.Load("sneaky.lua"));
  EXPECT_EQ(set.GetGridCount(), 0);
  // Entries that are not tables are skipped; a missing SFXGridData keeps
  // the set's own values; lines default to (0, 0).
  set.looping = false;
  set.spawnContinuous = 4;
  vfx_test::WriteFile("odd.lua", "SFXGrid = { 5, 'x', { Progress = 2, Lines = { 7, { To = { 1, 0 } } } } }\n");
  ASSERT_TRUE(set.Load("odd.lua"));
  ASSERT_EQ(set.GetGridCount(), 1);
  EXPECT_FALSE(set.looping);
  EXPECT_EQ(set.spawnContinuous, 4);
  ASSERT_EQ(set.GetGrid(0)->lines.size(), 1u);
  ExpectVec(set.GetGrid(0)->lines[0].from, {0, 0});
  EXPECT_FLOAT_EQ(set.GetGrid(0)->duration.start, 2.0f);
  EXPECT_FALSE(set.Save("/nonexistent-folder/grid.lua"));
  EXPECT_TRUE(log.Contains("Unable to open file!", MSG_ERROR));
}

TEST_F(WeatherTest, PointAtWalksTheSharesOfTheLines) {
  vfx::VFXPartGrid g;
  ExpectVec(g.PointAt(0.5f), {0, 0});  // no lines
  g.AddLine({0, 0}, {0.1f, 0}, false);
  g.AddLine({0.1f, 0}, {0.1f, 0.3f}, false);
  g.RecomputeLengths();
  EXPECT_NEAR(g.lines[0].share, 0.25f, 1e-6f);
  EXPECT_NEAR(g.lines[1].share, 0.75f, 1e-6f);
  struct Case {
    float f;
    Vec2 want;
  };
  for (const Case& c : {Case{0.0f, {0, 0}}, Case{0.125f, {0.05f, 0}}, Case{0.25f, {0.1f, 0}},
                        Case{0.5f, {0.1f, 0.1f}}, Case{1.0f, {0.1f, 0.3f}}, Case{1.5f, {0.1f, 0.3f}}}) {
    SCOPED_TRACE(c.f);
    ExpectVec(g.PointAt(c.f), c.want, 1e-5f);
  }
}

TEST_F(WeatherTest, EditingSnapsEndsWithinTenPixels) {
  vfx::VFXPartGrid g;
  g.AddLine({0.2f, 0.2f}, {0.4f, 0.2f}, true);
  // An end 9 pixels from the chain's start joins in front, snapped.
  g.AddLine({0.1f, 0.2f}, {0.2f, 0.2f + Px(9)}, true);
  ASSERT_EQ(g.lines.size(), 2u);
  ExpectVec(g.lines[0].to, {0.2f, 0.2f});
  // A start 9 pixels from the last end is appended, snapped; drawn the
  // other way round it still joins.
  g.AddLine({0.6f, 0.2f}, {0.4f + Px(9), 0.2f}, true);
  ASSERT_EQ(g.lines.size(), 3u);
  ExpectVec(g.lines[2].from, {0.4f, 0.2f});
  ExpectVec(g.lines[2].to, {0.6f, 0.2f});
  // 11 pixels away nothing snaps: the line goes at the end as drawn.
  g.AddLine({0.6f + Px(11), 0.2f}, {0.8f, 0.2f}, true);
  ASSERT_EQ(g.lines.size(), 4u);
  EXPECT_FLOAT_EQ(g.lines[3].from.x, 0.6f + Px(11));
  // Between two lines whose ends are apart: both ends snap.
  vfx::VFXPartGrid gap;
  gap.AddLine({0, 0}, {0.1f, 0}, false);
  gap.AddLine({0.2f, 0}, {0.3f, 0}, false);
  gap.AddLine({0.1f + Px(5), Px(5)}, {0.2f - Px(5), 0}, true);
  ASSERT_EQ(gap.lines.size(), 3u);
  ExpectVec(gap.lines[1].from, {0.1f, 0});
  ExpectVec(gap.lines[1].to, {0.2f, 0});
  // Without snap nothing joins.
  gap.AddLine({0.3f, 0}, {0.4f, 0}, false);
  EXPECT_EQ(gap.lines.size(), 4u);

  // Hits, moves and deletions reach 10 pixels.
  EXPECT_TRUE(gap.HitTest({0.05f, Px(9)}));
  EXPECT_FALSE(gap.HitTest({0.05f, Px(11)}));
  gap.MovePoint({0.1f + Px(3), Px(3)}, {0.1f, 0.1f});
  ExpectVec(gap.lines[0].to, {0.1f, 0.1f});
  ExpectVec(gap.lines[1].from, {0.1f, 0.1f});
  EXPECT_FALSE(gap.DeleteLinesNear({0.5f, 0.5f}));
  EXPECT_TRUE(gap.DeleteLinesNear({0.35f, Px(9)}));
  EXPECT_EQ(gap.lines.size(), 3u);

  vfx::VFXPartGrid copy;
  g.duration.Start(4.0f);
  g.delay.Start(1.0f);
  copy.CopySettings(g);
  EXPECT_FLOAT_EQ(copy.duration.remaining, 4.0f);
  EXPECT_FLOAT_EQ(copy.delay.start, 1.0f);
}

TEST_F(WeatherTest, GridTimersLoopWithTheirDelayAndStop) {
  vfx::VFXGridSet set;
  EXPECT_TRUE(set.IsFinished());  // empty
  vfx::VFXPartGrid* g = set.AddGrid();
  g->AddLine({0, 0}, {1, 0}, false);
  g->duration.Start(1.0f);
  g->delay.Start(0.5f);
  set.Update(0.25f);
  EXPECT_FLOAT_EQ(g->duration.remaining, 1.0f) << "waits out its delay";
  set.Update(0.5f);
  EXPECT_FLOAT_EQ(g->duration.remaining, 0.5f);
  set.Update(0.75f);  // runs out: looping restarts both
  EXPECT_FLOAT_EQ(g->duration.remaining, 1.0f);
  EXPECT_FLOAT_EQ(g->delay.remaining, 0.5f);
  set.Stop();
  EXPECT_TRUE(set.IsFinished());
  set.Update(0.6f);
  set.Update(0.01f);
  EXPECT_FALSE(set.IsFinished()) << "a stopped looping set starts again";
  set.looping = false;
  set.Stop();
  set.Update(0.6f);
  EXPECT_TRUE(set.IsFinished());
  set.Restart();
  EXPECT_FALSE(set.IsFinished());
  set.SelectGrid(g);
  EXPECT_TRUE(g->selected);
  EXPECT_EQ(set.GetGrid(1), nullptr);
  EXPECT_FALSE(set.RemoveGrid(3));
  EXPECT_TRUE(set.RemoveGrid(0));
  EXPECT_EQ(std::string(vfx::kPartGridBrushHelp).substr(0, 8), "[LMB]:\tP");
}

// The emitter travels the chain over the duration; from a continuous count
// of 1 up particles rise at count + 1 random points of the chain at once.
TEST_F(WeatherTest, GridsEmitAtTheTravellingPointOrAllAlongTheChain) {
  vfx_test::WriteFile("trail.p2d", "Part2D = { { Image = 'flake.png', MaxC = 4000, GenRate = 0.01, "
                                   "Lifespan = { 50, 50 }, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
  auto xs = [](const vfx::VFXPartGrid& g) {
    std::vector<float> out;
    const part2d::Part2DGroup* group = g.particles->GetGroup(0);
    for (int32_t i = 0; i < group->GetCapacity(); ++i)
      if (group->GetParticles()[i].alive) out.push_back(group->GetParticles()[i].position.x);
    return out;
  };
  for (int32_t continuous : {-1, 0, 2}) {
    SCOPED_TRACE(continuous);
    part2d::Part2DCache::Instance().Flush();
    vfx::VFXGridSet set;
    set.spawnContinuous = continuous;
    vfx::VFXPartGrid* g = set.AddGrid();
    g->AddLine({0.1f, 0.5f}, {0.9f, 0.5f}, false);
    g->RecomputeLengths();
    g->duration.Start(1.0f);
    g->SetParticles("trail.p2d");
    ASSERT_NE(g->particles, nullptr);
    set.Update(0.05f);
    set.Update(0.2f);  // the emitter at a quarter: x = 0.1 + 0.8 x 0.25
    const std::vector<float> born = xs(*g);
    ASSERT_FALSE(born.empty());
    const auto [low, high] = std::minmax_element(born.begin(), born.end());
    if (continuous < 1) {
      EXPECT_GT(*low, 0.1f + 0.8f * 0.04f);  // none before the emitter's first point
      EXPECT_LT(*high, 0.1f + 0.8f * 0.25f + 0.01f);
    } else {
      EXPECT_GT(born.size(), 50u) << "three points a frame";
      EXPECT_GT(*high - *low, 0.4f) << "all along the chain";
    }
  }
  part2d::Part2DCache::Instance().Flush();
}

// A grid file's "SpawnContinuousC" of 2147483647 made one update emit for
// good: the count is held to 63 (64 points a frame), with the file and the
// field in the log, and an update holds a count set by hand the same way.
TEST_F(WeatherTest, AnAbsurdContinuousCountIsHeldAndNamed) {
  testing_util::LogCapture log;
  vfx_test::WriteFile("trail.p2d",
                      "Part2D = { { Image = 'flake.png', MaxC = 4000, GenRate = 0.01, "
                      "Lifespan = { 50, 50 }, MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
  vfx_test::WriteFile("sparks.lua",
                      "SFXGridData = { Looping = 1, SpawnContinuousC = 2147483647 }\n"
                      "SFXGrid = { { ParticleSystem = 'trail.p2d', Progress = 5, "
                      "Lines = { { From = { 0.1, 0.5 }, To = { 0.9, 0.5 } } } } }\n");
  part2d::Part2DCache::Instance().Flush();
  {
    vfx::VFXGridSet set;
    ASSERT_TRUE(set.Load("sparks.lua"));
    EXPECT_EQ(set.spawnContinuous, vfx::VFXGridSet::kMaxSpawnContinuous);
    EXPECT_TRUE(
        log.Contains("Grid file sparks.lua: \"SpawnContinuousC\" 2147483647 is above 63; each grid spawns "
                     "at 64 points a frame",
                     MSG_BADDATA));
    ASSERT_EQ(set.GetGridCount(), 1);
    const part2d::Part2DGroup* group = set.GetGrid(0)->particles->GetGroup(0);
    // Each of the 64 points turns a frame's time into births: 5 each at one
    // birth a hundredth of a second.
    set.Update(0.05f);
    EXPECT_GE(group->GetLiveCount(), 64 * 5 - 64);
    EXPECT_LE(group->GetLiveCount(), 64 * 5 + 64);
    const int32_t before = group->GetLiveCount();
    set.spawnContinuous = INT32_MAX;
    set.Update(0.05f);
    EXPECT_LE(group->GetLiveCount() - before, 64 * 5 + 64) << "the update holds a count set by hand";
  }
  part2d::Part2DCache::Instance().Flush();
}

// ------------------------------------------------------------------ environment

vfx::VFXUniEnvForceInfo Gust(float fx, Vec2 attack, Vec2 sustain, Vec2 decay, Vec2 pause = {0, 0}) {
  vfx::VFXUniEnvForceInfo i;
  i.forceX = fx;
  i.attackTimeMin = attack.x;
  i.attackTimeMax = attack.y;
  i.sustainTimeMin = sustain.x;
  i.sustainTimeMax = sustain.y;
  i.decayTimeMin = decay.x;
  i.decayTimeMax = decay.y;
  i.pauseTimeMin = pause.x;
  i.pauseTimeMax = pause.y;
  return i;
}

TEST_F(WeatherTest, AGustRisesHoldsAndFallsThroughItsPhases) {
  const vfx::VFXUniEnvForceInfo info = Gust(2.0f, {1, 1}, {2, 2}, {1, 1});
  vfx::VFXEnvForceWind wind(&info);
  ASSERT_TRUE(wind.Start());
  std::vector<float> want = {0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
  want.insert(want.end(), 9, 2.0f);
  for (float f : {1.5f, 1.0f, 0.5f, 0.0f, 0.0f}) want.push_back(f);
  for (size_t i = 0; i < want.size(); ++i) {
    wind.Update(0.25f);
    Vec2 f;
    wind.GetForce(f);
    EXPECT_NEAR(f.x, want[i], 1e-5f) << "update " << i;
    EXPECT_FALSE(wind.finished) << "update " << i;
  }
  wind.Update(0.25f);
  EXPECT_TRUE(wind.finished);

  // A rise whose range is upside down is skipped: full force at once.
  const vfx::VFXUniEnvForceInfo noRise = Gust(3.0f, {2, 1}, {1, 1}, {0, 0});
  vfx::VFXEnvForceWind sudden(&noRise);
  ASSERT_TRUE(sudden.Start());
  sudden.Update(0.1f);
  EXPECT_FLOAT_EQ(sudden.force.x, 3.0f);
  // Every phase skipped: finished at once, calm.
  const vfx::VFXUniEnvForceInfo none = Gust(3.0f, {0, 0}, {0, 0}, {0, 0});
  vfx::VFXEnvForceWind nothing(&none);
  ASSERT_TRUE(nothing.Start());
  nothing.Update(0.1f);
  EXPECT_TRUE(nothing.finished);
  EXPECT_FLOAT_EQ(nothing.force.x, 0.0f);
  vfx::VFXEnvForceWind orphan(nullptr);
  EXPECT_FALSE(orphan.Start());
}

class EnvironmentTest : public WeatherTest {
 protected:
  void SetUp() override {
    WeatherTest::SetUp();
    vfx_test::WriteFile("env.lua", R"(UnifiedEnvironment = {
  { Name = "Storm", ForceX = 2, AttackTimeMin = 1, AttackTimeMax = 1, SustainTimeMin = 1, SustainTimeMax = 1 },
  { Name = "calm", ForceX = 5, SustainTimeMin = 1, SustainTimeMax = 1 },
  { Name = "STORM", ForceX = -1, SustainTimeMin = 0.5, SustainTimeMax = 0.5, PauseTimeMin = 1, PauseTimeMax = 1 },
  { ForceX = 9 },
  { Name = "single", ForceX = 1, SustainTimeMin = 0.5, SustainTimeMax = 0.5 },
  "not a table",
})");
    data_ = std::make_unique<vfx::VFXUniEnvData>("env.lua");
    registry_.SetData(data_.get());
  }
  Vec2 Force() {
    Vec2 f(-99, -99);
    registry_.GetForce(&f, nullptr);
    return f;
  }
  std::unique_ptr<vfx::VFXUniEnvData> data_;
  vfx::VFXUnifiedEnvironment registry_;
};

TEST_F(EnvironmentTest, EntriesOfOneNameInAnyCaseFormOneSetInFileOrder) {
  EXPECT_EQ(data_->Count(), 3);
  const vfx::VFXUniEnvSet* storm = data_->Find("storm");
  ASSERT_NE(storm, nullptr);
  EXPECT_EQ(storm->name, "Storm");
  ASSERT_EQ(storm->infos.size(), 2u);
  EXPECT_FLOAT_EQ(storm->infos[0]->forceX, 2.0f);
  EXPECT_FLOAT_EQ(storm->infos[1]->forceX, -1.0f);
  EXPECT_FLOAT_EQ(storm->infos[1]->gravity, 1.0f);
  // Data runs without the standard libraries.
  vfx_test::WriteFile("bad.lua", "os.remove('env.lua')\nUnifiedEnvironment = { { Name = 'x', ForceX = 1 } }\n");
  vfx::VFXUniEnvData bad("bad.lua");
  EXPECT_EQ(bad.Count(), 0);
  EXPECT_FALSE(ReadText("env.lua").empty());
}

TEST_F(EnvironmentTest, ActivationMakesFindsAndRefuses) {
  EXPECT_FALSE(registry_.Activate("", "storm", false, false));
  EXPECT_FALSE(registry_.Activate("room", "nothing", false, false));
  EXPECT_EQ(registry_.GetActive(), nullptr);
  EXPECT_EQ(registry_.Count(), 0);
  EXPECT_FALSE(registry_.GetForce(nullptr, nullptr));

  ASSERT_TRUE(registry_.Activate("room", "storm", false, false));
  // Without start the first gust begins from its start on the first update.
  registry_.Update(0.5f);
  ExpectVec(Force(), {0, 0});  // the gust is added this frame
  registry_.Update(0.5f);
  ExpectVec(Force(), {1, 0});
  // Activating the name again keeps it as it is, whatever set is named.
  ASSERT_TRUE(registry_.Activate("ROOM", "calm", false, false));
  EXPECT_EQ(registry_.Count(), 1);
  registry_.Update(0.5f);
  ExpectVec(Force(), {2, 0});
  // A reset starts it again from the set it names now (the calm one).
  ASSERT_TRUE(registry_.Activate("room", "calm", true, false));
  ExpectVec(Force(), {0, 0});
  registry_.Update(0.1f);
  registry_.Update(0.1f);
  ExpectVec(Force(), {5, 0});
  // The particles' force reads the same registry.
  EXPECT_EQ(part2d::UnifiedEnvironment::Installed(), &registry_);
  Vec2 f, gravity;
  ASSERT_TRUE(part2d::UnifiedEnvironment::Installed()->GetActiveForce(f, gravity));
  ExpectVec(f, {5, 0});
  ExpectVec(gravity, {0, 1});

  registry_.Remove("nobody");
  EXPECT_NE(registry_.GetActive(), nullptr);
  registry_.Remove("room");
  EXPECT_FALSE(registry_.GetForce(nullptr, nullptr));
  registry_.Update(1.0f);  // nothing active: nothing happens
  EXPECT_EQ(registry_.Count(), 0);
}

TEST_F(EnvironmentTest, GustsFollowInFileOrderWithTheirPauses) {
  ASSERT_TRUE(registry_.Activate("room", "storm", false, false));
  std::vector<float> seen;
  for (int i = 0; i < 21; ++i) {
    registry_.Update(0.25f);
    seen.push_back(Force().x);
  }
  // Gust 1: added, rise (4), the rise at 0 once more, hold (4 + 1), then
  // finished in a calm update that adds gust 2: hold -1 (2 + 1), finished,
  // then the pause of 1 s drawn when it started (4 + 1 updates), and gust 1
  // added again.
  const std::vector<float> want = {0, 0.5f, 1, 1.5f, 2, 2, 2, 2, 2, 2, 2, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-5f) << "update " << i;
  registry_.Update(0.25f);
  EXPECT_NEAR(Force().x, 0.5f, 1e-5f) << "the first gust rises again";
}

TEST_F(EnvironmentTest, AGustWithoutPauseStartsAgainInTheUpdateItEnds) {
  ASSERT_TRUE(registry_.Activate("room", "single", false, false));
  registry_.Update(0.25f);  // added
  std::vector<float> seen;
  for (int i = 0; i < 6; ++i) {
    registry_.Update(0.25f);
    seen.push_back(Force().x);
  }
  // Hold 0.5 s (2 + 1 updates), the finishing update calm and the next gust
  // added at once, then holding again.
  EXPECT_EQ(seen, (std::vector<float>{1, 1, 1, 0, 1, 1}));
}

TEST_F(EnvironmentTest, OverrideFreezesTheInstanceWithTheGivenForceAndGravity) {
  EXPECT_EQ(registry_.Override(true, nullptr, nullptr), nullptr);
  ASSERT_TRUE(registry_.Activate("room", "calm", false, false));
  registry_.Update(0.1f);
  registry_.Update(0.1f);
  const Vec2 push(0.3f, -0.2f), down(0, 4);
  ASSERT_NE(registry_.Override(true, &push, &down), nullptr);
  registry_.Update(0.5f);
  Vec2 f;
  float g = 0;
  ASSERT_TRUE(registry_.GetForce(&f, &g));
  ExpectVec(f, push);
  EXPECT_FLOAT_EQ(g, 4.0f);
  registry_.Override(false, nullptr, nullptr);
  registry_.Update(0.1f);
  ASSERT_TRUE(registry_.GetForce(&f, &g));
  ExpectVec(f, {5, 0});
  EXPECT_FLOAT_EQ(g, 4.0f) << "gravity keeps the override until a reset";
}

TEST_F(EnvironmentTest, AStartedInstanceBeginsPartWayThroughAGust) {
  ASSERT_TRUE(registry_.Activate("room", "storm", false, true));
  const vfx::VFXUnifiedEnvironment::EnvironmentInst* active = registry_.GetActive();
  ASSERT_NE(active, nullptr);
  ASSERT_EQ(active->forces.size(), 1u);
  EXPECT_GE(active->index, 0);
  EXPECT_LT(active->index, 2);
  // Already blowing after the update of the random start, and never above
  // the gust's full force.
  const auto* wind = static_cast<const vfx::VFXEnvForceWind*>(active->forces[0].get());
  const float full = active->index == 0 ? 2.0f : -1.0f;
  EXPECT_LE(std::fabs(wind->force.x), std::fabs(full) + 1e-5f);
}

// ------------------------------------------------------------------ cyclic particles

struct Spawns {
  int calls = 0;
  static void Count(vfx::CyclicParticle& p, vfx::CyclicFX*, void* user) {
    ++static_cast<Spawns*>(user)->calls;
    p.life.Start(10.0f);
  }
};

TEST_F(WeatherTest, EmissionVisitsOneSlotPerIntervalAndSkipsLiveOnes) {
  vfx::CyclicFX none(0);
  none.Emit(1.0f);
  none.Update(1.0f);
  none.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().size(), 0u);

  Spawns spawns;
  vfx::CyclicFX fx(10);
  fx.spawnCallback = &Spawns::Count;
  fx.userValue = &spawns;
  fx.Emit(0.25f);
  EXPECT_EQ(spawns.calls, 2);
  EXPECT_NEAR(fx.accumulator, 0.05f, 1e-6f);
  EXPECT_EQ(fx.nextSlot, 2);
  fx.Emit(1.0f);  // the whole ring: slots 0 and 1 are alive and lose their turn
  EXPECT_EQ(spawns.calls, 2 + 8);
  // A tiny interval is held at 0.0001 s: a long step runs many turns and
  // keeps the rest.
  Spawns many;
  vfx::CyclicFX dense(vfx::CyclicFX::kMaxCount);
  dense.emissionPeriod = 0.1f;
  dense.spawnCallback = &Spawns::Count;
  dense.userValue = &many;
  dense.Emit(0.01f);
  EXPECT_GE(many.calls, 99);
  EXPECT_LE(many.calls, 100);

  fx.SetParticleCount(10);
  EXPECT_TRUE(fx.GetParticles()[0].IsAlive()) << "the same count keeps the particles";
  fx.SetParticleCount(12);
  EXPECT_FALSE(fx.GetParticles()[0].IsAlive());
}

TEST_F(WeatherTest, ParticlesTakeTheirColourFromTheCurvesOverTheirLife) {
  vfx::CyclicFX fx(3);
  EXPECT_EQ(fx.ColourAt(0.3f), 0xFFFFFFFFu) << "white and opaque at first";
  fx.SetColourCurves({1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0});
  EXPECT_EQ(fx.ColourAt(0.0f), 0xFFFF0000u);
  EXPECT_EQ(fx.ColourAt(1.0f) & 0x00FFFFFFu, 0x0000FFu) << "progress 1 is sample 255";
  EXPECT_LE(AlphaOf(fx.ColourAt(1.0f)), 2u);
  EXPECT_EQ(fx.ColourAt(2.0f), fx.ColourAt(1.0f));
  EXPECT_EQ(fx.ColourAt(-1.0f), fx.ColourAt(0.0f));
  // A quarter of the way from red to green at a quarter of the first half.
  const uint32_t q = fx.ColourAt(0.125f);
  EXPECT_NEAR(static_cast<int>((q >> 16) & 0xFF), 191, 3);
  EXPECT_NEAR(static_cast<int>((q >> 8) & 0xFF), 64, 3);

  // Drawn: a particle half-way through its life in the middle colour; one
  // whose life start is 0 in the end colour.
  fx.SetImage("flake.png");
  fx.GetParticles()[0].life = math::Counter(2.0f, 1.0f);
  fx.GetParticles()[1].life = math::Counter(0.0f, 0.0f);
  fx.Update(0.0f);
  fx.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  ASSERT_EQ(Draws()[0].vertexCount, 12u);
  EXPECT_EQ(Draws()[0].Vertex(0).color & 0x00FFFFFFu, fx.ColourAt(0.5f) & 0x00FFFFFFu);
  EXPECT_EQ(Draws()[0].Vertex(6).color, fx.ColourAt(1.0f));
  fx.ResetColourCurves();
  EXPECT_EQ(fx.ColourAt(0.5f), 0u);
}

TEST_F(WeatherTest, ManyParticlesAreDrawnInBatchesBelowTwentyThousandVertices) {
  vfx::CyclicFX fx(4000);
  fx.SetImage("flake.png");
  fx.Render({0, 0}, 1.0f);
  EXPECT_EQ(Draws().size(), 0u) << "nothing alive";
  ExpectVec(fx.GetViewMax(), {1, 1});
  for (int i = 0; i < 4000; ++i) fx.GetParticles()[i].life.Start(1.0f);
  fx.Update(0.1f);
  fx.Render({0.5f, 0}, 2.0f);
  ASSERT_EQ(Draws().size(), 2u);
  EXPECT_EQ(Draws()[0].vertexCount, 19992u);
  EXPECT_EQ(Draws()[1].vertexCount, 24000u - 19992u);
  ExpectVec(fx.GetViewMin(), {0.5f, 0});
  ExpectVec(fx.GetViewMax(), {1.0f, 0.5f});
}

// ------------------------------------------------------------------ snow

TEST_F(WeatherTest, SnowLayersCountsSpeedsAndGreys) {
  vfx::VFXSnow snow;
  EXPECT_FALSE(snow.IsFinished()) << "emitting, even without layers";
  EXPECT_EQ(snow.AddLayer("", 5, {1, 1}), nullptr);
  EXPECT_EQ(snow.GetLayers().size(), 0u);
  EXPECT_EQ(snow.AddLayer("flake.png", 0, {1, 1})->GetCount(), 10);
  EXPECT_EQ(snow.AddLayer("flake.png", -1, {1, 1})->GetCount(), 10);
  snow.SetSpeed(2.0f);
  EXPECT_FLOAT_EQ(snow.GetSpeed(), 1.0f);
  struct Case {
    Vec2 range;
    Vec2 kept;
    float grey;
  };
  for (const Case& c : {Case{{1.5f, 0.1f}, {0.3f, 1.0f}, 0.825f}, Case{{0.5f, 1.0f}, {0.5f, 1.0f}, 0.875f},
                        Case{{0.3f, 0.3f}, {0.3f, 0.3f}, 0.65f}}) {
    vfx::VFXSnowPart* layer = snow.AddLayer("flake.png", 3, c.range);
    ExpectVec(layer->sizeRange, c.kept);
    EXPECT_NEAR(layer->grey, c.grey, 1e-6f);
    const uint32_t g = static_cast<uint32_t>(c.grey * 255.0f);
    EXPECT_NEAR(static_cast<int>((layer->ColourAt(0.5f) >> 8) & 0xFF), static_cast<int>(g), 1);
    EXPECT_EQ(AlphaOf(layer->ColourAt(0.9f)), 255u);
  }
  snow.RemoveLayer(-1);
  snow.RemoveLayer(static_cast<int32_t>(snow.GetLayers().size()));
  EXPECT_EQ(snow.GetLayers().size(), 5u);
  snow.RemoveLayer(0);
  EXPECT_EQ(snow.GetLayers().size(), 4u);
  snow.emitting = false;
  snow.Update(0.01f);
  EXPECT_FALSE(snow.IsFinished()) << "prefilled flakes still fall";
  vfx::VFXSnow empty;
  empty.emitting = false;
  EXPECT_TRUE(empty.IsFinished());
}

TEST_F(WeatherTest, FlakesSpawnEverywhereFirstThenFromTheTopOrTheWindwardSide) {
  vfx::VFXSnow snow;
  snow.SetSpeed(0.5f);
  vfx::VFXSnowPart* layer = snow.AddLayer("flake.png", 200, {0.4f, 0.8f});
  EXPECT_FALSE(layer->firstFill);
  float lowestY = 1, highestY = 0;
  for (int i = 0; i < 200; ++i) {
    const vfx::CyclicParticle& p = layer->GetParticles()[i];
    EXPECT_GE(p.scaleX, 0.4f);
    EXPECT_LE(p.scaleX, 0.8f);
    EXPECT_FLOAT_EQ(p.vy, 0.5f * p.scaleX) << "falls at a speed of its size";
    EXPECT_FLOAT_EQ(p.life.start, 5.0f / (0.5f * p.scaleX));
    EXPECT_FLOAT_EQ(std::fabs(p.spin), p.scaleX * 90.0f);
    lowestY = std::min(lowestY, p.y);
    highestY = std::max(highestY, p.y);
  }
  EXPECT_LT(lowestY, 0.1f);
  EXPECT_GT(highestY, 0.9f);
  // Without wind new flakes enter above the top.
  vfx::CyclicParticle p;
  vfx::VFXSnowPart::SpawnFlake(p, layer, layer);
  EXPECT_FLOAT_EQ(p.y, -(layer->GetSpriteSize().y * p.scaleY));
  // A wind from the west brings many in from the left side.
  snow.wind.output = {0.8f, 0};
  int fromLeft = 0;
  for (int i = 0; i < 200; ++i) {
    vfx::VFXSnowPart::SpawnFlake(p, layer, layer);
    if (p.x == 0.0f) ++fromLeft;
    else EXPECT_LT(p.y, 0.0f);
  }
  EXPECT_GT(fromLeft, 100);  // 0.8 x 0.6 + 0.2 = 68 %
  EXPECT_LT(fromLeft, 170);
}

TEST_F(WeatherTest, FlakesMoveWithTheWindAndComeBackWhenTheyLeave) {
  vfx::VFXSnow snow;
  snow.SetSpeed(0.5f);
  snow.SetWind({0, 0});
  vfx::VFXSnowPart* layer = snow.AddLayer("flake.png", 1, {1, 1});
  vfx::CyclicParticle& p = layer->GetParticles()[0];
  p.x = 0.5f;
  p.y = 0.5f;
  snow.Update(0.000001f);
  EXPECT_FLOAT_EQ(p.y, 0.5f) << "a tiny step changes nothing";
  snow.Update(0.1f);
  EXPECT_NEAR(p.y, 0.55f, 1e-5f);
  ExpectVec(snow.wind.output, {0, 0});
  // The snow's own gusts: strengths from the vector's length.
  snow.SetWind({0.3f, 0.4f});
  EXPECT_FLOAT_EQ(snow.wind.gustStrength, 0.5f);
  EXPECT_FLOAT_EQ(snow.wind.baseStrength, 0.25f);
  EXPECT_FLOAT_EQ(snow.wind.strengthRandomness, 0.1f);
  snow.wind.angleRandomness = 0.0f;
  snow.Update(0.1f);
  // At a gust's start it blows at the base strength along the direction.
  EXPECT_NEAR(snow.wind.output.Length(), 0.25f, 0.02f);
  EXPECT_NEAR(snow.wind.output.x / snow.wind.output.y, 0.75f, 1e-3f);
  // In the gust's middle, at its own strength.
  snow.wind.gustTimer.remaining = snow.wind.gustTimer.start * 0.5f + 0.1f;
  snow.wind.Update(0.1f);
  EXPECT_NEAR(snow.wind.output.Length(), snow.wind.currentStrength, 1e-4f);
  EXPECT_NEAR(snow.wind.currentStrength, 0.5f, 0.1f + 1e-5f);
  // A flake past the bottom of the view comes back at once, from above.
  snow.SetWind({0, 0});
  p.y = 1.5f;
  snow.Update(0.01f);
  EXPECT_LT(p.y, 0.0f);
  EXPECT_EQ(layer->GetLiveCount(), 0) << "the returning flake is not counted in its frame";
  // No fall speed: new flakes stand still.
  snow.SetSpeed(-1.0f);
  vfx::VFXSnowPart::SpawnFlake(p, layer, layer);
  EXPECT_FLOAT_EQ(p.vy, 0.0f);
}

// A stopped snow ends: a flake that leaves the window while the snow is
// not emitting is gone instead of coming back from the top (its life
// outlasts its fall), and the flakes a layer was filled with count as live
// before its first update.
TEST_F(WeatherTest, StoppedSnowEndsAsItsFlakesLeaveTheWindow) {
  vfx::VFXSnow snow;
  snow.SetSpeed(0.5f);
  snow.SetWind({0, 0});
  vfx::VFXSnowPart* layer = snow.AddLayer("flake.png", 50, {0.4f, 0.8f});
  ASSERT_NE(layer, nullptr);
  snow.emitting = false;
  EXPECT_FALSE(snow.IsFinished()) << "the prefilled flakes fall before the first update";
  EXPECT_EQ(layer->GetLiveCount(), 50);
  // The slowest flake (scale 0.4) crosses the whole window in 1 / (0.5 x
  // 0.4) = 5 s, far less than its life of 25 s.
  float t = 0.0f;
  float lastHalf = -1.0f;
  while (!snow.IsFinished() && t < 30.0f) {
    snow.Update(1.0f / 60.0f);
    t += 1.0f / 60.0f;
    if (lastHalf < 0.0f && layer->GetLiveCount() <= 25) lastHalf = t;
  }
  EXPECT_TRUE(snow.IsFinished());
  EXPECT_LE(t, 5.0f + 0.2f);
  EXPECT_GT(lastHalf, 0.2f) << "the flakes leave as they reach the bottom, not at once";
  for (int32_t i = 0; i < layer->GetCount(); ++i) EXPECT_FALSE(layer->GetParticles()[i].IsAlive()) << i;
  // Emitting again refills the slots.
  snow.emitting = true;
  snow.Update(1.0f);
  snow.Update(1.0f / 60.0f);
  EXPECT_FALSE(snow.IsFinished());
  EXPECT_GT(layer->GetLiveCount(), 0);
}

TEST_F(WeatherTest, TheSceneEnvironmentIsTheSnowsWindWhileOneIsActive) {
  vfx_test::WriteFile("env.lua", "UnifiedEnvironment = { { Name = 'gale', ForceX = 0.4, SustainTimeMin = 9, "
                                 "SustainTimeMax = 9 } }\n");
  vfx::VFXUniEnvData data("env.lua");
  vfx::VFXUnifiedEnvironment registry;
  registry.SetData(&data);
  vfx::VFXSnow snow;
  snow.SetWind({0, 0.2f});
  snow.Update(0.1f);
  EXPECT_FALSE(snow.wind.FromEnvironment());
  ASSERT_TRUE(registry.Activate("menu", "gale", false, false));
  registry.Update(0.1f);
  registry.Update(0.1f);
  snow.Update(0.1f);
  EXPECT_TRUE(snow.wind.FromEnvironment());
  ExpectVec(snow.wind.output, {0.4f, 0});
  // Smoke drifts with it too.
  vfx::Smoke puff;
  puff.velocity = {0, 0};
  puff.windFactor = 0.5f;
  puff.Update(1.0f);
  ExpectVec(puff.position, {0.2f, 0}, 1e-5f);
  registry.RemoveAll();
  snow.Update(0.1f);
  EXPECT_FALSE(snow.wind.FromEnvironment());
}

// ------------------------------------------------------------------ lightning

TEST_F(WeatherTest, BoltsHaveTwoToTheDepthSegmentsAndBranchAsOftenAsAsked) {
  vfx::Lightning fx;
  fx.branchProbability = 0;
  struct Case {
    float length;
    size_t main;
  };
  for (const Case& c : {Case{0.05f, 8}, Case{0.15f, 16}, Case{0.3f, 32}, Case{0.41f, 64}, Case{0.9f, 64}}) {
    SCOPED_TRACE(c.length);
    for (int32_t recursions : {1, 9}) {
      fx.recursions = recursions;
      EXPECT_EQ(fx.MakeBolt({0.1f, 0.0f}, {0.1f, c.length})->segments.size(), c.main);
    }
  }
  // Every subdivision above the last grows a branch one level shallower:
  // a depth-3 bolt has 3^3 segments.
  fx.branchProbability = 100;
  const vfx::LightningBolt* bolt = fx.MakeBolt({0.1f, 0.1f}, {0.1f, 0.15f});
  ASSERT_EQ(bolt->segments.size(), 27u);
  int faint = 0;
  for (const vfx::LightningSegment& s : bolt->segments)
    if (s.alpha < 1.0f) ++faint;
  EXPECT_EQ(faint, 27 - 8) << "branch segments are fainter";
  EXPECT_NEAR(bolt->segments.back().alpha, 0.3f * 0.3f * 0.3f, 1e-6f);
}

struct Strikes {
  std::vector<int32_t> shapes;
  std::vector<float> times;
  float now = 0.0f;
  Vec2 start, end;
  static void Heard(const Vec2& s, const Vec2& e, int32_t shown, void* user) {
    auto* self = static_cast<Strikes*>(user);
    self->shapes.push_back(shown);
    self->times.push_back(self->now);
    self->start = s;
    self->end = e;
  }
};

TEST_F(WeatherTest, AStrikeShowsTwoBoltsOnItsTimelineAndReportsTheFirstOnesShapes) {
  vfx::Lightning fx;
  Strikes heard;
  fx.Strike({0.2f, 0.1f}, {0.3f, 0.8f}, &Strikes::Heard, &heard);
  ASSERT_EQ(fx.GetBolts().size(), 2u);
  const vfx::LightningBolt* first = fx.GetBolts()[0].get();
  const vfx::LightningBolt* second = fx.GetBolts()[1].get();
  auto find = [&](const vfx::LightningBolt* b) -> const vfx::LightningBolt* {
    for (const auto& own : fx.GetBolts())
      if (own.get() == b) return b;
    return nullptr;
  };
  // Small steps: each phase ends one step after its timer runs out.
  constexpr float kStep = 0.002f;
  float shown[2] = {-1, -1}, gone[2] = {-1, -1};
  for (int step = 0; step <= 250; ++step) {
    heard.now = static_cast<float>(step) * kStep;
    for (int k = 0; k < 2; ++k) {
      const vfx::LightningBolt* b = find(k == 0 ? first : second);
      if (b && b->delay.remaining < 0.0f && shown[k] < 0) shown[k] = heard.now;
      if (!b && gone[k] < 0) gone[k] = heard.now;
    }
    fx.Update(kStep);
  }
  EXPECT_FLOAT_EQ(shown[0], 0.0f);
  EXPECT_NEAR(shown[1], 0.05f, 0.005f);
  EXPECT_NEAR(gone[0], 0.3f, 0.02f);
  EXPECT_NEAR(gone[1], 0.35f, 0.02f);
  EXPECT_EQ(heard.shapes, (std::vector<int32_t>{1, 2, 3})) << "the second bolt is silent";
  ASSERT_EQ(heard.times.size(), 3u);
  EXPECT_NEAR(heard.times[0], 0.1f, 0.01f);
  EXPECT_NEAR(heard.times[1], 0.2f, 0.015f);
  EXPECT_NEAR(heard.times[2], 0.3f, 0.02f);
  ExpectVec(heard.start, {0.2f, 0.1f});
  ExpectVec(heard.end, {0.3f, 0.8f});
}

TEST_F(WeatherTest, ABoltFadesOutOverEachShapeAndGoesAfterItsLast) {
  vfx::Lightning fx;
  fx.repeats = 0;
  fx.Strike({0.5f, 0.1f}, {0.5f, 0.9f}, nullptr, nullptr);
  fx.bolts.pop_back();  // the first bolt alone
  auto alpha = [&] {
    Device().ClearRecord();
    fx.Render({0, 0}, 1.0f);
    return Draws().empty() ? -1 : static_cast<int>(AlphaOf(Draws()[0].Vertex(0).color));
  };
  EXPECT_EQ(alpha(), 255);
  fx.Update(0.025f);
  EXPECT_NEAR(alpha(), 191, 2);
  fx.Update(0.05f);
  EXPECT_NEAR(alpha(), 63, 2);
  fx.Update(0.05f);
  EXPECT_EQ(alpha(), 0) << "the fade reaches 0 as the shape's timer runs out";
  fx.Update(0.01f);
  EXPECT_TRUE(fx.GetBolts().empty()) << "no repeats: gone after the first shape";
}

// ------------------------------------------------------------------ smoke

class SmokeTest : public WeatherTest {
 protected:
  void SetUp() override {
    WeatherTest::SetUp();
    for (int i = 1; i <= 5; ++i) vfx_test::WriteFile("effects/mist_" + std::to_string(i) + ".png", Dot(16));
  }
  void TearDown() override {
    ui::SpriteSet::Instance().Clear();
    WeatherTest::TearDown();
  }
};

TEST_F(SmokeTest, ARepeatedVariantSkipsAheadAndOneVariantIsAlwaysOne) {
  for (int32_t seed : {1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(seed);
    num::CRandom::Seed(static_cast<uint32_t>(seed));
    const int32_t drawn = num::CRandom::Next() % 5 + 1;
    num::CRandom::Seed(static_cast<uint32_t>(seed));
    vfx::Smoke puff;
    puff.lastVariant = drawn;
    puff.SetImageBase("mist");
    // 3 becomes 5, 5 becomes 2.
    EXPECT_EQ(puff.lastVariant, (drawn + 1) % 5 + 1);
    EXPECT_EQ(puff.GetCurrent().name, "effects/mist_" + std::to_string(puff.lastVariant) + ".png");
  }
  vfx::Smoke single;
  single.variants = 1;
  for (int i = 0; i < 5; ++i) {
    single.NextImage();
    EXPECT_EQ(single.lastVariant, 1);
  }
  vfx::Smoke broken;
  broken.variants = 0;  // would divide by zero: taken as one picture
  broken.NextImage();
  EXPECT_EQ(broken.lastVariant, 1);
  // A sprite-set entry of the name wins over the file.
  ASSERT_NE(ui::SpriteSet::Instance().AddSprite("fog_1", "effects/mist_2.png", 1, 10, false, false, 0, 0, false, 0,
                                                false, false, 0, 0),
            nullptr);
  vfx::Smoke fog;
  fog.variants = 1;
  fog.SetImageBase("fog");
  EXPECT_NE(fog.GetCurrent().instance, nullptr);
  EXPECT_EQ(fog.GetCurrent().name, "fog_1");
}

TEST_F(SmokeTest, APuffCrossFadesItsPicturesAndFadesOutAtTheEnd) {
  vfx::Smoke puff;
  puff.changesLeft = 3;
  puff.minInterval = puff.maxInterval = 1.0f;
  puff.alpha = 0.8f;
  puff.colour = {1, 1, 1, 0.5f};
  puff.SetImageBase("mist");
  EXPECT_EQ(puff.changesLeft, 2);
  EXPECT_FALSE(puff.GetPrevious().HasImage());
  auto alphas = [&] {
    Device().ClearRecord();
    puff.Render({0, 0}, 1.0f);
    std::vector<int> out;
    for (const auto& d : Draws()) out.push_back(static_cast<int>(AlphaOf(d.Vertex(0).color)));
    return out;
  };
  puff.Update(0.25f);
  EXPECT_EQ(alphas(), (std::vector<int>{25}));  // 0.8 x 0.5 x 0.25 of 255
  puff.Update(0.5f);
  EXPECT_EQ(alphas(), (std::vector<int>{76}));
  puff.Update(0.3f);  // the next picture: both shown, crossing
  ASSERT_TRUE(puff.GetPrevious().HasImage());
  EXPECT_EQ(puff.changesLeft, 1);
  puff.Update(0.2f);
  std::vector<int> a = alphas();
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0], 20, 1);  // fading in, a fifth of the way
  EXPECT_NEAR(a[1], 81, 1);  // fading out
  puff.Update(0.5f);
  a = alphas();
  EXPECT_NEAR(a[0], 71, 1);
  EXPECT_NEAR(a[1], 30, 1);
  puff.Update(0.4f);  // the last change only fades out
  EXPECT_FALSE(puff.GetCurrent().HasImage());
  EXPECT_FALSE(puff.IsFinished());
  puff.Update(1.1f);
  EXPECT_TRUE(puff.IsFinished());

  // Spin 0 stops the turning where it stands.
  vfx::Smoke turning;
  turning.SetImageBase("mist");
  turning.Update(0.5f);
  const float angle = turning.currentRotation;
  turning.SetSpin(0.0f);
  turning.Update(0.5f);
  EXPECT_FLOAT_EQ(turning.currentRotation, angle);
  EXPECT_LE(std::fabs(turning.velocity.x), 0.05f);
  EXPECT_FLOAT_EQ(turning.velocity.y, 0.0f);
}

TEST_F(SmokeTest, TheGeneratorSpawnsAtItsIntervalAndRemovesFinishedPuffs) {
  vfx::SmokeGenerator gen;
  gen.Configure(0.5f, 2, "mist", 3);
  gen.spawnPosition = {0.5f, 0.5f};
  gen.spawnArea = {0.3f, 0.3f};  // ignored without random area
  gen.puffAlpha = 0.5f;
  gen.Update(0.4f);
  EXPECT_TRUE(gen.GetPuffs().empty());
  gen.Update(0.2f);
  ASSERT_EQ(gen.GetPuffs().size(), 1u);
  const vfx::Smoke& puff = *gen.GetPuffs()[0];
  EXPECT_EQ(puff.variants, 3);
  EXPECT_EQ(puff.changesLeft, 1);
  EXPECT_FLOAT_EQ(puff.alpha, 0.5f);
  EXPECT_NEAR(puff.position.y, 0.5f, 1e-6f);
  gen.spawning = false;
  // Changes 2: one picture over one interval, one fading out, then gone.
  for (int i = 0; i < 100 && !gen.GetPuffs().empty(); ++i) gen.Update(0.1f);
  EXPECT_TRUE(gen.GetPuffs().empty());
  gen.Render({0, 0}, 1.0f);

  gen.spawning = true;
  gen.randomArea = true;
  for (int i = 0; i < 40; ++i) gen.Update(0.1f);
  ASSERT_FALSE(gen.GetPuffs().empty());
  for (const auto& p : gen.GetPuffs()) {
    EXPECT_GE(p->position.y, 0.5f);
    EXPECT_LE(p->position.y, 0.8f);
  }
  Device().ClearRecord();
  gen.puffAlpha = 0.0f;
  gen.Render({0, 0}, 1.0f);
  for (const auto& d : Draws()) EXPECT_EQ(AlphaOf(d.Vertex(0).color), 0u) << "the generator's alpha wins";
}

// ------------------------------------------------------------------ scene kinds

namespace weather_scene {

class WeatherSceneTest : public WeatherTest {
 protected:
  void SetUp() override {
    WeatherTest::SetUp();
    vfx::RegisterBackgroundKinds();
    vfx_test::WriteFile("effects/mist_1.png", Dot(16));
    vfx_test::WriteFile("infos/unified_environment.lua",
                        "UnifiedEnvironment = { { Name = 'breeze', ForceX = 0.2, SustainTimeMin = 60, "
                        "SustainTimeMax = 60 } }\n");
    vfx_test::WriteFile("scene.lua", R"(BGScene = { Info = { OrigWidth = 800, OrigHeight = 600 }, Background = {
  { Type = "VFXUniEnv", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -9, ID = "wind", Set = "breeze" },
  { Type = "VFXSnow", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -2, ID = "snow", Speed = 0.5, Wind = { 0.1, 0 },
    Layers = { { Image = "flake.png", Count = 30, SizeRange = { 0.3, 0.5 } }, { Image = "" },
               { Image = "flake.png", Count = 5, SizeRange = { 0.9, 1 } } } },
  { Type = "VFXSmoke", Pos = { 0.5, 0.8 }, Size = { 0.1, 0.1 }, Sort = -1, ID = "smoke", Image = "mist",
    Interval = 0.25, Changes = 3, Variants = 1, Rise = 0.1, Scale = 2, Alpha = 0.5, StartTime = 1 },
} })");
  }
};

template <class T>
T* Element(const background::BGScene& scene, const std::string& id) {
  for (const auto& e : scene.GetBackList())
    if (e->id == id) return dynamic_cast<T*>(e.get());
  return nullptr;
}

TEST_F(WeatherSceneTest, TheWeatherKindsReadWriteAndRunInAScene) {
  auto scene = std::make_unique<background::BGScene>();
  ASSERT_TRUE(scene->Load("scene.lua"));
  auto* wind = Element<background::BGUniEnvFX>(*scene, "wind");
  auto* snow = Element<background::BGSnowFX>(*scene, "snow");
  auto* smoke = Element<background::BGSmokeFX>(*scene, "smoke");
  ASSERT_NE(wind, nullptr);
  ASSERT_NE(snow, nullptr);
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(snow->GetTypeName(), "VFXSnow");
  ASSERT_EQ(snow->snow.GetLayers().size(), 2u) << "a layer without picture is left out";
  EXPECT_EQ(snow->snow.GetLayers()[0]->GetCount(), 30);
  EXPECT_FLOAT_EQ(snow->snow.GetSpeed(), 0.5f);
  EXPECT_EQ(smoke->plume.changesPerPuff, 3);
  EXPECT_FLOAT_EQ(smoke->plume.puffAlpha, 0.5f);

  // The first frame: the wind blows in the registry, the plume has run a
  // second ahead, and the snow takes the scene's wind.
  vfx::VFXUnifiedEnvironment& registry = vfx::VFXUnifiedEnvironment::Instance();
  scene->Update(0.1f);
  ASSERT_NE(registry.GetActive(), nullptr);
  const std::string instance = registry.GetActive()->name;
  EXPECT_NE(registry.Find(instance), nullptr);
  EXPECT_GE(smoke->plume.GetPuffs().size(), 3u);
  scene->Update(0.1f);
  EXPECT_TRUE(snow->snow.wind.FromEnvironment());
  ExpectVec(snow->snow.wind.output, {0.2f, 0});
  // Puffs rise from the element's middle.
  for (const auto& p : smoke->plume.GetPuffs()) EXPECT_LT(p->position.y, 0.85f);
  scene->RenderBackground(1.0f);
  EXPECT_FALSE(Draws().empty());

  // Written and read back, the kinds keep their keys.
  ASSERT_TRUE(scene->Save("again.lua"));
  background::BGScene again;
  ASSERT_TRUE(again.Load("again.lua"));
  auto* snow2 = Element<background::BGSnowFX>(again, "snow");
  auto* smoke2 = Element<background::BGSmokeFX>(again, "smoke");
  auto* wind2 = Element<background::BGUniEnvFX>(again, "wind");
  ASSERT_TRUE(snow2 && smoke2 && wind2);
  EXPECT_EQ(snow2->layers.size(), 2u);
  EXPECT_EQ(snow2->layers[1].count, 5);
  ExpectVec(snow2->wind, {0.1f, 0});
  EXPECT_FLOAT_EQ(smoke2->plume.rise, 0.1f);
  EXPECT_FLOAT_EQ(smoke2->startTime, 1.0f);
  EXPECT_EQ(smoke2->plume.imageBase, "mist");
  EXPECT_EQ(wind2->setName, "breeze");

  // The scene gone, its wind goes with it.
  scene.reset();
  EXPECT_EQ(registry.Find(instance), nullptr);
  EXPECT_EQ(registry.GetActive(), nullptr);
}

// A snow layer of 2147483647 flakes ended the game with std::bad_alloc:
// the counts are held to what a frame can move and draw, a layer's and
// the snow's, and each cut is named with its scene, element, layer and
// field.
TEST_F(WeatherSceneTest, FlakeCountsNoFrameCanDrawAreHeldAndNamed) {
  testing_util::LogCapture log;
  vfx_test::WriteFile("big_snow.lua", R"(BGScene = { Info = { OrigWidth = 800, OrigHeight = 600 }, Background = {
  { Type = "VFXSnow", Pos = { 0, 0 }, Size = { 1, 1 }, Sort = -2, ID = "snow", Speed = 0.5,
    Layers = { { Image = "flake.png", Count = 2147483647 }, { Image = "flake.png", Count = 8000 },
               { Image = "flake.png", Count = 50 } } },
} })");
  background::BGScene scene;
  ASSERT_TRUE(scene.Load("big_snow.lua"));
  auto* snow = Element<background::BGSnowFX>(scene, "snow");
  ASSERT_NE(snow, nullptr);
  ASSERT_EQ(snow->snow.GetLayers().size(), 2u);
  EXPECT_EQ(snow->snow.GetLayers()[0]->GetCount(), vfx::CyclicFX::kMaxCount);
  EXPECT_EQ(snow->snow.GetLayers()[1]->GetCount(), vfx::CyclicFX::kMaxEffectCount - vfx::CyclicFX::kMaxCount);
  EXPECT_TRUE(
      log.Contains("Scene big_snow.lua, element 'snow', layer 1: \"Count\" 2147483647 is above 4096; the "
                   "layer holds 4096 flakes",
                   MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Scene big_snow.lua, element 'snow', layer 2: \"Count\" 8000 is above 4096"));
  EXPECT_TRUE(
      log.Contains("Scene big_snow.lua, element 'snow', layer 3: the layers ask for more than 8192 flakes "
                   "together (\"Count\"); the layer is left out",
                   MSG_BADDATA));
  scene.Update(1.0f / 60.0f);
  scene.RenderBackground(1.0f);
  EXPECT_FALSE(Draws().empty());
  // The pool itself never holds more, however it is sized.
  vfx::CyclicFX huge(INT32_MAX);
  EXPECT_EQ(huge.GetCount(), vfx::CyclicFX::kMaxCount);
  huge.SetParticleCount(2000000000);
  EXPECT_EQ(huge.GetCount(), vfx::CyclicFX::kMaxCount);
  huge.SetParticleCount(-5);
  EXPECT_EQ(huge.GetCount(), 0);
  EXPECT_EQ(huge.GetParticles(), nullptr);
}

}  // namespace weather_scene

}  // namespace
