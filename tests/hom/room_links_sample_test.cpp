// The sample game's room-links file against a crawl of the sample game:
// whoever changes how the rooms lead to one another writes the file again
// (the failure prints the text it should hold).

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "core/data_files.h"
#include "core/state_cache.h"
#include "hom/data/design_table.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room_crawler.h"
#include "hom/play/room/hom_room_loader.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace {

// The graph as room-links text, rooms in graph order, exits in exit order.
std::string LinksText(const hom::HOMRoomCrawler& graph) {
  std::string text = "RoomLinks = {\n  DefaultSubgame = true,\n";
  for (const hom::RoomCrawlerNode* node : graph) {
    text += "  { Name = \"" + node->room->name + "\", Exits = {";
    for (const auto& exit : node->exits) {
      text += " { Name = \"" + exit.first->name + "\"";
      if (exit.second) text += ", FromItem = \"" + exit.second->name + "\"";
      text += " },";
    }
    text += " } },\n";
  }
  return text + "}\n";
}

TEST(SampleRoomLinks, TheShippedFileHoldsTheCrawledGraph) {
  util::DiskDataFiles files(PZ_SOURCE_DATA);
  util::SetDataFiles(&files);
  hom::DestroyDesignTables();
  hom::HOMRoomCrawler crawled;
  crawled.verbose = false;
  ASSERT_TRUE(crawled.Crawl("hall", true, false));
  hom::HOMRoomCrawler shipped;
  ASSERT_TRUE(shipped.LoadLinks("precache/room_links_main.lua"));
  EXPECT_TRUE(shipped.IsDefaultSubgame());
  EXPECT_EQ(LinksText(shipped), LinksText(crawled)) << "precache/room_links_main.lua should read:\n"
                                                    << LinksText(crawled);
  // The hint's way from the garden to the study's desk.
  std::vector<hom::HOMRoomCrawler::Step> route;
  shipped.verbose = false;
  ASSERT_TRUE(shipped.TraceRoomPath("garden", "study_desk", route, nullptr, nullptr));
  ASSERT_EQ(route.size(), 3u);
  EXPECT_EQ(route[1].first->name, "study");
  hom::DestroyDesignTables();
  script::StateCache::Instance().ClearAndDisable();
  util::SetDataFiles(nullptr);
}

// Every layer of the rooms the player walks stores a picture at least as
// large as the part it shows: the scene reader questions any other ("Width =
// ... is greater than ImageWidth = ..."), and a clean start logs nothing of
// it.
TEST(SampleRoomScenes, EveryLayerOfTheWalkedRoomsFitsThePictureItStores) {
  util::DiskDataFiles files(PZ_SOURCE_DATA);
  util::SetDataFiles(&files);
  hom::DestroyDesignTables();
  for (const char* name : {"hall", "study", "garden", "study_desk"}) {
    const hom::RoomInfo* room = hom::RoomData::Instance()->Find(name);
    ASSERT_NE(room, nullptr) << name;
    testing_util::LogCapture log;
    hom::RoomScene scene;
    ASSERT_TRUE(hom::LoadRoomScene(room->file, scene, false)) << room->file;
    EXPECT_FALSE(scene.layers.empty()) << room->file;
    for (const testing_util::LogCapture::Line& line : log.Lines())
      EXPECT_EQ(line.text.find("is greater than Image"), std::string::npos) << room->file << ": " << line.text;
  }
  hom::DestroyDesignTables();
  script::StateCache::Instance().ClearAndDisable();
  util::SetDataFiles(nullptr);
}

}  // namespace
