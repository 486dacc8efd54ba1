// The sound-map rebuild: the map's entries flagged by the item sounds, the
// names the map lacks, and the comma-separated file the designers edit.

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/tools/hom_soundmap_crawler.h"

namespace {

using hom::HOMSoundMapCrawler;

class SoundMapCrawlerTest : public data_test::TableTest {
 protected:
  std::string Csv(uint32_t options) {
    const HOMSoundMapCrawler crawler;
    const std::string path = out_ / "simplesoundmap.csv";
    EXPECT_TRUE(crawler.WriteCsv(path, options));
    return testing_util::TempDir::Read(path);
  }
  testing_util::TempDir out_;
};

// The menu's options: unused entries deleted, missing names new, a used
// entry without MapTo kept; one line a name, names sorted without case.
TEST_F(SoundMapCrawlerTest, TheMenusFileKeepsUsedEntriesAndAddsTheNewOnes) {
  Write("infos/simple_soundmap.lua", R"(SimpleSoundmap = {
    { Name = "zip", MapTo = "cloth" }, { Name = "dig", MapTo = "gravel" }, { Name = "knock", MapTo = "" },
  })");
  Write("infos/sounds.lua", R"(Sounds = {
    { Name = "spade", OnPickup = "Dig", OnUse = "clink" },
    { Name = "door", OnHover = "knock", OnUse = "CLINK", DragStart = "clink" },
  })");
  testing_util::LogCapture log;
  EXPECT_EQ(Csv(HOMSoundMapCrawler::kAllOptions), "Name,MapTo,,Comments\nclink,,,new\ndig,gravel,,\nknock,,,\n");
  EXPECT_TRUE(log.Contains("zip :: deleted"));
  EXPECT_TRUE(log.Contains("dig :: mapped to --> gravel"));
  EXPECT_TRUE(log.Contains("Successfully written CSV file: "));
}

// Without options unused entries are written as removed and entries
// without a MapTo are left out.
TEST_F(SoundMapCrawlerTest, WithoutOptionsUnusedEntriesAreMarkedRemoved) {
  Write("infos/simple_soundmap.lua", R"(SimpleSoundmap = {
    { Name = "zip", MapTo = "cloth" }, { Name = "knock", MapTo = "" },
  })");
  Write("infos/sounds.lua", R"(Sounds = { { Name = "door", OnHover = "knock" } })");
  testing_util::LogCapture log;
  EXPECT_EQ(Csv(0), "Name,MapTo,,Comments\nzip,cloth,,removed\n");
  EXPECT_TRUE(log.Contains("knock :: ignored"));
}

TEST_F(SoundMapCrawlerTest, NoMapAndNoSoundsGiveTheHeaderAlone) {
  EXPECT_EQ(Csv(HOMSoundMapCrawler::kAllOptions), "Name,MapTo,,Comments\n");
}

TEST_F(SoundMapCrawlerTest, AFileThatCannotBeWrittenIsAFailure) {
  const HOMSoundMapCrawler crawler;
  EXPECT_FALSE(crawler.WriteCsv("", HOMSoundMapCrawler::kAllOptions));
  EXPECT_FALSE(crawler.WriteCsv(out_ / "no_such_folder/simplesoundmap.csv", HOMSoundMapCrawler::kAllOptions));
}

TEST_F(SoundMapCrawlerTest, ANameWithACommaIsPointedOut) {
  Write("infos/simple_soundmap.lua", R"(SimpleSoundmap = { { Name = "creak,long", MapTo = "door" } })");
  testing_util::LogCapture log;
  EXPECT_EQ(Csv(0), "Name,MapTo,,Comments\ncreak,long,door,,removed\n") << "the row stays unquoted";
  EXPECT_TRUE(log.Contains("Sound name holds a comma, its CSV row is broken: creak,long"));
}

}  // namespace
