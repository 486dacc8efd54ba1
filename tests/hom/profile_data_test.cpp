// The framework's profile list: its operations and events, sub-games and
// rooms, and its two saved forms with their damaged variants.

#include "hom/core/hom_profile_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_capture.h"
#include "hom_fakes.h"

using hom::HOMProfileData;
using hom::ProfileInfo;
using hom::SubGameInfo;
using hom_testing::AsFake;
using hom_testing::Bytes;
using hom_testing::Calls;
using hom_testing::Chunk;
using hom_testing::Field;
using hom_testing::FrameworkFixture;
using hom_testing::TestStore;
using hom_testing::U32;
using testing_util::LogCapture;

namespace {

// Events of a list, as "added Ann" and the like.
struct EventLog {
  // Each Subscribe call passes a number that Note later uses as an index into kNames, so the
  // numbers 0 to 3 and the order of the names there must change together.
  explicit EventLog(HOMProfileData& list) {
    list.profileAdded.Subscribe(this, &Note, 0);
    list.profileSelected.Subscribe(this, &Note, 1);
    list.profileRemoved.Subscribe(this, &Note, 2);
    list.profileReset.Subscribe(this, &Note, 3);
  }
  // Static because it serves as a plain callback: self is the pointer given to Subscribe and kind
  // is the number given with it. With kind 2 and a profile named B it records "removed B".
  static void Note(ProfileInfo* profile, void* self, intptr_t kind) {
    static const char* kNames[] = {"added ", "selected ", "removed ", "reset "};
    static_cast<EventLog*>(self)->events.push_back(kNames[kind] + profile->name);
  }
  std::vector<std::string> events;
};

// Lists the names in slot order, so one comparison checks the count, the order and the content of
// a list.
std::vector<std::string> Names(const HOMProfileData& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetProfile(i)->name);
  return out;
}

// The list is never given any profile here, so all that is checked comes from its construction and
// from the policy in force at that moment.
TEST(ProfileList, AFreshListHoldsTheDefaultProfileWithItsDefaultSubgame) {
  FrameworkFixture framework;
  HOMProfileData list;
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetCurrent()->name, "YO!");
  EXPECT_TRUE(list.EventsEnabled());
  ASSERT_NE(list.GetCurrent()->GetActive(), nullptr);
  EXPECT_EQ(list.GetCurrent()->GetActive()->name, "main");
  EXPECT_EQ(list.GetCurrent()->subgames.Count(), 1);
  EXPECT_EQ(list.GetCurrent()->GetInventory(), nullptr) << "no inventory subsystem, no inventory";

  // The policy object is not handed to the list. Its existence is enough for the next list to ask
  // it for the default sub-game, so it has to be constructed before other.
  struct Story : hom::HOMSysOpt {
    std::string GetDefaultSubgame() override { return "story"; }
  } policy;
  HOMProfileData other;
  EXPECT_EQ(other.GetCurrent()->GetActive()->name, "story");
}

TEST(ProfileList, AddSelectRemoveResetAndTheirEvents) {
  FrameworkFixture framework;
  HOMProfileData list;
  EventLog log(list);
  // The log is already subscribed, so dropping the default profile is the first event it records,
  // "removed YO!".
  list.DeleteAll();
  EXPECT_EQ(list.GetCurrent(), nullptr);
  // Index -1 appends. Seven names fill the list exactly, which is what the refused eighth profile
  // below depends on.
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) list.AddProfile(new ProfileInfo(name), -1);
  EXPECT_EQ(list.GetCurrent()->name, "A") << "the first one added becomes current";

  auto* eighth = new ProfileInfo("H");
  EXPECT_EQ(list.AddProfile(eighth, -1), list.GetCurrent()) << "a full list answers the current profile";
  EXPECT_EQ(list.GetCount(), 7);
  // A refused profile is not taken over by the list, so the caller still owns it and has to delete
  // it. The accepted ones are left to the list.
  delete eighth;

  EXPECT_EQ(list.SelectProfile(3)->name, "D");
  EXPECT_EQ(list.SelectProfile(9)->name, "D") << "an invalid index changes nothing";
  // Slot 3 gets a new profile object that keeps the name D, and because the old one was current
  // the new one becomes current too. The log shows a single "reset D" for this, with no removed or
  // added event.
  list.ResetProfile(3);
  EXPECT_EQ(list.GetCurrent(), list.GetProfile(3)) << "the fresh profile is current in its place";
  // An index that is in use replaces the profile in that slot instead of inserting, which is why
  // this works on a full list: B leaves, X takes slot 1 and the count stays at seven.
  list.AddProfile(new ProfileInfo("X"), 1);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "X", "C", "D", "E", "F", "G"}));

  // With C current in slot 2, removing it leaves A, X, D, E, F, G and moves the current profile
  // back to slot 1, which is X.
  list.SelectProfile(2);
  list.RemoveProfile(2);
  EXPECT_EQ(list.GetCurrent()->name, "X") << "the profile before the current one takes its place";
  list.SelectProfile(0);
  list.RemoveProfile(0);
  EXPECT_EQ(list.GetCurrent(), nullptr) << "removing the first current profile leaves none";
  // Five profiles are left, in slots 0 to 4, so index 7 matches none of them. The call changes
  // nothing and raises no event.
  list.RemoveProfile(7);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"X", "D", "E", "F", "G"}));

  // The gaps matter as much as the entries: A becomes current on being added without a "selected
  // A", the invalid index 9 leaves no entry, and X becoming current after C is removed is not
  // announced either. A replacement reports the old profile before the new one.
  EXPECT_EQ(log.events, (std::vector<std::string>{"removed YO!", "added A", "added B", "added C", "added D", "added E",
                                                  "added F", "added G", "selected D", "reset D", "removed B",
                                                  "added X", "selected C", "removed C", "selected A", "removed A"}));
  // Clearing the log separates what came before from Shutdown, which empties five profiles and
  // still must leave the log empty.
  log.events.clear();
  list.Shutdown();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.EventsEnabled());
  EXPECT_EQ(list.profileRemoved.Count(), 0) << "the subscribers are gone before the list empties";
  EXPECT_TRUE(log.events.empty());
}

TEST(ProfileList, SubgamesAndRooms) {
  FrameworkFixture framework;
  testing_util::TempDir dir;
  struct Store : TestStore {
    using TestStore::TestStore;
    // Records each switch in the shared Calls list, so the test can tell both how often the hook
    // runs and which names it gets.
    void OnSubgameChanged(const std::string& previous, const std::string& next) override {
      Calls().push_back("sub-game " + previous + " -> " + next);
    }
  } store(dir.Path());
  ProfileInfo profile("Ann");
  SubGameInfo* main = profile.GetActive();
  // Selecting the sub-game that is already active returns the same object and does not run the
  // hook. The Calls check below would otherwise hold a second entry.
  EXPECT_EQ(profile.SelectSubgame("MAIN"), main) << "names ignore case";
  // No sub-game has this name yet, so it is made on demand and becomes active at once.
  SubGameInfo* bonus = profile.SelectSubgame("bonus");
  EXPECT_NE(bonus, main);
  EXPECT_EQ(profile.GetActive(), bonus);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"sub-game main -> bonus"}));

  profile.SetCurrentRoom("hall", false);
  // Room names are compared without regard to case, so this counts as the same room: the first
  // spelling stays and the previous room remains empty.
  profile.SetCurrentRoom("Hall", false);
  EXPECT_EQ(bonus->currentRoom, "hall");
  EXPECT_EQ(bonus->previousRoom, "");
  profile.SetCurrentRoom("hall", true);
  EXPECT_EQ(bonus->previousRoom, "hall") << "forced, the same room becomes the previous one";
  profile.SetCurrentRoom("attic", false);
  EXPECT_EQ(bonus->previousRoom, "hall");
  EXPECT_EQ(bonus->currentRoom, "attic");
  EXPECT_EQ(main->currentRoom, "") << "only the active sub-game moves";
}

// ------------------------------------------------------------ text fields

TEST(ProfileFields, TextsAreCutOnACharacterBoundaryAndReadWithinTheirField) {
  // Gives the exact bytes WriteField produces for a text, so that the padding after the text is
  // compared as well as the text.
  const auto written = [](const std::string& text) {
    util::MemoryFile file;
    file.Open();
    EXPECT_TRUE(HOMProfileData::WriteField(file, text));
    return Bytes(file);
  };
  const std::string two = "\xC3\xA9";           // é
  const std::string three = "\xE2\x82\xAC";     // €
  const std::string four = "\xF0\x9F\x8E\xB2";  // a die
  struct Case {
    std::string text;
    std::string kept;
  };
  // A field is 250 bytes, of which 249 can hold text because one is kept for the closing zero. A
  // character that does not fit whole is dropped whole: 248 letters plus the two bytes of é make
  // 250, so only the letters stay, while 247 plus two make 249 and fit. Likewise 246 plus three
  // leaves no room for the "b", and 245 plus four just fits.
  const Case cases[] = {
      {"Ann", "Ann"},
      {std::string(249, 'a'), std::string(249, 'a')},
      {std::string(260, 'a'), std::string(249, 'a')},
      {std::string(248, 'a') + two, std::string(248, 'a')},
      {std::string(247, 'a') + two, std::string(247, 'a') + two},
      {std::string(247, 'a') + three, std::string(247, 'a')},
      {std::string(246, 'a') + three + "b", std::string(246, 'a') + three},
      {std::string(246, 'a') + four, std::string(246, 'a')},
      {std::string(245, 'a') + four, std::string(245, 'a') + four},
  };
  for (const Case& c : cases) {
    const std::string bytes = written(c.text);
    // The size is asserted for short and overlong texts alike, since readers find the next field
    // by its fixed distance.
    ASSERT_EQ(bytes.size(), 250u);
    EXPECT_EQ(bytes, Field(c.kept)) << c.text.size();
  }

  // A field without its zero byte is read as its 250 bytes; a short one
  // fails and leaves the position at the end.
  const std::string full(250, 'Z');
  vfs::FileBuffer buffer;
  // The data is 254 bytes long. The first read takes 250 and leaves the four of "rest", too few
  // for the second read, which then ends at position 254.
  const std::string data = full + "rest";
  buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size()));
  std::string out;
  ASSERT_TRUE(HOMProfileData::ReadField(buffer, out));
  EXPECT_EQ(out, full);
  EXPECT_EQ(buffer.GetPosition(), 250u);
  EXPECT_FALSE(HOMProfileData::ReadField(buffer, out));
  EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
}

// ------------------------------------------------------------- saved forms

class ProfileFormTest : public ::testing::Test {
 protected:
  // Journals are off by default, so the expected bytes in most tests hold none; the journal test
  // turns them on itself. A test that does not call UseStore works with the chunked form.
  void SetUp() override {
    framework.UseRecords(false);
    chunked.Load();
    legacy.SetChunked(false);
  }
  // Two profiles; Ann has sub-games main and bonus (bonus active).
  void Fill(HOMProfileData& list) {
    // The default profile has to go first, so that Ann lands in slot 0 and, as the first one
    // added, becomes current.
    list.DeleteAll();
    auto* ann = new ProfileInfo("Ann");
    list.AddProfile(ann, -1);
    // Taken before "bonus" is selected, because GetActive answers the other sub-game from then on.
    SubGameInfo* main = ann->GetActive();
    main->currentRoom = "hall";
    AsFake(main->inventory)->value = 11;
    SubGameInfo* bonus = ann->SelectSubgame("bonus");
    bonus->previousRoom = "cellar";
    bonus->currentRoom = "attic";
    // Every record gets a number of its own (11, 12 and 13 for Ann, 21 and 23 for Bob), so a value
    // read back into the wrong place shows up.
    AsFake(bonus->inventory)->value = 12;
    AsFake(ann->itemSaveData)->value = 13;
    auto* bob = new ProfileInfo("Bob");
    list.AddProfile(bob, -1);
    AsFake(bob->GetActive()->inventory)->value = 21;
    AsFake(bob->itemSaveData)->value = 23;
  }
  void UseStore(TestStore& store) { GameRMS::SetInstance(&store); }
  // Points the buffer at the string's own bytes, so the string must stay alive and unchanged for
  // as long as the buffer is read. Callers therefore pass a named string, not a temporary.
  static void Borrow(vfs::FileBuffer& buffer, const std::string& bytes) {
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  }

  // Members are built in this order and destroyed in reverse, so the framework and the policy
  // exist before both stores and outlive them, and each directory outlives the store that was
  // given its path.
  FrameworkFixture framework;
  hom::HOMSysOpt policy;
  testing_util::TempDir dir, legacyDir;
  TestStore legacy{legacyDir.Path(), false};
  TestStore chunked{dir.Path(), true};
};

TEST_F(ProfileFormTest, LegacyFormGoldenBytesAndRoundTrip) {
  UseStore(legacy);
  HOMProfileData list;
  Fill(list);
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(list.SaveAll(file));
  // The flat form is the magic, the profile count, then for each profile its name, sub-game count,
  // sub-games and item save data. Nothing states the length of a record, so a reader must consume
  // every value in exactly this order. The "#" before a name marks the active sub-game: bonus for
  // Ann, main for Bob.
  const std::string expected = U32(0x48505203) + U32(2) +                                          //
                               Field("Ann") + U32(2) +                                            //
                               Field("main") + Field("") + Field("hall") + U32(11) +              //
                               Field("#bonus") + Field("cellar") + Field("attic") + U32(12) +     //
                               U32(13) +                                                          //
                               Field("Bob") + U32(1) + Field("#main") + Field("") + Field("") +  //
                               U32(21) + U32(23);
  ASSERT_EQ(Bytes(file), expected);
  // The number is stored low byte first, so the version, 3, is the first byte of the file and the
  // letters follow it reversed.
  EXPECT_EQ(expected.substr(0, 4), std::string("\x03RPH", 4));

  HOMProfileData read;
  EventLog events(read);
  vfs::FileBuffer buffer;
  // The extra text stands for whatever follows the list in a record. Reading must stop exactly in
  // front of it.
  const std::string bytes = expected + "after";
  Borrow(buffer, bytes);
  ASSERT_TRUE(read.LoadAll(buffer));
  EXPECT_EQ(buffer.GetPosition(), expected.size());
  EXPECT_TRUE(events.events.empty()) << "no events while a record is read";
  EXPECT_TRUE(read.EventsEnabled());
  ASSERT_EQ(Names(read), (std::vector<std::string>{"Ann", "Bob"}));
  ProfileInfo* ann = read.GetProfile(0);
  EXPECT_EQ(ann->GetActive()->name, "bonus");
  EXPECT_EQ(ann->GetActive()->previousRoom, "cellar");
  EXPECT_EQ(AsFake(ann->FindSubgame("main")->inventory)->value, 11u);
  EXPECT_EQ(AsFake(ann->FindSubgame("bonus")->inventory)->value, 12u);
  EXPECT_EQ(AsFake(ann->itemSaveData)->value, 13u);
  EXPECT_EQ(AsFake(read.GetProfile(1)->itemSaveData)->value, 23u);
  EXPECT_EQ(read.GetCurrent(), ann);

  // A store that writes the chunked form writes no list in its global record.
  UseStore(chunked);
  util::MemoryFile none;
  none.Open();
  EXPECT_TRUE(list.SaveAll(none));
  EXPECT_EQ(none.GetSize(), 0u);
  vfs::FileBuffer ignored;
  Borrow(ignored, expected);
  EXPECT_TRUE(read.LoadAll(ignored)) << "a chunked record has no list to read";
  EXPECT_EQ(ignored.GetPosition(), 0u);
}

// None of the names carries the "#" mark here. With a single stored sub-game there is no doubt
// which one is meant, so "story" becomes active in place of the default one.
TEST_F(ProfileFormTest, LegacyProfileWithOneSubgameMakesItActiveWithoutItsMark) {
  UseStore(legacy);
  const std::string bytes = U32(0x48505203) + U32(1) + Field("Ann") + U32(1) + Field("story") + Field("") +
                            Field("deck") + U32(5) + U32(6);
  HOMProfileData list;
  vfs::FileBuffer buffer;
  Borrow(buffer, bytes);
  ASSERT_TRUE(list.LoadAll(buffer));
  EXPECT_EQ(list.GetCurrent()->GetActive()->name, "story");
  EXPECT_EQ(list.GetCurrent()->GetActive()->currentRoom, "deck");
  EXPECT_EQ(list.GetCurrent()->subgames.Count(), 2) << "the default sub-game made with the profile stays";
}

TEST_F(ProfileFormTest, AnEighthLegacyProfileIsReadPastAndDropped) {
  UseStore(legacy);
  // The count says nine while the list holds seven, so P7 and P8 have no slot. Their bytes must
  // still be parsed in full, because the flat form gives no length by which to jump over them.
  std::string bytes = U32(0x48505203) + U32(9);
  for (int i = 0; i < 9; ++i)
    bytes += Field("P" + std::to_string(i)) + U32(1) + Field("#main") + Field("") + Field("r" + std::to_string(i)) +
             U32(100 + i) + U32(200 + i);
  bytes += "MARK";
  HOMProfileData list;
  vfs::FileBuffer buffer;
  Borrow(buffer, bytes);
  LogCapture log;
  ASSERT_TRUE(list.LoadAll(buffer));
  EXPECT_EQ(buffer.GetPosition(), bytes.size() - 4) << "the blocks after the list are found";
  ASSERT_EQ(list.GetCount(), 7);
  EXPECT_TRUE(log.Contains("Profile 7 (P7) is beyond the limit of 7 profiles; dropped!!", MSG_WARNING));
  EXPECT_TRUE(log.Contains("Profile 8 (P8)", MSG_WARNING));
  for (int i = 0; i < 7; ++i) {
    ProfileInfo* p = list.GetProfile(i);
    EXPECT_EQ(p->name, "P" + std::to_string(i));
    EXPECT_EQ(p->GetActive()->currentRoom, "r" + std::to_string(i));
    // The numbers 100 + i and 200 + i tie each record to its profile, so a shift by one profile or
    // a swap of inventory and item save data would be noticed.
    EXPECT_EQ(AsFake(p->GetActive()->inventory)->value, 100u + i);
    EXPECT_EQ(AsFake(p->itemSaveData)->value, 200u + i);
  }
}

TEST_F(ProfileFormTest, DamagedLegacyListsFailWithoutReadingPastTheirData) {
  UseStore(legacy);
  // Offsets used by the cases below: magic at 0, profile count at 4, Ann's name at 8, sub-game
  // count at 258, the three sub-game fields at 262, 512 and 762, inventory at 1012 and item save
  // data at 1016, 1020 bytes in all.
  const std::string good = U32(0x48505203) + U32(1) + Field("Ann") + U32(1) + Field("#main") + Field("") +
                           Field("") + U32(5) + U32(6);
  struct Case {
    const char* name;
    std::string bytes;
    const char* log;
  };
  // The cuts follow from those offsets: 100 bytes end inside Ann's name, 662 inside the previous
  // room, and leaving out the last four removes just the item save data. The absurd counts must be
  // refused by a check of the number itself, which is why they also expect an error line.
  const Case cases[] = {
      {"three bytes", "\x03RP", nullptr},
      {"another magic", U32(0x48505202) + good.substr(4), nullptr},
      {"absurd profile count", U32(0x48505203) + U32(0x7FFFFFFF) + good.substr(8),
       "The profile list claims 2147483647 profiles"},
      {"absurd sub-game count", good.substr(0, 258) + U32(0x10000000) + good.substr(262),
       "Profile Ann claims 268435456 sub-games"},
      {"cut in a name", good.substr(0, 100), nullptr},
      {"cut in a room", good.substr(0, 262 + 400), nullptr},
      {"refused inventory", good.substr(0, good.size() - 8) + U32(hom_testing::FakeRecord::kRefused) + U32(6),
       nullptr},
      {"cut before the item save data", good.substr(0, good.size() - 4), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    HOMProfileData list;
    vfs::FileBuffer buffer;
    Borrow(buffer, c.bytes);
    EXPECT_FALSE(list.LoadAll(buffer));
    // Events are held back during a read, so each failing way out has to turn them on again, or
    // the list would stay silent afterwards.
    EXPECT_TRUE(list.EventsEnabled());
    EXPECT_LE(list.GetCount(), 1);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log, MSG_ERROR));
    }
  }
}

TEST_F(ProfileFormTest, ChunkedFormGoldenBytesAndRoundTrip) {
  HOMProfileData list;
  Fill(list);
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(list.SaveProfile(file, 0));
  // One profile is stored per call, so there is no profile count after the magic. Each sub-game is
  // a chunk with the inventory as a further chunk inside it, and the item save data is a chunk of
  // its own. This nesting is what lets a reader step over a damaged part.
  const std::string expected =
      U32(0x48505203) + Field("Ann") + U32(2) +
      Chunk(Field("main") + Field("") + Field("hall") + Chunk(U32(11))) +
      Chunk(Field("#bonus") + Field("cellar") + Field("attic") + Chunk(U32(12))) + Chunk(U32(13));
  ASSERT_EQ(Bytes(file), expected);
  util::MemoryFile outside;
  outside.Open();
  // The list holds two profiles, so 2 is the first index outside it.
  EXPECT_FALSE(list.SaveProfile(outside, 2));
  EXPECT_EQ(Bytes(outside), U32(0x48505203)) << "the magic goes first, then the index is checked";

  // Versions 0 to 3 read the same way; 4 and another magic are refused.
  for (uint32_t version = 0; version <= 4; ++version) {
    SCOPED_TRACE(version);
    HOMProfileData read;
    read.DeleteAll();
    std::string bytes = expected + "next";
    // Only the first four bytes change, and of those only the low one, so the content is the same
    // for every version and the result depends on the version check alone.
    testing_util::PutU32(bytes, 0, 0x48505200 + version);
    vfs::FileBuffer buffer;
    Borrow(buffer, bytes);
    if (version == 4) {
      EXPECT_FALSE(read.LoadProfile(buffer, 0));
      continue;
    }
    ASSERT_TRUE(read.LoadProfile(buffer, 0));
    EXPECT_EQ(buffer.GetPosition(), expected.size());
    ProfileInfo* ann = read.GetProfile(0);
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->name, "Ann");
    EXPECT_EQ(ann->GetActive()->name, "bonus");
    EXPECT_EQ(ann->FindSubgame("main")->currentRoom, "hall");
    EXPECT_EQ(AsFake(ann->GetActive()->inventory)->value, 12u);
    EXPECT_EQ(AsFake(ann->itemSaveData)->value, 13u);
  }
  HOMProfileData read;
  read.DeleteAll();
  std::string bytes = expected;
  // The version byte is still 3 here, so the refusal comes from the remaining part of the magic.
  testing_util::PutU32(bytes, 0, 0x47505203);
  vfs::FileBuffer buffer;
  Borrow(buffer, bytes);
  EXPECT_FALSE(read.LoadProfile(buffer, 0));
}

TEST_F(ProfileFormTest, JournalsTravelOnlyWhileTheJournalFeatureIsOn) {
  // This has to come before the profiles are made, since a sub-game gets its journal when it is
  // created.
  framework.UseRecords(true);
  HOMProfileData list;
  list.DeleteAll();
  auto* ann = new ProfileInfo("Ann");
  list.AddProfile(ann, -1);
  ASSERT_NE(ann->GetActive()->journal, nullptr);
  AsFake(ann->GetActive()->journal)->value = 77;
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(list.SaveProfile(file, 0));
  // The journal follows the inventory as a second chunk inside the sub-game's chunk. The inventory
  // and the item save data were not touched and are stored as 0, which leaves 77 as the only sign
  // of the journal.
  EXPECT_EQ(Bytes(file), U32(0x48505203) + Field("Ann") + U32(1) +
                             Chunk(Field("#main") + Field("") + Field("") + Chunk(U32(0)) + Chunk(U32(77))) +
                             Chunk(U32(0)));

  // The legacy form written with journals cannot be read without them.
  UseStore(legacy);
  util::MemoryFile flat;
  flat.Open();
  ASSERT_TRUE(list.SaveAll(flat));
  // Switched off between writing and reading. The flat record ends with inventory 0, journal 77
  // and item save data 0; a reader that expects no journal takes 77 as the item save data and
  // stops four bytes before the end.
  framework.hooks.journalOn = false;
  HOMProfileData read;
  vfs::FileBuffer buffer;
  const std::string bytes = Bytes(flat);
  Borrow(buffer, bytes);
  EXPECT_TRUE(read.LoadAll(buffer));
  EXPECT_NE(buffer.GetPosition(), bytes.size()) << "the journal's bytes are taken for the next record";
  EXPECT_EQ(AsFake(read.GetProfile(0)->itemSaveData)->value, 77u);
}

TEST_F(ProfileFormTest, DamagedChunkedProfilesSkipWhatTheyCan) {
  // Sound building blocks, from which each case swaps or cuts exactly one part.
  const std::string sub0 = Chunk(Field("#main") + Field("") + Field("hall") + Chunk(U32(11)));
  const std::string sub1 = Chunk(Field("bonus") + Field("") + Field("attic") + Chunk(U32(12)));
  const std::string items = Chunk(U32(13));
  const std::string head = U32(0x48505203) + Field("Ann");
  const std::string refused = U32(hom_testing::FakeRecord::kRefused);
  struct Case {
    const char* name;
    std::string bytes;
    bool result;
    std::vector<std::string> logs;
    int subgames;  // the sub-games the profile ends with (-1: not checked)
  };
  // Damage inside a chunk is survivable, because the length of the enclosing chunk still tells
  // where the next part begins: the read logs an error, skips on and succeeds. Where the chunk
  // head itself is wrong or absent, or the data before the first chunk is cut, that position is
  // unknown and the read fails. In the first case bonus still counts as a sub-game, as only its
  // inner chunk is lost.
  const Case cases[] = {
      {"second sub-game whose inner chunk is damaged",
       head + U32(2) + sub0 + Chunk(Field("bonus") + Field("") + Field("attic") + "JUNKJUNK" + U32(12)) + items, true,
       {"Load error, skipped one subgame chunk: 1"}, 2},
      {"inventory refused", head + U32(1) + Chunk(Field("#main") + Field("") + Field("") + Chunk(refused)) + items,
       true, {"Load error, skipping inventory for profile: Ann"}, 1},
      {"item save data refused", head + U32(2) + sub0 + sub1 + Chunk(refused), true,
       {"Load error, skipped item savedata chunk for profile: Ann"}, 2},
      {"sub-game without its chunk", head + U32(2) + sub0 + "XXXXXXXX" + sub1 + items, false, {}, -1},
      {"damaged sub-game chunk head", head + U32(2) + sub0 + "KNHC" + U32(3) + sub1 + items, false, {}, -1},
      {"absurd sub-game count", head + U32(0x40000000) + sub0 + items, false, {"Profile Ann claims 1073741824"}, -1},
      {"sub-game name cut short", head + U32(1) + Chunk(Field("#main").substr(0, 100)) + items, true,
       {"Load error, skipped one subgame chunk: 0"}, -1},
      {"no item save data chunk", head + U32(2) + sub0 + sub1, false, {}, -1},
      {"cut in the name", head.substr(0, 120), false, {}, -1},
      {"three bytes", head.substr(0, 3), false, {}, -1},
      {"name without its zero byte", U32(0x48505203) + std::string(250, 'N') + U32(1) + sub0 + items, true, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    HOMProfileData list;
    list.DeleteAll();
    // The trailing text shows that a read which skipped something still ends exactly after the
    // profile, where the next one would begin.
    const std::string bytes = c.bytes + "next";
    vfs::FileBuffer buffer;
    Borrow(buffer, bytes);
    EXPECT_EQ(list.LoadProfile(buffer, 0), c.result);
    for (const std::string& line : c.logs) EXPECT_TRUE(log.Contains(line, MSG_ERROR)) << line;
    if (c.result) {
      EXPECT_EQ(buffer.GetPosition(), c.bytes.size());
      ASSERT_EQ(list.GetCount(), 1);
    }
    if (c.subgames >= 0) {
      EXPECT_EQ(list.GetProfile(0)->subgames.Count(), c.subgames);
    }
  }
}

TEST_F(ProfileFormTest, AProfileLeftFromAFailedReadIsReplacedByTheNextOneOfItsSlot) {
  HOMProfileData list;
  list.DeleteAll();
  // The name is intact and the failure comes only at the sub-game, so a profile named "Broken" has
  // already been added when the read gives up.
  const std::string bad = U32(0x48505203) + Field("Broken") + U32(1) + "XXXXXXXX";
  // With a sub-game count of 0 the item save data follows directly after it.
  const std::string good = U32(0x48505203) + Field("Good") + U32(0) + Chunk(U32(1)) + "next";
  vfs::FileBuffer buffer;
  Borrow(buffer, bad);
  EXPECT_FALSE(list.LoadProfile(buffer, 0));
  ASSERT_EQ(list.GetCount(), 1) << "what was read before the failure stays";
  Borrow(buffer, good);
  ASSERT_TRUE(list.LoadProfile(buffer, 0));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Good"}));
  Borrow(buffer, good);
  // One profile is present, so slot 0 can be replaced and slot 1 would be next. Slot 2 would leave
  // a gap, and slot 7 lies beyond the seven the list can hold.
  EXPECT_FALSE(list.LoadProfile(buffer, 2)) << "profiles arrive in slot order";
  EXPECT_FALSE(list.LoadProfile(buffer, 7));
  EXPECT_EQ(list.GetCount(), 1);
}

// The counterpart of SaveAll and LoadAll under a chunked store: the per-profile calls report
// success but neither read nor write, so a caller can use both pairs without asking which form is
// in use.
TEST_F(ProfileFormTest, ALegacyRecordIsNotReadAsChunkedProfiles) {
  UseStore(legacy);
  HOMProfileData list;
  // These bytes would fail the magic check, so success together with position 0 proves that they
  // were not looked at.
  const std::string bytes = "anything";
  vfs::FileBuffer buffer;
  Borrow(buffer, bytes);
  EXPECT_TRUE(list.LoadProfile(buffer, 0));
  EXPECT_EQ(buffer.GetPosition(), 0u);
  util::MemoryFile file;
  file.Open();
  EXPECT_TRUE(list.SaveProfile(file, 0));
  EXPECT_EQ(file.GetSize(), 0u);
}

}  // namespace
