#include "res/game_rms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <zlib.h>

#include "base/hash.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/utf.h"
#include "res/game_rms_test_util.h"

using testing_util::CounterChunk;
using testing_util::FixChecksum;
using testing_util::GetU32;
using testing_util::LogCapture;
using testing_util::PlacesChunk;
using testing_util::PutU32;
using testing_util::TempDir;
using testing_util::TestStore;
using testing_util::U32;

namespace {

constexpr uint32_t kCounterId = util::HashNoCase("Counter");
constexpr uint32_t kPlacesId = util::HashNoCase("Places");

void RegisterKinds(TestStore& s) {
  s.RegisterChunk(new CounterChunk(kCounterId));
  s.RegisterChunk(new PlacesChunk);
}

// Fills a loaded store with settings, seven profiles and data of every kind,
// each text carrying the marker so that two saves can be told apart.
void Fill(TestStore& s, const std::string& marker) {
  s.SetLanguage("french");
  s.SetHintsOn(true);
  s.SetUseSystemCursor(true);
  s.SetFullscreen(false);
  s.SetNotificationsOn(false);
  s.SetSoundVolume(12.5f);
  s.SetMusicVolume(42.0f);
  s.SetVoiceVolume(99.0f);
  s.keywords.SetValue("door_" + marker, false, 1, false);
  s.keywords.SetValue("coins", false, 7, false);
  if (auto* c = static_cast<CounterChunk*>(s.FindChunk(kCounterId))) c->global = 1234;
  auto* places = static_cast<PlacesChunk*>(s.FindChunk(kPlacesId));
  if (places) places->globalNote = "note " + marker;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(s.AddProfile(marker + "_" + std::to_string(i), "english", "loc" + std::to_string(i)));
    s.SetProfileValue(i * 100, i + 1);
    s.keywords.SetValue("level", true, i * 2, false);
    s.keywords.SetValue("keep", true, 1, false);
    s.keywords.LocalSlot(i).Find("keep")->flags = 1;
    const std::string data[2] = {"page" + std::to_string(i), "x"};
    s.strings.SetString("guide", "open", marker + std::to_string(i), data);
    if (auto* c = static_cast<CounterChunk*>(s.FindChunk(kCounterId))) c->perProfile[i] = 100u + i;
    if (places) {
      places->room[i] = marker + " room " + std::to_string(i);
      places->visits[i] = i * 3;
    }
  }
  s.SelectProfile(3);
}

void ExpectFilled(TestStore& s, const std::string& marker) {
  EXPECT_EQ(s.GetLanguage(), "french");
  EXPECT_TRUE(s.HintsOn());
  EXPECT_TRUE(s.UseSystemCursor());
  EXPECT_FALSE(s.IsFullscreen());
  EXPECT_FALSE(s.NotificationsOn());
  EXPECT_EQ(s.GetSoundVolume(), 12.5f);
  EXPECT_EQ(s.GetMusicVolume(), 42.0f);
  EXPECT_EQ(s.GetVoiceVolume(), 99.0f);
  ASSERT_EQ(s.GetProfileCount(), 7);
  EXPECT_EQ(s.GetCurrentIndex(), 3);
  EXPECT_EQ(s.keywords.GetValue("door_" + marker, false, true), 1);
  EXPECT_EQ(s.keywords.GetValue("coins", false, true), 7);
  if (auto* c = static_cast<CounterChunk*>(s.FindChunk(kCounterId))) {
    EXPECT_EQ(c->global, 1234u);
  }
  auto* places = static_cast<PlacesChunk*>(s.FindChunk(kPlacesId));
  if (places) {
    EXPECT_EQ(places->globalNote, "note " + marker);
  }
  for (int i = 0; i < 7; ++i) {
    s.SelectProfile(i);
    EXPECT_EQ(s.GetProfileName(), marker + "_" + std::to_string(i));
    EXPECT_EQ(std::string(s.GetSlot(i).language), "english");
    EXPECT_EQ(std::string(s.GetSlot(i).text), "loc" + std::to_string(i));
    EXPECT_EQ(s.GetProfileValue(i * 100), i + 1);
    EXPECT_EQ(s.GetSlot(i).records[1999][2], 0u) << "a new profile's slot is zeroed";
    EXPECT_TRUE(s.keywords.Test("level", i * 2, true, false));
    EXPECT_FALSE(s.keywords.Test("level", i * 2 + 1, true, false));
    EXPECT_EQ(s.keywords.LocalSlot(i).Find("keep")->flags, 1);
    std::string value, data[3];
    int count = 3;
    ASSERT_TRUE(s.strings.GetString("guide", "open", value, data, &count, 2));
    EXPECT_EQ(value, marker + std::to_string(i));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(data[0], "page" + std::to_string(i));
    // The flat form has no per-profile chunks.
    auto* c = static_cast<CounterChunk*>(s.FindChunk(kCounterId));
    if (c && !s.IsLegacyFile()) {
      EXPECT_EQ(c->perProfile[i], 100u + i);
    }
    if (places && !s.IsLegacyFile()) {
      EXPECT_EQ(places->room[i], marker + " room " + std::to_string(i));
      EXPECT_EQ(places->visits[i], i * 3);
    }
  }
  s.SelectProfile(3);
}

// The marker of the profiles the store holds, "" for a store of defaults.
std::string Marker(TestStore& s) {
  const std::string name = s.GetProfileNameAt(0);
  return name.substr(0, name.find('_'));
}

std::string Read(const std::string& path) { return TempDir::Read(path); }
bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The numbered copies of the save in the folder, in the order of their
// numbers.
std::vector<std::string> NumberedCopies(const TempDir& dir) {
  std::vector<std::pair<int, std::string>> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("pz2.rms_", 0) != 0 || name.size() == 8) continue;
    found.emplace_back(std::stoi(name.substr(8)), entry.path().string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> paths;
  for (auto& f : found) paths.push_back(f.second);
  return paths;
}

// Writes a save with the marker through a store of the given form.
void WriteSave(const TempDir& dir, const std::string& marker, bool chunked = true) {
  TestStore s(dir.Path(), chunked);
  RegisterKinds(s);
  s.Load();
  s.Reset();
  Fill(s, marker);
  ASSERT_TRUE(s.Save());
}

class RecordStoreTest : public ::testing::TestWithParam<bool> {};

TEST_P(RecordStoreTest, RoundTripOfEveryKindOfData) {
  const bool chunked = GetParam();
  TempDir dir;
  WriteSave(dir, "alpha", chunked);
  TestStore s(dir.Path(), chunked);
  RegisterKinds(s);
  ASSERT_TRUE(s.Load());
  EXPECT_FALSE(s.LoadFailed());
  EXPECT_EQ(s.IsLegacyFile(), !chunked);
  ExpectFilled(s, "alpha");
  EXPECT_TRUE(s.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Forms, RecordStoreTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chunked" : "Flat"; });

TEST(RecordStore, MissingFileWritesAFreshChunkedFileAtOnce) {
  TempDir dir;
  LogCapture log;
  TestStore s(dir.Path());
  EXPECT_FALSE(s.Load());
  EXPECT_TRUE(s.LoadFailed());
  EXPECT_TRUE(s.IsLoaded());
  EXPECT_FALSE(s.IsLegacyFile());
  EXPECT_TRUE(s.messages.empty());
  EXPECT_FALSE(log.Contains("Cannot find backup file"));
  const std::string bytes = Read(dir / "pz2.rms");
  ASSERT_GE(bytes.size(), 316u);
  EXPECT_EQ(bytes.substr(8, 4), "FSKQ");
  // A fresh store: full screen and notifications on, system cursor and hints off.
  EXPECT_TRUE(s.IsFullscreen());
  EXPECT_TRUE(s.NotificationsOn());
  EXPECT_FALSE(s.UseSystemCursor());
  EXPECT_FALSE(s.HintsOn());
  EXPECT_EQ(s.GetProfileCount(), 0);
  EXPECT_EQ(s.GetCurrentProfile(), nullptr);
}

// The chunked file, byte by byte where its layout fixes the offsets.
TEST(RecordStore, ChunkedFileLayout) {
  TempDir dir;
  TestStore s(dir.Path());
  s.Load();
  s.SetLanguage("german");
  s.SetSoundVolume(10.0f);
  s.SetMusicVolume(20.0f);
  s.SetVoiceVolume(30.0f);
  ASSERT_TRUE(s.AddProfile("Anna", "english", "LOC"));
  s.SetProfileValue(5, -2);
  ASSERT_TRUE(s.Save());
  const std::string f = Read(dir / "pz2.rms");

  EXPECT_EQ(GetU32(f, 0), 308u);
  EXPECT_EQ(GetU32(f, 4), 40772u);
  const size_t h = 8;  // the header
  EXPECT_EQ(f.substr(h + 0, 4), "FSKQ");
  EXPECT_EQ(GetU32(f, h + 4), 136u);
  EXPECT_EQ(GetU32(f, h + 8), 0u);
  EXPECT_EQ(GetU32(f, h + 16), 0x0Au);
  float v = 0;
  std::memcpy(&v, f.data() + h + 36, 4);
  EXPECT_EQ(v, 10.0f);
  std::memcpy(&v, f.data() + h + 40, 4);
  EXPECT_EQ(v, 20.0f);
  std::memcpy(&v, f.data() + h + 44, 4);
  EXPECT_EQ(v, 30.0f);
  EXPECT_EQ(f.substr(h + 48, 7), std::string("german\0", 7));
  EXPECT_EQ(GetU32(f, h + 300), 1u);
  EXPECT_EQ(GetU32(f, h + 304), 0u);

  // The profile chunk: 'CHNK', its length, then the slot.
  const size_t c = 316;
  EXPECT_EQ(f.substr(c, 4), "KNHC");
  const uint32_t chunkLength = GetU32(f, c + 4);
  const size_t slot = c + 8;
  EXPECT_EQ(f.substr(slot, 5), std::string("Anna\0", 5));
  EXPECT_EQ(f.substr(slot + 250, 8), std::string("english\0", 8));
  EXPECT_EQ(f.substr(slot + 500, 4), std::string("LOC\0", 4));
  EXPECT_EQ(GetU32(f, slot + 24752 + 5 * 4), static_cast<uint32_t>(-2));
  EXPECT_EQ(GetU32(f, slot + 40752), 0u);
  // Then the profile's chunk block: an empty 'QKSC' block of 16 bytes.
  const size_t block = slot + 40772;
  EXPECT_EQ(f.substr(block, 4), "KNHC");
  EXPECT_EQ(GetU32(f, block + 4), 16u);
  EXPECT_EQ(f.substr(block + 8, 4), "CSKQ");
  EXPECT_EQ(GetU32(f, block + 12), 0u);
  // The keyword and string blocks of the profile follow and end the chunk.
  const size_t kw = block + 16;
  EXPECT_EQ(GetU32(f, kw), 0x6B776401u);
  EXPECT_EQ(f.substr(kw + 1, 3), "dwk");
  EXPECT_EQ(c + chunkLength, kw + 4 + 4 + 4 + 4 + 4 + 4) << "keywords (tag, 0, end), strings (tag, 0, end)";
  // The global block after the profiles.
  const size_t global = c + chunkLength;
  EXPECT_EQ(f.substr(global, 4), "KNHC");
  EXPECT_EQ(f.substr(global + 8, 4), "CSKQ");

  // The checksum is the hash of the file with the 4 bytes at offset 20 zeroed.
  std::string zeroed = f;
  PutU32(zeroed, 20, 0);
  EXPECT_EQ(GetU32(f, 20), util::HashBytes(zeroed.data(), static_cast<uint32_t>(zeroed.size())));
}

TEST(RecordStore, FlatFileLayout) {
  TempDir dir;
  TestStore s(dir.Path(), false);
  s.Load();
  ASSERT_TRUE(s.AddProfile("Bo", "english", ""));
  ASSERT_TRUE(s.Save());
  const std::string f = Read(dir / "pz2.rms");
  EXPECT_EQ(f.substr(0, 4), "tofd");
  EXPECT_EQ(GetU32(f, 4), 135u);
  EXPECT_EQ(GetU32(f, 16), 0x0Au);
  EXPECT_EQ(GetU32(f, 300), 1u);
  // All 7 slots follow the header whatever the count.
  EXPECT_EQ(f.substr(308, 3), std::string("Bo\0", 3));
  EXPECT_EQ(GetU32(f, 308 + 40772 + 752 + 8), 10000u) << "an unused slot keeps its reset record table";
  const size_t global = 308 + 7 * 40772;
  EXPECT_EQ(f.substr(global, 4), "KNHC");
  EXPECT_EQ(f.substr(global + 8, 4), "CSKQ");
  std::string zeroed = f;
  PutU32(zeroed, 12, 0);
  EXPECT_EQ(GetU32(f, 12), util::HashBytes(zeroed.data(), static_cast<uint32_t>(zeroed.size())));
}

// A flat-form file made from the layout alone, not by the store.
TEST(RecordStore, ReadsAHandBuiltFlatFile) {
  TempDir dir;
  std::string f(308 + 7 * 40772, '\0');
  std::memcpy(f.data(), "tofd", 4);
  PutU32(f, 4, 135);
  PutU32(f, 16, 0x04);  // hints only
  std::memcpy(f.data() + 48, "italian", 7);
  PutU32(f, 300, 2);
  PutU32(f, 304, 5);  // out of range: the last profile becomes current
  std::memcpy(f.data() + 308, "Ann", 3);
  std::memcpy(f.data() + 308 + 40772, "Ben", 3);
  PutU32(f, 308 + 40772 + 24752, 77);
  // Keyword block of version 0 (no flag bytes): one global keyword, 7 empty slots.
  std::string kw = U32(0x6B776400) + U32(1) + std::string("door") + std::string(246, '\0') + U32(3) + U32(7);
  for (int i = 0; i < 7; ++i) kw += U32(0);
  kw += U32(0x075DB389);
  f += kw;
  FixChecksum(f, 12);
  dir.Write("pz2.rms", f);

  TestStore s(dir.Path());
  ASSERT_TRUE(s.Load());
  EXPECT_TRUE(s.IsLegacyFile());
  EXPECT_EQ(s.GetLanguage(), "italian");
  EXPECT_TRUE(s.HintsOn());
  EXPECT_FALSE(s.IsFullscreen());
  EXPECT_EQ(s.GetProfileCount(), 2);
  EXPECT_EQ(s.GetProfileName(), "Ben");
  EXPECT_EQ(s.GetProfileValue(0), 77);
  EXPECT_EQ(s.keywords.GetValue("door", false, true), 3);

  // The first save keeps the flat file as ".old" and writes the chunked form;
  // the next keeps the previous file as the backup.
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(Read(dir / "pz2.old"), f);
  EXPECT_EQ(Read(dir / "pz2.rms").substr(8, 4), "FSKQ");
  EXPECT_FALSE(s.IsLegacyFile());
  EXPECT_FALSE(Exists(dir / "pz2.rms_"));
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(Read(dir / "pz2.rms_").substr(8, 4), "FSKQ");
}

// The chunked form's own limits: header versions, too many profiles, slot sizes.
std::string ChunkedFile(int32_t count, uint32_t slotSize, int profiles, uint32_t version = 136, char fill = 0) {
  std::string f = U32(308) + U32(slotSize);
  std::string header(308, '\0');
  std::memcpy(header.data(), "FSKQ", 4);
  PutU32(header, 4, version);
  PutU32(header, 16, 0x0A);
  PutU32(header, 300, static_cast<uint32_t>(count));
  f += header;
  for (int p = 0; p < profiles; ++p) {
    std::string slot(slotSize, fill);
    const std::string name = "P" + std::to_string(p);
    std::memcpy(slot.data(), name.data(), name.size() + 1);
    if (slotSize > 24752) PutU32(slot, 24752, 1000u + p);
    if (slotSize >= 40772) PutU32(slot, 40000, 0xABCD);  // inside the words at 36752
    f += "KNHC" + U32(8 + slotSize) + slot;
  }
  f += "KNHC" + U32(16) + "CSKQ" + U32(0);  // the global block
  FixChecksum(f, 20);
  return f;
}

TEST(RecordStore, TooManyProfilesKeepsSeven) {
  TempDir dir;
  dir.Write("pz2.rms", ChunkedFile(9, 40772, 9));
  LogCapture log;
  TestStore s(dir.Path());
  s.frameworkData = false;
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(s.GetProfileCount(), 7);
  EXPECT_EQ(s.GetProfileNameAt(6), "P6");
  EXPECT_TRUE(log.Contains("Too many profiles to load (7 vs 7); discarding extra profile!!", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Too many profiles to load (8 vs 7); discarding extra profile!!", MSG_ERROR));
}

TEST(RecordStore, StoredSlotSizeSmallerOrLarger) {
  TempDir dir;
  {
    dir.Write("pz2.rms", ChunkedFile(2, 40000, 2, 136, 0x11));
    TestStore s(dir.Path());
    s.frameworkData = false;
    ASSERT_TRUE(s.Load());
    ASSERT_EQ(s.GetProfileCount(), 2);
    EXPECT_EQ(s.GetProfileNameAt(1), "P1");
    EXPECT_EQ(s.GetSlot(1).values[0], 1001);
    EXPECT_EQ(s.GetSlot(1).words[(40000 - 36752) / 4 - 1], 0x11111111u);
    EXPECT_EQ(s.GetSlot(1).words[(40000 - 36752) / 4], 0u) << "bytes past 40000 keep their reset values";
    EXPECT_EQ(s.GetSlot(1).flags, 0u);
  }
  {
    dir.Write("pz2.rms", ChunkedFile(2, 41000, 2));
    TestStore s(dir.Path());
    s.frameworkData = false;
    ASSERT_TRUE(s.Load());
    ASSERT_EQ(s.GetProfileCount(), 2);
    EXPECT_EQ(s.GetProfileNameAt(1), "P1") << "228 bytes were skipped after the first profile";
    EXPECT_EQ(s.GetSlot(1).words[(40000 - 36752) / 4], 0xABCDu);
  }
}

TEST(RecordStore, WrongHeaderVersionIsRefusedWithError5) {
  for (uint32_t version : {135u, 137u}) {
    TempDir dir;
    dir.Write("pz2.rms", ChunkedFile(1, 40772, 1, version));
    LogCapture log;
    TestStore s(dir.Path());
    s.frameworkData = false;
    EXPECT_FALSE(s.Load());
    EXPECT_TRUE(s.HasError(5));
    EXPECT_TRUE(s.LoadFailed());
    EXPECT_EQ(s.GetProfileCount(), 0);
    EXPECT_TRUE(log.Contains("Cannot find backup file"));
  }
}

// Files whose checksum holds but whose content cannot be read: each is refused
// with its error code, the store keeps defaults in memory, and the unreadable
// file, the only copy there is, is kept aside by the next save.
TEST(RecordStore, ReadableFileWithUnusableContent) {
  std::string flat(308 + 7 * 40772, '\0');
  std::memcpy(flat.data(), "tofd", 4);
  PutU32(flat, 4, 135);
  struct Case {
    const char* name;
    std::string file;
    uint32_t checksumAt;
    bool chunkedStore;
    int error;
  };
  const Case cases[] = {
      {"flat header of another version", [&] {
         std::string f = flat;
         PutU32(f, 4, 136);
         return f;
       }(), 12, true, 5},
      {"flat file cut inside its header", flat.substr(0, 200), 12, true, 9},
      {"flat file cut inside its slots", flat.substr(0, 308 + 40772), 12, true, 5},
      {"chunked file cut inside its header", ChunkedFile(0, 40772, 0).substr(0, 100), 20, true, 9},
      {"chunked file in a store of the flat form", ChunkedFile(0, 40772, 0), 20, false, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string f = c.file;
    FixChecksum(f, c.checksumAt);
    dir.Write("pz2.rms", f);
    TestStore s(dir.Path(), c.chunkedStore);
    s.frameworkData = false;
    EXPECT_FALSE(s.Load());
    EXPECT_TRUE(s.HasError(c.error));
    EXPECT_TRUE(s.LoadFailed());
    EXPECT_EQ(s.GetProfileCount(), 0);
    // The unreadable file is set aside before anything can replace it; the
    // defaults stay in memory until the next save, which leaves it alone.
    EXPECT_FALSE(Exists(dir / "pz2.rms"));
    std::vector<std::string> kept = NumberedCopies(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Read(kept[0]) == f);
    ASSERT_TRUE(s.Save());
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(NumberedCopies(dir), kept);
    EXPECT_TRUE(Read(kept[0]) == f);
  }
}

TEST(RecordStore, ProfileThatFailsIsSkippedAndTheRestCloseUp) {
  TempDir dir;
  std::string f = ChunkedFile(3, 40772, 3);
  // Profile 1's chunk block claims an inner chunk that runs on without the
  // chunk tag: its block fails, so the profile is skipped.
  const size_t second = 316 + (8 + 40772);
  std::string bad = "KNHC" + U32(8 + 40772 + 24) + std::string(40772, 'x') + "KNHC" + U32(24) + "CSKQ" + U32(0) + "junkjunk";
  f.replace(second, 8 + 40772, bad);
  FixChecksum(f, 20);
  dir.Write("pz2.rms", f);
  LogCapture log;
  TestStore s(dir.Path());
  s.frameworkData = false;
  ASSERT_TRUE(s.Load());
  EXPECT_TRUE(log.Contains("Skipping profile 1 because it failed to load!!", MSG_WARNING));
  ASSERT_EQ(s.GetProfileCount(), 2);
  EXPECT_EQ(s.GetProfileNameAt(0), "P0");
  EXPECT_EQ(s.GetProfileNameAt(1), "P2");
}

TEST(RecordStore, ContainerRoundTripAndAppendedByte) {
  struct PackingStore : TestStore {
    using TestStore::TestStore;
    bool WriteContainer() override { return true; }
  };
  TempDir dir;
  {
    PackingStore s(dir.Path());
    s.Load();
    ASSERT_TRUE(s.AddProfile("Zed", "english", ""));
    ASSERT_TRUE(s.Save());
  }
  std::string f = Read(dir / "pz2.rms");
  ASSERT_EQ(f.substr(0, 4), "FCKQ");
  EXPECT_EQ(f.substr(f.size() - 4), "ECKQ");
  EXPECT_EQ(GetU32(f, 24) + 36, f.size());
  {
    TestStore s(dir.Path());
    ASSERT_TRUE(s.Load());
    EXPECT_EQ(s.GetProfileNameAt(0), "Zed");
  }
  std::filesystem::remove(dir / "pz2.rms_");
  dir.Write("pz2.rms", f + "!");
  LogCapture log;
  TestStore s(dir.Path());
  EXPECT_FALSE(s.Load());
  EXPECT_TRUE(log.Contains("Unexpected compressed file size!!"));
  EXPECT_EQ(s.GetProfileCount(), 0);
  EXPECT_EQ(Read(dir / "pz2.rms").substr(8, 4), "FSKQ") << "counted as unreadable: recreated";
}

TEST(RecordStore, ContainerClaimingAnAbsurdSizeIsRefused) {
  TempDir dir;
  const std::string payload = "x";
  uLongf packedLength = compressBound(1);
  std::string packed(packedLength, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(payload.data()), 1);
  packed.resize(packedLength);
  std::string f = "FCKQ" + U32(util::HashBytes(packed.data(), static_cast<uint32_t>(packed.size()))) + U32(0) +
                  std::string(12, '\0') + U32(static_cast<uint32_t>(packed.size())) + U32(0xFFFFFFF0u) + packed + "ECKQ";
  dir.Write("pz2.rms", f);
  LogCapture log;
  TestStore s(dir.Path());
  EXPECT_FALSE(s.Load());
  EXPECT_TRUE(log.Contains("Failed to uncompress data!!"));
}

// ---------------------------------------------------------- damaged saves

// Every case starts from two good saves: "old" (now the backup) and "new"
// (the main file), and then damages or rearranges the files.
struct DamageCase {
  const char* name;
  std::function<void(const TempDir&)> damage;
  const char* expected;  // the marker loaded: "new", "old" or "" for defaults
  const char* logLine;   // a line the load must log, or null
  bool recoveredMessage;  // the recovered corrupt-save message was shown
  int profiles = 7;       // the profiles loaded
  // Damaged files set aside as numbered copies: the main file, then the
  // backup, each as it was after the damage.
  int setAside = 0;
};

void FlipByte(const std::string& path, size_t offset) {
  std::string f = Read(path);
  f[offset] = static_cast<char>(f[offset] ^ 0x5A);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << f;
}

void Truncate(const std::string& path, size_t size) { std::filesystem::resize_file(path, size); }

// Replaces the main file by the compressed container of its bytes, after the
// change given: a damaged container counts as unreadable, and the backup must
// then be loaded rather than replaced by a fresh file.
void PackMain(const TempDir& d, const std::function<void(std::string& head, std::string& packed)>& damage) {
  const std::string plain = Read(d / "pz2.rms");
  uLongf length = compressBound(static_cast<uLong>(plain.size()));
  std::string packed(length, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(plain.data()),
           static_cast<uLong>(plain.size()));
  packed.resize(length);
  std::string head = "FCKQ" + U32(util::HashBytes(packed.data(), static_cast<uint32_t>(packed.size()))) + U32(0) +
                     std::string(12, '\0') + U32(static_cast<uint32_t>(packed.size())) +
                     U32(static_cast<uint32_t>(plain.size()));
  damage(head, packed);
  d.Write("pz2.rms", head + packed + "ECKQ");
}

// The hash of the compressed bytes, after they were changed.
void RehashPacked(std::string& head, const std::string& packed) {
  PutU32(head, 4, util::HashBytes(packed.data(), static_cast<uint32_t>(packed.size())));
}

const DamageCase kDamageCases[] = {
    {"Truncated", [](const TempDir& d) { Truncate(d / "pz2.rms", 50000); }, "old",
     "Savegame successfully restored from backup", true, 7, 1},
    {"TruncatedToFewBytes", [](const TempDir& d) { Truncate(d / "pz2.rms", 10); }, "old",
     "Savegame successfully restored from backup", true, 7, 1},
    {"EmptyFile", [](const TempDir& d) { Truncate(d / "pz2.rms", 0); }, "old",
     "Savegame successfully restored from backup", true, 7, 1},
    {"OneByteFlipped", [](const TempDir& d) { FlipByte(d / "pz2.rms", 30000); }, "old",
     "Invalid CRC32! Trying to restore from backup", true, 7, 1},
    {"WrongMagic", [](const TempDir& d) { FlipByte(d / "pz2.rms", 8); }, "old",
     "Invalid CRC32! Trying to restore from backup", true, 7, 1},
    {"WrongChecksum", [](const TempDir& d) { FlipByte(d / "pz2.rms", 20); }, "old",
     "Savegame successfully restored from backup", true, 7, 1},
    {"AbsurdProfileCount",
     [](const TempDir& d) {
       std::string f = Read(d / "pz2.rms");
       PutU32(f, 8 + 300, 0x7FFFFFFF);
       FixChecksum(f, 20);
       d.Write("pz2.rms", f);
     },
     "old", "Savegame successfully restored from backup", true, 7, 1},
    {"AbsurdProfileKeywordCount",
     // The first profile's keyword block follows its slot and its chunk block
     // (which holds the counter chunk): only that profile is lost.
     [](const TempDir& d) {
       std::string f = Read(d / "pz2.rms");
       const size_t block = 316 + 8 + 40772;
       PutU32(f, block + GetU32(f, block + 4) + 4, 0x40000000);
       FixChecksum(f, 20);
       d.Write("pz2.rms", f);
     },
     "new", "Skipping profile 0 because it failed to load!!", false, 6},
    {"AbsurdGlobalKeywordCount",
     [](const TempDir& d) {
       std::string f = Read(d / "pz2.rms");
       PutU32(f, f.rfind(std::string("\x01dwk", 4)) + 4, 0x40000000);
       FixChecksum(f, 20);
       d.Write("pz2.rms", f);
     },
     "old", "Savegame successfully restored from backup", true, 7, 1},
    {"AbsurdChunkLength",
     // A profile chunk's length is only used to skip a profile that failed.
     [](const TempDir& d) {
       std::string f = Read(d / "pz2.rms");
       PutU32(f, 316 + 4, 0xFFFFFFF0u);
       FixChecksum(f, 20);
       d.Write("pz2.rms", f);
     },
     "new", nullptr, false},
    // A player who removed the save corrupted nothing: no message.
    {"MissingMainWithGoodBackup", [](const TempDir& d) { std::filesystem::remove(d / "pz2.rms"); }, "old",
     "The save file was missing; restored it from", false},
    {"CrashBetweenTemporaryWriteAndRename",
     // The previous file was kept as the backup, the new one is whole in the
     // temporary file, the rename into place never happened.
     [](const TempDir& d) {
       std::filesystem::rename(d / "pz2.rms", d / "pz2.tmp");
     },
     "new", "Completing an interrupted save from", false},
    {"CrashBeforeThePreviousFileWasKept",
     // The new save is whole in the temporary file; the previous file is
     // still the main file and becomes the backup now.
     [](const TempDir& d) {
       std::filesystem::rename(d / "pz2.rms", d / "pz2.tmp");
       std::filesystem::rename(d / "pz2.rms_", d / "pz2.rms");
     },
     "new", "Completing an interrupted save from", false},
    {"CrashWhileWritingTemporary",
     [](const TempDir& d) {
       const std::string f = Read(d / "pz2.rms");
       d.Write("pz2.tmp", f.substr(0, f.size() / 2));
     },
     "new", nullptr, false},
    {"CrashMidRenameWithHalfTemporary",
     [](const TempDir& d) {
       const std::string f = Read(d / "pz2.rms");
       std::filesystem::remove(d / "pz2.rms");
       d.Write("pz2.tmp", f.substr(0, f.size() / 2));
     },
     "old", "Discarding unfinished save", false},
    {"CorruptMainWithGoodTemporaryAndBackup",
     // The newest complete save is the temporary file, not the older backup.
     [](const TempDir& d) {
       std::filesystem::copy_file(d / "pz2.rms", d / "pz2.tmp");
       FlipByte(d / "pz2.rms", 400);
     },
     "new", "Completing an interrupted save from", false, 7, 1},
    {"CorruptMainAndNoBackup",
     [](const TempDir& d) {
       FlipByte(d / "pz2.rms", 400);
       std::filesystem::remove(d / "pz2.rms_");
     },
     "", "Cannot find backup file", false, 7, 1},
    {"CorruptMainAndCorruptBackup",
     [](const TempDir& d) {
       FlipByte(d / "pz2.rms", 400);
       FlipByte(d / "pz2.rms_", 400);
     },
     "", "Restoring savegame from backup failed", false, 7, 2},
    {"CorruptMainCorruptBackupGoodTemporary",
     [](const TempDir& d) {
       std::filesystem::copy_file(d / "pz2.rms", d / "pz2.tmp");
       FlipByte(d / "pz2.rms", 400);
       FlipByte(d / "pz2.rms_", 400);
     },
     "new", "Completing an interrupted save from", false, 7, 1},
    {"GoodContainer", [](const TempDir& d) { PackMain(d, [](std::string&, std::string&) {}); }, "new", nullptr,
     false},
    {"ContainerShorterThanItsHead",
     [](const TempDir& d) {
       PackMain(d, [](std::string& head, std::string& packed) {
         head.resize(20);
         packed.clear();
       });
     },
     "old", "Invalid compressed file size!!", true, 7, 1},
    {"ContainerWithWrongChecksum",
     [](const TempDir& d) { PackMain(d, [](std::string& head, std::string&) { head[4] ^= 1; }); }, "old",
     "Invalid compressed file checksum!!", true, 7, 1},
    {"ContainerOfUnknownMethod",
     [](const TempDir& d) { PackMain(d, [](std::string& head, std::string&) { PutU32(head, 8, 1); }); }, "old",
     "Failed to uncompress data!!", true, 7, 1},
    {"ContainerWithBrokenStream",
     [](const TempDir& d) {
       PackMain(d, [](std::string& head, std::string& packed) {
         packed[packed.size() / 2] ^= 0x5A;
         RehashPacked(head, packed);
       });
     },
     "old", "Failed to uncompress data!!", true, 7, 1},
    {"ContainerOfZeroLength",
     [](const TempDir& d) { PackMain(d, [](std::string& head, std::string&) { PutU32(head, 28, 0); }); }, "old",
     "Savegame successfully restored from backup", true, 7, 1},
    {"ContainerWithAppendedByte",
     [](const TempDir& d) { PackMain(d, [](std::string&, std::string& packed) { packed += "!"; }); }, "old",
     "Unexpected compressed file size!!", true, 7, 1},
};

class DamagedSaveTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSaveTest, LoadsTheLastGoodDataOrResetsWithALogLine) {
  const DamageCase& c = GetParam();
  TempDir dir;
  WriteSave(dir, "old");
  WriteSave(dir, "new");
  c.damage(dir);
  std::vector<std::string> damaged;
  for (const char* name : {"pz2.rms", "pz2.rms_"})
    if (Exists(dir / name)) damaged.push_back(Read(dir / name));
  const bool hadBackup = Exists(dir / "pz2.rms_");

  LogCapture log;
  auto store = std::make_unique<TestStore>(dir.Path());
  RegisterKinds(*store);
  store->Load();
  TestStore& s = *store;
  EXPECT_EQ(Marker(s), c.expected);
  if (std::string(c.expected).empty()) {
    EXPECT_EQ(s.GetProfileCount(), 0);
    EXPECT_TRUE(s.LoadFailed());
    EXPECT_FALSE(s.messages.empty()) << "the player is told that the profile is being reset";
  } else if (c.profiles == 7) {
    ExpectFilled(s, c.expected);
    EXPECT_FALSE(s.LoadFailed());
  } else {
    EXPECT_EQ(s.GetProfileCount(), c.profiles);
  }
  if (c.logLine) {
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
  }
  // The log says what happened at its level: a backup that was there is
  // never reported missing, and a restore is a warning, not an error.
  if (hadBackup) {
    EXPECT_FALSE(log.Contains("Cannot find backup file")) << "the backup was there";
  }
  EXPECT_FALSE(log.Contains("Savegame successfully restored from backup", MSG_ERROR));
  if (c.recoveredMessage) {
    ASSERT_FALSE(s.messages.empty());
    EXPECT_TRUE(s.messages.back());
  } else if (!std::string(c.expected).empty()) {
    EXPECT_TRUE(s.messages.empty()) << "nothing was lost, so nothing is reported";
  }
  // Every damaged file is kept, byte for byte, before anything replaces it.
  const std::vector<std::string> kept = NumberedCopies(dir);
  ASSERT_EQ(kept.size(), static_cast<size_t>(c.setAside));
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(Read(kept[i]) == damaged.at(i)) << kept[i];

  // No good save is lost: what was loaded survives two more saves, and the
  // next load finds it again.
  ASSERT_TRUE(s.Save());
  ASSERT_TRUE(s.Save());
  store.reset();
  TestStore again(dir.Path());
  RegisterKinds(again);
  EXPECT_EQ(again.Load(), true);
  EXPECT_EQ(Marker(again), c.expected);
  EXPECT_FALSE(Exists(dir / "pz2.tmp"));
  EXPECT_EQ(NumberedCopies(dir), kept) << "later saves leave the kept files alone";
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedSaveTest, ::testing::ValuesIn(kDamageCases),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A save cut short before the previous file was kept: finishing it keeps the
// previous file where the save would have put it, the backup or, for a
// flat-form file first replaced by the chunked form, the ".old" companion.
TEST(RecordStore, FinishingAnInterruptedSaveKeepsThePreviousFile) {
  for (const bool flatBefore : {false, true}) {
    SCOPED_TRACE(flatBefore ? "flat before" : "chunked before");
    TempDir dir, other;
    WriteSave(dir, "old", !flatBefore);
    WriteSave(other, "new");
    std::filesystem::copy_file(other / "pz2.rms", dir / "pz2.tmp");
    const std::string previous = Read(dir / "pz2.rms");
    {
      TestStore s(dir.Path());
      RegisterKinds(s);
      ASSERT_TRUE(s.Load());
      EXPECT_EQ(Marker(s), "new");
      EXPECT_FALSE(s.IsLegacyFile());
    }
    EXPECT_FALSE(Exists(dir / "pz2.tmp"));
    EXPECT_TRUE(Read(dir / (flatBefore ? "pz2.old" : "pz2.rms_")) == previous);
  }
}

// ------------------------------------------------------------ save failures

TEST(RecordStore, TemporaryFileThatCannotBeCreatedIsError10) {
  TempDir dir;
  TestStore s(dir / "missing_folder");
  s.Load();
  EXPECT_TRUE(s.HasError(10));
  EXPECT_FALSE(s.Save());
}

TEST(RecordStore, FailedRenameIsReportedAndTheNewSaveIsFinishedOnLoad) {
  TempDir dir;
  WriteSave(dir, "old");
  {
    TestStore s(dir.Path());
    RegisterKinds(s);
    ASSERT_TRUE(s.Load());
    s.Reset();
    // The backup's name and then the save's own name are folders with
    // content, which no file can be renamed over.
    std::filesystem::remove(dir / "pz2.rms_");
    std::filesystem::create_directories(dir / "pz2.rms_/x");
    std::filesystem::rename(dir / "pz2.rms", dir / "kept.rms");
    std::filesystem::create_directories(dir / "pz2.rms/x");
    Fill(s, "new");
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(s.HasError(11));
    EXPECT_TRUE(Exists(dir / "pz2.tmp")) << "the complete new file stays";
  }
  std::filesystem::remove_all(dir / "pz2.rms");
  std::filesystem::remove_all(dir / "pz2.rms_");
  TestStore s(dir.Path());
  RegisterKinds(s);
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(Marker(s), "new");
}

// Every failed save says which file it could not write and the system's
// reason, for the player's message: a folder that is gone, a full disk (the
// temporary file is the kernel's always-full device), a file that cannot be
// renamed into place.
TEST(RecordStore, AFailedSaveNamesTheFileAndTheSystemsReason) {
  struct Case {
    const char* name;
    void (*spoil)(const std::filesystem::path& dir);
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"folder gone", [](const std::filesystem::path& dir) { std::filesystem::remove_all(dir); }, "pz2.tmp",
       "No such file or directory"},
      {"disk full",
       [](const std::filesystem::path& dir) { std::filesystem::create_symlink("/dev/full", dir / "pz2.tmp"); },
       "pz2.tmp", "No space left on device"},
      {"rename refused",
       [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir / "pz2.rms");
         std::filesystem::create_directories(dir / "pz2.rms/x");
       },
       "pz2.rms", "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path folder = dir / "saves";
    std::filesystem::create_directories(folder);
    TestStore s(folder.string());
    s.Load();
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(s.GetSaveFailure(), "");
    c.spoil(folder);
    testing_util::LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.GetSaveFailure(), (folder / c.file).string() + ": " + c.reason);
    EXPECT_TRUE(log.Contains(c.reason));
  }
}

TEST(RecordStore, SaveDoesNothingUntilLoadedAndAfterRelease) {
  TempDir dir;
  TestStore s(dir.Path());
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(Exists(dir / "pz2.rms"));
  s.Load();
  s.ReleaseChunks();
  EXPECT_FALSE(s.IsLoaded());
  std::filesystem::remove(dir / "pz2.rms");
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(Exists(dir / "pz2.rms"));
}

TEST(RecordStore, FailedSerialisationWritesNothing) {
  struct FailingStore : TestStore {
    using TestStore::TestStore;
    bool fail = false;
    bool SaveRecord(util::AbstractFile& file) override { return !fail && TestStore::SaveRecord(file); }
  };
  TempDir dir;
  FailingStore s(dir.Path());
  s.Load();
  const std::string before = Read(dir / "pz2.rms");
  s.fail = true;
  ASSERT_TRUE(s.AddProfile("Lost", "", ""));
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(s.HasError(11));
  EXPECT_EQ(Read(dir / "pz2.rms"), before);
  EXPECT_FALSE(Exists(dir / "pz2.tmp"));
}

TEST(RecordStore, FailedPackingWritesNothing) {
  // A container method this program cannot write: the packing fails and the
  // previous file stays as it is.
  struct PackingStore : TestStore {
    using TestStore::TestStore;
    bool WriteContainer() override { return true; }
    uint32_t ContainerField() override { return method; }
    uint32_t method = 0;
  };
  TempDir dir;
  PackingStore s(dir.Path());
  s.Load();
  const std::string before = Read(dir / "pz2.rms");
  ASSERT_EQ(before.substr(0, 4), "FCKQ");
  ASSERT_TRUE(s.AddProfile("Lost", "", ""));
  s.method = 1;
  LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(log.Contains("Failed to compress save file!!"));
  EXPECT_EQ(Read(dir / "pz2.rms"), before);
  EXPECT_FALSE(Exists(dir / "pz2.tmp"));
  EXPECT_FALSE(Exists(dir / "pz2.rms_"));
}

TEST(RecordStore, NumberedCopiesTakeTheNextFreeNumber) {
  TempDir dir;
  TestStore s(dir.Path());
  s.Load();
  ASSERT_TRUE(s.AddProfile("Copy", "", ""));
  std::string first, second;
  ASSERT_TRUE(s.SaveNumberedCopy(&first));
  ASSERT_TRUE(s.SaveNumberedCopy(&second));
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(s.GetSavePath() + "_", 0), 0u);
  EXPECT_TRUE(Exists(first));
  EXPECT_TRUE(Exists(second));
  EXPECT_EQ(s.GetSavePath(), dir / "pz2.rms");
  TestStore copy(dir.Path());
  std::filesystem::rename(first, dir / "pz2.rms");
  ASSERT_TRUE(copy.Load());
  EXPECT_EQ(copy.GetProfileNameAt(0), "Copy");
}

TEST(RecordStore, CompanionPathsKeepTheFolderAsItIs) {
  TestStore s("/Saves/Mixed/");
  EXPECT_EQ(s.GetSavePath(), "/Saves/Mixed/pz2.rms");
  EXPECT_EQ(s.TempPath(), "/Saves/Mixed/pz2.tmp");
  EXPECT_EQ(s.OldPath(), "/Saves/Mixed/pz2.old");
  EXPECT_EQ(s.BackupPath(), "/Saves/Mixed/pz2.rms_");
}

// A store may choose not to keep damaged files: a file that fails its
// checksum is then deleted, and one that fails to parse gives way to the
// backup.
TEST(RecordStore, DamagedFilesAreDroppedWhenTheStoreDoesNotKeepThem) {
  struct DroppingStore : TestStore {
    using TestStore::TestStore;
    bool KeepCorruptCopy() override { return false; }
  };
  TempDir dir;
  WriteSave(dir, "old");
  WriteSave(dir, "new");
  FlipByte(dir / "pz2.rms", 500);
  FlipByte(dir / "pz2.rms_", 500);
  DroppingStore s(dir.Path());
  s.Load();
  EXPECT_TRUE(s.HasError(6));
  EXPECT_TRUE(NumberedCopies(dir).empty());
  EXPECT_FALSE(Exists(dir / "pz2.rms_"));
  ASSERT_TRUE(Exists(dir / "pz2.rms"));
  EXPECT_EQ(s.GetProfileCount(), 0);
}

TEST(RecordStore, CorruptMessageTextsAndFallbacks) {
  struct Boxes : GameRMS::Hooks {
    std::u16string Text(const char* key) override {
      const std::string k = key;
      if (k == "CORRUPT_SAVE_HEADER") return u"Oops";
      if (haveRecoveredTexts && k == "CORRUPT_SAVE_RECOVERED_MSG") return u"Back again";
      return u"";
    }
    void MessageBox(const std::u16string& caption, const std::u16string& text) override {
      shown.push_back(caption);
      shown.push_back(text);
    }
    std::vector<std::u16string> shown;
    bool haveRecoveredTexts = false;
  } hooks;
  std::vector<std::u16string>& shown = hooks.shown;
  bool& haveRecoveredTexts = hooks.haveRecoveredTexts;
  GameRMS::SetHooks(&hooks);
  GameRMS store("", "unused.rms");
  store.ShowCorruptMessage(false);
  store.ShowCorruptMessage(true);
  haveRecoveredTexts = true;
  store.ShowCorruptMessage(true);
  GameRMS::SetHooks(nullptr);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], u"Oops");
  EXPECT_EQ(shown[1], u"Your profile has been corrupted, and is being reset.");
  EXPECT_EQ(shown[2], u"Oops");
  EXPECT_EQ(shown[3], u"Your profile has been corrupted and successfully restored from backup.");
  EXPECT_EQ(shown[5], u"Back again");
}

// A failed save is told to the player with the file and the system's
// reason, once for a run of failures: the next failures stay quiet, and
// after a good save a new failure is told again.
// A loaded store whose first save went through, after which a folder
// stands where its temporary file goes, so that every save fails; and the
// message boxes it shows ("caption: text").
class BlockedSave : public ::testing::Test {
 protected:
  struct Boxes : GameRMS::Hooks {
    void MessageBox(const std::u16string& caption, const std::u16string& text) override {
      shown.push_back(util::ToUtf8(caption) + ": " + util::ToUtf8(text));
    }
    std::vector<std::string> shown;
  };
  void SetUp() override {
    GameRMS::SetHooks(&boxes_);
    s.Load();
    ASSERT_TRUE(s.Save());
    std::filesystem::create_directories(dir / "pz2.tmp");
  }
  void TearDown() override { GameRMS::SetHooks(nullptr); }
  Boxes boxes_;
  const std::vector<std::string>& shown = boxes_.shown;
  TempDir dir;
  TestStore s{dir.Path()};
};

// A save handed to a thread of its own puts in place the file a save in the
// frame writes; whatever the store does next (a load, another save, its
// end) finds the newest of them there.
TEST(RecordStore, ASaveInTheBackgroundIsTheFileEveryNextStepFinds) {
  TempDir dir, same;
  WriteSave(same, "first");
  {
    TestStore s(dir.Path());
    RegisterKinds(s);
    s.Load();
    s.Reset();
    Fill(s, "first");
    ASSERT_TRUE(s.SaveInBackground());
    EXPECT_TRUE(s.WaitForWrite());
    EXPECT_EQ(Read(dir / "pz2.rms"), Read(same / "pz2.rms")) << "the file a save in the frame writes";
    EXPECT_FALSE(Exists(dir / "pz2.tmp"));

    s.Reset();
    Fill(s, "second");
    ASSERT_TRUE(s.SaveInBackground());
    ASSERT_TRUE(s.Load()) << "a load reads the write under way";
    EXPECT_EQ(Marker(s), "second");

    s.Reset();
    Fill(s, "third");
    ASSERT_TRUE(s.SaveInBackground());
    s.Reset();
    Fill(s, "fourth");
    ASSERT_TRUE(s.SaveInBackground()) << "one write after the other";
    s.Reset();
    Fill(s, "fifth");
    ASSERT_TRUE(s.SaveInBackground());
  }
  TestStore s(dir.Path());
  RegisterKinds(s);
  ASSERT_TRUE(s.Load());
  EXPECT_EQ(Marker(s), "fifth") << "the store's end waited for its last write";
  EXPECT_FALSE(Exists(dir / "pz2.tmp"));
}

// A write on the thread that fails is told as a failed save is, once for a
// run of failures, when the store next looks: the frame that handed it
// over cannot know yet.
TEST_F(BlockedSave, ABackgroundWriteThatFailsIsToldWhenTheStoreNextLooks) {
  EXPECT_TRUE(s.SaveInBackground()) << "the store was serialised";
  // Each frame looks without waiting, until the write is over.
  for (int i = 0; i < 3000 && shown.empty(); ++i) {
    s.PollWrite();
    if (shown.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(shown.size(), 1u) << "told once the write is over";
  EXPECT_TRUE(s.HasError(10));
  EXPECT_EQ(s.GetSaveFailure(), (dir / "pz2.tmp") + ": Is a directory");
  EXPECT_TRUE(s.WaitForWrite()) << "told once";
  EXPECT_TRUE(s.SaveInBackground());
  EXPECT_FALSE(s.WaitForWrite());
  EXPECT_EQ(shown.size(), 1u) << "one run of failures";
  EXPECT_TRUE(s.SaveInBackground());
  s.errors.clear();
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.errors, (std::vector<int>{10, 10})) << "the failed write is looked at first, then the save fails too";
  EXPECT_EQ(shown.size(), 1u) << "one run of failures";
  std::filesystem::remove(dir / "pz2.tmp");
  EXPECT_TRUE(s.SaveInBackground());
  EXPECT_TRUE(s.WaitForWrite());
  EXPECT_EQ(s.GetSaveFailure(), "");
}

TEST_F(BlockedSave, AFailedSaveIsToldOnceForARunOfFailures) {
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Save());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "Saving Failed: The game could not be saved. What you did since the last save is lost when "
            "the game ends.\n" +
                (dir / "pz2.tmp") + ": Is a directory");
  std::filesystem::remove(dir / "pz2.tmp");
  EXPECT_TRUE(s.Save());
  std::filesystem::create_directories(dir / "pz2.tmp");
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(shown.size(), 2u) << "a failure after a good save is a new one";
}

}  // namespace
