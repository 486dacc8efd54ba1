// The sample game's sound as its data describes it: the sound bank, the
// sound map and the sound tables read without a complaint, every name they
// give each other is there, the music and effects are the ones soundgen
// makes, and played through the loopback device the menu, the rooms, an
// object's loop, a pause sting and an ambience sound as designed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "audio/audio_set.h"
#include "audio_fixture.h"
#include "core/string_util.h"
#include "hom/data/room_data.h"
#include "hom/data/sound_data.h"
#include "tools/soundgen/sound_gen.h"

#ifndef PZ_SOURCE_DATA
#error "the sample game's source folder is needed"
#endif

namespace {

namespace fs = std::filesystem;
using hom::HOMAudio;

class SampleSound : public hom_audio_test::FrameworkAudioTest {
 protected:
  void SetUp() override {
    FrameworkAudioTest::SetUp();
    const fs::path source(PZ_SOURCE_DATA);
    fs::create_directories("infos");
    fs::create_directories("sounds");
    fs::copy(source / "infos", "infos", fs::copy_options::recursive);
    fs::copy_file(source / "sounds/soundbank.lua", "sounds/soundbank.lua");
  }
  // The music soundgen makes, under the names the game finds it by, as
  // constant levels: the level says which music plays.
  void WriteMusic() {
    std::vector<std::string> names = soundgen::MusicNames();
    names.insert(names.begin(), "theme_main");
    int16_t level = 1000;
    for (const std::string& name : names) {
      WriteLevel("music/" + name + ".ogg", level, name.rfind("sting_", 0) == 0 ? 0.1f : 20.0f);
      musicLevels_[name] = level;
      level = static_cast<int16_t>(level + 1000);
    }
  }
  // Every file of the bank's sounds, as short levels.
  void WriteBankFiles() {
    const audio::AudioSet* banks = audio_->GetBanks();
    ASSERT_NE(banks, nullptr);
    HOMAudio& d = description();
    std::vector<std::string> names;
    for (int32_t i = 0; i < d.GetEventCount(); ++i) names.push_back(d.GetEventName(i));
    for (int32_t i = 0; i < d.GetLoopCount(); ++i) names.push_back(d.GetLoopName(i));
    for (const std::string& name : names) {
      const audio::AudioSubset* group = banks->Find(name);
      ASSERT_NE(group, nullptr) << name;
      for (const audio::AudioFileEntry& file : group->files)
        if (!fs::exists(file.filename)) WriteLevel(file.filename, 500, 2.0f);
    }
  }
  std::map<std::string, int16_t> musicLevels_;
};

TEST_F(SampleSound, TheDataReadsWithoutAComplaintAndEveryNameIsThere) {
  WriteMusic();
  HOMAudio d("infos/soundmap.lua");
  for (const auto& line : log_.Lines()) {
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_BADDATA)) << line.text;
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_ERROR)) << line.text;
    EXPECT_NE(line.level, static_cast<uint32_t>(MSG_WARNING)) << line.text;
  }
  EXPECT_FALSE(log_.Contains("Adding unmapped music streams:")) << "every music is in the map";

  // The music sets of the menu and the rooms, made of the map's music.
  for (const char* name : {"main_menu", "cottage", "garden", "search"}) {
    const HOMAudio::MUSIC_SET* set = d.FindMusicSet(name);
    ASSERT_NE(set, nullptr) << name;
    EXPECT_FALSE(set->tracks.empty()) << name;
    for (const std::string& track : set->tracks) EXPECT_GE(d.FindMusic(track), 0) << track;
    for (const std::string& sting : set->stings) EXPECT_GE(d.FindSting(sting), 0) << sting;
  }
  EXPECT_EQ(d.FindMusicSet("main_menu")->tracks, (std::vector<std::string>{"theme_main", "menu_nocturne"}));
  EXPECT_EQ(d.GetMusicName(d.GetDefaultMusic()), "theme_main");
  EXPECT_TRUE(d.IsPauseSting(d.FindSting("sting_discovery")));

  // Every music and sting of the map is one soundgen makes.
  std::vector<std::string> made = soundgen::MusicNames();
  made.push_back("theme_main");
  made.push_back("theme_tracker");  // the tracker module soundgen writes
  for (int32_t i = 0; i < d.GetMusicCount(); ++i)
    EXPECT_NE(std::find(made.begin(), made.end(), d.GetMusicName(i)), made.end()) << d.GetMusicName(i);
  for (int32_t i = 0; i < d.GetStingCount(); ++i)
    EXPECT_NE(std::find(made.begin(), made.end(), d.GetStingName(i)), made.end()) << d.GetStingName(i);

  // Every sound the tables choose exists as what its kind plays.
  const hom::ItemSoundData& sounds = *hom::ItemSoundData::Instance();
  ASSERT_GT(sounds.Count(), 0);
  int checked = 0;
  for (const hom::ItemSoundInfo* record : sounds.GetRecords())
    for (int32_t e = 0; e < hom::kSoundEventCount; ++e)
      for (const hom::ItemSoundEntry& entry : record->events[static_cast<size_t>(e)].entries) {
        const std::string name = hom::SimpleSoundMapData::Instance()->Map(entry.sound);
        const std::string where = record->name + " " + hom::SoundEventName(e) + ": " + name;
        switch (entry.kind) {
          case hom::kSoundLoop: EXPECT_GE(d.FindLoop(name), 0) << where; break;
          case hom::kSoundSting: EXPECT_GE(d.FindSting(name), 0) << where; break;
          case hom::kSoundMusic: EXPECT_GE(d.FindMusic(name), 0) << where; break;
          case hom::kSoundSet: EXPECT_NE(d.FindMusicSet(name), nullptr) << where; break;
          default:
            // An object's ActiveLoop is held as a loop whatever its kind.
            if (e == hom::kActiveLoop)
              EXPECT_GE(d.FindLoop(name), 0) << where;
            else
              EXPECT_GE(d.FindEvent(name), 0) << where;
        }
        ++checked;
      }
  EXPECT_GT(checked, 30);
  // The hall window's ink blots ("EnableSound") play their minigame's
  // name + "_splash".
  EXPECT_GE(d.FindEvent("window_frost_splash"), 0);
  // The ambience: loops, footsteps and random effects.
  for (const hom::AmbientInfo* ambient : hom::AmbientData::Instance()->GetRecords()) {
    EXPECT_GE(d.FindLoop(ambient->ambientLoop), 0) << ambient->name;
    if (!ambient->footstep.empty()) {
      EXPECT_GE(d.FindEvent(ambient->footstep), 0) << ambient->name;
    }
    for (const std::string& effect : ambient->sfx) {
      std::string name, condition;
      util::SplitBracket(effect, name, condition, '[', ']');
      EXPECT_GE(d.FindEvent(util::Trim(name)), 0) << ambient->name << ": " << effect;
    }
  }
  // The sound effects of the bank are the ones soundgen makes.
  const std::string bank = testing_util::TempDir::Read(dir_ / "sounds/soundbank.lua");
  const std::string prefix = "\"sounds/sfx/";
  for (size_t at = bank.find(prefix); at != std::string::npos; at = bank.find(prefix, at + 1)) {
    const size_t end = bank.find(".ogg\"", at);
    ASSERT_NE(end, std::string::npos);
    const std::string effect = bank.substr(at + prefix.size(), end - at - prefix.size());
    const auto& effects = soundgen::EffectNames();
    EXPECT_NE(std::find(effects.begin(), effects.end(), effect), effects.end()) << effect;
  }
}

TEST_F(SampleSound, TheMenuTheRoomsAndTheObjectsSoundAsDesigned) {
  WriteMusic();
  ASSERT_TRUE(Start());
  WriteBankFiles();
  // The menu's set: one of its two pieces, from the beginning.
  framework().PlayMusicSet("main_menu", false);
  const std::string menu = CurrentMusic();
  EXPECT_TRUE(menu == "theme_main" || menu == "menu_nocturne") << menu;
  Step(0.1f);
  Render(4410);
  EXPECT_NEAR(MusicLevel(), musicLevels_[menu], 0.5f);

  // Entering the hall plays the cottage's set.
  const hom::RoomInfo* hallInfo = hom::RoomData::Instance()->Find("hall");
  ASSERT_NE(hallInfo, nullptr);
  hom_audio_test::SoundRoom hall("hall", hallInfo);
  EXPECT_EQ(framework().PlayRoomMusic(&hall), hom::HOMAudioManager::kPlayed);
  const std::string cottage = CurrentMusic();
  EXPECT_TRUE(cottage == "cottage_theme" || cottage == "cottage_hearth") << cottage;

  // The lit lantern hums while it shows.
  hom_audio_test::SoundItem lantern("lit_lantern", nullptr);
  EXPECT_EQ(framework().PlayItemEvent(&lantern, hom::kActiveLoop, false), hom::HOMAudioManager::kPlayed);
  EXPECT_TRUE(LoopPlays("lamp_flicker"));
  EXPECT_EQ(framework().PlayItemEvent(&lantern, hom::kOnHide, false), hom::HOMAudioManager::kNoSound);
  EXPECT_FALSE(LoopPlays("lamp_flicker"));

  // The hall's ambience fades in.
  framework().StartAmbient(hom::AmbientData::Instance()->Find(hallInfo->ResolveAmbient())->ambientLoop, 2.0f);
  Step(1.0f);
  EXPECT_NEAR(LoopLevel("clock_tick"), 0.5f, 1e-3) << "the wall clock";
  framework().StopAmbient({}, -1.0f);
}

}  // namespace
