/*
 * Feeds keywords, counters and timers to an Achievements object and checks which triggers fire,
 * what they unlock and which toasts are queued. The two tables come from a test data root, and
 * progress belongs to the selected profile of a store in a temporary folder. Changes to keywords
 * and counters are evaluated inside the call that makes them, while timers move only in Tick. The
 * later tests save the stores, compare the bytes with blocks built by hand, and load such blocks
 * back, damaged ones included.
 */
#include "gameflow/achievements.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_io.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "res/game_rms_test_util.h"
#include "res/keywords.h"
#include "res/vfs.h"

namespace {

using testing_util::DataRoot;
using testing_util::LogCapture;
using testing_util::TempDir;
using testing_util::TestStore;

// Writes the lowest byte first whatever the machine's own byte order is, so 0x6B776401 becomes the
// bytes 01 64 77 6B.
std::string Le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

// One keyword entry as a keyword block holds it.
std::string KeywordEntry(const std::string& name, int32_t value) {
  // The name is padded with zeros to 250 bytes, followed by four bytes of value and one zero byte,
  // 255 in all. The name must not be longer than 250 characters, because the subtraction is
  // unsigned and would wrap.
  return name + std::string(250 - name.size(), '\0') + Le32(static_cast<uint32_t>(value)) + std::string(1, '\0');
}

// Frames the entries with a start tag, their count and an end tag. The count is taken as given, so
// the caller must keep it equal to the number of entries. An empty block is 12 bytes long, and one
// with a single entry 267.
std::string KeywordBlock(const std::string& entries, uint32_t count) {
  return Le32(0x6B776401) + Le32(count) + entries + Le32(0x075DB389);
}

// The order matters, as running numbers follow it from 0 and "chain" must get 3. The last entry
// repeats a name on purpose and must be dropped. "secret", "chain" and "collector" give no
// priority, so they take the default.
const char* const kAchievements = R"(
Achievements = {
  { Name = "first_steps", Header = "ACH_FIRST", Body = "ACH_FIRST_BODY", Icon = "ach_first", Priority = 1 },
  { Name = "collector", Header = "ACH_COLLECT", Body = "ACH_COLLECT_BODY", Icon = "ach_collect", Levels = 2 },
  { Name = "secret", Header = "ACH_SECRET", Hidden = true },
  { Name = "chain", Header = "ACH_CHAIN" },
  { Name = "first_steps", Header = "DUPLICATE" },
}
)";

// The triggers form a chain: entered_house unlocks first_steps, that unlocks "chain", and its
// keyword "chained" unlocks "secret". The names speedy, patient and loop are not in the
// achievement table, so their unlocks go to the unlisted store. Tests address entries by position,
// so new ones belong at the end.
const char* const kTriggers = R"(
AchievementTriggers = {
  { Name = "first_steps", KeywordsInc = "entered_house", TriggerIncCounter = "stars" },
  { Name = "collector", CounterAbove = "coins[10]" },
  { Name = "collector[2]", CounterAbove = "coins[20]" },
  { Name = "chain", Achievement = "first_steps[3]", TriggerSetKeyword = "chained" },
  { Name = "secret", KeywordsInc = "chained", KeywordsEx = "spoiled" },
  { Name = "speedy", TimerBelow = "level_timer[5]" },
  { Name = "patient", TimerAbove = "wait[2]" },
  { Name = "loop[2]", KeywordsInc = "spin", TriggerSetKeyword = "spin" },
}
)";

// Gives each test fresh tables, one selected profile and an Achievements object with nothing
// recorded.
class AchievementsTest : public ::testing::Test {
 protected:
  AchievementsTest() {
    root.Write("infos/achievements.lua", kAchievements);
    root.Write("infos/achievementtriggers.lua", kTriggers);
    // The tables are shared by the whole process. Dropping them after the files are written makes
    // the next Instance() read these files and not keep what an earlier test loaded.
    AchievementData::Release();
    AchievementTriggerData::Release();
    store.Load();
    // Progress is kept per profile, so one must exist before a test records anything.
    store.AddProfile("one", "", "");
    // No toast popup panel in these tests: toasts stay queued.
    ach.toastsEnabled = true;
  }
  ~AchievementsTest() override {
    // Drops the tables again so that the next test in the process does not start with these
    // entries.
    AchievementData::Release();
    AchievementTriggerData::Release();
  }

  // The entry belongs to the shared table, so the pointer must not be used after the table is
  // released.
  AchievementInfo* Info(const char* name) { return AchievementData::Instance().Find(name); }

  DataRoot root;
  TempDir dir;
  // Built from the folder's path, so the folder has to be declared above it. Members are destroyed
  // in reverse order, which keeps the folder until the store is gone.
  TestStore store{dir.Path()};
  Achievements ach;
};

TEST_F(AchievementsTest, TablesReadNamesLevelsAndRunningNumbers) {
  // Must exist before the first Instance() call, since reading the table is what logs the
  // duplicate.
  LogCapture log;
  AchievementData& table = AchievementData::Instance();
  ASSERT_EQ(table.Count(), 4);
  EXPECT_TRUE(log.Contains("Duplicate named set entry: first_steps"));
  // The lookup ignores case, and the header shows that the repeated entry did not overwrite the
  // first.
  EXPECT_EQ(Info("FIRST_STEPS")->header, "ACH_FIRST") << "the first entry of a name wins";
  EXPECT_EQ(Info("collector")->levels, 2);
  EXPECT_EQ(Info("secret")->priority, -1);
  EXPECT_EQ(Info("chain")->id, 3);
  EXPECT_EQ(table.FindById(3), Info("chain"));

  AchievementTriggerData& triggers = AchievementTriggerData::Instance();
  ASSERT_EQ(triggers.Count(), 8) << "several triggers may name one achievement";
  EXPECT_EQ(triggers.GetAt(1)->level, 1);
  // The name "collector[2]" is split on reading into the plain name and level 2. A name without
  // brackets means level 1, as the trigger before it shows.
  EXPECT_EQ(triggers.GetAt(2)->name, "collector");
  EXPECT_EQ(triggers.GetAt(2)->level, 2);
  ASSERT_EQ(triggers.GetAt(1)->counterAbove.size(), 1u);
  EXPECT_EQ(triggers.GetAt(1)->counterAbove[0].count, 10);
}

// One SetKeyword call runs the whole chain without a Tick. entered_house unlocks first_steps and
// raises stars to 1, first_steps unlocks "chain", and "chained" then unlocks "secret", which makes
// three unlock events.
TEST_F(AchievementsTest, KeywordFiresTriggerAndItsEffectsCascade) {
  int unlocked = 0;
  ach.OnUnlocked.Subscribe(&unlocked, [](AchievementInfo*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  ach.SetKeyword("entered_house");
  EXPECT_TRUE(ach.IsUnlocked("first_steps", 1));
  EXPECT_EQ(ach.GetCounter("stars"), 1) << "the trigger's own counter effect";
  // "chain" asks first_steps at its own level (1): the number in brackets is not used.
  EXPECT_TRUE(ach.IsUnlocked("chain", 1));
  EXPECT_TRUE(ach.IsKeywordSet("chained"));
  EXPECT_TRUE(ach.IsUnlocked("secret", 1)) << "chain's keyword unlocks the hidden one";
  EXPECT_EQ(unlocked, 3);
  // Setting the keyword again fires nothing: every trigger is done.
  ach.SetKeyword("entered_house");
  EXPECT_EQ(ach.GetCounter("stars"), 1);
  EXPECT_EQ(unlocked, 3);
}

// The excluded keyword is set first, so "secret" has its required keyword but stays blocked.
// Clearing "spoiled" must evaluate the trigger again, because no other change would.
TEST_F(AchievementsTest, ExcludedKeywordBlocksTrigger) {
  ach.SetKeyword("spoiled");
  ach.SetKeyword("chained");
  EXPECT_FALSE(ach.IsUnlocked("secret", 1));
  ach.ClearKeyword("spoiled");
  EXPECT_TRUE(ach.IsUnlocked("secret", 1)) << "clearing an excluded keyword evaluates its triggers";
  // A leading exclamation mark turns the question round: it holds while the keyword is not set.
  EXPECT_TRUE(ach.IsKeywordSet("!spoiled"));
}

TEST_F(AchievementsTest, CounterLevelsReplaceAndNeverRefire) {
  ach.SetCounter("coins", 9);
  EXPECT_FALSE(ach.IsUnlocked("collector", 1));
  // Raises coins from 9 to exactly 10. The condition coins[10] is met at the target itself, not
  // only beyond it.
  ach.IncCounter("coins");
  EXPECT_TRUE(ach.IsUnlocked("collector", 1));
  EXPECT_FALSE(ach.IsUnlocked("collector", 2));
  // 25 passes the second target of 20. The store keeps one value for each name, so level 2 takes
  // the place of level 1.
  ach.SetCounter("coins", 25);
  EXPECT_TRUE(ach.IsUnlocked("collector", 2)) << "the level-2 trigger replaces the stored level";
  EXPECT_EQ(ach.GetStore(Achievements::kUnlocked).GetValue("collector", true, false), 2);
  // The size is kept so that a repeated unlock at 30 coins would show up as an extra toast.
  const size_t queued = ach.GetToastQueue().size();
  ach.SetCounter("coins", 30);
  EXPECT_EQ(ach.GetToastQueue().size(), queued) << "done triggers are not fired again";
  // Counters stay at 0 or above.
  ach.SetCounter("lives", 0);
  // A decrement at 0 has no effect, so a counter cannot become negative this way.
  ach.DecCounter("lives");
  EXPECT_EQ(ach.GetCounter("lives"), 0);
}

TEST_F(AchievementsTest, TimersStartPauseAndCompare) {
  // A timer that was never started reads 0, yet it must not count as below 5. Otherwise a
  // TimerBelow trigger such as "speedy" could be met before its timer had started.
  EXPECT_FALSE(ach.IsTimerBelow("level_timer", 5)) << "a timer never started is not below";
  ach.StartTimer("level_timer", false);
  EXPECT_EQ(ach.GetTimer("level_timer"), 1.0f) << "a running timer starts at 1";
  EXPECT_TRUE(ach.IsTimerBelow("level_timer", 5));
  // One and a half seconds move the timer by one whole second, from 1 to 2. The rest is carried
  // over.
  ach.Tick(1.5f);
  EXPECT_EQ(ach.GetTimer("level_timer"), 2.0f);
  ach.StartTimer("level_timer", false);
  EXPECT_EQ(ach.GetTimer("level_timer"), 2.0f) << "a running timer is left alone";
  ach.PauseTimer("level_timer", false);
  EXPECT_EQ(ach.GetTimer("level_timer"), 2.0f) << "a paused timer keeps its value";
  // A paused timer still answers comparisons with the value it stopped at.
  EXPECT_TRUE(ach.IsTimerBelow("level_timer", 5));
  ach.Tick(1.5f);
  EXPECT_EQ(ach.GetTimer("level_timer"), 2.0f) << "a paused timer does not run";
  ach.StartTimer("level_timer", false);
  EXPECT_EQ(ach.GetTimer("level_timer"), 2.0f) << "resumes from its paused value";
  ach.PauseTimer("level_timer", false);
  // The second argument decides what happens to the paused value 2: false would resume from it,
  // true throws it away and begins at 1.
  ach.StartTimer("level_timer", true);
  EXPECT_EQ(ach.GetTimer("level_timer"), 1.0f) << "a restart begins at 1";
  // With true, pausing removes the timer instead of keeping its value, so it reads 0 like one
  // never started.
  ach.PauseTimer("level_timer", true);
  EXPECT_EQ(ach.GetTimer("level_timer"), 0.0f) << "a dropped timer is gone";
}

// Traces the carried time. The timer starts at 1; 2.5 seconds bring it to 2 with 1.5 left, an
// empty frame to 3 with 0.5 left, 0.4 more make 0.9 and change nothing, and 0.2 more make 1.1 and
// bring it to 4.
TEST_F(AchievementsTest, SecondsAdvanceOncePerFrameAndFireTimerTriggers) {
  ach.StartTimer("wait", false);
  ach.Tick(2.5f);
  EXPECT_EQ(ach.GetTimer("wait"), 2.0f) << "at most one second per frame";
  // The timer stands at 2 and the trigger asks for wait[2], so reaching the number is not enough.
  // It fires when the timer reads 3, unlike a counter condition, which is met at its target.
  EXPECT_FALSE(ach.IsUnlocked("patient", 1));
  ach.Tick(0.0f);
  EXPECT_EQ(ach.GetTimer("wait"), 3.0f) << "the next frame catches up";
  EXPECT_TRUE(ach.IsUnlocked("patient", 1)) << "an unlisted name is recorded as such";
  EXPECT_EQ(ach.GetStore(Achievements::kUnlisted).GetValue("patient", false, true), 0)
      << "unlisted unlocks stay with the profile while unlocks are per profile";
  ach.Tick(0.4f);
  EXPECT_EQ(ach.GetTimer("wait"), 3.0f) << "the half second left waits for later frames";
  ach.Tick(0.2f);
  EXPECT_EQ(ach.GetTimer("wait"), 4.0f);
}

TEST_F(AchievementsTest, TriggerSatisfyingItselfAgainIsGuarded) {
  LogCapture log;
  // "loop[2]" is never done (an unlisted unlock has value 1) and its effect
  // sets the keyword that concerns it.
  ach.SetKeyword("spin");
  EXPECT_EQ(ach.GetGuardedCount(), 1);
  EXPECT_TRUE(log.Contains("loop", MSG_WARNING));
  EXPECT_TRUE(ach.IsUnlocked("loop", 1));
  EXPECT_FALSE(ach.IsUnlocked("loop", 2));
  // Each outside change lets the trigger run once and stops one repeat, so the count goes from 1
  // to 2.
  ach.SetKeyword("spin");
  EXPECT_EQ(ach.GetGuardedCount(), 2) << "evaluated once per change";
}

// The toast to show next sits at the back of the queue. After unlocking chain (-1), first_steps
// (1) and secret (-1) the queue is chain, secret, first_steps. No Tick is called, because without
// a popup panel it would turn toasts off.
TEST_F(AchievementsTest, ToastsShowHighestPriorityFirstAndNewestAmongEquals) {
  AchievementInfo* chain = Info("chain");
  AchievementInfo* secret = Info("secret");
  AchievementInfo* first = Info("first_steps");
  ach.Unlock(chain, 1);
  ach.Unlock(first, 1);
  ach.Unlock(secret, 1);
  ASSERT_EQ(ach.GetToastQueue().size(), 3u);
  EXPECT_EQ(ach.GetToastQueue().back(), first) << "priority 1 above -1";
  EXPECT_EQ(ach.GetToastQueue()[1], secret) << "among equals the newest shows first";
  // The null answer takes nothing off the queue, which still holds three entries below.
  EXPECT_EQ(ach.ShowNextToast(), nullptr) << "no toast popup";
  ach.toastsEnabled = false;
  ach.Unlock(Info("collector"), 1);
  EXPECT_EQ(ach.GetToastQueue().size(), 3u) << "toasts off: nothing queued, the level still stored";
  EXPECT_TRUE(ach.IsUnlocked("collector", 1));
}

// While disabled, keyword, counter and timer changes are dropped and not put off, so entered_house
// is still unset after enabling again. A direct Unlock is the exception and stores its level.
TEST_F(AchievementsTest, DisabledAnswersNothingButStillRecordsUnlocks) {
  ach.disabled = true;
  ach.SetKeyword("entered_house");
  ach.SetCounter("coins", 50);
  ach.StartTimer("wait", false);
  EXPECT_FALSE(ach.IsKeywordSet("entered_house"));
  EXPECT_EQ(ach.GetCounter("coins"), 0);
  EXPECT_EQ(ach.GetTimer("wait"), 0.0f);
  ach.Unlock(Info("chain"), 1);
  ach.disabled = false;
  EXPECT_TRUE(ach.IsUnlocked("chain", 1));
  EXPECT_FALSE(ach.IsKeywordSet("entered_house"));
}

TEST_F(AchievementsTest, ProfilesKeepTheirOwnProgress) {
  ach.SetCounter("coins", 12);
  // Adding a profile also selects it, so the reads below see the empty progress of the second one.
  store.AddProfile("two", "", "");
  EXPECT_EQ(ach.GetCounter("coins"), 0);
  EXPECT_FALSE(ach.IsUnlocked("collector", 1));
  store.SelectProfile(0);
  EXPECT_TRUE(ach.IsUnlocked("collector", 1));
  // Puts a toast in the queue, so that the empty queue after the removal proves something.
  ach.Unlock(Info("chain"), 1);
  // Later profiles move down one slot. Slot 0 now holds the untouched progress of the second
  // profile, and toasts queued for the old one are discarded.
  ach.RemoveProfile(0);
  EXPECT_TRUE(ach.GetToastQueue().empty());
  EXPECT_FALSE(ach.IsUnlocked("collector", 1)) << "the second profile moved down into slot 0";

  // From here on values go to the global sets instead of a profile's, and the direct look into the
  // counter store confirms where the 3 went.
  ach.SetProfileStorage(false);
  ach.SetCounter("coins", 3);
  EXPECT_EQ(ach.GetStore(Achievements::kCounters).GetValue("coins", false, true), 3);
  ach.ResetAll();
  EXPECT_EQ(ach.GetCounter("coins"), 0);
}

// Forcing meets the keyword and counter conditions at once, and "chain" follows from first_steps.
// Timer conditions are only prepared, so "patient" stays locked until Tick has counted a full
// second.
TEST_F(AchievementsTest, ForceTriggersUnlocksEveryReachableAchievement) {
  ach.ForceTriggers();
  for (const char* name : {"first_steps", "collector", "chain"}) EXPECT_TRUE(ach.IsUnlocked(name, 1)) << name;
  EXPECT_TRUE(ach.IsUnlocked("collector", 2));
  EXPECT_FALSE(ach.IsUnlocked("patient", 1));
  ach.Tick(1.01f);
  EXPECT_TRUE(ach.IsUnlocked("patient", 1)) << "forced timers fire on their next second";
  EXPECT_TRUE(ach.IsUnlocked("speedy", 1));
}

// ------------------------------------------------------------------ block

class AchievementBlockTest : public AchievementsTest {
 protected:
  // Puts exactly one entry into each of the six stores. No trigger asks for these names, so no
  // effect adds a further entry and every expected block can have a count of 1. Pausing "p" moves
  // it from the running timers to the paused ones.
  void Fill() {
    ach.SetKeyword("k");
    ach.SetCounter("c", 7);
    ach.StartTimer("t", false);
    ach.StartTimer("p", false);
    ach.PauseTimer("p", false);
    ach.Unlock(Info("chain"), 2);
    ach.UnlockUnlisted("u");
  }
  static std::string Bytes(util::MemoryFile& file) {
    // The size is taken first and the position set back to the start, since after saving it stands
    // at the end and a read would find nothing.
    std::string bytes(file.GetSize(), '\0');
    file.SetPos(0);
    file.Read(bytes.data(), file.GetSize());
    return bytes;
  }
};

// Fixes the saved layout byte by byte: a tag, then keywords, counters, running timers, unlocks,
// unlisted unlocks and paused timers, then an end tag. With one entry in each block that is 4 + 6
// * 267 + 4 = 1610 bytes. A change here would make existing saves unreadable.
TEST_F(AchievementBlockTest, ProfileBlockGoldenBytes) {
  Fill();
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(ach.SaveProfile(file, 0));
  const std::string expected = std::string("\x01\x68\x63\x61", 4) + KeywordBlock(KeywordEntry("k", 1), 1) +
                               KeywordBlock(KeywordEntry("c", 7), 1) + KeywordBlock(KeywordEntry("t", 1), 1) +
                               KeywordBlock(KeywordEntry("chain", 2), 1) + KeywordBlock(KeywordEntry("u", 1), 1) +
                               KeywordBlock(KeywordEntry("p", 1), 1) + std::string("\x3C\x77\x56\x01", 4);
  EXPECT_EQ(Bytes(file), expected);

  // Loaded from the hand-built bytes into a second object, so the reader is checked on its own and
  // not only against what the writer produced.
  Achievements other;
  vfs::FileBuffer buffer;
  buffer.AssignCopy(expected.data(), static_cast<uint32_t>(expected.size()));
  ASSERT_TRUE(other.LoadProfile(buffer, 0));
  EXPECT_EQ(other.GetCounter("c"), 7);
  EXPECT_TRUE(other.IsUnlocked("chain", 2));
  EXPECT_TRUE(other.IsUnlocked("u", 1));
  EXPECT_EQ(other.GetTimer("p"), 1.0f);
  EXPECT_TRUE(other.IsTimerBelow("p", 2)) << "the paused timer came back paused";
}

TEST_F(AchievementBlockTest, GlobalBlockGoldenBytesAndVersionZero) {
  // Must come before Fill, or the values would land in the profile's sets and the global block
  // would not hold them.
  ach.SetProfileStorage(false);
  Fill();
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(ach.Save(file));
  // The chunked store writes only the global sets in the global block.
  const std::string v1 = std::string("\x01\x68\x63\x61", 4) + KeywordBlock(KeywordEntry("k", 1), 1) +
                         KeywordBlock(KeywordEntry("c", 7), 1) + KeywordBlock(KeywordEntry("t", 1), 1) +
                         KeywordBlock(KeywordEntry("chain", 2), 1) + KeywordBlock(KeywordEntry("u", 1), 1) +
                         KeywordBlock(KeywordEntry("p", 1), 1) + std::string("\x3C\x77\x56\x01", 4);
  EXPECT_EQ(Bytes(file), v1);

  // Version 0 has no paused-timer block.
  const std::string v0 = std::string("\x00\x68\x63\x61", 4) + KeywordBlock(KeywordEntry("k", 1), 1) +
                         KeywordBlock(KeywordEntry("c", 7), 1) + KeywordBlock(KeywordEntry("t", 4), 1) +
                         KeywordBlock("", 0) + KeywordBlock("", 0) + std::string("\x3C\x77\x56\x01", 4);
  Achievements old;
  old.SetProfileStorage(false);
  vfs::FileBuffer buffer;
  buffer.AssignCopy(v0.data(), static_cast<uint32_t>(v0.size()));
  ASSERT_TRUE(old.Load(buffer));
  EXPECT_EQ(old.GetTimer("t"), 4.0f);
  // The whole buffer is used up, so the reader did not look for a sixth block in version 0 and the
  // data after it would still line up.
  EXPECT_EQ(res::BytesLeft(buffer), 0u);
}

TEST_F(AchievementBlockTest, DamagedBlocksAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Six empty blocks, 72 bytes, as version 1 needs them. The body is valid, so each case fails
  // only through the one thing changed around it.
  const std::string body = KeywordBlock("", 0) + KeywordBlock("", 0) + KeywordBlock("", 0) + KeywordBlock("", 0) +
                           KeywordBlock("", 0) + KeywordBlock("", 0);
  // The first byte of the tag is the version, and the other three must match as they are. The last
  // case keeps 10 bytes of the body: a start tag, a count and half of an end tag.
  const Case cases[] = {
      {"short tag", std::string("\x01\x68", 2)},
      {"wrong tag", std::string("\x01\x68\x63\x62", 4) + body + std::string("\x3C\x77\x56\x01", 4)},
      {"version 2", std::string("\x02\x68\x63\x61", 4) + body + std::string("\x3C\x77\x56\x01", 4)},
      {"wrong end tag", std::string("\x01\x68\x63\x61", 4) + body + std::string("\x3D\x77\x56\x01", 4)},
      {"cut inside a store", std::string("\x01\x68\x63\x61", 4) + body.substr(0, 10)},
  };
  for (const Case& c : cases) {
    // A new object for each case, so nothing a refused load left behind can reach the next one.
    Achievements other;
    vfs::FileBuffer buffer;
    buffer.AssignCopy(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
    EXPECT_FALSE(other.LoadProfile(buffer, 0)) << c.what;
    if (std::string(c.what) == "short tag") {
      EXPECT_EQ(res::BytesLeft(buffer), 0u) << "moved to the end";
    }
  }
  // A good empty block.
  Achievements other;
  // The same body between correct tags must load, which shows that the refusals above come from
  // the damage and not from the empty stores.
  const std::string good = std::string("\x01\x68\x63\x61", 4) + body + std::string("\x3C\x77\x56\x01", 4);
  vfs::FileBuffer buffer;
  buffer.AssignCopy(good.data(), static_cast<uint32_t>(good.size()));
  EXPECT_TRUE(other.LoadProfile(buffer, 0));
}

TEST_F(AchievementBlockTest, DumpListsEveryStoreUnderItsTitle) {
  // Runs before the log is captured, so the lines checked below can only come from the dump.
  Fill();
  LogCapture log;
  ach.DumpToLog();
  EXPECT_TRUE(log.Contains("ACHIEVEMENT INACTIVE TIMERS", MSG_COMMENT));
  EXPECT_TRUE(log.Contains("HIDDEN ACHIEVEMENTS TRIGGERED", MSG_COMMENT));
  EXPECT_TRUE(log.Contains(std::string(75, '='), MSG_COMMENT));
}

}  // namespace
