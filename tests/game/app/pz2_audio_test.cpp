// The game's sound: its policy object starts the framework's audio (through
// the framework's composition root) with the game's description (the sample sound map and sound bank, three-second
// crossfades, no start music), the menu plays the main menu's music set, a
// left click plays the interface click, and the policy's shut-down ends the
// sound, all heard through the loopback device.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_mouse.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "common/loopback_audio.h"
#include "common/temp_dir.h"
#include "game/app/pz2_audio.h"
#include "game/app/pz2_sys_opt.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/design_table.h"
#include "hom/root/hom_framework.h"

namespace {

namespace fs = std::filesystem;

TEST(PZ2Sound, TheMenuPlaysItsMusicSetAndALeftClickPlaysTheClick) {
  testing_util::TempDir dir;
  const fs::path saved = fs::current_path();
  fs::current_path(dir.Path());
  hom::DestroyDesignTables();
  fs::create_directories("music");
  for (const char* name : {"theme_main", "menu_nocturne"})
    ASSERT_TRUE(platform::audio::WriteSoundFile(std::string("music/") + name + ".ogg",
                                                soundgen::MakeThemePiece(3.0f, 44100),
                                                platform::audio::SoundFileKind::kOggVorbis));
  fs::create_directories("sounds/ui");
  fs::create_directories("infos");
  fs::copy_file(std::string(PZ_SOURCE_DATA) + "/sounds/soundbank.lua", "sounds/soundbank.lua");
  fs::copy_file(std::string(PZ_SOURCE_DATA) + "/infos/soundmap.lua", "infos/soundmap.lua");
  const std::string click = "/usr/share/sounds/freedesktop/stereo/audio-volume-change.oga";
  ASSERT_TRUE(fs::exists(click)) << "install sound-theme-freedesktop (scripts/deps.sh)";
  fs::copy_file(click, "sounds/ui/click.oga");

  auto layer = platform::audio::CreateLoopbackSoundSystem();
  platform::audio::OpenAlSoundSystem* mixer = layer.get();
  audio::BassAudio back(std::move(layer));
  audio::Audio::SetInstance(&back);
  // The framework's composition root starts its audio when the policy object
  // post-initialises, as the program entry has them.
  hom::HOMFramework root;
  auto* policy = new PZ2SysOpt;
  policy->PostInit();
  hom::HOMAudioManager& framework = hom::HOMAudioManager::Instance();
  auto* description = dynamic_cast<PZ2Audio*>(framework.GetDescription());
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->GetFadeInTime(), 3.0f);
  EXPECT_EQ(description->GetFadeOutTime(), 3.0f);
  audio::AudioManager& manager = audio::AudioManager::Instance();
  EXPECT_EQ(manager.GetCurrentMusic(), -1) << "the audio starts silent";

  // The menu comes up: its set plays one of its pieces, fading in over the
  // game's three seconds.
  framework.PlayMusicSet(kMainMenuMusicSet, false);
  const std::string piece = description->GetMusicName(manager.GetCurrentMusic());
  EXPECT_TRUE(piece == "theme_main" || piece == "menu_nocturne") << piece;
  EXPECT_EQ(back.GetMusicName(), "music/" + piece + ".ogg");
  for (int i = 0; i < 40; ++i) {
    back.Update(0.05f);
    manager.Update(0.05f);
  }
  testing_util::RenderFrames(*mixer, 4410);
  EXPECT_GT(back.GetChannelLevel(manager.GetMusicChannel()), 0.01f);

  EnableMenuClickSound(true);
  input::Mouse& hub = input::Mouse::Instance();
  hub.ResetState();
  hub.OnButtonDown(0);
  hub.Dispatch(0.01f);
  hub.OnButtonUp(0, 0);
  hub.Dispatch(0.01f);
  EXPECT_TRUE(manager.IsSoundPlaying("ui_click"));
  manager.Update(0.01f);
  const int32_t clickIndex = description->FindEvent("ui_click");
  ASSERT_EQ(manager.GetEvent(clickIndex)->channels.size(), 1u);
  EXPECT_TRUE(back.IsChannelActive(manager.GetEvent(clickIndex)->channels[0].channel));
  EnableMenuClickSound(false);
  hub.OnButtonDown(0);
  hub.Dispatch(0.01f);
  hub.OnButtonUp(0, 0);
  hub.Dispatch(0.01f);
  manager.Update(0.6f);
  manager.Update(0.01f);
  EXPECT_LE(manager.GetEvent(clickIndex)->channels.size(), 1u);

  // The policy's shut-down ends the sound.
  policy->Shutdown();
  EXPECT_EQ(framework.GetDescription(), nullptr);
  EXPECT_FALSE(back.IsInitialised());
  delete policy;

  hom::HOMAudioManager::Destroy();
  audio::AudioManager::Destroy();
  audio::Audio::SetInstance(nullptr);
  hom::DestroyDesignTables();
  fs::current_path(saved);
}

}  // namespace
