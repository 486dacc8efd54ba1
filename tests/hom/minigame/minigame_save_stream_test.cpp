// The minigame save registry: its byte stream, its records by key and
// profile slot, and its place in the framework's record store.

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "hom/data_fixture.h"
#include "hom/data/minigame_data.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/hom_fakes.h"
#include "res/chunk.h"

namespace minigame_stream_test {

using hom::AbstractMinigameSave;
using hom::HOMMinigameSaveData;
using hom_testing::Bytes;
using hom_testing::Field;
using hom_testing::U32;

// A record of one integer; a reader that can be told to leave a byte.
class IntRecord : public AbstractMinigameSave {
 public:
  using AbstractMinigameSave::AbstractMinigameSave;
  // Neither transfer touches a game. The tests set value and Empty by hand, so the registry is
  // exercised without a minigame object.
  bool ApplyTo(hom::HOMMinigameBase*) override { return true; }
  bool CaptureFrom(hom::HOMMinigameBase*) override { return true; }
  static AbstractMinigameSave* Create(HOMMinigameSaveData::MINIGAME_SAVE* t, HOMMinigameSaveData::BodyReader r,
                                      HOMMinigameSaveData::BodyWriter w) {
    return new IntRecord(t, r, w);
  }
  static bool Write(util::AbstractFile& f, AbstractMinigameSave* r) {
    // The cast is unchecked. It holds because Create, Read and Write are registered together under
    // "count", so the records handed to these functions are ones that Create made.
    return res::WriteI32(f, static_cast<IntRecord*>(r)->value);
  }
  static bool Read(vfs::FileBuffer& b, AbstractMinigameSave* r) {
    return res::ReadI32(b, static_cast<IntRecord*>(r)->value);
  }
  // Reads two bytes of the four.
  static bool ReadShort(vfs::FileBuffer& b, AbstractMinigameSave*) {
    // The value is thrown away. What matters is that two body bytes stay unread, so whatever is
    // read next starts in the middle of the integer.
    uint16_t half = 0;
    return res::ReadU16(b, half);
  }
  int32_t value = 0;
};

// Lays a record out by hand, so the registry's writer is compared with a separate picture of the
// format: 250 bytes of type, 250 of game name, 4 of slot, then the body and the end tag. With the
// chunk head that is 520 bytes, without it 512. The slot counts from 0 here, while record keys
// count from 1.
std::string IntRecordBytes(const std::string& type, const std::string& game, int32_t slot, int32_t value,
                           bool chunked = true) {
  const std::string body = U32(static_cast<uint32_t>(value));
  const std::string end = U32(HOMMinigameSaveData::kEndTag);
  const std::string head = Field(type) + Field(game) + U32(static_cast<uint32_t>(slot));
  if (!chunked) return head + body + end;
  // The size covers the chunk's own 8-byte head, the body and the end tag: 8 + 4 + 4 = 16 for an
  // integer.
  return head + "KNHC" + U32(static_cast<uint32_t>(8 + body.size() + 4)) + body + end;
}

std::string Stream(int32_t count, const std::string& records) {
  // The count is passed on as its bit pattern, so -4 becomes 0xFFFFFFFC and a test can hand the
  // reader a negative count.
  return U32(HOMMinigameSaveData::kMagic) + U32(static_cast<uint32_t>(count)) + records;
}

class MinigameStreamTest : public ::testing::Test {
 protected:
  // The registry is one instance for the whole process, so types and records are cleared on both
  // sides of a test to keep them from reaching the next.
  void SetUp() override { data().Reset(); }
  void TearDown() override { data().Reset(); }

  static HOMMinigameSaveData& data() { return HOMMinigameSaveData::Instance(); }
  void RegisterInt() { data().RegisterType("count", &IntRecord::Create, &IntRecord::Read, &IntRecord::Write, false); }

  // A record of the current profile, captured with the value.
  IntRecord* Captured(const std::string& game, int32_t value) {
    hom::MinigameInfo info;
    info.name = game;
    info.type = "count";
    auto* record = static_cast<IntRecord*>(data().GetRecord(&info));
    if (!record) return nullptr;
    record->value = value;
    // WriteStream leaves out records still marked Empty, so without this the value would not reach
    // the stream.
    record->Empty = false;
    return record;
  }
  std::string Written(bool expectOk = true) {
    util::MemoryFile file;
    file.Open();
    EXPECT_EQ(data().WriteStream(file), expectOk);
    return Bytes(file);
  }
  bool Read(const std::string& bytes, uint32_t* position = nullptr) {
    vfs::FileBuffer buffer;
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    const bool ok = data().ReadStream(buffer);
    if (position) *position = buffer.GetPosition();
    return ok;
  }
  // Gives -999 both for a missing record and for one of another class, since dynamic_cast yields
  // null in either case. No test stores that value.
  int32_t ValueOf(const std::string& key) {
    auto* record = dynamic_cast<IntRecord*>(data().FindRecord(key));
    return record ? record->value : -999;
  }

  // Must stay declared ahead of store: members are built in order, and store's initialiser calls
  // folder.Path().
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
};

TEST_F(MinigameStreamTest, WithoutTypesNothingIsWrittenOrReadAndWithTypesTheHeadAlone) {
  EXPECT_EQ(Written(), "");
  // Starts at a value the read would not leave, so the 0 below shows that the position was
  // reported and no byte was consumed.
  uint32_t position = 99;
  EXPECT_TRUE(Read("anything at all", &position));
  EXPECT_EQ(position, 0u);

  RegisterInt();
  EXPECT_EQ(Written(), Stream(0, ""));
  // Asked for but never captured: not written.
  hom::MinigameInfo info;
  info.name = "clock";
  info.type = "count";
  AbstractMinigameSave* record = data().GetRecord(&info);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->Empty);
  // The key joins type, game name and slot + 1, so slot 0 ends in "_1".
  EXPECT_EQ(record->GetKey(), "count_clock_1");
  EXPECT_EQ(data().GetRecord(&info), record);
  EXPECT_EQ(Written().size(), 8u);
  // A kind without a save type has no record.
  hom::MinigameInfo other;
  other.name = "clock";
  other.type = "nothing";
  EXPECT_EQ(data().GetRecord(&other), nullptr);
  EXPECT_FALSE(data().IsSaveable(&other));
  EXPECT_TRUE(data().IsSaveable(&info));
}

TEST_F(MinigameStreamTest, ARecordIsWrittenByteForByteAndReadBack) {
  RegisterInt();
  ASSERT_NE(Captured("clock", 77), nullptr);
  const std::string bytes = Written();
  EXPECT_EQ(bytes, Stream(1, IntRecordBytes("count", "clock", 0, 77)));
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x01GMH", 4));
  // The chunk starts after the 8-byte stream head and the record's 250 + 250 + 4 bytes, which
  // makes 512.
  EXPECT_EQ(bytes.substr(512, 4), "KNHC");
  // The literal is split because C is a hex digit: unsplit, the escape would swallow it.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x01" "COE", 4));
  ASSERT_TRUE(Read(bytes));
  EXPECT_EQ(ValueOf("count_clock_1"), 77);
  ASSERT_NE(data().FindRecord("count_clock_1"), nullptr);
  EXPECT_FALSE(data().FindRecord("count_clock_1")->Empty);
  // The same record without its chunk head reads the same.
  ASSERT_TRUE(Read(Stream(1, IntRecordBytes("count", "clock", 2, 5, false))));
  EXPECT_EQ(ValueOf("count_clock_3"), 5);
}

TEST_F(MinigameStreamTest, AnUnknownTypeIsSkippedInsideAChunkAndFailsTheReadWithoutOne) {
  RegisterInt();
  const std::string known = IntRecordBytes("count", "clock", 0, 3);
  EXPECT_TRUE(Read(Stream(2, IntRecordBytes("gone", "x", 0, 9) + known)));
  EXPECT_EQ(data().GetRecords().Count(), 1);
  EXPECT_EQ(ValueOf("count_clock_1"), 3);
  // With no chunk size there is no telling where the unknown body ends, so the good record behind
  // it cannot be reached.
  EXPECT_FALSE(Read(Stream(2, IntRecordBytes("gone", "x", 0, 9, false) + known)));
  // A chunk that claims more than the stream holds ends the read.
  std::string lying = IntRecordBytes("gone", "x", 0, 9);
  // Offset 508 is 250 + 250 + 4 + 4 within the record, where the chunk size sits. The claimed 1000
  // runs past the 520 bytes there are.
  lying.replace(508, 4, U32(1000));
  EXPECT_FALSE(Read(Stream(1, lying)));
  // A count of 0 or below is an empty store.
  EXPECT_TRUE(Read(Stream(-4, "")));
}

TEST_F(MinigameStreamTest, ABodyReaderThatLeavesAByteFailsAtTheEndTag) {
  data().RegisterType("count", &IntRecord::Create, &IntRecord::ReadShort, &IntRecord::Write, false);
  // The end tag is looked for two bytes early, across the rest of the integer and the first half
  // of the real tag, and does not match.
  EXPECT_FALSE(Read(Stream(1, IntRecordBytes("count", "clock", 0, 3))));
  // Replacing only when asked: the reader stays the short one until then.
  RegisterInt();
  EXPECT_FALSE(Read(Stream(1, IntRecordBytes("count", "clock", 0, 3))));
  data().RegisterType("count", &IntRecord::Create, &IntRecord::Read, &IntRecord::Write, true);
  EXPECT_TRUE(Read(Stream(1, IntRecordBytes("count", "clock", 0, 3))));
}

TEST_F(MinigameStreamTest, DeletingAProfileMovesTheLaterSlotsDownAndClearingKeepsThem) {
  RegisterInt();
  // Slots 0, 1 and 3 are filled and 2 is left open, so a slot moving down is told apart from
  // records being packed together.
  const std::string records = IntRecordBytes("count", "a", 0, 10) + IntRecordBytes("count", "a", 1, 11) +
                              IntRecordBytes("count", "a", 3, 13);
  ASSERT_TRUE(Read(Stream(3, records)));
  data().RemoveProfile(1, true);
  EXPECT_EQ(data().GetRecords().Count(), 2);
  EXPECT_EQ(ValueOf("count_a_1"), 10);
  // Slot 3 became slot 2, so the record's key changed from "count_a_4" to "count_a_3".
  EXPECT_EQ(ValueOf("count_a_3"), 13);
  ASSERT_NE(data().FindRecord("count_a_3"), nullptr);
  EXPECT_EQ(data().FindRecord("count_a_3")->ProfileSlot, 2);
  ASSERT_TRUE(Read(Stream(3, records)));
  data().RemoveProfile(1, false);
  // Two also shows that the second read replaced the old records: a leftover "count_a_3" would
  // have made it three.
  EXPECT_EQ(data().GetRecords().Count(), 2);
  EXPECT_EQ(ValueOf("count_a_4"), 13);
  EXPECT_EQ(ValueOf("count_a_2"), -999);
}

TEST_F(MinigameStreamTest, NameFieldsHold249BytesAndNeedTheirZeroByte) {
  RegisterInt();
  const std::string fits(249, 'n');
  ASSERT_NE(Captured(fits, 1), nullptr);
  ASSERT_TRUE(Read(Written()));
  EXPECT_EQ(ValueOf("count_" + fits + "_1"), 1);
  {
    testing_util::LogCapture log;
    EXPECT_EQ(Captured(std::string(250, 'n'), 1), nullptr);
    EXPECT_TRUE(log.Contains("too long"));
  }
  // A field filled to its end with no zero byte fails the read.
  std::string full = IntRecordBytes("count", "x", 0, 1);
  // Bytes 250 to 499 are the game name field, here filled to the brim.
  full.replace(250, 250, std::string(250, 'y'));
  EXPECT_FALSE(Read(Stream(1, full)));
  // A writer asked for a name that cannot fit refuses.
  util::MemoryFile file;
  file.Open();
  EXPECT_FALSE(HOMMinigameSaveData::WriteName(file, std::string(250, 'z')));
}

TEST_F(MinigameStreamTest, DiscardingEmptiesOrRemovesTheCurrentProfilesRecord) {
  RegisterInt();
  ASSERT_NE(Captured("clock", 4), nullptr);
  hom::MinigameInfo info;
  info.name = "clock";
  info.type = "count";
  // With false the record may stay but counts as empty, so the stream is the bare head. With true
  // it is gone from the registry.
  data().DiscardRecord(&info, false);
  EXPECT_EQ(Written(), Stream(0, ""));
  data().DiscardRecord(&info, true);
  EXPECT_EQ(data().FindRecord("count_clock_1"), nullptr);
}

TEST_F(MinigameStreamTest, EveryTruncationFailsWithoutHarm) {
  RegisterInt();
  ASSERT_NE(Captured("a", 1), nullptr);
  ASSERT_NE(Captured("b", 2), nullptr);
  const std::string bytes = Written();
  // Two records make 8 + 2 * 520 = 1048 bytes, so each length from 0 to 1047 is tried. A type is
  // registered, so even the empty stream must fail.
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(Read(bytes.substr(0, n))) << n;
  EXPECT_TRUE(Read(bytes));
  EXPECT_EQ(data().GetRecords().Count(), 2);
}

}  // namespace minigame_stream_test
