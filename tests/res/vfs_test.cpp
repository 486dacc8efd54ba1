/*
 * Checks how file names are turned into file contents: a name is reduced to an archive key, looked
 * up in the mounted archives in order, and then searched for on disk. Most tests write small
 * archives and loose files into a temporary folder, mount the archives under relative names, and
 * see which copy is served and what is logged. The file system is a single shared instance, so a
 * test that replaces its preload cache has to put the former one back. Separate tests cover the
 * path rules and the buffer that receives the bytes.
 */
#include "res/vfs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "res/archive.h"
#include "res/archive_fixture.h"
#include "res/background_loader.h"

namespace {

using testing_util::InTempFolder;
using testing_util::LogCapture;
using testing_util::TempDir;
using testing_util::WriteArchive;
using vfs::FileBuffer;
using vfs::FileSystem;

// Copies by the length of the view, so zero bytes inside the content survive the comparison.
std::string Content(const FileBuffer& b) { return std::string(b.View()); }

// Works on its own copy and leaves the caller's list as it was. Used where a test pins which names
// are found but not their order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The key is the last folder plus the file name, with either separator accepted and written as
// '/'. A last folder called data, in any case, is dropped only when something stands above it:
// "a/data/x.png" becomes "x.png", but "data/x.png" stays whole. A slash at the very front stays
// when no folder follows it.
TEST(NormaliseNameTest, KeepsTheLastFolderAndTheFileName) {
  const struct {
    const char* path;
    const char* key;
  } cases[] = {
      {"a/b/c/x.png", "c/x.png"},
      {"a/data/x.png", "x.png"},
      {"a/DATA/x.png", "x.png"},
      {"data/x.png", "data/x.png"},
      {"x.png", "x.png"},
      {"some/deep/data/file.lua", "file.lua"},
      {"infos/items.lua", "infos/items.lua"},
      {"a\\b\\c\\x.png", "c/x.png"},
      {"ui\\main.ui", "ui/main.ui"},
      {"a/b\\x.png", "b/x.png"},
      {"/x.png", "/x.png"},
      {"/abs/path/x.png", "path/x.png"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystem::NormaliseName(c.path), c.key) << c.path;
}

// A name is refused when it is empty, starts with a separator, has a drive prefix, or has ".." as
// a whole path part under either separator. Dots that are only part of a longer name, as in
// "a/..b/c" or "a/b..", are fine.
TEST(SafeDataPathTest, RefusesNamesLeavingTheGameFolder) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"infos/items.lua", true},   {"x.png", true},          {"a/..b/c", true},
      {"..x/y", true},             {"a/b..", true},          {"../secret", false},
      {"a/../../b", false},        {"a\\..\\b", false},      {"..", false},
      {"a/..", false},             {"/etc/passwd", false},   {"\\server\\share", false},
      {"C:/windows/x", false},     {"c:x.txt", false},       {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystem::IsSafeDataPath(c.name), c.safe) << c.name;
}

TEST(SafeDataPathTest, AnAllowedFolderIsReadableButNothingBesideOrAboveIt) {
  FileSystem::AllowReadsUnder("/tmp/pz2-allowed-test/autosave");
  FileSystem::AllowReadsUnder("relative/folder");  // refused: not absolute
  FileSystem::AllowReadsUnder("/tmp/../etc");      // refused: ".."
  // The match ends at a folder boundary: "autosave2" shares the leading text but is another
  // folder, and the allowed folder itself is not readable, only what lies in it. A ".." after the
  // allowed prefix is still refused. The passwd rows would turn readable if the refused
  // "/tmp/../etc" had been taken up in some form.
  const struct {
    const char* name;
    bool readable;
  } cases[] = {
      {"infos/items.lua", true},
      {"/tmp/pz2-allowed-test/autosave/background_000", true},
      {"/tmp/pz2-allowed-test/autosave", false},
      {"/tmp/pz2-allowed-test/autosave2/x", false},
      {"/tmp/pz2-allowed-test/autosave/../secret", false},
      {"/tmp/etc/passwd", false},
      {"/etc/passwd", false},
      {"../secret", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSystem::IsReadablePath(c.name), c.readable) << c.name;
}

TEST(FileBufferTest, ReadAndSkipStopAtTheEnd) {
  FileBuffer b;
  ASSERT_TRUE(b.AssignCopy("abcdef", 6));
  char out[8] = {};
  EXPECT_TRUE(b.Read(out, 4));
  EXPECT_EQ(std::string(out, 4), "abcd");
  EXPECT_FALSE(b.Read(out, 3));  // past the end: position to the end, nothing copied
  EXPECT_EQ(b.GetPosition(), 6u);
  EXPECT_EQ(std::string(out, 4), "abcd");
  // Reading nothing succeeds even at the very end.
  EXPECT_TRUE(b.Read(out, 0));
  b.SetPosition(1);
  b.Skip(2);
  EXPECT_EQ(b.GetPosition(), 3u);
  // The sum must not wrap: 3 + 0xFFFFFFFF in 32 bits would give 2 and move the position backwards,
  // while the expected result is the end, 6.
  b.Skip(0xFFFFFFFFu);
  EXPECT_EQ(b.GetPosition(), 6u);
  b.Release();
  EXPECT_EQ(b.GetSize(), 0u);
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_FALSE(b.Read(out, 1));
}

TEST(FileBufferTest, LoadFromDiskHasTheFileSize) {
  TempDir dir;
  FileBuffer b;
  // The length 5 is given explicitly, because the zero bytes inside would otherwise end the string
  // after one character.
  ASSERT_TRUE(b.LoadFromDisk(dir.Write("five.bin", std::string("a\0b\0c", 5))));
  EXPECT_EQ(b.GetSize(), 5u);
  EXPECT_EQ(Content(b), std::string("a\0b\0c", 5));
  EXPECT_EQ(b.GetName(), dir / "five.bin");

  // An empty file still loads and gives a valid pointer to a zero byte, unlike a released buffer,
  // whose pointer is null.
  FileBuffer empty;
  ASSERT_TRUE(empty.LoadFromDisk(dir.Write("empty.bin", "")));
  EXPECT_EQ(empty.GetSize(), 0u);
  ASSERT_NE(empty.GetData(), nullptr);
  EXPECT_EQ(empty.GetData()[0], 0);

  // A failed load leaves the buffer as it was; a folder is not a file.
  EXPECT_FALSE(b.LoadFromDisk(dir / "missing.bin"));
  EXPECT_FALSE(b.LoadFromDisk(dir.Path()));
  EXPECT_EQ(Content(b), std::string("a\0b\0c", 5));
  EXPECT_EQ(b.GetName(), dir / "five.bin");
}

TEST(FileBufferTest, BorrowedBytesAreNotFreedAndLoadsOwnTheirBytes) {
  // Static storage, since the buffer keeps this very address and does not copy the bytes.
  static const uint8_t kBytes[3] = {1, 2, 3};
  FileBuffer b;
  b.SetBorrowed(kBytes, 3);
  EXPECT_FALSE(b.Owns());
  EXPECT_EQ(b.GetData(), kBytes);
  // Replaces the borrowed pointer with a copy that the buffer owns, so the ownership flag has to
  // flip with it.
  ASSERT_TRUE(b.AssignCopy("xy", 2));
  EXPECT_TRUE(b.Owns());
  FileBuffer moved(std::move(b));
  EXPECT_EQ(Content(moved), "xy");
  EXPECT_EQ(b.GetSize(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from buffer is empty
}

// Gives each test its own temporary folder, in which relative names such as "data.arc" resolve,
// and short access to the shared file system. Tests count archives from zero, so they rely on
// starting with none mounted.
class FileSystemTest : public ::testing::Test {
 protected:
  const TempDir& Dir() const { return folder_.Dir(); }
  FileSystem& Fs() { return FileSystem::Instance(); }

  // Being a base class member, it is ready before a derived fixture's constructor runs and goes
  // away after that fixture's destructor.
  InTempFolder folder_;
};

TEST_F(FileSystemTest, CapitalsAreCorrectedOnceAndLoaded) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"ui/main.ui", "main panel"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  LogCapture log;
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("UI/Main.ui", b));
  EXPECT_EQ(Content(b), "main panel");
  // The buffer takes the corrected name, not the one asked for.
  EXPECT_EQ(b.GetName(), "ui/main.ui");
  EXPECT_EQ(log.Count("Case sensitivity error!"), 1u);
  EXPECT_TRUE(log.Contains(
      "Case sensitivity error! The filename you're using is case sensitive. Use lowercase only! : UI/Main.ui "
      "corrected to ui/main.ui",
      MSG_ERROR));

  // A name beginning with '/' keeps its case and logs nothing about it; it
  // still finds its archive key, but the disk is not searched for it.
  log.Clear();
  FileBuffer abs;
  // The key "Abs/Path.txt" is in no archive, so the search gets as far as the disk, where an
  // absolute name is refused. The next name reduces to "ui/main.ui" and is served before that
  // check matters.
  EXPECT_FALSE(Fs().LoadFile("/Abs/Path.txt", abs));
  EXPECT_FALSE(log.Contains("Case sensitivity error!"));
  EXPECT_TRUE(log.Contains("Refusing to read a file outside the game folder: /Abs/Path.txt"));
  ASSERT_TRUE(Fs().LoadFile("/somewhere/ui/main.ui", abs));
  EXPECT_EQ(Content(abs), "main panel");
}

TEST_F(FileSystemTest, MountOrderDecidesWhichArchiveServes) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"infos/items.lua", "from data"}, {"infos/only.lua", "only"}}));
  ASSERT_TRUE(WriteArchive("patch.arc", {{"infos/items.lua", "from patch"}}));
  ASSERT_TRUE(WriteArchive("late.arc", {{"infos/items.lua", "from late"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  // Mounted without the front flag, so it goes behind data.arc, and the archive mounted earlier
  // keeps serving the shared name.
  ASSERT_TRUE(Fs().MountArchive("late.arc"));
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("infos/items.lua", b));
  EXPECT_EQ(Content(b), "from data");

  // With true the archive goes to the front of the list and overrides both others from then on.
  ASSERT_TRUE(Fs().MountArchive("patch.arc", true));
  ASSERT_EQ(Fs().GetArchiveCount(), 3u);
  EXPECT_EQ(Fs().GetArchive(0)->GetPath(), "patch.arc");
  FileBuffer c;
  ASSERT_TRUE(Fs().LoadFile("infos/items.lua", c));
  EXPECT_EQ(Content(c), "from patch");
  // The patch does not have this file, so the search falls through to the next archive that does.
  ASSERT_TRUE(Fs().LoadFile("infos/only.lua", c));
  EXPECT_EQ(Content(c), "only");

  // A failed mount returns null and leaves the list unchanged.
  EXPECT_EQ(Fs().MountArchive("missing.arc"), nullptr);
  EXPECT_EQ(Fs().GetArchiveCount(), 3u);
}

TEST_F(FileSystemTest, ArchiveKeysReachEntriesFromAnyDepth) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"file.lua", "top"}, {"rooms/hall/bg.png", "hall"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  // The entry "rooms/hall/bg.png" is kept under "hall/bg.png", so any path ending that way reaches
  // it, while "rooms/bg.png" does not, as rooms is not its last folder. "data/file.lua" misses
  // because a leading data folder stays in the key, whereas "some/deep/data/file.lua" shrinks to
  // "file.lua".
  const struct {
    const char* name;
    const char* content;  // null: not found
  } cases[] = {
      {"file.lua", "top"},
      {"some/deep/data/file.lua", "top"},
      {"data/file.lua", nullptr},
      {"hall/bg.png", "hall"},
      {"any/where/hall/bg.png", "hall"},
      {"hall\\bg.png", "hall"},
      {"rooms/bg.png", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FileBuffer b;
    EXPECT_EQ(Fs().LoadFile(c.name, b), c.content != nullptr);
    // Content is compared only where a file is expected; a miss leaves nothing to compare.
    if (c.content) {
      EXPECT_EQ(Content(b), c.content);
    }
  }
}

TEST_F(FileSystemTest, DiskFilesAreTheLastResort) {
  // The same name exists on disk and in the archive with different text, so the content tells
  // which one was served.
  Dir().Write("infos/items.lua", "on disk");
  Dir().Write("infos/loose.lua", "loose");
  Dir().Write("Infos/Upper.lua", "upper");
  ASSERT_TRUE(WriteArchive("data.arc", {{"infos/items.lua", "in archive"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));

  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("infos/items.lua", b));
  EXPECT_EQ(Content(b), "in archive");
  EXPECT_EQ(b.GetName(), "infos/items.lua");
  ASSERT_TRUE(Fs().LoadFile("infos/loose.lua", b));
  EXPECT_EQ(Content(b), "loose");
  EXPECT_EQ(b.GetName(), "infos/loose.lua");
  // Data names may use either separator; on disk they are read with '/'.
  FileBuffer c;
  ASSERT_TRUE(Fs().LoadFile("infos\\loose.lua", c));
  EXPECT_EQ(Content(c), "loose");

  // Names are found on disk whatever the case of the files and folders
  // there, as in the archives; the name as given is corrected once.
  LogCapture log;
  ASSERT_TRUE(Fs().LoadFile("Infos/Upper.lua", c));
  EXPECT_EQ(Content(c), "upper");
  // Already lower case, so this load adds no second message to the count below, though the disk
  // spelling has capitals.
  ASSERT_TRUE(Fs().LoadFile("infos/upper.lua", c));
  EXPECT_EQ(Content(c), "upper");
  EXPECT_EQ(log.Count("Case sensitivity error!"), 1u);
  // Of two spellings on disk, the exact one wins, then the first in name order.
  Dir().Write("infos/Twin.lua", "capital");
  Dir().Write("infos/twin.lua", "lower");
  // Neither of these two is spelled like the name asked for, so name order decides: 'W' sorts
  // before 'w', which puts TWIN2.lua ahead of Twin2.lua. The pair needs a disk that tells case
  // apart, otherwise both writes would land in one file.
  Dir().Write("infos/TWIN2.lua", "upper twin");
  Dir().Write("infos/Twin2.lua", "capital twin");
  ASSERT_TRUE(Fs().LoadFile("infos/twin.lua", c));
  EXPECT_EQ(Content(c), "lower");
  ASSERT_TRUE(Fs().LoadFile("infos/twin2.lua", c));
  EXPECT_EQ(Content(c), "upper twin");
  // A missing file fails without a message of its own.
  log.Clear();
  EXPECT_FALSE(Fs().LoadFile("infos/none.lua", c));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(Fs().LoadFile("", c));
  // Every load above, the failed ones included, must have closed the read it announced to the
  // background loader, or the depth would stay above zero.
  EXPECT_EQ(vfs::BackgroundLoader::Instance().GetMainReadDepth(), 0);
}

TEST_F(FileSystemTest, NamesFromDataStayInsideTheGameFolder) {
  TempDir outside;
  const std::string secret = outside.Write("secret.txt", "secret");
  Dir().Write("inside.txt", "inside");
  ASSERT_TRUE(WriteArchive("data.arc", {{"x/y.lua", "archived"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));

  // Four ways out: an absolute path, a climb into the neighbouring temporary folder, a drive
  // prefix, and a ".." that would end up inside again. The last is refused too, although
  // inside.txt exists, because the rule looks at the name and not at where it leads.
  for (const std::string& name : {secret, "../" + outside.Path().substr(outside.Path().rfind('/') + 1) + "/secret.txt",
                                   std::string("c:/secret.txt"), std::string("sub/../inside.txt")}) {
    SCOPED_TRACE(name);
    LogCapture log;
    FileBuffer b;
    EXPECT_FALSE(Fs().LoadFile(name, b));
    EXPECT_TRUE(log.Contains("Refusing to read a file outside the game folder: " + name, MSG_ERROR));
    // Exists has to agree with LoadFile, so it does not reveal that a refused file is there.
    EXPECT_FALSE(Fs().Exists(name));
  }
  // The archive key of such a name is harmless and still served.
  FileBuffer b;
  // The key drops everything above the last folder, so this becomes "x/y.lua" and never touches
  // the disk.
  ASSERT_TRUE(Fs().LoadFile("../x/y.lua", b));
  EXPECT_EQ(Content(b), "archived");
  // The program's own absolute paths go through the trusted road.
  ASSERT_TRUE(b.LoadFromDisk(secret));
  EXPECT_EQ(Content(b), "secret");
}

TEST_F(FileSystemTest, ADamagedEntryLetsTheSearchGoOn) {
  // The entry is listed in its archive but its bytes cannot be unpacked, so the lookup succeeds
  // and only the load fails.
  testing_util::ArcBuilder broken;
  broken.AddStored("infos/items.lua", "garbage", 40, 1);
  Dir().Write("front.arc", broken.Build());
  ASSERT_TRUE(WriteArchive("data.arc", {{"infos/items.lua", "healthy"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  // Put in front so that the damaged copy is tried before the healthy one; mounted behind, it
  // would never be reached.
  ASSERT_TRUE(Fs().MountArchive("front.arc", true));
  LogCapture log;
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("infos/items.lua", b));
  EXPECT_EQ(Content(b), "healthy");
  // The failure is logged with the archive's name even though the load as a whole succeeds.
  EXPECT_TRUE(log.Contains("Unable to CacheEntry from archive front.arc"));
}

// Loose data is the same game as its archive: a name reaches the loose file
// its archive key reaches in data.arc (the last folder and the file name),
// whatever the folders above it and whatever the case.
TEST_F(FileSystemTest, ALooseFileIsFoundByItsArchiveKeyAsInTheArchive) {
  Dir().Write("rooms/hall/door.png", "shut");
  Dir().Write("rooms/hall/door_open.png", "open");
  Dir().Write("rooms/Study/Clock_Strip.png", "strip");
  Dir().Write("deep/down/data/sample.png", "sample");
  // What the archive would keep under the key, to compare.
  ASSERT_TRUE(WriteArchive("same.arc", {{"rooms/hall/door_open.png", "open"}}));

  FileBuffer b;
  // All three share the key "hall/door_open.png". Only the second is also the real path, so the
  // first and last can be found only through the key.
  for (const char* name : {"hall/door_open.png", "rooms/hall/door_open.png", "other/hall/door_open.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Fs().LoadFile(name, b));
    EXPECT_EQ(Content(b), "open");
    EXPECT_TRUE(Fs().Exists(name));
    EXPECT_EQ(Fs().Locate(name).kind, vfs::FileLocation::Kind::kDisk);
    // Locate reports where the file really lies, not the name it was asked for.
    EXPECT_EQ(Fs().Locate(name).path, "rooms/hall/door_open.png");
  }
  ASSERT_TRUE(Fs().LoadFile("study/clock_strip.png", b)) << "the key is compared without case";
  EXPECT_EQ(Content(b), "strip");
  ASSERT_TRUE(Fs().LoadFile("sample.png", b)) << "a data folder's file is keyed by its name alone";
  EXPECT_EQ(Content(b), "sample");

  // A name the disk holds as written is that file.
  Dir().Write("hall/door_open.png", "top");
  // The exact path now exists and wins over the file in rooms/hall that has the same key.
  ASSERT_TRUE(Fs().LoadFile("hall/door_open.png", b));
  EXPECT_EQ(Content(b), "top");
  // A key that no loose file has is still missing, and so is a name of two
  // folders that the archive would not reach either.
  EXPECT_FALSE(Fs().LoadFile("hall/window.png", b));
  // Both parts exist on disk, but no loose file has them together: door_open.png lies in hall, not
  // in Study.
  EXPECT_FALSE(Fs().Exists("study/door_open.png"));
  // A bare file name is a key of its own and does not match a file whose key includes a folder.
  EXPECT_FALSE(Fs().LoadFile("door_open.png", b));
  // The archive agrees on each: mounted, it serves the key the same way.
  ASSERT_TRUE(Fs().MountArchive("same.arc"));
  ASSERT_TRUE(Fs().LoadFile("other/hall/door_open.png", b));
  EXPECT_EQ(Content(b), "open");
  EXPECT_FALSE(Fs().LoadFile("door_open.png", b));
}

TEST_F(FileSystemTest, ExistsAsksArchivesAndTheDiskWithoutCase) {
  Dir().Write("Loose/File.txt", "x");
  ASSERT_TRUE(WriteArchive("data.arc", {{"infos/items.lua", "x"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  EXPECT_TRUE(Fs().Exists("Infos/Items.lua"));
  EXPECT_TRUE(Fs().Exists("deep/infos/items.lua"));
  EXPECT_TRUE(Fs().Exists("Loose/File.txt"));
  EXPECT_TRUE(Fs().Exists("loose/file.txt"));
  EXPECT_TRUE(Fs().Exists("LOOSE\\FILE.TXT"));
  // Treats a file as if it were a folder; the search must simply find nothing.
  EXPECT_FALSE(Fs().Exists("loose/file.txt/more"));
  EXPECT_FALSE(Fs().Exists("loose/other.txt"));
  EXPECT_FALSE(Fs().Exists("infos/other.lua"));
  EXPECT_FALSE(Fs().Exists(""));
}

// Folders whose names were read for a search without case are read again
// once they change: a settled folder (changed an hour ago) that a miss has
// read, then a file added or renamed in it, in another spelling.
TEST_F(FileSystemTest, AFolderReadForAMissIsReadAgainOnceItChanges) {
  Dir().Write("Old/Deep/a.txt", "x");
  // Sets a folder's change time back by an hour, so that the next change to it is sure to give a
  // different time, however coarse the disk's clock is.
  const auto settle = [](const char* folder) {
    std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  };
  settle("Old/Deep");
  settle("Old");
  EXPECT_FALSE(Fs().Exists("old/deep/b.txt"));
  // Asked twice so that the second miss can be answered from the names the first one read. The
  // file written next must still be noticed.
  EXPECT_FALSE(Fs().Exists("old/deep/b.txt"));
  Dir().Write("Old/Deep/B.txt", "y");
  EXPECT_TRUE(Fs().Exists("old/deep/b.txt"));
  // Writing B.txt renewed the folder's time, so it has to be settled again before the next miss
  // reads it.
  settle("Old/Deep");
  EXPECT_FALSE(Fs().Exists("old/deep/c.txt"));
  std::filesystem::rename("Old/Deep/B.txt", "Old/Deep/C.TXT");
  EXPECT_TRUE(Fs().Exists("old/deep/c.txt"));
  // The old spelling must go along with the new one appearing, so the names are replaced and not
  // just added to.
  EXPECT_FALSE(Fs().Exists("old/deep/b.txt"));
  FileBuffer b;
  ASSERT_TRUE(Fs().LoadFile("old/deep/c.txt", b));
  EXPECT_EQ(Content(b), "y");
}

TEST_F(FileSystemTest, FindFilesListsOneFolderOfEveryArchive) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"infos/a.lua", "1"},
                                        {"infos/b.LUA", "1"},
                                        {"infos/a.lua.bak", "1"},
                                        {"info/a.lua", "1"},
                                        {"infos/readme", "1"},
                                        {"top.lua", "1"}}));
  ASSERT_TRUE(WriteArchive("more.arc", {{"infos/a.lua", "2"}, {"Infos/c.txt", "2"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  ASSERT_TRUE(Fs().MountArchive("more.arc"));

  std::vector<std::string> out;
  // Copies in different archives are each listed, so a.lua counts twice. The extension ignores
  // case, which lets b.LUA in, and must be the last one, which keeps a.lua.bak out.
  EXPECT_EQ(Fs().FindFiles(out, "infos", "lua"), 3);
  EXPECT_EQ(Sorted(out), (std::vector<std::string>{"infos/a.lua", "infos/a.lua", "infos/b.LUA"}));

  out.clear();
  // An empty extension lets every file through: four from data.arc and two from more.arc. The
  // folder is compared without case but as a whole, so "info" is not part of it.
  EXPECT_EQ(Fs().FindFiles(out, "INFOS", ""), 6);
  EXPECT_EQ(Sorted(out), (std::vector<std::string>{"Infos/c.txt", "infos/a.lua", "infos/a.lua", "infos/a.lua.bak",
                                                   "infos/b.LUA", "infos/readme"}));
  // Appends to what out holds.
  EXPECT_EQ(Fs().FindFiles(out, "info", "lua"), 1);
  EXPECT_EQ(out.size(), 7u);
  EXPECT_EQ(out.back(), "info/a.lua");
  out.clear();
  EXPECT_EQ(Fs().FindFiles(out, "rooms", "lua"), 0);
}

TEST_F(FileSystemTest, FindFilesContainingFiltersByExtensionAndText) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"hall/bg.png", "1"},
                                        {"hall/bg.dds", "1"},
                                        {"hall/items.lua", "1"},
                                        {"hall/door.jpeg", "1"},
                                        {"Hall/Lamp.PNG", "1"},
                                        {"cellar/bg.png", "1"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  // The text may occur anywhere in the name and is compared with case: "hall/" misses
  // "Hall/Lamp.PNG" while "all" finds it. Extensions ignore case, may be separated by '|', ';' or
  // ',', and a repeated one does not list a file twice. An empty list accepts every extension.
  const struct {
    const char* text;
    const char* extensions;
    std::vector<std::string> found;
  } cases[] = {
      {"hall/", "dds|png|dds|tga", {"hall/bg.dds", "hall/bg.png"}},
      {"hall/", "", {"hall/bg.dds", "hall/bg.png", "hall/door.jpeg", "hall/items.lua"}},
      {"all", "png;lua", {"Hall/Lamp.PNG", "hall/bg.png", "hall/items.lua"}},
      {"hall", "jpe", {"hall/door.jpeg"}},  // extensions are compared on their first three letters
      {"bg", "png, dds", {"cellar/bg.png", "hall/bg.dds", "hall/bg.png"}},  // tokens are trimmed
      {"nothing", "png", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.extensions);
    std::vector<std::string> out;
    EXPECT_EQ(Fs().FindFilesContaining(out, c.text, c.extensions), static_cast<int>(c.found.size()));
    EXPECT_EQ(Sorted(out), c.found);
  }
}

TEST_F(FileSystemTest, CacheTotalsSumEveryArchive) {
  ASSERT_TRUE(WriteArchive("a.arc", {{"a/one.txt", "12345"}, {"a/big.bin", std::string(20000, 'b')}}));
  ASSERT_TRUE(WriteArchive("b.arc", {{"b/two.txt", "123"}}));
  ASSERT_TRUE(Fs().MountArchive("a.arc"));
  ASSERT_TRUE(Fs().MountArchive("b.arc"));
  FileBuffer b;
  // The first file is loaded twice to show that a repeat does not count again. Of the three, only
  // the small ones are counted: 5 + 3 = 8 bytes in 2 entries, without the 20000 byte file.
  for (const char* name : {"a/one.txt", "a/big.bin", "b/two.txt", "a/one.txt"}) ASSERT_TRUE(Fs().LoadFile(name, b));
  // Starting values that are not zero show that the totals are overwritten and not added to.
  uint32_t bytes = 99, entries = 99;
  Fs().GetCacheTotals(bytes, entries);
  EXPECT_EQ(bytes, 8u);
  EXPECT_EQ(entries, 2u);
}

TEST_F(FileSystemTest, LanguageArchivesFollowTheTextTables) {
  Dir().Write("localization/french.bin", "x");
  Dir().Write("localization/German.bin", "x");
  Dir().Write("localization/notes.txt", "x");
  Dir().Write("localization/spanish.bin", "x");  // no spanish.arc: not mounted
  ASSERT_TRUE(WriteArchive("french.arc", {{"ui/title.png", "fr"}}));
  ASSERT_TRUE(WriteArchive("german.arc", {{"ui/title.png", "de"}}));
  ASSERT_TRUE(WriteArchive("data.arc", {{"ui/title.png", "en"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  // Each .bin table names an archive in lower case, so German.bin leads to german.arc. Other files
  // in the folder are ignored, a table without an archive is skipped, and the result counts only
  // what was mounted.
  EXPECT_EQ(Fs().MountLanguageArchives(".arc"), 2);
  ASSERT_EQ(Fs().GetArchiveCount(), 3u);
  // Language archives go behind the ones already mounted, so data.arc still serves the shared
  // title.
  EXPECT_EQ(Fs().GetArchive(0)->GetPath(), "data.arc");
  std::vector<std::string> paths = {Fs().GetArchive(1)->GetPath(), Fs().GetArchive(2)->GetPath()};
  EXPECT_EQ(Sorted(paths), (std::vector<std::string>{"french.arc", "german.arc"}));
}

// A preload cache that holds the files the test gives it and notes what the
// file system asks.
class RecordingCache : public vfs::PreloadCache {
 public:
  // Notes the request before searching, so misses are recorded too. Names must match exactly, and
  // the bytes are copied out, so a held file can be taken again.
  bool TakeFile(const std::string& name, FileBuffer& out) override {
    notes.push_back("take " + name);
    for (const auto& [held, bytes] : files)
      if (held == name) return out.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return false;
  }
  void DropFile(const std::string& name) override { notes.push_back("drop " + name); }
  void SetMainThreadReading(bool on) override { notes.push_back(on ? "reading" : "done reading"); }

  std::vector<std::pair<std::string, std::string>> files;
  // Calls in the order they arrive; tests compare the whole list, so an extra or misplaced call
  // fails as well.
  std::vector<std::string> notes;
};

// Puts the recording cache into the shared file system for the length of one test. The former
// cache is fetched in the initialiser list, before the constructor body replaces it.
class PreloadCacheTest : public FileSystemTest {
 protected:
  PreloadCacheTest() : before_(Fs().GetPreloadCache()) { Fs().SetPreloadCache(&cache_); }
  // Runs before cache_ is destroyed, so the file system is never left pointing at a dead cache,
  // even after a test has set it to null.
  ~PreloadCacheTest() override { Fs().SetPreloadCache(&before_); }

  RecordingCache cache_;
  vfs::PreloadCache& before_;
};

TEST_F(PreloadCacheTest, TheFileSystemAsksItFirstAndTellsItOfItsOwnReads) {
  // The cache and the archive hold the same name with different text, which shows that the cache
  // is asked first.
  cache_.files = {{"rooms/hall/bg.png", "read ahead"}};
  ASSERT_TRUE(WriteArchive("data.arc", {{"rooms/hall/bg.png", "archived"}}));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Dir().Write("ui/panel.ui", "on disk");

  // Held: served from the cache with the lower-cased name, the buffer's name
  // left alone, nothing read by the file system itself.
  FileBuffer b;
  b.SetName("before");
  LogCapture log;
  ASSERT_TRUE(Fs().LoadFile("Rooms/Hall/BG.png", b));
  EXPECT_EQ(Content(b), "read ahead");
  EXPECT_EQ(b.GetName(), "before");
  EXPECT_EQ(cache_.notes, (std::vector<std::string>{"take rooms/hall/bg.png"}));

  // Not held: the file system reads it inside the reading bracket and tells
  // the cache to forget the name; a missing file is not dropped.
  cache_.notes.clear();
  ASSERT_TRUE(Fs().LoadFile("ui/panel.ui", b));
  EXPECT_EQ(Content(b), "on disk");
  EXPECT_FALSE(Fs().LoadFile("ui/none.ui", b));
  // The drop comes inside the reading bracket, and the bracket is closed after a miss as well.
  EXPECT_EQ(cache_.notes, (std::vector<std::string>{"take ui/panel.ui", "reading", "drop ui/panel.ui", "done reading",
                                                    "take ui/none.ui", "reading", "done reading"}));

  // Without a cache the file system reads everything itself.
  Fs().SetPreloadCache(nullptr);
  ASSERT_TRUE(Fs().LoadFile("rooms/hall/bg.png", b));
  EXPECT_EQ(Content(b), "archived");
}

// Locate must give the same answer as a load would, but reports the place and size instead of the
// bytes. A stored size of 0 marks a file kept raw, so its length is the 10 bytes in size.
TEST_F(FileSystemTest, LocateFindsAFileWhereLoadFileWould) {
  ASSERT_TRUE(WriteArchive("data.arc", {{"images/rooms/hall/bg.dds", "0123456789"}},
                           vfs::ArchiveWriter::Storage::kRaw));
  ASSERT_TRUE(Fs().MountArchive("data.arc"));
  Dir().Write("notes/a.txt", "abc");

  // Under its archive key, from any depth.
  vfs::FileLocation at = Fs().Locate("images/rooms/hall/bg.dds");
  EXPECT_EQ(at.kind, vfs::FileLocation::Kind::kArchive);
  EXPECT_EQ(at.path, "data.arc");
  EXPECT_EQ(at.size, 10u);
  EXPECT_EQ(at.storedSize, 0u) << "stored raw";
  EXPECT_EQ(Fs().Locate("other/hall/bg.dds").kind, vfs::FileLocation::Kind::kArchive);

  at = Fs().Locate("notes\\a.txt");
  EXPECT_EQ(at.kind, vfs::FileLocation::Kind::kDisk);
  // The path comes back with '/' although the name was given with a backslash.
  EXPECT_EQ(at.path, "notes/a.txt");
  EXPECT_EQ(Fs().Locate("notes/none.txt").kind, vfs::FileLocation::Kind::kNone);
  EXPECT_EQ(Fs().Locate("notes").kind, vfs::FileLocation::Kind::kNone) << "a folder is no file";
  // A forbidden name is reported differently from one that is merely missing.
  EXPECT_EQ(Fs().Locate("../secret.txt").kind, vfs::FileLocation::Kind::kRefused);
}

}  // namespace
