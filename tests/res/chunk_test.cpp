/*
 * Checks the chunk format at two levels. The lower tests drive ChunkWriter and ChunkReader on
 * in-memory data, where a result of 1 means a usable chunk, 0 no chunk here, 2 a chunk with
 * another id or a newer version, and -1 damage. The BlockFixture tests go through a GameRMS store,
 * which writes its registered kinds as one block and hands each inner chunk back to the kind with
 * the same id. Expected bytes are spelled out by hand, so a change of layout shows up even when
 * writer and reader still agree.
 */
#include "res/chunk.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "res/game_rms.h"
#include "res/game_rms_test_util.h"

using testing_util::CounterChunk;
using testing_util::GetU32;
using testing_util::LogCapture;
using testing_util::Bytes;
using testing_util::Load;
using testing_util::U32;

namespace {

// The length counts its own eight bytes of head, so empty content gives 8 and "data" gives 12.
std::string Chunk(const std::string& content) { return "KNHC" + U32(static_cast<uint32_t>(8 + content.size())) + content; }

TEST(ChunkWriter, PatchesTheLengthAndLeavesThePositionAtTheEnd) {
  util::MemoryFile file;
  file.Open();
  file.Write("ab", 2);
  ChunkWriter writer(file);
  ASSERT_TRUE(writer.BeginWithIdVersion(0x11223344, 7));
  file.Write("xyz", 3);
  ASSERT_TRUE(writer.End());
  // 19 is 8 for the head, 4 for the id, 4 for the version and 3 for "xyz". The "ab" in front is
  // not counted, and it moves the length field to offset 6, so patching relative to the file's
  // start would fail here.
  EXPECT_EQ(Bytes(file), "ab" + std::string("KNHC") + U32(19) + U32(0x11223344) + U32(7) + "xyz");
  EXPECT_EQ(file.GetPos(), file.GetSize());
}

TEST(ChunkWriter, EndWithoutBeginWritesNothing) {
  util::MemoryFile file;
  file.Open();
  ChunkWriter writer(file);
  EXPECT_TRUE(writer.End());
  EXPECT_EQ(file.GetSize(), 0u);
}

TEST(ChunkWriter, FailsWhenTheFileRefusesTheHead) {
  util::MemoryFile closed;  // never opened: every write fails
  ChunkWriter writer(closed);
  EXPECT_FALSE(writer.Begin());
}

TEST(ChunkReader, EmptyChunkIsSeenInsideTheBufferButNotAtItsEnd) {
  vfs::FileBuffer buffer;
  // The "tail" matters: without bytes after it, an empty chunk is not reported, as the second half
  // shows.
  Load(buffer, Chunk("") + "tail");
  ChunkReader reader(buffer);
  EXPECT_EQ(reader.Next(), 1);
  EXPECT_EQ(reader.GetLength(), 8u);
  EXPECT_EQ(reader.Remaining(buffer.GetPosition()), 0);

  vfs::FileBuffer atEnd;
  Load(atEnd, "pad!" + Chunk(""));
  // Starting at 4 shows that a failed Next returns to where it began, not to the buffer's start.
  atEnd.SetPosition(4);
  ChunkReader endReader(atEnd);
  EXPECT_EQ(endReader.Next(), 0);
  EXPECT_EQ(atEnd.GetPosition(), 4u);
}

TEST(ChunkReader, WrongTagStaysAndShortLengthIsDamage) {
  vfs::FileBuffer buffer;
  Load(buffer, "NOPE" + U32(100) + "content");
  ChunkReader reader(buffer);
  EXPECT_EQ(reader.Next(), 0);
  EXPECT_EQ(buffer.GetPosition(), 0u);

  vfs::FileBuffer shortLength;
  // 7 is less than the head alone, so no valid chunk can have it.
  Load(shortLength, "KNHC" + U32(7) + "content");
  ChunkReader damaged(shortLength);
  EXPECT_EQ(damaged.Next(), -1);
}

TEST(ChunkReader, IdsVersionsSkipAndRewind) {
  vfs::FileBuffer buffer;
  // Each chunk takes 8 + 4 + 4 + 4 = 20 bytes, so the second starts at 20 and "end" at 40.
  Load(buffer, Chunk(U32(5) + U32(3) + "data") + Chunk(U32(6) + U32(0) + "more") + "end");
  ChunkReader reader(buffer);
  uint32_t version = 2;
  EXPECT_EQ(reader.NextWithIdVersion(5, version), 2) << "version 3 is newer than 2";
  EXPECT_EQ(version, 3u);
  reader.Rewind();
  EXPECT_EQ(buffer.GetPosition(), 0u);
  // The version goes in as the newest one accepted and comes out as the stored one, so it is set
  // before the call.
  version = 3;
  EXPECT_EQ(reader.NextWithIdVersion(5, version), 1);
  // Negative while content is unread, here the four bytes of "data".
  EXPECT_LT(reader.Remaining(buffer.GetPosition()), 0);
  reader.Skip();
  EXPECT_EQ(buffer.GetPosition(), 20u);
  EXPECT_EQ(reader.NextWithId(5), 2) << "another id";
  reader.Skip();
  uint32_t id = 0;
  EXPECT_EQ(reader.NextWithIdAndVersion(id, version), 0) << "\"end\" is no chunk";
}

TEST(ChunkReader, SkipOfALengthPastTheBufferStopsAtItsEnd) {
  vfs::FileBuffer buffer;
  Load(buffer, "KNHC" + U32(0xFFFFFFF0u) + "content");
  ChunkReader reader(buffer);
  ASSERT_EQ(reader.Next(), 1);
  reader.Skip();
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
}

// ------------------------------------------------------------ chunk blocks

// A chunk kind whose reader takes one u32 less than its writer wrote.
class ShortReader : public CounterChunk {
 public:
  using CounterChunk::CounterChunk;
  bool WriteGlobal(util::AbstractFile& file) override { return res::WriteU32(file, 1) && res::WriteU32(file, 2); }
};

// The constructor opens the file because writes to an unopened MemoryFile fail. Call Reload after
// the last write, since it fills the buffer from the bytes the file holds at that moment.
struct BlockFixture : ::testing::Test {
  GameRMS store{"", "unused.rms"};
  util::MemoryFile file;
  vfs::FileBuffer buffer;

  BlockFixture() { file.Open(); }
  void Reload() { Load(buffer, Bytes(file)); }
};

TEST_F(BlockFixture, EmptyBlockIsSixteenBytes) {
  ASSERT_TRUE(store.WriteChunkBlock(file, -1));
  EXPECT_EQ(Bytes(file), "KNHC" + U32(16) + "CSKQ" + U32(0));
}

TEST_F(BlockFixture, RoundTripOfGlobalAndProfileData) {
  auto* a = new CounterChunk(1);
  auto* b = new CounterChunk(2, 4);
  ASSERT_TRUE(store.RegisterChunk(a));
  ASSERT_TRUE(store.RegisterChunk(b));
  a->global = 11;
  b->global = 22;
  b->perProfile[3] = 33;
  // Index -1 selects the global data, 0 and up a profile. The two blocks lie back to back and must
  // be read in the order they were written.
  ASSERT_TRUE(store.WriteChunkBlock(file, -1));
  ASSERT_TRUE(store.WriteChunkBlock(file, 3));
  // 16 bytes of block head, 20 for the first kind's chunk, then 12 for the second's tag, length
  // and id.
  EXPECT_EQ(GetU32(Bytes(file), 16 + 20 + 12), 4u) << "the second kind's version";
  // Cleared so that the values below can only come from the buffer.
  a->global = b->global = b->perProfile[3] = 0;
  Reload();
  ASSERT_TRUE(store.ReadChunkBlock(buffer, -1));
  ASSERT_TRUE(store.ReadChunkBlock(buffer, 3));
  EXPECT_EQ(a->global, 11u);
  EXPECT_EQ(b->global, 22u);
  EXPECT_EQ(b->perProfile[3], 33u);
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
}

TEST_F(BlockFixture, UnknownAndDuplicateIdsAreSkippedAndTheRestLoads) {
  auto* known = new CounterChunk(1);
  store.RegisterChunk(known);
  const std::string inner = Chunk(U32(99) + U32(0) + "????") + Chunk(U32(1) + U32(0) + U32(5)) +
                            Chunk(U32(1) + U32(0) + U32(6));
  const std::string block = Chunk("CSKQ" + U32(0) + inner);
  Load(buffer, block + "next");
  LogCapture log;
  ASSERT_TRUE(store.ReadChunkBlock(buffer, -1));
  EXPECT_TRUE(log.Contains("Unknown data chunk ID detected: 99", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Duplicate chunk data found, ID: 1", MSG_ERROR));
  EXPECT_EQ(known->global, 5u) << "the first of two chunks with one id is read";
  EXPECT_EQ(known->globalReads, 1);
  // Reading ends with the block, at 16 + 3 * 20 = 76, and leaves "next" untouched.
  EXPECT_EQ(buffer.GetPosition(), block.size());
}

TEST_F(BlockFixture, NewerBlockIsLeftForTheNextReader) {
  Load(buffer, Chunk("CSKQ" + U32(1) + Chunk(U32(1) + U32(0) + U32(5))));
  store.RegisterChunk(new CounterChunk(1));
  ASSERT_TRUE(store.ReadChunkBlock(buffer, -1));
  // A newer block counts as success, but the position goes back to its start.
  EXPECT_EQ(buffer.GetPosition(), 0u);
}

TEST_F(BlockFixture, KindThatReadsTooLittleFailsTheBlock) {
  auto* shortReader = new ShortReader(1);
  store.RegisterChunk(shortReader);
  store.RegisterChunk(new CounterChunk(2));
  ASSERT_TRUE(store.WriteChunkBlock(file, -1));
  Reload();
  // The first chunk is 24 bytes long and its reader stops at 20; that mismatch fails the whole
  // block.
  EXPECT_FALSE(store.ReadChunkBlock(buffer, -1));
}

TEST_F(BlockFixture, RegisterRefusesNullRepeatsAndTakenIds) {
  auto* a = new CounterChunk(1);
  EXPECT_FALSE(store.RegisterChunk(nullptr));
  EXPECT_TRUE(store.RegisterChunk(a));
  EXPECT_FALSE(store.RegisterChunk(a));
  CounterChunk sameId(1);
  EXPECT_FALSE(store.RegisterChunk(&sameId));
  EXPECT_EQ(store.GetChunkCount(), 1u);
}

TEST_F(BlockFixture, FactoryMakesKindsThatAreNotListed) {
  GameRMS::ChunkKinds().Register("FactoryKind", []() -> GameRMSChunk* {
    return new CounterChunk(util::HashNoCase("FactoryKind"));
  });
  GameRMSChunk* made = store.FindChunk(util::HashNoCase("factorykind"));
  ASSERT_NE(made, nullptr);
  // FindChunk made the kind through the factory, matching the name's hash without regard to case,
  // but did not add it to the list.
  EXPECT_EQ(store.GetChunkCount(), 0u);
  // The registry is reached without a store, so the entry would otherwise stay for later tests.
  GameRMS::ChunkKinds().Remove("FactoryKind", true);
}

TEST(ChunkRelease, PersistingChunksSurviveTheRelease) {
  struct Persisting : CounterChunk {
    using CounterChunk::CounterChunk;
    bool Persists() override { return true; }
    void OnRelease() override { released = true; }
    bool released = false;
  };
  // Declared before the store, so it is destroyed after it.
  Persisting kept(7);
  GameRMS store("", "unused.rms");
  store.RegisterChunk(&kept);
  store.RegisterChunk(new CounterChunk(8));
  store.ReleaseChunks();
  EXPECT_TRUE(kept.released);
  EXPECT_EQ(store.GetChunkCount(), 0u);
}

}  // namespace
