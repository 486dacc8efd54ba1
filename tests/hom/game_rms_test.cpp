// The framework's record store: the bytes of its global record and of each
// profile's chunk sequence in both forms, every read and write message, the
// resets, the profile hooks reaching every block, the name errors and the
// information dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "hom/core/hom_keyword_data.h"
#include "hom_fakes.h"

using hom::HOMProfileData;
using hom_testing::AsFake;
using hom_testing::AsRoom;
using hom_testing::Bytes;
using hom_testing::Called;
using hom_testing::CallIndex;
using hom_testing::Calls;
using hom_testing::Chunk;
using hom_testing::FakeBlock;
using hom_testing::Field;
using hom_testing::FrameworkFixture;
using hom_testing::TestStore;
using hom_testing::U32;
using testing_util::LogCapture;
using testing_util::TempDir;

namespace {

// One stored keyword: the name in its fixed field, the level as four bytes and a closing zero
// byte. Names take 250 bytes whatever their length, so an entry is 250 + 4 + 1 = 255 bytes.
std::string KeywordEntry(const std::string& name, int32_t value) {
  return Field(name) + U32(static_cast<uint32_t>(value)) + std::string(1, '\0');
}
// A fake block's bytes in the global record: tag, value, seven slots.
std::string AllOf(uint32_t tag, uint32_t all, uint32_t slot0 = 0, uint32_t slot1 = 0) {
  // Seven slots are written however many profiles exist, which makes the block 4 + 4 + 28 = 36
  // bytes. Slots 2 to 6 stay zero, as the tests use two profiles.
  std::string out = U32(tag) + U32(all) + U32(slot0) + U32(slot1);
  for (int s = 2; s < 7; ++s) out += U32(0);
  return out;
}
// A keyword block is enclosed by these two marks, so a reader can tell a foreign block at its
// start.
const std::string kKeywordsHead = U32(0x6B776401);
const std::string kKeywordsEnd = U32(0x075DB389);

// Runs stores against fake framework blocks. The blocks belong to the fixture and outlive each
// store, so a test can save with one store, zero the blocks and load with another.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Of the keywords used here only world is listed, and it is saved in the store's shared list.
    // The unlisted door and gate go to the profile that is current when they are set.
    data.Write("infos/keywords.lua", "Keywords = { { Name = 'world', Global = false } }\n");
    HOMKeywordData::Instance().Load();
    framework.UseRecords(false);
  }

  // Two profiles with a keyword, a string and block values each; a shared
  // keyword and block values of the whole store. A marker tells saves apart.
  void Fill(TestStore& store, uint32_t marker, bool addProfiles = true) {
    // Passing false refills a store that already has Ann and Bob, which gives a second save that
    // differs from the first in its marker only.
    if (addProfiles) {
      ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
      ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
    }
    for (int p = 0; p < 2; ++p) {
      // Keywords and strings go to the current profile, so the selection has to come before them.
      store.SelectProfile(p);
      store.SetKeywordList(p == 0 ? "door" : "gate[2]", false, nullptr, false);
      store.GetStringData().SetString("notes", "page", p == 0 ? "one" : "two");
      HOMProfileData::Instance().GetProfile(p)->SetCurrentRoom(p == 0 ? "hall" : "yard", false);
      // With marker 5 the item values are 15 and 16 and the slots 5 and 6; these are the numbers
      // found in the golden bytes below.
      AsFake(HOMProfileData::Instance().GetProfile(p)->itemSaveData)->value = marker + 10 + p;
      for (FakeBlock* b : framework.blocks) b->slots[p] = marker + p;
    }
    // Leaves Bob as the current profile, which ExpectFilled later checks as part of the saved
    // state.
    store.SelectProfile(1);
    store.SetKeywordList("world[" + std::to_string(marker) + "]", false, nullptr, false);
    for (FakeBlock* b : framework.blocks) b->all = marker;
  }

  // The data of a store filled with the marker, as it reads back.
  void ExpectFilled(TestStore& store, uint32_t marker) {
    ASSERT_EQ(store.GetProfileCount(), 2);
    EXPECT_EQ(store.GetProfileNameAt(0), "Ann");
    EXPECT_EQ(store.GetCurrentIndex(), 1);
    HOMProfileData& list = HOMProfileData::Instance();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetCurrent(), list.GetProfile(1));
    EXPECT_EQ(list.GetProfile(1)->GetActive()->currentRoom, "yard");
    EXPECT_EQ(AsFake(list.GetProfile(0)->itemSaveData)->value, marker + 10);
    EXPECT_EQ(store.GetKeywordLevel("world"), static_cast<int32_t>(marker));
    EXPECT_EQ(store.GetKeywordLevel("gate"), 2);
    std::string value;
    EXPECT_TRUE(store.GetStringData().GetString("notes", "page", value, nullptr, nullptr, 2));
    EXPECT_EQ(value, "two");
    store.SelectProfile(0);
    EXPECT_EQ(store.GetKeywordLevel("door"), 1);
    // The level 2 of gate belongs to Bob. Reading 0 here shows that the profiles' keywords did not
    // run together on load.
    EXPECT_EQ(store.GetKeywordLevel("gate"), 0);
    store.SelectProfile(1);
    for (FakeBlock* b : framework.blocks) EXPECT_EQ(b->slots[1], marker + 1) << b->name;
    // Only these three blocks have their whole-store value in the chunked global record; the other
    // three save it in the legacy form alone, so it cannot be expected for both.
    for (FakeBlock* b : {&framework.minigames, &framework.achievements, &framework.sequences})
      EXPECT_EQ(b->all, marker) << b->name;
  }

  // Wipes what the last store left in the shared blocks. Without it a load that read nothing would
  // still appear to have restored the values.
  void Zero() {
    for (FakeBlock* b : framework.blocks) {
      b->all = 0;
      std::fill(std::begin(b->slots), std::end(b->slots), 0u);
    }
  }

  FrameworkFixture framework;
  hom::HOMSysOpt policy;
  testing_util::DataRoot data;
};

// ---------------------------------------------------------- golden bytes

TEST_F(StoreTest, ChunkedGlobalRecordAndProfileSequenceBytes) {
  TempDir dir;
  TestStore store(dir.Path());
  store.Load();
  Fill(store, 5);

  util::MemoryFile global;
  global.Open();
  ASSERT_TRUE(store.SaveRecord(global));
  // The global record holds only what is shared by all profiles. The minigame data stands there
  // bare, while achievements and action sequences are wrapped in chunks and can be skipped.
  EXPECT_EQ(Bytes(global), kKeywordsHead + U32(1) + KeywordEntry("world", 5) + kKeywordsEnd +  // shared keywords
                               AllOf(0x4D470000, 5, 5, 6) +                                    // minigame data
                               Chunk(AllOf(0x41430000, 5, 5, 6)) +                             // achievements
                               Chunk(AllOf(0x53510000, 5, 5, 6)));                             // action sequences

  util::MemoryFile strings;
  strings.Open();
  // The string bytes come from the string store's own writer, so this test fixes where they stand
  // in the sequence and not how they look inside.
  ASSERT_TRUE(store.GetStringData().SaveLocal(strings, 1));
  util::MemoryFile profile;
  profile.Open();
  ASSERT_TRUE(store.SaveProfileChunks(profile, 1));
  // Bob's record is a magic, his name, a sub-game count of 1, one chunk for the sub-game "#main"
  // with room "yard", and a chunk with his item value 5 + 10 + 1 = 16.
  const std::string record = U32(0x48505203) + Field("Bob") + U32(1) +
                             Chunk(Field("#main") + Field("") + Field("yard") + Chunk(U32(0))) + Chunk(U32(16));
  // The order of the chunks is part of the format. Each fake block writes its profile tag, ending
  // in 1 where the whole-store tag ends in 0, and then the value of slot 1, which is 5 + 1 = 6.
  EXPECT_EQ(Bytes(profile), record +                                                            //
                                Chunk(kKeywordsHead + U32(1) + KeywordEntry("gate", 2) + kKeywordsEnd) +  //
                                Chunk(U32(0x54550001) + U32(6)) +                                     // tutorial
                                Chunk(U32(0x41430001) + U32(6)) +                                     // achievements
                                Chunk(Bytes(strings)) +                                                //
                                Chunk(U32(0x54520001) + U32(6)) +                                     // triggers
                                Chunk(U32(0x43500001) + U32(6)));                                     // checkpoints
}

TEST_F(StoreTest, LegacyGlobalRecordBytes) {
  TempDir dir;
  TestStore store(dir.Path(), false);
  store.Load();
  Fill(store, 5);

  util::MemoryFile strings;
  strings.Open();
  ASSERT_TRUE(store.GetStringData().Save(strings));
  util::MemoryFile global;
  global.Open();
  ASSERT_TRUE(store.SaveRecord(global));
  // The legacy keyword block carries the shared list, then the number of slots, 7, and a list for
  // each slot. Ann's slot has door, Bob's has gate, and the five unused ones are a bare count of
  // 0.
  std::string keywords = kKeywordsHead + U32(1) + KeywordEntry("world", 5) + U32(7) + U32(1) +
                         KeywordEntry("door", 1) + U32(1) + KeywordEntry("gate", 2);
  for (int s = 2; s < 7; ++s) keywords += U32(0);
  keywords += kKeywordsEnd;
  // Here the profiles stand one after another without chunk heads, so damage in one leaves no
  // length by which to reach the next.
  const std::string profiles = U32(0x48505203) + U32(2) +                                          //
                               Field("Ann") + U32(1) + Field("#main") + Field("") + Field("hall") + U32(0) + U32(15) +
                               Field("Bob") + U32(1) + Field("#main") + Field("") + Field("yard") + U32(0) + U32(16);
  // One flat record for everything. Achievements and action sequences are chunks even in this
  // form, and the strings are those of the whole store, from Save and not SaveLocal.
  EXPECT_EQ(Bytes(global), profiles + keywords +                     //
                               AllOf(0x4D470000, 5, 5, 6) +         // minigame data
                               AllOf(0x54550000, 5, 5, 6) +         // tutorial
                               Chunk(AllOf(0x41430000, 5, 5, 6)) +  // achievements
                               Bytes(strings) +                     //
                               AllOf(0x54520000, 5, 5, 6) +         // triggers
                               AllOf(0x43500000, 5, 5, 6) +         // checkpoints
                               Chunk(AllOf(0x53510000, 5, 5, 6)));  // action sequences
}

TEST_F(StoreTest, BothFormsRoundTripThroughTheFile) {
  for (const bool chunked : {true, false}) {
    SCOPED_TRACE(chunked ? "chunked" : "legacy");
    // A fresh folder for each form, so the second pass cannot find the file of the first.
    TempDir dir;
    {
      TestStore store(dir.Path(), chunked);
      store.Load();
      Fill(store, 7);
      ASSERT_TRUE(store.Save());
    }
    Zero();
    TestStore again(dir.Path(), chunked);
    ASSERT_TRUE(again.Load());
    // Tells the form of the file that was loaded, not the form the store is set to write.
    EXPECT_EQ(again.IsLegacyFile(), !chunked);
    ExpectFilled(again, 7);
  }
}

TEST_F(StoreTest, ALegacyFileIsReadWholeAndTheNextSaveIsChunked) {
  TempDir dir;
  {
    TestStore old(dir.Path(), false);
    old.Load();
    Fill(old, 3);
    ASSERT_TRUE(old.Save());
  }
  Zero();
  // A store set to the chunked form opens a flat file. Loading alone converts nothing; the form
  // changes with the next Save.
  TestStore store(dir.Path(), true);
  ASSERT_TRUE(store.Load());
  EXPECT_TRUE(store.IsLegacyFile());
  ExpectFilled(store, 3);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.IsLegacyFile());
  EXPECT_TRUE(std::filesystem::exists(dir / "pz2.old")) << "the flat file is kept";
  // Reads the form mark at byte 8 of the new file, so the change is checked on disk and not just
  // by the store's own flag.
  EXPECT_EQ(hom_testing::GetU32(TempDir::Read(dir / "pz2.rms"), 8), GameRMS::kChunkedMagic);
  Zero();
  TestStore next(dir.Path(), true);
  ASSERT_TRUE(next.Load());
  ExpectFilled(next, 3);
}

// ------------------------------------------------------- read and write paths

// A chunked global record built around the blocks' bytes.
struct GlobalParts {
  // An empty but complete keyword block. The three other blocks carry the value 9, which shows
  // after a load whether they were reached.
  std::string keywords = kKeywordsHead + U32(0) + kKeywordsEnd;
  std::string minigames = AllOf(0x4D470000, 9);
  std::string achievements = Chunk(AllOf(0x41430000, 9));
  std::string sequences = Chunk(AllOf(0x53510000, 9));
  // Joined in the order SaveRecord writes; the cases below swap or leave out single parts.
  std::string All() const { return keywords + minigames + achievements + sequences; }
};

TEST_F(StoreTest, GlobalRecordReadFailuresResetOrSkipWithTheirMessages) {
  struct Case {
    const char* name;
    std::string bytes;
    FakeBlock* refusing;   // a block whose reader refuses, or null
    const char* message;   // logged at MSG_ERROR, or null for none
    bool result;
    bool reset;
  };
  GlobalParts p;
  // A chunk's length counts its own 8-byte head, so a length of 4 can never be right. This is a
  // chunk with a broken head, in contrast to "JUNK", which is no chunk at all.
  const std::string damagedHead = "KNHC" + U32(4);
  // There are three outcomes. A block that can be neither read nor skipped fails the load and
  // resets the store; one refused inside a whole chunk is skipped and the load succeeds; a broken
  // chunk head fails the load but leaves the store as it was.
  const Case cases[] = {
      {"whole record", p.All(), nullptr, nullptr, true, false},
      {"keywords", "XXXX" + p.All().substr(4), nullptr, "Error loading Keywords!", false, true},
      {"minigame data", p.All(), &framework.minigames, "Error loading Minigame Data!", false, true},
      {"achievements refused", p.All(), &framework.achievements, "Error loading Achievements!", true, false},
      {"no achievements chunk", p.keywords + p.minigames + "JUNKJUNK" + p.sequences, &framework.achievements,
       "Failed to skip global achievements chunk!", false, true},
      {"damaged achievements head", p.keywords + p.minigames + damagedHead, nullptr, nullptr, false, false},
      {"ends after the achievements", p.keywords + p.minigames + p.achievements, nullptr, nullptr, true, false},
      {"sequences refused", p.All(), &framework.sequences, "Error loading action sequence data!", true, false},
      {"no sequences chunk", p.keywords + p.minigames + p.achievements + "JUNK", &framework.sequences,
       "Failed to skip action sequence chunk!", false, true},
      {"damaged sequences head", p.keywords + p.minigames + p.achievements + damagedHead, nullptr, nullptr, false,
       false},
      // An empty chunk that ends the data is a chunk: its block is asked
      // and skipped, not read from nothing.
      {"empty sequences chunk ending the data", p.keywords + p.minigames + p.achievements + Chunk(""), nullptr,
       "Error loading action sequence data!", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    TestStore store(dir.Path());
    store.Load();
    ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
    Zero();
    for (FakeBlock* b : framework.blocks) b->failLoad = b == c.refusing;
    LogCapture log;
    vfs::FileBuffer buffer;
    // The buffer only borrows the bytes, which works because the case table outlives it.
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
    EXPECT_EQ(store.LoadRecord(buffer), c.result);
    if (c.message) {
      EXPECT_TRUE(log.Contains(c.message, MSG_ERROR)) << c.message;
    } else {
      EXPECT_FALSE(log.Contains("Error", MSG_ERROR));
    }
    // Ann was added before the load, and the global record holds no profiles, so a count of 0 can
    // only come from a reset.
    EXPECT_EQ(store.GetProfileCount(), c.reset ? 0 : 1);
    if (c.result) {
      // Even after a skipped block the position has to reach the end, or whatever is read next
      // would start inside the skipped data.
      EXPECT_EQ(buffer.GetPosition(), buffer.GetSize());
      EXPECT_EQ(framework.minigames.all, 9u);
    }
    // The blocks belong to the fixture, so a refusal left switched on would spill into the next
    // case.
    for (FakeBlock* b : framework.blocks) b->failLoad = false;
  }
}

TEST_F(StoreTest, LegacyGlobalRecordReadFailuresAndEarlyEnds) {
  TempDir dir;
  TestStore source(dir.Path(), false);
  source.Load();
  Fill(source, 4);
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(source.SaveRecord(file));
  const std::string record = Bytes(file);
  // Offsets of the legacy record's blocks, from the fake blocks' writes.
  const uint32_t triggers = framework.triggers.written.back();
  // Each fake block notes the offset at which it wrote. Cutting there ends the record exactly
  // between two blocks, without repeating the format's arithmetic in the test.
  const uint32_t checkpoints = framework.checkpoints.written.back();
  const uint32_t sequences = framework.sequences.written.back();

  struct Case {
    const char* name;
    std::string bytes;
    FakeBlock* refusing;
    const char* message;
    bool result;
  };
  // The strings stand right before the triggers, so overwriting the four bytes ahead of the
  // triggers damages the strings' last four. The three "ends before" cases cut at a boundary, and
  // that counts as a valid shorter record.
  const Case cases[] = {
      {"profile list", "XXXX" + record.substr(4), nullptr, "Error loading HOMProfileData!", false},
      {"tutorial", record, &framework.tutorial, "Error loading Tutorial Data!", false},
      {"string data", record.substr(0, triggers - 4) + "XXXX" + record.substr(triggers), nullptr,
       "Error loading string data!", false},
      {"action triggers", record, &framework.triggers, "Error loading action trigger data!", false},
      {"checkpoints", record, &framework.checkpoints, "Error loading checkpoint data!", false},
      {"ends before the triggers", record.substr(0, triggers), nullptr, nullptr, true},
      {"ends before the checkpoints", record.substr(0, checkpoints), nullptr, nullptr, true},
      {"ends before the sequences", record.substr(0, sequences), nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zero();
    for (FakeBlock* b : framework.blocks) b->failLoad = b == c.refusing;
    LogCapture log;
    vfs::FileBuffer buffer;
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<uint32_t>(c.bytes.size()));
    EXPECT_EQ(source.LoadRecord(buffer), c.result);
    if (c.message) {
      EXPECT_TRUE(log.Contains(c.message, MSG_ERROR)) << c.message;
      // A flat record cannot be left half read, so a refused block costs the whole store.
      EXPECT_EQ(source.GetProfileCount(), 0) << "the store was reset";
    } else {
      // Achievements come before each of the three cuts and must have been read. The sequences
      // come last, are missing from all three and stay at the 0 that Zero gave them.
      EXPECT_EQ(framework.achievements.all, 4u);
      EXPECT_EQ(framework.sequences.all, 0u) << "blocks after the end keep their state";
    }
    for (FakeBlock* b : framework.blocks) b->failLoad = false;
    // The cases leave the store reset or partly read. Loading from the folder, where nothing was
    // saved, empties it, so that Fill can add Ann and Bob again.
    source.Load();
    Fill(source, 4);
  }
}

TEST_F(StoreTest, ProfileSequenceSkipsWhatItCannotReadWithEachChunksMessages) {
  TempDir dir;
  TestStore store(dir.Path());
  store.Load();
  Fill(store, 2);
  util::MemoryFile file;
  file.Open();
  ASSERT_TRUE(store.SaveProfileChunks(file, 0));
  // The four extra bytes play the part of whatever follows in the file. A correct read has to stop
  // right in front of them.
  const std::string sequence = Bytes(file) + "next";
  // The six chunks begin where the fake blocks' writes say, the keywords'
  // chunk right after the profile record, the string data's after the
  // achievements' chunk.
  const uint32_t tutorial = framework.tutorial.written.back() - 8;
  const uint32_t achievements = framework.achievements.written.back() - 8;
  // The string store is no fake and notes no offset, so its chunk is located from the one before:
  // 8 bytes of head and 8 of content, a tag and a value.
  const uint32_t strings = achievements + 8 + 8;
  const uint32_t triggers = framework.triggers.written.back() - 8;
  const uint32_t checkpoints = framework.checkpoints.written.back() - 8;
  const uint32_t keywords = [&] {
    // The profile record: magic, name, count, one sub-game chunk, item chunk.
    uint32_t at = 4 + 250 + 4;
    at += hom_testing::GetU32(sequence, at + 4);
    at += hom_testing::GetU32(sequence, at + 4);
    return at;
  }();
  struct Chunk6 {
    const char* name;
    uint32_t at;
    FakeBlock* block;
    const char* head;
    const char* skipping;
    const char* cannotSkip;
  };
  const Chunk6 chunks[] = {
      {"keywords", keywords, nullptr, "Error reading chunk header for keywords!!",
       "Error reading keywords, skipping chunk!!", "Error reading keywords, failed to skip chunk!!"},
      {"tutorial", tutorial, &framework.tutorial, "Error reading chunk header for tutorial!!",
       "Error reading tutorial savedata, skipping chunk!!", "Error reading tutorial savedata, failed to skip chunk!!"},
      {"achievements", achievements, &framework.achievements, "Error reading chunk header for achievements!!",
       "Error reading achievements, skipping chunk!!", "Error reading achievements, failed to skip chunk!!"},
      {"string data", strings, nullptr, "Error reading chunk header for stringdata!!",
       "Error reading stringdata, skipping chunk!!", "Error reading stringdata, failed to skip chunk!!"},
      {"action triggers", triggers, &framework.triggers, "Error reading chunk header for action triggers!!",
       "Error reading action triggers, skipping chunk!!", "Error reading action triggers, failed to skip chunk!!"},
      {"checkpoints", checkpoints, &framework.checkpoints, "Error reading chunk header for checkpoints!!",
       "Error reading checkpoints, skipping chunk!!", "Error reading checkpoints, failed to skip chunk!!"},
  };
  const auto read = [&](const std::string& bytes, bool expected) {
    // The reader adds the profile to the framework's list, so the list is emptied first to let it
    // become number 0 again.
    HOMProfileData::Instance().DeleteAll();
    vfs::FileBuffer buffer;
    buffer.SetBorrowed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(store.LoadProfileChunks(buffer, 0), expected);
    return buffer.GetPosition();
  };
  for (const Chunk6& c : chunks) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(sequence.substr(c.at, 4), "KNHC");
    const uint32_t length = hom_testing::GetU32(sequence, c.at + 4);
    {
      // Content that cannot be read: skipped, the next chunk is read.
      LogCapture log;
      std::string bytes = sequence;
      // Keywords and strings have no fake block to refuse for them, so their bytes are changed
      // instead. Offset 11 is the 8-byte head plus 3, the last byte of the content's leading tag.
      if (c.block) c.block->failLoad = true;
      else bytes[c.at + 11] ^= 0x55;  // the block's tag
      // Whichever chunk was refused, the position is the end of the sequence, so the later chunks
      // were still passed correctly.
      EXPECT_EQ(read(bytes, true), sequence.size() - 4);
      EXPECT_TRUE(log.Contains(c.skipping, MSG_ERROR));
      if (c.block) c.block->failLoad = false;
    }
    {
      LogCapture log;
      std::string bytes = sequence;
      // A length of 3 is smaller than the head itself. There is no way to tell where the next
      // chunk starts, so the whole sequence fails.
      testing_util::PutU32(bytes, c.at + 4, 3);
      read(bytes, false);
      EXPECT_TRUE(log.Contains(c.head, MSG_ERROR));
    }
    {
      // No chunk where one belongs, and content that does not read there.
      LogCapture log;
      // Replaces the whole chunk by eight bytes that are neither a chunk head nor content the
      // reader accepts, so trying to read it and trying to skip it both fail.
      std::string bytes = sequence.substr(0, c.at) + "XXXXXXXX" + sequence.substr(c.at + length);
      read(bytes, false);
      EXPECT_TRUE(log.Contains(c.cannotSkip, MSG_ERROR));
    }
  }
  LogCapture log;
  read("XXXX" + sequence.substr(4), false);
  EXPECT_TRUE(log.Contains("Error loading HOMProfileData!", MSG_ERROR));
}

TEST_F(StoreTest, WriteFailuresNameTheirBlock) {
  TempDir legacyDir, chunkedDir;
  TestStore legacy(legacyDir.Path(), false);
  TestStore chunked(chunkedDir.Path(), true);
  legacy.Load();
  chunked.Load();
  // Two stores live side by side here, so the one about to write is made the current instance each
  // time.
  GameRMS::SetInstance(&legacy);
  ASSERT_TRUE(legacy.AddProfile("Ann", "english", ""));
  struct Case {
    FakeBlock* block;
    const char* global;   // the legacy global record's message
    const char* profile;  // the profile sequence's message, or null
  };
  // Minigame data and action sequences have no message for the profile sequence, because it has no
  // chunk for them.
  const Case cases[] = {
      {&framework.minigames, "Error saving Minigame Data!", nullptr},
      {&framework.tutorial, "Error saving Tutorial Data!", "Error saving Tutorial Data!"},
      {&framework.achievements, "Error saving Achievements!", "Error saving Achievements!"},
      {&framework.triggers, "Error saving action trigger data!", "Error saving action trigger data!"},
      {&framework.checkpoints, "Error saving checkpoint data!", "Error saving checkpoint data!"},
      {&framework.sequences, "Error saving action sequence data!", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block->name);
    c.block->failSave = true;
    LogCapture log;
    util::MemoryFile file;
    file.Open();
    GameRMS::SetInstance(&legacy);
    EXPECT_FALSE(legacy.SaveRecord(file));
    EXPECT_TRUE(log.Contains(c.global, MSG_ERROR));
    if (c.profile) {
      GameRMS::SetInstance(&chunked);
      // Gives the framework's list exactly one profile, so its record can be written and the
      // failure comes from the refusing block.
      HOMProfileData::Instance().DeleteAll();
      HOMProfileData::Instance().AddProfile(new hom::ProfileInfo("Ann"), -1);
      util::MemoryFile profile;
      profile.Open();
      // Most of these blocks use the same text in both forms, so without clearing, the legacy
      // message would satisfy the second check.
      log.Clear();
      EXPECT_FALSE(chunked.SaveProfileChunks(profile, 0));
      EXPECT_TRUE(log.Contains(c.profile, MSG_ERROR));
    }
    c.block->failSave = false;
  }
  GameRMS::SetInstance(&chunked);
  // With an empty list there is no profile 0 to write, and the sequence fails at its first record.
  HOMProfileData::Instance().DeleteAll();
  LogCapture log;
  util::MemoryFile file;
  file.Open();
  EXPECT_FALSE(chunked.SaveProfileChunks(file, 0));
  EXPECT_TRUE(log.Contains("Error saving HOMProfileData!", MSG_ERROR));
}

// ----------------------------------------------------------- profile hooks

TEST_F(StoreTest, ProfileHooksReachEveryBlock) {
  TempDir dir;
  struct Store : TestStore {
    using TestStore::TestStore;
    void OnProfileChanged() override { Calls().push_back("profile changed"); }
  } store(dir.Path());
  store.Load();
  // Loading calls hooks as well; clearing leaves only the calls made by AddProfile.
  Calls().clear();

  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  for (const char* call : {"minigames clear 0", "tutorial clear 0", "achievements clear 0", "triggers clear 0",
                           "checkpoints clear 0", "sequences clear 0", "action buffers cleared", "chapter reset",
                           "global hint reset", "checkpoints select 0", "profile changed"})
    EXPECT_TRUE(Called(call)) << call;
  // The chapter has to be reset before the new profile's checkpoints are selected, or the reset
  // would undo what the selection set up.
  EXPECT_LT(CallIndex("chapter reset"), CallIndex("checkpoints select 0"));
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 1);
  EXPECT_EQ(HOMProfileData::Instance().GetCurrent()->name, "Ann");

  ASSERT_TRUE(store.AddProfile("Bob", "english", ""));
  Calls().clear();
  store.SelectProfile(0);
  // The comparison is exact, so it also shows that selecting a profile clears no block's data.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"action buffers cleared", "chapter reset", "global hint reset",
                                               "checkpoints select 0", "profile changed"}));
  EXPECT_EQ(HOMProfileData::Instance().GetCurrent()->name, "Ann");

  // Clearing a slot also puts the engine slot's three tables back.
  GameRMS::ProfileSlot& slot = store.GetSlot(1);
  // Values unlike the defaults are put into all three tables; clearing must bring them back to
  // 10000, 0 and 0, so the first table's default is not zero.
  slot.records[5][2] = 7;
  slot.values[3] = 9;
  slot.words[999] = 1;
  // The keyword goes to the profile current at that moment. Profile 1 is selected next and gets it
  // too, so the level read after clearing belongs to the cleared profile.
  store.SetKeywordList("k", false, nullptr, false);
  store.SelectProfile(1);
  store.SetKeywordList("k", false, nullptr, false);
  Calls().clear();
  store.ClearProfile(1);
  EXPECT_EQ(slot.records[5][2], 10000u);
  EXPECT_EQ(slot.values[3], 0);
  EXPECT_EQ(slot.words[999], 0u);
  EXPECT_EQ(store.GetKeywordLevel("k"), 0);
  for (const char* call : {"achievements clear 1", "minigames clear 1", "triggers clear 1", "tutorial clear 1",
                           "checkpoints clear 1", "sequences clear 1", "global hint reset"})
    EXPECT_TRUE(Called(call)) << call;

  Calls().clear();
  // Later profiles move down a place, so Bob, who was number 1, is found at 0 afterwards. Each
  // block has to drop the same slot, or its data would no longer match the profile.
  store.DeleteProfile(0);
  for (const char* call : {"achievements remove 0", "minigames remove 0", "triggers remove 0", "tutorial remove 0",
                           "checkpoints remove 0", "sequences remove 0"})
    EXPECT_TRUE(Called(call)) << call;
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 1);
  EXPECT_EQ(HOMProfileData::Instance().GetProfile(0)->name, "Bob");

  Calls().clear();
  // Reset works on all slots at once through the "clear all" calls and selects no profile, so
  // "profile changed" must not appear.
  store.Reset();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"achievements clear all", "minigames clear all", "action buffers cleared",
                                               "triggers clear all", "chapter reset", "checkpoints clear all",
                                               "sequences clear all"}));
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 0);
}

TEST_F(StoreTest, AProfileWithoutANameIsNotTakenAndTheCheatFlagTellsTheStore) {
  TempDir dir;
  struct Store : TestStore {
    using TestStore::TestStore;
    void OnProfileChanged() override { Calls().push_back("profile changed"); }
    bool AllowCheatFlag() override { return allow; }
    bool allow = false;
  } store(dir.Path());
  store.Load();
  Calls().clear();
  // An empty name is refused before any hook runs, which keeps the framework's list and the store
  // in step.
  EXPECT_FALSE(store.AddProfile("", "english", ""));
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 0);
  EXPECT_FALSE(Called("profile changed"));

  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  Calls().clear();
  // While AllowCheatFlag says no, the flag is refused without a notice. Once it is allowed, a
  // change is reported like any other change of the profile.
  EXPECT_FALSE(store.SetCheatFlag(true));
  EXPECT_TRUE(Calls().empty());
  store.allow = true;
  EXPECT_TRUE(store.SetCheatFlag(true));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"profile changed"}));
}

TEST_F(StoreTest, NameErrorsShowTheirMessageAndGiveTheFocusBack) {
  TempDir dir;
  TestStore store(dir.Path());
  store.Load();
  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  Calls().clear();
  EXPECT_FALSE(store.IsValidName(""));
  // Together with a zero byte this name would just fill the 250-byte field, and it is already too
  // long.
  EXPECT_FALSE(store.IsValidName(std::string(249, 'x')));
  EXPECT_FALSE(store.IsValidName("   "));
  // Differs from the existing "Ann" only in case, and that counts as a duplicate.
  EXPECT_FALSE(store.IsValidName("ANN"));
  // These two codes show no message: the list below has exactly four entries, all from the names
  // above.
  store.SetError(GameRMS::kErrorChecksum);
  store.SetError(16);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"message NAME_ERROR ERROR_NAME_EMPTY OK_TXT",
                                               "message NAME_ERROR ERROR_NAME_TOO_LONG OK_TXT",
                                               "message NAME_ERROR ERROR_NAME_ALLSPACE OK_TXT",
                                               "message NAME_ERROR ERROR_NAME_DUPLICATE OK_TXT"}));
  ASSERT_NE(framework.hooks.lastOnClose, nullptr);
  Calls().clear();
  // Runs the callback that was handed over with the message, as closing the message would, and
  // expects the name field to get the focus back.
  framework.hooks.lastOnClose();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"focus name"}));
}

TEST_F(StoreTest, SubgameQueries) {
  TempDir dir;
  TestStore store(dir.Path());
  store.Load();
  EXPECT_EQ(store.GetSubgameName(), "main");
  // The second argument is the answer for the time when no profile exists. Once there is one it no
  // longer counts, as the "bonus" query with true shows below.
  EXPECT_TRUE(store.IsSubgameActive("main", true)) << "no current profile: the fallback";
  EXPECT_FALSE(store.IsSubgameActive("main", false));
  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  // An empty name means the main sub-game, so it is active here and no longer active after "bonus"
  // has been selected.
  EXPECT_TRUE(store.IsSubgameActive("", false));
  EXPECT_TRUE(store.IsSubgameActive("MAIN", false));
  EXPECT_FALSE(store.IsSubgameActive("bonus", true));
  HOMProfileData::Instance().GetCurrent()->SelectSubgame("bonus");
  EXPECT_EQ(store.GetSubgameName(), "bonus");
  EXPECT_TRUE(store.IsSubgameActive("bonus", false));
  EXPECT_FALSE(store.IsSubgameActive("", true));
  EXPECT_FALSE(store.IsSubgameActive("nowhere", true));
}

TEST_F(StoreTest, InformationDump) {
  TempDir dir;
  TestStore store(dir.Path());
  store.Load();
  // Only the address of this variable is used, as the identity of an owner of keywords.
  int room = 0;
  framework.hooks.visibleOwners = {AsRoom(room)};
  {
    // The framework's list keeps its profile while the store has none.
    HOMProfileData::Instance().AddProfile(new hom::ProfileInfo("YO!"), -1);
    LogCapture log;
    store.DumpInfo();
    EXPECT_TRUE(log.Contains("RMS INFO :", MSG_COMMENT));
    EXPECT_TRUE(log.Contains("    Current Profile Idx : 0"));
    // The index comes from the store, which still says 0, but with no profile in the store the
    // line with the name is left out.
    EXPECT_FALSE(log.Contains("    Current Profile     : "));
    EXPECT_TRUE(log.Contains("    Game Difficulty     : 0"));
    EXPECT_TRUE(log.Contains("    SubGame\t\t\t : main"));
    EXPECT_FALSE(log.Contains("Temporary keywords"));
    HOMProfileData::Instance().DeleteAll();
  }
  framework.UseRecords(false);
  ASSERT_TRUE(store.AddProfile("Ann", "english", ""));
  HOMProfileData::Instance().GetCurrent()->SetCurrentRoom("hall", false);
  AsFake(HOMProfileData::Instance().GetCurrent()->GetInventory())->value = 42;
  // A name without a level gets level 1. The dump lists keywords by name and not in the order they
  // were set, so Alpha comes before zeta.
  store.SetKeywordsWithFlags("zeta[2],Alpha", HOMGameRMS::kKeywordTemporary, nullptr);
  store.SetKeywordsWithFlags("bound", HOMGameRMS::kKeywordTemporary, AsRoom(room));
  // This owner is not in visibleOwners, so its keyword is marked (Tag-), while the one bound to
  // room gets (Tag+) and those without an owner get no mark.
  store.SetKeywordsWithFlags("gone", HOMGameRMS::kKeywordTemporary, AsRoom(framework));
  Calls().clear();
  LogCapture log;
  store.DumpInfo();
  std::vector<std::string> lines;
  // Cuts off the log's prefix up to "> "; the comparison below also drops the "[MSG" ending, which
  // leaves the text itself.
  for (const auto& l : log.Lines()) lines.push_back(l.text.substr(l.text.find("> ") + 2));
  const std::vector<std::string> expected = {"RMS INFO :",
                                             "----------",
                                             "    Current Profile Idx : 0",
                                             "    Current Profile     : Ann",
                                             "    Game Difficulty     : 0",
                                             "    SubGame\t\t\t : main",
                                             "    Current Room        : hall",
                                             "    Prev Room           : ",
                                             "    Inventory Items     : ",
                                             "    Temporary keywords     : ",
                                             "        1) Alpha[1] ",
                                             "        2) bound[1] (Tag+)",
                                             "        3) gone[1] (Tag-)",
                                             "        4) zeta[2] "};
  ASSERT_GE(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i].substr(0, lines[i].find("  [MSG")), expected[i]);
  EXPECT_TRUE(log.Contains("START LOGGING KEYWORDS")) << "the keyword store's own dump follows";
  EXPECT_EQ(Calls(), (std::vector<std::string>{"dump inventory 42", "achievements dump"}));
}

// ------------------------------------------------------------ damaged saves

// The last good save survives a global block that cannot be read: the store
// resets as it must, after both the file and its backup, which the same
// readers refuse, were set aside as numbered copies that later saves leave
// alone.
TEST_F(StoreTest, AnUnreadableGlobalBlockResetsTheStoreAndKeepsTheFiles) {
  TempDir dir;
  {
    TestStore store(dir.Path());
    store.Load();
    Fill(store, 1);
    ASSERT_TRUE(store.Save());
    // The second save holds marker 2 and turns the first, with marker 1, into the backup, so the
    // two files can be told apart.
    Zero();
    Fill(store, 2, false);
    ASSERT_TRUE(store.Save());
  }
  const std::string newest = TempDir::Read(dir / "pz2.rms");
  const std::string backup = TempDir::Read(dir / "pz2.rms_");
  ASSERT_NE(newest, backup);

  // The numbered copies in the folder, in the order of their numbers.
  const auto copies = [&] {
    std::vector<std::pair<int, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      const std::string name = entry.path().filename().string();
      // The backup's own name, "pz2.rms_", is exactly 8 characters, so only names with a number
      // after it pass. The number is compared as an integer, which puts copy 10 after copy 2.
      if (name.rfind("pz2.rms_", 0) == 0 && name.size() > 8)
        found.emplace_back(std::stoi(name.substr(8)), TempDir::Read(entry.path().string()));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> contents;
    for (auto& f : found) contents.push_back(f.second);
    return contents;
  };

  // The reader refuses the block in either file, so going to the backup fails in the same way and
  // the store has to reset.
  framework.minigames.failLoad = true;
  LogCapture log;
  TestStore store(dir.Path());
  EXPECT_FALSE(store.Load());
  EXPECT_TRUE(log.Contains("Error loading Minigame Data!", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Restoring savegame from backup failed", MSG_ERROR));
  EXPECT_TRUE(store.LoadFailed());
  EXPECT_EQ(store.GetProfileCount(), 0);
  EXPECT_EQ(HOMProfileData::Instance().GetCount(), 0);
  EXPECT_EQ(store.GetKeywordLevel("world"), 0);
  EXPECT_TRUE(log.Contains("is kept as", MSG_WARNING));
  // Newest first, then the backup. The comparison is made inside EXPECT_TRUE, so a failure does
  // not print the binary contents.
  EXPECT_TRUE(copies() == (std::vector<std::string>{newest, backup}));
  ASSERT_TRUE(store.Save());
  // One save makes the current file the backup and the next replaces that backup, so after two
  // saves neither of the original files would exist under its usual name.
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(copies() == (std::vector<std::string>{newest, backup})) << "saves never rotate them away";

  // Once the readers take the data again, a kept copy loads as it was.
  framework.minigames.failLoad = false;
  Zero();
  {
    TestStore again(dir.Path());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetProfileCount(), 0) << "the reset store was saved";
  }
  std::filesystem::path newestCopy;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    if (entry.path().filename().string().size() > 8 && TempDir::Read(entry.path().string()) == newest)
      newestCopy = entry.path();
  ASSERT_FALSE(newestCopy.empty());
  // Puts the kept copy in place of the reset store's file, as a player could do by hand. Marker 2
  // then shows that it is the newest save.
  std::filesystem::rename(newestCopy, dir / "pz2.rms");
  Zero();
  TestStore restored(dir.Path());
  ASSERT_TRUE(restored.Load());
  ExpectFilled(restored, 2);
}

// Truncated at every block boundary of the framework's part, with the
// checksum made right: the store loads the newest data that is whole, the
// backup's, or resets with a log line.
TEST_F(StoreTest, TruncatedAtEveryRecordBoundary) {
  for (const bool chunked : {true, false}) {
    SCOPED_TRACE(chunked ? "chunked" : "legacy");
    TempDir dir;
    std::vector<uint32_t> boundaries;
    {
      TestStore store(dir.Path(), chunked);
      store.Load();
      Fill(store, 1);
      ASSERT_TRUE(store.Save());
      Zero();
      // The offsets noted during the first save are dropped, because the file cut below is the one
      // from the second.
      for (FakeBlock* b : framework.blocks) b->written.clear();
      store.profileStarts.clear();
      Fill(store, 2, false);
      ASSERT_TRUE(store.Save());
      boundaries = store.profileStarts;
      boundaries.push_back(store.globalStart);
      for (FakeBlock* b : framework.blocks)
        for (uint32_t at : b->written) {
          // Three cuts for each block: at its first byte, 8 bytes into it, and 8 bytes before it,
          // where the chunk head starts if it has one.
          boundaries.push_back(at);
          boundaries.push_back(at + 8);
          if (at >= 8) boundaries.push_back(at - 8);  // the chunk head before a chunked block
        }
    }
    const std::string newest = TempDir::Read(dir / "pz2.rms");
    const std::string backup = TempDir::Read(dir / "pz2.rms_");
    const size_t checksumAt = chunked ? 20 : 12;
    for (uint32_t cut : boundaries) {
      // Cuts that fall in the file header, up to the end of its 4-byte checksum, are left out, as
      // are those that would remove nothing.
      if (cut <= checksumAt + 4 || cut >= newest.size()) continue;
      SCOPED_TRACE(cut);
      std::string damaged = newest.substr(0, cut);
      // With a matching checksum the file passes the outer test, so it is the block readers that
      // meet the early end.
      hom_testing::FixChecksum(damaged, checksumAt);
      dir.Write("pz2.rms", damaged);
      // Both files are written anew for each cut, since the load before may have replaced or moved
      // them.
      dir.Write("pz2.rms_", backup);
      Zero();
      LogCapture log;
      TestStore store(dir.Path(), chunked);
      store.Load();
      // The keyword shows which data was loaded: 2 is the newest file, 1 the backup and 0 a reset
      // store.
      const int32_t world = store.GetKeywordLevel("world");
      // Empty text matches any line, so this asks whether something was logged at that level at
      // all.
      const bool errorLogged = log.Contains("", MSG_ERROR) || log.Contains("", MSG_WARNING);
      if (store.GetProfileCount() == 0) {
        EXPECT_TRUE(errorLogged) << "a reset is logged";
      } else if (world == 1) {
        EXPECT_TRUE(log.Contains("Savegame successfully restored from backup"));
      } else {
        EXPECT_EQ(world, 2);
        EXPECT_EQ(store.GetProfileNameAt(0), "Ann");
      }
    }
  }
}

TEST_F(StoreTest, AbsurdCountsAndFieldsWithoutTheirZeroByte) {
  TempDir dir;
  {
    TestStore store(dir.Path());
    store.Load();
    Fill(store, 1);
    ASSERT_TRUE(store.Save());
    Zero();
    Fill(store, 2, false);
    ASSERT_TRUE(store.Save());
  }
  const std::string newest = TempDir::Read(dir / "pz2.rms");
  const std::string backup = TempDir::Read(dir / "pz2.rms_");
  // The first profile's framework record starts after its slot and chunk
  // block; find it by its magic.
  const size_t record = newest.find(std::string("\x03RPH", 4));
  // The four bytes searched for are the record's magic 0x48505203 in little-endian order: 03, then
  // R, P and H.
  ASSERT_NE(record, std::string::npos);
  struct Case {
    const char* name;
    size_t at;
    std::string bytes;
    int profiles;  // the profiles loaded
    const char* log;
  };
  // Offsets from the magic: the name at 4, the sub-game count at 4 + 250 = 254, the sub-game chunk
  // at 258, its length at 262 and its first field at 266. A wrong count or length costs that one
  // profile; a name that fills its field costs none, as reading stops at the field's end.
  const Case cases[] = {
      {"absurd sub-game count", record + 254, U32(0x7FFFFFFF), 1, "claims 2147483647 sub-games"},
      {"name without its zero byte", record + 4, std::string(250, 'N'), 2, nullptr},
      {"sub-game name without its zero byte", record + 4 + 250 + 4 + 8, std::string(250, 'S'), 2, nullptr},
      {"absurd chunk length of a sub-game", record + 262, U32(0xFFFFFFF0), 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = newest;
    damaged.replace(c.at, c.bytes.size(), c.bytes);
    // The checksum is made right again, so the damage reaches the readers of the profile instead
    // of being turned away with the whole file.
    hom_testing::FixChecksum(damaged, 20);
    dir.Write("pz2.rms", damaged);
    dir.Write("pz2.rms_", backup);
    Zero();
    LogCapture log;
    TestStore store(dir.Path());
    store.Load();
    EXPECT_EQ(store.GetProfileCount(), c.profiles);
    EXPECT_EQ(HOMProfileData::Instance().GetCount(), c.profiles) << "the framework's list follows the store's";
    // Level 2 is the newest file's value, so the damage stayed within one profile and the backup,
    // which has 1, was not used.
    EXPECT_EQ(store.GetKeywordLevel("world"), 2);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log, MSG_ERROR));
    }
  }
}

}  // namespace
