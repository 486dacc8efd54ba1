// The particle cache's pools and the timed emitter's modes.

#include <gtest/gtest.h>

#include "anim/part2d_cache.h"
#include "anim_fixture.h"

namespace {

using anim_test::WriteFile;
using math::Vec2;
using part2d::Part2DCache;
using part2d::Part2DEmitter;
using part2d::Part2DSystem;

// The cache is one shared instance, and the tests count its entries and pools exactly, so each
// must begin with an empty cache.
class ParticleCacheTest : public anim_test::AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // Two groups of 50 without colours: a full burst is 50 in each, and the untinted colour table
    // is white.
    WriteFile("fx/glow.p2d", "Part2D = { { Image = 'p.png', MaxC = 50 }, { Image = 'p.png', MaxC = 50 } }");
  }
  Part2DCache& cache() { return Part2DCache::Instance(); }
};

TEST_F(ParticleCacheTest, TheFirstAcquisitionLoadsTheTemplateAndFillsThePool) {
  // A minimum of 5 makes five copies in all. One is handed out, so 4 remain until it is released.
  Part2DSystem* s = cache().Acquire("fx/glow.p2d", 5, false);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->GetGroupCount(), 2);
  EXPECT_EQ(cache().FindEntry("fx/glow.p2d")->pool.size(), 4u);
  cache().Release(s);
  EXPECT_EQ(cache().FindEntry("fx/glow.p2d")->pool.size(), 5u);

}

TEST_F(ParticleCacheTest, PreloadingFillsThePoolWithoutHandingOut) {
  WriteFile("fx/spark.p2d", "Part2D = { { Image = 'p.png' } }");
  // With the last argument true the null result is expected and does not mean failure; the entry's
  // valid flag tells whether the file loaded.
  EXPECT_EQ(cache().Acquire("fx/spark.p2d", 3, true), nullptr);
  ASSERT_TRUE(cache().FindEntry("fx/spark.p2d"));
  EXPECT_EQ(cache().FindEntry("fx/spark.p2d")->pool.size(), 3u);
  EXPECT_TRUE(cache().FindEntry("fx/spark.p2d")->valid);
}

TEST_F(ParticleCacheTest, CopiesAreMadeOnlyWhenThePoolIsEmptyAndNamesIgnoreCase) {
  Part2DSystem* a = cache().Acquire("fx/glow.p2d");
  // The pool is empty while the first copy is out, so another is made. The different case must
  // find the same entry, or the count below would be 2.
  Part2DSystem* b = cache().Acquire("FX/GLOW.P2D");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(cache().GetCount(), 1);
  EXPECT_TRUE(cache().FindEntry("fx/glow.p2d")->pool.empty());
  cache().Release(a);
  cache().Release(b);
  EXPECT_EQ(cache().FindEntry("fx/glow.p2d")->pool.size(), 2u);
  // Handed out from the front, returned at the back.
  EXPECT_EQ(cache().Acquire("fx/glow.p2d"), a);
  cache().Release(a);
  // A smaller positive minimum lowers the entry's, 0 leaves it.
  cache().Acquire("fx/glow.p2d", 4, true);
  EXPECT_EQ(cache().FindEntry("fx/glow.p2d")->minimum, 4u);
  // A minimum of 0 expresses no wish, so it must not bring the entry's 4 down to 0.
  cache().Acquire("fx/glow.p2d", 0, true);
  EXPECT_EQ(cache().FindEntry("fx/glow.p2d")->minimum, 4u);
  cache().Acquire("fx/glow.p2d", 1, true);
  EXPECT_EQ(cache().FindEntry("fx/glow.p2d")->minimum, 1u);
}

TEST_F(ParticleCacheTest, AReleasedCopyComesBackResetAndWhiteButWhereItWas) {
  // Every kind of state a user may leave behind is set: position, tint, live particles and a
  // group's emission time.
  Part2DSystem* s = cache().Acquire("fx/glow.p2d");
  s->position = {0.3f, 0.4f};
  s->SetColor({1, 0, 0, 0.5f});
  s->SpawnMany(10, {0.5f, 0.5f});
  s->GetGroup(0)->genTime = 0.7f;
  cache().Release(s);
  Part2DSystem* again = cache().Acquire("fx/glow.p2d");
  // The pool holds just this copy, so the same object must come back, which makes the following
  // checks meaningful.
  ASSERT_EQ(again, s);
  EXPECT_FALSE(again->HasLiveParticles());
  EXPECT_EQ(again->GetColor(), math::Vec4(1, 1, 1, 1));
  // The colour table is checked as well as the colour, because the tint is worked into its entries
  // and the table must be rebuilt.
  EXPECT_EQ(again->GetGroup(0)->GetColorTable()[0], 0xFFFFFFFFu);
  EXPECT_EQ(again->GetGroup(0)->genTime, 0.0f);
  // The position is not reset, so whoever acquires a copy has to set it.
  EXPECT_EQ(again->position, Vec2(0.3f, 0.4f));
  cache().Release(again);
}

TEST_F(ParticleCacheTest, AFileThatFailsIsReportedOnceAndNeverTriedAgain) {
  testing_util::LogCapture log;
  EXPECT_EQ(cache().Acquire("fx/missing.p2d"), nullptr);
  EXPECT_EQ(log.Count("Attempt to cache invalid part2d file fx/missing.p2d ! "), 1u);
  // The file is now good, but the entry remembers the failure. The second request returns null
  // without reading the disk or logging again.
  WriteFile("fx/missing.p2d", "Part2D = { { Image = 'p.png' } }");
  EXPECT_EQ(cache().Acquire("fx/missing.p2d"), nullptr);
  EXPECT_EQ(log.Count("invalid part2d"), 1u);
  EXPECT_EQ(log.Count("Error loading Particle"), 1u);
  EXPECT_TRUE(Part2DCache::IsAlive());
  // A system of no valid entry is deleted on release (ASan checks it is).
  auto* own = new Part2DSystem();
  // Release finds the entry by the system's name. This name leads to an entry marked invalid, so
  // there is no pool to return to.
  own->SetName("fx/missing.p2d");
  cache().Release(own);
  cache().Release(nullptr);
  // A file without groups is valid: its copies are empty systems.
  WriteFile("fx/empty.p2d", "x = 1");
  Part2DSystem* empty = cache().Acquire("fx/empty.p2d");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetGroupCount(), 0);
  cache().Release(empty);
}

// The emitters share one system and do not own it, so it is reset between them and goes back to
// the cache at the end.
TEST_F(ParticleCacheTest, EmitterModesCountIntervalsAndCarryTime) {
  Part2DSystem* s = cache().Acquire("fx/glow.p2d");
  s->position = {0.5f, 0.5f};
  Part2DEmitter burst;
  burst.system = s;
  burst.mode = Part2DEmitter::kBurst;
  burst.interval = 2.0f;
  burst.minOffset = {-0.1f, 0.0f};
  burst.maxOffset = {0.1f, 0.0f};
  // One interval of 2 fits into 2.5 seconds and fills both groups. A burst drops the half second
  // left over instead of carrying it.
  burst.Update(2.5f);
  EXPECT_EQ(s->GetGroup(0)->GetLiveCount(), 50);
  EXPECT_EQ(s->GetGroup(1)->GetLiveCount(), 50);
  EXPECT_EQ(burst.genTime, 0.0f);
  s->Reset();

  Part2DEmitter steady;
  steady.system = s;
  steady.mode = Part2DEmitter::kContinuous;
  steady.interval = 0.5f;
  // Three intervals of 0.5 fit into 1.6, each adding one particle per group, and the remaining 0.1
  // is carried to the next update.
  steady.Update(1.6f);
  EXPECT_EQ(s->GetGroup(0)->GetLiveCount(), 3);
  EXPECT_EQ(s->GetGroup(1)->GetLiveCount(), 3);
  EXPECT_NEAR(steady.genTime, 0.1f, 1e-5f);
  s->Reset();

  Part2DEmitter off;
  off.system = s;
  // A negative interval switches the emitter off, however much time passes.
  off.interval = -1.0f;
  off.Update(100.0f);
  EXPECT_FALSE(s->HasLiveParticles());

  // An interval of 0: one emission per update with time, and the update ends.
  Part2DEmitter zero;
  zero.system = s;
  zero.mode = Part2DEmitter::kFollow;
  zero.interval = 0.0f;
  zero.Update(0.25f);
  zero.Update(0.25f);
  // No time passes here, so nothing is emitted and the count stays at 2.
  zero.Update(0.0f);
  EXPECT_EQ(s->GetGroup(0)->GetLiveCount(), 2);
  Part2DSystem none;
  Part2DEmitter empty;
  empty.system = &none;
  empty.mode = Part2DEmitter::kBurst;
  empty.interval = 0.0f;
  empty.Update(1.0f);
  empty.interval = 0.3f;
  empty.Update(1.0f);  // a system without groups only consumes the time
  EXPECT_NEAR(empty.genTime, 0.1f, 1e-5f);
  // A tiny interval fills the groups and ends: the intervals still due
  // would find them full.
  s->Reset();
  Part2DEmitter tiny;
  tiny.system = s;
  tiny.mode = Part2DEmitter::kContinuous;
  // Half a second holds about 5e11 such intervals, so a loop over each would practically never
  // end.
  tiny.interval = 1e-12f;
  tiny.Update(0.5f);
  EXPECT_EQ(s->GetGroup(0)->GetLiveCount(), 50);
  EXPECT_EQ(s->GetGroup(1)->GetLiveCount(), 50);
  EXPECT_GT(tiny.genTime, 0.0f);
  // What is left over must be at most one interval, or the next update would begin with a huge
  // backlog.
  EXPECT_LE(tiny.genTime, tiny.interval);
  empty.mode = Part2DEmitter::kFollow;
  empty.interval = 1e-12f;
  // With no groups there is nothing to fill, so the update needs another way to end than full
  // groups.
  empty.Update(0.5f);
  EXPECT_LE(empty.genTime, empty.interval);
  cache().Release(s);
}

}  // namespace
