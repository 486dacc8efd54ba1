// The audio manager over a fake description and the loopback back end:
// start, music files on disk, music changes with crossfades, transitions and
// stings, the end check, sound events, loops and voice-over files.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "fake_description.h"
#include "platform/audio/null_sound_system.h"

namespace {

using testing_util::FakeDescription;

// Music, stings, sound events, loops and voice-overs are driven through the process-wide manager,
// with a fake description deciding what exists and what follows. A test fills in the description
// and writes its files first, then StartManager starts the manager and back end. Two clocks run
// apart from each other: Step advances fades and periodic checks, while Render alone moves the
// playing position, so a sound ends only when enough frames are rendered. Results are read from
// channel volumes, positions and levels.
class Manager : public testing_util::AudioTest {
 protected:
  // Fetched anew on each call because a test may destroy the manager midway and then start it
  // again.
  audio::AudioManager& manager() { return audio::AudioManager::Instance(); }
  // A description with musics a, b (long, looped) and c (short), written
  // as constant levels of 1000, 2000 and 3000.
  FakeDescription* Describe() {
    WriteLevel("music/a.wav", 1000, 1000, 44100 * 20);
    WriteLevel("music/b.wav", 2000, 2000, 44100 * 20);
    // 4410 frames last a tenth of a second, so one short Render plays c to its end, while a and b
    // outlast every test.
    WriteLevel("music/c.wav", 3000, 3000, 4410);
    auto* d = new FakeDescription;
    d->musics = {"a", "b", "c"};
    d->looped = {true, true, false};
    return d;
  }
  // The description's fields must be set before this call. Tests may still read its counters
  // through their own pointer afterwards.
  bool StartManager(FakeDescription* d, bool music = true) {
    const bool ok = manager().Init(d, true, music);
    // Set after Init, which starts the back end. At 100 a fully faded-in music has a channel
    // volume of 1, whereas sound effects stop at 0.6.
    audio_->SetMusicVolume(100);
    audio_->SetSfxVolume(100);
    return ok;
  }
  // Runs both updates in frames of 50 ms, as the game does once a frame.
  void Step(float seconds) {
    // The small margin keeps summed rounding errors from adding a frame: 0.75 seconds is meant to
    // be exactly 15 frames.
    for (float t = 0.0f; t + 1e-4f < seconds; t += 0.05f) {
      audio_->Update(0.05f);
      manager().Update(0.05f);
    }
  }
  // The level of the music now heard: 1000 for a, 2000 for b.
  float MusicLevel() { return audio_->GetChannelLevel(manager().GetMusicChannel()) * 32768.0f; }
};

TEST_F(Manager, InitStartsTheBackEndAndTheStartMusic) {
  FakeDescription* d = Describe();
  d->start = 1;
  ASSERT_TRUE(StartManager(d));
  EXPECT_TRUE(audio_->IsInitialised());
  // No bank file is written here, and the manager starts all the same.
  EXPECT_EQ(audio_->GetBankPath(), "sounds/soundbank.lua");
  EXPECT_TRUE(log_.Contains("Audio Manager Cache Complete", MSG_INIT));
  EXPECT_EQ(manager().GetCurrentMusic(), 1);
  // The music has only begun to fade in, yet its full level is read: the level is that of the
  // file's samples and does not follow the channel's volume.
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
  EXPECT_EQ(manager().GetMusicMap().Count(), 3);

  // The second half needs a new manager and a released back end, so that Init meets the silent
  // sound system from its beginning.
  audio::AudioManager::Destroy();
  audio_->ReleaseAll();
  audio_->SetSoundSystem(std::make_unique<platform::audio::NullSoundSystem>());
  EXPECT_FALSE(manager().Init(Describe(), true, true));
  EXPECT_TRUE(log_.Contains("Audio failed to initialize; skipping audio manager precache sequence", MSG_COMMENT));
  // A failed Init keeps no description, and the calls that follow must cope with that.
  EXPECT_EQ(manager().GetDescription(), nullptr);
  // Inert: requests are ignored.
  manager().SetMusic("a", true);
  manager().PlaySound("x", true);
  manager().Update(0.1f);
  EXPECT_EQ(manager().GetCurrentMusic(), -1);
}

TEST_F(Manager, TheMusicFolderWinsOverItsBonusTwin) {
  WriteLevel("music/a.wav", 1000, 1000, 441);
  WriteLevel("ce_music/a.wav", 1000, 1000, 441);
  WriteLevel("ce_music/b.wav", 1000, 1000, 441);
  auto* d = new FakeDescription;
  d->musics = {"a", "b"};
  ASSERT_TRUE(StartManager(d, false));
  EXPECT_EQ(manager().GetMusicPath("a"), "music/a.wav");
  EXPECT_EQ(manager().GetMusicPath("b"), "ce_music/b.wav");
  // A music found in neither folder still gets a path in the main one, so a returned path does not
  // prove that the file exists.
  EXPECT_EQ(manager().GetMusicPath("z"), "music/z.wav");
}

TEST_F(Manager, ChangingTheMusicCrossfadesOverTheDescriptionsFadeTimes) {
  FakeDescription* d = Describe();
  d->fade = 3.0f;
  ASSERT_TRUE(StartManager(d));
  const audio::ChannelHandle a = manager().GetMusicChannel();
  manager().SetMusic("a", true);
  // Asking for the music that already plays neither restarts it nor changes its channel.
  EXPECT_EQ(manager().GetMusicChannel(), a);
  manager().SetMusic("b", true);
  const audio::ChannelHandle b = manager().GetMusicChannel();
  EXPECT_NE(b, a);
  // Sampled at a quarter and three quarters: a fade turned round would
  // pass at the half.
  Step(0.75f);
  // 0.75 of 3 seconds is a quarter of the fade. The old music leaves from full volume although its
  // own fade-in had hardly begun.
  EXPECT_NEAR(Volume(a), 0.75f, 1e-3);
  EXPECT_NEAR(Volume(b), 0.25f, 1e-3);
  Step(1.5f);
  EXPECT_NEAR(Volume(a), 0.25f, 1e-3);
  EXPECT_NEAR(Volume(b), 0.75f, 1e-3);
  Step(0.8f);
  // After 3.05 seconds the fade is over, and the old channel is stopped rather than left playing
  // at zero.
  EXPECT_FALSE(audio_->IsChannelActive(a));
  EXPECT_NEAR(Volume(b), 1.0f, 1e-4);
}

TEST_F(Manager, AMusicSetWhileTooQuietStartsOnceTheVolumeRises) {
  ASSERT_TRUE(StartManager(Describe(), false));
  audio_->SetMusicVolume(4);
  manager().SetMusic("b", true);
  // The choice is remembered at once even though no channel is opened, which is what lets it start
  // later.
  EXPECT_EQ(manager().GetCurrentMusic(), 1);
  EXPECT_EQ(manager().GetMusicChannel(), 0u);
  Step(2.0f);
  EXPECT_EQ(manager().GetMusicChannel(), 0u);
  audio_->SetMusicVolume(50);
  // Just over a second of frames gives the manager's periodic check time to notice the change.
  Step(1.05f);
  EXPECT_TRUE(manager().IsMusicPlaying());
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
}

TEST_F(Manager, AnEndedMusicIsFollowedByTheNextTheDescriptionChooses) {
  FakeDescription* d = Describe();
  d->start = 2;
  d->next = 0;
  ASSERT_TRUE(StartManager(d));
  // The extra 1024 frames carry the mix safely past the end of the file, so the channel has really
  // ended when the manager looks.
  Render(4410 + 1024);
  Step(1.05f);
  EXPECT_EQ(manager().GetCurrentMusic(), 0);
  EXPECT_NEAR(MusicLevel(), 1000.0f, 0.5f);
}

TEST_F(Manager, APauseStingResumesTheMusicWhereItWas) {
  FakeDescription* d = Describe();
  d->stings = {"c"};
  d->pauseSting = {true};
  ASSERT_TRUE(StartManager(d));
  Step(1.05f);
  // One second is rendered so that the music has a position clearly different from its beginning.
  Render(44100);
  const float before = manager().GetMusicPos();
  EXPECT_NEAR(before, 1.0f, 0.01f);
  manager().PlaySting("c");
  EXPECT_TRUE(manager().IsStingPlaying());
  Render(4410 + 1024);
  Step(1.05f);
  // The description hears of the sting's end once; the music itself is checked after two more
  // frames.
  EXPECT_EQ(d->stingEndings, 1);
  Step(0.1f);
  EXPECT_TRUE(manager().IsMusicPlaying());
  EXPECT_EQ(manager().GetCurrentMusic(), 0);
  // Nothing is rendered after the sting ends, so the resumed music must stand exactly where it was
  // left.
  EXPECT_NEAR(manager().GetMusicPos(), before, 0.001f);
  EXPECT_NEAR(MusicLevel(), 1000.0f, 0.5f);
}

TEST_F(Manager, AMusicMadeCurrentDuringAPauseStingStartsFromItsBeginning) {
  FakeDescription* d = Describe();
  d->stings = {"c"};
  d->pauseSting = {true};
  ASSERT_TRUE(StartManager(d));
  Step(1.05f);
  Render(44100);
  EXPECT_NEAR(manager().GetMusicPos(), 1.0f, 0.01f);
  manager().PlaySting("c");
  // This changes the current music while the sting is still heard. The position of 1 second saved
  // for a must then not be applied to b.
  manager().SetMusic("b", false);
  Render(4410 + 1024);
  Step(1.05f);
  Step(0.1f);
  EXPECT_EQ(manager().GetCurrentMusic(), 1);
  EXPECT_TRUE(manager().IsMusicPlaying());
  EXPECT_LT(manager().GetMusicPos(), 0.05f) << "the position saved belongs to a";
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
}

// The music fades out under the sting, which starts at full volume even
// when it comes while the music is still fading in.
TEST_F(Manager, AStingStartsAtFullVolumeWhileTheMusicFadesIn) {
  FakeDescription* d = Describe();
  d->stings = {"c"};
  ASSERT_TRUE(StartManager(d));
  const audio::ChannelHandle a = manager().GetMusicChannel();
  Step(0.5f);
  EXPECT_NEAR(Volume(a), 0.25f, 1e-3) << "the start music fades in over two seconds";
  manager().PlaySting("c");
  const audio::ChannelHandle sting = manager().GetMusicChannel();
  // While a sting plays, the music channel is the sting's own, so the old handle has to be fetched
  // beforehand.
  ASSERT_NE(sting, a);
  EXPECT_FLOAT_EQ(Volume(sting), 1.0f);
  Step(0.05f);
  EXPECT_FLOAT_EQ(Volume(sting), 1.0f);
  // One frame of a two-second fade takes off 0.05 / 2 = 0.025. Had it started from the 0.25
  // reached so far, the volume would be far lower.
  EXPECT_NEAR(Volume(a), 0.975f, 1e-3) << "fading out from its full volume";
}

TEST_F(Manager, APlainStingLetsTheDescriptionChooseWhatFollows) {
  FakeDescription* d = Describe();
  d->stings = {"c"};
  // With no pauseSting entry the interrupted music is not resumed; the description's next choice,
  // b, starts from its beginning.
  d->next = 1;
  ASSERT_TRUE(StartManager(d));
  Step(1.05f);
  manager().PlaySting("c");
  Render(4410 + 1024);
  Step(1.1f);
  Step(0.1f);
  EXPECT_EQ(manager().GetCurrentMusic(), 1);
  EXPECT_NEAR(manager().GetMusicPos(), 0.0f, 0.05f);
}

TEST_F(Manager, StopMusicFadesOutOrCuts) {
  ASSERT_TRUE(StartManager(Describe()));
  const audio::ChannelHandle a = manager().GetMusicChannel();
  // The start music needs its two seconds of fade-in to finish, so that the fade-out is measured
  // from a settled volume.
  Step(2.05f);
  manager().StopMusic(false);
  // The current music is cleared at once, though its channel goes on sounding until the fade ends:
  // 0.5 of 2 seconds leaves 0.75.
  EXPECT_EQ(manager().GetCurrentMusic(), -1);
  Step(0.5f);
  EXPECT_NEAR(Volume(a), 0.75f, 1e-3);
  Step(1.0f);
  EXPECT_NEAR(Volume(a), 0.25f, 1e-3);
  Step(0.55f);
  EXPECT_FALSE(audio_->IsChannelActive(a));

  manager().SetMusic("b", true);
  const audio::ChannelHandle b = manager().GetMusicChannel();
  manager().StopMusic(true);
  // No update runs in between: the cut takes effect within the call.
  EXPECT_FALSE(audio_->IsChannelActive(b));
}

TEST_F(Manager, FadeOutFirstStartsTheNewMusicWhenTheOldHasFaded) {
  ASSERT_TRUE(StartManager(Describe()));
  Step(2.05f);
  const audio::ChannelHandle a = manager().GetMusicChannel();
  manager().SetMusicTransition(1.0f, true, true);
  manager().PlayMusicByIndex(1, false);
  // The fade state is -1 while the old music fades out, 1 while the new one fades in and 0 when
  // neither happens.
  EXPECT_EQ(manager().GetFadeState(), -1);
  Step(0.25f);
  EXPECT_NEAR(Volume(a), 0.75f, 1e-3);
  Step(0.5f);
  EXPECT_NEAR(Volume(a), 0.25f, 1e-3);
  // This brings the total to 1.05 seconds, just past the one-second fade-out, and the new music
  // takes over the channel.
  Step(0.3f);
  const audio::ChannelHandle b = manager().GetMusicChannel();
  EXPECT_NE(b, a);
  EXPECT_NEAR(MusicLevel(), 2000.0f, 0.5f);
  // The new music fades in over the same second.
  EXPECT_EQ(manager().GetFadeState(), 1);
  Step(0.25f);
  // The new fade may have begun one frame earlier or later; a 50 ms frame is 0.05 of a one-second
  // fade, hence the wide tolerance.
  EXPECT_NEAR(Volume(b), 0.25f, 0.051f);
  Step(0.5f);
  EXPECT_NEAR(Volume(b), 0.75f, 0.051f);
  Step(0.3f);
  EXPECT_FLOAT_EQ(Volume(b), 1.0f);
  EXPECT_EQ(manager().GetFadeState(), 0);
}

// Adds a bank and four sound events to the manager's set-up. The tests address events by their
// place in the description: 0 is the plain file, 1 the bank group with levels, 2 the unique event
// and 3 the interrupting one.
class Events : public Manager {
 protected:
  void SetUp() override {
    Manager::SetUp();
    WriteLevel("sounds/e.wav", 4000, 4000, 44100);
    for (int i = 0; i < 3; ++i)
      WriteLevel("sounds/l" + std::to_string(i) + ".wav", static_cast<int16_t>(1000 * (i + 1)), 0, 44100);
    WriteFile("sounds/soundbank.lua", R"(SoundBank = {
      { Name = "lev", Filename = "sounds/l0.wav", Level = 1 },
      { Name = "lev", Filename = "sounds/l1.wav", Level = 2 },
      { Name = "lev", Filename = "sounds/l2.wav", Level = 3 },
      { Name = "hum", Filename = "sounds/l0.wav" },
    })");
    auto* d = new FakeDescription;
    d->events = {"sounds/e.wav", "lev", "only", "cut"};
    // These lists run parallel to the events by index, so a new event needs an entry in each at
    // the same place.
    d->unique = {false, false, true, false};
    d->interrupt = {false, false, false, true};
    d->loops = {"hum"};
    WriteLevel("only.wav", 1, 1, 44100);
    WriteLevel("cut.wav", 1, 1, 44100);
    // The names become file names, so that the two events play from loose files without a bank
    // entry. This must happen before the manager reads the description.
    d->events[2] = "only.wav";
    d->events[3] = "cut.wav";
    ASSERT_TRUE(StartManager(d, false));
  }
  size_t Channels(int32_t i) { return manager().GetEvent(i)->channels.size(); }
};

TEST_F(Events, RequestsOfOneFramePlayOnceAtTheHighestVolumeWithTheirCountAsLevel) {
  manager().PlaySoundAtVolume("sounds/e.wav", 0.3f, false);
  manager().PlaySoundAtVolume("sounds/e.wav", 0.8f, false);
  manager().PlaySoundAtVolume("sounds/e.wav", 0.5f, false);
  // A request counts as playing as soon as it is made, although no channel exists until the
  // update.
  EXPECT_TRUE(manager().IsSoundPlaying("sounds/e.wav"));
  EXPECT_EQ(Channels(0), 0u);
  manager().Update(0.01f);
  ASSERT_EQ(Channels(0), 1u);
  // The three requests merge into one channel at the loudest: 0.8 x 0.6 = 0.48.
  EXPECT_FLOAT_EQ(Volume(manager().GetEvent(0)->channels[0].channel), 0.8f * 0.6f);
  for (int n = 1; n <= 3; ++n) {
    // The number of requests in a frame becomes the level: two requests pick Level 2, which is
    // l1.wav with a level of 2000.
    for (int i = 0; i < n; ++i) manager().PlaySound("lev", false);
    manager().Update(0.01f);
    const audio::ChannelHandle c = manager().GetEvent(1)->channels.back().channel;
    EXPECT_NEAR(audio_->GetChannelLevel(c) * 32768.0f, 1000.0f * n, 0.5f) << n;
    // Waits out the retrigger gap, which would otherwise hold back the next round.
    Step(0.55f);
  }
  EXPECT_FALSE(manager().HasSound("nothing"));
  // Nothing is checked afterwards; the call only has to return for an unknown name.
  manager().PlaySound("nothing", true);
}

TEST_F(Events, RepeatsAreHeldBackWhileTheRetriggerGapRuns) {
  manager().PlaySound("sounds/e.wav", false);
  manager().Update(0.05f);
  manager().PlaySound("sounds/e.wav", false);
  manager().Update(0.05f);
  // The second request comes 50 ms after the first and is dropped, not put off until the gap is
  // over.
  EXPECT_EQ(Channels(0), 1u);
  Step(0.5f);
  manager().PlaySound("sounds/e.wav", false);
  manager().Update(0.05f);
  // Nothing has been rendered, so the first channel is still active and the new one joins it.
  EXPECT_EQ(Channels(0), 2u);
  // Ended channels are dropped, and the event plays again at once.
  manager().StopSound("sounds/e.wav");
  EXPECT_FALSE(manager().IsSoundPlaying("sounds/e.wav"));
  manager().PlaySound("sounds/e.wav", false);
  manager().Update(0.05f);
  EXPECT_EQ(Channels(0), 1u);

  // A unique event refuses every plain repeat while it plays; forced it plays.
  manager().PlaySound("only.wav", false);
  manager().Update(0.05f);
  // The gap has long passed, so the refusal that follows comes from the event being unique and
  // still playing.
  Step(1.0f);
  manager().PlaySound("only.wav", false);
  manager().Update(0.05f);
  EXPECT_EQ(Channels(2), 1u);
  manager().PlaySound("only.wav", true);
  // A forced sound starts within the call, without waiting for an update.
  EXPECT_EQ(Channels(2), 2u);
}

TEST_F(Events, AnInterruptEventCutsItsOwnChannelsAndItsVoiceOver) {
  // No voice-over file has this name, so it plays as the event and that event's channel becomes
  // the voice channel.
  ASSERT_TRUE(manager().PlayVO("cut.wav", 1.0f));
  const audio::ChannelHandle first = manager().GetEvent(3)->channels[0].channel;
  EXPECT_EQ(manager().GetVoiceChannel(), first);
  Step(0.6f);
  manager().PlaySound("cut.wav", false);
  // The cut happens when the request is made, before the update that starts the new sound.
  EXPECT_FALSE(audio_->IsChannelActive(first));
  EXPECT_EQ(manager().GetVoiceChannel(), 0u);
  manager().Update(0.05f);
  EXPECT_EQ(Channels(3), 1u);
}

TEST_F(Events, LoopsPlayWhileTheyHaveHoldersAndRestartWhenTheyEnd) {
  manager().StartLoop("hum");
  // Each start adds a holder, so the first plain stop leaves the loop playing and only the last
  // one ends it.
  manager().StartLoop("hum");
  const audio::ChannelHandle first = manager().GetLoop(0)->channel;
  ASSERT_NE(first, 0u);
  manager().StopLoop("hum", false);
  EXPECT_TRUE(audio_->IsChannelActive(first));
  // Bank sounds are not looped: the update starts the loop again.
  Render(44100 + 1024);
  manager().Update(0.05f);
  const audio::ChannelHandle second = manager().GetLoop(0)->channel;
  EXPECT_NE(second, first);
  EXPECT_TRUE(audio_->IsChannelActive(second));
  manager().SetLoopVolume("hum", 0.5f);
  EXPECT_FLOAT_EQ(Volume(second), 0.5f * 0.6f);
  manager().MuteLoops(true);
  EXPECT_FLOAT_EQ(Volume(second), 0.0f);
  manager().RestoreLoopVolumes();
  // Restoring returns the loop to its full volume, not to the 0.5 set before the muting.
  EXPECT_FLOAT_EQ(Volume(second), 0.6f);
  manager().StopLoop("hum", false);
  EXPECT_FALSE(audio_->IsChannelActive(second));
  manager().StartLoop("hum");
  manager().StartLoop("hum");
  // The forced stop drops both holders at once, leaving no users behind.
  manager().StopLoop("hum", true);
  EXPECT_EQ(manager().GetLoop(0)->channel, 0u);
  EXPECT_EQ(manager().GetLoop(0)->users, 0);
}

TEST_F(Manager, VoiceOversAreFoundOnDiskAndLaterFoldersReplaceEarlierOnes) {
  WriteLevel("vo/hello.wav", 1000, 1000, 44100);
  WriteLevel("vo/bye.wav", 1000, 1000, 44100);
  WriteLevel("distro/hello.wav", 2000, 2000, 44100);
  auto* d = new FakeDescription;
  ASSERT_TRUE(StartManager(d, false));
  EXPECT_TRUE(log_.Contains("Enumerating streamed VO files...", MSG_COMMENT));
  // The size is that of the whole file: 44100 x 4 bytes of samples and a 44-byte header.
  EXPECT_TRUE(log_.Contains("    + added hello (vo/hello.wav, 176444) successfully!!"));
  EXPECT_TRUE(log_.Contains("    + replaced hello (distro/hello.wav, 176444) successfully!!"));
  // Three files are on disk, but a replaced name is counted once.
  EXPECT_TRUE(log_.Contains("Added 2 files!!"));
  audio::ChannelHandle channel = 0;
  ASSERT_TRUE(manager().PlayVO("hello", 1.0f, &channel));
  // A level of 2000 proves that the file from the later folder is the one that plays.
  EXPECT_NEAR(audio_->GetChannelLevel(channel) * 32768.0f, 2000.0f, 0.5f);
  Render(4410);
  audio::ChannelHandle again = 0;
  EXPECT_TRUE(manager().PlayVO("HELLO", 1.0f, &again));
  // Asking again for the running voice-over, in other letter case, returns its channel and leaves
  // its position at 0.1 seconds.
  EXPECT_EQ(again, channel);
  EXPECT_NEAR(audio_->GetStreamPos(), 0.1f, 1e-4);
  EXPECT_TRUE(manager().PlayVO("bye", 1.0f));
  // A different voice-over ends the one before it.
  EXPECT_FALSE(audio_->IsChannelActive(channel));
  EXPECT_TRUE(manager().IsVOPlaying());
  manager().StopVO();
  EXPECT_FALSE(manager().IsVOPlaying());
  EXPECT_FALSE(manager().PlayVO("unknown", 1.0f));
}

}  // namespace
