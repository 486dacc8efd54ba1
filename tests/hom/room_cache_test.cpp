// The room cache: references per room and owning state, recycling of
// unloaded rooms, the hand-over of focus when the top room goes, the five
// events, and the developer room test that loads every room.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/log.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "core/data_files.h"
#include "hom/data/room_data.h"
#include "hom/play/hom_tools_services.h"
#include "hom/play/room/hom_room_crawler.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_puzzle.h"
#include "puzzle/room_items.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using hom::HOMRoomCache;
using testing_util::LogCapture;

// Two stand-ins for game states: the cache only compares owners.
int gStateTokens[2];
HOMGameState* StateA() { return reinterpret_cast<HOMGameState*>(&gStateTokens[0]); }
HOMGameState* StateB() { return reinterpret_cast<HOMGameState*>(&gStateTokens[1]); }

class RoomCacheTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    hom::HOMSysOpt::Defaults().room = []() -> hom::HOMRoom* { return new TestRoom; };
    cache_.released.Subscribe(this, [](hom::HOMRoom* room, void*, intptr_t) {
      Journal().push_back("released " + std::string(room->GetRoomInfo() ? room->GetName() : "?"));
    });
  }
  void TearDown() override {
    cache_.released.Unsubscribe(this);
    cache_.SetPerStateMode(false);
    while (!cache_.GetEntries().empty()) {
      hom::HOMRoom* room = cache_.GetEntries().back().room;
      while (cache_.Contains(room)) cache_.ReleaseRoom(room);
    }
    hom::HOMSysOpt::Defaults().room = nullptr;
    RoomTest::TearDown();
  }
  // A room of the state, loaded under the name.
  hom::HOMRoom* Acquire(HOMGameState* owner, const std::string& name) {
    hom::HOMRoom* room = cache_.AcquireRoom(owner, false);
    EXPECT_TRUE(room->Load(name)) << name;
    return room;
  }
  void ThreeRooms() {
    Rooms("{ Name = 'hall', File = 'r.lua' }, { Name = 'study', File = 'r.lua' }, { Name = 'garden', File = 'r.lua' }");
    Write("r.lua", "Layers = {}");
  }

  HOMRoomCache& cache_ = HOMRoomCache::Instance();
  data_test::Policy policy_;
};

TEST_F(RoomCacheTest, TheNewerRoomsReleaseGivesFocusToTheOlderRoomOfTheSameOwner) {
  ThreeRooms();
  Acquire(StateA(), "hall");
  hom::HOMRoom* study = Acquire(StateA(), "study");
  Journal().clear();
  cache_.ReleaseRoom(study);
  EXPECT_EQ(Lines("focus"), (std::vector<std::string>{"focus hall"}));
  EXPECT_EQ(Lines("released"), (std::vector<std::string>{"released study"}));

  // Per state: the older room of another state hears nothing.
  cache_.SetPerStateMode(true);
  hom::HOMRoom* garden = Acquire(StateB(), "garden");
  EXPECT_EQ(garden, study);  // the unloaded object came back from the free list
  Acquire(StateA(), "study");
  Journal().clear();
  cache_.ReleaseRoom(cache_.GetTopRoom(StateB()));
  EXPECT_TRUE(Lines("focus").empty());
}

TEST_F(RoomCacheTest, ReferencesKeepARoomLoadedAndTheLastReleaseRecyclesIt) {
  ThreeRooms();
  hom::HOMRoom* hall = Acquire(StateA(), "hall");
  EXPECT_EQ(cache_.AddRef(hall), 2);
  cache_.ReleaseRoom(hall);
  EXPECT_EQ(cache_.GetRefCount(hall), 1);
  EXPECT_EQ(cache_.FindRoomByName("HALL"), hall);
  EXPECT_TRUE(cache_.IsCached("hall"));
  EXPECT_EQ(cache_.GetOwner(hall), StateA());
  cache_.ReleaseRoom(hall);
  EXPECT_EQ(cache_.GetRefCount(hall), 0);
  EXPECT_FALSE(cache_.Contains(hall));
  EXPECT_EQ(cache_.GetFreeRooms(), (std::vector<hom::HOMRoom*>{hall}));
  // A release of a room already on the free list is told and changes nothing.
  LogCapture log;
  cache_.ReleaseRoom(hall);
  EXPECT_TRUE(log.Contains("Room released again after it went back to the room cache: hall", MSG_WARNING));
  EXPECT_EQ(cache_.GetFreeRooms().size(), 1u);
  EXPECT_EQ(cache_.AcquireRoom(StateA(), false), hall);
  cache_.ReleaseRoom(nullptr);
  EXPECT_EQ(cache_.AddRef(nullptr), 0);
}

TEST_F(RoomCacheTest, ARoomStackedAboveRegainsFocusBeforeAnyOlderEntry) {
  ThreeRooms();
  Acquire(StateA(), "hall");
  hom::HOMRoom* study = Acquire(StateA(), "study");
  hom::HOMRoom* garden = cache_.AcquireRoom(StateB(), true);  // unmanaged, stacked on the study
  ASSERT_TRUE(garden->Load("garden"));
  garden->SetLinkedRoom(study);
  Journal().clear();
  cache_.ReleaseRoom(study);
  EXPECT_EQ(Lines("focus"), (std::vector<std::string>{"focus garden"}));
  // The unmanaged room: the event fires and the object is deleted, not kept.
  Journal().clear();
  cache_.ReleaseRoom(garden);
  EXPECT_EQ(Lines("released"), (std::vector<std::string>{"released garden"}));
  EXPECT_EQ(std::count(cache_.GetFreeRooms().begin(), cache_.GetFreeRooms().end(), garden), 0);
}

TEST_F(RoomCacheTest, TopRoomsOrderAndLoadedNotices) {
  EXPECT_EQ(cache_.GetTopRoom(nullptr), nullptr);
  EXPECT_EQ(cache_.FindRoomByName(""), nullptr);
  ThreeRooms();
  hom::HOMRoom* hall = Acquire(StateA(), "hall");
  hom::HOMRoom* garden = Acquire(StateB(), "garden");
  Journal().clear();
  hom::HOMRoom* study = Acquire(StateA(), "study");
  // The older room of the same owner hears of the newer one's load.
  EXPECT_EQ(Lines("loaded above"), (std::vector<std::string>{"loaded above study"}));
  EXPECT_EQ(cache_.GetTopRoom(nullptr), study);
  cache_.SetPerStateMode(true);
  EXPECT_EQ(cache_.GetTopRoom(StateB()), garden);
  EXPECT_EQ(cache_.GetTopRoom(nullptr), nullptr);  // no current state
  EXPECT_TRUE(cache_.IsRoomBelow(hall, hall, true));
  EXPECT_TRUE(cache_.IsRoomBelow(hall, study, true));
  EXPECT_FALSE(cache_.IsRoomBelow(study, hall, false));
  EXPECT_TRUE(cache_.IsRoomBelow(hall, garden, false));
  EXPECT_FALSE(cache_.IsRoomBelow(hall, garden, true));
  EXPECT_FALSE(cache_.IsRoomBelow(nullptr, garden, false));
  // Rooms of a state not ticked this frame get a tick without time.
  cache_.ClearTickedFlags(StateA());
  study->Tick(0.1f);
  hall->SetTicked(false);
  garden->SetTicked(true);
  cache_.TickUnticked(StateA());
  EXPECT_TRUE(hall->IsTicked());
  EXPECT_TRUE(study->IsTicked());
  LogCapture log;
  cache_.CheckStateReleased(StateB(), "map");
  EXPECT_EQ(log.Count("Found allocated room not deallocated before destroying state map !!!"), 1u);
}

// The room-link files: read from the data folder, which is also the working
// directory (loose files are listed there), and from a stand-in for the
// mounted archives.
class RoomLinksTest : public RoomCacheTest {
 protected:
  // Archive entries served from memory; the rest is the data folder.
  class ArchiveFiles : public util::DiskDataFiles {
   public:
    explicit ArchiveFiles(const std::string& root) : DiskDataFiles(root) {}
    bool LoadFile(const std::string& name, util::DataFile& out) override {
      for (const auto& [entry, bytes] : entries)
        if (entry == name) {
          out.name = name;
          out.bytes = bytes;
          return true;
        }
      return DiskDataFiles::LoadFile(name, out);
    }
    int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override {
      int found = 0;
      for (const auto& entry : entries) {
        if (entry.first.rfind(folder + "/", 0) != 0 || !entry.first.ends_with("." + extension)) continue;
        out.push_back(entry.first);
        ++found;
      }
      return found;
    }
    std::vector<std::pair<std::string, std::string>> entries;
  };

  void SetUp() override {
    RoomCacheTest::SetUp();
    oldFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(root_.Dir().Path());
    util::SetDataFiles(&files_);
    cache_.ClearLinkSets();
    Rooms("{ Name = 'hall', File = 'r.lua', Precache = 'study' }, { Name = 'study', File = 'r.lua' },"
          "{ Name = 'garden', File = 'r.lua' }, { Name = 'cellar', File = 'r.lua', Subgame = 'bonus' }");
    Write("r.lua", "Layers = {}");
  }
  void TearDown() override {
    cache_.ClearLinkSets();
    std::filesystem::current_path(oldFolder_);
    util::SetDataFiles(nullptr);
    RoomCacheTest::TearDown();
    util::SetDataFiles(nullptr);
  }
  // The rooms the graphs of the sub-game lead to from the room, per graph.
  std::vector<std::vector<std::string>> Exits(const std::string& subgame, const std::string& room) {
    std::vector<std::vector<std::string>> out;
    const HOMRoomCache::RoomLinkSet* set = cache_.FindLinkSet(subgame);
    if (!set) return out;
    for (const hom::HOMRoomCrawler* graph : set->graphs) {
      out.emplace_back();
      graph->GetLinkedRoomNames(hom::RoomData::Instance()->Find(room), out.back(), true);
    }
    return out;
  }
  std::vector<std::string> PrecacheList(const std::string& name) {
    hom::HOMRoom* room = Acquire(StateA(), name);
    std::vector<std::string> rooms;
    room->GetPrecacheList(rooms);
    cache_.ReleaseRoom(room);
    return rooms;
  }

  ArchiveFiles files_{root_.Dir().Path()};
  std::filesystem::path oldFolder_;
};

TEST_F(RoomLinksTest, EachFileBecomesAGraphOfItsSubgameReadOnce) {
  Write("precache/room_links_main.lua",
        "RoomLinks = { DefaultSubgame = true, SubgameID = 'ignored',"
        "  { Name = 'hall', Exits = { { Name = 'garden', FromItem = 'door' } } } }");
  Write("precache/room_links_bonus.lua",
        "RoomLinks = { SubgameID = 'bonus', { Name = 'cellar', Exits = { { Name = 'hall' } } } }");
  // Not a room-link file by its name.
  Write("precache/sbd_cache.lua", "RoomLinks = { SubgameID = 'stray', { Name = 'hall' } }");
  // A sub-game without a name has no set to go to.
  Write("precache/room_links_nameless.lua", "RoomLinks = { SubgameID = '', { Name = 'hall' } }");
  files_.entries = {{"precache/room_links_packed.lua",
                     "RoomLinks = { { Name = 'hall', Exits = { { Name = 'study' }, { Name = 'cellar' } } } }"}};
  cache_.PrecacheRoomLinks();
  // Files in name order: the archived one after the loose main one.
  EXPECT_EQ(Exits("main", "hall"), (std::vector<std::vector<std::string>>{{"garden"}, {"study", "cellar"}}));
  EXPECT_EQ(Exits("bonus", "cellar"), (std::vector<std::vector<std::string>>{{"hall"}}));
  EXPECT_EQ(cache_.FindLinkSet("stray"), nullptr);
  EXPECT_EQ(cache_.FindLinkSet(""), nullptr);
  // The room's own precache list, then its exits in the last graph that
  // knows it, each name once and none into another sub-game.
  EXPECT_EQ(PrecacheList("hall"), (std::vector<std::string>{"study"}));
  EXPECT_EQ(PrecacheList("cellar"), (std::vector<std::string>{}));
  EXPECT_EQ(cache_.FindLinkGraph(hom::RoomData::Instance()->Find("cellar")), cache_.FindLinkSet("bonus")->graphs[0]);
  EXPECT_EQ(cache_.FindLinkGraph(hom::RoomData::Instance()->Find("garden")), nullptr);
  // Asked again, the files are not read again.
  const hom::HOMRoomCrawler* first = cache_.FindLinkSet("main")->graphs[0];
  std::filesystem::remove(root_ / "precache/room_links_bonus.lua");
  Write("precache/room_links_more.lua", "RoomLinks = { { Name = 'garden', Exits = { { Name = 'hall' } } } }");
  cache_.PrecacheRoomLinks();
  ASSERT_EQ(cache_.FindLinkSet("main")->graphs.size(), 2u);
  EXPECT_EQ(cache_.FindLinkSet("main")->graphs[0], first);
  EXPECT_EQ(Exits("bonus", "cellar"), (std::vector<std::vector<std::string>>{{"hall"}}));
}

TEST_F(RoomLinksTest, CompiledFilesAreReadInsteadOfTextOnes) {
  Write("precache/room_links_main.lua", "RoomLinks = { { Name = 'hall', Exits = { { Name = 'garden' } } } }");
  // Our chunk loader takes text under either name.
  Write("precache/room_links_main.luac", "RoomLinks = { { Name = 'hall', Exits = { { Name = 'study' } } } }");
  cache_.PrecacheRoomLinks();
  EXPECT_EQ(Exits("main", "hall"), (std::vector<std::vector<std::string>>{{"study"}}));
}

TEST_F(RoomLinksTest, MissingOrBrokenFilesLeaveNoLinks) {
  LogCapture log;
  cache_.PrecacheRoomLinks();
  EXPECT_EQ(cache_.FindLinkSet("main"), nullptr);
  EXPECT_EQ(PrecacheList("hall"), (std::vector<std::string>{"study"}));

  Write("precache/room_links_main.lua", "RoomLinks = { { Name = 'hall', Exits = ");
  cache_.PrecacheRoomLinks();
  EXPECT_TRUE(log.Contains("Unable to parse script file precache/room_links_main.lua"));
  EXPECT_EQ(cache_.FindLinkSet("main"), nullptr);
  EXPECT_EQ(PrecacheList("hall"), (std::vector<std::string>{"study"}));
}

// A verifier that writes a report line into whatever log file is open.
class ReportingTools : public hom::HOMToolsServices {
 public:
  ReportingTools() { Install(this); }
  ~ReportingTools() override { Uninstall(this); }
  void ReportUnloadableRoom(const hom::RoomInfo* room) override {
    missing.push_back("Cannot load " + room->file + " for room " + room->name);
  }
  void VerifyRoom(hom::HOMRoom* room) override { verified.push_back(room->GetName()); }
  void WriteReport() override {
    for (const std::string& line : missing) LOG(MSG_COMMENT) << line;
  }
  std::vector<std::string> missing;
  std::vector<std::string> verified;
};

TEST_F(RoomCacheTest, TheRoomTestLoadsEveryRoomAndWritesItsReport) {
  Rooms("{ Name = 'hall', File = 'r.lua' }, { Name = 'attic', File = 'attic.lua' }");
  Write("r.lua", "Layers = {}");
  testing_util::TempDir folder;
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  util::Log& log = util::Log::Instance();
  const std::string previous = folder / "pz2.log";
  log.Open(previous, false);
  LOG(MSG_COMMENT) << "before the test";
  ReportingTools tools;
  hom::RoomTestSwitches::imageData = true;  // a switch set before the test keeps its value
  hom::HOMRoomTest::Instance().Run();
  EXPECT_TRUE(hom::RoomTestSwitches::imageData);
  EXPECT_FALSE(hom::RoomTestSwitches::itemResources);
  EXPECT_FALSE(hom::RoomTestSwitches::roomTest);
  hom::RoomTestSwitches::imageData = false;
  EXPECT_EQ(tools.verified, (std::vector<std::string>{"hall"}));
  LOG(MSG_COMMENT) << "after the test";
  log.Close();
  std::filesystem::current_path(saved);
  const std::string report = testing_util::TempDir::Read(folder / "test_room.log");
  EXPECT_NE(report.find("Cannot load attic.lua for room attic"), std::string::npos) << report;
  const std::string main = testing_util::TempDir::Read(previous);
  EXPECT_NE(main.find("before the test"), std::string::npos);
  EXPECT_NE(main.find("after the test"), std::string::npos) << "the previous log is open again, appended";
  EXPECT_EQ(main.find("Cannot load attic.lua"), std::string::npos);
}

}  // namespace

}  // namespace room_test

namespace room_test {

namespace {

// The puzzle engine's item visuals reach the top room's items through the
// adapter the composition root installs.
TEST_F(RoomCacheTest, PuzzlesSeeTheTopRoomsItemsThroughTheAdapter) {
  puzzle::SetTopRoomSource(&hom::TopRoomForPuzzles);
  EXPECT_EQ(puzzle::GetTopRoom(), nullptr);
  ThreeRooms();
  hom::HOMRoom* hall = Acquire(StateA(), "hall");
  AddItem(*hall, "dial", 4, {0.5f, 0.5f}, {0.1f, 0.1f});
  puzzle::PuzzleRoom* top = puzzle::GetTopRoom();
  ASSERT_NE(top, nullptr);
  puzzle::RoomItem* dial = top->FindItem("DIAL");
  ASSERT_NE(dial, nullptr);
  EXPECT_EQ(top->FindItem("dial"), dial);  // one wrapper per item
  EXPECT_EQ(dial->GetName(), "dial");
  EXPECT_EQ(dial->GetLayer(), 4);
  dial->SetLayer(2);
  dial->SetPosition({0.25f, 0.5f});
  EXPECT_FLOAT_EQ(hall->FindItem("dial")->Position.x, 0.25f);
  dial->SortRoomByLayer();
  EXPECT_TRUE(hall->IsSortPending());
  puzzle::RoomItem* knob = top->CreateItem("knob[test]", 683, 384);
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->GetName(), "knob");
  ASSERT_NE(hall->FindItem("knob"), nullptr);
  top->RemoveItem(knob);
  EXPECT_EQ(hall->FindItem("knob"), nullptr);
  EXPECT_EQ(top->FindItem("missing"), nullptr);
  // The room goes: so does the adapter.
  cache_.ReleaseRoom(hall);
  EXPECT_EQ(puzzle::GetTopRoom(), nullptr);
  hom::ForgetPuzzleRooms();
  puzzle::SetTopRoomSource(nullptr);
}

}  // namespace

}  // namespace room_test
