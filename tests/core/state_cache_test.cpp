/*
 * Exercises a cache of Lua states keyed by script path: counted sharing, remembered load failures,
 * reloading, clearing, folder preloading and the step that empties the cache at shutdown. Tests
 * built on the fixture get their own data root and cache, and must call Enable before Acquire for
 * entries to be kept. Passing true as Acquire's second argument loads or returns a state without
 * counting it. Process-wide hooks set by a test are put back by hand before it ends, since some of
 * them point at its locals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/scripthelper.h"
#include "core/service_hooks.h"
#include "core/state_cache.h"

namespace {

using script::LuaState;
using script::StateCache;
using testing_util::DataRoot;
using testing_util::LogCapture;

struct CacheTest : ::testing::Test {
  CacheTest() {
    // Both forms of x exist with different values, so reading value tells which file was loaded.
    root.Write("scripts/x.lua", "value = 'source'");
    root.Write("scripts/x.luac", "value = 'precompiled'");
    root.Write("scripts/y.lua", "value = 'y'");
    // An assignment without a right-hand side does not parse, which gives the tests a script that
    // exists but fails to load.
    root.Write("scripts/bad.lua", "value = ");
  }
  ~CacheTest() override { script::SetPrecompiledScripts(savedSwitch); }

  // A null state is swapped for an empty LuaObject, so GetGlobals is not called through a null
  // pointer.
  static std::string Value(LuaState* state) {
    return script::ReadString(state ? state->GetGlobals() : script::LuaObject(), "value", "");
  }

  // Read during member initialisation, before a test body can run, so the destructor can put back
  // the earlier setting.
  bool savedSwitch = script::GetPrecompiledScripts();
  // Declared before cache, so the cache is destroyed first, while the data root still exists.
  DataRoot root;
  StateCache cache;
};

TEST_F(CacheTest, PrecompiledAndSourceNamesShareOneCountedEntry) {
  cache.Enable();
  LuaState* a = cache.Acquire("scripts/x.luac");
  LuaState* b = cache.Acquire("scripts/x.lua");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Value(a), "precompiled");  // the cache prefers precompiled files while enabled
  const StateCache::LuaStateCache* entry = cache.Find("scripts/x.lua");
  ASSERT_TRUE(entry);
  // Two counted acquisitions bring both counters to 2. Releasing lowers references only, so uses
  // is still 2 further down.
  EXPECT_EQ(entry->references, 2);
  EXPECT_EQ(entry->uses, 2);
  EXPECT_FALSE(script::GetPrecompiledScripts());  // restored after each acquisition

  cache.Release(a);
  cache.Release(b);
  EXPECT_EQ(entry->references, 0);
  EXPECT_EQ(Value(a), "precompiled");  // still open in the cache

  EXPECT_EQ(cache.Acquire("scripts/x.lua", true), a);  // no reference taken
  EXPECT_EQ(entry->references, 0);
  EXPECT_EQ(entry->uses, 2);

  // With no references left, an unforced clear closes the state, so neither a nor entry may be
  // used afterwards.
  EXPECT_TRUE(cache.Clear(false));
  EXPECT_EQ(cache.Count(), 0);
}

TEST_F(CacheTest, DisabledCacheKeepsNothing) {
  // Later counts are compared with this baseline, so states already alive elsewhere in the process
  // do not matter.
  const int live = script::GetLiveStateCount();
  LuaState* a = cache.Acquire("scripts/y.lua");
  LuaState* b = cache.Acquire("scripts/y.lua");
  ASSERT_TRUE(a && b);
  // Without an entry to share, the second request opens a state of its own, and Release closes it:
  // live + 2 falls back to live.
  EXPECT_NE(a, b);
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(Value(a), "y");
  EXPECT_EQ(script::GetLiveStateCount(), live + 2);
  cache.Release(a);
  cache.Release(b);
  EXPECT_EQ(script::GetLiveStateCount(), live);
  EXPECT_TRUE(cache.Clear(false));
  EXPECT_TRUE(cache.Reload("scripts/y.lua"));
}

TEST_F(CacheTest, FailuresAreRememberedUntilReloaded) {
  cache.Enable();
  LogCapture log;
  EXPECT_FALSE(cache.Acquire("scripts/bad.lua"));
  EXPECT_TRUE(log.Contains("Unable to parse script file scripts/bad.lua"));
  EXPECT_TRUE(log.Contains("Unable to load script scripts/bad.lua!", MSG_ERROR));

  root.Write("scripts/bad.lua", "value = 'fixed'");
  log.Clear();
  EXPECT_FALSE(cache.Acquire("scripts/bad.lua"));
  // A single line, without the parse message, shows that the second request did not try the file
  // again although it is now valid.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Unable to load script scripts/bad.lua!", MSG_ERROR));

  // Reload reads the file again and replaces the remembered failure, so the next Acquire succeeds.
  EXPECT_TRUE(cache.Reload("scripts/bad.lua"));
  LuaState* state = cache.Acquire("scripts/bad.lua");
  EXPECT_EQ(Value(state), "fixed");
  cache.Release(state);
}

TEST_F(CacheTest, ReloadRules) {
  cache.Enable();
  LogCapture log;
  LuaState* state = cache.Acquire("scripts/y.lua");
  // Takes no reference, so the one Release of state below is enough to allow the reload.
  cache.Acquire("scripts/y.lua", true);

  EXPECT_FALSE(cache.Reload("scripts/y.lua"));
  EXPECT_TRUE(log.Contains("Unable to reload scripts/y.lua !!! File still in use!!!", MSG_WARNING));

  EXPECT_FALSE(cache.Reload("scripts/none.lua"));
  EXPECT_TRUE(log.Contains("File scripts/none.lua does not exist in cache, no need to reload!!!", MSG_WARNING));

  cache.Acquire("scripts/x.lua");
  // Acquire maps a .luac name to its source name, but Reload looks the name up as given and finds
  // no entry.
  EXPECT_FALSE(cache.Reload("scripts/x.luac"));  // held under the source name
  EXPECT_TRUE(log.Contains("File scripts/x.luac does not exist in cache, no need to reload!!!"));

  cache.Release(state);
  root.Write("scripts/y.lua", "value = 'new'");
  EXPECT_TRUE(cache.Reload("scripts/y.lua"));
  const StateCache::LuaStateCache* entry = cache.Find("scripts/y.lua");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->uses, 1);  // kept across the reload
  EXPECT_EQ(entry->references, 0);
  EXPECT_EQ(Value(entry->state), "new");

  root.Write("scripts/y.lua", "value = ");
  EXPECT_FALSE(cache.Reload("scripts/y.lua"));
  EXPECT_TRUE(log.Contains("Failed to properly reload file scripts/y.lua !!!", MSG_WARNING));
  EXPECT_FALSE(cache.Acquire("scripts/y.lua"));  // now a remembered failure
}

TEST_F(CacheTest, ClearKeepsHeldStatesUnlessForced) {
  cache.Enable();
  LogCapture log;
  const int live = script::GetLiveStateCount();
  LuaState* held = cache.Acquire("scripts/x.lua");
  cache.Acquire("scripts/y.lua", true);
  cache.Acquire("scripts/bad.lua");

  // x is still referenced and stays. The uncounted y and the remembered failure of bad.lua go,
  // which leaves a count of 1.
  EXPECT_FALSE(cache.Clear(false));
  EXPECT_TRUE(log.Contains("Cannot clear state scripts/x.lua, still open!!!", MSG_WARNING));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(Value(held), "precompiled");

  // An unknown state is closed with a warning.
  LuaState* stranger = script::CreateLuaState(false);
  cache.Release(stranger);
  EXPECT_TRUE(log.Contains("Could not find the state to release!!!", MSG_WARNING));

  // Forcing closes x despite its reference, so held dangles from here on.
  EXPECT_TRUE(cache.Clear(true));
  EXPECT_TRUE(log.Contains("Warning!!! Forced clear state scripts/x.lua, still open!!!", MSG_ERROR));
  EXPECT_EQ(cache.Count(), 0);
  // Back at the baseline: x, y and the stranger have each been closed once.
  EXPECT_EQ(script::GetLiveStateCount(), live);
}

TEST_F(CacheTest, PreloadFolderFromDiskAndPumps) {
  DataRoot disk;  // the preload's disk listing reads the folder itself
  const std::string folder = disk / "preload";
  disk.Write("preload/a.lua", "value = 'a'");
  disk.Write("preload/b.lua", "value = 'b'");
  disk.Write("preload/c.txt", "value = 'c'");
  // The folder name ends in .lua too, but neither it nor the script inside it is loaded, so the
  // count below is 2.
  disk.Write("preload/sub.lua/inner.lua", "value = 'inner'");

  int pumps = 0;
  hooks::SetLoadingCallback([](void* n) { ++*static_cast<int*>(n); }, &pumps);
  cache.PreloadFolder(folder, "lua");  // not enabled: nothing
  EXPECT_EQ(pumps, 0);

  cache.Enable();
  cache.PreloadFolder(folder, "lua");
  EXPECT_EQ(cache.Count(), 2);
  // One callback per loaded script, a.lua and b.lua.
  EXPECT_EQ(pumps, 2);
  const StateCache::LuaStateCache* a = cache.Find(folder + "/a.lua");
  ASSERT_TRUE(a);
  // Preloading opens the state without holding it, so an unforced Clear could still close it.
  EXPECT_EQ(a->references, 0);
  EXPECT_EQ(Value(a->state), "a");

  script::SetPumpWhilePreloading(false);
  cache.PreloadFolder(folder, "txt");
  // c.txt is loaded, taking the count from 2 to 3, but with pumping off the callback is not
  // called.
  EXPECT_EQ(pumps, 2);
  EXPECT_EQ(cache.Count(), 3);
  script::SetPumpWhilePreloading(true);
  // The callback holds the address of the local pumps, so it must be removed before this function
  // returns.
  hooks::SetLoadingCallback(nullptr, nullptr);
}

// A road with archive entries: the preload takes them instead of the disk.
class ArchiveFiles : public util::DiskDataFiles {
 public:
  using util::DiskDataFiles::DiskDataFiles;
  // Returns how many paths it appended; 0 for other requests means there are no archive entries.
  int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override {
    if (folder != "scripts" || extension != "lua") return 0;
    out.push_back("scripts/x.lua");
    out.push_back("scripts/y.lua");
    return 2;
  }
};

TEST_F(CacheTest, PreloadFolderPrefersArchiveEntries) {
  ArchiveFiles files(root.Dir().Path());
  util::SetDataFiles(&files);
  cache.Enable();
  cache.PreloadFolder("scripts", "lua");
  EXPECT_EQ(cache.Count(), 2);
  EXPECT_TRUE(cache.Find("scripts/y.lua"));
  // bad.lua lies in the same folder on disk but is not in the list above, so its absence shows
  // that the disk was not listed.
  EXPECT_FALSE(cache.Find("scripts/bad.lua"));
  // files is a local, so the global pointer to it must be reset before it is destroyed.
  util::SetDataFiles(nullptr);
}

TEST(StateCacheShutdown, FirstAcquisitionRegistersTheShutdownStep) {
  DataRoot root;
  root.Write("s.lua", "value = 1");
  // Stores the callback with its early flag instead of running it, so the test can trigger the
  // shutdown itself.
  struct Recording : hooks::Application {
    void AddShutdownCallback(void (*callback)(), bool early) override { registered.push_back({callback, early}); }
    std::vector<std::pair<void (*)(), bool>> registered;
  } app;
  std::vector<std::pair<void (*)(), bool>>& registered = app.registered;

  StateCache& cache = StateCache::Instance();
  cache.Enable();
  cache.Acquire("s.lua", true);  // no application yet: the request stays pending
  EXPECT_TRUE(registered.empty());
  hooks::SetApplication(&app);
  cache.Acquire("s.lua", true);
  cache.Acquire("s.lua", true);
  hooks::SetApplication(nullptr);
  // Two acquisitions were made with an application present, yet the step is registered once.
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_FALSE(registered[0].second);

  registered[0].first();  // the application's shut-down
  EXPECT_FALSE(cache.IsEnabled());
  EXPECT_EQ(cache.Count(), 0);
}

}  // namespace
