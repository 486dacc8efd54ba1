// Sound banks: the "SoundBank" table, version conditions, the choice of a
// group's file (random, by level, in turn), bias and pitch, caching,
// localised files and the release of bank samples.

#include <gtest/gtest.h>

#include <cmath>

#include "app/version_tags.h"
#include "audio/audio_set.h"
#include "audio_fixture.h"
#include "core/random.h"
#include "res/game_rms.h"

namespace {

// Sounds are written into the fixture's temporary folder as constant-level files, and a Lua bank
// that names them is loaded by Start, so all files must exist before that call. The tests then
// play names through the back end and judge the result from outside: the channel's level tells
// which file was chosen, its volume shows the bias and its frequency the pitch. Entries found
// through GetBanks show what was loaded or given up. The log tells of failed loads.
class Banks : public testing_util::AudioTest {
 protected:
  // File i of a group sounds at a level of 1000 x (i + 1), so the level of
  // a channel tells which file it plays.
  void WriteFiles(const std::string& stem, int count) {
    // Only the left side carries the level. FileOf relies on the measured level being that of the
    // louder side, since an average of both sides would halve it and give the wrong number.
    for (int i = 0; i < count; ++i)
      WriteLevel("sounds/" + stem + std::to_string(i) + ".wav", static_cast<int16_t>(1000 * (i + 1)), 0, 44100);
  }
  int FileOf(audio::ChannelHandle c) {
    // A handle of 0 means that nothing played, and -1 keeps that apart from file 0.
    if (!c) return -1;
    // Rounding absorbs small float errors: a level of 2999.9 still gives 3 - 1 = file 2, where
    // cutting off the fraction would give 1.
    return static_cast<int>(std::lround(audio_->GetChannelLevel(c) * 32768.0f / 1000.0f)) - 1;
  }
  int PlayFile(const std::string& name, int32_t level = -1) {
    return FileOf(audio_->PlaySoundEvent(name, 1.0f, level));
  }
};

TEST_F(Banks, GroupsChooseTheirFileInTurnByLevelOrAtRandom) {
  WriteFiles("c", 3);
  WriteFiles("l", 3);
  WriteFiles("r", 1);
  WriteFile("sounds/soundbank.lua", R"(SoundBank = {
    { Name = "cyc", Filename = "sounds/c0.wav", Cyclic = true },
    { Name = "cyc", Filename = "sounds/c1.wav" },
    { Name = "cyc", Filename = "sounds/c2.wav" },
    { Name = "lev", Filename = "sounds/l0.wav", Level = 1 },
    { Name = "lev", Filename = "sounds/l1.wav", Level = 3 },
    { Name = "lev", Filename = "sounds/l2.wav", Level = 5 },
    { Name = "one", Filename = "sounds/r0.wav" },
    "not a record",
  })");
  Start("sounds/soundbank.lua");
  ASSERT_NE(audio_->GetBanks(), nullptr);
  EXPECT_EQ(audio_->GetBanks()->GroupCount(), 3);
  // Three, three and one records make seven. The bare string in the table is passed over without
  // spoiling the rest.
  EXPECT_TRUE(log_.Contains("Audio files 7(0kb)", MSG_INIT));
  // Cyclic stands on the first record only, yet the whole group plays in turn and wraps after its
  // third file.
  for (int expected : {0, 1, 2, 0, 1}) EXPECT_EQ(PlayFile("cyc"), expected);
  // The chosen file has the highest Level not above the requested one: 4 takes Level 3, which is
  // file 1, and 9 takes Level 5. Requests below the lowest Level, such as 0 or -1, fall back to
  // the first file.
  struct {
    int32_t level;
    int file;
  } levels[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {9, 2}, {-1, 0}};
  for (const auto& k : levels) EXPECT_EQ(PlayFile("lev", k.level), k.file) << k.level;
  // The name matches although its case differs from the bank's "one".
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PlayFile("ONE"), 0);
}

TEST_F(Banks, EntriesPlayAtTheirBiasWhateverTheVolumeAndNamesOutsideTheBankPlayAsFiles) {
  WriteFiles("b", 1);
  WriteFile("sounds/soundbank.lua", R"(SoundBank = { { Name = "soft", Filename = "sounds/b0.wav", SoundBias = 0.5 } })");
  Start("sounds/soundbank.lua");
  audio_->SetSfxVolume(100);
  const audio::ChannelHandle c = audio_->PlaySoundEvent("soft", 0.2f, -1);
  // The bias replaces the requested 0.2, and a sound volume of 100 scales by 0.6: 0.5 x 0.6 = 0.3.
  // Played by its path below, the same file keeps the request: 0.2 x 0.6 = 0.12.
  EXPECT_FLOAT_EQ(Volume(c), 0.5f * 0.6f);
  const audio::ChannelHandle f = audio_->PlaySoundEvent("sounds/b0.wav", 0.2f, -1);
  EXPECT_FLOAT_EQ(Volume(f), 0.2f * 0.6f);
  EXPECT_EQ(audio_->PlaySoundEvent("nothing", 1.0f, -1), 0u);
}

TEST_F(Banks, VersionConditionsChooseTheRecordsThatJoin) {
  // The tags belong to the whole process and outlive this test, so they are read before "ce" is
  // added.
  const std::vector<std::string> oldTags = VersionTags::Instance().GetTags();
  VersionTags::Instance().Add("ce", true);
  WriteFiles("v", 3);
  WriteFile("sounds/soundbank.lua", R"(SoundBank = {
    { Name = "v", Filename = "sounds/v0.wav", Version = "ce" },
    { Name = "v", Filename = "sounds/v1.wav", Version = "!ce" },
    { Name = "v", Filename = "sounds/v2.wav", Version = "demo|ce" },
  })");
  Start("sounds/soundbank.lua");
  const audio::AudioSubset* group = audio_->GetBanks()->Find("v");
  ASSERT_NE(group, nullptr);
  // "ce" and "demo|ce" hold while "!ce" does not. The third record therefore moves up to index 1.
  ASSERT_EQ(group->files.size(), 2u);
  EXPECT_EQ(group->files[0].filename, "sounds/v0.wav");
  EXPECT_EQ(group->files[1].filename, "sounds/v2.wav");
  VersionTags::Instance().Add(oldTags.empty() ? std::string() : oldTags[0], true);
  // The list passes through !zzz, which holds as long as no such tag is set.
  EXPECT_TRUE(audio::TestVersionConditions("a;b+!zzz"));
  EXPECT_FALSE(audio::TestVersionConditions("zzz, yyy"));
}

TEST_F(Banks, CachedEntriesLoadWithTheBankAndBrokenOnesAreNotTriedAgain) {
  WriteFiles("f", 2);
  WriteFile("sounds/soundbank.lua", R"(SoundBank = {
    { Name = "kept", Filename = "sounds/f0.wav", ForceCache = 1 },
    { Name = "lazy", Filename = "sounds/f1.wav", ForceCache = 0 },
    { Name = "unset", Filename = "sounds/f1.wav" },
    { Name = "gone", Filename = "sounds/nothere.wav" },
  })");
  Start("sounds/soundbank.lua", false);
  audio::AudioSet& banks = *audio_->GetBanks();
  // Loaded with the bank: the device is up before the banks load.
  EXPECT_NE(banks.Find("kept")->files[0].sampleId, 0u);
  // One second of two 16-bit channels: 44100 frames x 4 bytes = 176400.
  EXPECT_EQ(banks.Find("kept")->files[0].size, 44100 * 4);
  EXPECT_EQ(banks.Find("lazy")->files[0].sampleId, 0u);
  EXPECT_EQ(banks.Find("unset")->files[0].sampleId, 0u);
  EXPECT_EQ(banks.Find("gone")->files[0].sampleId, 0u);
  // Without precaching only the forced entry is loaded, so the missing file has not been tried yet
  // and nothing is logged.
  EXPECT_FALSE(log_.Contains("SFX: error loading sample"));

  EXPECT_EQ(audio_->PlaySoundEvent("gone", 1.0f, -1), 0u);
  EXPECT_TRUE(log_.Contains("SFX: error playing sample gone, couldn't find file sounds/nothere.wav", MSG_WARNING));
  EXPECT_TRUE(banks.Find("gone")->files[0].broken);
  EXPECT_EQ(banks.Play("gone", -1), -1);

  // Releasing the group's samples keeps the forced ones unless forced.
  const uint32_t kept = banks.Find("kept")->files[0].sampleId;
  // The result is 1 although the forced sample stays loaded, so it must not be read as the number
  // of samples freed.
  EXPECT_EQ(audio_->ReleaseBankSamples("kept", false), 1);
  EXPECT_NE(audio_->FindSample(kept)->bassSample, 0u);
  EXPECT_EQ(audio_->ReleaseBankSamples("kept", true), 1);
  // The sample's record can still be found after the release; only its handle in the sound layer
  // becomes 0.
  EXPECT_EQ(audio_->FindSample(kept)->bassSample, 0u);
  EXPECT_EQ(audio_->ReleaseBankSamples("none", true), 0);

  audio_->PreloadBanks();
  EXPECT_NE(banks.Find("lazy")->files[0].sampleId, 0u);
  int32_t files = 0;
  uint32_t bytes = 0;
  audio_->CountBankSamples(files, bytes);
  EXPECT_EQ(files, 4);
  // The missing file counts as an entry but adds no bytes. "lazy" and "unset" share one file and
  // are still counted apart, giving 3 x 176400 = 529200.
  EXPECT_EQ(bytes, 3u * 44100u * 4u);
}

TEST_F(Banks, PrecachedBanksLoadEveryUnsetEntry) {
  WriteFiles("p", 1);
  WriteFile("sounds/soundbank.lua", R"(SoundBank = { { Name = "p", Filename = "sounds/p0.wav" },
                                                    { Name = "q", Filename = "sounds/nope.wav" } })");
  Start("sounds/soundbank.lua", true);
  EXPECT_NE(audio_->GetBanks()->Find("p")->files[0].sampleId, 0u);
  EXPECT_TRUE(log_.Contains("SFX: error loading sample sounds/nope.wav", MSG_WARNING));
  // Not flagged by the bank load: its first play tries it once more.
  EXPECT_FALSE(audio_->GetBanks()->Find("q")->files[0].broken);
}

TEST_F(Banks, LocalizedFilesComeFromTheLanguagesFolder) {
  GameRMS store("", "unused.rms");
  // The store is a local object installed globally. It must be taken out before the test body
  // ends, because TearDown runs after it is gone.
  GameRMS::SetInstance(&store);
  store.SetLanguage("english");
  // The language folder takes the place of the whole "sounds/vo" path, so only the file name is
  // kept. The two levels tell the languages apart.
  WriteLevel("english/hello.wav", 1000, 0, 4410);
  WriteLevel("german/hello.wav", 2000, 0, 4410);
  WriteFile("sounds/soundbank.lua",
            R"(SoundBank = { { Name = "hi", Filename = "sounds/vo/hello.wav", Localized = true } })");
  Start("sounds/soundbank.lua");
  EXPECT_EQ(PlayFile("hi"), 0);
  store.SetLanguage("german");
  // Changing the language alone leaves the loaded English sample in use; the German one is heard
  // only after the reset.
  EXPECT_EQ(PlayFile("hi"), 0);
  audio_->ResetLocalizedSamples();
  EXPECT_EQ(PlayFile("hi"), 1);
  GameRMS::SetInstance(nullptr);
}

TEST_F(Banks, PitchVariesWithinItsRange) {
  WriteFiles("t", 1);
  WriteFile("sounds/soundbank.lua", R"(SoundBank = {
    { Name = "range", Filename = "sounds/t0.wav", PitchRandMin = 0.9, PitchRandMax = 1.1 },
    { Name = "around", Filename = "sounds/t0.wav", PitchRand = 0.05 },
    { Name = "plain", Filename = "sounds/t0.wav" },
  })");
  Start("sounds/soundbank.lua");
  // A fixed seed makes the draws repeatable, which the checks on the lowest and highest values
  // below depend on.
  num::Random::Global().Seed(7);
  float lowest = 1e9f, highest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    const audio::ChannelHandle r = audio_->PlaySoundEvent("range", 1.0f, -1);
    const float range = Freq(r);
    lowest = std::min(lowest, range);
    highest = std::max(highest, range);
    // The bounds are 39690 and 48510 Hz, with 1 Hz of slack for rounding. PitchRand = 0.05 instead
    // means 0.05 to either side of 1.
    EXPECT_GE(range, 0.9f * 44100.0f - 1.0f);
    EXPECT_LE(range, 1.1f * 44100.0f + 1.0f);
    const audio::ChannelHandle a = audio_->PlaySoundEvent("around", 1.0f, -1);
    EXPECT_GE(Freq(a), 0.95f * 44100.0f - 1.0f);
    EXPECT_LE(Freq(a), 1.05f * 44100.0f + 1.0f);
    audio_->StopChannel(r);
    audio_->StopChannel(a);
  }
  // The draws spread over the range.
  EXPECT_LT(lowest, 0.95f * 44100.0f);
  EXPECT_GT(highest, 1.05f * 44100.0f);
  // Without pitch fields the rate is left untouched, so an exact comparison is right here.
  EXPECT_EQ(Freq(audio_->PlaySoundEvent("plain", 1.0f, -1)), 44100.0f);
}

TEST_F(Banks, AMissingOrBrokenBankFileLeavesNoBanks) {
  Start("sounds/none.lua");
  EXPECT_TRUE(log_.Contains("Unable to load audio-set sounds/none.lua!", MSG_ERROR));
  // A failed load does not fail Init: the bank set still exists, with no groups in it.
  EXPECT_EQ(audio_->GetBanks()->GroupCount(), 0);
  audio_->ReleaseAll();
  // The script breaks off in mid-table. The error names the file, so the message from the first
  // load cannot satisfy the check below.
  WriteFile("sounds/bad.lua", "SoundBank = { { Name = ");
  Start("sounds/bad.lua");
  EXPECT_TRUE(log_.Contains("Unable to load audio-set sounds/bad.lua!", MSG_ERROR));
}

}  // namespace
