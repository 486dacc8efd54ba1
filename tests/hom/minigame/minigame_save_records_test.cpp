// The saved-state records of the minigame families: their bodies byte for
// byte, and capture and apply against minigames that are test doubles of
// the families' interfaces, over a real room.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom/data/item_data.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/hom_fakes.h"
#include "minigame_fakes.h"
#include "res/chunk.h"
#include "hom/room_fixture.h"

namespace minigame_records_test {

using hom::AbstractMinigameSave;
using hom::HOMMinigameSaveData;
using hom_testing::Field;
using hom_testing::U32;

// Calls the writer through the record's own function pointer, with the record passed again as its
// argument. EXPECT does not stop the test, so bytes come back even after a failed write.
std::string Written(AbstractMinigameSave* record) {
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(record->Writer(file, record));
  return hom_testing::Bytes(file);
}

// Reads the bytes into the record; fails unless every byte was used.
bool ReadAll(AbstractMinigameSave* record, const std::string& bytes) {
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  // The reader has to run first, since the position means nothing before it. A body that parses
  // but leaves a tail is a failure here, which catches a reader that stops short.
  return record->Reader(buffer, record) && buffer.GetPosition() == bytes.size();
}

// The brace list builds the string character by character, so zero bytes are kept: Flags(1, 0) is
// two bytes long, not a string cut at the zero.
std::string Flags(uint8_t a, uint8_t b) { return std::string{static_cast<char>(a), static_cast<char>(b)}; }

// Makes a record by its kind, through the registry: register, look up, then let the type's creator
// build it with the type's own reader and writer. The caller owns the result. Tests ask for the
// same kind twice, so registering a known kind again must also return true.
template <class Record>
std::unique_ptr<Record> Made(const char* kind) {
  EXPECT_TRUE(hom::RegisterMinigameSaveKind(kind));
  HOMMinigameSaveData::MINIGAME_SAVE* type = HOMMinigameSaveData::Instance().FindType(kind);
  EXPECT_NE(type, nullptr);
  // The cast checks that the kind's creator builds the class the test expects, which matters where
  // two kinds share one class.
  auto* record = dynamic_cast<Record*>(type->creator(type, type->reader, type->writer));
  EXPECT_NE(record, nullptr);
  return std::unique_ptr<Record>(record);
}

// ---- the minigame doubles

using minigame_testing::FakeMinigame;

// Implements all three hidden object interfaces at once, so the plain, subset and inventory
// records can be run against one double. It owns its picked and group entries; the references in
// refs are plain pointers to them.
class FakeHO : public FakeMinigame,
               public hom::HOSaveTarget,
               public hom::HOSubsetSaveTarget,
               public hom::HOInventorySaveTarget {
 public:
  std::vector<std::unique_ptr<PickedEntry>>& PickedItems() override { return picked; }
  std::vector<std::unique_ptr<GroupEntry>>& Groups() override { return groups; }
  int32_t* Counters() override { return counters; }
  // Names are logged in call order, so a test can check both which items were shown or hidden and
  // in what sequence.
  void ShowListItem(hom::HOMItem* item) override { shown.push_back(item->Name); }
  void HideFoundItem(hom::HOMItem* item) override { hidden.push_back(item->Name); }
  // Ignores the group asked for and replaces out with groupItems. That list stays empty in these
  // tests, so the items of a restored group cannot come from here.
  void CollectGroupItems(const hom::ItemGroupInfo*, std::vector<hom::HOMItem*>& out) override { out = groupItems; }
  std::vector<SubsetRef>& References(int list) override { return refs[list]; }
  std::vector<const hom::ItemInfo*>& InventoryItems() override { return inventory; }

  std::vector<std::unique_ptr<PickedEntry>> picked;
  std::vector<std::unique_ptr<GroupEntry>> groups;
  int32_t counters[4] = {};
  std::vector<SubsetRef> refs[2];
  std::vector<const hom::ItemInfo*> inventory;
  std::vector<hom::HOMItem*> groupItems;
  std::vector<std::string> shown;
  std::vector<std::string> hidden;
};

// Has three nodes, numbered 0 to 2, and the waypoints 7 and 8. A piece without a waypoint carries
// -1, which HasWaypoint itself would deny.
class FakeSwap : public FakeMinigame, public hom::HOMSwapSaveTarget {
 public:
  int32_t NodeCount() const override { return nodes; }
  std::vector<Piece>& Pieces() override { return pieces; }
  void ClearPieces() override { pieces.clear(); }
  bool HasWaypoint(int32_t uid) const override { return uid == 7 || uid == 8; }
  void ApplyPieceVisual(Piece& piece) override { visuals.push_back(piece.item->Name); }
  int32_t nodes = 3;
  std::vector<Piece> pieces;
  std::vector<std::string> visuals;
};

// Logs the calls that start a round. The load and setup entries include the round index at that
// moment, so "load 2" also proves that the index was set before the call.
class FakeRounds : public FakeMinigame, public hom::HOMRoundSaveTarget {
 public:
  int32_t GetRoundIndex() const override { return round; }
  void SetRoundIndex(int32_t index) override { round = index; }
  int32_t GetRoundCount() const override { return rounds; }
  void SetStartFresh(bool on) override { fresh = on; }
  void LoadRound() override { calls.push_back("load " + std::to_string(round)); }
  void Reinitialise() override { calls.push_back("reinit"); }
  void SetupRound() override { calls.push_back("setup " + std::to_string(round)); }
  int32_t round = 0;
  int32_t rounds = 3;
  bool fresh = false;
  std::vector<std::string> calls;
};

// Stands for a minigame that makes its own pieces: pieces starts empty and RebuildPieces fills it
// from rebuilt, so pieces found after an apply show that the record asked for the rebuild.
class FakeDrop : public FakeMinigame, public hom::HOMDropSaveTarget {
 public:
  std::vector<Piece>& Pieces() override { return pieces; }
  void RebuildPieces() override { pieces = rebuilt; }
  void ApplyColour(Piece& piece, const std::string& colour) override {
    piece.colour = colour;
    applied.push_back(piece.item->Name + "=" + colour);
  }
  // Red alone is correct, whatever the piece, so a test can tell that the correct flag was worked
  // out from the colour on resume.
  bool IsCorrectColour(const Piece&, const std::string& colour) override { return colour == "red"; }
  std::vector<Piece> pieces;
  std::vector<Piece> rebuilt;
  std::vector<std::string> applied;
};

class MinigameRecordsTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // The registry is one shared instance. Resetting it before and after each test keeps
    // registered kinds from leaking into the next.
    HOMMinigameSaveData::Instance().Reset();
    // The data files must be written before the two Load calls below, which fill the item and
    // group tables that the tests look names up in.
    Write("infos/items.lua",
          "Items = { { Name = 'quill' }, { Name = 'watch' }, { Name = 'shell' }, { Name = 'cup' } }");
    Write("infos/groups.lua", "Groups = { { Name = 'shells' }, { Name = 'cups' } }");
    hom::ItemData::Instance()->Load();
    hom::ItemGroupData::Instance()->Load();
    game.room = &room;
    // The first four also have item data. The two pieces exist as room items only, which is enough
    // for the swap and drop records.
    for (const char* name : {"quill", "watch", "shell", "cup", "piece_a", "piece_b"}) items[name] = AddItem(room, name, 1);
  }
  void TearDown() override {
    HOMMinigameSaveData::Instance().Reset();
    RoomTest::TearDown();
  }
  const hom::ItemInfo* Info(const std::string& name) { return hom::ItemData::Instance()->Find(name); }

  room_test::TestRoom room;
  std::map<std::string, hom::HOMItem*> items;
  FakeHO game;
};

// ============================================================ hidden object

TEST_F(MinigameRecordsTest, AnEmptyHiddenObjectBodyIsTheTagTwoCountsAndTheCounters) {
  auto record = Made<hom::HOSaveData>("ho_normal");
  game.counters[0] = 5;
  game.counters[3] = -2;
  ASSERT_TRUE(record->CaptureFrom(&game));
  const std::string bytes = Written(record.get());
  // Seven 32-bit values make 28 bytes: the tag, no picked items, no groups, then the four
  // counters. The last counter, -2, is written as 0xFFFFFFFE.
  EXPECT_EQ(bytes, U32(0xF0000001) + U32(0) + U32(0) + U32(5) + U32(0) + U32(0) + U32(0xFFFFFFFE));
  EXPECT_EQ(bytes.size(), 28u);
}

TEST_F(MinigameRecordsTest, HiddenObjectProgressCapturesWritesReadsAndApplies) {
  // A detached entry keeps its item data but has no room item; the null pointer is what capture
  // turns into the detached flag.
  auto entry = [&](const char* name, bool found, bool detached) {
    auto e = std::make_unique<hom::HOSaveTarget::PickedEntry>();
    e->record = Info(name);
    e->found = found;
    e->item = detached ? nullptr : items[name];
    game.picked.push_back(std::move(e));
  };
  entry("quill", true, false);
  entry("watch", false, true);
  auto group = std::make_unique<hom::HOSaveTarget::GroupEntry>();
  group->group = hom::ItemGroupData::Instance()->Find("shells");
  group->found = 1;
  group->required = 2;
  group->available = 2;
  group->items = {items["shell"], items["cup"]};
  group->foundRecords = {Info("shell")};
  group->names = {"extra"};
  game.groups.push_back(std::move(group));
  game.counters[1] = 9;

  auto record = Made<hom::HOSaveData>("ho_normal");
  ASSERT_TRUE(record->CaptureFrom(&game));
  const std::string bytes = Written(record.get());
  // A picked item is a 250-byte name and two flags, 252 in all. The group is its name, three
  // numbers (12), then three counted lists of names: two items, one found, one extra. That is 1274
  // bytes, and 1806 for the whole body.
  EXPECT_EQ(bytes.size(), 4 + 4 + 2 * 252 + 4 + (250 + 12 + 4 + 2 * 250 + 4 + 250 + 4 + 250) + 16u);
  auto back = Made<hom::HOSaveData>("ho_normal");
  ASSERT_TRUE(ReadAll(back.get(), bytes));
  EXPECT_EQ(back->PickedItems, record->PickedItems);
  EXPECT_EQ(back->Groups, record->Groups);
  EXPECT_TRUE(back->PickedItems[1].detached);

  // The watch left the room: its entry still comes back, without an item.
  room.GetItems().Remove(items["watch"], true);
  FakeHO fresh;
  fresh.room = &room;
  // The target starts without entries, so everything checked below was built from the record, with
  // the names looked up in the item data and the room.
  ASSERT_TRUE(back->ApplyTo(&fresh));
  ASSERT_EQ(fresh.picked.size(), 2u);
  EXPECT_EQ(fresh.picked[0]->item, items["quill"]);
  EXPECT_TRUE(fresh.picked[0]->found);
  EXPECT_EQ(fresh.picked[1]->record, Info("watch"));
  EXPECT_EQ(fresh.picked[1]->item, nullptr);
  ASSERT_EQ(fresh.groups.size(), 1u);
  EXPECT_EQ(fresh.groups[0]->items.size(), 2u);
  EXPECT_EQ(fresh.groups[0]->names, std::vector<std::string>{"extra"});
  EXPECT_EQ(fresh.counters[1], 9);
  // The group's found item is hidden as found, the other shown.
  EXPECT_EQ(fresh.hidden, (std::vector<std::string>{"quill", "shell"}));
  // The watch is in neither list: it was not found, and there is no item left to show.
  EXPECT_EQ(fresh.shown, std::vector<std::string>{"cup"});

  // This target is never given a room, so the item names cannot be resolved and the apply must
  // fail.
  FakeHO roomless;
  EXPECT_FALSE(back->ApplyTo(&roomless));
}

TEST_F(MinigameRecordsTest, AnUntaggedBodyIsVersionZeroWithoutExtraNamesAndFlagsAbove127ReadFalse) {
  const std::string picked = Field("quill") + Flags(1, 0) + Field("watch") + Flags(200, 127) + Field("x") + Flags(0, 0);
  // After the name and the three numbers come one item and an empty found list. The tagged form
  // would have a third count here, for the extra names.
  const std::string group = Field("shells") + U32(1) + U32(2) + U32(3) + U32(1) + Field("shell") + U32(0);
  // The first word is 3, not the tag 0xF0000001, so it is taken as the picked count and the
  // version stays 0.
  const std::string bytes = U32(3) + picked + U32(1) + group + U32(1) + U32(2) + U32(3) + U32(4);
  auto record = Made<hom::HOSaveData>("ho_normal");
  ASSERT_TRUE(ReadAll(record.get(), bytes));
  EXPECT_EQ(record->Version, 0u);
  ASSERT_EQ(record->PickedItems.size(), 3u);
  EXPECT_TRUE(record->PickedItems[0].found);
  // The watch's flags were 200 and 127. As a signed byte 200 is -56 and reads false, while 127,
  // the largest positive value, reads true.
  EXPECT_FALSE(record->PickedItems[1].found);
  EXPECT_TRUE(record->PickedItems[1].detached);
  ASSERT_EQ(record->Groups.size(), 1u);
  EXPECT_EQ(record->Groups[0].items, std::vector<std::string>{"shell"});
  EXPECT_TRUE(record->Groups[0].names.empty());
  EXPECT_EQ(record->Counters[3], 4);
  // Writing gives the tagged form.
  EXPECT_EQ(Written(record.get()).substr(0, 4), U32(0xF0000001));
  // Cuts the body at every length short of the full one, the empty body included. Each cut must be
  // refused, so no count or name may be read past the end.
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(ReadAll(record.get(), bytes.substr(0, n))) << n;
}

TEST_F(MinigameRecordsTest, SubsetReferencesComeBackToTheirListsOrAreDropped) {
  auto entry = std::make_unique<hom::HOSaveTarget::PickedEntry>();
  entry->record = Info("quill");
  entry->item = items["quill"];
  auto group = std::make_unique<hom::HOSaveTarget::GroupEntry>();
  group->group = hom::ItemGroupData::Instance()->Find("shells");
  // The references take the raw pointers before the entries are moved into the game. Moving a
  // unique_ptr leaves the object where it is, so they stay valid afterwards.
  game.refs[0].push_back({entry.get(), nullptr, -1});
  game.refs[1].push_back({nullptr, group.get(), -1});
  game.picked.push_back(std::move(entry));
  game.groups.push_back(std::move(group));
  auto record = Made<hom::HOSubsetSaveData>("ho_subset");
  ASSERT_TRUE(record->CaptureFrom(&game));
  ASSERT_EQ(record->References.size(), 2u);
  // The first flag marks a group, the second the list with index 1.
  EXPECT_EQ(record->References[1], (hom::HOSubsetSaveData::SubsetRef{"shells", true, true}));
  record->References.push_back({"cups", true, false});  // a group the minigame does not have
  // Differs from the picked item in case only and must still find it, which gives list 0 a second
  // reference to the same entry.
  record->References.push_back({"QUILL", false, false});
  const std::string bytes = Written(record.get());
  // The empty body (28), one picked item (252), one group with three empty lists (262 + 12), a
  // count, and four references of a name and two flags each: 1566 bytes.
  EXPECT_EQ(bytes.size(), 28 + 252 + (262 + 12) + 4 + 4 * 252u);
  auto back = Made<hom::HOSubsetSaveData>("ho_subset");
  ASSERT_TRUE(ReadAll(back.get(), bytes));
  EXPECT_EQ(back->References, record->References);
  FakeHO fresh;
  fresh.room = &room;
  ASSERT_TRUE(back->ApplyTo(&fresh));
  ASSERT_EQ(fresh.refs[0].size(), 2u);
  ASSERT_EQ(fresh.refs[1].size(), 1u);
  // The references must point at the new target's entries, not the captured game's, so the picked
  // items and groups have to be restored before the references.
  EXPECT_EQ(fresh.refs[0][0].picked, fresh.picked[0].get());
  EXPECT_EQ(fresh.refs[0][1].picked, fresh.picked[0].get());
  EXPECT_EQ(fresh.refs[1][0].group, fresh.groups[0].get());
  // The value is not part of the 252 saved bytes; apply sets it to -1.
  EXPECT_EQ(fresh.refs[1][0].value, -1);

  // The sequence kind shares the subset body.
  auto sequence = Made<hom::HOSubsetSaveData>("ho_sequence");
  ASSERT_TRUE(ReadAll(sequence.get(), bytes));
}

TEST_F(MinigameRecordsTest, TheInventoryKindKeepsItsItemNames) {
  game.inventory = {Info("cup"), Info("quill")};
  auto record = Made<hom::HOInventorySaveData>("ho_inv");
  ASSERT_TRUE(record->CaptureFrom(&game));
  // No item data has this name. It is written and read like the others, then dropped when applied,
  // and the remaining two keep their order.
  record->ItemNames.push_back("gone");
  const std::string bytes = Written(record.get());
  EXPECT_EQ(bytes.size(), 28 + 4 + 3 * 250u);
  auto back = Made<hom::HOInventorySaveData>("ho_inv");
  ASSERT_TRUE(ReadAll(back.get(), bytes));
  FakeHO fresh;
  fresh.room = &room;
  ASSERT_TRUE(back->ApplyTo(&fresh));
  EXPECT_EQ(fresh.inventory, (std::vector<const hom::ItemInfo*>{Info("cup"), Info("quill")}));
}

// ==================================================================== swap

TEST_F(MinigameRecordsTest, SwapPiecesTake280BytesEachAndComeBackWithOrWithoutASlot) {
  FakeSwap swap;
  swap.room = &room;
  auto record = Made<hom::HOMSwapSaveData>("pictureswap");
  ASSERT_TRUE(record->CaptureFrom(&swap));
  // Swap bodies carry no tag: without pieces there is just the count.
  EXPECT_EQ(Written(record.get()), U32(0));
  swap.pieces = {{items["piece_a"], 0, 7, 90.0f, 1, 2}, {items["piece_b"], 2, -1, 0.0f, 0, 0},
                 {items["quill"], 1, 8, 0.0f, 3, 1}};
  // The position is read from the item at capture. It is moved away again before the apply, so
  // finding it back at this spot proves that the record restored it.
  items["piece_b"]->SetPosition({0.25f, 0.5f}, true);
  ASSERT_TRUE(record->CaptureFrom(&swap));
  const std::string bytes = Written(record.get());
  EXPECT_EQ(bytes.size(), 844u);
  // Skips the count and the first piece; the waypoint lies 264 bytes into the second, at offset
  // 548.
  EXPECT_EQ(hom_testing::GetU32(bytes, 4 + 280 + 264), 0xFFFFFFFFu);  // no waypoint

  // Another kind with the same record class, so a body written by one can be read by the other.
  auto back = Made<hom::HOMSwapSaveData>("partswap");
  ASSERT_TRUE(ReadAll(back.get(), bytes));
  items["piece_b"]->SetPosition({0.0f, 0.0f}, true);
  FakeSwap fresh;
  fresh.room = &room;
  ASSERT_TRUE(back->ApplyTo(&fresh));
  ASSERT_EQ(fresh.pieces.size(), 3u);
  EXPECT_EQ(fresh.pieces[1].waypoint, -1);
  EXPECT_EQ(fresh.pieces[0].angle, 90.0f);
  EXPECT_EQ(fresh.pieces[2].rotation, 3);
  EXPECT_EQ(items["piece_b"]->GetWorldPosition(true), (math::Vec2{0.25f, 0.5f}));
  EXPECT_EQ(fresh.visuals, (std::vector<std::string>{"piece_a", "piece_b", "quill"}));
}

TEST_F(MinigameRecordsTest, ASwapEntryThatCannotBePlacedFailsAndTakesItsPiecesBack) {
  struct Case {
    int32_t node;
    const char* item;
    int32_t waypoint;
    const char* message;
  } cases[] = {{3, "piece_b", -1, "invalid itemlist node index 3 !!"},
               {-1, "piece_b", -1, "invalid itemlist node index -1 !!"},
               {1, "nothing", -1, "missing item 'nothing' !!"},
               {1, "piece_b", 99, "missing waypoint 99 !!"}};
  for (const Case& c : cases) {
    auto record = Made<hom::HOMSwapSaveData>("pictureswap");
    // The first entry is good and the second bad, so the empty list checked below shows that a
    // piece already placed is taken back. With three nodes, 3 and -1 fall just outside the valid 0
    // to 2.
    record->Pieces = {{"piece_a", {}, 0, -1, 0, 0, 0}, {c.item, {}, c.node, c.waypoint, 0, 0, 0}};
    FakeSwap fresh;
    fresh.room = &room;
    testing_util::LogCapture log;
    EXPECT_FALSE(record->ApplyTo(&fresh)) << c.message;
    EXPECT_TRUE(log.Contains(std::string("Failed to resume minigame due to ") + c.message)) << c.message;
    EXPECT_TRUE(fresh.pieces.empty()) << c.message;
  }
}

// ========================================================== one integer

TEST_F(MinigameRecordsTest, RoundRecordsResumeOnlyARoundTheMinigameHas) {
  auto links = Made<hom::HOMLinksSaveData>("untangle");
  FakeRounds game14;
  game14.familyCode = hom::HOMMinigameBase::kFamilyLinks;
  // The links record checks the family code, so it is set before capture and before apply. The
  // double below without it is refused and logs an assert.
  game14.round = 2;
  ASSERT_TRUE(links->CaptureFrom(&game14));
  EXPECT_EQ(Written(links.get()), U32(2));
  FakeRounds fresh;
  fresh.familyCode = hom::HOMMinigameBase::kFamilyLinks;
  ASSERT_TRUE(links->ApplyTo(&fresh));
  EXPECT_TRUE(fresh.fresh);
  EXPECT_EQ(fresh.calls, std::vector<std::string>{"load 2"});
  // Round 0 is refused for this family, before anything is loaded.
  links->Value = 0;
  FakeRounds zero;
  zero.familyCode = hom::HOMMinigameBase::kFamilyLinks;
  EXPECT_FALSE(links->ApplyTo(&zero));
  EXPECT_TRUE(zero.calls.empty());
  {
    testing_util::LogCapture log;
    FakeRounds wrong;
    EXPECT_FALSE(links->CaptureFrom(&wrong));
    EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  }

  auto sequencer = Made<hom::HOMSequencerSaveData>("password");
  FakeRounds seq;
  seq.familyCode = hom::HOMMinigameBase::kFamilySequencer;
  sequencer->Value = 1;
  ASSERT_TRUE(sequencer->ApplyTo(&seq));
  EXPECT_EQ(seq.calls, std::vector<std::string>{"reinit"});
  EXPECT_EQ(seq.round, 1);
  // The double has three rounds, so 3 is the first index past the end.
  for (int32_t bad : {3, -1}) {
    sequencer->Value = bad;
    EXPECT_FALSE(sequencer->ApplyTo(&seq)) << bad;
  }

  for (const char* kind : {"timer", "traceline"}) {
    // The comma expression registers the kind before looking it up. The record is held by its base
    // class, as the loop does not name the concrete one.
    HOMMinigameSaveData::MINIGAME_SAVE* type = (hom::RegisterMinigameSaveKind(kind),
                                               HOMMinigameSaveData::Instance().FindType(kind));
    std::unique_ptr<AbstractMinigameSave> record(type->creator(type, type->reader, type->writer));
    ASSERT_TRUE(ReadAll(record.get(), U32(2))) << kind;
    FakeRounds target;
    ASSERT_TRUE(record->ApplyTo(&target)) << kind;
    EXPECT_EQ(target.calls, std::vector<std::string>{"setup 2"}) << kind;
    // Reading accepts any whole integer; the range is checked on apply, where 5 is beyond the
    // three rounds.
    ASSERT_TRUE(ReadAll(record.get(), U32(5))) << kind;
    EXPECT_FALSE(record->ApplyTo(&target)) << kind;
    EXPECT_FALSE(ReadAll(record.get(), "abc")) << kind;
  }
}

// ==================================================================== drop

TEST_F(MinigameRecordsTest, DropPiecesKeepTheirColoursButSourcesAndOtherCasesChangeNothing) {
  FakeDrop drop;
  drop.room = &room;
  drop.pieces = {{items["piece_a"], false, "red"}, {items["piece_b"], true, "blue"}, {items["cup"], false, "green"}};
  auto record = Made<hom::DropSaveData>("colordrop");
  ASSERT_TRUE(record->CaptureFrom(&drop));
  // A source piece is saved by name with an empty colour, so its blue never reaches the record.
  EXPECT_EQ(record->Entries[1], (hom::DropSaveData::DropEntry{"piece_b", ""}));
  // Drop items are matched by exact case, unlike the subset names: "CUP" does not find the cup,
  // which stays uncoloured.
  record->Entries[2].item = "CUP";
  record->Entries.push_back({"", ""});
  const std::string bytes = Written(record.get());
  // A count and four entries of two 250-byte names, 2004 bytes. The correct flag is not saved.
  EXPECT_EQ(bytes.size(), 4 + 4 * 500u);
  auto back = Made<hom::DropSaveData>("colordrop");
  ASSERT_TRUE(ReadAll(back.get(), bytes));
  EXPECT_EQ(back->Entries.size(), 4u);
  FakeDrop fresh;
  fresh.room = &room;
  fresh.rebuilt = {{items["piece_a"], false, ""}, {items["piece_b"], true, "blue"}, {items["cup"], false, ""}};
  ASSERT_TRUE(back->ApplyTo(&fresh));
  EXPECT_EQ(fresh.applied, std::vector<std::string>{"piece_a=red"});
  EXPECT_TRUE(fresh.pieces[0].correct);
  // This blue comes from the rebuilt piece; the empty colour saved for the source must not
  // overwrite it.
  EXPECT_EQ(fresh.pieces[1].colour, "blue");
  EXPECT_EQ(fresh.pieces[2].colour, "");
  // Samples the cuts in steps of 97, from 0 to 1940, which never reaches the full 2004 bytes.
  for (size_t n = 0; n < bytes.size(); n += 97) EXPECT_FALSE(ReadAll(back.get(), bytes.substr(0, n))) << n;
}

}  // namespace minigame_records_test
