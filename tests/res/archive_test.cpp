/*
 * Tests the archive reader and writer against each other and against images built byte by byte.
 * Round trips go through ArchiveWriter to a file in a temporary folder, then through Archive::Load
 * and a lookup by hashed name into a FileBuffer. Damage tests start from an ArcBuilder image,
 * change header fields, records or stream bytes, and check both the refusal and the logged text.
 * The cache tests change the file after loading, so that a later read shows whether it came from
 * memory or from disk. A LogCapture has to exist before the call whose messages it checks.
 */
#include "res/archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <random>

#include "base/hash.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "res/archive_fixture.h"
#include "res/archive_writer.h"
#include "res/vfs.h"

namespace {

using testing_util::ArcBuilder;
using testing_util::LogCapture;
using testing_util::TempDir;

// Copies the bytes out by length, so zero bytes are kept and the text survives a later lookup into
// the same buffer.
std::string Content(const vfs::FileBuffer& b) { return std::string(b.View()); }

// The archive is asked by hash and not by name. HashNoCase folds the case, which is why
// "INFOS/Rooms.LUA" finds "infos/rooms.lua".
bool FindName(vfs::Archive& a, const std::string& key, vfs::FileBuffer& out) {
  return a.Find(util::HashNoCase(key), out);
}

// Overwrites bytes of a file in place, keeping its size.
void Patch(const std::string& path, size_t at, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing content; opening for writing alone
  // would empty the file first.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(ArchiveWriterTest, RoundTripRawAndCompressedEntries) {
  TempDir dir;
  const std::string path = dir / "round.arc";
  const std::string text = testing_util::SemiRandom(40000, 1);
  // A fixed seed gives the same noise on each run. Random bytes do not shrink, unlike the text
  // above, which uses only eight letters.
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());

  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.Open(path));
  ASSERT_TRUE(writer.Add("infos/rooms.lua", text.data(), static_cast<uint32_t>(text.size())));
  // The writer stores this under the shorter key "sounds/click.ogg", the name by which it is
  // looked up below.
  ASSERT_TRUE(writer.Add("game/data/sounds/click.ogg", noise.data(), static_cast<uint32_t>(noise.size())));
  // Three bytes gain nothing from zlib, so this entry is compressed only because the storage kind
  // forces it.
  ASSERT_TRUE(writer.Add("forced.txt", "abc", 3, vfs::ArchiveWriter::Storage::kZlib));
  ASSERT_TRUE(writer.Add("raw.txt", text.data(), 1000, vfs::ArchiveWriter::Storage::kRaw));
  ASSERT_TRUE(writer.Add("empty.txt", "", 0));
  ASSERT_TRUE(writer.Finish());

  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(path));
  EXPECT_EQ(archive.GetEntryCount(), 5u);

  struct Case {
    const char* key;
    std::string content;
    bool compressed;
  } cases[] = {
      {"infos/rooms.lua", text, true},
      {"sounds/click.ogg", noise, false},  // stored under its archive key; noise does not shrink
      {"forced.txt", "abc", true},
      {"raw.txt", text.substr(0, 1000), false},
      {"empty.txt", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    uint32_t offset = 0, stored = 0, size = 0;
    ASSERT_TRUE(archive.GetEntryInfo(c.key, offset, stored, size));
    EXPECT_EQ(size, c.content.size());
    // The reported stored size is 0 for a raw entry, so any other value marks a compressed one.
    EXPECT_EQ(stored != 0, c.compressed);
    vfs::FileBuffer out;
    ASSERT_TRUE(FindName(archive, c.key, out));
    EXPECT_EQ(Content(out), c.content);
    // The buffer is handed over at its start, ready to be read.
    EXPECT_EQ(out.GetPosition(), 0u);
  }
  // Lookups ignore case; absent names leave the buffer untouched.
  vfs::FileBuffer out;
  EXPECT_TRUE(FindName(archive, "INFOS/Rooms.LUA", out));
  out.SetName("kept");
  EXPECT_FALSE(FindName(archive, "infos/none.lua", out));
  // The name set before the failed lookup and the size of the earlier file are both still there,
  // so a miss changed nothing in the buffer.
  EXPECT_EQ(out.GetName(), "kept");
  EXPECT_EQ(out.GetSize(), text.size());
}

// Each entry is packed by the stream whose window just holds it, and each
// stream serves entry after entry: sizes on both sides of the window sizes,
// and each size again after others, all read back whole.
TEST(ArchiveWriterTest, EntriesOfEverySizeReadBackThroughStreamsUsedAgain) {
  TempDir dir;
  const std::string path = dir / "sizes.arc";
  // The sizes stand just below, on and above 512 and 32768. Later 300, 513, 4096 and 70000 come
  // again, so a stream that kept anything from an earlier entry would spoil them.
  const size_t sizes[] = {1, 300, 511, 512, 513, 4096, 20000, 32768, 32769, 70000, 300, 513, 4096, 70000, 2};
  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.Open(path));
  std::vector<std::string> contents;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    // The seed changes with the index, so two entries of the same size still differ and cannot be
    // mistaken for each other.
    contents.push_back(testing_util::SemiRandom(sizes[i], static_cast<uint32_t>(i + 3)));
    ASSERT_TRUE(writer.Add("s/" + std::to_string(i) + ".txt", contents.back().data(),
                           static_cast<uint32_t>(contents.back().size()), vfs::ArchiveWriter::Storage::kZlib));
  }
  ASSERT_TRUE(writer.Finish());
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(path));
  for (size_t i = 0; i < std::size(sizes); ++i) {
    SCOPED_TRACE(sizes[i]);
    const std::string key = "s/" + std::to_string(i) + ".txt";
    uint32_t offset = 0, stored = 0, size = 0;
    ASSERT_TRUE(archive.GetEntryInfo(key, offset, stored, size));
    // Confirms that even the entry of one byte went through a zlib stream and was not stored raw.
    EXPECT_NE(stored, 0u);
    vfs::FileBuffer out;
    ASSERT_TRUE(FindName(archive, key, out));
    EXPECT_EQ(Content(out), contents[i]);
  }
}

TEST(ArchiveWriterTest, RefusesCollidingKeysAndLongNames) {
  TempDir dir;
  LogCapture log;
  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.Open(dir / "c.arc"));
  EXPECT_TRUE(writer.Add("a/b/Pic.png", "1", 1));
  // Same key without regard to case: the reader could only serve the first.
  EXPECT_FALSE(writer.Add("x/B/pic.PNG", "2", 1));
  EXPECT_EQ(writer.GetLastCollision(), "b/Pic.png");
  EXPECT_TRUE(log.Contains("has the same key as b/Pic.png"));
  // The name field has 256 bytes and the writer keeps one for the terminator, so 255 characters is
  // the longest name it takes.
  EXPECT_FALSE(writer.Add(std::string(256, 'n'), "3", 1));
  EXPECT_TRUE(writer.Add(std::string(255, 'n'), "4", 1));
  // A refused name does not spoil the writer: the archive is finished with the two entries that
  // were accepted.
  ASSERT_TRUE(writer.Finish());

  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(dir / "c.arc"));
  EXPECT_EQ(archive.GetEntryCount(), 2u);
  vfs::FileBuffer out;
  ASSERT_TRUE(FindName(archive, "B/PIC.png", out));
  EXPECT_EQ(Content(out), "1");
}

// Files packed on worker threads make the archive that adding them one by
// one makes, byte for byte, refused names included; a file that cannot be
// read fails the packing.
TEST(ArchiveWriterTest, FilesPackedOnThreadsMakeTheSameArchive) {
  TempDir dir;
  std::vector<std::string> names, contents;
  std::mt19937 random(3);
  for (int i = 0; i < 40; ++i) {
    // The running number makes each key differ, while the three folders are shared. The only
    // collision is the one added on purpose below.
    names.push_back("data/f" + std::to_string(i % 3) + "/file" + std::to_string(i) + ".lua");
    // Every fourth file starts as zeros and is filled with noise just below; the others are text
    // that packs well. The archive so mixes entries that shrink with entries that do not.
    std::string bytes = i % 4 == 0 ? std::string(static_cast<size_t>(random() % 5000), '\0')
                                   : testing_util::SemiRandom(random() % 30000, static_cast<uint32_t>(i));
    if (i % 4 == 0)
      for (char& c : bytes) c = static_cast<char>(random());
    contents.push_back(bytes);
  }
  names.push_back("data/x/F1/FILE1.LUA");  // the key of f1/file1.lua
  contents.push_back("collides");
  names.push_back(std::string(300, 'n'));  // too long a key
  contents.push_back("long");

  vfs::ArchiveWriter one;
  ASSERT_TRUE(one.Open(dir / "one.arc"));
  // The results are not checked because the last two names are refused on purpose. This archive,
  // added one by one, is the measure for the threaded ones.
  for (size_t i = 0; i < names.size(); ++i)
    one.Add(names[i], contents[i].data(), static_cast<uint32_t>(contents[i].size()));
  ASSERT_TRUE(one.Finish());
  const std::string expected = TempDir::Read(dir / "one.arc");

  // Called with the index of a name, from worker threads too. It only reads the shared contents
  // and writes only to the vector it is given, so it needs no lock.
  auto read = [&](size_t i, std::vector<uint8_t>& bytes) {
    bytes.assign(contents[i].begin(), contents[i].end());
    return true;
  };
  for (unsigned threads : {1u, 2u, 5u}) {
    SCOPED_TRACE(threads);
    vfs::ArchiveWriter writer;
    ASSERT_TRUE(writer.Open(dir / "threads.arc"));
    int refused = -1;
    // Refused names do not fail the packing. They are counted in refused, here the colliding key
    // and the name that is too long.
    EXPECT_TRUE(writer.AddFiles(names, read, threads, &refused));
    EXPECT_EQ(refused, 2);
    ASSERT_TRUE(writer.Finish());
    // Equal bytes mean that the entries follow the order of the names, whichever thread is done
    // first.
    EXPECT_EQ(TempDir::Read(dir / "threads.arc"), expected);
  }
  vfs::ArchiveWriter failing;
  ASSERT_TRUE(failing.Open(dir / "failing.arc"));
  // Reading fails for index 17 alone, and that is enough to fail the whole call.
  EXPECT_FALSE(failing.AddFiles(
      names, [&](size_t i, std::vector<uint8_t>& bytes) { return i != 17 && read(i, bytes); }, 2));
  // Entries go in by the order of the names, so at most the 17 files from 0 to 16 can be in. How
  // many of them are is left open.
  EXPECT_LE(failing.GetCount(), 17u);
}

TEST(ArchiveTest, EmptyArchiveLoads) {
  TempDir dir;
  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.Open(dir / "empty.arc"));
  ASSERT_TRUE(writer.Finish());
  vfs::Archive archive;
  EXPECT_TRUE(archive.Load(dir / "empty.arc"));
  EXPECT_EQ(archive.GetEntryCount(), 0u);
}

// Damaged headers and indexes: Load refuses with the archive's message.
TEST(ArchiveTest, DamagedArchivesAreRefused) {
  ArcBuilder b;
  b.Add("infos/a.lua", "return 1", false);
  b.Add("infos/b.lua", testing_util::SemiRandom(5000, 2), true);
  const std::string good = b.Build();

  // Returns a copy of the good image with one header field replaced. As ArcBuilder writes them,
  // the version is at byte 4, the record count at 8, the index position at 12, its packed size at
  // 16 and its raw size at 20.
  auto with = [&](size_t at, uint32_t v) {
    std::string s = good;
    testing_util::PutU32(s, at, v);
    return s;
  };
  std::string corruptIndex = good;
  // The index is the last part of the image, so this changes 16 bytes near the end of its stream
  // and leaves alone the four-byte checksum that closes a zlib stream.
  for (size_t i = good.size() - 20; i < good.size() - 4; ++i) corruptIndex[i] = static_cast<char>(i * 37);

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
    const char* also;
  } cases[] = {
      {"empty file", "", ": illegal version number", nullptr},
      {"magic only", good.substr(0, 4), ": illegal version number", nullptr},
      {"truncated header", good.substr(0, 20), ": read error", nullptr},
      {"header only", good.substr(0, 36), ": read error", nullptr},
      {"wrong magic", "XRAT" + good.substr(4), ": illegal magic number", nullptr},
      {"version 2", with(4, 2), ": illegal version number", nullptr},
      {"index beyond file", with(12, static_cast<uint32_t>(good.size())), ": read error", nullptr},
      {"index size beyond file", with(16, 0x7FFFFFF0u), ": read error", nullptr},
      {"truncated index", good.substr(0, good.size() - 10), ": read error", nullptr},
      {"count beyond index", with(8, 0xFFFFFFFFu), ": uncompress error", "more than its"},
      {"raw size too small", with(20, 100), ": uncompress error", "Z_BUF_ERROR"},
      {"corrupt index stream", corruptIndex, ": uncompress error", "non-zerro result: Z_"},
  };
  // The message depends on how far the loading gets. Four bytes hold the magic but no version, so
  // the version is blamed; 20 bytes hold a version but not the whole header, a read error. The raw
  // size of 100 is less than the 2 x 276 = 552 bytes the index unpacks to, so zlib runs out of
  // room and gives Z_BUF_ERROR.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.Write("bad.arc", c.bytes);
    LogCapture log;
    vfs::Archive archive;
    EXPECT_FALSE(archive.Load(path));
    EXPECT_TRUE(log.Contains("Unable to load archive " + path + c.message, MSG_ERROR));
    // Only the rows that fail while unpacking the index name a second text to look for.
    if (c.also) {
      EXPECT_TRUE(log.Contains(c.also));
    }
  }

  LogCapture log;
  vfs::Archive missing;
  EXPECT_FALSE(missing.Load("/nonexistent/folder/none.arc"));
  EXPECT_TRUE(log.Contains("Unable to load archive /nonexistent/folder/none.arc"));
}

// The header still counts two records while the index unpacks to one. Loading accepts that, and
// the record that was not filled cannot be found.
TEST(ArchiveTest, RecordsTheStreamDoesNotReachStayEmpty) {
  // A raw size of one record: the second record stays zero, an empty name.
  ArcBuilder b;
  b.Add("one.txt", "1", false);
  b.Add("two.txt", "2", false);
  std::string bytes = b.Build();
  std::string index = b.IndexBytes().substr(0, 276);
  std::string packed = testing_util::Deflate(index);
  // Keeps the header of 36 bytes and the two data bytes, one for each entry, and puts the shorter
  // index where the full one began, so the index position in the header stays right.
  bytes = bytes.substr(0, 36 + 2) + packed;
  testing_util::PutU32(bytes, 16, static_cast<uint32_t>(packed.size()));
  // The raw size has to match the new stream, one record of 276 bytes. The count at byte 8 is left
  // at 2.
  testing_util::PutU32(bytes, 20, 276);
  TempDir dir;
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(dir.Write("short.arc", bytes)));
  EXPECT_TRUE(archive.Contains("one.txt"));
  EXPECT_FALSE(archive.Contains("two.txt"));
}

// A damaged entry fails only itself, every time it is asked for.
TEST(ArchiveTest, DamagedEntriesFailAlone) {
  ArcBuilder b;
  b.Add("ok.txt", "fine", false);
  b.AddStored("corrupt.lua", "this is not a zlib stream", 100, 1);
  // Add returns the record it just stored, so a field can be changed after the bytes are laid
  // down. The reference must be used at once, because the next Add may move the records.
  b.Add("far.txt", "x", false).offset = 0x7FFFFFF0u;
  b.Add("long.bin", testing_util::SemiRandom(30000, 3), true).storedSize = 0x7FFFFFF0u;
  // 0xFFFFFFF0 is 4294967280, the number expected in the log message below.
  b.Add("huge.bin", "tiny", true).size = 0xFFFFFFF0u;
  // The entry is raw, with three bytes of its own. Reading 4000 from there runs past the end of
  // the file, since only the small packed index follows.
  b.Add("past.txt", "abc", false).size = 4000;
  TempDir dir;
  const std::string path = dir.Write("entries.arc", b.Build());
  vfs::Archive archive;
  // Loading checks the index and not the entries, so an archive with five bad ones still opens.
  ASSERT_TRUE(archive.Load(path));

  struct Case {
    const char* key;
    const char* message;
  } cases[] = {
      {"corrupt.lua", "non-zerro result: Z_DATA_ERROR"},
      {"far.txt", " error reading from the file."},
      {"long.bin", " error reading from the file."},
      {"huge.bin", "claims 4294967280 bytes"},
      {"past.txt", " error reading from the file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Asked twice, each time with a new log: the second attempt has to fail and report again, so a
    // failure is not remembered as an empty entry.
    for (int attempt = 0; attempt < 2; ++attempt) {
      LogCapture log;
      vfs::FileBuffer out;
      EXPECT_FALSE(FindName(archive, c.key, out));
      EXPECT_EQ(out.GetSize(), 0u);
      EXPECT_TRUE(log.Contains("Unable to CacheEntry from archive " + path, MSG_ERROR));
      EXPECT_TRUE(log.Contains(c.message));
    }
  }
  // None of the failed reads left anything in the cache or in its byte count.
  EXPECT_EQ(archive.GetCachedEntries(), 0u);
  EXPECT_EQ(archive.GetCachedBytes(), 0u);
  vfs::FileBuffer out;
  ASSERT_TRUE(FindName(archive, "ok.txt", out));
  EXPECT_EQ(Content(out), "fine");
}

TEST(ArchiveTest, CorruptEntryLogsTheArchiveMessages) {
  ArcBuilder b;
  b.AddStored("bad.lua", std::string("\x78\x9c\xff\xff\xff\xff", 6), 50, 1);
  TempDir dir;
  const std::string path = dir.Write("c.arc", b.Build());
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(path));
  LogCapture log;
  vfs::FileBuffer out;
  EXPECT_FALSE(FindName(archive, "bad.lua", out));
  // Exactly two lines, in this order: first the entry that could not be read, then the reason with
  // zlib's result name.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].text.find("Unable to CacheEntry from archive " + path), std::string::npos);
  // The spelling "non-zerro" is the text the archive logs, so it has to stay the same here and
  // there.
  EXPECT_NE(log.Lines()[1].text.find("Uncompress error reading archive " + path +
                                     ": uncompressed returned non-zerro result: Z_DATA_ERROR"),
            std::string::npos);
}

TEST(ArchiveTest, FirstRecordOfANameWins) {
  ArcBuilder b;
  b.Add("infos/items.lua", "first", false);
  b.Add("INFOS/ITEMS.LUA", "second", false);
  b.Add("infos/items.lua", "third", true);
  TempDir dir;
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(dir.Write("d.arc", b.Build())));
  // Three records lead to one entry, because names that differ only in case count as the same. The
  // later two are dropped, whether raw or compressed.
  EXPECT_EQ(archive.GetEntryCount(), 1u);
  vfs::FileBuffer out;
  ASSERT_TRUE(FindName(archive, "infos/items.lua", out));
  EXPECT_EQ(Content(out), "first");
}

TEST(ArchiveTest, NameFieldWithoutTerminatorIsReadBounded) {
  // Fills the whole field of 256 bytes and leaves no terminator. A reader that looked for one
  // would run on into the offset that follows the name. The writer refuses such a name, so the
  // image is built by hand.
  const std::string name(256, 'q');
  ArcBuilder b;
  b.Add(name, "full field", false);
  TempDir dir;
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(dir.Write("n.arc", b.Build())));
  std::vector<std::string> names;
  archive.ForEachName([&](const std::string& n) { names.push_back(n); });
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], name);
  vfs::FileBuffer out;
  ASSERT_TRUE(FindName(archive, name, out));
  EXPECT_EQ(Content(out), "full field");
}

// Entries of 16384 bytes or less stay cached; larger ones never do. The
// file is changed under the archive to show which reads reach the disk.
TEST(ArchiveTest, CacheKeepsEntriesUpTo16KiB) {
  // Both kinds are run because the limit applies to the unpacked size: the large entry's
  // compressed form is well below 16384 bytes and still is not cached.
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "raw");
    const std::string small = testing_util::SemiRandom(16384, 4);
    const std::string large = testing_util::SemiRandom(16385, 5);
    ArcBuilder b;
    b.Add("small.bin", small, compressed);
    b.Add("large.bin", large, compressed);
    TempDir dir;
    const std::string path = dir.Write("cache.arc", b.Build());
    vfs::Archive archive;
    ASSERT_TRUE(archive.Load(path));

    vfs::FileBuffer out;
    ASSERT_TRUE(FindName(archive, "small.bin", out));
    EXPECT_EQ(Content(out), small);
    EXPECT_EQ(archive.GetCachedEntries(), 1u);
    // The count is of unpacked bytes, 16384 in both runs, although the compressed entry takes less
    // room on disk.
    EXPECT_EQ(archive.GetCachedBytes(), 16384u);
    EXPECT_TRUE(archive.IsCached("small.bin"));

    ASSERT_TRUE(FindName(archive, "large.bin", out));
    EXPECT_EQ(Content(out), large);
    EXPECT_EQ(archive.GetCachedEntries(), 1u);
    EXPECT_EQ(archive.GetCachedBytes(), 16384u);
    EXPECT_FALSE(archive.IsCached("large.bin"));

    // Wipe both entries' bytes on disk.
    const auto& recs = b.Records();
    // For a raw entry the builder sets storedSize to the full size, so this wipes the whole entry
    // in both runs.
    Patch(path, recs[0].offset, std::string(recs[0].storedSize, '\0'));
    Patch(path, recs[1].offset, std::string(recs[1].storedSize, '\0'));
    // The bytes on disk are zeros now, so the right content can only come from the cache.
    ASSERT_TRUE(FindName(archive, "small.bin", out));
    EXPECT_EQ(Content(out), small);
    LogCapture log;
    const bool again = FindName(archive, "large.bin", out);
    // The large entry is read from disk again. Zeros are no zlib stream, so the compressed one
    // fails; raw bytes have nothing to check them against, so the zeros come back as content.
    if (compressed) {
      EXPECT_FALSE(again);
    } else {
      ASSERT_TRUE(again);
      EXPECT_EQ(Content(out), std::string(16385, '\0'));
    }
  }
}

TEST(ArchiveTest, ReadEntryFillsTheCacheOnce) {
  ArcBuilder b;
  b.Add("x.txt", "xyz", false);
  TempDir dir;
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(dir.Write("r.arc", b.Build())));
  // Filled in by hand instead of being taken from the index, with the offset from the builder: 36,
  // just after the header.
  vfs::Archive::FileEntry entry;
  entry.record.name = "x.txt";
  entry.record.offset = b.Records()[0].offset;
  entry.record.size = 3;
  EXPECT_TRUE(archive.ReadEntry(entry));
  // False here means that there was nothing left to do and not that reading failed: the entry
  // already holds its bytes, and they are not read or counted a second time.
  EXPECT_FALSE(archive.ReadEntry(entry));
  // The length is given because the cache is compared as plain bytes, with no terminator relied
  // on.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.cache.get()), 3), "xyz");
  EXPECT_EQ(archive.GetCachedEntries(), 1u);
}

TEST(ArchiveTest, ZlibResultNames) {
  // The names run from -6 to 2, the range of zlib's own results. One value just outside it and one
  // further off show that the rest share a single name and do not give null.
  const struct {
    int result;
    const char* name;
  } cases[] = {{0, "Z_OK"},          {1, "Z_STREAM_END"},  {2, "Z_NEED_DICT"},
               {-1, "Z_ERRNO"},      {-2, "Z_STREAM_ERROR"}, {-3, "Z_DATA_ERROR"},
               {-4, "Z_MEM_ERROR"},  {-5, "Z_BUF_ERROR"},  {-6, "Z_VERSION_ERROR"},
               {7, "Z_UNKNOWN_RESULT"}, {-99, "Z_UNKNOWN_RESULT"}};
  for (const auto& c : cases) EXPECT_STREQ(vfs::ZlibResultName(c.result), c.name) << c.result;
}

}  // namespace
