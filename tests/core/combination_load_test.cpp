/*
 * Loads dial sets from small Lua scripts written into a temporary data root, then checks the
 * resulting set together with the log lines the loader sent. The log capture has to exist before
 * Load runs, since it hears only lines sent during its life. The cases cover mixed good and bad
 * entries, files that yield nothing, and the state of the script cache after a load.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/combination.h"
#include "core/state_cache.h"

namespace {

using num::CombinationSet;
using testing_util::DataRoot;
using testing_util::LogCapture;

// Of seven entries two survive. Three are refused while being read (one position, no digits,
// digits given as a string), "not a table" yields no dial, and "LEFT" is read but clashes with
// "left" because names ignore case.
TEST(CombinationSetLoad, ReadsGoodEntriesAndSkipsBadOnes) {
  DataRoot root;
  root.Write("minigames/safe.lua", R"(Combinations = {
    { Name = "left", Positions = 10, StartIdx = 4, Combination = { 3, "x", 7 } },
    { Positions = 12, Combination = { 1 } },
    { Name = "short", Positions = 1, Combination = { 0 } },
    { Name = "empty", Positions = 10, Combination = {} },
    { Name = "nodigits", Positions = 10, Combination = "123" },
    "not a table",
    { Name = "LEFT", Positions = 10, Combination = { 1 } },
  })");
  LogCapture log;
  CombinationSet set;
  ASSERT_TRUE(set.Load("minigames/safe.lua"));
  ASSERT_EQ(set.GetCount(), 2);

  const num::Combination* left = set.Find("left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->GetPositions(), 10);
  EXPECT_EQ(left->GetLength(), 2);  // the string digit is skipped
  EXPECT_EQ(left->GetDigit(0), 3);
  EXPECT_EQ(left->GetDigit(1), 7);
  EXPECT_EQ(left->GetPosition(), 4);
  EXPECT_EQ(left->GetIndex(), 0);

  const num::Combination* unnamed = set.GetAt(1);
  ASSERT_TRUE(unnamed);
  // The number after the prefix is left open, since it depends on the unnamed dials made earlier
  // in the process.
  EXPECT_EQ(unnamed->GetName().rfind("combination_item_", 0), 0u);
  EXPECT_EQ(unnamed->GetPositions(), 12);

  // Log messages count entries from 1, as Lua does, whereas GetAt and GetIndex count from 0.
  EXPECT_TRUE(log.Contains("Read combination index 1 with 10 positions and 2 elements", MSG_COMMENT));
  for (int i : {3, 4, 5})
    EXPECT_TRUE(log.Contains("Could not read combination index " + std::to_string(i) + " !!", MSG_WARNING)) << i;
  EXPECT_TRUE(log.Contains("Error creating combination index 7 !!", MSG_WARNING));
}

// A missing file is logged as an error; a script without the table, or with no usable entry, only
// as a warning. In none.lua the single entry has 0 positions, so the table is found but the set
// stays empty.
TEST(CombinationSetLoad, FailuresGiveFalse) {
  DataRoot root;
  root.Write("minigames/none.lua", "Combinations = { { Name = 'a', Positions = 0, Combination = { 1 } } }");
  root.Write("minigames/header.lua", "Dials = {}");
  struct Case {
    const char* file;
    std::string message;
    int level;
  };
  const Case cases[] = {
      {"minigames/missing.lua", "Could not load combination set from file minigames/missing.lua !!", MSG_ERROR},
      {"minigames/header.lua", "Could not find table header 'Combinations' from file minigames/header.lua !!",
       MSG_WARNING},
      {"minigames/none.lua", "No combinations loaded from file minigames/none.lua !!", MSG_WARNING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Made anew for each case, so that a message from an earlier file cannot satisfy this one.
    LogCapture log;
    CombinationSet set;
    EXPECT_FALSE(set.Load(c.file));
    EXPECT_EQ(set.GetCount(), 0);
    EXPECT_TRUE(log.Contains(c.message, c.level));
  }
}

TEST(CombinationSetLoad, ReleasesTheCachedScript) {
  LogCapture log;
  DataRoot root;
  root.Write("minigames/lock.lua", "Combinations = { { Name = 'a', Positions = 5, Combination = { 1, 2 } } }");
  script::StateCache& cache = script::StateCache::Instance();
  cache.Enable();
  CombinationSet set;
  ASSERT_TRUE(set.Load("minigames/lock.lua"));
  const script::StateCache::LuaStateCache* entry = cache.Find("minigames/lock.lua");
  ASSERT_TRUE(entry);
  // The script stays cached after its one use, but Load has given its reference back.
  EXPECT_EQ(entry->references, 0);
  EXPECT_EQ(entry->uses, 1);
  // The cache is a process-wide singleton, so it is emptied and switched off for the tests that
  // follow.
  cache.ClearAndDisable();
}

}  // namespace
