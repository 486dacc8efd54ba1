// Soft bodies: ".sbd" files read into grids of springs, the fixed-step
// simulation with its tension limits, floor and relaxation, the wind and
// wave forces, the drawing through the recording device, and the cache of
// settled states (filled by pre-simulation and from a cache file, also on a
// worker thread while the main thread draws).

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>

#include "common/log_capture.h"
#include "core/param_set.h"
#include "core/write_lua.h"
#include "core/scripthelper.h"
#include "vfx/sfx_softbody.h"
#include "vfx/sfx_softbody_cache.h"
#include "vfx/sfx_softbody_force.h"
#include "vfx_fixture.h"

namespace {

using math::Vec2;
using vfx::SFXSoftbody;
using vfx::SFXSoftbodyCache;
using vfx::SFXSoftbodyForceWave;
using vfx::SFXSoftbodyForceWind;
using vfx_test::ExpectVec;
using vfx_test::WriteFile;

// A square screen of 640 pixels: the 64-pixel picture is a tenth of it each
// way, and a tilt turns by the same measure on both axes.
class SoftbodyTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(640, 640);
    num::Random::Global().Seed(1234);
    SFXSoftbodyCache::Clear();
    SFXSoftbodyForceWind::SeedGenerator(5);
    WriteFile("cloth.png", anim_test::PngBytes(64, 64, 0xFFC03030u));
    Device().ClearRecord();
  }
  void TearDown() override {
    SFXSoftbodyCache::Clear();
    RendererTest::TearDown();
  }

  const std::vector<platform::gfx::RecordedDraw>& Draws() { return Device().Draws(); }
  gfx_test::WorkingFolder folder_;

  // A soft-body file of the given keys, with an image unless the keys name one.
  static void WriteSbd(const std::string& path, const std::string& keys) {
    const bool hasImage = keys.find("Image") != std::string::npos;
    WriteFile(path, "Softbody = { " + std::string(hasImage ? "" : "Image = 'cloth.png', ") + keys + " }");
  }

  static int CountStrength(const SFXSoftbody& body, float strength) {
    int n = 0;
    for (const auto& s : body.springs)
      if (std::fabs(s.strength - strength) < 1e-6f) ++n;
    return n;
  }
};

TEST_F(SoftbodyTest, FilesOfEachTypeMakeTheirSpringSets) {
  struct Case {
    const char* type;
    size_t springs;
    int single, twice, sixfold;
  };
  // 3 x 2: 7 structural and 4 shear springs; paper adds the two springs two
  // columns apart; anything else adds the six corner braces.
  const Case cases[] = {{"cloth", 11, 11, 0, 0}, {"paper", 13, 11, 2, 0}, {"rigid", 19, 11, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WriteSbd("t.sbd", std::string("Type = '") + c.type + "', Width = 3, Height = 2, SpringStrength = 2");
    SFXSoftbody body(true);
    ASSERT_TRUE(body.Load("t.sbd", 0));
    EXPECT_EQ(body.nodes.size(), 6u);
    EXPECT_EQ(body.springs.size(), c.springs);
    EXPECT_EQ(CountStrength(body, 2.0f), c.single);
    EXPECT_EQ(CountStrength(body, 4.0f), c.twice);
    EXPECT_EQ(CountStrength(body, 12.0f), c.sixfold);
    ExpectVec(body.imageSize, 0.1f, 0.1f);
    ExpectVec(body.tension, 0.0001f, 1.0f);  // "SpringTension" left out
    EXPECT_FALSE(body.hasFloor);
    EXPECT_FALSE(body.noOverlap);
  }
}

TEST_F(SoftbodyTest, ClampingNamesPinTheirNodesWhateverTheirCase) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> pinned;
  };
  const Case cases[] = {
      {"BANNER", {{0, 0}, {3, 0}, {0, 2}, {3, 2}}},
      {"left", {{0, 0}, {0, 1}, {0, 2}}},
      {"flag_top", {{0, 0}, {3, 0}}},
      {"bottom", {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
      {"nowhere", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSbd("c.sbd", std::string("Type = 'cloth', Width = 4, Height = 3, Clamping = '") + c.name + "'");
    SFXSoftbody body(true);
    ASSERT_TRUE(body.Load("c.sbd", 0));
    std::vector<std::pair<int, int>> got;
    for (const auto& n : body.nodes)
      if (n.pinned) got.push_back({n.column, n.row});
    std::sort(got.begin(), got.end());
    auto want = c.pinned;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
  }
}

TEST_F(SoftbodyTest, MissingOrInvalidKeysRefuseTheFile) {
  testing_util::LogCapture log;
  const char* bad[] = {
      "Image = '', Type = 'cloth', Width = 2, Height = 2",  "Type = '', Width = 2, Height = 2",
      "Type = 'cloth', Width = 0, Height = 2",              "Type = 'cloth', Width = 2, Height = -1",
      "Type = 'cloth', Width = 2, Height = 2, Mass = 0",    "Type = 'cloth', Width = 2, Height = 2, Friction = 0",
      "Type = 'cloth', Width = 2, Height = 2, SpringStrength = -1",
  };
  for (const char* keys : bad) {
    SCOPED_TRACE(keys);
    WriteSbd("bad.sbd", keys);
    SFXSoftbody body(true);
    EXPECT_FALSE(body.Load("bad.sbd", 0));
    EXPECT_FALSE(body.IsLoaded());
  }
  WriteFile("notable.sbd", "Softbody = 3");
  SFXSoftbody notTable(true);
  EXPECT_FALSE(notTable.Load("notable.sbd", 0));
  SFXSoftbody missing(true);
  EXPECT_FALSE(missing.Load("missing.sbd", 0));
  // A mesh the 16-bit indices of the shared arrays cannot draw is refused
  // with a line that says so.
  WriteSbd("huge.sbd", "Type = 'cloth', Width = 1000, Height = 1000");
  SFXSoftbody huge(true);
  EXPECT_FALSE(huge.Load("huge.sbd", 0));
  EXPECT_TRUE(log.Contains("huge.sbd: a grid of 1000 x 1000 nodes", MSG_BADDATA));
  // An endless file stops at the data scripts' instruction budget.
  WriteFile("loop.sbd", "while true do end");
  SFXSoftbody loop(true);
  EXPECT_FALSE(loop.Load("loop.sbd", 0));
}

TEST_F(SoftbodyTest, AFixedBodyLaysItsNodesOnTheImageAndATiltTurnsThem) {
  WriteSbd("f.sbd", "Type = 'cloth', Width = 3, Height = 2");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("f.sbd", 0));
  ExpectVec(body.GetNode(0, 0)->position, 0.0f, 0.0f);
  ExpectVec(body.GetNode(1, 0)->position, 0.05f, 0.0f);
  ExpectVec(body.GetNode(2, 1)->position, 0.1f, 0.1f);
  EXPECT_EQ(body.GetNode(3, 0), nullptr);
  EXPECT_EQ(body.GetNode(0, -1), nullptr);
  // An unfixed body hangs below a point 0.7 of its height above its bottom.
  SFXSoftbody hanging(false);
  hanging.pos = {0.5f, 0.5f};
  ASSERT_TRUE(hanging.Load("f.sbd", 0));
  ExpectVec(hanging.GetNode(0, 0)->position, 0.5f - 0.05f, 0.5f - 0.07f);
  ExpectVec(hanging.GetNode(2, 1)->position, 0.5f - 0.05f + 2.0f * 0.1f / 3.0f, 0.5f - 0.07f + 0.05f);
  // A quarter turn about the image centre (tilts are turned in pixels).
  WriteSbd("tilt.sbd", "Type = 'cloth', Width = 2, Height = 2, Tilt = 90");
  SFXSoftbody turned(true);
  ASSERT_TRUE(turned.Load("tilt.sbd", 0));
  const Vec2 topLeft = turned.restPositions[0];
  EXPECT_NEAR(topLeft.x, 0.1f, 1e-4f);
  EXPECT_NEAR(topLeft.y, 0.05f - 0.05f, 1e-4f);
}

TEST_F(SoftbodyTest, StepsRunAtTheFixedStepAndCarryTheRest) {
  WriteSbd("s.sbd", "Type = 'cloth', Width = 2, Height = 2, Clamping = 'flag_top'");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("s.sbd", 0));
  body.Update(0.003f);
  EXPECT_FLOAT_EQ(body.leftover, 0.003f);
  ExpectVec(body.GetNode(0, 1)->velocity, 0.0f, 0.0f);
  body.Update(0.002f);
  EXPECT_NEAR(body.leftover, 0.001f, 1e-6f);
  EXPECT_GT(body.GetNode(0, 1)->velocity.y, 0.0f) << "one step of gravity";
  const float once = body.GetNode(0, 1)->velocity.y;
  EXPECT_NEAR(once, 1.0f * SFXSoftbody::kStep * std::exp(-SFXSoftbody::kStep / 0.2f), 1e-6f);
  // Pinned nodes never move.
  ExpectVec(body.GetNode(0, 0)->position, 0.0f, 0.0f);
  ExpectVec(body.GetNode(1, 0)->position, 0.1f, 0.0f);
  // Two seconds are 500 steps.
  SFXSoftbody counted(true);
  ASSERT_TRUE(counted.Load("s.sbd", 0));
  int steps = 0;
  vfx::SFXSoftbodyForceWave* probe = nullptr;
  counted.forces.push_back(std::make_unique<SFXSoftbodyForceWave>(&counted));
  probe = static_cast<SFXSoftbodyForceWave*>(counted.forces.back().get());
  probe->amplitude = 0.0f;
  probe->timeScale = 1.0f;
  counted.Update(2.0f);
  steps = static_cast<int>(std::lround(probe->phase / SFXSoftbody::kStep));
  EXPECT_EQ(steps, 500);
}

// A body of 90 x 100 nodes asking for a minute of pre-simulation stalled
// its load for seconds without a word: the pre-simulation's work (steps
// times nodes and springs) is held to kMaxStartWork, as far as the bound
// allows, and the cut is named with the file and the field. A small body
// keeps its whole time.
TEST_F(SoftbodyTest, APreSimulationTooLargeForALoadIsCutAndNamed) {
  testing_util::LogCapture log;
  // A still wave counts the steps: its phase grows by a step's time each.
  const std::string counter = "Forces = { { Type = 'wave', Amplitude = 0, HorzScale = 0, TimeScale = 1 } }, ";
  WriteSbd("huge.sbd", counter + "Type = 'cloth', Width = 90, Height = 100, Clamping = 'top', StartTime = { 60, 60 }");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("huge.sbd", 0));
  ASSERT_EQ(body.forces.size(), 1u);
  const auto stepsOf = [](const SFXSoftbody& b) {
    return static_cast<int64_t>(
        std::lround(static_cast<SFXSoftbodyForceWave*>(b.forces[0].get())->phase / SFXSoftbody::kStep));
  };
  const int64_t perStep = static_cast<int64_t>(body.nodes.size() + body.springs.size());
  EXPECT_LE(stepsOf(body) * perStep, SFXSoftbody::kMaxStartWork);
  EXPECT_GT((stepsOf(body) + 1) * perStep, SFXSoftbody::kMaxStartWork) << "as far as the bound allows";
  EXPECT_TRUE(log.Contains("Soft body huge.sbd: \"StartTime\" 60 s over 9000 nodes and " +
                               std::to_string(body.springs.size()) +
                               " springs is more than the 4000000 updates a load may take; it runs ahead ",
                           MSG_BADDATA))
      << "the file and the field";
  // The banner of the sample, 6 x 9 nodes, may run its whole minute.
  log.Clear();
  WriteSbd("banner.sbd", counter + "Type = 'cloth', Width = 6, Height = 9, Clamping = 'top', StartTime = { 60, 60 }");
  SFXSoftbody banner(true);
  ASSERT_TRUE(banner.Load("banner.sbd", 0));
  // 60 s counted down in single precision, as every update does.
  EXPECT_NEAR(stepsOf(banner), 15000, 1);
  EXPECT_FALSE(log.Contains("StartTime"));
}

// A paper body with strong springs ran away to positions no number holds
// during its pre-simulation, and was drawn from them without a word. A
// step that takes a node beyond reach puts the body back to its rest shape
// with its springs at half strength, named once; the body then holds.
TEST_F(SoftbodyTest, ABodyWhoseStepRunsAwayGoesBackToRestAndSaysSoOnce) {
  testing_util::LogCapture log;
  WriteSbd("stiff.sbd",
           "Type = 'paper', Width = 6, Height = 9, Clamping = 'top', SpringStrength = 100, Friction = 0.5, "
           "StartTime = { 2, 2 }");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("stiff.sbd", 0));
  const auto held = [&body] {
    for (const auto& node : body.nodes)
      if (!(std::fabs(node.position.x) < 1.0f && std::fabs(node.position.y) < 1.0f)) return false;
    return true;
  };
  EXPECT_TRUE(held()) << "on the screen after the pre-simulation";
  EXPECT_GE(body.GetRunawayCount(), 1);
  EXPECT_EQ(log.Count("Soft body stiff.sbd: its nodes ran away to no finite place"), 1u);
  EXPECT_TRUE(log.Contains("\"SpringStrength\" 100", MSG_BADDATA));
  // Ten seconds of frames: it holds, and says nothing more.
  for (int frame = 0; frame < 600; ++frame) {
    body.Update(1.0f / 60.0f);
    ASSERT_TRUE(held()) << frame;
  }
  EXPECT_EQ(log.Count("its nodes ran away"), 1u);
  body.Render({0, 0}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  for (uint32_t i = 0; i < Draws()[0].vertexCount; ++i) {
    EXPECT_TRUE(std::isfinite(Draws()[0].Vertex(i).x));
    EXPECT_TRUE(std::isfinite(Draws()[0].Vertex(i).y));
  }
  // The same paper with weaker springs never runs away, and keeps them.
  WriteSbd("soft.sbd",
           "Type = 'paper', Width = 6, Height = 9, Clamping = 'top', SpringStrength = 40, Friction = 0.5, "
           "StartTime = { 2, 2 }");
  SFXSoftbody soft(true);
  ASSERT_TRUE(soft.Load("soft.sbd", 0));
  soft.Update(10.0f);
  EXPECT_EQ(soft.GetRunawayCount(), 0);
  EXPECT_EQ(CountStrength(soft, 40.0f) + CountStrength(soft, 80.0f), static_cast<int>(soft.springs.size()));
}

TEST_F(SoftbodyTest, AnAllPinnedBodyStaysWhereItIsAndItsBoundsFollowThePins) {
  WriteSbd("p.sbd", "Type = 'cloth', Width = 2, Height = 2, Clamping = 'banner'");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("p.sbd", 0));
  body.Update(1.0f);
  for (const auto& n : body.nodes) ExpectVec(n.position, n.origin.x, n.origin.y);
  ExpectVec(body.boundsMin, 0.0f, 0.0f);
  ExpectVec(body.boundsMax, 0.1f, 0.1f);
  body.pos = {0.2f, 0.3f};
  Vec2 low, high;
  body.GetBounds(low, high);
  ExpectVec(low, 0.2f, 0.3f);
  ExpectVec(high, 0.3f, 0.4f);
}

TEST_F(SoftbodyTest, TheFloorHoldsNodesOnTheRestLineOfTheLastRowAndTheySlide) {
  WriteSbd("floor.sbd", "Type = 'cloth', Width = 2, Height = 2, HasFloor = true, Gravity = 0");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("floor.sbd", 0));
  SFXSoftbody::Node& node = *body.GetNode(0, 1);
  // Push every node down and sideways so the springs stay at rest.
  for (auto& n : body.nodes) n.velocity = {1.0f, 5.0f};
  body.Update(SFXSoftbody::kStep);
  EXPECT_FLOAT_EQ(node.position.y, 0.1f) << "back on the floor";
  const float k = std::exp(-SFXSoftbody::kStep / 0.2f);
  EXPECT_NEAR(node.velocity.x, 1.0f * k, 1e-5f);
  EXPECT_NEAR(node.position.x, SFXSoftbody::kStep, 1e-6f) << "it slides on";
}

TEST_F(SoftbodyTest, ASpringAtRestPullsNothingAndOneStretchedAPercentPullsThreeTimesHarder) {
  WriteSbd("pair.sbd", "Type = 'cloth', Width = 2, Height = 1, Gravity = 0, Clamping = 'flag_left'");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("pair.sbd", 0));
  ASSERT_EQ(body.springs.size(), 1u);
  SFXSoftbody::Node& free = *body.GetNode(1, 0);
  body.Update(SFXSoftbody::kStep);
  ExpectVec(free.velocity, 0.0f, 0.0f);
  const float rest = body.springs[0].restLength;
  free.position.x = rest * 1.01f;
  body.Update(SFXSoftbody::kStep);
  const float plain = 0.01f * rest * 3.0f * 0.5f;  // (L - rest) x strength x 0.5
  const float k = std::exp(-SFXSoftbody::kStep / 0.2f);
  EXPECT_NEAR(free.velocity.x, -plain * 1.01f * 3.0f * k, 1e-6f);
}

TEST_F(SoftbodyTest, RelaxationPlacesTheFreeNodesAndTheBodyWakesUpGently) {
  WriteSbd("r.sbd", "Type = 'cloth', Width = 3, Height = 3, Clamping = 'top'");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("r.sbd", 0));
  for (auto& n : body.nodes) n.velocity = {0.3f, 0.3f};
  body.GetNode(1, 1)->position = {0.5f, 0.9f};
  body.Relax();
  EXPECT_FLOAT_EQ(body.warm, 0.01f);
  for (const auto& n : body.nodes) ExpectVec(n.velocity, 0.0f, 0.0f);
  // Every free node ends at the rest length of a spring to a neighbour.
  for (const auto& n : body.nodes) {
    if (n.pinned) continue;
    bool atRest = false;
    for (const auto& spring : body.springs)
      if ((spring.nodeP == &n || spring.nodeQ == &n) &&
          std::fabs((spring.nodeP->position - spring.nodeQ->position).Length() - spring.restLength) < 1e-5f)
        atRest = true;
    EXPECT_TRUE(atRest) << n.column << "," << n.row;
  }
  EXPECT_GT((body.GetNode(1, 1)->position - Vec2(0.5f, 0.9f)).Length(), 0.5f) << "the stray node came back";
  // The response comes back after 4,608 steps.
  body.Update(4607 * SFXSoftbody::kStep + 0.0001f);
  EXPECT_LT(body.warm, 1.0f);
  body.Update(SFXSoftbody::kStep);
  EXPECT_FLOAT_EQ(body.warm, 1.0f);
  // Without pins relaxation only stills the body.
  WriteSbd("free.sbd", "Type = 'cloth', Width = 2, Height = 2");
  SFXSoftbody loose(true);
  ASSERT_TRUE(loose.Load("free.sbd", 0));
  loose.GetNode(1, 1)->position = {0.7f, 0.7f};
  loose.GetNode(1, 1)->velocity = {1.0f, 1.0f};
  loose.Relax();
  ExpectVec(loose.GetNode(1, 1)->position, 0.7f, 0.7f);
  ExpectVec(loose.GetNode(1, 1)->velocity, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(loose.warm, 0.01f);
}

TEST_F(SoftbodyTest, ContainsTestsTheQuadrilateralOfTheCorners) {
  WriteSbd("q.sbd", "Type = 'cloth', Width = 3, Height = 3");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("q.sbd", 0));
  body.pos = {0.5f, 0.5f};
  body.Update(SFXSoftbody::kStep);  // the bounds follow the nodes
  EXPECT_TRUE(body.Contains({0.55f, 0.55f}));
  EXPECT_FALSE(body.Contains({0.45f, 0.55f}));
  EXPECT_FALSE(body.Contains({0.55f, 0.7f}));
  WriteSbd("row.sbd", "Type = 'cloth', Width = 4, Height = 1, Clamping = 'flag_left'");
  SFXSoftbody row(true);
  ASSERT_TRUE(row.Load("row.sbd", 0));
  row.Update(0.5f);  // it sags: its bounds grow a height
  Vec2 low, high;
  row.GetBounds(low, high);
  ASSERT_GT(high.y - low.y, 0.0f);
  EXPECT_FALSE(row.Contains((low + high) * 0.5f)) << "a one-row body holds no point";
}

TEST_F(SoftbodyTest, TheGridAndTheStripDrawTheirTrianglesIntoTheDevice) {
  WriteSbd("g.sbd", "Type = 'cloth', Width = 4, Height = 3");
  SFXSoftbody grid(true);
  ASSERT_TRUE(grid.Load("g.sbd", 0));
  grid.pos = {0.25f, 0.25f};
  Device().ClearRecord();
  grid.Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  std::vector<vfx_test::Triangle> triangles = vfx_test::TrianglesOf(Draws().back());
  EXPECT_EQ(triangles.size(), 12u) << "two for each of the 3 x 2 cells";
  EXPECT_EQ(grid.GetDrawnTriangles(), 12);
  for (const auto& t : triangles) EXPECT_GE(vfx_test::SignedArea(t), 0.0f) << "every triangle faces the viewer";
  float minX = 1e9f, maxX = -1e9f;
  for (const auto& t : triangles)
    for (const auto& v : t.v) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  EXPECT_NEAR(minX, 160.0f, 0.01f);
  EXPECT_NEAR(maxX, 224.0f, 0.01f) << "the image's 64 pixels";
  // A fold keeps every triangle showing.
  grid.GetNode(3, 2)->position = {-0.05f, 0.05f};
  Device().ClearRecord();
  grid.Render({0.0f, 0.0f}, 2.0f);
  for (const auto& t : vfx_test::TrianglesOf(Draws().back())) EXPECT_GE(vfx_test::SignedArea(t), 0.0f);

  // A one-column chain is a ribbon as wide as the image.
  WriteSbd("rope.sbd", "Type = 'cloth', Width = 1, Height = 5");
  SFXSoftbody rope(true);
  ASSERT_TRUE(rope.Load("rope.sbd", 0));
  Device().ClearRecord();
  rope.Render({0.0f, 0.0f}, 1.0f);
  ASSERT_EQ(Draws().size(), 1u);
  triangles = vfx_test::TrianglesOf(Draws().back());
  EXPECT_EQ(triangles.size(), 8u) << "two for each of the four segments";
  const auto& first = triangles.front();
  EXPECT_NEAR(std::fabs(first.v[0].x - first.v[1].x), 64.0f, 0.01f);
  // An unloaded body draws nothing.
  SFXSoftbody empty(true);
  Device().ClearRecord();
  empty.Render({0.0f, 0.0f}, 1.0f);
  EXPECT_TRUE(Draws().empty());
}

TEST_F(SoftbodyTest, ClickForcesActForOneSecondAndAreResetAsTheClockRunsOut) {
  WriteSbd("click.sbd",
           "Type = 'cloth', Width = 3, Height = 3, Clamping = 'top', Gravity = 0,"
           "ClickForces = { { Type = 'wave', Amplitude = 0.01, HorzScale = 0, TimeScale = 1 } }");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("click.sbd", 0));
  ASSERT_EQ(body.clickForces.size(), 1u);
  auto* wave = static_cast<SFXSoftbodyForceWave*>(body.clickForces[0].get());
  body.Update(0.1f);
  EXPECT_FLOAT_EQ(wave->phase, 0.0f) << "no click, no wave";
  body.StartClickForces();
  body.Update(0.5f);
  EXPECT_NEAR(wave->phase, 0.5f, 0.005f);
  body.Update(0.7f);
  EXPECT_LT(body.clickClock.remaining, 0.0f);
  EXPECT_FLOAT_EQ(wave->phase, 0.0f) << "reset as the clock ran out";
  // A body without click forces ignores the click.
  WriteSbd("still.sbd", "Type = 'cloth', Width = 2, Height = 2");
  SFXSoftbody still(true);
  ASSERT_TRUE(still.Load("still.sbd", 0));
  still.OnClick();
  EXPECT_LT(still.clickClock.remaining, 0.0f);
}

// --- Forces -----------------------------------------------------------------------

TEST_F(SoftbodyTest, ForcesAreMadeByTheirNamesInAnyCase) {
  EXPECT_TRUE(dynamic_cast<SFXSoftbodyForceWind*>(vfx::SFXSoftbodyForce::Create("WIND", nullptr).get()));
  EXPECT_TRUE(dynamic_cast<SFXSoftbodyForceWave*>(vfx::SFXSoftbodyForce::Create("Wave", nullptr).get()));
  EXPECT_EQ(vfx::SFXSoftbodyForce::Create("gust", nullptr), nullptr);
  WriteSbd("forces.sbd",
           "Type = 'cloth', Width = 2, Height = 2, Forces = { { Type = 'breeze' }, { Type = 'Wind' }, 7 },"
           "Force = { Type = 'wave' }");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("forces.sbd", 0));
  ASSERT_EQ(body.forces.size(), 1u) << "\"Force\" is read only without \"Forces\"";
  EXPECT_TRUE(dynamic_cast<SFXSoftbodyForceWind*>(body.forces[0].get()));
  WriteSbd("one.sbd", "Type = 'cloth', Width = 2, Height = 2, Force = { Type = 'wave', Amplitude = 0.2 }");
  SFXSoftbody single(true);
  ASSERT_TRUE(single.Load("one.sbd", 0));
  ASSERT_EQ(single.forces.size(), 1u);
  EXPECT_FLOAT_EQ(static_cast<SFXSoftbodyForceWave&>(*single.forces[0]).amplitude, 0.2f);
}

TEST_F(SoftbodyTest, ASmoothenedGustRisesToItsMiddleAndFallsAgain) {
  SFXSoftbodyForceWind wind(nullptr);
  script::LuaState* state = script::CreateLuaState(false);
  ASSERT_TRUE(state->DoString("w = { Duration = { 2, 2 }, Acceleration = { 0.1, 0.1 }, Smoothening = 0.8 }", "w").IsOk());
  wind.Load(script::GetGlobal(state, "w"));
  EXPECT_FLOAT_EQ(wind.smoothening, 0.5f);
  EXPECT_TRUE(wind.blowing);
  EXPECT_FLOAT_EQ(wind.CurrentAcceleration(), 0.0f) << "from nothing";
  wind.Tick(0.5f);
  EXPECT_NEAR(wind.CurrentAcceleration(), 0.05f, 1e-6f);
  wind.Tick(0.5f);
  EXPECT_NEAR(wind.CurrentAcceleration(), 0.1f, 1e-6f) << "the peak at the middle";
  wind.Tick(0.5f);
  EXPECT_NEAR(wind.CurrentAcceleration(), 0.05f, 1e-6f);

  // Without smoothening the gust blows fully from its first to its last step.
  SFXSoftbodyForceWind plain(nullptr);
  ASSERT_TRUE(state->DoString("p = { Duration = { 1, 1 }, Delay = { 3, 3 }, Acceleration = { 0.2, 0.2 } }", "p").IsOk());
  plain.Load(script::GetGlobal(state, "p"));
  EXPECT_FLOAT_EQ(plain.CurrentAcceleration(), 0.2f);
  plain.Tick(0.999f);
  EXPECT_FLOAT_EQ(plain.CurrentAcceleration(), 0.2f);
  std::vector<vfx::SoftbodyNode> nodes(2);
  nodes[1].pinned = true;
  plain.ApplyToNodes(0.5f, nodes);
  EXPECT_FLOAT_EQ(nodes[0].velocity.x, 0.1f);
  EXPECT_FLOAT_EQ(nodes[1].velocity.x, 0.1f) << "pinned nodes too";
  EXPECT_FLOAT_EQ(nodes[0].velocity.y, 0.0f);
  // Its end starts a calm spell of the delay, then a new gust.
  plain.Tick(0.01f);
  EXPECT_FALSE(plain.blowing);
  EXPECT_FLOAT_EQ(plain.timer.start, 3.0f);
  EXPECT_FLOAT_EQ(plain.CurrentAcceleration(), 0.0f);
  plain.Tick(3.01f);
  EXPECT_TRUE(plain.blowing);
  script::CloseLuaState(state);
}

TEST_F(SoftbodyTest, AWindsStateIsSavedWhileItBlowsAndReadBack) {
  SFXSoftbodyForceWind wind(nullptr);
  wind.blowing = false;
  num::ParamSet state("left[1]");
  wind.SaveState(state);
  EXPECT_EQ(state.Count(), 0) << "a calm spell saves nothing";
  wind.LoadState(state);
  EXPECT_FALSE(wind.blowing) << "and an empty set changes nothing";

  wind.LoadState(num::ParamSet("Force[0.05],Progress[(0.3,0.8)]"));
  EXPECT_TRUE(wind.blowing);
  EXPECT_FLOAT_EQ(wind.force, 0.05f);
  EXPECT_FLOAT_EQ(wind.timer.remaining, 0.3f);
  EXPECT_FLOAT_EQ(wind.timer.start, 0.8f);
  EXPECT_FLOAT_EQ(wind.timer.GetProgress(), 0.625f);
  num::ParamSet saved;
  wind.SaveState(saved);
  EXPECT_FLOAT_EQ(saved.GetFloat("Force"), 0.05f);
  EXPECT_EQ(saved.GetVec2("Progress", Vec2()), Vec2(0.3f, 0.8f));
  // A mistyped entry leaves its value alone.
  wind.LoadState(num::ParamSet("Force['strong']"));
  EXPECT_FLOAT_EQ(wind.force, 0.05f);
}

TEST_F(SoftbodyTest, AWaveLiftsTheFreeNodesAndItsSaveReadsBackAsAWave) {
  WriteSbd("wave.sbd",
           "Type = 'cloth', Width = 3, Height = 2, Clamping = 'flag_top', Gravity = 0, SpringStrength = 0.0001,"
           "Forces = { { Type = 'wave', Amplitude = 0.02, HorzScale = 0, TimeScale = 1 } }");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("wave.sbd", 0));
  auto& wave = static_cast<SFXSoftbodyForceWave&>(*body.forces[0]);
  body.Update(0.25f);  // a quarter cycle: the crest
  for (const auto& n : body.nodes) {
    if (n.pinned) {
      ExpectVec(n.position, n.origin.x, n.origin.y);
    } else {
      EXPECT_NEAR(n.position.y - n.origin.y, 0.02f, 5e-4f) << n.column << "," << n.row;
    }
  }
  body.Update(0.5f);  // three quarters: the trough
  for (const auto& n : body.nodes) {
    if (n.pinned) continue;
    EXPECT_NEAR(n.position.y - n.origin.y, -0.02f, 5e-4f);
  }
  // After a reset the nodes keep their displacement and the wave starts
  // again from there.
  wave.Reset();
  const float held = body.GetNode(0, 1)->position.y;
  EXPECT_FLOAT_EQ(wave.phase, 0.0f);
  body.Update(SFXSoftbody::kStep);
  EXPECT_NEAR(body.GetNode(0, 1)->position.y, held + 0.02f * std::sin(SFXSoftbody::kStep * 6.28318f), 1e-5f);

  // What the wave writes makes a wave again.
  WriteLua writer;
  ASSERT_TRUE(writer.OpenMemory());
  writer.BeginTable("Softbody");
  writer.WriteString("Image", "cloth.png");
  writer.WriteString("Type", "cloth");
  writer.WriteInt("Width", 2);
  writer.WriteInt("Height", 2);
  writer.BeginTable("Forces");
  writer.BeginTable("");
  wave.Save(writer);
  writer.EndTable(true);
  writer.BeginTable("");
  SFXSoftbodyForceWind wind(nullptr);
  wind.duration = {1, 2};
  wind.smoothening = 0.25f;
  wind.Save(writer);
  writer.EndTable(true);
  writer.EndTable(true);
  writer.EndTable(false);
  WriteFile("written.sbd", std::string(writer.GetMemoryText()));
  SFXSoftbody back(true);
  ASSERT_TRUE(back.Load("written.sbd", 0));
  ASSERT_EQ(back.forces.size(), 2u);
  auto* wave2 = dynamic_cast<SFXSoftbodyForceWave*>(back.forces[0].get());
  ASSERT_TRUE(wave2);
  EXPECT_FLOAT_EQ(wave2->amplitude, 0.02f);
  auto* wind2 = dynamic_cast<SFXSoftbodyForceWind*>(back.forces[1].get());
  ASSERT_TRUE(wind2);
  ExpectVec(wind2->duration, 1.0f, 2.0f);
  EXPECT_FLOAT_EQ(wind2->smoothening, 0.25f);
}

// --- Cache ------------------------------------------------------------------------

TEST_F(SoftbodyTest, TheFirstBodyOfAFileSettlesAndTheNextStartsFromItsState) {
  WriteSbd("banner.sbd",
           "Type = 'cloth', Width = 3, Height = 3, Clamping = 'flag_left', StartTime = { 1, 1 },"
           "Forces = { { Type = 'wind', Duration = { 5, 5 }, Acceleration = { 0.2, 0.2 } } }");
  SFXSoftbody first(true);
  ASSERT_TRUE(first.Load("banner.sbd", 1));
  const SFXSoftbodyCache::SbdCacheInfo* info = SFXSoftbodyCache::Instance().Find("BANNER.sbd");
  ASSERT_TRUE(info) << "names differ only in case";
  EXPECT_EQ(info->fixedData.size(), 7u) << "the free nodes";
  EXPECT_TRUE(info->unfixedData.empty());
  ASSERT_EQ(info->fixedForces.size(), 1u);
  EXPECT_TRUE(info->fixedForces[0]->Has("Progress"));

  SFXSoftbody second(true);
  ASSERT_TRUE(second.Load("banner.sbd", 1));
  EXPECT_FLOAT_EQ(second.leftover, 0.0f) << "no pre-simulation";
  for (size_t i = 0; i < first.nodes.size(); ++i) {
    if (first.nodes[i].pinned) continue;  // the wind pushes pins too, but they never move
    ExpectVec(second.nodes[i].position, first.nodes[i].position.x, first.nodes[i].position.y);
    ExpectVec(second.nodes[i].velocity, first.nodes[i].velocity.x, first.nodes[i].velocity.y);
  }
  auto& wind = static_cast<SFXSoftbodyForceWind&>(*second.forces[0]);
  EXPECT_NEAR(wind.timer.remaining, 4.0f, 0.01f) << "the gust goes on where the first body left it";

  // An unfixed body of the same file has a list of its own.
  SFXSoftbody loose(false);
  loose.pos = {0.5f, 0.5f};
  ASSERT_TRUE(loose.Load("banner.sbd", 1));
  EXPECT_EQ(SFXSoftbodyCache::Instance().Find("banner.sbd")->unfixedData.size(), 7u);
  // An unfixed body placed elsewhere takes the same shape.
  SFXSoftbody moved(false);
  moved.pos = {0.2f, 0.1f};
  ASSERT_TRUE(moved.Load("banner.sbd", 1));
  const Vec2 a = loose.nodes[8].position - loose.nodes[0].position;
  const Vec2 b = moved.nodes[8].position - moved.nodes[0].position;
  ExpectVec(b, a.x, a.y);
}

TEST_F(SoftbodyTest, AnAllPinnedBodyLeavesNoStateToStartFrom) {
  WriteSbd("pins.sbd", "Type = 'cloth', Width = 2, Height = 2, Clamping = 'banner'");
  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("pins.sbd", 1));
  SFXSoftbodyCache::Store("pins.sbd", &body);
  EXPECT_FALSE(SFXSoftbodyCache::Apply("pins.sbd", &body));
  EXPECT_TRUE(SFXSoftbodyCache::Instance().Find("pins.sbd")->fixedData.empty());
}

TEST_F(SoftbodyTest, ACacheFileIsReadForItsScreenOnlyAndItsBadEntriesAreSkipped) {
  WriteSbd("flag.sbd", "Type = 'cloth', Width = 4, Height = 2, Clamping = 'left',"
                       "Forces = { { Type = 'wind' }, { Type = 'wave' } }");
  const std::string entries =
      "Entries = { { Name = 'FLAG.sbd', FixedData = { { x = 1, y = 0, LastPos = { 0.1, 0 }, Pos = { 0.2, 0.05 },"
      "  Speed = { 0.5, 0 } }, { x = 3, LastPos = { 0, 0 } }, { x = 2, y = 1, Pos = { 9, 9 } }, 5,"
      "  { x = 3, y = 1, Pos = { 9, 9 } } }, FixedForces = { 'Force[0.07],Progress[(0.5,1)]', 4 } },"
      "  { Name = '', FixedData = { { x = 0, y = 0 } } }, { Name = 'empty.sbd' }, 'text' }";
  testing_util::LogCapture log;
  WriteFile("precache/sbd_cache.lua", "SoftbodyCache = { Width = 0, Height = 640, " + entries + " }");
  SFXSoftbodyCache::LoadFile("_DEFAULT");
  EXPECT_EQ(SFXSoftbodyCache::Instance().Count(), 0);
  EXPECT_TRUE(log.Contains("Failed to load precache/sbd_cache.lua cache for this platform (screen resolution "
                           "mismatch), please run sbdtool.exe /w=### /h=### to recreate",
                           MSG_FATAL));
  EXPECT_TRUE(log.Contains("The soft-body cache is empty: precache/sbd_cache.lua was made for 0 x 640, the screen "
                           "is 640 x 640",
                           MSG_FATAL));

  WriteFile("cache.lua", "SoftbodyCache = { Width = 640, Height = 640, " + entries + " }");
  SFXSoftbodyCache::LoadFile("cache.lua");
  ASSERT_EQ(SFXSoftbodyCache::Instance().Count(), 1) << "nameless and empty entries are skipped";
  const SFXSoftbodyCache::SbdCacheInfo* info = SFXSoftbodyCache::Instance().Find("flag.sbd");
  ASSERT_TRUE(info);
  ASSERT_EQ(info->fixedData.size(), 2u) << "a node without y is skipped; a non-table ends the list";
  EXPECT_EQ(info->fixedData[1].column, 2);
  ASSERT_EQ(info->fixedForces.size(), 2u);
  EXPECT_EQ(info->fixedForces[1]->Count(), 0) << "a state that is not a string reads as empty";

  SFXSoftbody body(true);
  ASSERT_TRUE(body.Load("flag.sbd", 1));
  ExpectVec(body.GetNode(1, 0)->position, 0.2f - 0.1f + body.GetNode(1, 0)->origin.x, 0.05f);
  ExpectVec(body.GetNode(1, 0)->velocity, 0.5f, 0.0f);
  EXPECT_FLOAT_EQ(static_cast<SFXSoftbodyForceWind&>(*body.forces[0]).force, 0.07f);

  // A file that does not run empties the cache and says so.
  SFXSoftbodyCache::LoadFile("nothing.lua");
  EXPECT_EQ(SFXSoftbodyCache::Instance().Count(), 0);
  EXPECT_TRUE(log.Contains("Unable to load script nothing.lua!", MSG_ERROR));
  // A cache that is not a table is skipped silently.
  WriteFile("odd.lua", "SoftbodyCache = 'x'");
  SFXSoftbodyCache::LoadFile("odd.lua");
  EXPECT_EQ(SFXSoftbodyCache::Instance().Count(), 0);
}

// The loading screen reads the cache on its worker while the main thread
// keeps drawing: the two share nothing but the finished cache.
TEST_F(SoftbodyTest, TheCacheFileLoadsOnAWorkerWhileTheMainThreadDraws) {
  std::string nodes;
  for (int r = 0; r < 40; ++r)
    for (int c = 0; c < 40; ++c)
      nodes += "{ x = " + std::to_string(c) + ", y = " + std::to_string(r) + ", Pos = { 0.01, 0.02 } },";
  std::string entries;
  for (int e = 0; e < 20; ++e) entries += "{ Name = 'big" + std::to_string(e) + ".sbd', FixedData = { " + nodes + " } },";
  WriteFile("precache/sbd_cache.lua", "SoftbodyCache = { Width = 640, Height = 640, Entries = { " + entries + " } }");
  WriteSbd("shown.sbd", "Type = 'cloth', Width = 6, Height = 4, Clamping = 'top'");
  SFXSoftbody shown(true);
  ASSERT_TRUE(shown.Load("shown.sbd", 0));
  std::atomic<bool> done{false};
  std::thread worker([&] {
    SFXSoftbodyCache::LoadFile(SFXSoftbodyCache::kDefaultName);
    done.store(true);
  });
  int frames = 0;
  while (!done.load() || frames == 0) {
    shown.Update(1.0f / 60.0f);
    shown.Render({0.0f, 0.0f}, 1.0f);
    ++frames;
  }
  worker.join();
  EXPECT_GT(frames, 0);
  EXPECT_EQ(SFXSoftbodyCache::Instance().Count(), 20);
  EXPECT_EQ(SFXSoftbodyCache::Instance().Find("big7.sbd")->fixedData.size(), 1600u);
}

}  // namespace
