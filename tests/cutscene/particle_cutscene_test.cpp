// The particle cutscene: groups following their twelve timelines frame by
// frame, the sphere sources, the colour curves over a particle's life, the
// file written and read back equal, and the refusals.

#include <cmath>

#include "cutscene/cutscene_fixture.h"
#include "cutscene/particle_cutscene.h"
#include "gfx/dd_man.h"

namespace cutscene_test {
namespace {

using cutscene::ParticleCutsceneGroup;
using cutscene::ParticleSystem;

const char* kTwoGroups = R"(
ParticleCutscene = {
  Settings = { Looping = 1, NativeWidth = 800, NativeHeight = 600 },
  Particles = {
    { Name = "sparks", MaxC = 20, Lifespan = { 0.4, 0.8 }, IsAdditive = 1, Rotating = 0,
      Source = { Type = "burst_sphere" },
      Timeline = {
        { Name = "Pos", Type = 1, Values = { { Frame = 0, Value = { -0.2, 0.0 } }, { Frame = 30, Value = { 0.2, 0.1 } } } },
        { Name = "Texture", Type = 6, Values = { { Frame = 0, Value = "img/dot.png" }, { Frame = 30, Value = "img/star.png" } } },
        { Name = "Size", Type = 1, Values = { { Frame = 0, Value = { 0.05, 0.1 } } } },
        { Name = "Lifespan", Type = 1, Values = { { Frame = 30, Value = { 1.0, 2.0 } } } },
        { Name = "ColorStart", Type = 3, Values = { { Frame = 0, Value = { 1, 0, 0, 1 } } } },
        { Name = "ColorMid", Type = 3, Values = { { Frame = 0, Value = { 0, 1, 0, 1 } } } },
        { Name = "ColorEnd", Type = 3, Values = { { Frame = 0, Value = { 0, 0, 1, 0 } } } },
        { Name = "PartSize", Type = 1, Values = { { Frame = 0, Value = { 0.5, 2.0 } } } },
        { Name = "Gravity", Type = 1, Values = { { Frame = 0, Value = { 0.0, 0.1 } }, { Frame = 30, Value = { 0.0, 0.4 } } } },
        { Name = "Direction", Type = 0, Values = { { Frame = 0, Value = 0 }, { Frame = 30, Value = 90 } } },
        { Name = "InitialForce", Type = 0, Values = { { Frame = 0, Value = 0.3 } } },
        { Name = "DirRandom", Type = 0, Values = { { Frame = 0, Value = 0 } } },
      } },
    { Name = "mist", MaxC = 8, UniformSize = 1, SquareSize = 1,
      Timeline = { { Name = "Pos", Type = 1, Values = { { Frame = 60, Value = { 0.0, 0.2 } } } } } },
  },
}
)";

class ParticleCutsceneTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    WriteFile("img/dot.png", vfx_test::PngBytes(8, 8, 0xFFFFFFFFu));
    WriteFile("img/star.png", vfx_test::PngBytes(16, 16, 0xFFFFFF00u));
  }
  ParticleSystem* Get(const std::string& name, const std::string& text) {
    WriteFile("cutscenes/" + name + ".lua", text);
    return static_cast<ParticleSystem*>(Cache().Acquire("partcutscene", name));
  }
};

TEST_F(ParticleCutsceneTest, GroupsFollowTheirTimelines) {
  std::vector<std::string> names;
  cutscene::VFXEntry::ListTypeNames(names);
  ASSERT_GE(names.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 5),
            (std::vector<std::string>{"video", "PartCutscene", "SnowVFX", "P2DVFX", "uianim"}));

  ParticleSystem* ps = Get("two", kTwoGroups);
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(ps->groups.size(), 2u);
  EXPECT_TRUE(ps->looping);
  EXPECT_TRUE(ps->paused) << "a loaded particle cutscene starts paused";
  EXPECT_EQ(ps->frameCount, 60);
  ParticleCutsceneGroup& g = *ps->groups[0];
  EXPECT_EQ(g.GetCount(), 20);
  EXPECT_TRUE(g.additive);
  EXPECT_FALSE(g.rotating);
  EXPECT_EQ(g.GetSource()->typeName, "burst_sphere");
  EXPECT_EQ(g.textureName, "img/dot.png");
  vfx_test::ExpectVec(g.areaSize, 0.05f, 0.1f);

  ps->SetTime(15.0f * cutscene::VFXEntry::kFrameTime + 0.001f);
  EXPECT_EQ(g.currentFrame, 15);
  EXPECT_NEAR(g.position.x, 0.0f, 0.01f);
  EXPECT_NEAR(g.position.y, 0.05f, 0.01f);
  EXPECT_NEAR(g.gravity.y, 0.25f, 0.01f);
  EXPECT_NEAR(g.direction, 45.0f, 0.5f);
  EXPECT_FLOAT_EQ(g.initialForce, 0.3f);
  EXPECT_FLOAT_EQ(g.directionRandomness, 0.0f);
  vfx_test::ExpectVec(g.lifespan, 1.0f, 2.0f);  // one key: its value everywhere
  vfx_test::ExpectVec(g.particleSize, 0.5f, 2.0f);
  EXPECT_EQ(g.textureName, "img/dot.png") << "no texture key on frame 15";
  // The mist group has only a position: everything else keeps its default.
  ParticleCutsceneGroup& mist = *ps->groups[1];
  EXPECT_FLOAT_EQ(mist.directionRandomness, 20.0f);
  EXPECT_FLOAT_EQ(mist.initialForce, 0.2f);
  vfx_test::ExpectVec(mist.lifespan, 0.5f, 1.0f);
  EXPECT_EQ(mist.GetSource()->typeName, "sphere");

  // Forced ticks run the frames: 1 s later frame 30 (and its texture key)
  // is applied.
  for (int i = 0; i < 30; ++i) ps->Tick(1.0f / 30.0f + 0.0001f, true);
  EXPECT_GE(g.currentFrame, 45);
  EXPECT_EQ(g.textureName, "img/star.png") << "the key at 30 was applied on its way";
  EXPECT_GT(g.GetLiveCount(), 0);
  ps->Rewind();
  EXPECT_EQ(g.currentFrame, 0);
  EXPECT_FLOAT_EQ(ps->time, 0.0f);
  EXPECT_EQ(g.textureName, "img/dot.png");
  Cache().Release(ps);
}

TEST_F(ParticleCutsceneTest, PausedGroupsKeepEmittingOnTheirFrame) {
  ParticleSystem* ps = Get("two", kTwoGroups);
  ASSERT_NE(ps, nullptr);
  ParticleCutsceneGroup& g = *ps->groups[0];
  for (int i = 0; i < 20; ++i) ps->Tick(0.05f, false);
  EXPECT_EQ(g.currentFrame, 0) << "paused: no frames";
  EXPECT_FLOAT_EQ(ps->time, 0.0f);
  EXPECT_GT(g.GetLiveCount(), 0) << "but particles are spawned and move";
  const int32_t p = 80;
  ps->OnKeyDown(&p);
  EXPECT_FALSE(ps->paused);
  ps->Tick(0.1f, false);
  EXPECT_EQ(g.currentFrame, 2) << "0.1 s is just under three frames in floats";
  Cache().Release(ps);
}

TEST_F(ParticleCutsceneTest, SphereSourcesPlaceParticlesInRange) {
  struct Case {
    const char* type;
    bool onRim;
    bool burst;
  };
  const Case cases[] = {{"sphere", false, false}, {"unit_sphere", true, false}, {"burst_sphere", false, true}};
  const float k = 600.0f / 800.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ParticleSystem ps;
    auto* g = new ParticleCutsceneGroup(&ps);
    ps.groups.push_back(g);
    g->SetSource(c.type);
    g->ResizePool(200);
    g->position = {0.1f, -0.1f};
    g->areaSize = {0.2f, 0.1f};
    g->directionRandomness = 0.0f;
    g->lifespan = {5.0f, 5.0f};
    g->Update(1.0f);  // 200 turns: every slot spawns
    ASSERT_EQ(g->GetLiveCount(), 200);
    int inner = 0;
    for (int32_t i = 0; i < g->GetCount(); ++i) {
      const vfx::CyclicParticle& p = g->GetParticles()[i];
      // Undo the motion since the spawn to find the spawn point.
      const float age = p.life.start - p.life.remaining;
      const float x = p.x - p.vx * age, y = p.y - (p.vy - age * g->gravity.y) * age;
      const float ex = (x - 0.1f) / (0.2f * k), ey = (y + 0.1f) / 0.1f;
      const float r = std::sqrt(ex * ex + ey * ey);
      EXPECT_LE(r, 1.001f);
      if (c.onRim) {
        EXPECT_NEAR(r, 1.0f, 0.01f);
      }
      if (r < 0.5f) ++inner;
      if (c.burst) {
        // Direction 0, no randomness: the drawn velocity is straight up;
        // after the burst turn it points away from the centre on y only.
        EXPECT_NEAR(p.vx, 0.0f, 1e-6f);
        if (std::fabs(ey) > 0.05f) {
          EXPECT_GT(p.vy * ey, 0.0f);
        }
      }
      EXPECT_GE(p.life.start, 5.0f - 1e-4f);
    }
    if (!c.onRim) {
      EXPECT_GT(inner, 60) << "the radial draw is uniform: half the particles within half the radius";
    }
    EXPECT_TRUE(g->GetSource()->HitTest({0.6f + 0.1f, 0.5f - 0.1f + 0.05f}));
    EXPECT_FALSE(g->GetSource()->HitTest({0.9f, 0.9f}));
  }
}

TEST_F(ParticleCutsceneTest, ColoursAtBirthHalfLifeAndDeath) {
  ParticleSystem* ps = Get("two", kTwoGroups);
  ASSERT_NE(ps, nullptr);
  ParticleCutsceneGroup& g = *ps->groups[0];
  EXPECT_EQ(g.ColourAt(0.0f), 0xFFFF0000u) << "red at birth";
  EXPECT_EQ(g.ColourAt(0.5f) & 0xFFFFFF00u, 0xFF00FF00u) << "green at half life";
  EXPECT_EQ(g.ColourAt(1.0f), 0x000000FFu) << "transparent blue at death";
  const uint32_t quarter = g.ColourAt(0.25f);
  EXPECT_NEAR(static_cast<int>((quarter >> 16) & 0xFF), 128, 3);
  EXPECT_NEAR(static_cast<int>((quarter >> 8) & 0xFF), 127, 3);
  // Without colour keys every colour is white.
  EXPECT_EQ(ps->groups[1]->ColourAt(0.7f), 0xFFFFFFFFu);
  Cache().Release(ps);
}

TEST_F(ParticleCutsceneTest, ParticleSizesGrowUnlessUniform) {
  ParticleSystem ps;
  auto* g = new ParticleCutsceneGroup(&ps);
  ps.groups.push_back(g);
  g->ResizePool(1);
  g->lifespan = {1.0f, 1.0f};
  g->particleSize = {1.0f, 3.0f};
  g->emissionPeriod = 0.001f;
  g->Update(0.002f);  // a turn: spawned, and aged by the same step
  ASSERT_EQ(g->GetLiveCount(), 1);
  const vfx::CyclicParticle& p = g->GetParticles()[0];
  EXPECT_NEAR(p.scaleX, 1.0f, 0.01f);
  g->Update(0.248f);
  EXPECT_NEAR(p.scaleX, 1.5f, 1e-3f);
  g->Update(0.25f);
  EXPECT_NEAR(p.scaleY, 2.0f, 1e-3f);
  g->SetUniformSize(true);
  g->Update(0.25f);
  EXPECT_NEAR(p.scaleY, 2.0f, 1e-3f) << "uniform: the start scale is kept";
}

TEST_F(ParticleCutsceneTest, WrittenAndReadBackEqual) {
  ParticleSystem* ps = Get("two", kTwoGroups);
  ASSERT_NE(ps, nullptr);
  WriteLua first;
  ASSERT_TRUE(first.OpenMemory());
  ASSERT_TRUE(ps->WriteData(first));
  const std::string text(first.GetMemoryText());
  EXPECT_NE(text.find("\"burst_sphere\""), std::string::npos);
  // The mist group had no Size or Texture keys: its area size is written
  // as a key at frame 0, and no texture key (it has no texture).
  ParticleSystem* back = Get("back", text);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->groups.size(), 2u);
  WriteLua second;
  ASSERT_TRUE(second.OpenMemory());
  back->WriteData(second);
  EXPECT_EQ(std::string(second.GetMemoryText()), text);
  vfx_test::ExpectVec(back->groups[1]->areaSize, 0.2f, 0.2f);
  EXPECT_TRUE(back->groups[1]->uniformSize);
  EXPECT_TRUE(back->groups[1]->squareSize);
  Cache().Release(ps);
  Cache().Release(back);
}

TEST_F(ParticleCutsceneTest, EachFileScalesItsOwnPositionsOnly) {
  // Authored for 400 x 600 on an 800 x 600 screen: positions and areas are
  // halved across, lives and gravity are not touched.
  ParticleSystem* ps = Get("narrow", R"(
ParticleCutscene = { Settings = { NativeWidth = 400, NativeHeight = 600 },
  Particles = { { Name = "a", Timeline = {
    { Name = "Pos", Values = { { Frame = 0, Value = { 0.4, 0.2 } } } },
    { Name = "Size", Values = { { Frame = 0, Value = { 0.2, 0.2 } } } },
    { Name = "Lifespan", Values = { { Frame = 0, Value = { 2.0, 4.0 } } } },
    { Name = "Gravity", Values = { { Frame = 0, Value = { 0.2, 0.2 } } } } } } } }
)");
  ASSERT_NE(ps, nullptr);
  ParticleCutsceneGroup& g = *ps->groups[0];
  vfx_test::ExpectVec(g.position, 0.2f, 0.2f);
  vfx_test::ExpectVec(g.areaSize, 0.1f, 0.2f);
  vfx_test::ExpectVec(g.lifespan, 2.0f, 4.0f);
  vfx_test::ExpectVec(g.gravity, 0.2f, 0.2f);
  // A file without settings is not scaled by the file read before it.
  ParticleSystem* plain = Get("plain", R"(
ParticleCutscene = { Particles = { { Name = "a", Timeline = {
    { Name = "Pos", Values = { { Frame = 0, Value = { 0.4, 0.2 } } } } } } } }
)");
  ASSERT_NE(plain, nullptr);
  vfx_test::ExpectVec(plain->groups[0]->position, 0.4f, 0.2f);
  Cache().Release(ps);
  Cache().Release(plain);
}

TEST_F(ParticleCutsceneTest, DebugDrawingShowsSourcesSectorsAndPaths) {
  ParticleSystem* ps = Get("two", kTwoGroups);
  ASSERT_NE(ps, nullptr);
  dd::DdMan& dd = dd::DdMan::Instance();
  dd.Clear();
  ps->RenderDebug({0.0f, 0.0f}, 1.0f);
  EXPECT_EQ(dd.Queued(dd::DdMan::kCircle), 2) << "each sphere source";
  EXPECT_EQ(dd.Queued(dd::DdMan::kFan), 2) << "each group's direction sector";
  EXPECT_GE(dd.Queued(dd::DdMan::kLine), 300) << "100 frames of the first group's path, centre and edges";
  // The path starts at the group's first key, about the origin.
  const dd::Line2D& first = dd.LineAt(0);
  EXPECT_NEAR(first.start.x, 0.5f - 0.2f, 1e-4f);
  EXPECT_NEAR(first.start.y, 0.5f, 1e-4f);
  dd.Clear();
  Cache().Release(ps);
}

// A splash page's particle cutscene with "MaxC" 2000000000 ended the game
// with std::bad_alloc as it started: a group holds at most what a frame
// moves and draws, the groups together at most the effect's bound, each
// cut named with the file, the group and the field.
TEST_F(ParticleCutsceneTest, CountsNoFrameCanDrawAreHeldAndNamed) {
  testing_util::LogCapture log;
  ParticleSystem* ps = Get("huge", R"(
ParticleCutscene = { Particles = {
  { Name = "embers", MaxC = 2000000000, Source = { Type = "sphere" },
    Timeline = { { Name = "Texture", Type = 6, Values = { { Frame = 0, Value = "img/dot.png" } } } } },
  { Name = "mist", MaxC = 5000 },
  { Name = "late", MaxC = 30 },
} }
)");
  ASSERT_NE(ps, nullptr);
  ASSERT_EQ(ps->groups.size(), 3u);
  EXPECT_EQ(ps->groups[0]->GetCount(), vfx::CyclicFX::kMaxCount);
  EXPECT_EQ(ps->groups[1]->GetCount(), vfx::CyclicFX::kMaxEffectCount - vfx::CyclicFX::kMaxCount);
  EXPECT_EQ(ps->groups[2]->GetCount(), 0);
  EXPECT_TRUE(
      log.Contains("Particle cutscene cutscenes/huge.lua, group 'embers': \"MaxC\" 2000000000 is above "
                   "4096; the group holds 4096 particles",
                   MSG_BADDATA));
  EXPECT_TRUE(log.Contains("Particle cutscene cutscenes/huge.lua, group 'mist': \"MaxC\" 5000 is above 4096"));
  EXPECT_TRUE(
      log.Contains("Particle cutscene cutscenes/huge.lua, group 'late': its groups ask for more than 8192 "
                   "particles together (\"MaxC\"); the group holds 0",
                   MSG_BADDATA));
  // It plays: every slot of the first group gets its turn within its period.
  ps->paused = false;
  for (int i = 0; i < 70; ++i) ps->Tick(1.0f / 60.0f, false);
  EXPECT_GT(ps->groups[0]->GetLiveCount(), 1000);
  ps->Render({0, 0}, 1.0f);
  // The editor's rate sizes the pool through the same bound.
  ps->groups[2]->SetLifespanAndRate({1.0f, 3.0e9f}, 1.0e9f);
  EXPECT_EQ(ps->groups[2]->GetCount(), vfx::CyclicFX::kMaxCount);
  Cache().Release(ps);
}

TEST_F(ParticleCutsceneTest, RefusalsAndUnknownSources) {
  {
    testing_util::LogCapture log;
    EXPECT_EQ(Get("none", "Other = {}\n"), nullptr) << "no ParticleCutscene table";
  }
  testing_util::LogCapture log;
  ParticleSystem* ps = Get("cube", R"(
ParticleCutscene = { Particles = { { Name = "a", MaxC = 10, Source = { Type = "cube" } } } }
)");
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(log.Contains("unable to create particle cutscene object cube"));
  ParticleCutsceneGroup& g = *ps->groups[0];
  EXPECT_EQ(g.GetSource(), nullptr);
  for (int i = 0; i < 10; ++i) ps->Tick(0.1f, true);
  EXPECT_EQ(g.GetLiveCount(), 0) << "no source: no particles";
  std::vector<std::string> sources;
  cutscene::ParticleCutsceneFactory::ListSourceTypes(sources);
  EXPECT_EQ(sources, (std::vector<std::string>{"sphere", "unit_sphere", "burst_sphere"}));
  Cache().Release(ps);
}

}  // namespace
}  // namespace cutscene_test
