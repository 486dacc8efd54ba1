// Runs the arc tool as a program on folders and archives made for the test.

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "res/archive.h"
#include "res/archive_writer.h"
#include "tools/run_tool.h"

namespace {

using testing_util::TempDir;
using Result = testing_util::ToolResult;

// Starts the built tool as a separate process on files in a temporary folder and judges it by exit
// code, stdout, stderr and the files it leaves. Where the tool's own commands can't show or make
// what a case needs, archives are read through vfs::Archive or built with vfs::ArchiveWriter. A
// pack has to succeed before list or extract has anything to work on, so its code is asserted
// first. RunTool overwrites the same two output files on each run but returns their text as
// strings, so earlier results stay valid.
Result RunArc(const TempDir& dir, std::vector<std::string> args) {
  return testing_util::RunTool(PZ_ARC_TOOL, dir, std::move(args));
}

TEST(ArcToolTest, PackListAndExtractRoundTrip) {
  TempDir dir;
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "line " + std::to_string(i % 37) + "\n";
  dir.Write("src/infos/rooms.lua", "rooms = {}");
  // The explicit length keeps the embedded zero byte; built from the bare literal, the string
  // would stop after the four bytes before it.
  dir.Write("src/ui/img/button.png", std::string("\x89PNG\0\1\2", 7));
  dir.Write("src/big.txt", big);
  dir.Write("src/empty.txt", "");
  dir.Write("src/other/img/Button.PNG", "collides");

  // The output path lies inside the packed folder and already holds a file, which must not become
  // an entry. Five source files less one colliding key give the 4 entries expected below.
  dir.Write("src/previous.arc", "an earlier output");
  Result pack = RunArc(dir, {"pack", dir / "src", dir / "src/previous.arc"});
  ASSERT_EQ(pack.code, 0) << pack.err;
  std::filesystem::rename(dir / "src/previous.arc", dir / "out.arc");
  EXPECT_NE(pack.out.find("4 entries written"), std::string::npos) << pack.out;
  EXPECT_NE(pack.err.find("img/button.png has the same key as img/Button.PNG"), std::string::npos) << pack.err;

  Result list = RunArc(dir, {"list", dir / "out.arc"});
  ASSERT_EQ(list.code, 0) << list.err;
  // The order follows the source paths, other/ after infos/. Sorted by key, img would come before
  // infos.
  EXPECT_EQ(list.out, "big.txt\nempty.txt\ninfos/rooms.lua\nimg/Button.PNG\n");

  // The packed text is stored compressed, the tiny binary raw.
  vfs::Archive archive;
  ASSERT_TRUE(archive.Load(dir / "out.arc"));
  uint32_t offset = 0, stored = 0, size = 0;
  ASSERT_TRUE(archive.GetEntryInfo("big.txt", offset, stored, size));
  EXPECT_EQ(size, big.size());
  // A stored size of 0 marks raw data, so this check is needed: a raw entry would also pass the
  // "less than size" test below.
  EXPECT_GT(stored, 0u);
  EXPECT_LT(stored, size);
  ASSERT_TRUE(archive.GetEntryInfo("img/button.png", offset, stored, size));
  EXPECT_EQ(stored, 0u);

  Result extract = RunArc(dir, {"extract", dir / "out.arc", dir / "out"});
  ASSERT_EQ(extract.code, 0) << extract.err;
  EXPECT_EQ(TempDir::Read(dir / "out/big.txt"), big);
  EXPECT_EQ(TempDir::Read(dir / "out/infos/rooms.lua"), "rooms = {}");
  EXPECT_EQ(TempDir::Read(dir / "out/img/Button.PNG"), "collides");
  EXPECT_TRUE(std::filesystem::exists(dir / "out/empty.txt"));
  EXPECT_EQ(TempDir::Read(dir / "out/empty.txt"), "");
}

// A folder of text, noise, empty and nested files packs to the same bytes
// every time, and to the bytes the tool has always written for it (its
// checksum was taken from the tool that packed one file after another).
TEST(ArcToolTest, TheSameFolderPacksToTheSameBytes) {
  // Both constants hold for exactly the folder generated below. Changing the generator, the order
  // of its calls or a file name changes them too.
  constexpr size_t kKnownSize = 428798;
  constexpr uLong kKnownCrc = 3370001163;
  TempDir dir;
  uint32_t state = 12345;
  // Unsigned arithmetic wraps the same way everywhere, so the sequence is repeatable. The shift
  // drops the low bits, which repeat after short periods in this kind of generator.
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  for (int i = 0; i < 60; ++i) {
    std::string bytes;
    const size_t size = i % 10 == 0 ? 0 : next() % 40000;
    while (bytes.size() < size) {
      if (i % 3 == 0) {
        bytes.push_back(static_cast<char>(next()));
        continue;
      }
      // Two separate statements fix the order of the two draws; inside one expression the compiler
      // could choose it, and the bytes would differ.
      const uint32_t word = next() % 50;
      const bool space = next() % 7 != 0;
      bytes += "word" + std::to_string(word) + (space ? " " : "\n");
    }
    // The last word can overshoot by up to 6 bytes, so the text is cut back to the drawn size.
    bytes.resize(size);
    dir.Write("src/f" + std::to_string(i % 4) + "/n" + std::to_string(i % 5) + "/file" + std::to_string(i) +
                  (i % 3 == 0 ? ".bin" : ".txt"),
              bytes);
  }
  dir.Write("src/f0/FILE1.TXT", "collides with nothing: another folder");
  ASSERT_EQ(RunArc(dir, {"pack", dir / "src", dir / "a.arc"}).code, 0);
  ASSERT_EQ(RunArc(dir, {"pack", dir / "src", dir / "b.arc"}).code, 0);
  const std::string a = TempDir::Read(dir / "a.arc");
  EXPECT_EQ(a, TempDir::Read(dir / "b.arc"));
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(a.data()), static_cast<uInt>(a.size()));
  EXPECT_EQ(a.size(), kKnownSize);
  EXPECT_EQ(crc, kKnownCrc);
}

TEST(ArcToolTest, DamagedArchivesFailWithAMessage) {
  TempDir dir;
  dir.Write("src/a.txt", "aaaa");
  ASSERT_EQ(RunArc(dir, {"pack", dir / "src", dir / "good.arc"}).code, 0);
  const std::string good = TempDir::Read(dir / "good.arc");
  dir.Write("short.arc", good.substr(0, good.size() - 5));
  dir.Write("magic.arc", "XXXX" + good.substr(4));
  for (const char* name : {"short.arc", "magic.arc", "missing.arc"}) {
    SCOPED_TRACE(name);
    for (const char* command : {"list", "extract"}) {
      // Converting to std::string compares the text; two char pointers would compare addresses.
      Result r = command == std::string("list") ? RunArc(dir, {command, dir / name})
                                                : RunArc(dir, {command, dir / name, dir / "x"});
      EXPECT_NE(r.code, 0);
      EXPECT_NE(r.err.find("arc: "), std::string::npos) << r.err;
    }
  }
  Result bad = RunArc(dir, {"list", dir / "magic.arc"});
  EXPECT_NE(bad.err.find("illegal magic number"), std::string::npos) << bad.err;

  // Code 2 stands for wrong usage, 1 for a well-formed command that failed.
  EXPECT_EQ(RunArc(dir, {}).code, 2);
  EXPECT_EQ(RunArc(dir, {"pack", dir / "src"}).code, 2);
  EXPECT_EQ(RunArc(dir, {"pack", dir / "nofolder", dir / "o.arc"}).code, 1);
}

TEST(ArcToolTest, ExtractRefusesNamesLeavingTheFolder) {
  TempDir dir;
  // The writer is used directly because it takes keys as given, while packing a folder can't
  // produce names such as "../escape.txt".
  vfs::ArchiveWriter writer;
  ASSERT_TRUE(writer.Open(dir / "evil.arc"));
  for (const char* key : {"../escape.txt", "/tmp/absolute.txt", "c:/drive.txt", "sub/../../up.txt", "ok/fine.txt"})
    ASSERT_TRUE(writer.AddUnderKey(key, "x", 1));
  ASSERT_TRUE(writer.Finish());

  Result r = RunArc(dir, {"extract", dir / "evil.arc", dir / "out/inner"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("refusing entry name that leaves the output folder: ../escape.txt"), std::string::npos);
  EXPECT_NE(r.err.find("/tmp/absolute.txt"), std::string::npos);
  // This entry was added last, so a refused name must not stop the ones after it, though the exit
  // code still reports failure.
  EXPECT_EQ(TempDir::Read(dir / "out/inner/ok/fine.txt"), "x");
  EXPECT_FALSE(std::filesystem::exists(dir / "out/escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out/up.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "up.txt"));
  // The count also covers c:/drive.txt, which has no check of its own: on Linux it is a relative
  // name and would land below out/inner.
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "out"))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 1u);
}

// The packer starts often on small folders, where loading shared libraries
// is most of its time: it names none of the game's display, sound, script
// or codec libraries.
TEST(ArcToolTest, LoadsNoLibraryOfTheGame) {
  // The program is searched, not started: names of needed shared libraries stand as plain text in
  // it. A string literal holding one of these names would fail the test too.
  std::ifstream in(PZ_ARC_TOOL, std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(bytes.find("libz.so"), std::string::npos);  // the dynamic section is where the names are
  for (const char* name : {"libSDL2", "libopenal", "liblua", "libpng", "libjpeg", "libfreetype", "libvorbis",
                           "libtheora", "libsndfile", "libopenmpt"})
    EXPECT_EQ(bytes.find(name), std::string::npos) << name;
}

}  // namespace
