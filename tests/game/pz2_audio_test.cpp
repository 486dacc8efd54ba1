// The game's sound: its description plays the menu theme from the music
// folder, and a left click plays the interface click from the sample sound
// bank, heard through the loopback device.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_mouse.h"
#include "audio/audio_manager.h"
#include "audio/bass_audio.h"
#include "common/loopback_audio.h"
#include "common/temp_dir.h"
#include "game/pz2_audio.h"

namespace {

TEST(PZ2Sound, TheMenuThemePlaysAndALeftClickPlaysTheClick) {
  testing_util::TempDir dir;
  const std::filesystem::path saved = std::filesystem::current_path();
  // The music and sound paths below are relative, so the temporary folder becomes the working
  // directory until the end of the test.
  std::filesystem::current_path(dir.Path());
  std::filesystem::create_directories("music");
  ASSERT_TRUE(platform::audio::WriteSoundFile("music/theme_main.ogg", soundgen::MakeThemePiece(3.0f, 44100),
                                              platform::audio::SoundFileKind::kOggVorbis));
  std::filesystem::create_directories("sounds/ui");
  std::filesystem::copy_file(std::string(PZ_SOURCE_DATA) + "/sounds/soundbank.lua", "sounds/soundbank.lua");
  const std::string click = "/usr/share/sounds/freedesktop/stereo/audio-volume-change.oga";
  ASSERT_TRUE(std::filesystem::exists(click)) << "install sound-theme-freedesktop (scripts/deps.sh)";
  std::filesystem::copy_file(click, "sounds/ui/click.oga");

  auto layer = platform::audio::CreateLoopbackSoundSystem();
  // The layer is moved into the audio back end on the next line; this raw pointer stays usable for
  // rendering as long as that back end lives.
  platform::audio::OpenAlSoundSystem* mixer = layer.get();
  audio::BassAudio back(std::move(layer));
  audio::Audio::SetInstance(&back);
  audio::AudioManager& manager = audio::AudioManager::Instance();
  ASSERT_TRUE(manager.Init(new PZ2Audio, true, true));
  // No call here starts the theme: Init alone has to leave music 0 playing.
  EXPECT_EQ(manager.GetCurrentMusic(), 0);
  EXPECT_EQ(back.GetMusicName(), "music/theme_main.ogg");
  // The theme fades in over the game's three seconds.
  for (int i = 0; i < 40; ++i) {
    // Forty steps of 0.05 s make 2 s, so the fade is still under way and the level below is only
    // asked to exceed a low threshold.
    back.Update(0.05f);
    manager.Update(0.05f);
  }
  testing_util::RenderFrames(*mixer, 4410);
  EXPECT_GT(back.GetChannelLevel(manager.GetMusicChannel()), 0.01f);

  EnableMenuClickSound(true);
  input::Mouse& hub = input::Mouse::Instance();
  hub.ResetState();
  // Press and release are dispatched one after the other, so the hub handles them as two separate
  // steps of one click.
  hub.OnButtonDown(0);
  hub.Dispatch(0.01f);
  hub.OnButtonUp(0, 0);
  hub.Dispatch(0.01f);
  EXPECT_TRUE(manager.IsSoundPlaying("ui_click"));
  manager.Update(0.01f);
  ASSERT_EQ(manager.GetEvent(0)->channels.size(), 1u);
  const audio::ChannelHandle channel = manager.GetEvent(0)->channels[0].channel;
  EXPECT_TRUE(back.IsChannelActive(channel));
  EnableMenuClickSound(false);
  hub.OnButtonDown(0);
  hub.Dispatch(0.01f);
  hub.OnButtonUp(0, 0);
  hub.Dispatch(0.01f);
  manager.Update(0.6f);
  manager.Update(0.01f);
  // The first click's channel may still be listed or already gone, but the second click, made with
  // the sound switched off, must not add another.
  EXPECT_LE(manager.GetEvent(0)->channels.size(), 1u);

  // The manager is destroyed while its back end is still installed; the instance is then cleared
  // because the back end is a local of this test.
  audio::AudioManager::Destroy();
  audio::Audio::SetInstance(nullptr);
  std::filesystem::current_path(saved);
}

}  // namespace
