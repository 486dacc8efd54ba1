/*
 * Checks the per-profile store of room state: visit counts, overrides, named texts and values,
 * items and saved functions. One shared data object holds a set of rooms for each profile slot
 * from 0 to 6, and the room calls work on the slot that the current store instance names as
 * current. A store saves and loads the object as a chunk, while two helpers below write or read
 * one slot's Lua text without a file. The order matters: a store must be the instance and have a
 * valid current profile before a room call can find or make a record.
 */
#include "hom/play/room/hom_room_save_data.h"

#include <gtest/gtest.h>

#include <string>

#include "base/hash.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/write_lua.h"
#include "hom/core/hom_game_rms.h"

using hom::ActionScriptSaveInfo;
using hom::HOMRoomSaveData;
using hom::RoomLoadItem;
using testing_util::LogCapture;
using testing_util::TempDir;

namespace {

// The framework's store over a folder with the room save data, the
// process's one store while it lives.
class RoomStore : public HOMGameRMS {
 public:
  // Two stores made over the same folder share one save file, which is how a test reads back what
  // another store wrote. The constructor takes over as the instance, and the store that held that
  // place before is not put back later.
  explicit RoomStore(const std::string& folder) : HOMGameRMS(folder + "/", "pz2.rms") {
    RegisterChunk(HOMRoomSaveData::Instance());
    SetInstance(this);
  }
  ~RoomStore() override {
    // Clears the instance only if it is still this store. When a second store is made and
    // destroyed inside a test, the instance is null afterwards, and the fixture's own store then
    // leaves it alone.
    if (Instance() == this) SetInstance(nullptr);
  }
  bool UseChunkedFormat() override { return true; }
};

// The object outlives each test, so rooms from one test would show up in the next if the fixture
// did not load its store, and so reset the data, first.
HOMRoomSaveData& Data() { return *HOMRoomSaveData::Instance(); }

// A store over a fresh folder, loaded (so reset) with the given profiles,
// the first one current.
struct Fixture : ::testing::Test {
  void SetUp() override {
    // The lookup is static and decides which rooms a read may keep. With none set, the made-up
    // room names in these tests are accepted.
    HOMRoomSaveData::SetRoomLookup(nullptr);
    store.Load();
  }
  void TearDown() override { HOMRoomSaveData::SetRoomLookup(nullptr); }
  void AddProfiles(int count) {
    for (int i = 0; i < count; ++i) ASSERT_TRUE(store.AddProfile("player" + std::to_string(i), "english", ""));
    // Adding a profile makes the new one current, so the first has to be selected again. Without
    // this, room calls after AddProfiles(3) would work on slot 2.
    store.SelectProfile(0);
  }

  // The folder must stay declared before the store: the store's initializer uses its path, and
  // members are destroyed in reverse order, so the folder outlives the store.
  TempDir dir;
  RoomStore store{dir.Path()};
};

// The chunk's saved text for a profile slot (after the 16-byte head).
std::string SavedText(int profile) {
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(Data().WriteProfile(file, profile));
  const std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
  // The head is the same four 32-bit words that ReadText builds, 4 * 4 = 16 bytes. Output shorter
  // than that gives an empty text, which no comparison with a written table can match.
  return bytes.size() >= 16 ? bytes.substr(16) : std::string();
}

// Reads a chunk made of the text into a profile slot.
bool ReadText(const std::string& text, int profile) {
  // The third word is the text's length in bytes, not characters, so accented text and text with
  // zero bytes pass through whole.
  const uint32_t head[4] = {GameRMSLuaChunk::kTag, GameRMSLuaChunk::kVersion, static_cast<uint32_t>(text.size()), 0};
  std::string bytes(reinterpret_cast<const char*>(head), sizeof(head));
  bytes += text;
  vfs::FileBuffer buffer;
  EXPECT_TRUE(buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
  const bool read = Data().ReadProfile(buffer, profile, 0);
  // This holds for refused texts and for a slot without a set as well: a failed read still moves
  // past its own chunk.
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize()) << "the chunk is consumed whole";
  return read;
}

// Fills the current profile's rooms with every kind of field; each text
// carries the tag, so profiles can be told apart.
void FillRooms(const std::string& tag) {
  HOMRoomSaveData& d = Data();
  // Entering must come first, because the ambient and environment setters do nothing for a room
  // without a record. The two calls give the count of 2 that ExpectRooms looks for.
  d.OnRoomEntered("Hall");
  d.OnRoomEntered("Hall");
  d.SetAmbient("Hall", "wind_" + tag);
  d.SetEnvironment("Hall", "storm \"" + tag + "\"");
  d.SetRoomString("Hall", "note", "Café – \"Ünïcödé\" ☕ " + tag);
  d.SetRoomString("Hall", "door", "open");
  // The fractions used here, such as -3.5, 12.5 and 0.25, are exact in binary and fit in the six
  // decimals of the saved text, so the checks after a round trip can compare for equality.
  d.SetRoomValue("Hall", "level", -3.5f);
  // A stored zero must stay distinct from a missing value: ExpectRooms asks with a default of 9
  // and wants 0 back.
  d.SetRoomValue("Hall", "zero", 0.0f);
  HOMRoomSaveData::RoomSaveInfo* hall = d.GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  hall->AddItem(std::make_unique<RoomLoadItem>(
      RoomLoadItem{"gate_" + tag, "door", "open", "rooms/hall/gate.png", {12.5f, -4.0f}, {64.0f, 32.0f}, 7}));
  hall->AddItem(std::make_unique<RoomLoadItem>(RoomLoadItem{"coin", "", "", "", {1.0f, 2.0f}, {0.0f, 0.0f}, 0}));
  hall->actionScripts.push_back({"OpenGate", "gate_" + tag, "1,fast", "12[0],eol"});
  hall->actionScripts.push_back({"Blink", "", "", "3[2]"});
  // A room only made, never entered: still new.
  d.SetRoomValue("Attic", "dust", 0.25f);
}

void ExpectRooms(const std::string& tag) {
  HOMRoomSaveData& d = Data();
  // Starts at a value no visit count has, so a call that left the count untouched would fail the
  // next check.
  int32_t count = -1;
  EXPECT_FALSE(d.IsFirstVisit("hall", &count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(d.GetAmbient("HALL", "x"), "wind_" + tag);
  EXPECT_EQ(d.GetEnvironment("Hall", "x"), "storm \"" + tag + "\"");
  EXPECT_EQ(d.GetRoomString("Hall", "note", ""), "Café – \"Ünïcödé\" ☕ " + tag);
  EXPECT_EQ(d.GetRoomString("Hall", "DOOR", ""), "open");
  EXPECT_EQ(d.GetRoomValue("Hall", "level", 9.0f), -3.5f);
  EXPECT_EQ(d.GetRoomValue("Hall", "zero", 9.0f), 0.0f);
  const HOMRoomSaveData::RoomSaveInfo* hall = d.GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->ItemList().size(), 2u);
  const RoomLoadItem& gate = *hall->ItemList()[0];
  EXPECT_EQ(gate.Name, "gate_" + tag);
  EXPECT_EQ(gate.ClassID, "door");
  EXPECT_EQ(gate.Param, "open");
  EXPECT_EQ(gate.Image, "rooms/hall/gate.png");
  EXPECT_EQ(gate.Pos.x, 12.5f);
  EXPECT_EQ(gate.Pos.y, -4.0f);
  EXPECT_EQ(gate.Size.x, 64.0f);
  EXPECT_EQ(gate.Size.y, 32.0f);
  EXPECT_EQ(gate.LayerID, 7);
  // Lookup by name and the ordered list must lead to the same item object, not to two equal ones.
  EXPECT_EQ(hall->FindItem("COIN"), hall->ItemList()[1]);
  EXPECT_EQ(hall->ItemList()[1]->Pos.y, 2.0f);
  ASSERT_EQ(hall->actionScripts.size(), 2u);
  EXPECT_EQ(hall->actionScripts[0].Name, "OpenGate");
  EXPECT_EQ(hall->actionScripts[0].Target, "gate_" + tag);
  EXPECT_EQ(hall->actionScripts[0].Params, "1,fast");
  EXPECT_EQ(hall->actionScripts[0].PosData, "12[0],eol");
  EXPECT_EQ(hall->actionScripts[1].Target, "");
  EXPECT_EQ(hall->actionScripts[1].PosData, "3[2]");
  EXPECT_TRUE(d.IsFirstVisit("Attic", &count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(d.GetRoomValue("attic", "dust", 0.0f), 0.25f);
}

TEST_F(Fixture, StoreListsTheOneInstanceUnderItsName) {
  EXPECT_EQ(store.FindChunk(util::HashNoCase("ROOMSAVEDATA")), &Data());
  EXPECT_EQ(Data().GetId(), util::HashNoCase("RoomSaveData"));
  EXPECT_EQ(Data().GetVersion(), 0u);
  EXPECT_FALSE(Data().HasGlobalData());
  EXPECT_FALSE(store.RegisterChunk(&Data())) << "listed once";
  // A second store lists the same instance; neither store deletes it.
  { RoomStore other(dir.Path() + "/other"); }
  // The inner store took over as the instance and cleared it when destroyed. From here on the test
  // uses only calls on the store and the data object that name their slot or need none, as there
  // is no current profile.
  EXPECT_EQ(store.FindChunk(util::HashNoCase("RoomSaveData")), &Data());
  // The global table operations answer true without data.
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(Data().WriteGlobal(file));
  const std::string bytes(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
  EXPECT_EQ(bytes.substr(16), "RoomSaveData =\n{\n}\n");
  vfs::FileBuffer buffer;
  ASSERT_TRUE(buffer.AssignCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
  EXPECT_TRUE(Data().ReadGlobal(buffer, 0));
}

TEST_F(Fixture, ProfilesRoundTripThroughTheSaveFile) {
  AddProfiles(3);
  FillRooms("zero");
  store.SelectProfile(2);
  FillRooms("two");
  Data().OnRoomEntered("Cellar");
  ASSERT_TRUE(store.Save());

  // Both stores list the same data object, so it is emptied here; whatever is found later must
  // have come from the file.
  Data().ClearAll();
  // From this point the new store is the instance, so its SelectProfile calls, not those of the
  // fixture's store, decide which slot the room calls use.
  RoomStore loaded(dir.Path());
  ASSERT_TRUE(loaded.Load());
  loaded.SelectProfile(0);
  ExpectRooms("zero");
  EXPECT_TRUE(Data().IsFirstVisit("Cellar")) << "profile 0 has no cellar";
  loaded.SelectProfile(1);
  EXPECT_TRUE(Data().GetProfileSet(1)->IsEmpty());
  loaded.SelectProfile(2);
  ExpectRooms("two");
  EXPECT_FALSE(Data().IsFirstVisit("Cellar"));
  // Insertion order survives: Hall, Attic, Cellar.
  const HOMRoomSaveData::RoomSet& set = *Data().GetProfileSet(2);
  ASSERT_EQ(set.Count(), 3);
  EXPECT_EQ(set.GetAt(0)->name, "Hall");
  EXPECT_EQ(set.GetAt(2)->name, "Cellar");
}

TEST_F(Fixture, WrittenTextKeepsKeysAndOrder) {
  AddProfiles(2);
  EXPECT_EQ(SavedText(1), "RoomSaveData =\n{\n}\n") << "a slot without rooms";
  Data().OnRoomEntered("Hall");
  Data().OnRoomEntered("Hall");
  Data().SetRoomValue("Hall", "v", 0.5f);
  Data().GetRoomInfo("Hall", false)->AddItem(
      std::make_unique<RoomLoadItem>(RoomLoadItem{"gate", "", "", "", {1, 2}, {3, 4}, 5}));
  Data().GetRoomInfo("Attic", true);
  // Fields at their default are mostly left out: Hall has no IsNew, no overrides and no empty
  // lists, and the item omits its empty ClassID, Param and Image. EnterC is written even at 0, as
  // Attic shows. Floats always carry six decimals here, so 0.5 becomes 0.500000.
  EXPECT_EQ(SavedText(0),
            "RoomSaveData =\n{\n"
            "   {\n"
            "      Name = \"Hall\",\n"
            "      EnterC = 2,\n"
            "      RoomVal =\n      {\n"
            "         {\n            Name = \"v\",\n            Value = 0.500000,\n         },\n"
            "      },\n"
            "      Items =\n      {\n"
            "         {\n            Name = \"gate\",\n            Pos = { 1.000000, 2.000000 },\n"
            "            Size = { 3.000000, 4.000000 },\n            LayerID = 5,\n         },\n"
            "      },\n"
            "   },\n"
            "   {\n      Name = \"Attic\",\n      EnterC = 0,\n      IsNew = 1,\n   },\n"
            "}\n");
}

TEST_F(Fixture, VisitsAreCounted) {
  AddProfiles(1);
  HOMRoomSaveData& d = Data();
  int32_t count = 42;
  // A room without a record counts as a first visit, and only the return value says so. A caller
  // that reads the count must therefore give it a starting value.
  EXPECT_TRUE(d.IsFirstVisit("Hall", &count));
  EXPECT_EQ(count, 42) << "no record leaves the count alone";
  EXPECT_EQ(d.GetRoomInfo("Hall", false), nullptr) << "asking makes no record";
  d.OnRoomEntered("Hall");
  EXPECT_FALSE(d.IsFirstVisit("Hall", &count));
  EXPECT_EQ(count, 1);
  d.OnRoomEntered("hall");
  EXPECT_FALSE(d.IsFirstVisit("HALL", &count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(d.GetProfileSet(0)->Count(), 1) << "names compare without case";
  // A made record is new with no entries: still a first visit.
  d.GetRoomInfo("Attic", true);
  EXPECT_TRUE(d.IsFirstVisit("Attic", &count));
  EXPECT_EQ(count, 0);
  // A record read with entries but marked new is still a first visit.
  d.GetRoomInfo("Hall", false)->isNew = true;
  // The flag alone decides once a record exists: Hall has been entered twice, yet it is a first
  // visit again while marked new.
  EXPECT_TRUE(d.IsFirstVisit("Hall"));
  // An empty name is refused even when the call asks for a record to be made.
  EXPECT_EQ(d.GetRoomInfo("", true), nullptr);
}

TEST_F(Fixture, AmbientAndEnvironmentOverrides) {
  AddProfiles(1);
  HOMRoomSaveData& d = Data();
  d.SetAmbient("Hall", "rain");
  EXPECT_EQ(d.GetRoomInfo("Hall", false), nullptr) << "setting makes no record";
  // Three outcomes have to be kept apart: no record gives the caller's default, a record without
  // an override gives an empty text, and a record with one gives its text. The steps below pass
  // through them in that order.
  EXPECT_EQ(d.GetAmbient("Hall", "default"), "default");
  d.OnRoomEntered("Hall");
  EXPECT_EQ(d.GetAmbient("Hall", "default"), "") << "a record without override gives empty";
  EXPECT_EQ(d.GetEnvironment("Hall", "default"), "");
  d.SetAmbient("Hall", "rain");
  d.SetEnvironment("Hall", "fog");
  EXPECT_EQ(d.GetAmbient("Hall", "default"), "rain");
  EXPECT_EQ(d.GetEnvironment("Hall", "default"), "fog");
}

TEST_F(Fixture, RoomStringsAndValues) {
  AddProfiles(1);
  HOMRoomSaveData& d = Data();
  EXPECT_EQ(d.GetRoomString("Hall", "k", "none"), "none");
  d.SetRoomString("Hall", "k", "a");
  EXPECT_TRUE(d.IsFirstVisit("Hall")) << "a made record stays new";
  // Keys compare without case, so this replaces the entry under \"k\" instead of adding a second
  // one.
  d.SetRoomString("Hall", "K", "b");
  EXPECT_EQ(d.GetRoomString("Hall", "k", "none"), "b");
  d.SetRoomString("Hall", "k", "");
  EXPECT_EQ(d.GetRoomString("Hall", "k", "none"), "none") << "empty text removes";
  d.SetRoomString("Hall", "", "x");
  // The earlier empty text removed the only entry and the empty key added none, so nothing may be
  // left.
  EXPECT_TRUE(d.GetRoomInfo("Hall", false)->strings.IsEmpty());
  EXPECT_EQ(d.GetRoomValue("Hall", "n", 1.5f), 1.5f);
  d.SetRoomValue("Hall", "n", 2.0f);
  d.SetRoomValue("Hall", "N", 3.0f);
  EXPECT_EQ(d.GetRoomValue("Hall", "n", 1.5f), 3.0f);
  EXPECT_EQ(d.GetRoomInfo("Hall", false)->values.Count(), 1);
}

TEST_F(Fixture, ResetRoomFlags) {
  AddProfiles(1);
  // Lists only what depends on the flags. The overrides and saved functions go with every reset,
  // flags 0 included, and are checked the same way for each case.
  struct Case {
    uint32_t flags;
    bool visitsReset, valuesReset, itemsReset;
  } cases[] = {
      {0, false, false, false},
      {HOMRoomSaveData::kResetVisits, true, false, false},
      {HOMRoomSaveData::kResetValues, false, true, false},
      {HOMRoomSaveData::kResetItems, false, false, true},
      {7, true, true, true},
  };
  HOMRoomSaveData& d = Data();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Each case needs a fresh record; otherwise visits and items left by the case before would
    // still be there.
    d.ClearAll();
    d.OnRoomEntered("Hall");
    d.SetAmbient("Hall", "rain");
    d.SetEnvironment("Hall", "fog");
    d.SetRoomString("Hall", "s", "x");
    d.SetRoomValue("Hall", "v", 1.0f);
    // The pointer is used again after the reset, which works because ResetRoom empties the record
    // in place and does not replace it.
    HOMRoomSaveData::RoomSaveInfo* info = d.GetRoomInfo("Hall", false);
    info->AddItem(std::make_unique<RoomLoadItem>(RoomLoadItem{"gate", "", "", "", {}, {}, 0}));
    info->actionScripts.push_back({"Run", "", "", "1[0]"});
    d.ResetRoom("Hall", c.flags);
    EXPECT_EQ(d.IsFirstVisit("Hall"), c.visitsReset);
    EXPECT_EQ(info->strings.IsEmpty(), c.valuesReset);
    EXPECT_EQ(info->values.IsEmpty(), c.valuesReset);
    EXPECT_EQ(info->ItemList().empty(), c.itemsReset);
    EXPECT_EQ(info->FindItem("gate") == nullptr, c.itemsReset);
    // The answer is an empty text and not the default \"d\", because the record itself survives
    // the reset and only its override is gone.
    EXPECT_EQ(d.GetAmbient("Hall", "d"), "");
    EXPECT_EQ(d.GetEnvironment("Hall", "d"), "");
    EXPECT_TRUE(info->actionScripts.empty());
  }
  d.ResetRoom("Nowhere", 7);
  EXPECT_EQ(d.GetRoomInfo("Nowhere", false), nullptr) << "a reset makes no record";
}

TEST_F(Fixture, StoreResetAndProfileEvents) {
  AddProfiles(4);
  for (int p = 0; p < 4; ++p) {
    store.SelectProfile(p);
    Data().OnRoomEntered("Room" + std::to_string(p));
  }
  // Deleting profile 1 moves the later slots down; slot 6 has no set after.
  store.DeleteProfile(1);
  for (int p = 0; p < 3; ++p) {
    const HOMRoomSaveData::RoomSet* set = Data().GetProfileSet(p);
    ASSERT_EQ(set->Count(), 1);
    // With slots holding Room0 to Room3 and slot 1 deleted, slot 0 keeps Room0, slot 1 gets Room2
    // and slot 2 gets Room3, hence p + 1 for every slot but the first.
    EXPECT_EQ(set->GetAt(0)->name, "Room" + std::to_string(p == 0 ? 0 : p + 1));
  }
  EXPECT_TRUE(Data().GetProfileSet(3)->IsEmpty());
  // A new profile in a used slot starts without rooms.
  Data().GetProfileSet(3)->Insert("Stale", new HOMRoomSaveData::RoomSaveInfo("Stale"));
  ASSERT_TRUE(store.AddProfile("newcomer", "english", ""));
  // Three profiles were left after the deletion, so the new one lands in slot 3, exactly where the
  // stale room was put.
  EXPECT_EQ(store.GetCurrentIndex(), 3);
  EXPECT_TRUE(Data().GetProfileSet(3)->IsEmpty());
  // The store's reset empties every slot.
  store.Reset();
  for (int p = 0; p < 7; ++p) EXPECT_TRUE(Data().GetProfileSet(p)->IsEmpty());
  // Deleting slot 6 only empties it.
  Data().GetProfileSet(5)->Insert("Five", new HOMRoomSaveData::RoomSaveInfo("Five"));
  Data().GetProfileSet(6)->Insert("Six", new HOMRoomSaveData::RoomSaveInfo("Six"));
  // Called on the data directly, not through the store, which has no profile in that slot. Slot 5
  // must keep its room, since only slots above the deleted one move down.
  Data().DeleteProfile(6);
  EXPECT_EQ(Data().GetProfileSet(5)->Count(), 1);
  EXPECT_TRUE(Data().GetProfileSet(6)->IsEmpty());
}

TEST_F(Fixture, SlotsAboveSixHaveNoSet) {
  EXPECT_EQ(Data().GetProfileSet(7), nullptr);
  EXPECT_EQ(Data().GetProfileSet(-1), nullptr);
  WriteLua writer;
  ASSERT_TRUE(writer.OpenMemory());
  EXPECT_FALSE(Data().WriteProfileTable(writer, 7));
  util::MemoryFile file;
  file.Open();
  EXPECT_FALSE(Data().WriteProfile(file, 7));
  EXPECT_EQ(file.GetSize(), 0u) << "nothing written for a failed table";
  {
    LogCapture log;
    EXPECT_FALSE(ReadText("RoomSaveData = { { Name = \"Hall\" } }", 7));
  }
  // Without a store or with its current index outside the slots, the room
  // operations find nothing.
  store.GetHeader().currentProfile = 7;
  Data().OnRoomEntered("Hall");
  EXPECT_EQ(Data().GetRoomInfo("Hall", true), nullptr);
  EXPECT_TRUE(Data().IsFirstVisit("Hall"));
  GameRMS::SetInstance(nullptr);
  EXPECT_EQ(Data().GetRoomInfo("Hall", true), nullptr);
  // With no instance at all, the getter still answers with the caller's default.
  EXPECT_EQ(Data().GetAmbient("Hall", "d"), "d");
  GameRMS::SetInstance(&store);
}

TEST_F(Fixture, MistypedTableReadsDefaultsWithALogLine) {
  AddProfiles(1);
  LogCapture log;
  // Each wrong type costs only its own field or entry. In Items, the entry named 3 counts as
  // nameless and \"junk\" is no table, so only the gate stays, with Size read as 0 and 2. At the
  // top level 7, \"text\" and the record without a usable name are skipped, which leaves Hall and
  // Attic.
  ASSERT_TRUE(ReadText(
      "RoomSaveData = {\n"
      "  { Name = \"Hall\", EnterC = \"two\", IsNew = \"yes\", Ambient = 5, Environment = {},\n"
      "    RoomStr = \"text\", RoomVal = { { Name = \"v\", Value = \"high\" }, 4 },\n"
      "    Items = { { Name = 3 }, \"junk\", { Name = \"gate\", Pos = \"x\", Size = { \"a\", 2 }, LayerID = {} } },\n"
      "    ActionScripts = 12 },\n"
      "  7, \"text\", { Name = {} },\n"
      "  { Name = \"Attic\", EnterC = 3, IsNew = 0 },\n"
      "}",
      0));
  EXPECT_TRUE(log.Contains("Room savedata of 'Hall'", MSG_WARNING));
  EXPECT_FALSE(log.Contains("Room savedata of 'Attic'"));
  HOMRoomSaveData::RoomSaveInfo* hall = Data().GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->enterCount, 0);
  EXPECT_FALSE(hall->isNew);
  EXPECT_EQ(hall->ambient, "");
  EXPECT_EQ(hall->environment, "");
  EXPECT_TRUE(hall->strings.IsEmpty());
  EXPECT_EQ(Data().GetRoomValue("Hall", "v", 9.0f), 0.0f) << "a mistyped value reads as 0";
  ASSERT_EQ(hall->ItemList().size(), 1u);
  EXPECT_EQ(hall->ItemList()[0]->Name, "gate");
  EXPECT_EQ(hall->ItemList()[0]->Pos.x, 0.0f);
  EXPECT_EQ(hall->ItemList()[0]->Size.x, 0.0f);
  EXPECT_EQ(hall->ItemList()[0]->Size.y, 2.0f);
  EXPECT_TRUE(hall->actionScripts.empty());
  int32_t count = 0;
  // In Lua itself 0 counts as true, so the reader has to treat the number specially. The writer
  // stores the flag as 1, and a real true is accepted too.
  EXPECT_FALSE(Data().IsFirstVisit("Attic", &count)) << "IsNew 0 is false";
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Data().GetProfileSet(0)->Count(), 2);
}

TEST_F(Fixture, DamagedTextFailsWithALogLineAndKeepsTheRooms) {
  AddProfiles(1);
  Data().OnRoomEntered("Hall");
  // The texts fail in different ways: a value that is no table, a table never closed, a call to
  // os.exit that would end the test process if it ran, and a library call inside a record.
  const char* texts[] = {
      "RoomSaveData = 5",
      "RoomSaveData = {",
      "os.exit(1)",
      "RoomSaveData = { { Name = string.rep(\"x\", 10) } }",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(ReadText(text, 0));
    EXPECT_TRUE(log.Contains("Failed to read the room savedata of profile 0", MSG_ERROR));
    // The old rooms may be given up only after the new text has proved readable, so a damaged
    // chunk cannot empty a slot.
    EXPECT_FALSE(Data().IsFirstVisit("Hall")) << "the slot keeps its rooms";
  }
  // An empty text reads as success and leaves the rooms alone.
  EXPECT_TRUE(ReadText("", 0));
  EXPECT_FALSE(Data().IsFirstVisit("Hall"));
}

TEST_F(Fixture, ReadingDropsIncompleteAndRepeatedEntries) {
  AddProfiles(1);
  // Refuses a single name, so one record is dropped for its room and the others for their
  // contents. TearDown takes the lookup away again.
  HOMRoomSaveData::SetRoomLookup([](std::string_view name) { return name != "Gone"; });
  LogCapture log;
  // While reading, the first entry of a name wins, unlike the setters, where the last one does. So
  // \"b\" stays \"1\", \"v\" stays 0 although a 5 follows, and the gate keeps layer 1. Entries
  // without a name go, as do texts without data and saved functions without PosData, which leaves
  // one of each.
  ASSERT_TRUE(ReadText(
      "RoomSaveData = {\n"
      "  { Name = \"Gone\", EnterC = 1 },\n"
      "  { Name = \"Hall\", EnterC = 1, IsNew = true,\n"
      "    RoomStr = { { Name = \"a\", Data = \"\" }, { Name = \"b\", Data = \"1\" }, { Name = \"B\", Data = \"2\" },\n"
      "                { Data = \"x\" } },\n"
      "    RoomVal = { { Name = \"v\" }, { Name = \"v\", Value = 5 }, { Value = 1 } },\n"
      "    Items = { { ClassID = \"door\" }, { Name = \"gate\", LayerID = 1 }, { Name = \"GATE\", LayerID = 2 } },\n"
      "    ActionScripts = { { Name = \"A\" }, { PosData = \"1[0]\" }, { Name = \"B\", PosData = \"eol\" } } },\n"
      "  { Name = \"hall\", EnterC = 9 },\n"
      "}",
      0));
  EXPECT_TRUE(log.Contains("Failed to load room savedata 'Gone', room no longer exists in data!!", MSG_WARNING));
  EXPECT_EQ(Data().GetProfileSet(0)->Count(), 1);
  HOMRoomSaveData::RoomSaveInfo* hall = Data().GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->enterCount, 1) << "the later record of the same room is discarded";
  EXPECT_TRUE(hall->isNew);
  EXPECT_EQ(Data().GetRoomString("Hall", "a", "none"), "none");
  EXPECT_EQ(Data().GetRoomString("Hall", "b", "none"), "1");
  EXPECT_EQ(hall->strings.Count(), 1);
  EXPECT_EQ(Data().GetRoomValue("Hall", "v", 9.0f), 0.0f) << "a missing value reads 0, the later one is dropped";
  EXPECT_EQ(hall->values.Count(), 1);
  ASSERT_EQ(hall->ItemList().size(), 1u);
  EXPECT_EQ(hall->ItemList()[0]->LayerID, 1);
  ASSERT_EQ(hall->actionScripts.size(), 1u);
  EXPECT_EQ(hall->actionScripts[0].Name, "B");
}

// A store written by data that started functions without end keeps what a
// room keeps: the first records, each of a bounded size.
TEST_F(Fixture, ReadingKeepsNoMoreSavedFunctionsThanARoomKeeps) {
  AddProfiles(1);
  std::string text = "RoomSaveData = { { Name = \"Hall\", EnterC = 1, ActionScripts = {\n";
  text += "  { Name = \"huge\", Params = \"" + std::string(2000, 'x') + "\", PosData = \"eol\" },\n";
  // That makes 71 records with the oversized one. The limit is 64, so f0 to f63 stay, and the 7
  // reported as dropped are the huge one and f64 to f69. The oversized record takes up none of the
  // 64 places.
  for (int i = 0; i < 70; ++i) text += "  { Name = \"f" + std::to_string(i) + "\", PosData = \"eol\" },\n";
  text += "} } }";
  LogCapture log;
  ASSERT_TRUE(ReadText(text, 0));
  HOMRoomSaveData::RoomSaveInfo* hall = Data().GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->actionScripts.size(), hom::ActionScriptSaveInfo::kMaxRecords);
  EXPECT_EQ(hall->actionScripts[0].Name, "f0") << "the oversized record is dropped";
  EXPECT_EQ(hall->actionScripts.back().Name, "f63");
  EXPECT_TRUE(
      log.Contains("Room savedata of 'Hall': 7 saved function(s) beyond what a room keeps are dropped", MSG_WARNING));
}

TEST(RoomSaveInfo, ItemSetAndListStayTogether) {
  HOMRoomSaveData::RoomSaveInfo info("Hall");
  // A default item has no name, and nothing could find it later, so it is refused.
  EXPECT_FALSE(info.AddItem(std::make_unique<RoomLoadItem>()));
  EXPECT_TRUE(info.AddItem(std::make_unique<RoomLoadItem>(RoomLoadItem{"a", "", "", "", {}, {}, 0})));
  EXPECT_TRUE(info.AddItem(std::make_unique<RoomLoadItem>(RoomLoadItem{"b", "", "", "", {}, {}, 0})));
  EXPECT_FALSE(info.AddItem(std::make_unique<RoomLoadItem>(RoomLoadItem{"A", "", "", "", {}, {}, 0})));
  EXPECT_TRUE(info.AddItem(std::make_unique<RoomLoadItem>(RoomLoadItem{"c", "", "", "", {}, {}, 0})));
  EXPECT_TRUE(info.RemoveItem("B"));
  // The second removal finds nothing under any spelling and reports that.
  EXPECT_FALSE(info.RemoveItem("b"));
  ASSERT_EQ(info.ItemList().size(), 2u);
  EXPECT_EQ(info.ItemList()[1]->Name, "c");
  // Taking out \"b\" moves \"c\" from place 2 to place 1; the lookup by name must still reach the
  // same object.
  EXPECT_EQ(info.FindItem("c"), info.ItemList()[1]);
  info.ClearItems();
  EXPECT_TRUE(info.ItemList().empty());
  EXPECT_EQ(info.FindItem("a"), nullptr);
}

}  // namespace

// Texts of a room keep the store's guards: a line break goes out escaped and
// comes back whole, and a saved table that is a precompiled chunk is
// refused rather than run.
TEST_F(Fixture, LineBreaksRoundTripAndPrecompiledTextIsRefused) {
  AddProfiles(1);
  Data().OnRoomEntered("Hall");
  // The closing brackets matter because they would end a Lua long string early if the writer used
  // that form without care.
  Data().SetRoomString("Hall", "note", "first line\nsecond line\r\n]] end");
  HOMRoomSaveData::RoomSaveInfo* hall = Data().GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  hall->actionScripts.push_back({"hall_door_hint", "study_door", "a\nb", "7[-5],4[12]"});
  const std::string text = SavedText(0);
  EXPECT_EQ(text.find("first line\nsecond"), std::string::npos) << "written escaped";
  Data().ClearAll();
  ASSERT_TRUE(ReadText(text, 0));
  EXPECT_EQ(Data().GetRoomString("Hall", "note", ""), "first line\nsecond line\r\n]] end");
  // The record has to be fetched again: clearing dropped the old one, and the read made a new one,
  // so the earlier pointer is stale.
  hall = Data().GetRoomInfo("Hall", false);
  ASSERT_NE(hall, nullptr);
  ASSERT_EQ(hall->actionScripts.size(), 1u);
  EXPECT_EQ(hall->actionScripts[0].Params, "a\nb");
  EXPECT_EQ(hall->actionScripts[0].PosData, "7[-5],4[12]");

  LogCapture log;
  // The length of 8 is given because the bytes include a zero, at which a plain C string would
  // stop after five.
  EXPECT_FALSE(ReadText(std::string("\x1bLua\x51\x00\x01\x04", 8), 0));
  EXPECT_TRUE(log.Contains("Failed to read the room savedata of profile 0", MSG_ERROR));
  EXPECT_EQ(Data().GetRoomString("Hall", "note", ""), "first line\nsecond line\r\n]] end") << "the rooms stay";
  // Leaves the shared data object without rooms for whatever test runs next.
  Data().ClearAll();
}
