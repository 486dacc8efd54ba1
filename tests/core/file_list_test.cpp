#include "core/file_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/timeanddate.h"

namespace {

// A folder of sample files that is also the current folder, so patterns can
// be relative as the program's are.
class FileListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    dir_.Write("data.arc", "archive");
    dir_.Write("notes.txt", "");
    dir_.Write("fonts/a.ttf", "12345");
    dir_.Write("fonts/b.ttf", "");
    dir_.Write("fonts/ab.ttf", "");
    dir_.Write("fonts/c.txt", "");
    dir_.Write("fonts/README", "");
    dir_.Write("fonts/.hidden.ttf", "");
    dir_.Write("v1.2/plain", "");
    std::filesystem::create_directories(dir_ / "fonts/sub.ttf");
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  static std::vector<std::string> Paths(const util::FileList& list) {
    std::vector<std::string> paths;
    for (int32_t i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetPath(i));
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  static std::optional<int32_t> Find(const util::FileList& list, const std::string& path) {
    for (int32_t i = 0; i < list.GetCount(); ++i) {
      if (list.GetPath(i) == path) return i;
    }
    return std::nullopt;
  }

  testing_util::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(FileListTest, PatternsMatchAndPathsKeepTheFolderPart) {
  using V = std::vector<std::string>;
  struct Case {
    const char* pattern;
    V paths;
  };
  const Case cases[] = {
      {"fonts/*.ttf", {"fonts/.hidden.ttf", "fonts/a.ttf", "fonts/ab.ttf", "fonts/b.ttf", "fonts/sub.ttf"}},
      {"fonts/?.ttf", {"fonts/a.ttf", "fonts/b.ttf"}},
      {"fonts/README", {"fonts/README"}},
      {"fonts/*.TTF", {}},  // names are case-sensitive
      {"fonts\\a*", {"fonts\\a.ttf", "fonts\\ab.ttf"}},
      {"*.arc", {"data.arc"}},
      {"*.*", {".", "..", "data.arc", "fonts", "notes.txt", "v1.2"}},
      {"fonts/*", {"fonts/.", "fonts/..", "fonts/.hidden.ttf", "fonts/README", "fonts/a.ttf",
                   "fonts/ab.ttf", "fonts/b.ttf", "fonts/c.txt", "fonts/sub.ttf"}},
      {"missing/*.ttf", {}},
      {"fonts/", {}},
  };
  for (const Case& c : cases) {
    util::FileList list;
    list.Scan(c.pattern);
    EXPECT_EQ(Paths(list), c.paths) << c.pattern;
  }
}

TEST_F(FileListTest, ALeadingOnlySeparatorGivesBareNames) {
  // The first folder of the sample folder's absolute path, as "/tmp".
  const std::filesystem::path top = *++std::filesystem::path(dir_.Path()).begin();
  util::FileList list;
  list.Scan("/" + top.string());
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetPath(0), top.string());
  EXPECT_TRUE(list.IsFolder(0));
}

TEST_F(FileListTest, EachScanListsAlphabeticallyWithoutRegardToCase) {
  util::FileList list;
  list.Scan("fonts/*.ttf");
  list.Scan("*.*");
  std::vector<std::string> paths;
  for (int32_t i = 0; i < list.GetCount(); ++i) paths.push_back(list.GetPath(i));
  const std::vector<std::string> expected = {"fonts/.hidden.ttf", "fonts/a.ttf", "fonts/ab.ttf", "fonts/b.ttf",
                                             "fonts/sub.ttf", ".", "..", "data.arc", "fonts", "notes.txt", "v1.2"};
  EXPECT_EQ(paths, expected);
  list.Clear();
  list.Scan("fonts/*");
  ASSERT_GE(list.GetCount(), 5);
  EXPECT_EQ(list.GetPath(3), "fonts/a.ttf");
  EXPECT_EQ(list.GetPath(6), "fonts/c.txt");
  EXPECT_EQ(list.GetPath(7), "fonts/README");
}

TEST_F(FileListTest, ScanAppendsUntilCleared) {
  util::FileList list;
  list.Scan("fonts/?.ttf");
  list.Scan("fonts/?.ttf");
  EXPECT_EQ(list.GetCount(), 4);
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(FileListTest, TitlesAndExtensions) {
  struct Case {
    const char* pattern;
    const char* title;
    const char* extension;
  };
  const Case cases[] = {
      {"fonts/README", "README", "fonts/README"},
      {"*.arc", "data", "arc"},
      {"fonts/.hidden.ttf", ".hidden", "ttf"},
      {"fonts\\ab.ttf", "ab", "ttf"},
      {"v1.2/plain", "plain", "v1.2/plain"},  // a "." in the folder is no extension
  };
  for (const Case& c : cases) {
    util::FileList list;
    list.Scan(c.pattern);
    ASSERT_EQ(list.GetCount(), 1) << c.pattern;
    EXPECT_EQ(list.GetTitle(0), c.title) << c.pattern;
    EXPECT_EQ(list.GetExtension(0), c.extension) << c.pattern;
  }
  util::FileList bare;
  bare.Scan("data.arc");
  ASSERT_EQ(bare.GetCount(), 1);
  EXPECT_EQ(bare.GetExtension(0), "arc");
}

TEST_F(FileListTest, EntriesCarrySizeTimeDateAndAttributes) {
  // 2020-02-03 04:05:06 UTC.
  const time_t stamp = 1580702706;
  const utimbuf times{stamp, stamp};
  ASSERT_EQ(utime("fonts/a.ttf", &times), 0);
  ASSERT_EQ(chmod("fonts/b.ttf", 0444), 0);

  util::FileList list;
  list.Scan("fonts/*.ttf");
  const auto a = Find(list, "fonts/a.ttf");
  const auto b = Find(list, "fonts/b.ttf");
  const auto hidden = Find(list, "fonts/.hidden.ttf");
  const auto sub = Find(list, "fonts/sub.ttf");
  ASSERT_TRUE(a && b && hidden && sub);

  const util::FileList::Entry* entry = list.GetEntry(*a);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(list.GetSize(*a), 5u);
  EXPECT_EQ(entry->writeTime, (1580702706ULL + 11644473600ULL) * 10000000ULL);
  EXPECT_EQ(entry->date, " 3: 2:2020- 4 5");
  EXPECT_EQ(entry->attributes, 0);

  EXPECT_EQ(list.GetEntry(*b)->attributes, util::FileList::kReadOnly);
  EXPECT_EQ(list.GetEntry(*hidden)->attributes, util::FileList::kHidden);
  EXPECT_TRUE(list.IsFolder(*sub));
  EXPECT_FALSE(list.IsFolder(*a));
}

TEST_F(FileListTest, OutOfRangeGivesDefaults) {
  util::FileList list;
  list.Scan("fonts/a.ttf");
  for (int32_t i : {-1, 1, INT_MAX}) {
    EXPECT_EQ(list.GetPath(i), "");
    EXPECT_EQ(list.GetTitle(i), "");
    EXPECT_EQ(list.GetExtension(i), "");
    EXPECT_FALSE(list.IsFolder(i));
    EXPECT_EQ(list.GetSize(i), 0u);
    EXPECT_EQ(list.GetEntry(i), nullptr);
  }
}

TEST(FileNameOfPathTest, SplitsLikeTheCLibrary) {
  struct Case {
    const char* path;
    const char* bare;
    const char* full;
  };
  const Case cases[] = {
      {"fonts/arial.ttf", "arial", "arial.ttf"},
      {"c:\\games\\x.tar.gz", "x.tar", "x.tar.gz"},
      {"c:file.txt", "file", "file.txt"},
      {"README", "README", "README"},
      {"dir/", "", ""},
      {"", "", ""},
      {"v1.2/plain", "plain", "plain"},
      {".hidden", "", ".hidden"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(util::GetFileNameOfPath(c.path, false), c.bare) << c.path;
    EXPECT_EQ(util::GetFileNameOfPath(c.path, true), c.full) << c.path;
  }
}

TEST(WeekStartTest, GivesTheMondayOfTheWeek) {
  struct Case {
    int32_t day, monday;
  };
  const Case cases[] = {
      {19793, 19793},  // Monday 11 March 2024
      {19795, 19793},  // Wednesday
      {19799, 19793},  // the following Sunday
      {19800, 19800},  // the next Monday
      {0, -3},         // Thursday 1 January 1970
      {-1, -3},        // Wednesday 31 December 1969
      {-4, -10},       // Sunday 28 December 1969
  };
  for (const Case& c : cases) EXPECT_EQ(TimeAndDate::GetWeekStart(c.day), c.monday) << c.day;
}

// Runs with a given time zone and puts the previous one back.
class LocalDayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz) previous_ = tz;
  }
  void TearDown() override {
    if (previous_) setenv("TZ", previous_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  static void Zone(const char* tz) { setenv("TZ", tz, 1); }

  std::optional<std::string> previous_;
};

TEST_F(LocalDayTest, DayChangesAtLocalMidnight) {
  // Five hours east of UTC: local midnight of 11 January 2024 is 19:00 UTC.
  Zone("UTC-5");
  const int64_t localMidnight = 1704913200;
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(localMidnight - 1), 19732);
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(localMidnight), 19733);
  const int64_t utcMidnight = localMidnight + 5 * 3600;
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(utcMidnight - 1), 19733);
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(utcMidnight), 19733);

  // Five hours west: the same UTC instants fall on the previous local day.
  Zone("UTC+5");
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(utcMidnight), 19732);
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(utcMidnight + 5 * 3600), 19733);
}

TEST_F(LocalDayTest, SummerTimeAndDatesPast2038CountInFull) {
  // 00:30 on 1 July 2021 in central European summer time (22:30 UTC the day before).
  Zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(1625092200), 18809);

  Zone("UTC0");
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(2209809600), 25576);  // 10 January 2040
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(-1), -1);
}

TEST_F(LocalDayTest, AStampTheLibraryCannotBreakDownGivesZero) {
  Zone("UTC0");
  testing_util::LogCapture log;
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(INT64_MAX), 0);
  EXPECT_TRUE(log.Contains("Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp", MSG_WARNING));
}

}  // namespace
