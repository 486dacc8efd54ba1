/*
 * Sends saved Lua text through both of its containers: PlacesChunk tables behind a 16-byte head,
 * and LuaSaveBlock text behind a hash and a length. Good data has to come back field by field.
 * Damaged or unwanted text has to be refused, with the target's fields left alone and, where it is
 * checked, the buffer moved past the bad part so that reading can go on.
 */
#include "res/lua_save.h"

#include <gtest/gtest.h>

#include <string>

#include "base/hash.h"
#include "common/log_capture.h"
#include "core/write_lua.h"
#include "res/game_rms.h"
#include "res/game_rms_test_util.h"

using testing_util::LogCapture;
using testing_util::Bytes;
using testing_util::Load;
using testing_util::PlacesChunk;
using testing_util::U32;

namespace {

// Four fields of four bytes: the mark, the version, the length of the text that follows, and a
// zero. The length does not include these 16 bytes.
std::string Head(uint32_t version, size_t length) {
  return "CAUL" + U32(version) + U32(static_cast<uint32_t>(length)) + U32(0);
}

TEST(LuaChunk, WrittenTableComesBackFieldByField) {
  PlacesChunk chunk;
  chunk.room[2] = "cellar";
  chunk.visits[2] = 3;
  chunk.light[2] = 0.25f;
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(chunk.WriteProfile(file, 2));
  const std::string bytes = Bytes(file);
  EXPECT_EQ(bytes.substr(0, 4), "CAUL");
  EXPECT_EQ(testing_util::GetU32(bytes, 4), 16u);
  // The length is filled in from the text really written, so it must equal the file size less the
  // head.
  EXPECT_EQ(testing_util::GetU32(bytes, 8), bytes.size() - 16);
  EXPECT_NE(bytes.find("Places"), std::string::npos);

  PlacesChunk back;
  vfs::FileBuffer buffer;
  Load(buffer, bytes);
  // Written from profile 2 and read into profile 5: the saved table carries no profile index, and
  // the caller decides where it lands.
  ASSERT_TRUE(back.ReadProfile(buffer, 5, 0));
  EXPECT_EQ(back.room[5], "cellar");
  EXPECT_EQ(back.visits[5], 3);
  // 0.25 has an exact binary form, so the value can be compared for equality after its trip
  // through text.
  EXPECT_EQ(back.light[5], 0.25f);
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
  // The id comes from the chunk's name without regard to case, so "Places" and "places" give the
  // same one. Renaming a chunk changes its id.
  EXPECT_EQ(back.GetId(), util::HashNoCase("places"));
}

TEST(LuaChunk, GlobalTableRoundTrip) {
  PlacesChunk chunk;
  // The writer has to escape the inner quotes, or the Lua string would end after "a ".
  chunk.globalNote = "a \"quoted\" note";
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(chunk.WriteGlobal(file));
  PlacesChunk back;
  vfs::FileBuffer buffer;
  Load(buffer, Bytes(file));
  ASSERT_TRUE(back.ReadGlobal(buffer, 0));
  EXPECT_EQ(back.globalNote, "a \"quoted\" note");
}

TEST(LuaChunk, HeadRules) {
  PlacesChunk chunk;
  vfs::FileBuffer buffer;
  const std::string text = "Places = { Room = \"x\" }";
  Load(buffer, Head(17, text.size()) + text);
  EXPECT_FALSE(chunk.ReadProfile(buffer, 0, 0)) << "version 17";
  // A length of 0 counts as success with nothing to read, and what the profile already held stays
  // as it was.
  Load(buffer, Head(16, 0));
  chunk.room[0] = "kept";
  EXPECT_TRUE(chunk.ReadProfile(buffer, 0, 0)) << "length 0";
  EXPECT_EQ(chunk.room[0], "kept");
  // Only 8 of the 16 head bytes are there. The read fails and still uses up what was left.
  Load(buffer, "LUAC" + U32(16));
  EXPECT_FALSE(chunk.ReadProfile(buffer, 0, 0)) << "short head";
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
  // The head promises 100 bytes and 23 follow.
  Load(buffer, Head(16, 100) + text);
  EXPECT_FALSE(chunk.ReadProfile(buffer, 0, 0)) << "text shorter than its length";
}

TEST(LuaChunk, SavedTextRunsAsDataOnly) {
  struct Case {
    const char* name;
    std::string text;
    const char* logLine = nullptr;  // a line the read must log
  };
  // The texts fail in different ways: some do not compile, some leave no table called Places, some
  // call functions that saved data may not use, and two would not finish in reasonable time. In
  // the last one Places is complete before the loop starts, yet a table from a stopped script must
  // not be taken over.
  const Case cases[] = {
      {"precompiled chunk", std::string("\x1bLua\x51") + std::string(40, '\0')},
      {"syntax error", "Places = { Room = "},
      {"no table", "Places = 5"},
      {"other name", "Other = { Room = \"x\" }"},
      {"standard library", "Places = { Room = os.getenv(\"HOME\") }"},
      {"loading more code", "Places = { Room = loadstring(\"return 1\")() }"},
      {"endless growth", "t = {} for i = 1, 100000000 do t[i] = i end Places = { Room = \"x\" }"},
      {"endless loop", "Places = { Room = \"x\" }\nwhile true do end", "script stopped: it ran past its budget of"},
  };
  for (const Case& c : cases) {
    PlacesChunk chunk;
    vfs::FileBuffer buffer;
    // The four bytes "next" stand for whatever comes after the chunk. Stopping at size - 4 proves
    // that a failed read consumes its own text and nothing beyond it.
    Load(buffer, Head(16, c.text.size()) + c.text + "next");
    LogCapture log;
    EXPECT_FALSE(chunk.ReadProfile(buffer, 0, 0)) << c.name;
    EXPECT_EQ(chunk.room[0], "") << c.name;
    EXPECT_EQ(buffer.GetPosition(), buffer.GetSize() - 4) << c.name << ": the text is consumed";
    if (c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine, MSG_ERROR)) << c.name;
    }
  }
}

TEST(LuaChunk, RefusedTableWriteWritesNothing) {
  PlacesChunk chunk;
  chunk.failWrite = true;
  util::MemoryFile file;
  file.Open();
  EXPECT_FALSE(chunk.WriteProfile(file, 0));
  // The head must not go out before the table has been produced, or a refused write would leave a
  // head without text in the save.
  EXPECT_EQ(file.GetSize(), 0u);
}

TEST(LuaSaveBlock, ReadsItsTableAndChecksItsHash) {
  util::MemoryFile text;
  text.Open();
  text.WriteString("Inventory = { Count = 4 }");
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(LuaSaveBlock::Write(file, text));
  const std::string good = Bytes(file);
  // The hash covers the text alone, not the length field. The block is the hash at 0, the length
  // at 4 and the text from 8 on.
  EXPECT_EQ(testing_util::GetU32(good, 0), util::HashBytes(text.GetBuffer(), text.GetSize()));
  EXPECT_EQ(testing_util::GetU32(good, 4), text.GetSize());

  LuaSaveBlock block;
  vfs::FileBuffer buffer;
  Load(buffer, good);
  ASSERT_TRUE(block.Read(buffer));
  platform::lua::Object table;
  ASSERT_TRUE(block.GetTable("Inventory", table));
  EXPECT_EQ(table["Count"].ToInteger(), 4);
  EXPECT_FALSE(block.GetTable("Missing", table));
  EXPECT_FALSE(block.GetTable("", table));

  std::string altered = good;
  // Offset 20 is 12 bytes into the text, the opening brace. The stored hash no longer matches, so
  // Read fails, and the state from the good read before it is dropped too.
  altered[20] = '5';
  Load(buffer, altered);
  EXPECT_FALSE(block.Read(buffer));
  EXPECT_FALSE(block.HasState());
  EXPECT_FALSE(block.GetTable("Inventory", table));
}

// Read answers for the bytes, not for the Lua: with a matching hash it returns true even if the
// text cannot run. Callers learn of that from GetTable and the log.
TEST(LuaSaveBlock, BrokenTextStillReadsButHoldsNoTable) {
  const std::string text = "Inventory = {";
  LuaSaveBlock block;
  vfs::FileBuffer buffer;
  Load(buffer, U32(util::HashBytes(text.data(), static_cast<uint32_t>(text.size()))) +
                   U32(static_cast<uint32_t>(text.size())) + text);
  LogCapture log;
  EXPECT_TRUE(block.Read(buffer));
  platform::lua::Object table;
  EXPECT_FALSE(block.GetTable("Inventory", table));
  EXPECT_TRUE(log.Contains("Failed to run the saved data"));
}

TEST(LuaSaveBlock, ShortBlocksFail) {
  LuaSaveBlock block;
  vfs::FileBuffer buffer;
  Load(buffer, U32(0) + U32(3) + "a=1");
  EXPECT_FALSE(block.Read(buffer)) << "three bytes of text or fewer";
  // A hash with no length after it: the read fails and the four bytes are consumed.
  Load(buffer, U32(0));
  EXPECT_FALSE(block.Read(buffer));
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
  // The length says 50 and 5 bytes follow.
  Load(buffer, U32(0) + U32(50) + "x = 1");
  EXPECT_FALSE(block.Read(buffer)) << "text shorter than its length";
}

}  // namespace
