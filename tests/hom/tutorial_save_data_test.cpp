// The tutorial records: per-slot sets kept by running state, the flat and
// chunked byte forms, damaged input, the profile slot hooks and the records'
// place in the framework's record store.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/core/hom_profile_data.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/root/hom_framework.h"
#include "hom_fakes.h"
#include "res/chunk.h"

namespace tutorial_save_test {

using hom::HOMTutorialSaveData;
using hom::TutorialSaveInfo;
using hom_testing::Bytes;
using hom_testing::Field;
using hom_testing::U32;

// The literal is split because a hex escape takes in every hex digit after it: written as one
// piece, the C of COE would join the escape and give 0x2C. The lengths passed beside such literals
// matter wherever one holds a zero byte, which would otherwise end the string.
const std::string kEnd("\x02" "COE", 4);

// One record is 512 bytes: two name fields of 250 bytes each and three 32-bit numbers, 250 + 250 +
// 3 * 4. The offsets used by the tests below all rest on this size.
std::string Record(const std::string& state, const std::string& event, uint32_t trigger) {
  return Field(state) + Field(event) + U32(trigger) + U32(0) + U32(0);
}
// The count is written as given and not checked against the records, so a test can claim two
// records and supply one.
std::string Chunked(uint8_t count, const std::string& records) {
  return std::string("\x03GMH", 4) + std::string(1, static_cast<char>(count)) + records + kEnd;
}

class TutorialSaveTest : public ::testing::Test {
 protected:
  // The records live in a shared instance that outlasts each test, so they are cleared before and
  // after. Profiles are added from 1 up because the tests select every slot from 0 to 6, and a
  // slot needs a profile before it can be selected.
  void SetUp() override {
    data().ClearAll();
    for (int i = 1; i < HOMTutorialSaveData::kSlots; ++i) store.AddProfile("p" + std::to_string(i), "english", "");
    store.SelectProfile(0);
  }
  void TearDown() override { data().ClearAll(); }

  static HOMTutorialSaveData& data() { return HOMTutorialSaveData::Instance(); }
  // A running tutorial of the state in a slot, at the event.
  void Run(int slot, const std::string& state, const std::string& event, bool trigger = false) {
    // SetEventState takes no slot and works on the selected profile, so the selection must come
    // first. It also stays in force afterwards: later calls without a slot use the one selected
    // here.
    store.SelectProfile(slot);
    data().SetEventState(state, event, trigger, true);
  }
  std::string Flat() {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(data().WriteAll(file));
    return Bytes(file);
  }
  std::string Profile(int slot) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(data().WriteProfile(file, slot));
    return Bytes(file);
  }
  static bool ReadFlat(const std::string& bytes) {
    vfs::FileBuffer buffer;
    // The buffer borrows the bytes without owning them; the caller's string outlives it because
    // both are used only within this call.
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return data().ReadAll(buffer);
  }
  static bool ReadProfile(const std::string& bytes, int slot, uint32_t* position = nullptr) {
    vfs::FileBuffer buffer;
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    const bool ok = data().ReadProfile(buffer, slot);
    // The position is taken after a failed read too, so a test can check how far the reader went.
    if (position) *position = buffer.GetPosition();
    return ok;
  }
  // The slot's records as "state:event:trigger" in order.
  static std::string Names(int slot) {
    std::string out;
    for (TutorialSaveInfo* r : *data().GetSet(slot))
      out += (out.empty() ? "" : ",") + r->StateName + ":" + r->EventName + ":" + std::to_string(r->Trigger);
    return out;
  }

  testing_util::TempDir folder;
  // Declared after the folder because members are built in order of declaration and the store
  // needs the folder's path; it is also destroyed first, while the folder is still there.
  data_test::KeywordStore store{folder.Path()};
};

TEST_F(TutorialSaveTest, EmptySlotsWriteNineBytesChunkedAndZeroBlocksFlat) {
  // Nine bytes are the 4-byte head, a count of 0 and the 4-byte end tag. The chunked form spends
  // nothing on an empty slot.
  EXPECT_EQ(Profile(0), std::string("\x03GMH\x00\x02" "COE", 9));
  const std::string flat = Flat();
  // 4 bytes of head, 4 of slot count, 7 * 512 = 3584 of blocks and 4 of end tag make 3596, so the
  // end tag starts at 3592. The flat size is the same however many records there are.
  ASSERT_EQ(flat.size(), 3596u);
  EXPECT_EQ(flat.substr(0, 8), std::string("\x02GMH\x07\x00\x00\x00", 8));
  EXPECT_EQ(flat.substr(8, 3584), std::string(3584, '\0'));
  EXPECT_EQ(flat.substr(3592), kEnd);
  util::MemoryFile file;
  file.Open();
  EXPECT_FALSE(data().WriteProfile(file, 7));
}

TEST_F(TutorialSaveTest, ChunkedKeepsEverySlotRecordAndFlatOnlyTheFirst) {
  Run(2, "garden", "starter", true);
  Run(2, "hall", "wait");
  Run(5, "cellar", "");
  const std::string slot2 = Profile(2);
  EXPECT_EQ(slot2, Chunked(2, Record("garden", "starter", 1) + Record("hall", "wait", 0)));
  const std::string flat = Flat();
  ASSERT_EQ(flat.size(), 3596u);
  // Slot 2 starts at 8 + 2 * 512 = 1032. Its block has room for one record, so garden, set first,
  // is written and hall is dropped.
  EXPECT_EQ(flat.substr(8 + 2 * 512, 512), Record("garden", "starter", 1));
  EXPECT_EQ(flat.substr(8 + 5 * 512, 512), Record("cellar", "", 0));
  EXPECT_EQ(flat.substr(8 + 3 * 512, 512), std::string(512, '\0'));

  data().ClearAll();
  ASSERT_TRUE(ReadFlat(flat));
  EXPECT_EQ(Names(2), "garden:starter:1");
  EXPECT_EQ(Names(5), "cellar::0");
  EXPECT_EQ(Names(0), "");
  // The slot already holds garden from the flat read. The chunked read replaces the set, so garden
  // appears once and not twice.
  ASSERT_TRUE(ReadProfile(slot2, 2));
  EXPECT_EQ(Names(2), "garden:starter:1,hall:wait:0");
  EXPECT_EQ(Profile(2), slot2);
}

// Versions 0 to 2 carry no count byte: exactly one record follows the head. Only version 3 has a
// count, which is why it can hold none or several.
TEST_F(TutorialSaveTest, ChunkedVersionsZeroToThreeReadAndFourIsRefused) {
  const std::string one = Record("hall", "wait", 1);
  struct Case {
    std::string bytes;
    bool ok;
    const char* names;
  } cases[] = {
      {std::string("\x00GMH", 4) + one + kEnd, true, "hall:wait:1"},
      {std::string("\x01GMH", 4) + one + kEnd, true, "hall:wait:1"},
      {std::string("\x02GMH", 4) + one + kEnd, true, "hall:wait:1"},
      {Chunked(1, one), true, "hall:wait:1"},
      {Chunked(0, ""), true, ""},
      // An empty state name is no record.
      {Chunked(2, Record("", "x", 1) + one), true, "hall:wait:1"},
      {std::string("\x04GMH", 4) + one + kEnd, false, "old:a:0"},
      {std::string("\x03GMI", 4) + one + kEnd, false, "old:a:0"},
      {std::string("\x03GM", 3), false, "old:a:0"},
      // The count byte is missing.
      {std::string("\x03GMH", 4), false, "old:a:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes.substr(0, 4)));
    data().ClearProfile(3);
    // Every case starts with an old record in the slot. A good read replaces it, even with an
    // empty set, while a bad head or a missing count must leave it untouched.
    Run(3, "old", "a");
    EXPECT_EQ(ReadProfile(c.bytes, 3), c.ok);
    EXPECT_EQ(Names(3), c.names);
  }
}

TEST_F(TutorialSaveTest, DamagedBlocksFailWithoutReadingPastTheirFields) {
  // Chunked: short record, missing end tag, a name field with no zero byte.
  const std::string one = Record("hall", "wait", 0);
  std::string noZero = one;
  // Bytes 250 to 499 are the event name's field. Filled to the last byte it has no terminator, and
  // a reader looking for one would run on into the numbers behind it.
  noZero.replace(250, 250, std::string(250, 'e'));
  // A whole block with one record is 4 + 1 + 512 + 4 = 521 bytes. Cut to 100 it ends inside the
  // state name; cut to 517 it lacks just the end tag.
  for (const std::string& bytes : {Chunked(1, one).substr(0, 100), Chunked(2, one), Chunked(1, one).substr(0, 517),
                                   Chunked(1, noZero)}) {
    uint32_t position = 0;
    EXPECT_FALSE(ReadProfile(bytes, 1, &position));
    EXPECT_LE(position, bytes.size());
  }

  // Flat: the slots before a damaged name stay read, the read fails there.
  Run(0, "garden", "a");
  Run(1, "hall", "b");
  Run(2, "cellar", "c");
  Run(3, "attic", "d");
  const std::string good = Flat();
  std::string damaged = good;
  damaged.replace(8 + 2 * 512, 250, std::string(250, 's'));
  // Cleared so that an empty slot after the read means it was never filled. Slot 3 stays empty
  // although its own block is intact, because reading stops at slot 2.
  data().ClearAll();
  EXPECT_FALSE(ReadFlat(damaged));
  EXPECT_EQ(Names(0), "garden:a:0");
  EXPECT_EQ(Names(1), "hall:b:0");
  EXPECT_EQ(Names(2), "");
  EXPECT_EQ(Names(3), "");

  // Bad magic, a slot count other than 7, short data, a missing end tag.
  std::string badCount = good;
  // Byte 4 is the low byte of the little-endian slot count, so this turns 7 into 6.
  badCount[4] = 6;
  std::string badEnd = good;
  badEnd[3592] = 3;
  // 3000 bytes end inside slot 5, whose block runs from 2568 to 3079; 3592 bytes hold all the
  // slots but no end tag.
  for (const std::string& bytes : {std::string("\x02GM", 3), std::string("\x03") + good.substr(1), badCount,
                                   good.substr(0, 3000), good.substr(0, 3592), badEnd})
    EXPECT_FALSE(ReadFlat(bytes));
  // The undamaged bytes still read after all the failures, so each refusal above came from its own
  // change and left nothing behind that blocks a later read.
  ASSERT_TRUE(ReadFlat(good));
  EXPECT_EQ(Names(3), "attic:d:0");
}

TEST_F(TutorialSaveTest, RunningKeepsOneRecordPerStateAndEndingRemovesIt) {
  data().SetEventState("Hall", "one", false, true);
  // State names match without regard to case. The second call updates the event and trigger of the
  // existing record, which keeps its first spelling, Hall.
  data().SetEventState("hall", "two", true, true);
  EXPECT_EQ(Names(0), "Hall:two:1");
  ASSERT_NE(data().GetSavedState("HALL"), nullptr);
  EXPECT_EQ(data().GetSavedState(""), nullptr);
  data().SetEventState("", "x", true, true);
  data().SetEventState(std::string(250, 'n'), "x", true, true);
  data().SetEventState("cellar", std::string(250, 'e'), true, true);
  data().SetEventState("cellar", std::string(249, 'e'), false, true);
  // Only Hall and cellar count: an empty state name and one of 250 bytes, which would leave no
  // room for the zero byte, add no record.
  EXPECT_EQ(data().GetSet(0)->Count(), 2);
  // Names of 249 bytes fill the field up to its zero byte.
  const std::string bytes = Profile(0);
  ASSERT_TRUE(ReadProfile(bytes, 0));
  ASSERT_NE(data().GetSavedState("cellar"), nullptr);
  EXPECT_EQ(data().GetSavedState("cellar")->EventName, std::string(249, 'e'));
  data().SetEventState("hall", "", false, false);
  EXPECT_EQ(data().GetSavedState("hall"), nullptr);
  // The lookup searches only the selected profile's slot, so a record of slot 0 is not found from
  // slot 1.
  store.SelectProfile(1);
  EXPECT_EQ(data().GetSavedState("cellar"), nullptr);
}

TEST_F(TutorialSaveTest, DeletingASlotMovesLaterSlotsDownAndClearingEmptiesOne) {
  for (int slot = 0; slot < HOMTutorialSaveData::kSlots; ++slot) Run(slot, "s" + std::to_string(slot), "e");
  data().DeleteProfile(0);
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(Names(slot), "s" + std::to_string(slot + 1) + ":e:0");
  EXPECT_EQ(Names(6), "");
  // The slots now hold s1 to s6 in 0 to 5, so slot 3 is s4. Removing it leaves s3 in place, brings
  // s5 down to 3 and s6 to 4, and empties 5.
  data().DeleteProfile(3);
  EXPECT_EQ(Names(2), "s3:e:0");
  EXPECT_EQ(Names(3), "s5:e:0");
  EXPECT_EQ(Names(5), "");
  // Unlike a delete, clearing moves nothing: slot 1 keeps s2.
  data().ClearProfile(0);
  EXPECT_EQ(Names(0), "");
  EXPECT_EQ(Names(1), "s2:e:0");
  data().DeleteProfile(-1);
  data().DeleteProfile(7);
  EXPECT_EQ(Names(1), "s2:e:0");
}

}  // namespace tutorial_save_test

namespace tutorial_save_wiring {

using hom::HOMTutorialSaveData;

// The framework's root gives the store its tutorial block; the records go
// into the store's file in either form and come back with it, and a deleted
// profile takes its records with it.
TEST(TutorialSaveWiring, RecordsTravelWithTheStoreFileInBothForms) {
  HOMTutorialSaveData& records = HOMTutorialSaveData::Instance();
  records.ClearAll();
  testing_util::DataRoot data;
  for (bool chunked : {true, false}) {
    SCOPED_TRACE(chunked ? "chunked" : "flat");
    testing_util::TempDir dir;
    // The block is registered only while the framework lives. It is built anew in each round, and
    // the check after the loop finds the block gone with it.
    hom::HOMFramework root;
    ASSERT_NE(HOMGameRMS::GetSaveBlock(HOMGameRMS::kTutorialData), nullptr);
    {
      hom_testing::TestStore store(dir.Path(), chunked);
      store.Load();
      ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
      ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
      store.SelectProfile(0);
      records.SetEventState("garden", "starter", false, true);
      store.SelectProfile(1);
      records.SetEventState("hall", "wait", true, true);
      ASSERT_TRUE(store.Save());
    }
    // The shared records would survive the first store, so they are emptied here; what the second
    // store shows must have come from its file.
    records.ClearAll();
    {
      hom_testing::TestStore store(dir.Path(), chunked);
      store.Load();
      ASSERT_FALSE(store.LoadFailed());
      ASSERT_NE(records.GetSavedState("hall"), nullptr);
      EXPECT_EQ(records.GetSavedState("hall")->EventName, "wait");
      EXPECT_EQ(records.GetSavedState("hall")->Trigger, 1);
      // With Ann in slot 0 deleted, Bob's records move from slot 1 to slot 0. Selecting 0 must
      // then find hall and no longer garden.
      store.DeleteProfile(0);
      store.SelectProfile(0);
      EXPECT_NE(records.GetSavedState("hall"), nullptr);
      EXPECT_EQ(records.GetSavedState("garden"), nullptr);
      hom::HOMProfileData::Instance().DeleteAll();
    }
    records.ClearAll();
  }
  EXPECT_EQ(HOMGameRMS::GetSaveBlock(HOMGameRMS::kTutorialData), nullptr);
}

}  // namespace tutorial_save_wiring
