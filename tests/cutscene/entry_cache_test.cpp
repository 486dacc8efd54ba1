// The effect base, the type registry and the effect cache, with a small test
// effect type.

#include <algorithm>

#include "cutscene/cutscene_fixture.h"

namespace cutscene_test {
namespace {

using cutscene::VFXEntry;

class EntryCacheTest : public CutsceneTest {
 protected:
  void SetUp() override {
    CutsceneTest::SetUp();
    WriteFile("cutscenes/intro.lua", "Test = { Value = 7 }\n");
    WriteFile("cutscenes/other.lua", "Test = { Value = 9 }\n");
    WriteFile("ce_video/x.lua", "Test = { Value = 3 }\n");
  }
  TestFX* Get(const char* type, const char* name) { return static_cast<TestFX*>(Cache().Acquire(type, name)); }
  void ExpectCounts(int used, int free) {
    int u = -1, f = -1;
    Cache().GetCounts(u, f);
    EXPECT_EQ(u, used);
    EXPECT_EQ(f, free);
  }
};

TEST_F(EntryCacheTest, PathsOfNames) {
  const struct {
    const char* name;
    const char* path;
  } cases[] = {{"intro", "cutscenes/intro.lua"},     {"intro.lua", "cutscenes/intro.lua"},
               {"video/intro.lua", "video/intro.lua"}, {"ce_video/x", "ce_video/x.lua"},
               {"a.b/c", "a.b/c.lua"}};
  for (const auto& c : cases) EXPECT_EQ(VFXEntry::BuildPath(c.name), c.path) << c.name;

  TestFX* fx = Get("TestFX", "ce_video/x");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->path, "ce_video/x.lua");
  EXPECT_EQ(fx->value, 3);
}

TEST_F(EntryCacheTest, UnknownTypesAndMissingFilesAreLoggedAndGiveNothing) {
  testing_util::LogCapture log;
  EXPECT_EQ(VFXEntry::Create("NoSuchType"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to create a VFX Entry of type NoSuchType", MSG_ERROR));
  EXPECT_EQ(Cache().Acquire("NoSuchType", "intro"), nullptr);

  const int deletedBefore = TestFX::deleted;
  EXPECT_EQ(Cache().Acquire("TestFX", "missing"), nullptr);
  EXPECT_TRUE(log.Contains("\t Error loading VFX system TestFX file from cutscenes/missing.lua (there is no such file)",
                           MSG_ERROR));
  EXPECT_EQ(TestFX::deleted, deletedBefore + 1) << "the effect that failed to load is deleted";
  EXPECT_EQ(Cache().Acquire("TestFX", ""), nullptr);
  ExpectCounts(0, 0);

  // A file that does not run is refused the same way, and a folder that
  // climbs out of the data never reaches the disk.
  WriteFile("cutscenes/broken.lua", "Test = {");
  EXPECT_EQ(Cache().Acquire("TestFX", "broken"), nullptr);
  EXPECT_TRUE(log.Contains("\t Error loading VFX system TestFX file from cutscenes/broken.lua (cutscenes/broken.lua:1:",
                           MSG_ERROR))
      << "the interpreter's words name the line";
  EXPECT_EQ(Cache().Acquire("TestFX", "../outside/intro"), nullptr);

  // A value of the wrong kind keeps its default and says so, naming the file.
  WriteFile("cutscenes/kinds.lua", "Test = { Value = 'seven' }");
  TestFX* kinds = Get("TestFX", "kinds");
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(kinds->value, -1);
  EXPECT_TRUE(log.Contains("cutscenes/kinds.lua: Value is a string ('seven'), not a number; it keeps its default -1",
                           MSG_BADDATA));
  Cache().Release(kinds);
}

TEST_F(EntryCacheTest, ReuseOfReleasedEffects) {
  // Two acquisitions before any release load the file twice.
  TestFX* a = Get("TestFX", "intro");
  TestFX* b = Get("TestFX", "intro");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  ExpectCounts(2, 0);
  Cache().Release(a);
  Cache().Release(b);
  EXPECT_EQ(a->stops, 1);
  ExpectCounts(0, 2);
  // The next two reuse them, the first one in the free list first.
  EXPECT_EQ(Get("TestFX", "intro"), a);
  EXPECT_EQ(a->restarts, 1);
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(Get("TestFX", "intro"), b);
  // A reused effect counts as handed out, so a flush that keeps handed-out
  // effects leaves it alone.
  ExpectCounts(2, 0);
  const int deletedBefore = TestFX::deleted;
  Cache().Flush(true);
  EXPECT_EQ(TestFX::deleted, deletedBefore);
  EXPECT_EQ(a->value, 7);
  Cache().Flush(false);
  EXPECT_EQ(TestFX::deleted, deletedBefore + 2);
  ExpectCounts(0, 0);
}

// Releasing one effect twice pooled it twice: two later owners got the
// same effect, and the cache deleted it twice at shut-down. The second
// release is refused with a line; the effect waits in its pool once.
TEST_F(EntryCacheTest, ASecondReleaseOfAPooledEffectIsRefused) {
  testing_util::LogCapture log;
  TestFX* a = Get("TestFX", "intro");
  ASSERT_NE(a, nullptr);
  Cache().Release(a);
  Cache().Release(a);
  EXPECT_TRUE(
      log.Contains("Cutscene effect TestFX cutscenes/intro.lua released again while it waits in the "
                   "cache; the second release is refused",
                   MSG_ERROR));
  EXPECT_EQ(a->stops, 1) << "stopped once";
  ExpectCounts(0, 1);
  // The next two owners get two effects.
  TestFX* first = Get("TestFX", "intro");
  TestFX* second = Get("TestFX", "intro");
  EXPECT_EQ(first, a);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, a);
  // Given back once each, and gone once each.
  Cache().Release(first);
  Cache().Release(second);
  ExpectCounts(0, 2);
  const int deletedBefore = TestFX::deleted;
  Cache().Flush(false);
  EXPECT_EQ(TestFX::deleted, deletedBefore + 2);
  ExpectCounts(0, 0);
}

TEST_F(EntryCacheTest, TypeAndNameMatchInAnyCase) {
  WriteFile("cutscenes/Intro.lua", "Test = { Value = 8 }\n");
  TestFX* first = Get("testfx", "Intro");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path, "cutscenes/Intro.lua");
  Cache().Release(first);
  EXPECT_EQ(Get("TESTFX", "intro"), first) << "one pool, paths matched in any case";
  EXPECT_EQ(Cache().PoolCount(), 1);
  // Another file is not taken from the pool.
  Cache().Release(first);
  TestFX* other = Get("TestFX", "other");
  EXPECT_NE(other, first);
  EXPECT_EQ(other->value, 9);
}

TEST_F(EntryCacheTest, EventsFireOnAcquireAndRelease) {
  int acquired = 0, released = 0;
  Cache().acquired.Subscribe(&acquired, [](VFXEntry*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  Cache().released.Subscribe(&released, [](VFXEntry*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  VFXEntry* fx = Cache().Acquire("TestFX", "intro");
  Cache().Release(fx);
  Cache().Release(nullptr);
  Cache().Release(Cache().Acquire("TestFX", "intro"));
  EXPECT_EQ(acquired, 2);
  EXPECT_EQ(released, 2);
  Cache().acquired.Unsubscribe(&acquired);
  Cache().released.Unsubscribe(&released);
}

TEST_F(EntryCacheTest, IdleEffectsLoseImagesThenGo) {
  // Without limits nothing expires.
  TestFX* kept = Get("TestFX", "intro");
  Cache().Release(kept);
  now_ = 5000.0f;
  Cache().Release(Get("TestFX", "other"));
  EXPECT_EQ(kept->imageReleases, 0);
  ExpectCounts(0, 2);
  Cache().Shutdown();

  Cache().SetIdleLimits(300.0f, 600.0f);
  now_ = 0.0f;
  TestFX* idle = Get("TestFX", "intro");
  TestFX* busy = Get("TestFX", "other");
  Cache().Release(idle);
  now_ = 301.0f;
  Cache().Release(busy);
  EXPECT_EQ(idle->imageReleases, 1) << "idle for more than 300 s: its images go";
  ExpectCounts(0, 2);
  const int deletedBefore = TestFX::deleted;
  now_ = 600.0f;  // 299 s after the image release: nothing happens
  Cache().Release(Get("TestFX", "other"));
  EXPECT_EQ(idle->imageReleases, 1);
  now_ = 901.5f;
  Cache().Release(Get("TestFX", "other"));
  EXPECT_EQ(TestFX::deleted, deletedBefore + 1) << "idle for more than 600 s after its images went";
  ExpectCounts(0, 1);
}

TEST_F(EntryCacheTest, ImagesReleasedByPathAndReloadFlag) {
  TestFX* a = Get("TestFX", "intro");
  TestFX* b = Get("TestFX", "other");
  TestFX* held = Get("TestFX", "intro");
  Cache().Release(a);
  Cache().Release(b);
  Cache().ReleaseImagesOf("CUTSCENES/INTRO.LUA");
  EXPECT_EQ(a->imageReleases, 1);
  EXPECT_EQ(b->imageReleases, 0);
  EXPECT_EQ(held->imageReleases, 0) << "only free effects";
  Cache().ReleaseImagesOf("");
  EXPECT_EQ(b->imageReleases, 1);

  // After a script reload the file is read again rather than reused.
  WriteFile("cutscenes/intro.lua", "Test = { Value = 70 }\n");
  Cache().FlagForReload();
  TestFX* fresh = Get("TestFX", "intro");
  EXPECT_EQ(fresh->value, 70);
  EXPECT_FALSE(Cache().IsFlaggedForReload());
  ExpectCounts(2, 0);
}

TEST_F(EntryCacheTest, FramesAndSaving) {
  TestFX fx;
  const struct {
    float time;
    int frame;
  } cases[] = {{0.0f, 0}, {0.034f, 2}, {0.033333335f, 1}, {3.3f, 99}};
  for (const auto& c : cases) {
    fx.time = c.time;
    EXPECT_EQ(fx.GetCurrentFrame(), c.frame) << c.time;
  }
  fx.time = 3.34f;
  EXPECT_TRUE(fx.IsAtEnd());
  EXPECT_NEAR(fx.GetPlayLength(), 100.0f / 30.0f, 1e-5f);

  fx.value = 42;
  ASSERT_TRUE(fx.Save("cutscenes/saved.lua"));
  TestFX back;
  ASSERT_TRUE(back.Load("cutscenes/saved.lua"));
  EXPECT_EQ(back.value, 42);
  EXPECT_EQ(back.path, "cutscenes/saved.lua");
}

}  // namespace
}  // namespace cutscene_test
