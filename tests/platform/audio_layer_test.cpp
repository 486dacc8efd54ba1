// The sound layer over OpenAL Soft, rendered through the loopback device:
// samples of every format, the playback limit, volume and rate, levels,
// positions, streams, push streams, tracker music and the device pause.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/loopback_audio.h"
#include "common/temp_dir.h"
#include "platform/audio/null_sound_system.h"

namespace pa = platform::audio;
using testing_util::LevelWav;
using testing_util::RenderFrames;
using testing_util::ToFloat;

namespace {

// Gives each test a sound system of its own: the fixture object is built anew for every test, so
// handles, errors and a paused state never carry over. The loopback device moves on by the frames
// a test renders and not by the clock, which is why positions and output can be compared frame by
// frame.
class SoundLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = pa::CreateLoopbackSoundSystem();
    // A fatal failure inside SetUp keeps the test body from running, so no test goes on with a
    // system that failed to start.
    ASSERT_TRUE(system_->Init(-1, testing_util::kTestRate)) << "no loopback device, error "
                                                            << system_->ErrorGetCode();
  }
  // Returns whatever SampleLoad returns, 0 on failure, without checking it, because several tests
  // expect the failure and then read the error code. The default limit of 10 is the value the
  // format test finds again in info.max.
  pa::Handle LoadSample(const std::string& bytes, uint32_t max = 10, uint32_t flags = 0) {
    return system_->SampleLoad(bytes.data(), static_cast<uint32_t>(bytes.size()), max, flags);
  }
  // The volume is set before the channel starts, so the very first rendered frame already has it.
  // A failed step is reported but does not stop the helper, so the caller may get 0 back.
  pa::Handle PlayNew(pa::Handle sample, float volume = 1.0f) {
    const pa::Handle c = system_->SampleGetChannel(sample, false);
    EXPECT_NE(c, 0u);
    system_->ChannelSetAttribute(c, pa::kAttribVol, volume);
    EXPECT_TRUE(system_->ChannelPlay(c, true));
    return c;
  }
  // A frame is four bytes, two 16-bit channels, so a byte position of 8000 is frame 2000. The mono
  // float push stream fits the same divisor, one four-byte value a frame. For a handle that was
  // let go the result means nothing, because kBadLength is divided as well.
  uint64_t FramePos(pa::Handle c) { return system_->ChannelGetPosition(c, pa::kPosByte) / 4; }

  std::unique_ptr<pa::OpenAlSoundSystem> system_;
};

// Writes one tone in four formats, stereo and mono, and loads each from memory. The lengths
// expected are the same for both channel counts, so a mono file must be reported in the bytes of
// its stereo form.
TEST_F(SoundLayer, EveryFormatLoadsAndDamagedFilesFail) {
  const pa::Pcm tone = soundgen::MakeTone(440.0f, 0.5f, 0.5f, testing_util::kTestRate);
  for (pa::SoundFileKind kind :
       {pa::SoundFileKind::kWav, pa::SoundFileKind::kOggVorbis, pa::SoundFileKind::kMp3, pa::SoundFileKind::kFlac}) {
    SCOPED_TRACE(static_cast<int>(kind));
    for (bool mono : {false, true}) {
      const std::string bytes = testing_util::SoundBytes(tone, kind, mono);
      const pa::Handle s = LoadSample(bytes);
      ASSERT_NE(s, 0u) << "error " << system_->ErrorGetCode();
      pa::SampleInfo info;
      ASSERT_TRUE(system_->SampleGetInfo(s, &info));
      EXPECT_EQ(info.freq, testing_util::kTestRate);
      // Ten is LoadSample's default limit, handed back unchanged by the sample.
      EXPECT_EQ(info.max, 10u);
      // MP3 frames pad the start and end; the others give the frames back exactly.
      if (kind == pa::SoundFileKind::kMp3)
        EXPECT_NEAR(info.length / 4.0, tone.Frames(), 2500.0);
      else
        EXPECT_EQ(info.length, tone.Frames() * 4u);
      // A damaged copy: cut inside its header, or its header garbled.
      const std::string cut = bytes.substr(0, 40);
      // A plain PCM WAV header takes 44 bytes, so its first 40 end just before the size of the
      // data chunk: the opening signature is intact and the failure has to come from reading
      // further.
      EXPECT_EQ(LoadSample(cut), 0u);
      EXPECT_EQ(system_->ErrorGetCode(), pa::kErrFileForm);
      std::string garbled = bytes;
      // The first 16 bytes are overwritten and the rest stays good, so the loader must not find
      // its way back into the sound data behind them. The second bound keeps the loop inside a
      // shorter file.
      for (size_t i = 0; i < 16 && i < garbled.size(); ++i) garbled[i] = static_cast<char>(0x5A);
      EXPECT_EQ(LoadSample(garbled), 0u);
    }
  }
  // Nothing at all and a block of zero bytes are both refused with handle 0, like the damaged
  // files.
  EXPECT_EQ(LoadSample(std::string()), 0u);
  EXPECT_EQ(LoadSample(std::string(1000, '\0')), 0u);
}

TEST_F(SoundLayer, SamplePlaysExactlyAtItsVolumeAndEnds) {
  // A level of 16384 is 0.5 of full scale and -8192 is -0.25. At volume 0.5 the output must be
  // 0.25 on the left and -0.125 on the right, values that floats hold exactly.
  const pa::Handle s = LoadSample(LevelWav(16384, -8192, 3000));
  const pa::Handle c = PlayNew(s, 0.5f);
  // The output is interleaved, left then right, so the left value of frame n is at index 2 * n.
  // These 2000 frames leave 1000 of the 3000 still to play.
  std::vector<float> out = RenderFrames(*system_, 2000);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], -0.125f);
  EXPECT_FLOAT_EQ(out[2 * 1999], 0.25f);
  EXPECT_EQ(FramePos(c), 2000u);
  EXPECT_NEAR(system_->ChannelBytes2Seconds(c, system_->ChannelGetPosition(c, pa::kPosByte)), 2000.0 / 44100.0,
              1e-9);
  // The length covers the whole sample, 3000 frames of four bytes, and does not shrink as it
  // plays.
  EXPECT_EQ(system_->ChannelGetLength(c, pa::kPosByte), 12000u);
  EXPECT_EQ(system_->ChannelIsActive(c), pa::kActivePlaying);
  // The last 1000 frames play and 1000 silent ones follow: frame 999 of this block is the last
  // with sound, frame 1000 the first without.
  out = RenderFrames(*system_, 2000);
  EXPECT_FLOAT_EQ(out[2 * 999], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 1000], 0.0f);
  // The end shows as soon as the rendering has passed it, before Service has run.
  EXPECT_EQ(system_->ChannelIsActive(c), pa::kActiveStopped);
  // Once spent its handle is let go and reads inactive for good.
  system_->Service();
  // After Service the two queries differ: asking for activity still answers stopped, while asking
  // for the position fails with kBadLength and a handle error.
  EXPECT_EQ(system_->ChannelIsActive(c), pa::kActiveStopped);
  EXPECT_EQ(system_->ChannelGetPosition(c, pa::kPosByte), pa::kBadLength);
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrHandle);
  // A new channel never takes an old handle.
  EXPECT_GT(PlayNew(s), c);
}

TEST_F(SoundLayer, ThePlaybackLimitRefusesOneMore) {
  // The second argument is the limit of three channels at a time for this sample.
  const pa::Handle s = LoadSample(LevelWav(1000, 1000, 44100), 3);
  std::vector<pa::Handle> playing;
  for (int i = 0; i < 3; ++i) playing.push_back(PlayNew(s));
  // The fourth request gets 0 and an error instead of taking over a channel that plays; the count
  // and the summed output below confirm that all three go on.
  EXPECT_EQ(system_->SampleGetChannel(s, false), 0u);
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrNoChannel);
  // Three slots are enough because the sample's limit is three.
  pa::Handle listed[3] = {};
  EXPECT_EQ(system_->SampleGetChannels(s, listed), 3);
  // Three channels of 1000 add up.
  std::vector<float> out = RenderFrames(*system_, 10);
  EXPECT_FLOAT_EQ(out[0], 3000.0f / 32768.0f);
  // Stopping one channel gives its place back at once, with no call to Service in between, so the
  // next request succeeds. The old handle must still read stopped although its place has been
  // given out again.
  EXPECT_TRUE(system_->ChannelStop(playing[1]));
  EXPECT_EQ(system_->SampleGetChannels(s, listed), 2);
  const pa::Handle again = system_->SampleGetChannel(s, false);
  EXPECT_NE(again, 0u);
  EXPECT_EQ(system_->ChannelIsActive(playing[1]), pa::kActiveStopped);
  // Freeing the sample ends the channels made from it, and a later play on one of their handles
  // fails.
  EXPECT_TRUE(system_->SampleFree(s));
  EXPECT_EQ(system_->ChannelIsActive(playing[0]), pa::kActiveStopped);
  EXPECT_FALSE(system_->ChannelPlay(playing[0], true));
}

TEST_F(SoundLayer, FrequencyChangesTheRateAndPositionsStayInTheSamplesOwnBytes) {
  // The sample holds one second at 44100 Hz, the rate of the output too, so source frames and
  // output frames match until the frequency is changed.
  const pa::Handle s = LoadSample(LevelWav(3000, 3000, 44100));
  const pa::Handle c = system_->SampleGetChannel(s, false);
  pa::ChannelInfo info;
  ASSERT_TRUE(system_->ChannelGetInfo(c, &info));
  EXPECT_EQ(info.freq, 44100u);
  // The frequency is set before the channel starts. At 88200 Hz, 1000 output frames use up 2000
  // frames of the sample.
  EXPECT_TRUE(system_->ChannelSetAttribute(c, pa::kAttribFreq, 88200.0f));
  system_->ChannelPlay(c, true);
  RenderFrames(*system_, 1000);
  EXPECT_EQ(FramePos(c), 2000u);
  // Changed while playing, the rate applies from here on: 1000 output frames now take 500 source
  // frames, and the position goes from 2000 to 2500.
  EXPECT_TRUE(system_->ChannelSetAttribute(c, pa::kAttribFreq, 22050.0f));
  RenderFrames(*system_, 1000);
  EXPECT_EQ(FramePos(c), 2500u);
  // A rate of 5 Hz is refused and the earlier 22050 must stay in force, which the read below
  // checks.
  EXPECT_FALSE(system_->ChannelSetAttribute(c, pa::kAttribFreq, 5.0f));
  float freq = 0.0f;
  EXPECT_TRUE(system_->ChannelGetAttribute(c, pa::kAttribFreq, &freq));
  EXPECT_EQ(freq, 22050.0f);
  pa::Info device;
  ASSERT_TRUE(system_->GetInfo(&device));
  EXPECT_LT(device.minRate, device.maxRate);
  // One second converts by the sample's own 44100 Hz, giving 176400 bytes, although the channel is
  // running at 22050 at this point.
  EXPECT_EQ(system_->ChannelSeconds2Bytes(c, 1.0), 44100u * 4u);
  // Seeking moves the play position exactly.
  EXPECT_TRUE(system_->ChannelSetPosition(c, 40000u * 4u, pa::kPosByte));
  EXPECT_EQ(FramePos(c), 40000u);
  // Frame 50000 lies past the 44100 the sample has, so the seek fails with a position error
  // instead of being cut to the end.
  EXPECT_FALSE(system_->ChannelSetPosition(c, 50000u * 4u, pa::kPosByte));
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrPosition);
}

// The level packs two peaks into one number, the left in the low 16 bits and the right in the high
// 16. The peaks are magnitudes, so -32768 gives 32768, which fits an unsigned 16-bit half but not
// an int16_t.
TEST_F(SoundLayer, LevelIsThePeakOfThePcmAtThePlayingPosition) {
  struct Case {
    int16_t left, right;
    uint32_t expected;
  } cases[] = {{0, 0, 0}, {16384, -100, 16384 | (100u << 16)}, {-32768, 32767, 32768u | (32767u << 16)}};
  for (const Case& k : cases) {
    const pa::Handle s = LoadSample(LevelWav(k.left, k.right, 4410));
    // The volume does not change what the meter reads.
    const pa::Handle c = PlayNew(s, 0.1f);
    RenderFrames(*system_, 100);
    EXPECT_EQ(system_->ChannelGetLevel(c), k.expected);
    system_->ChannelStop(c);
    // A stopped channel reads level 0 even though its sample is loud throughout.
    EXPECT_EQ(system_->ChannelGetLevel(c), 0u);
  }
  // Silence after a loud start: the meter follows the position.
  pa::Pcm mixed = soundgen::MakeLevel(20000, 20000, 4410, 44100);
  // The samples are interleaved, so index 4000 is the left value of frame 2000: frames 0 to 1999
  // stay loud and the rest become silent.
  for (size_t i = 2000 * 2; i < mixed.samples.size(); ++i) mixed.samples[i] = 0;
  const pa::Handle c = PlayNew(LoadSample(testing_util::SoundBytes(mixed)));
  // Read before anything has been rendered: the meter looks at the data from position 0 and does
  // not wait for output.
  EXPECT_EQ(system_->ChannelGetLevel(c) & 0xFFFF, 20000u);
  RenderFrames(*system_, 2000);
  // At frame 2000 the loud part has just been passed, so 0 proves that the meter does not look
  // back at what was played.
  EXPECT_EQ(system_->ChannelGetLevel(c), 0u);
}

TEST_F(SoundLayer, LoopFlagOnALiveChannelRepeatsIt) {
  const pa::Handle s = LoadSample(LevelWav(5000, 5000, 1000));
  const pa::Handle c = PlayNew(s);
  // The flag goes on after the channel has started. The call takes the new flags and the mask of
  // those to change, and returns the flags that result.
  EXPECT_EQ(system_->ChannelFlags(c, pa::kSampleLoop, pa::kSampleLoop) & pa::kSampleLoop, pa::kSampleLoop);
  // The sample is 1000 frames long, so 2500 rendered frames are two full passes and half a third,
  // which leaves the position at 500.
  std::vector<float> out = RenderFrames(*system_, 2500);
  EXPECT_FLOAT_EQ(out[2 * 2499], ToFloat(5000));
  EXPECT_EQ(FramePos(c), 500u);
  EXPECT_EQ(system_->ChannelIsActive(c), pa::kActivePlaying);
}

class SoundFiles : public SoundLayer {
 protected:
  // As a member of the derived class it is destroyed before system_, so a stream that a test
  // leaves open outlives this object.
  testing_util::TempDir dir_;
};

TEST_F(SoundFiles, FileStreamsPlayLoopAndSeek) {
  const std::string path = dir_ / "ramp.wav";
  pa::Pcm ramp = soundgen::MakeLevel(0, 0, 10000, 44100);
  // Each frame's value is its own number, so one output value tells which frame was played. 10000
  // frames stay well inside the int16_t range.
  for (uint32_t i = 0; i < 10000; ++i) ramp.samples[2 * i] = ramp.samples[2 * i + 1] = static_cast<int16_t>(i);
  ASSERT_TRUE(pa::WriteSoundFile(path, ramp, pa::SoundFileKind::kWav));
  const pa::Handle loop = system_->StreamCreateFile(path, pa::kSampleLoop);
  ASSERT_NE(loop, 0u);
  EXPECT_EQ(system_->ChannelGetLength(loop, pa::kPosByte), 40000u);
  system_->ChannelPlay(loop, false);
  // 25000 frames are two passes of 10000 and half a third. Frame 9999 is the last of the first
  // pass, frame 10000 starts again at value 0 with no gap, and frame 24999 is source frame 4999.
  std::vector<float> out = RenderFrames(*system_, 25000);
  EXPECT_FLOAT_EQ(out[2 * 9999], ToFloat(9999));
  EXPECT_FLOAT_EQ(out[2 * 10000], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 24999], ToFloat(4999));
  EXPECT_EQ(FramePos(loop), 5000u);
  EXPECT_EQ(system_->ChannelIsActive(loop), pa::kActivePlaying);
  // Seeking a stream that plays must show in the next rendered frame, so audio already decoded for
  // the old position may not come out first.
  EXPECT_TRUE(system_->ChannelSetPosition(loop, 7000u * 4u, pa::kPosByte));
  out = RenderFrames(*system_, 10);
  EXPECT_FLOAT_EQ(out[0], ToFloat(7000));
  EXPECT_TRUE(system_->StreamFree(loop));
  EXPECT_EQ(system_->ChannelIsActive(loop), pa::kActiveStopped);

  const pa::Handle once = system_->StreamCreateFile(path, 0);
  system_->ChannelPlay(once, false);
  // 500 frames more than the file has, enough for a stream without the loop flag to run out and
  // stop.
  RenderFrames(*system_, 10500);
  EXPECT_EQ(system_->ChannelIsActive(once), pa::kActiveStopped);
  EXPECT_EQ(system_->StreamCreateFile(dir_ / "missing.ogg", 0), 0u);
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrFileOpen);
  const std::string junk = dir_ / "junk.ogg";
  // The temporary ofstream is closed at the end of this statement, so the text is on disk before
  // the stream opens the file. An existing file of the wrong kind gives a format error, a missing
  // one an open error.
  std::ofstream(junk) << "not a sound file at all";
  EXPECT_EQ(system_->StreamCreateFile(junk, 0), 0u);
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrFileForm);
}

// A file stream or a tracker music that was stopped goes on where it stopped
// when played again without a restart; with one, or once it has played to
// its end, it starts from the beginning.
TEST_F(SoundFiles, AStoppedStreamOrMusicPlayedAgainGoesOnWhereItStopped) {
  const std::string path = dir_ / "ramp.wav";
  pa::Pcm ramp = soundgen::MakeLevel(0, 0, 10000, 44100);
  for (uint32_t i = 0; i < 10000; ++i) ramp.samples[2 * i] = ramp.samples[2 * i + 1] = static_cast<int16_t>(i);
  ASSERT_TRUE(pa::WriteSoundFile(path, ramp, pa::SoundFileKind::kWav));
  const pa::Handle s = system_->StreamCreateFile(path, 0);
  ASSERT_NE(s, 0u);
  system_->ChannelPlay(s, false);
  RenderFrames(*system_, 3000);
  ASSERT_TRUE(system_->ChannelStop(s));
  EXPECT_EQ(system_->ChannelIsActive(s), pa::kActiveStopped);
  EXPECT_EQ(FramePos(s), 3000u);
  // Output goes on while the stream is stopped, but these 500 frames must not move its position;
  // playing again starts at frame 3000.
  std::vector<float> out = RenderFrames(*system_, 500);
  EXPECT_FLOAT_EQ(out[0], 0.0f) << "silent while stopped";
  ASSERT_TRUE(system_->ChannelPlay(s, false));
  out = RenderFrames(*system_, 10);
  EXPECT_FLOAT_EQ(out[0], ToFloat(3000));
  EXPECT_EQ(FramePos(s), 3010u);
  system_->ChannelStop(s);
  // The second argument asks for a restart, so the frame kept by the stop just before is dropped
  // and frame 5 of the output is source frame 5.
  ASSERT_TRUE(system_->ChannelPlay(s, true));
  out = RenderFrames(*system_, 10);
  EXPECT_FLOAT_EQ(out[2 * 5], ToFloat(5)) << "a restart goes back to the beginning";
  // Played to its end, a play without restart begins it again.
  RenderFrames(*system_, 10500);
  ASSERT_EQ(system_->ChannelIsActive(s), pa::kActiveStopped);
  ASSERT_TRUE(system_->ChannelPlay(s, false));
  out = RenderFrames(*system_, 10);
  EXPECT_FLOAT_EQ(out[2 * 7], ToFloat(7));
  system_->StreamFree(s);

  const std::string module = soundgen::WriteModule(soundgen::MakeMenuTune());
  const pa::Handle m = system_->MusicLoad(module.data(), static_cast<uint32_t>(module.size()), pa::kMusicPrescan);
  ASSERT_NE(m, 0u);
  system_->ChannelPlay(m, true);
  RenderFrames(*system_, 20000);
  system_->ChannelStop(m);
  EXPECT_EQ(FramePos(m), 20000u);
  // Rendered while the music is stopped, these 1000 frames do not count: the position ends at
  // 20000 + 1000 after the next block, not at 22000.
  RenderFrames(*system_, 1000);
  system_->ChannelPlay(m, false);
  RenderFrames(*system_, 1000);
  EXPECT_EQ(FramePos(m), 21000u);
  system_->MusicFree(m);
}

TEST_F(SoundLayer, PushStreamsPlayWhatArrivesAndWaitSilentWhenStarved) {
  // One channel of float samples: the 1000 values pushed below are 4000 bytes, and each is heard
  // on both output channels.
  const pa::Handle p = system_->StreamCreatePush(44100, 1, pa::kSampleFloat);
  ASSERT_NE(p, 0u);
  std::vector<float> block(1000, 0.25f);
  system_->StreamPutData(p, block.data(), 4000);
  system_->ChannelPlay(p, false);
  // 1500 frames are asked for and 1000 are there. The rest is silence, the channel reads stalled
  // and not stopped, and its position stays at 1000 because silence is not counted.
  std::vector<float> out = RenderFrames(*system_, 1500);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 999], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 1000], 0.0f);
  EXPECT_EQ(system_->ChannelIsActive(p), pa::kActiveStalled);
  EXPECT_EQ(FramePos(p), 1000u);
  // Fed again it plays at once.
  std::fill(block.begin(), block.end(), -0.5f);
  system_->StreamPutData(p, block.data(), 4000);
  // Putting data is enough to end the stall, without another ChannelPlay and before anything has
  // been rendered.
  EXPECT_EQ(system_->ChannelIsActive(p), pa::kActivePlaying);
  out = RenderFrames(*system_, 1000);
  EXPECT_FLOAT_EQ(out[0], -0.5f);
  EXPECT_FLOAT_EQ(out[2 * 999 + 1], -0.5f);
  EXPECT_EQ(FramePos(p), 2000u);
  // A handle that names no stream is refused with kBadFlags.
  EXPECT_EQ(system_->StreamPutData(12345, block.data(), 4), pa::kBadFlags);
  EXPECT_TRUE(system_->StreamFree(p));
}

TEST_F(SoundLayer, TrackerMusicPlaysAndLoops) {
  const std::string module = soundgen::WriteModule(soundgen::MakeMenuTune());
  ASSERT_FALSE(module.empty());
  const pa::Handle m = system_->MusicLoad(module.data(), static_cast<uint32_t>(module.size()), pa::kMusicPrescan);
  ASSERT_NE(m, 0u) << system_->ErrorGetCode();
  const double seconds = system_->ChannelBytes2Seconds(m, system_->ChannelGetLength(m, pa::kPosByte));
  // Two patterns of 64 rows at six ticks of 20 ms.
  EXPECT_NEAR(seconds, 2 * 64 * 0.12, 0.05);
  system_->ChannelPlay(m, true);
  std::vector<float> out = RenderFrames(*system_, 44100);
  float peak = 0.0f;
  // The peak is taken over both channels of the first second, to tell music from mere silence
  // without fixing its exact samples.
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.05f);
  EXPECT_EQ(system_->ChannelFlags(m, pa::kSampleLoop, pa::kSampleLoop) & pa::kSampleLoop, pa::kSampleLoop);
  // One second has been played already, so this block ends 1.1 seconds past the length. Looping,
  // the position comes round to about frame 48510, which the bound of 60000 below allows for.
  RenderFrames(*system_, static_cast<uint32_t>(seconds * 44100) + 4410);
  EXPECT_EQ(system_->ChannelIsActive(m), pa::kActivePlaying);
  EXPECT_LT(FramePos(m), system_->ChannelGetLength(m, pa::kPosByte) / 4);
  EXPECT_LT(FramePos(m), 60000u);
  // Music and streams share the channel calls but not the freeing: StreamFree refuses a music
  // handle and leaves it for MusicFree.
  EXPECT_FALSE(system_->StreamFree(m));
  EXPECT_TRUE(system_->MusicFree(m));
  EXPECT_EQ(system_->MusicLoad("junk", 4, 0), 0u);
}

TEST_F(SoundLayer, DevicePauseHoldsEveryChannelWhereItIs) {
  const pa::Handle s = LoadSample(LevelWav(8000, 8000, 44100));
  const pa::Handle c = PlayNew(s);
  RenderFrames(*system_, 500);
  EXPECT_TRUE(system_->Pause());
  // These 500 frames are silent and do not advance the channel, yet it still reads as playing: the
  // pause belongs to the device, not to the channel.
  std::vector<float> out = RenderFrames(*system_, 500);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_EQ(FramePos(c), 500u);
  EXPECT_EQ(system_->ChannelIsActive(c), pa::kActivePlaying);
  // Started while paused, it waits for the output too.
  const pa::Handle later = PlayNew(s);
  RenderFrames(*system_, 100);
  EXPECT_EQ(FramePos(later), 0u);
  EXPECT_TRUE(system_->Start());
  out = RenderFrames(*system_, 100);
  // Both channels come back in the same first frame, so their levels of 8000 add up to 16000. The
  // older one goes on from frame 500 and the later one starts at 0.
  EXPECT_FLOAT_EQ(out[0], ToFloat(16000));
  EXPECT_EQ(FramePos(c), 600u);
  EXPECT_EQ(FramePos(later), 100u);
}

TEST_F(SoundLayer, DeviceListAndErrors) {
  pa::DeviceInfo info;
  ASSERT_TRUE(system_->GetDeviceInfo(0, &info));
  EXPECT_EQ(info.name, "Loopback");
  EXPECT_EQ(info.flags, pa::kDeviceEnabled | pa::kDeviceDefault | pa::kDeviceInit);
  // The list has one entry; index 1 is already past its end.
  EXPECT_FALSE(system_->GetDeviceInfo(1, &info));
  // A second Init without a Free between them is refused. After Free, calls fail with the
  // not-initialised error until Init succeeds again.
  EXPECT_FALSE(system_->Init(-1, 44100));
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrAlready);
  EXPECT_TRUE(system_->Free());
  EXPECT_EQ(system_->SampleLoad("x", 1, 1, 0), 0u);
  EXPECT_EQ(system_->ErrorGetCode(), pa::kErrInit);
  EXPECT_TRUE(system_->Init(-1, 44100));

  // The null system refuses Init with a driver error. It still answers later calls, here with a
  // stopped channel, and records that it was never initialised.
  pa::NullSoundSystem none;
  EXPECT_FALSE(none.Init(-1, 44100));
  EXPECT_EQ(none.ErrorGetCode(), pa::kErrDriver);
  EXPECT_EQ(none.ChannelIsActive(1), pa::kActiveStopped);
  EXPECT_EQ(none.ErrorGetCode(), pa::kErrInit);
}

// Every sound of the system's freedesktop theme decodes and plays through to
// its end, as long as its Ogg header says.
uint64_t LastGranule(const std::string& bytes) {
  const size_t at = bytes.rfind("OggS");
  // The granule position is eight bytes at offset 6 of an Ogg page header, so 14 bytes must follow
  // the match. A result of 0 tells the caller that there is no usable page.
  if (at == std::string::npos || at + 14 > bytes.size()) return 0;
  uint64_t g = 0;
  // The bytes are stored lowest first, so the loop builds the number from the last one down: 44 AC
  // followed by six zeros gives 0xAC44, or 44100. In Vorbis the last page's value is the number of
  // frames in the whole stream.
  for (int i = 7; i >= 0; --i) g = (g << 8) | static_cast<uint8_t>(bytes[at + 6 + static_cast<size_t>(i)]);
  return g;
}

TEST_F(SoundLayer, EveryFreedesktopSoundPlaysToItsEnd) {
  const std::filesystem::path theme = "/usr/share/sounds/freedesktop/stereo";
  // A machine without the theme fails the test instead of skipping it, and the message names what
  // to install.
  ASSERT_TRUE(std::filesystem::is_directory(theme)) << "install sound-theme-freedesktop (scripts/deps.sh)";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(theme)) {
    if (entry.path().extension() != ".oga") continue;
    SCOPED_TRACE(entry.path().string());
    ++count;
    const std::string bytes = testing_util::TempDir::Read(entry.path().string());
    const uint64_t frames = LastGranule(bytes);
    ASSERT_GT(frames, 0u);
    const pa::Handle s = LoadSample(bytes);
    ASSERT_NE(s, 0u);
    pa::SampleInfo info;
    system_->SampleGetInfo(s, &info);
    // The length counts frames at the file's own rate, so it equals the Ogg count whatever that
    // rate is.
    EXPECT_EQ(info.length / 4, frames);
    const pa::Handle stream = system_->StreamCreateFile(entry.path().string(), 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(system_->ChannelGetLength(stream, pa::kPosByte) / 4, frames);
    system_->ChannelPlay(stream, false);
    // Played in blocks of 10 ms it ends in the block that holds its last
    // frame (the mix runs at 44.1 kHz whatever the file's rate).
    uint64_t played = 0;
    // The limit of 60 seconds of output keeps a stream that never ends from hanging the test; the
    // upper bound below then reports it.
    while (system_->ChannelIsActive(stream) == pa::kActivePlaying && played < 44100 * 60) {
      RenderFrames(*system_, 441);
      played += 441;
    }
    // The file's own rate turns frames into seconds: 48000 frames at 48 kHz last one second, which
    // is 44100 output frames or 100 blocks.
    const double seconds = static_cast<double>(frames) / info.freq;
    EXPECT_GE(played / 44100.0, seconds - 0.0001);
    // The stream may end late by one 10 ms block plus 1024 output frames, about 23 ms, but no
    // later.
    EXPECT_LT(played / 44100.0, seconds + 0.01 + 1024.0 / 44100.0);
    system_->StreamFree(stream);
    system_->SampleFree(s);
  }
  // A theme folder with few or no matching files would make the loop pass without testing
  // anything.
  EXPECT_GE(count, 20);
}

}  // namespace
