// The audio back end over the loopback layer: start and failure, samples and
// the broken set, the volume model and the audibility threshold, music and
// crossfades, the mute fade, pause with deferred stops and seeks, pitch,
// levels, positions, streams and tracker music.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/audio_set.h"
#include "audio/video_sound_output.h"
#include "audio_fixture.h"
#include "gfx/video_sound.h"
#include "platform/audio/null_sound_system.h"

namespace pa = platform::audio;
using testing_util::ToFloat;

namespace {

// Start, Render, Tick, WriteLevel and the audio_ and log_ members come from AudioTest. Render
// counts frames at 44100 a second and returns interleaved stereo, so the left sample of frame n is
// at 2n; Tick counts seconds.
class Backend : public testing_util::AudioTest {};

TEST_F(Backend, StartLogsTheDevicesAndAFailedStartLeavesEverythingHarmless) {
  Start();
  EXPECT_TRUE(log_.Contains("AUDIO INFORMATION", MSG_INIT));
  EXPECT_TRUE(log_.Contains("Device 1:"));
  EXPECT_TRUE(log_.Contains(" - Name   : Loopback"));
  EXPECT_TRUE(log_.Contains(" - Status : enabled, default, initialized"));

  // A second back end on a sound system that cannot start. A handle or id of 0 means that nothing
  // was started or loaded.
  audio::BassAudio off(std::make_unique<pa::NullSoundSystem>());
  EXPECT_FALSE(off.Init("sounds/soundbank.lua", true));
  EXPECT_FALSE(off.IsInitialised());
  EXPECT_TRUE(log_.Contains(
      "Unable to load BASS sound system [There is no available device driver. The device may already be in use]",
      MSG_WARNING));
  EXPECT_EQ(off.PlaySound("x.wav", 1.0f), 0u);
  EXPECT_EQ(off.PlayMusic("music/a.ogg", 1.0f, true), 0u);
  EXPECT_EQ(off.CrossfadeMusic("music/a.ogg", 1.0f, 1.0f, 1.0f, true), 0u);
  EXPECT_EQ(off.PlayStream("vo/a.ogg", 1.0f), 0u);
  EXPECT_EQ(off.FindOrLoadSample("x.wav", false), 0u);
  EXPECT_FALSE(off.IsChannelActive(1));
  off.SetMusicVolume(30);
  // The volume just set is not taken over: the bus still reads its starting 70.
  EXPECT_EQ(off.GetMusicVolume(), 70.0f);
  // These calls return nothing to compare; the test passes by getting through them without a
  // device.
  off.PauseAll();
  off.ResumeAll();
  off.Update(0.1f);
  off.ReleaseAll();
  EXPECT_EQ(off.GetSoundSystem(), nullptr);
}

TEST_F(Backend, SamplesLoadOnceByNameAndBrokenNamesAreNeverTriedAgain) {
  Start();
  WriteLevel("sounds/click.wav", 1000, 1000, 100);
  const uint32_t id = audio_->FindOrLoadSample("sounds/click.wav", false);
  ASSERT_NE(id, 0u);
  // Names match whatever their case, so the second request finds the first entry and the count
  // stays at 1.
  EXPECT_EQ(audio_->FindOrLoadSample("SOUNDS/Click.WAV", false), id);
  EXPECT_EQ(audio_->GetSampleCount(), 1);
  // The length is in bytes: 100 frames of two 16-bit channels make 100 * 2 * 2 = 400.
  EXPECT_EQ(audio_->GetSampleLength(id), 400u);

  EXPECT_EQ(audio_->FindOrLoadSample("sounds/missing.wav", false), 0u);
  EXPECT_TRUE(audio_->IsBroken("sounds/missing.wav"));
  // Written afterwards, it is still not looked for.
  WriteLevel("sounds/missing.wav", 1000, 1000, 100);
  EXPECT_EQ(audio_->FindOrLoadSample("sounds/missing.wav", false), 0u);
  WriteFile("sounds/bad.wav", "RIFF0000WAVEjunk");
  // A file that exists but cannot be decoded joins the broken set just as a missing one does.
  EXPECT_EQ(audio_->FindOrLoadSample("sounds/bad.wav", false), 0u);
  EXPECT_TRUE(audio_->IsBroken("sounds/bad.wav"));

  // Released, a sample loads again from its file on its next play.
  audio_->ReleaseIdleSamples();
  // The release frees the device's sample but keeps the table entry, so an id held by a caller
  // stays valid and can be played again.
  EXPECT_EQ(audio_->FindSample(id)->bassSample, 0u);
  EXPECT_NE(audio_->PlaySample(id, 1.0f), 0u);
  EXPECT_NE(audio_->FindSample(id)->bassSample, 0u);
  // A playing sample is kept.
  audio_->ReleaseIdleSamples();
  EXPECT_NE(audio_->FindSample(id)->bassSample, 0u);
}

TEST_F(Backend, SampleVolumeIsPlayVolumeTimesSixTenthsTimesTheBus) {
  Start();
  WriteLevel("sounds/tone.wav", 10000, -10000, 4410);
  audio_->SetSfxVolume(50);
  const audio::ChannelHandle c = audio_->PlaySound("sounds/tone.wav", 1.0f);
  ASSERT_NE(c, 0u);
  // 1.0 * 0.6 * 50 / 100 = 0.3, and the rendered samples below are the file's values times this,
  // sign included.
  EXPECT_FLOAT_EQ(Volume(c), 0.3f);
  std::vector<float> out = Render(10);
  EXPECT_NEAR(out[0], ToFloat(10000) * 0.3f, 1e-6);
  EXPECT_NEAR(out[1], ToFloat(-10000) * 0.3f, 1e-6);
  audio_->SetChannelVolume(c, 0.5f);
  EXPECT_FLOAT_EQ(Volume(c), 0.5f * 0.6f * 50.0f * 0.01f);

  // The threshold: play volume times the bus must be above 5.
  audio_->SetSfxVolume(10);
  // 0.5 * 10 is exactly 5 and is refused, while 0.51 * 10 = 5.1 plays. The factor 0.6 stays out of
  // this test; with it, 0.51 would give 3.06 and be refused too.
  EXPECT_EQ(audio_->PlaySound("sounds/tone.wav", 0.5f), 0u);
  EXPECT_NE(audio_->PlaySound("sounds/tone.wav", 0.51f), 0u);
  // Sounds asked for while paused are dropped.
  audio_->PauseAll();
  // Unlike stops and seeks, which wait for the resume, a play request made during the pause is
  // lost.
  EXPECT_EQ(audio_->PlaySound("sounds/tone.wav", 1.0f), 0u);
  audio_->ResumeAll();
  std::vector<util::HashedName> none;
  // An empty list gives 0 before there is anything to choose from.
  EXPECT_EQ(audio_->PlayRandom(none, 1.0f, -1), 0u);
  std::vector<util::HashedName> one{util::HashedName("sounds/tone.wav")};
  EXPECT_NE(audio_->PlayRandom(one, 1.0f, -1), 0u);
}

TEST_F(Backend, MusicPlaysOnceByNameAndWaitsForAnAudibleBus) {
  Start();
  WriteLevel("music/a.wav", 8000, 8000, 44100 * 4);
  const audio::ChannelHandle a = audio_->PlayMusic("music/a.wav", 1.0f, true);
  ASSERT_NE(a, 0u);
  // Music has no 0.6 factor: a track volume of 1.0 on the starting bus of 70 gives 0.7.
  EXPECT_FLOAT_EQ(Volume(a), 0.7f);
  Render(1000);
  // The same name in another case returns the running channel. The position below proves that it
  // was not restarted: the 1000 frames already rendered still count.
  EXPECT_EQ(audio_->PlayMusic("MUSIC/A.WAV", 1.0f, true), a);
  EXPECT_NEAR(audio_->GetMusicPos(), 1000.0f / 44100.0f, 1e-5);
  audio_->SetMusicVolume(40);
  EXPECT_FLOAT_EQ(Volume(a), 0.4f);

  audio_->StopMusicNow();
  audio_->SetMusicVolume(5);
  // With the bus at 5 the request is turned down before the name is taken over, so the current
  // name below is still the earlier track.
  EXPECT_EQ(audio_->PlayMusic("music/b.wav", 1.0f, true), 0u);
  EXPECT_EQ(audio_->GetMusicName(), "music/a.wav");
  audio_->SetMusicVolume(60);
  EXPECT_NE(audio_->PlayMusic("music/a.wav", 1.0f, true), 0u);

  // A music that does not start is logged once, however often it is asked for.
  log_.Clear();
  // The name is kept even though the track failed, as the last check shows, and asking again for
  // it gives 0 without another log line.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(audio_->PlayMusic("music/missing.ogg", 1.0f, true), 0u);
  EXPECT_EQ(log_.Count("Unable to play music music/missing.ogg ["), 1u);
  EXPECT_FALSE(log_.Contains("Unable to load BASS sound system")) << "the device works";
  EXPECT_EQ(audio_->GetMusicName(), "music/missing.ogg");
}

TEST_F(Backend, CrossfadeFadesTheOldMusicOutAndTheNewOneIn) {
  Start();
  WriteLevel("music/a.wav", 10000, 10000, 44100 * 6);
  WriteLevel("music/b.wav", 4000, 4000, 44100 * 6);
  audio_->SetMusicVolume(100);
  const audio::ChannelHandle a = audio_->PlayMusic("music/a.wav", 1.0f, true);
  // The two times are the fade-out of the old track and the fade-in of the new one, in seconds.
  const audio::ChannelHandle b = audio_->CrossfadeMusic("music/b.wav", 2.0f, 2.0f, 1.0f, true);
  ASSERT_NE(b, 0u);
  EXPECT_NE(b, a);
  EXPECT_EQ(audio_->GetOldMusicChannel(), a);
  EXPECT_FLOAT_EQ(Volume(b), 0.0f);
  struct Step {
    float after, oldVolume, newVolume;
  } steps[] = {{0.5f, 0.75f, 0.25f}, {0.5f, 0.5f, 0.5f}, {1.05f, -1.0f, 1.0f}};
  for (const Step& s : steps) {
    Tick(s.after);
    if (s.oldVolume >= 0.0f) {
      EXPECT_NEAR(Volume(a), s.oldVolume, 1e-4);
    }
    EXPECT_NEAR(Volume(b), s.newVolume, 1e-4);
  }
  // The old music is stopped and freed once faded out.
  EXPECT_EQ(audio_->GetOldMusicChannel(), 0u);
  EXPECT_FALSE(audio_->IsChannelActive(a));
  // These frames are thrown away so that the sample checked next lies well after the fade. It must
  // be the new track's 4000 alone; a leftover of the old one would add to it.
  Render(2000);
  std::vector<float> out = Render(10);
  EXPECT_NEAR(out[0], ToFloat(4000), 1e-5);
  // The same music again: nothing restarts.
  EXPECT_EQ(audio_->CrossfadeMusic("music/B.wav", 2.0f, 2.0f, 1.0f, true), b);

  // An empty path fades the music out and starts nothing.
  EXPECT_EQ(audio_->CrossfadeMusic("", 2.0f, -1.0f, 1.0f, false), 0u);
  EXPECT_EQ(audio_->GetOldMusicChannel(), b);
  Tick(1.0f);
  EXPECT_NEAR(Volume(b), 0.5f, 1e-4);
  Tick(1.05f);
  EXPECT_FALSE(audio_->IsChannelActive(b));
}

TEST_F(Backend, ACrossfadeDuringACrossfadeCutsTheMusicStillFadingOut) {
  Start();
  for (const char* n : {"music/a.wav", "music/b.wav", "music/c.wav"}) WriteLevel(n, 5000, 5000, 44100 * 6);
  audio_->SetMusicVolume(100);
  const audio::ChannelHandle a = audio_->PlayMusic("music/a.wav", 1.0f, true);
  const audio::ChannelHandle b = audio_->CrossfadeMusic("music/b.wav", 2.0f, 2.0f, 1.0f, true);
  Tick(1.0f);
  // There is a single slot for a track on its way out. The second track needs it now, so the first
  // is stopped at once, half faded.
  const audio::ChannelHandle c = audio_->CrossfadeMusic("music/c.wav", 2.0f, 2.0f, 1.0f, true);
  EXPECT_FALSE(audio_->IsChannelActive(a));
  EXPECT_EQ(audio_->GetOldMusicChannel(), b);
  // b fades out from its full track volume, not from where its fade-in was.
  Tick(0.5f);
  // A quarter of the fade-out from 1.0 leaves 0.75. Starting from the 0.5 that the fade-in had
  // reached would give 0.375.
  EXPECT_NEAR(Volume(b), 0.75f, 1e-4);
  EXPECT_NEAR(Volume(c), 0.25f, 1e-4);
}

TEST_F(Backend, MuteFadesTheMusicBusOverOneSecond) {
  Start();
  audio_->SetMusicVolume(80);
  audio_->MuteMusic(true);
  EXPECT_TRUE(audio_->IsMusicMuted());
  Tick(0.5f);
  // The bus itself moves, so the getter shows the fade: half a second of one second takes 80 to
  // 40.
  EXPECT_EQ(audio_->GetMusicVolume(), 40.0f);
  Tick(0.55f);
  EXPECT_EQ(audio_->GetMusicVolume(), 0.0f);
  audio_->MuteMusic(false);
  Tick(0.25f);
  EXPECT_EQ(audio_->GetMusicVolume(), 20.0f);
  // Muted again within the second: down from where it is, and a later
  // unmute restores the volume saved at the first mute.
  audio_->MuteMusic(true);
  Tick(1.05f);
  EXPECT_EQ(audio_->GetMusicVolume(), 0.0f);
  EXPECT_TRUE(audio_->IsMusicMuted());
  audio_->MuteMusic(false);
  Tick(1.05f);
  // 80 comes back, not the 20 at which the second mute began; a mute that interrupts an unmute
  // must not overwrite the saved volume.
  EXPECT_EQ(audio_->GetMusicVolume(), 80.0f);
  EXPECT_FALSE(audio_->IsMusicMuted());

  // A volume set during the fade stops it there.
  audio_->MuteMusic(true);
  Tick(0.25f);
  // The fade had brought the bus to 60 and still had 0.75 seconds to run. A further full second
  // leaves 33 alone, so the fade really ended.
  audio_->SetMusicVolume(33);
  Tick(1.0f);
  EXPECT_EQ(audio_->GetMusicVolume(), 33.0f);
  // Set to 0 in the settings, the music counts as muted.
  audio_->SetMusicVolume(0);
  EXPECT_TRUE(audio_->IsMusicMuted());
}

// The fade sets the level reached, truncated: from 18 down it passes 17 at
// once and 0 only at its end, eighteen steps; up again it takes the same
// steps the other way.
TEST_F(Backend, TheMuteFadeTruncatesTheLevelItReaches) {
  Start();
  audio_->SetMusicVolume(18);
  audio_->MuteMusic(true);
  std::vector<float> down;
  for (int i = 0; i < 100; ++i) {
    audio_->Update(0.01f);
    // Notes a level only when it differs from the last one. The first step gives 18 * 0.99 =
    // 17.82, cut to 17, so 18 itself is never listed and 17 down to 0 makes eighteen entries.
    if (down.empty() || down.back() != audio_->GetMusicVolume()) down.push_back(audio_->GetMusicVolume());
  }
  // A hundred steps of 0.01 may add up to slightly less than a second in floating point, so this
  // closes the fade before the last level is read.
  Tick(0.05f);
  if (down.back() != audio_->GetMusicVolume()) down.push_back(audio_->GetMusicVolume());
  ASSERT_EQ(down.size(), 18u);
  EXPECT_EQ(down.front(), 17.0f);
  EXPECT_EQ(down.back(), 0.0f);
  // A quarter and three quarters of the way: 13.5 and 4.5 truncated.
  audio_->MuteMusic(false);
  // Setting the volume ends the unmute just begun and puts the bus at 18 at once; the long tick
  // then confirms that no fade is left to disturb the next part.
  audio_->SetMusicVolume(18);
  Tick(2.0f);
  audio_->MuteMusic(true);
  Tick(0.25f);
  EXPECT_EQ(audio_->GetMusicVolume(), 13.0f);
  Tick(0.5f);
  EXPECT_EQ(audio_->GetMusicVolume(), 4.0f);
  Tick(0.5f);
  audio_->MuteMusic(false);
  Tick(0.25f);
  // On the way up a quarter is again 18 * 0.25 = 4.5, cut to 4, and three quarters 13.5, cut to
  // 13.
  EXPECT_EQ(audio_->GetMusicVolume(), 4.0f);
  Tick(0.5f);
  EXPECT_EQ(audio_->GetMusicVolume(), 13.0f);
}

TEST_F(Backend, StopsAndSeeksAskedForWhilePausedRunOnResume) {
  Start();
  WriteLevel("sounds/long.wav", 3000, 3000, 44100 * 3);
  const audio::ChannelHandle stopped = audio_->PlaySound("sounds/long.wav", 1.0f);
  const audio::ChannelHandle seeked = audio_->PlaySound("sounds/long.wav", 1.0f);
  const audio::ChannelHandle both = audio_->PlaySound("sounds/long.wav", 1.0f);
  audio_->PauseAll();
  audio_->StopChannel(stopped);
  audio_->SetChannelPos(seeked, 1.0f);
  // A second seek replaces the first for the same channel, so one entry is kept and the sound
  // resumes at 2 seconds.
  audio_->SetChannelPos(seeked, 2.0f);
  audio_->StopChannel(both);
  audio_->SetChannelPos(both, 1.5f);
  // Five requests leave three entries, one for each channel. The seek that follows the stop of the
  // third channel does not cancel that stop: it is no longer active after the resume.
  EXPECT_EQ(audio_->GetDeferredCount(), 3u);
  // Until the resume a stopped channel still counts as active, so callers cannot take this as
  // proof that a stop was ignored.
  EXPECT_TRUE(audio_->IsChannelActive(stopped));
  std::vector<float> out = Render(100);
  EXPECT_EQ(out[0], 0.0f);
  audio_->ResumeAll();
  EXPECT_EQ(audio_->GetDeferredCount(), 0u);
  EXPECT_FALSE(audio_->IsChannelActive(stopped));
  EXPECT_FALSE(audio_->IsChannelActive(both));
  EXPECT_NEAR(audio_->GetChannelPos(seeked), 2.0f, 1e-4);
}

TEST_F(Backend, PitchTakesTheFactorsSizeWithinTheDevicesRates) {
  Start();
  WriteLevel("sounds/p.wav", 100, 100, 22050);
  const audio::ChannelHandle c = audio_->PlaySound("sounds/p.wav", 1.0f);
  audio_->SetPitch(c, -1.5f);
  // The sign is dropped: 44100 * 1.5 = 66150 for both factors.
  EXPECT_EQ(Freq(c), 66150.0f);
  audio_->SetPitch(c, 1.5f);
  EXPECT_EQ(Freq(c), 66150.0f);
  // 100 times 44100 is far above the device's highest rate and 0.0001 times it is about 4.4, so
  // both end at the limits instead of being refused.
  audio_->SetPitch(c, 100.0f);
  EXPECT_EQ(Freq(c), static_cast<float>(pa::OpenAlSoundSystem::kMaxRate));
  audio_->SetPitch(c, 0.0001f);
  EXPECT_EQ(Freq(c), static_cast<float>(pa::OpenAlSoundSystem::kMinRate));
}

TEST_F(Backend, LevelIsTheLeftChannelsAndSeeksClampToTheMusic) {
  Start();
  WriteLevel("sounds/left.wav", -32768, 0, 4410);
  WriteLevel("sounds/right.wav", 0, 32767, 4410);
  WriteLevel("sounds/quiet.wav", 0, 0, 4410);
  // The level is the size of the left sample against full scale, so -32768 gives 1.0. It ignores
  // the channel's volume, which the 0.6 factor keeps below 1 for a sound effect.
  EXPECT_FLOAT_EQ(audio_->GetChannelLevel(audio_->PlaySound("sounds/left.wav", 1.0f)), 1.0f);
  EXPECT_FLOAT_EQ(audio_->GetChannelLevel(audio_->PlaySound("sounds/right.wav", 1.0f)), 0.0f);
  EXPECT_FLOAT_EQ(audio_->GetChannelLevel(audio_->PlaySound("sounds/quiet.wav", 1.0f)), 0.0f);

  WriteLevel("music/m.wav", 1000, 1000, 44100 * 2);
  audio_->PlayMusic("music/m.wav", 1.0f, false);
  EXPECT_NEAR(audio_->GetMusicLength(), 2.0f, 1e-5);
  audio_->SetMusicPos(5.0f);
  EXPECT_NEAR(audio_->GetMusicPos(), 2.0f, 1e-5);
  audio_->SetMusicPos(-1.0f);
  EXPECT_NEAR(audio_->GetMusicPos(), 0.0f, 1e-5);
  audio_->SetMusicPos(1.25f);
  EXPECT_NEAR(audio_->GetMusicPos(), 1.25f, 1e-4);
  const uint32_t bytes = audio_->GetMusicPosBytes();
  Render(4410);
  // Rendering has moved the track on by 0.1 seconds; setting the saved byte position must bring it
  // back exactly, with no rounding through seconds.
  audio_->SetMusicPosBytes(bytes);
  EXPECT_EQ(audio_->GetMusicPosBytes(), bytes);
}

TEST_F(Backend, TheVoiceStreamPlaysFromDiskAndIsFreedWhenItEnds) {
  Start();
  EXPECT_EQ(audio_->GetStreamPos(), 0.0f);
  // With no stream playing the position reads 0 and a seek does nothing.
  audio_->SetStreamPos(1.0f);
  WriteLevel("vo/line.wav", 2000, 2000, 4410);
  audio_->SetStreamVolume(50);
  const audio::ChannelHandle s = audio_->PlayStream("vo/line.wav", 0.8f);
  ASSERT_NE(s, 0u);
  // 0.8 * 50 / 100 = 0.4: like music, the voice stream has no 0.6 factor.
  EXPECT_FLOAT_EQ(Volume(s), 0.4f);
  EXPECT_EQ(audio_->PlayStream("VO/LINE.wav", 0.8f), s);
  EXPECT_NEAR(audio_->GetStreamLength(), 0.1f, 1e-5);
  Render(441);
  EXPECT_NEAR(audio_->GetStreamPos(), 0.01f, 1e-5);
  Render(5000);
  // 441 + 5000 frames go past the 4410 in the file, so the stream has ended, but its handle is
  // cleared by Update and not by the rendering.
  audio_->Update(0.01f);
  EXPECT_EQ(audio_->GetStreamChannel(), 0u);
  EXPECT_EQ(audio_->PlayStream("vo/none.wav", 1.0f), 0u);
  audio_->SetStreamVolume(5);
  // The threshold holds here as well: 1.0 * 5 is not above 5.
  EXPECT_EQ(audio_->PlayStream("vo/line.wav", 1.0f), 0u);
}

TEST_F(Backend, TrackerMusicComesThroughTheFileSystemAndLoops) {
  Start();
  WriteFile("music/tune.mod", soundgen::WriteModule(soundgen::MakeMenuTune()));
  audio_->SetMusicVolume(100);
  const audio::ChannelHandle m = audio_->PlayMusic("music/tune.mod", 1.0f, true);
  ASSERT_NE(m, 0u);
  EXPECT_TRUE(log_.Contains("Playing music music/tune.mod", MSG_COMMENT));
  const float length = audio_->GetMusicLength();
  EXPECT_NEAR(length, 15.36f, 0.1f);
  // Rendering one second beyond the end separates looping from stopping: the channel stays active
  // and its position is back near the start.
  Render(static_cast<uint32_t>((length + 1.0f) * 44100));
  EXPECT_TRUE(audio_->IsChannelActive(m));
  EXPECT_LT(audio_->GetMusicPos(), 1.5f);
  // Replaced by a file music, the module is freed.
  WriteLevel("music/a.wav", 1, 1, 441);
  audio_->PlayMusic("music/a.wav", 1.0f, false);
  EXPECT_FALSE(audio_->IsChannelActive(m));
}

// A tracker module named where a sound effect is, or played as a stream,
// is heard like any other sound: it is rendered through libopenmpt.
TEST_F(Backend, ATrackerModuleIsASoundEffectAndAStreamToo) {
  Start();
  WriteFile("sounds/tune.mod", soundgen::WriteModule(soundgen::MakeMenuTune()));
  const uint32_t id = audio_->FindOrLoadSample("sounds/tune.mod", false);
  ASSERT_NE(id, 0u) << "the module loads as a sample";
  EXPECT_FALSE(audio_->IsBroken("sounds/tune.mod"));
  const audio::ChannelHandle sfx = audio_->PlaySample(id, 1.0f);
  ASSERT_NE(sfx, 0u);
  // Gives the largest sample size of either channel, whatever its sign; the tests below ask only
  // that something clearly above silence comes out.
  auto loudest = [](const std::vector<float>& frames) {
    float peak = 0.0f;
    for (float v : frames) peak = std::max(peak, std::fabs(v));
    return peak;
  };
  EXPECT_GT(loudest(Render(44100)), 0.01f) << "the sound effect is heard";
  // Stopped before the stream starts, or the sound effect could supply the peak that the stream is
  // meant to prove.
  audio_->StopChannel(sfx);
  const audio::ChannelHandle stream = audio_->PlayStream("sounds/tune.mod", 1.0f);
  ASSERT_NE(stream, 0u);
  EXPECT_GT(loudest(Render(44100)), 0.01f) << "the stream is heard";
}

// A damaged sound file names itself and what the sound system found wrong.
TEST_F(Backend, ADamagedSoundNamesItsFileAndTheReason) {
  Start();
  // The opening marker is that of an Ogg file, but no valid page follows it, so the decoder has to
  // reject the contents.
  WriteFile("sounds/broken.ogg", "OggS" + std::string(400, 'x'));
  EXPECT_EQ(audio_->FindOrLoadSample("sounds/broken.ogg", false), 0u);
  EXPECT_TRUE(log_.Contains("Unable to load sound sounds/broken.ogg [The file's format is not recognised]", MSG_ERROR));
}

TEST_F(Backend, AfterReleaseAllNothingReachesTheDeviceUntilTheNextStart) {
  Start();
  WriteLevel("sounds/a.wav", 1000, 1000, 441);
  EXPECT_NE(audio_->PlaySound("sounds/a.wav", 1.0f), 0u);
  audio_->ReleaseAll();
  EXPECT_FALSE(audio_->IsInitialised());
  // The release empties the sample table too, so ids from before it must not be used after the
  // next start.
  EXPECT_EQ(audio_->GetSampleCount(), 0);
  EXPECT_EQ(audio_->PlaySound("sounds/a.wav", 1.0f), 0u);
  // Stopping music after the release must be harmless, since there is no device left to stop it
  // on.
  audio_->StopMusic();
  log_.Clear();
  Start();
  EXPECT_FALSE(log_.Contains("Unable to load BASS sound system"));
  EXPECT_NE(audio_->PlaySound("sounds/a.wav", 1.0f), 0u);
}

TEST_F(Backend, VideoSoundPlaysThroughTheMixer) {
  // The output is not handed the back end: it reports no device before Start and finds one
  // afterwards, so it can be created first.
  audio::VideoSoundOutput output;
  EXPECT_FALSE(output.DeviceReady());
  EXPECT_EQ(output.CreateStream(44100, 2), 0u);
  Start();
  ASSERT_TRUE(output.DeviceReady());
  const uint32_t stream = output.CreateStream(44100, 2);
  ASSERT_NE(stream, 0u);
  std::vector<float> block(2 * 500, 0.5f);
  // The size is in bytes, not frames: 500 stereo frames are 1000 floats, or 4000 bytes.
  output.PutData(stream, block.data(), static_cast<uint32_t>(block.size() * sizeof(float)));
  output.SetVolume(stream, 0.5f);
  output.Play(stream);
  // Asks for 100 frames more than were supplied. Frames 0 to 499 come out at 0.5 * 0.5 = 0.25, and
  // frame 500 is silent: a stream that runs dry does not repeat its data.
  std::vector<float> out = Render(600);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 499 + 1], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 500], 0.0f);
  output.FreeStream(stream);
  EXPECT_FALSE(audio_->IsChannelActive(stream));
}

}  // namespace
