// The asset check: the pictures of a room's folder on disk against those
// its scene file uses.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "data_fixture.h"
#include "hom/data/design_tables.h"
#include "hom/data/room_data.h"
#include "hom/tools/hom_asset_check.h"

namespace {

// Each test writes pictures and a scene file into a fresh folder, runs the check on one room from
// inside that folder, and compares the complete list of messages. Since whole vectors are
// compared, an extra message or a changed order fails a test as surely as a missing one. The last
// test instead runs the check over the sample game's data and compares the result with a stored
// text.
class AssetCheckTest : public data_test::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    // The check lists files on disk from the game's folder.
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(root_.Dir().Path());
  }
  void TearDown() override {
    // Leaves the test's folder before the base class tears down what it set up.
    std::filesystem::current_path(saved_);
    TableTest::TearDown();
  }
  void Scene(const std::string& file, const std::string& layers) { Write(file, "Layers = {" + layers + "}"); }
  std::vector<std::string> Check(const std::string& name, const std::string& file) {
    hom::RoomInfo room;
    room.name = name;
    room.file = file;
    hom::HOMAssetCheck check;
    check.CheckRoom(&room);
    std::vector<std::string> messages;
    // Only the texts are kept: the room is a local and is gone once this returns.
    for (const auto& error : check.GetErrors()) messages.push_back(error.message);
    return messages;
  }
  // The working directory belongs to the whole process, so a later test would start in the wrong
  // folder if it were not put back.
  std::filesystem::path saved_;
};

using Messages = std::vector<std::string>;

TEST_F(AssetCheckTest, AUsedPictureOfTheRoomsNameIsQuiet) {
  Write("rooms/hall_bg.png", "png");
  Write("rooms/hall_lamp.png", "png");
  // The layer name hall_lamp[1], less its bracketed index, gives hall_lamp, the stem of the second
  // picture, which must not be reported as orphaned.
  Scene("rooms/hall.lua", "{ Name = 'bg', Image = 'rooms/hall_bg.png' }, { Name = 'hall_lamp[1]', Image = '' }");
  EXPECT_EQ(Check("hall", "rooms/hall.lua"), Messages{});
}

// hall_day lists its own patterns and the file stem's: hall_day_bg.png
// matches both and is still one file.
TEST_F(AssetCheckTest, ARoomNamedApartFromItsFileListsBothNamesAndEachFileOnce) {
  Write("rooms/hall_day_bg.png", "png");
  Write("rooms/hall_door.png", "png");
  Write("english/hall_sign.png", "png");
  Write("rooms/study_bg.png", "png");  // another room's: never listed
  Scene("rooms/hall.lua", "{ Name = 'bg', Image = 'rooms/hall_day_bg.png' }");
  EXPECT_EQ(Check("hall_day", "rooms/hall.lua"),
            (Messages{"Orphaned assets = rooms/hall_door.png", "Orphaned assets = english/hall_sign.png"}));
}

TEST_F(AssetCheckTest, TwoExtensionsOfOneNameConflict) {
  Write("rooms/hall_bg.png", "png");
  Write("rooms/hall_bg.jpg", "jpg");
  Scene("rooms/hall.lua", "{ Name = 'bg', Image = 'rooms/hall_bg.jpg' }");
  // One message covers the pair: the unused png is not reported a second time as orphaned.
  EXPECT_EQ(Check("hall", "rooms/hall.lua"), Messages{"Conflicting assets = rooms/hall_bg.png, rooms/hall_bg.jpg"});
}

TEST_F(AssetCheckTest, ImagesElsewhereOrUnderOtherNamesAreReported) {
  Write("rooms/hall_bg.png", "png");
  Write("rooms/lamp.png", "png");
  Scene("rooms/hall.lua",
        "{ Name = 'a', Image = 'other/hall_bg.png' }, { Name = 'b', Image = 'lamp.png' },"
        "{ Name = 'c', Image = 'ghost.png' }");
  // One message per layer, in layer order: a picture found only under another folder, one that
  // exists but lacks the hall prefix, and one found nowhere.
  EXPECT_EQ(Check("hall", "rooms/hall.lua"),
            (Messages{"Missing asset for Image = other/hall_bg.png, Conflicts found = rooms/hall_bg.png",
                      "Unconventional name for Image = lamp.png", "Missing asset for Image = ghost.png"}));
}

TEST_F(AssetCheckTest, ARoomWithoutFileOrSceneSaysSo) {
  EXPECT_EQ(Check("hall", ""), Messages{"Missing file"});
  testing_util::LogCapture quiet;
  EXPECT_EQ(Check("hall", "rooms/none.lua"), Messages{"Failed to load file"});
}

TEST_F(AssetCheckTest, TheErrorsAreLoggedOnceWithTheirRoom) {
  Write("infos/room.lua", "Room = { { Name = 'hall', File = 'rooms/hall.lua' }, { Name = 'attic' } }");
  Write("rooms/hall_old.png", "png");
  Scene("rooms/hall.lua", "");
  hom::HOMAssetCheck check;
  testing_util::LogCapture log;
  // One error for each room; the heading line checked next is not counted.
  EXPECT_EQ(check.LogErrors(false), 2);
  EXPECT_TRUE(log.Contains("Room asset errors were detected !!", MSG_WARNING));
  EXPECT_TRUE(log.Contains("hall :: Orphaned assets = rooms/hall_old.png", MSG_WARNING));
  EXPECT_TRUE(log.Contains("attic :: Missing file", MSG_WARNING));
  EXPECT_EQ(check.LogErrors(true), 0) << "the list is empty afterwards";
}

}  // namespace

namespace {

// The sample game's report, kept as text: a picture added, renamed or left
// over shows in the diff. PZ_UPDATE_GOLDEN=1 writes it anew.
TEST(AssetCheckSample, TheSampleGamesReportIsKept) {
  // Tables still loaded from another test's folder must not stand in for the sample game's.
  hom::DestroyDesignTables();
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(PZ_SOURCE_DATA);
  std::string report;
  {
    testing_util::LogCapture quiet;
    hom::HOMAssetCheck check;
    // An error may carry no room, and its line then starts with "error".
    for (const auto& error : check.GetErrors())
      report += (error.room ? error.room->name : std::string("error")) + " :: " + error.message + "\n";
  }
  std::filesystem::current_path(saved);
  hom::DestroyDesignTables();
  const std::filesystem::path golden =
      std::filesystem::path(PZ_SOURCE_DATA).parent_path() / "tests/hom/golden/asset_check_sample.txt";
  // Only the variable's presence counts, so setting it to 0 also rewrites the file.
  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read back below.
    std::ofstream(golden, std::ios::binary) << report;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in.good()) << golden;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(report, kept);
}

}  // namespace
