/*
 * Exercises the memory file, the disk file and the free disk helpers against real temporary
 * folders and Linux device paths. The memory tests follow size, position and capacity through
 * writes, seeks and loads; the disk tests write through FileIO and then read the result back by a
 * separate route, so buffered data has to be pushed out by a close first. Tests that expect a
 * logged error create their LogCapture before the failing call.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include <unistd.h>

#include "base/hash.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"

namespace {

using util::AbstractFile;
using util::FileIO;
using util::MemoryFile;

// The first buffer keeps one byte spare: 65535 bytes fit in 65536. One byte more needs 65536, and
// the new capacity is 65536 + 32768 + 1 = 98305. The two buffer checks show that old content
// survives the move and that the new byte lands behind it.
TEST(MemoryFile, FirstBufferTakes65535BytesThenGrowsByHalf) {
  MemoryFile f;
  ASSERT_TRUE(f.Open());
  EXPECT_EQ(f.GetPath(), "memory");
  EXPECT_EQ(f.GetFlags(), AbstractFile::kMemory);
  EXPECT_EQ(f.GetCapacity(), 65536u);
  std::vector<uint8_t> block(65535, 0x5a);
  ASSERT_TRUE(f.Write(block.data(), 65535));
  EXPECT_EQ(f.GetCapacity(), 65536u);
  const uint8_t one = 7;
  ASSERT_TRUE(f.Write(&one, 1));
  EXPECT_EQ(f.GetCapacity(), 98305u);
  EXPECT_EQ(f.GetSize(), 65536u);
  EXPECT_EQ(f.GetBuffer()[65535], 7);
  EXPECT_EQ(f.GetBuffer()[1000], 0x5a);
}

// A read that asks for too much is refused whole: from position 2 only 4 of the 6 bytes remain, so
// asking for 5 fails and the position stays at 2.
TEST(MemoryFile, ReadUpToSizeOnly) {
  MemoryFile f;
  f.Open();
  f.WriteString("abcdef");
  f.SetPos(0);
  char out[8] = {};
  ASSERT_TRUE(f.Read(out, 6));
  EXPECT_STREQ(out, "abcdef");
  f.SetPos(2);
  EXPECT_FALSE(f.Read(out, 5));
  EXPECT_EQ(f.GetPos(), 2u);
  EXPECT_EQ(f.GetSize(), 6u);
}

// Moving past the end makes the file larger, so the size becomes 100 with nothing written. A
// position equal to the capacity is pulled back by one, which keeps the last byte of the buffer
// spare.
TEST(MemoryFile, SetPosPastEndExtendsAndClampsToCapacity) {
  MemoryFile f;
  f.Open();
  f.SetPos(100);
  EXPECT_EQ(f.GetSize(), 100u);
  f.SetPos(f.GetCapacity());
  EXPECT_EQ(f.GetPos(), f.GetCapacity() - 1);
}

// Sizes add up as 3 + 2 = 5. A null C string counts as a success that writes nothing, and the
// three zeros then bring the size to 8.
TEST(MemoryFile, StringsAreWrittenWithoutTerminator) {
  MemoryFile f;
  f.Open();
  f.WriteCString("abc");
  f.WriteString("de");
  EXPECT_TRUE(f.WriteCString(nullptr));
  EXPECT_EQ(f.GetSize(), 5u);
  EXPECT_TRUE(f.WriteZeros(3));
  EXPECT_EQ(f.GetSize(), 8u);
}

TEST(MemoryFile, ClosedFileRefusesReadsAndWrites) {
  MemoryFile f;
  char c = 0;
  EXPECT_FALSE(f.Write("x", 1));
  EXPECT_FALSE(f.Read(&c, 1));
  f.Open();
  f.Write("x", 1);
  f.Close();
  EXPECT_EQ(f.GetSize(), 0u);
  EXPECT_EQ(f.GetCapacity(), 0u);
  EXPECT_FALSE(f.Write("x", 1));
}

// LoadFrom has to leave the position at 0, because the read follows without a SetPos.
TEST(MemoryFile, LoadFromDiskFileIsReadableAtOnce) {
  testing_util::TempDir dir;
  const std::string path = dir.Write("data.bin", "hello world");
  FileIO disk;
  ASSERT_TRUE(disk.Open(path, AbstractFile::kBinary));
  MemoryFile mem;
  ASSERT_TRUE(mem.LoadFrom(disk));
  EXPECT_EQ(mem.GetSize(), 11u);
  EXPECT_EQ(mem.GetPos(), 0u);
  char out[12] = {};
  ASSERT_TRUE(mem.Read(out, 11));
  EXPECT_STREQ(out, "hello world");
}

TEST(MemoryFile, LoadFromFailureLogsAndLeavesNothing) {
  testing_util::LogCapture log;
  MemoryFile source;  // opened, holds 4 bytes, but its position is at the end
  source.Open();
  source.Write("abcd", 4);
  MemoryFile mem;
  EXPECT_FALSE(mem.LoadFrom(source));
  EXPECT_TRUE(log.Contains("Unable to cache data!", MSG_ERROR));
  EXPECT_EQ(mem.GetSize(), 0u);
  EXPECT_EQ(mem.GetBuffer(), nullptr);
}

// The hash covers the packed bytes, not the content, so it can be checked without unpacking.
TEST(MemoryFile, CompressRoundTripsAndHashesCompressedBytes) {
  for (const std::string& content : {std::string(), std::string(10000, 'q'), std::string("one two three")}) {
    MemoryFile f;
    f.Open();
    f.WriteString(content);
    std::vector<uint8_t> packed;
    uint32_t hash = 0;
    ASSERT_TRUE(f.Compress(packed, hash));
    EXPECT_EQ(hash, util::HashBytes(packed.data(), static_cast<uint32_t>(packed.size())));
    // The spare byte keeps the buffer non-empty for content of length zero and leaves room for a
    // result one byte too long to show up.
    std::vector<uint8_t> back(content.size() + 1);
    // Goes in as the room available and comes back as the number of bytes unpacked.
    uLongf backLen = back.size();
    ASSERT_EQ(uncompress(back.data(), &backLen, packed.data(), packed.size()), Z_OK);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.data()), backLen), content);
  }
}

// "abc" takes 3 bytes in text mode and 4 in binary mode, where the ending zero is written too.
// Both cases use the same path, so the second size also shows that kWrite starts the file over: 4,
// not 3 + 4.
TEST(FileIO, TextModeWritesWithoutTerminatorBinaryWithIt) {
  testing_util::TempDir dir;
  struct Case {
    uint32_t flags;
    size_t expected;
  } cases[] = {{AbstractFile::kWrite | AbstractFile::kText, 3}, {AbstractFile::kWrite | AbstractFile::kBinary, 4}};
  for (const Case& c : cases) {
    const std::string path = dir / "t.txt";
    FileIO f;
    ASSERT_TRUE(f.Open(path, c.flags));
    EXPECT_TRUE(f.WriteCString("abc"));
    f.Close();
    EXPECT_EQ(testing_util::TempDir::Read(path).size(), c.expected);
  }
}

TEST(FileIO, ClosedFileAnswersFalseAndZero) {
  FileIO f;
  char c;
  EXPECT_FALSE(f.Write("a", 1));
  EXPECT_FALSE(f.WriteString("a"));
  EXPECT_FALSE(f.Read(&c, 1));
  EXPECT_EQ(f.GetSize(), 0u);
  EXPECT_EQ(f.GetPos(), 0u);
  EXPECT_FALSE(f.Open("/nonexistent/folder/file", AbstractFile::kRead));
  EXPECT_FALSE(f.IsOpen());
}

TEST(FileIO, ReadSizeSeekAndAppend) {
  testing_util::TempDir dir;
  const std::string path = dir.Write("r.bin", "0123456789");
  FileIO f;
  // Without kWrite or kAppend the file is opened for reading.
  ASSERT_TRUE(f.Open(path, AbstractFile::kBinary));
  EXPECT_EQ(f.GetSize(), 10u);
  f.SetPos(4);
  char out[4] = {};
  ASSERT_TRUE(f.Read(out, 3));
  EXPECT_STREQ(out, "456");
  // A read of zero bytes counts as a failure. The position is 7 here, after 3 bytes read from 4.
  EXPECT_FALSE(f.Read(out, 0));
  EXPECT_FALSE(f.Read(out, 4));  // only 3 bytes left
  f.Close();

  ASSERT_TRUE(f.Open(path, AbstractFile::kAppend | AbstractFile::kBinary));
  f.Write("ab", 2);
  f.Close();
  EXPECT_EQ(testing_util::TempDir::Read(path), "0123456789ab");
}

TEST(FileIO, WriteToFullDeviceReportsFailure) {
  FileIO f;
  ASSERT_TRUE(f.Open("/dev/full", AbstractFile::kWrite | AbstractFile::kBinary)) << "the system has /dev/full";
  std::vector<char> block(1 << 16, 'x');
  // A stream buffers; the failure shows at the latest when the data is pushed out.
  const bool wrote = f.Write(block.data(), static_cast<uint32_t>(block.size()));
  // Either call may be the one that fails; Sync is reached only when the write claimed success.
  EXPECT_FALSE(wrote && f.Sync());
}

// Failures the stream reports only late are logged with the file's path, and
// the file counts as closed afterwards either way.
TEST(FileIO, FailedCloseAndSeekAreLogged) {
  testing_util::LogCapture log;
  FileIO full;
  ASSERT_TRUE(full.Open("/dev/full", AbstractFile::kWrite | AbstractFile::kBinary)) << "the system has /dev/full";
  EXPECT_TRUE(full.Write("x", 1));  // buffered; the device refuses it at the close
  full.Close();
  EXPECT_TRUE(log.Contains("Failed to close stream: /dev/full", MSG_ERROR));
  EXPECT_FALSE(full.IsOpen());
  EXPECT_FALSE(full.Write("x", 1));

  // A pipe cannot seek.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // On Linux this path opens the pipe's read end again under a new descriptor, which lets FileIO
  // reach it by name. The two original ends still belong to the test, so it closes them itself.
  const std::string path = "/proc/self/fd/" + std::to_string(ends[0]);
  FileIO pipeFile;
  ASSERT_TRUE(pipeFile.Open(path, AbstractFile::kBinary));
  pipeFile.SetPos(5);
  EXPECT_TRUE(log.Contains("FileIO::SetPos failed for the file: " + path + " pos: 5", MSG_ERROR));
  pipeFile.Close();
  close(ends[0]);
  close(ends[1]);
}

TEST(DiskHelpers, ExistsCreateFolderCopy) {
  testing_util::TempDir dir;
  EXPECT_FALSE(util::FileExists(dir / "none"));
  const std::string src = dir.Write("a.txt", "content");
  EXPECT_TRUE(util::FileExists(src));

  EXPECT_TRUE(util::CreateFolder(dir / "sub"));
  // Asking for a folder that is already there is a success.
  EXPECT_TRUE(util::CreateFolder(dir / "sub"));
  EXPECT_FALSE(util::FileExists(dir / "sub"));  // a folder is no file to read
  EXPECT_FALSE(util::CreateFolder(src));  // a file stands there

  // Relies on the folder made above.
  EXPECT_TRUE(util::CopyFile(src, dir / "sub/b.txt"));
  EXPECT_EQ(testing_util::TempDir::Read(dir / "sub/b.txt"), "content");
  EXPECT_FALSE(util::CopyFile(src, dir / "sub/b.txt"));  // never overwrites
  EXPECT_FALSE(util::CopyFile(dir / "missing", dir / "c.txt"));
}

}  // namespace
