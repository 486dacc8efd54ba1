// The item save block: its bytes, the older versions it still reads, the
// newer it refuses, and every damaged form ending in a clean refusal; and
// the records items make and apply.

#include <gtest/gtest.h>

#include <cstring>

#include "base/file_io.h"
#include "common/log_capture.h"
#include "common/le_bytes.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/play/item/hom_item_save_data.h"
#include "hom/play/room/hom_room_cache.h"
#include "res/vfs.h"
#include "room_fixture.h"

namespace room_test {

namespace {

using testing_util::LogCapture;

std::string Written(hom::HOMItemSaveData& data) {
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(data.Write(file));
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

bool ReadBytes(hom::HOMItemSaveData& data, const std::string& bytes) {
  vfs::FileBuffer buffer;
  buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return data.Read(buffer);
}

std::string Field(const std::string& text) {
  std::string field(250, '\0');
  std::memcpy(field.data(), text.data(), text.size());
  return field;
}

std::string U32(uint32_t v) {
  std::string s(4, '\0');
  testing_util::PutU32(s, 0, v);
  return s;
}

std::string F32(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return U32(v);
}

// One record of the block in the given version.
std::string Record(const std::string& key, uint32_t version, const std::string& state = "",
                   const std::string& param = "", int32_t layer = -999) {
  std::string r = Field(key) + Field("hall") + Field("hand");
  r += std::string("\x01\x00\x01\x00\x00\x01", 6);
  r += F32(0.25f) + F32(0.5f) + F32(90.0f);
  r += state.empty() ? std::string(1, '\0') : std::string(1, static_cast<char>(state.size() + 1)) + state + '\0';
  if (version >= 8)
    r += param.empty() ? std::string(1, '\0') : std::string(1, static_cast<char>(param.size() + 1)) + param + '\0';
  if (version >= 9) r += U32(static_cast<uint32_t>(layer));
  return r;
}

// An action that holds its item at a place and an angle, as a running move
// or turn does every frame.
class HoldAction : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  bool AffectsPosition() const override { return true; }
  math::Vec2 GetOffset() const override { return {0.3f, 0.2f}; }
  bool AffectsRotation() const override { return true; }
  float GetRotation() const override { return 45.0f; }
};

// An item that notes the save data's recording mode whenever it is moved or
// turned.
class ProbeItem : public TestItem {
 public:
  using TestItem::TestItem;
  void SetPosition(const math::Vec2& pos, bool absolute) override {
    modes.push_back(hom::HOMItemSaveData::Instance()->RecordingMode);
    HOMItem::SetPosition(pos, absolute);
  }
  void SetRotation(float degrees, bool viaState) override {
    modes.push_back(hom::HOMItemSaveData::Instance()->RecordingMode);
    HOMItem::SetRotation(degrees, viaState);
  }
  void Tick(float dt) override { HOMItem::Tick(dt); }
  std::vector<int32_t> modes;
};

class ItemSaveTest : public RoomTest {};

TEST_F(ItemSaveTest, TheBlocksBytesAndTheRecordsAnItemMakes) {
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1, {0.25f, 0.5f});
  lamp->Rotation = 90.0f;
  lamp->CursorName = "hand";
  lamp->Visible = false;
  lamp->Hint = true;
  hom::HOMItemSaveData data;
  data.NoteItem(lamp);
  std::string expected = U32(0x49545309) + U32(1) + Field("lamp") + Field("UNKNOWN_ROOM") + Field("hand");
  expected += std::string("\x01\x00\x01\x00\x00\x00", 6) + F32(0.25f) + F32(0.5f) + F32(90.0f);
  expected += std::string(2, '\0') + U32(static_cast<uint32_t>(-999));
  EXPECT_EQ(Written(data), expected) << "the room has no name: the key is the item's name";
  EXPECT_EQ(expected.substr(0, 4), std::string("\x09\x53\x54\x49", 4));

  hom::HOMItemSaveData back;
  ASSERT_TRUE(ReadBytes(back, expected));
  const hom::ItemSave* r = back.FindRecord("", "lamp");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->active && r->hint && !r->visible);
  EXPECT_EQ(r->layer, -999);
  EXPECT_TRUE(r->state.empty() && r->param.empty());

  // A text over its field's limit is refused: cut, it would merge keys.
  LogCapture log;
  lamp->CursorName = std::string(250, 'c');
  data.NoteItem(lamp);
  EXPECT_TRUE(log.Contains("Item save data refuses the cursor of lamp", MSG_BADDATA));
  EXPECT_EQ(data.FindRecord("", "lamp")->cursor, "hand");
}

// What an item records comes back when its record is applied: flags,
// place, angle, cursor and layer.
TEST_F(ItemSaveTest, AnAppliedRecordBringsTheItemBackAsItWasLeft) {
  TestRoom room;
  TestItem* lamp = AddItem(room, "lamp", 1, {0.25f, 0.5f});
  lamp->Rotation = 135.0f;
  lamp->CursorName = "hand";
  lamp->Visible = false;
  lamp->Sparkle = true;
  lamp->LayerSaved = true;
  lamp->Layer = 7;
  hom::HOMItemSaveData data;
  data.NoteItem(lamp);
  const hom::ItemSave* record = data.FindRecord("", "lamp");
  ASSERT_NE(record, nullptr);

  TestItem* again = AddItem(room, "lamp", 1, {0.1f, 0.1f});
  ASSERT_EQ(again->Rotation, 0.0f);
  hom::ApplySaveRecord(again, *record);
  EXPECT_FLOAT_EQ(again->Rotation, 135.0f);
  EXPECT_FLOAT_EQ(again->Position.x, 0.25f);
  EXPECT_FLOAT_EQ(again->Position.y, 0.5f);
  EXPECT_EQ(again->CursorName, "hand");
  EXPECT_FALSE(again->Visible);
  EXPECT_TRUE(again->Sparkle);
  EXPECT_EQ(again->Layer, 7);
  EXPECT_TRUE(again->LayerSaved);
}

// The quiet setters hold the recording off for their call, so that actions
// driving a transform every frame record nothing; the plain setters record.
TEST_F(ItemSaveTest, TheQuietSettersAndTheActionsTheyServeRecordNothing) {
  TestRoom room;
  auto* box = new ProbeItem(&room);
  box->Name = "box";
  room.GetItems().Add(box);
  hom::HOMItemSaveData& save = *hom::HOMItemSaveData::Instance();
  save.Clear();
  box->SetPositionQuiet({0.3f, 0.3f}, true);
  box->SetRotationQuiet(20.0f, false);
  EXPECT_EQ(box->modes, (std::vector<int32_t>{2, 2})) << "nothing is recorded or applied during the call";
  EXPECT_EQ(save.RecordingMode, 0) << "and recording is back afterwards";
  EXPECT_EQ(save.GetRecords().Find(box->GetSaveKey()), nullptr);

  box->QueueAction(new HoldAction(box, nullptr, &room), true, false);
  for (int i = 0; i < 3; ++i) box->Tick(0.02f);
  EXPECT_FLOAT_EQ(box->Position.x, 0.3f);
  EXPECT_FLOAT_EQ(box->Rotation, 45.0f) << "the action drives the item";
  EXPECT_EQ(save.GetRecords().Find(box->GetSaveKey()), nullptr) << "without a record every frame";

  box->SetPosition({0.5f, 0.5f}, true);
  const hom::ItemSave* record = save.GetRecords().Find(box->GetSaveKey());
  ASSERT_NE(record, nullptr) << "a plain move records";
  EXPECT_FLOAT_EQ(record->position.x, 0.5f);
  box->FinishQueuedActions();
}

TEST_F(ItemSaveTest, OlderVersionsReadNewerOnesAreRefusedAndTheFirstKeyWins) {
  hom::HOMItemSaveData data;
  const std::string v7 = U32(0x49545307) + U32(2) + Record("a", 7, "open") + Record("b", 7);
  ASSERT_TRUE(ReadBytes(data, v7));
  ASSERT_EQ(data.GetRecords().Count(), 2);
  EXPECT_EQ(data.FindRecord("", "a")->state, "open");
  EXPECT_EQ(data.FindRecord("", "a")->layer, -999) << "no layer before version 9";
  EXPECT_FLOAT_EQ(data.FindRecord("", "b")->rotation, 90.0f);
  EXPECT_EQ(data.FindRecord("", "a")->param, "") << "no param before version 8";

  // Version 8 added the param, version 9 the layer: a block of 8 carries
  // the one and not the other, and its second record starts right after.
  const std::string v8 = U32(0x49545308) + U32(2) + Record("a", 8, "open", "lid") + Record("b", 8, "", "hinge");
  ASSERT_TRUE(ReadBytes(data, v8));
  ASSERT_EQ(data.GetRecords().Count(), 2);
  EXPECT_EQ(data.FindRecord("", "a")->state, "open");
  EXPECT_EQ(data.FindRecord("", "a")->param, "lid");
  EXPECT_EQ(data.FindRecord("", "a")->layer, -999) << "no layer before version 9";
  EXPECT_EQ(data.FindRecord("", "b")->param, "hinge");
  EXPECT_FLOAT_EQ(data.FindRecord("", "b")->rotation, 90.0f);

  const std::string v9 = U32(0x49545309) + U32(2) + Record("a", 9, "", "p", 7) + Record("A", 9, "", "q", 8);
  ASSERT_TRUE(ReadBytes(data, v9));
  ASSERT_EQ(data.GetRecords().Count(), 1) << "the old records went; the second key is the first's";
  EXPECT_EQ(data.FindRecord("", "a")->param, "p");
  EXPECT_EQ(data.FindRecord("", "a")->layer, 7);

  EXPECT_FALSE(ReadBytes(data, U32(0x4954530A) + U32(0))) << "version 10";
  EXPECT_FALSE(ReadBytes(data, U32(0x4A545309) + U32(0))) << "another magic";
  EXPECT_TRUE(ReadBytes(data, U32(0x49545309) + U32(static_cast<uint32_t>(-3))));
  EXPECT_EQ(data.GetRecords().Count(), 0);
  EXPECT_FALSE(ReadBytes(data, U32(0x49545309) + U32(1000000))) << "more records than bytes";
}

TEST_F(ItemSaveTest, EveryTruncationIsRefusedAndATextWithoutItsZeroByteStaysInItsField) {
  const std::string whole = U32(0x49545309) + U32(2) + Record("a", 9, "st", "pa", 3) + Record("b", 9);
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    hom::HOMItemSaveData data;
    EXPECT_FALSE(ReadBytes(data, whole.substr(0, cut)) && cut < 8) << cut;
    if (cut >= 8) {
      EXPECT_FALSE(ReadBytes(data, whole.substr(0, cut))) << cut;
    }
  }
  // Fields filled to the brim, lengths that do not count a zero byte.
  std::string full = U32(0x49545309) + U32(1) + std::string(250, 'k') + Field("hall") + Field("c");
  full += std::string(6, '\x01') + F32(0) + F32(0) + F32(0);
  full += std::string("\x03xyz", 4) + std::string("\x02pq", 3) + U32(1);
  hom::HOMItemSaveData data;
  ASSERT_TRUE(ReadBytes(data, full));
  const hom::ItemSave* r = data.GetRecords().GetAt(0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->key, std::string(249, 'k')) << "as much as a key can hold";
  EXPECT_EQ(r->state, "xyz");
  EXPECT_EQ(r->param, "pq");
  EXPECT_EQ(r->layer, 1);
}

// Whether an item of a room is there, its room loaded or not: a loaded
// room's item answers itself; otherwise its save record over its design
// record, with the keyword rules the room would apply on entry, and the
// prerequisites with the design record.
TEST_F(ItemSaveTest, AnItemIsAvailableFromItsLoadedRoomOrElseFromItsRecords) {
  testing_util::TempDir folder;
  data_test::KeywordStore store{folder.Path()};
  data_test::Policy policy;
  Write("infos/items.lua", R"(Items = {
    { Name = "lamp", IsVisible = true, IsActive = true },
    { Name = "ghost", IsVisible = false, IsActive = true, Keyword_Visible = "haunted" },
    { Name = "crank", IsVisible = true, IsActive = false, Keyword_Active = "oiled" },
    { Name = "gate", IsVisible = true, IsActive = true },
  })");
  Write("infos/prerequisites.lua", R"(Prerequisites = { { Item = "gate", Keyword = "gate_key" } })");
  // The lamp was left hidden (the record's flags: active, not visible).
  hom::HOMItemSaveData& save = *hom::HOMItemSaveData::Instance();
  ASSERT_TRUE(ReadBytes(save, U32(0x49545309) + U32(1) + Record("cellar_lamp", 9)));

  struct Case {
    const char* item;
    bool visible, active, usable;
    bool expected;
  };
  const auto check = [&](const std::vector<Case>& cases, const char* when) {
    for (const Case& c : cases)
      EXPECT_EQ(hom::HOMItem::IsItemAvailable("cellar", c.item, c.visible, c.active, c.usable), c.expected)
          << c.item << " " << c.visible << c.active << c.usable << ", " << when;
  };
  check({{"lamp", true, false, false, false},   // its record says hidden
         {"lamp", false, true, false, true},
         {"ghost", true, false, false, false},  // hidden by design until its keyword
         {"crank", false, true, false, false},  // inactive by design until its keyword
         {"gate", false, false, true, false},   // its prerequisite fails
         {"nothing", true, false, false, true}, // no data: visible
         {"nothing", false, true, false, false}},  // no data, dataless items inactive
        "before the keywords");
  store.Set("haunted, oiled, gate_key");
  check({{"ghost", true, false, false, true}, {"crank", false, true, false, true}, {"gate", false, false, true, true}},
        "with the keywords");

  // Loaded, the room's items answer for themselves.
  Rooms("{ Name = 'cellar', File = 'rooms/cellar.lua' }");
  Write("rooms/cellar.lua", R"(Layers = {
    { Name = "lamp", X = 0, Y = 0, Width = 10, Height = 10, ImageWidth = 16, ImageHeight = 16 } })");
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  hom::HOMRoom* cellar = cache.AcquireRoom(nullptr, false);
  ASSERT_NE(cellar, nullptr);
  ASSERT_TRUE(cellar->Load("cellar"));
  hom::HOMItem* lamp = cellar->FindItem("lamp");
  ASSERT_NE(lamp, nullptr);
  lamp->SetVisible(true);
  EXPECT_TRUE(hom::HOMItem::IsItemAvailable("cellar", "lamp", true, true, true)) << "shown, not as recorded";
  lamp->SetVisible(false);
  EXPECT_FALSE(hom::HOMItem::IsItemAvailable("cellar", "lamp", true, false, false));
  EXPECT_TRUE(hom::HOMItem::IsItemAvailable("cellar", "lamp", false, true, false));
  EXPECT_FALSE(hom::HOMItem::IsItemAvailable("cellar", "crank", false, false, false)) << "not in the loaded room";
  cache.ReleaseRoom(cellar);
}

TEST_F(ItemSaveTest, ForgettingARoomOrAnItem) {
  hom::HOMItemSaveData data;
  const std::string v9 = U32(0x49545309) + U32(2) + Record("hall_a", 9) + Record("study_b", 9);
  ASSERT_TRUE(ReadBytes(data, v9));
  data.ForgetRoom("");
  EXPECT_EQ(data.GetRecords().Count(), 2);
  data.ForgetRoom("HALL");
  EXPECT_EQ(data.GetRecords().Count(), 0) << "both records' room is hall";
}

}  // namespace

}  // namespace room_test
