// A room's run-time items in its save data: captured when a reference to
// the room is released, made into scene layers when the room loads again,
// entries of items that are gone dropped; a room string with a line break
// through the saved text.

#include <gtest/gtest.h>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "base/file_io.h"
#include "res/vfs.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room_save_data.h"
#include "data_fixture.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using hom::HOMRoomSaveData;
using testing_util::LogCapture;

// Every test starts from a scene with one layer, the chest, and from empty save data, so any other
// item found in a loaded room must have come from a saved record.
class RoomSaveItemsTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The save data is one shared instance. Its lookup and its records are both set back before a
    // test, or records of an earlier test would show up in SavedNames.
    HOMRoomSaveData::SetRoomLookup(nullptr);
    HOMRoomSaveData::Instance()->ClearAll();
    Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
    Write("rooms/hall.lua", "Layers = { { Name = 'chest[test]', X = 10, Y = 10, Width = 100, Height = 100 } }");
  }
  void TearDown() override {
    HOMRoomSaveData::Instance()->ClearAll();
    RoomTest::TearDown();
  }
  HOMRoomSaveData& Data() { return *HOMRoomSaveData::Instance(); }
  // A test item made during play.
  TestItem* Made(hom::HOMRoom& room, const std::string& name, float x) {
    // Layer and y are the same for all items made here, so tests tell them apart by name and x.
    // RunTime is what separates them from the chest, which a capture leaves out.
    TestItem* item = AddItem(room, name, 4, {x, 0.3f}, {0.1f, 0.05f});
    item->RunTime = true;
    // The kind is saved as the record's ClassID and comes back in the layer name's brackets, as in
    // gate[test]. That is the form the scene uses for its chest, so the load can make the item
    // again.
    item->KindName = "test";
    item->Image = "images/" + name + ".png";
    return item;
  }
  std::vector<std::string> SavedNames() {
    std::vector<std::string> out;
    if (HOMRoomSaveData::RoomSaveInfo* r = Data().GetRoomInfo("hall", false))
      for (const hom::RoomLoadItem* item : r->ItemList()) out.push_back(item->Name);
    return out;
  }
  testing_util::TempDir folder_;
  // Declared after folder_, whose path it takes. Members end in reverse order, so the store is
  // gone before its folder.
  data_test::KeywordStore store_{folder_.Path()};
};

TEST_F(RoomSaveItemsTest, SavedItemsComeBackAsLayersInTheBracketForm) {
  HOMRoomSaveData::RoomSaveInfo* record = Data().GetRoomInfo("hall", true);
  ASSERT_NE(record, nullptr);
  struct Case {
    const char* name;
    const char* kind;
    const char* param;
    const char* layer;
  };
  // The layer name is the item's name, then [kind:param]. With no parameter the colon goes too,
  // and with no kind the whole bracket goes, even if a parameter is set.
  const Case cases[] = {
      {"gate", "door", "open", "gate[door:open]"},
      {"latch", "door", "", "latch[door]"},
      {"stone", "", "", "stone"},
      {"ghost", "", "open", "ghost"},  // a parameter needs a kind
  };
  for (const Case& c : cases) {
    auto item = std::make_unique<hom::RoomLoadItem>();
    item->Name = c.name;
    item->ClassID = c.kind;
    item->Param = c.param;
    item->Image = "images/gate.png";
    item->Pos = {0.25f, 0.5f};
    item->Size = {0.125f, 0.0625f};
    item->LayerID = 7;
    ASSERT_TRUE(record->AddItem(std::move(item)));
  }
  // A crafted record whose image leaves the data folder is not made again.
  auto crafted = std::make_unique<hom::RoomLoadItem>();
  crafted->Name = "evil";
  crafted->Image = "../../outside.png";
  record->AddItem(std::move(crafted));

  // One layer stands here for the scene's own, so the four cases end up at indexes 1 to 4 and the
  // size is 5. A sixth would mean that the refused record had been made.
  std::vector<hom::RoomSceneLayer> layers(1);
  LogCapture log;
  // The record was made as hall: room names are matched without regard to case.
  Data().AddRunTimeItemLayers("HALL", layers);
  ASSERT_EQ(layers.size(), 1u + std::size(cases)) << "appended after the scene's";
  EXPECT_EQ(log.Count("names an unsafe image path: ../../outside.png"), 1u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const hom::RoomSceneLayer& layer = layers[i + 1];
    EXPECT_EQ(layer.name, cases[i].layer);
    EXPECT_EQ(layer.image, "images/gate.png");
    EXPECT_EQ(layer.blendMode, "BlendMode.NORMAL");
    EXPECT_EQ(layer.width, -1);
    EXPECT_EQ(layer.imageHeight, -1);
    EXPECT_EQ(layer.layerId, 7);
    EXPECT_FALSE(layer.fromScene);
    EXPECT_FALSE(layer.localized);
    EXPECT_EQ(layer.position.x, 0.25f);
    EXPECT_EQ(layer.size.y, 0.0625f);
  }
  std::vector<hom::RoomSceneLayer> none;
  Data().AddRunTimeItemLayers("study", none);
  EXPECT_TRUE(none.empty()) << "no record, no layers";
}

TEST_F(RoomSaveItemsTest, ReleasingTheRoomCapturesItsRunTimeItemsAndTheyComeBackOnLoad) {
  {
    TestRoom room;
    ASSERT_TRUE(room.Load("hall"));
    ASSERT_NE(room.FindItem("chest"), nullptr) << "the scene's own item";
    Made(room, "gate", 0.5f);
    Made(room, "lamp", 0.25f);
    TestItem* gone = Made(room, "crate", 0.75f);
    TestItem* unsaved = Made(room, "spark", 0.1f);
    unsaved->SavesState = false;
    Data().CaptureRoomItems(&room);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"gate", "lamp", "crate"}))
        << "the scene's chest and an item that does not save stay out";
    // This pointer is used again after the second capture, so a capture has to update the room's
    // record and not replace it.
    HOMRoomSaveData::RoomSaveInfo* record = Data().GetRoomInfo("hall", false);
    EXPECT_FALSE(record->isNew) << "released while new: counted as entered once";
    EXPECT_EQ(record->enterCount, 1);
    EXPECT_EQ(record->FindItem("gate")->ClassID, "test");
    EXPECT_EQ(record->FindItem("gate")->LayerID, 4);

    // The gate moves, the crate is taken away: refreshed in place, dropped.
    room.FindItem("gate")->Position = {0.6f, 0.3f};
    // No tick runs between this and the capture, so the capture itself has to pass over a deleted
    // item that the room has not yet moved out.
    gone->SetDeleted(true);
    // Entering raises the count from 1 to 2. The capture after it finds the record no longer new
    // and adds nothing, so the count stays at 2.
    Data().OnRoomEntered("hall");
    Data().CaptureRoomItems(&room);
    EXPECT_EQ(SavedNames(), (std::vector<std::string>{"gate", "lamp"}));
    EXPECT_FLOAT_EQ(record->FindItem("gate")->Pos.x, 0.6f);
    EXPECT_EQ(record->enterCount, 2) << "an entered room is not counted again";
  }
  TestRoom again;
  ASSERT_TRUE(again.Load("hall"));
  for (const char* name : {"chest", "gate", "lamp"}) EXPECT_NE(again.FindItem(name), nullptr) << name;
  EXPECT_EQ(again.FindItem("crate"), nullptr);
  hom::HOMItem* gate = again.FindItem("gate");
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->RunTime);
  EXPECT_NEAR(gate->Position.x, 0.6f, 2e-3f);

  // The whole way: a cached room released by the cache is captured.
  again.FindItem("lamp")->SetDeleted(true);
  Data().CaptureRoomItems(&again);
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"gate"}));

  // A silent room (a look-ahead load) leaves the save data alone.
  again.SetSilent(true, true);
  // A capture that ran would drop the gate from the record, as it did with the lamp. The gate
  // staying shows that nothing was written.
  again.FindItem("gate")->SetDeleted(true);
  Data().CaptureRoomItems(&again);
  EXPECT_EQ(SavedNames(), (std::vector<std::string>{"gate"}));
}

// The road the game takes: a room given back to the room cache keeps what
// was made in it, with no one asking the save data directly.
TEST_F(RoomSaveItemsTest, ARoomGivenBackToTheCacheKeepsItsRunTimeItemsForTheNextLoad) {
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  hom::HOMRoom* room = cache.AcquireRoom(nullptr, false);
  ASSERT_TRUE(room->Load("hall"));
  TestItem* gate = AddItem(*room, "gate", 4, {0.4f, 0.3f}, {0.1f, 0.05f});
  gate->RunTime = true;
  gate->KindName = "test";
  gate->Image = "images/gate.png";
  cache.ReleaseRoom(room);
  // The room may be gone after the release, so the pointer serves only as a key to ask about and
  // is not followed.
  EXPECT_FALSE(cache.Contains(room)) << "the last reference went";
  EXPECT_EQ(SavedNames(), std::vector<std::string>{"gate"});

  room = cache.AcquireRoom(nullptr, false);
  ASSERT_TRUE(room->Load("hall"));
  hom::HOMItem* again = room->FindItem("gate");
  ASSERT_NE(again, nullptr) << "made again from the save data";
  EXPECT_TRUE(again->RunTime);
  EXPECT_NEAR(again->Position.x, 0.4f, 2e-3f);
  EXPECT_NE(room->FindItem("chest"), nullptr);
  // Balances the second AcquireRoom. The cache is shared, so a reference left here would outlive
  // the test.
  cache.ReleaseRoom(room);
}

TEST_F(RoomSaveItemsTest, ARoomStringWithALineBreakRoundTripsThroughTheSavedText) {
  // The text holds what could end a string early in a Lua-like text: a line break, double quotes
  // and a closing ]].
  Data().SetRoomString("hall", "note", "first line\nsecond \"quoted\" line]]");
  HOMRoomSaveData::RoomSaveInfo* record = Data().GetRoomInfo("hall", false);
  auto item = std::make_unique<hom::RoomLoadItem>();
  item->Name = "gate";
  item->ClassID = "door";
  item->Param = "open\nwide";
  record->AddItem(std::move(item));
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(Data().WriteProfile(file, 0));
  const std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
  EXPECT_EQ(bytes.find("first line\nsecond"), std::string::npos) << "the break is escaped in the text";
  // After this the values can come only from the saved text. It also ends the records, so record
  // has to be fetched again below before it is used.
  Data().ClearAll();
  vfs::FileBuffer buffer;
  ASSERT_TRUE(buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
  ASSERT_TRUE(Data().ReadProfile(buffer, 0, 0));
  EXPECT_EQ(Data().GetRoomString("hall", "note", "x"), "first line\nsecond \"quoted\" line]]");
  record = Data().GetRoomInfo("hall", false);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->FindItem("gate"), nullptr);
  EXPECT_EQ(record->FindItem("gate")->Param, "open\nwide");
}

}  // namespace

}  // namespace room_test
