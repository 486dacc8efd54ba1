// The engine's checkpoints: the table, progress questions, reaching
// checkpoints (directly, by events, deferred), the profile slots, the
// progress report and the saved block in both forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_io.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "dialog/checkpoint.h"
#include "res/vfs.h"

namespace checkpoint_test {

using checkpoint::CheckpointData;
using checkpoint::CheckpointInfo;
using checkpoint::CheckpointManager;

// Stands in for a game's manager: the profile slot in use comes from a plain field, so a test
// moves to another slot by assigning it, and the names given to OnReached are kept in call order.
class Manager : public CheckpointManager {
 public:
  int profile = 0;
  std::vector<std::string> reached;
  int CurrentProfileIndex() const override { return profile; }
  void OnReached(CheckpointInfo* c) override { reached.push_back(c->Name); }
};

// The extra text goes into the Lua row unescaped, so string values bring their own quotes: an
// extra of SubGroup = "s" is appended after the group, behind a comma.
std::string Row(const std::string& name, const std::string& group, const std::string& extra = "") {
  return "{ Name = \"" + name + "\", Group = \"" + group + "\"" + (extra.empty() ? "" : ", " + extra) + " },\n";
}

class CheckpointTest : public ::testing::Test {
 protected:
  // The table is one shared instance that outlives a single test, so it is dropped both before and
  // after to keep rows from leaking into the next one.
  void SetUp() override { CheckpointData::Destroy(); }
  void TearDown() override { CheckpointData::Destroy(); }

  // Replaces the whole table. The manager hands out pointers to table entries, so it is unbuilt
  // while the old table still exists; the new file has to be written before Instance() is asked
  // for again. Pointers from an earlier Get() do not survive this call.
  void Table(const std::string& rows) {
    root_.Write("infos/checkpoints.lua", "Checkpoints = {\n" + rows + "}\n");
    manager_.Unbuild();
    CheckpointData::Destroy();
    CheckpointData::Instance();
    manager_.Refresh(true);
  }
  CheckpointInfo* Get(const std::string& name) { return CheckpointData::Instance().Find(name); }
  // A checkpoint can be triggered once per profile, so reaching the same name twice in one slot
  // fails here. The ASSERT leaves this helper only; the calling test runs on.
  void Reach(const std::string& name) { ASSERT_TRUE(manager_.TriggerByName(name, false)) << name; }

  // Returns the saved block of one slot as raw bytes. After saving, the file position stands
  // behind the data, so it is set back to 0 before reading.
  std::vector<uint8_t> SaveProfile(int slot) {
    util::MemoryFile file;
    file.Open();
    // EXPECT and not ASSERT, because a gtest ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(manager_.SaveProfile(file, slot));
    const uint32_t size = file.GetSize();
    std::vector<uint8_t> bytes(size);
    file.SetPos(0);
    file.Read(bytes.data(), size);
    return bytes;
  }
  std::vector<uint8_t> SaveAll() {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(manager_.SaveAllProfiles(file));
    const uint32_t size = file.GetSize();
    std::vector<uint8_t> bytes(size);
    file.SetPos(0);
    file.Read(bytes.data(), size);
    return bytes;
  }
  static void Buffer(vfs::FileBuffer& buffer, const std::vector<uint8_t>& bytes) {
    buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
  }

  // Declared before the manager, so the folder with the table file is destroyed after it.
  testing_util::DataRoot root_;
  Manager manager_;
};

TEST_F(CheckpointTest, TheTableGroupsInOrderAndRefusesRepeatsAndRowsWithoutNameOrGroup) {
  testing_util::LogCapture log;
  // Five rows go in and three stay: the row with no group and the second "a" are refused. The
  // indices close up over the gaps, so "c", the fifth row, gets index 2.
  Table(Row("a", "one") + Row("b", "two", "SubGroup = \"s\"") + "{ Name = \"x\" },\n" + Row("a", "two") +
        Row("c", "one", "IsOptional = 1"));
  CheckpointData& table = CheckpointData::Instance();
  ASSERT_EQ(table.GetCheckpointCount(), 3);
  EXPECT_EQ(table.GetCheckpointAt(2)->Name, "c");
  EXPECT_EQ(Get("c")->index, 2);
  // "c" is third in the table but second in its group "one"; the two indices count separately.
  EXPECT_EQ(Get("c")->indexInGroup, 1);
  EXPECT_TRUE(Get("c")->IsOptional);
  ASSERT_EQ(table.GetGroups().size(), 2u);
  EXPECT_EQ(table.GetGroups()[1]->position, 1);
  // Group names are found regardless of case. A count of 1 shows that the refused second "a" was
  // not added to "two" either.
  EXPECT_EQ(table.FindGroup("TWO")->checkpoints.size(), 1u);
  EXPECT_TRUE(Get("b")->hasSubGroup);
  EXPECT_EQ(Get("A")->Group, "one");
}

TEST_F(CheckpointTest, RefreshFollowsTheUnbrokenRunWhereOptionalOnesDoNotBreakItAndMilestonesRestartIt) {
  struct Case {
    const char* optionalA;
    const char* reached;
    const char* current;
    const char* last;
  } cases[] = {
      {"IsOptional = true", "b", "b", "b"},
      {"IsOptional = false", "b", "", "b"},
  };
  // Only the flag of "a" differs. With "a" optional the run passes over it to "b"; with "a"
  // required the run ends before it starts, yet "b" is still the last one reached.
  for (const Case& c : cases) {
    // Without the reset, "b" would still be reached from the round before and Reach would fail.
    manager_.ResetProfiles();
    Table(Row("a", "g", c.optionalA) + Row("b", "g") + Row("c", "g"));
    Reach(c.reached);
    // No current checkpoint is a null pointer, compared here as an empty name.
    EXPECT_EQ(manager_.GetCurrent() ? manager_.GetCurrent()->Name : "", c.current);
    EXPECT_EQ(manager_.GetLastReached()->Name, c.last);
  }
  manager_.ResetProfiles();
  // "a" and "b" are required and unreached, but the milestone starts a new run at itself. The
  // skipped two are not counted as reached: the count is 1 of 4.
  Table(Row("a", "g") + Row("b", "g") + Row("m", "g", "IsMilestone = true") + Row("d", "g"));
  Reach("m");
  EXPECT_EQ(manager_.GetCurrent()->Name, "m");
  EXPECT_EQ(manager_.GetReachedCount(), 1);
  EXPECT_EQ(manager_.GetEnabledCount(), 4);
}

TEST_F(CheckpointTest, CheckIsTheNextOneStrictOrBehindOptionalOnesOnly) {
  Table(Row("a", "g") + Row("b", "g") + Row("o", "g", "IsOptional = true") + Row("c", "g") + Row("d", "h"));
  // The last argument asks for the strict form, where the checkpoint must directly follow the
  // reached ones. Without it, unreached optional ones may lie between.
  EXPECT_TRUE(manager_.CheckByName("a", false, true));
  EXPECT_FALSE(manager_.CheckByName("b", false, false));
  Reach("a");
  EXPECT_TRUE(manager_.CheckByName("b", false, true));
  Reach("b");
  EXPECT_TRUE(manager_.CheckByName("o", false, true));
  // "o" lies between "b" and "c": that fails the strict question and passes the loose one. "d"
  // fails even the loose one, since the required "c" is still open.
  EXPECT_FALSE(manager_.CheckByName("c", false, true));
  EXPECT_TRUE(manager_.CheckByName("c", false, false));
  EXPECT_FALSE(manager_.CheckByName("d", false, false));
  Reach("o");
  Reach("c");
  // The order runs on across groups, so "d" in "h" follows "c" in "g". Setting the second argument
  // turns the same question to false.
  EXPECT_TRUE(manager_.CheckByName("d", false, true));
  EXPECT_FALSE(manager_.CheckByName("d", true, true));
  EXPECT_FALSE(manager_.CheckByName("unknown", false, false));
}

TEST_F(CheckpointTest, ReachedAvailableAndGroupQuestions) {
  Table(Row("a", "g") + Row("o", "g", "IsOptional = true") + Row("m", "g", "IsMilestone = true") + Row("z", "h"));
  EXPECT_TRUE(manager_.IsAvailableByName("a", true, false));
  EXPECT_FALSE(manager_.IsAvailableByName("m", false, false));
  Reach("a");
  EXPECT_TRUE(manager_.IsAvailableByName("o", true, false));
  EXPECT_FALSE(manager_.IsAvailableByName("m", true, false));
  // Just the optional "o" separates "a" from "m", so "m" is open to the loose question and closed
  // to the strict one.
  EXPECT_TRUE(manager_.IsAvailableByName("m", false, false));
  EXPECT_FALSE(manager_.IsGroupComplete("g"));
  EXPECT_FALSE(manager_.IsReached("o", true, true));
  Reach("m");
  // An unreached optional checkpoint does not keep a group from being complete.
  EXPECT_TRUE(manager_.IsGroupComplete("g"));
  EXPECT_FALSE(manager_.IsReached("o", false, false));
  // "o" was never triggered, so the plain question says no; with both flags set it counts as
  // reached once "m" behind it is.
  EXPECT_TRUE(manager_.IsReached("o", true, true));
  // The last flag chooses between one reached name being enough and all being required. An empty
  // list is not reached.
  EXPECT_TRUE(manager_.IsReachedList({"a", "o"}, false, false, false));
  EXPECT_FALSE(manager_.IsReachedList({"a", "o"}, false, false, true));
  EXPECT_FALSE(manager_.IsReachedList({}, false, false, false));
  EXPECT_TRUE(manager_.IsInGroup("z", "H"));
  EXPECT_FALSE(manager_.IsInGroup("z", "g"));
  EXPECT_FALSE(manager_.IsGroupComplete("nothing"));
}

TEST_F(CheckpointTest, TriggerReachesOnceAndAMilestoneWithExpandReachesItsSubGroupUpToItself) {
  Table(Row("s1", "g", "SubGroup = \"s\"") + Row("s2", "g", "SubGroup = \"s\"") +
        Row("sm", "g", "SubGroup = \"s\", IsMilestone = true") + Row("s4", "g", "SubGroup = \"s\""));
  std::vector<std::string> fired;
  // The lambda captures nothing; the vector travels through the owner pointer and is cast back
  // inside.
  manager_.ReachedEvent().Subscribe(&fired, [](CheckpointInfo* c, void* owner, intptr_t) {
    static_cast<std::vector<std::string>*>(owner)->push_back(c->Name);
  });
  Reach("s2");
  EXPECT_FALSE(manager_.TriggerByName("s2", false));
  // Both lists are emptied so that they hold just what the milestone trigger adds, without the
  // earlier "s2".
  manager_.reached.clear();
  fired.clear();
  EXPECT_TRUE(manager_.TriggerByName("sm", true));
  // "s2" is skipped as already reached, and "s4" stands after the milestone. Subscribers get the
  // milestone for both steps, while OnReached gets each checkpoint's own name.
  EXPECT_EQ(manager_.reached, (std::vector<std::string>{"s1", "sm"}));
  EXPECT_EQ(fired, (std::vector<std::string>{"sm", "sm"}));
  EXPECT_FALSE(manager_.IsReached("s4", false, false));
  EXPECT_EQ(manager_.GetCurrent()->Name, "sm");
}

TEST_F(CheckpointTest, PostedEventsReachOrDeferAndTheQueueReachesOnePerFrameInIndexOrder) {
  Table(Row("a", "g", "Events = \"room[study]\"") + Row("b", "g", "Events = \"room[hall], item[key]\", Delay = 1") +
        Row("c", "g", "Events = \"room[hall]\", Delay = true"));
  checkpoint::CheckpointEventManager& events = checkpoint::CheckpointEventManager::Instance();
  events.Register("room", nullptr, nullptr, true);
  events.Post("room", "study");
  EXPECT_FALSE(manager_.IsReached("a", false, false));  // no manager attached
  events.Attach(&manager_);
  // Event values match regardless of case. "a" has no Delay, so it is reached within Post, without
  // a Tick.
  events.Post("room", "STUDY");
  EXPECT_TRUE(manager_.IsReached("a", false, false));
  // "c" is queued before "b" on purpose: the first Tick still reaches "b", which shows that the
  // index decides and not the order of queueing.
  manager_.Defer(Get("c"));
  events.Post("room", "hall");
  EXPECT_TRUE(manager_.IsDeferred(Get("b")));
  EXPECT_FALSE(manager_.IsReached("b", false, false));
  manager_.Tick();
  EXPECT_TRUE(manager_.IsReached("b", false, false));
  EXPECT_FALSE(manager_.IsReached("c", false, false));
  manager_.Tick();
  EXPECT_TRUE(manager_.IsReached("c", false, false));
  std::vector<CheckpointManager::Pending> pending;
  // "b" also listens for item[key], but it has been reached through the room event, so nothing is
  // left pending for "item".
  EXPECT_EQ(manager_.CollectPending("", "item", pending), 0);
  // The event manager is a shared instance that outlives this fixture, so it must not keep a
  // pointer to the manager.
  events.Attach(nullptr);
}

TEST_F(CheckpointTest, DumpToLogTagsCurrentReachedDeferredAndOpen) {
  Table(Row("a", "one") + Row("b", "one") + Row("c", "two") + Row("d", "two"));
  Reach("a");
  manager_.Defer(Get("c"));
  // Capturing starts after the setup, so the log holds the lines of the dump and not those of
  // loading the table.
  testing_util::LogCapture log;
  manager_.DumpToLog();
  std::vector<std::string> lines;
  for (const auto& l : log.Lines()) lines.push_back(l.text);
  const std::vector<std::string> tail = {"\t[o] one", "\t  [x] a", "\t  [o] b", "\t[o] two", "\t  [d] c", "\t  [o] d"};
  // Walks the expected lines as a subsequence: the index moves on at each match, so other lines
  // may stand between, but the order must hold. It ends at 6 when all were found.
  size_t at = 0;
  for (const std::string& line : lines)
    if (at < tail.size() && line.find(tail[at]) != std::string::npos) ++at;
  EXPECT_EQ(at, tail.size());
  EXPECT_TRUE(log.Contains("\tCheckpoint Info"));
  EXPECT_TRUE(log.Contains("\t" + std::string(51, '=')));
}

TEST_F(CheckpointTest, TheProfileBlockHasItsGoldenBytesAndReadsBackWithTheDeferredQueue) {
  Table(Row("ab", "g") + Row("c", "g"));
  Reach("ab");
  manager_.Defer(Get("c"));
  // Numbers are little-endian, and each name has its length in front, counting the closing zero:
  // "ab" gives 3. A deferred name carries a leading '#', which counts too, so "#c" is also 3.
  const std::vector<uint8_t> golden = {0x74, 0x70, 0x68, 0x63, 0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 0,
                                       3,    0,    0,    0,    '#', 'c', 0, 0x64, 0x67, 0x6B, 0x63};
  EXPECT_EQ(SaveProfile(0), golden);
  manager_.ResetProfiles();
  vfs::FileBuffer buffer;
  Buffer(buffer, golden);
  ASSERT_TRUE(manager_.LoadProfile(buffer, 0));
  // LoadProfile fills the slot; this call brings the manager's progress in line with it before the
  // questions below.
  manager_.RefreshFromProfile();
  EXPECT_TRUE(manager_.IsReached("ab", false, false));
  EXPECT_FALSE(manager_.IsReached("c", false, false));
  EXPECT_TRUE(manager_.IsDeferred(Get("c")));
  manager_.Tick();
  EXPECT_TRUE(manager_.IsReached("c", false, false));
}

TEST_F(CheckpointTest, TheAllProfilesFormKeepsEverySlotAndItsQueue) {
  Table(Row("a", "g") + Row("b", "g"));
  Reach("a");
  // From here on, triggers and deferrals go to slot 3. "a" can be reached in slot 0 and deferred
  // in slot 3 at once, as the slots are independent.
  manager_.profile = 3;
  Reach("b");
  manager_.Defer(Get("a"));
  const std::vector<uint8_t> bytes = SaveAll();
  manager_.ResetProfiles();
  vfs::FileBuffer buffer;
  Buffer(buffer, bytes);
  ASSERT_TRUE(manager_.LoadAllProfiles(buffer));
  // The reader must use up the block to its last byte.
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
  EXPECT_EQ(manager_.GetSlot(0).reached.size(), 1u);
  EXPECT_EQ(manager_.GetSlot(3).reached.size(), 1u);
  EXPECT_EQ(manager_.GetSlot(3).deferred.size(), 1u);
  EXPECT_TRUE(manager_.GetSlot(6).reached.empty());
}

TEST_F(CheckpointTest, DamagedBlocksAreRefused) {
  // 1022 letters and the closing zero are stored with length 1023, one below the length 1024
  // refused further down.
  Table(Row("a", "g") + Row(std::string(1022, 'n'), "g"));
  Reach("a");
  manager_.profile = 1;
  Reach(std::string(1022, 'n'));
  const std::vector<uint8_t> all = SaveAll();
  const std::vector<uint8_t> one = SaveProfile(1);
  testing_util::LogCapture log;

  // The longest name reads back.
  manager_.ResetProfiles();
  vfs::FileBuffer good;
  Buffer(good, one);
  EXPECT_TRUE(manager_.LoadProfile(good, 1));
  EXPECT_EQ(manager_.GetSlot(1).reached.size(), 1u);

  // Takes the bytes by value, so the good blocks stay intact for the next case. The number is
  // written lowest byte first: 1024 becomes 00 04 00 00.
  auto patched = [](std::vector<uint8_t> bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool perProfile;
  } cases[] = {
      {"short", {0x74, 0x70}, false},
      {"start code", patched(all, 0, 0x11111111), false},
      {"version", patched(all, 4, 1), false},
      {"slot count", patched(all, 8, 6), false},
      {"ends early", std::vector<uint8_t>(all.begin(), all.end() - 3), false},
      {"length 1024", patched(one, 8, 1024), true},
      {"length 0", patched(one, 8, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both slots are filled again in each round, so a slot found empty afterwards was emptied by
    // the failed load.
    manager_.ResetProfiles();
    manager_.profile = 0;
    Reach("a");
    manager_.profile = 1;
    Reach(std::string(1022, 'n'));
    vfs::FileBuffer buffer;
    Buffer(buffer, c.bytes);
    if (c.perProfile) {
      EXPECT_FALSE(manager_.LoadProfile(buffer, 1));
      // A bad profile chunk empties only its own slot.
      EXPECT_TRUE(manager_.GetSlot(1).reached.empty());
      EXPECT_EQ(manager_.GetSlot(0).reached.size(), 1u);
    } else {
      EXPECT_FALSE(manager_.LoadAllProfiles(buffer));
      EXPECT_TRUE(manager_.GetSlot(0).reached.empty());
      EXPECT_TRUE(manager_.GetSlot(1).reached.empty());
    }
  }
}

TEST_F(CheckpointTest, AStaleNameIsLoggedAndSkipped) {
  Table(Row("a", "g"));
  util::MemoryFile file;
  file.Open();
  const char name[] = "gone";
  // A hand-made block for a name the table lacks: two header words, then length 5 for "gone" with
  // its closing zero. Loading still succeeds, as a stale name does not make the block damaged.
  const uint32_t words[] = {0x63687074, 0, 5};
  file.Write(words, sizeof words);
  file.Write(name, 5);
  const uint32_t end = 0x636B6764;
  file.Write(&end, 4);
  std::vector<uint8_t> bytes(file.GetSize());
  file.SetPos(0);
  file.Read(bytes.data(), file.GetSize());
  testing_util::LogCapture log;
  vfs::FileBuffer buffer;
  Buffer(buffer, bytes);
  EXPECT_TRUE(manager_.LoadProfile(buffer, 0));
  EXPECT_TRUE(log.Contains("Checkpoint from savegame 'gone' is no longer valid!!", MSG_BADDATA));
}

TEST_F(CheckpointTest, ClearingAndDeletingProfilesTakeTheirQueuesAlong) {
  Table(Row("a", "g") + Row("b", "g"));
  for (int slot = 0; slot < 7; ++slot) {
    manager_.profile = slot;
    // Odd slots reach "a" and defer "b", even slots the reverse, so neighbours differ and a shift
    // by one slot shows.
    Reach(slot % 2 ? "a" : "b");
    manager_.Defer(Get(slot % 2 ? "b" : "a"));
  }
  manager_.DeleteProfile(2);
  EXPECT_EQ(manager_.GetSlot(2).reached[0]->Name, "a");  // the former slot 3
  EXPECT_EQ(manager_.GetSlot(2).deferred[0]->Name, "b");
  // The slots above the deleted one move down, which leaves the last of the seven empty.
  EXPECT_TRUE(manager_.GetSlot(6).reached.empty());
  EXPECT_TRUE(manager_.GetSlot(6).deferred.empty());
  manager_.ClearProfile(0);
  EXPECT_TRUE(manager_.GetSlot(0).reached.empty());
  EXPECT_TRUE(manager_.GetSlot(0).deferred.empty());
  // Slot 9 does not exist; the call has to return without harm.
  manager_.ClearProfile(9);
}

}  // namespace checkpoint_test
