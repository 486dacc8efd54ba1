/*
 * Checks how a loaded store keeps its string data: named sets of entries, where an entry has a
 * value and optional data strings. The current profile index in the store header picks the slot
 * that SetString, GetString and FindSet work on, so tests switch slots by changing that index. The
 * last argument of GetString decides what a read consumes. The block tests build the expected
 * bytes from U32 and Text, compare them with what SaveLocal or Save writes, and feed good and
 * damaged blocks back through LoadLocal.
 */
#include "res/gen_string_data.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_dir.h"
#include "res/game_rms_test_util.h"

using testing_util::TempDir;
using testing_util::TestStore;
using testing_util::U32;

using testing_util::Bytes;

namespace {

// Builds a string as the blocks store it: a 16-bit length, the characters, then a zero byte that
// the length does not count. An empty string is the two length bytes alone, with no zero after
// them. "set" takes 2 + 3 + 1 = 6 bytes.
std::string Text(const std::string& s) {
  const uint16_t n = static_cast<uint16_t>(s.size());
  std::string out(reinterpret_cast<const char*>(&n), 2);
  if (n > 0) out += s + '\0';
  return out;
}

// String data inside a loaded store (chunked form) with three profiles,
// the first one current.
struct StringDataTest : ::testing::Test {
  // Declared before the store, so the folder is destroyed after the store that was given its path.
  TempDir dir;
  TestStore store{dir.Path()};
  // Refers into the store, so it has to be declared after it.
  GenStringData& sd = store.strings;

  StringDataTest() {
    store.Load();
    for (const char* name : {"a", "b", "c"}) store.AddProfile(name, "", "");
    store.SelectProfile(0);
  }

  // Hands the bytes to the string data in a fresh buffer. The target slot is passed explicitly and
  // need not be the current profile's.
  bool LoadLocal(const std::string& bytes, int slot) {
    vfs::FileBuffer buffer;
    buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return sd.LoadLocal(buffer, slot);
  }
};

TEST_F(StringDataTest, EmptyValueRemovesTheEntry) {
  sd.SetString("set", "entry", "v");
  std::string value;
  ASSERT_TRUE(sd.GetString("set", "entry", value, nullptr, nullptr, 2));
  EXPECT_EQ(value, "v");
  sd.SetString("set", "entry", "");
  EXPECT_FALSE(sd.GetString("set", "entry", value, nullptr, nullptr, 2));
  // An empty set name is not stored at all, so no nameless set appears.
  sd.SetString("", "entry", "v");
  EXPECT_EQ(sd.FindSet(""), nullptr);
}

// The value is handed out before it is consumed: 1 takes the entry, 0 the
// whole set, anything else keeps both.
TEST_F(StringDataTest, ConsumeRemovesTheEntryOrTheSet) {
  sd.SetString("set", "one", "1");
  sd.SetString("set", "two", "2");
  // Never read before the whole set is taken, so its absence at the end shows that mode 0 drops
  // the siblings too.
  sd.SetString("set", "three", "3");
  std::string value;
  EXPECT_TRUE(sd.GetString("set", "one", value, nullptr, nullptr, 2));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(sd.GetString("set", "one", value, nullptr, nullptr, 1)) << "kept by the read before";
  EXPECT_EQ(value, "1");
  value = "untouched";
  EXPECT_FALSE(sd.GetString("set", "one", value, nullptr, nullptr, 1));
  EXPECT_EQ(value, "untouched") << "a missing entry leaves the value alone";
  EXPECT_TRUE(sd.GetString("set", "two", value, nullptr, nullptr, 0));
  EXPECT_EQ(value, "2");
  EXPECT_EQ(sd.FindSet("set"), nullptr);
  EXPECT_FALSE(sd.GetString("set", "three", value, nullptr, nullptr, 2)) << "the set went with its last read";
}

TEST_F(StringDataTest, DataStringsAreCopiedUpToTheCountAsked) {
  const std::string data[5] = {"d0", "d1", "d2", "d3", "d4"};
  sd.SetString("set", "e", "v", data);
  std::string value, out[8];
  // The count goes in as the room in out and comes back as the number copied: with five stored,
  // asking for 2 gives 2 and asking for 8 gives 5.
  int count = 2;
  ASSERT_TRUE(sd.GetString("set", "e", value, out, &count, 2));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(out[1], "d1");
  EXPECT_EQ(out[2], "");
  count = 8;
  ASSERT_TRUE(sd.GetString("set", "e", value, out, &count, 2));
  EXPECT_EQ(count, 5);
  EXPECT_EQ(out[4], "d4");
}

TEST_F(StringDataTest, EntriesBelongToTheCurrentProfile) {
  sd.SetString("set", "e", "first");
  store.SelectProfile(1);
  std::string value;
  EXPECT_FALSE(sd.GetString("set", "e", value, nullptr, nullptr, 2));
  // With -1 no slot is current, so the write is dropped and the lookup finds nothing.
  store.GetHeader().currentProfile = -1;
  sd.SetString("set", "e", "nowhere");
  EXPECT_EQ(sd.FindSet("set"), nullptr);
}

TEST_F(StringDataTest, RemoveSlotMovesLaterSlotsDown) {
  // The index is set directly in the header, because the fixture has only profiles 0 to 2 while
  // this needs slots 1 to 3.
  for (int p = 1; p <= 3; ++p) {
    store.GetHeader().currentProfile = p;
    sd.SetString("set", "e", "slot" + std::to_string(p));
  }
  sd.RemoveSlot(1);
  std::string value;
  // Slot 1 now holds "slot2" and slot 2 holds "slot3"; slot 3 must be left empty rather than keep
  // a copy.
  for (int p = 1; p <= 2; ++p) {
    store.GetHeader().currentProfile = p;
    ASSERT_TRUE(sd.GetString("set", "e", value, nullptr, nullptr, 2));
    EXPECT_EQ(value, "slot" + std::to_string(p + 1));
  }
  store.GetHeader().currentProfile = 3;
  EXPECT_EQ(sd.FindSet("set"), nullptr);
}

TEST_F(StringDataTest, LocalBlockLayoutAndRoundTripOfALongString) {
  // 2000 does not fit in one byte, so both bytes of the length field matter.
  const std::string longText(2000, 'w');
  const std::string data[2] = {"", longText};
  sd.SetString("guide", "page", "7", data);
  util::MemoryFile out;
  out.Open();
  ASSERT_TRUE(sd.SaveLocal(out, 0));
  const std::string expected = U32(0x67736400) + U32(1) + Text("guide") + U32(1) + Text("page") + Text("7") + U32(2) +
                               Text("") + Text(longText) + U32(0x0466C880);
  EXPECT_EQ(Bytes(out), expected);
  EXPECT_EQ(Bytes(out).substr(0, 4), std::string("\0dsg", 4));

  // Read into another slot while a third profile is current.
  store.SelectProfile(2);
  ASSERT_TRUE(LoadLocal(expected, 1));
  store.SelectProfile(1);
  std::string value, got[2];
  int count = 2;
  ASSERT_TRUE(sd.GetString("guide", "page", value, got, &count, 2));
  EXPECT_EQ(value, "7");
  EXPECT_EQ(got[1], longText);
  store.SelectProfile(2);
  EXPECT_EQ(sd.FindSet("guide"), nullptr);
}

TEST_F(StringDataTest, DamagedLocalBlocksFailAndLeaveNoForcedSlot) {
  const std::string tail = U32(0x0466C880);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case breaks one thing. The eleven data strings are well formed, each being two zero
  // bytes, so only their number can be refused. The cut string announces three characters but has
  // two.
  const Case cases[] = {
      {"eleven data strings", U32(0x67736400) + U32(1) + Text("s") + U32(1) + Text("e") + Text("v") + U32(11) +
                                  std::string(11 * 2, '\0') + tail},
      {"string cut short", U32(0x67736400) + U32(1) + Text("set").substr(0, 4)},
      {"absurd set count", U32(0x67736400) + U32(0x7FFFFFFF) + tail},
      {"absurd entry count", U32(0x67736400) + U32(1) + Text("s") + U32(0x7FFFFFFF) + tail},
      {"wrong end code", U32(0x67736400) + U32(0) + U32(0x0466C881)},
      {"wrong tag", U32(0x68736400) + U32(0) + tail},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(LoadLocal(c.bytes, 1)) << c.name;
    // Afterwards entries go to the current profile again.
    sd.SetString("after", "e", "v");
    std::string value;
    // Mode 0 removes the set again, so the next case starts without it.
    EXPECT_TRUE(sd.GetString("after", "e", value, nullptr, nullptr, 0)) << c.name;
  }
  EXPECT_TRUE(LoadLocal(std::string("\x07" "dsg", 4) + U32(0) + tail, 1)) << "only the top three tag bytes count";
}

TEST(StringDataForms, GlobalBlockOnlyInTheFlatForm) {
  TempDir dir;
  TestStore store(dir.Path(), false);
  store.Load();
  store.AddProfile("p", "", "");
  store.strings.SetString("s", "e", "v");
  util::MemoryFile out;
  out.Open();
  ASSERT_TRUE(store.strings.Save(out));
  const std::string slot0 = U32(1) + Text("s") + U32(1) + Text("e") + Text("v") + U32(0);
  // Seven slots are written: the filled one, then six empty ones that are just a zero set count of
  // four bytes each.
  EXPECT_EQ(Bytes(out), U32(0x67736400) + U32(7) + slot0 + std::string(6 * 4, '\0') + U32(0x0466C880));
  util::MemoryFile local;
  local.Open();
  // Saving a local block in this form succeeds but writes nothing.
  ASSERT_TRUE(store.strings.SaveLocal(local, 0));
  EXPECT_EQ(local.GetSize(), 0u);
}

}  // namespace
