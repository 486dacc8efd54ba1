// A clip's Vorbis sound handed to its sink during the manager's tick.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/video/audio_sink.h"
#include "video_helpers.h"

namespace {

using clipmaker::ClipRecipe;
using platform::video::AudioCounts;
using platform::video::CountingAudioSinkFactory;
using namespace video_test;

// The frame rate stays at the recipe's default of 12 per second, so the frame count also sets the
// length of the sound: 24 frames last 2 seconds.
ClipRecipe ToneRecipe(int frames, int rate, int channels) {
  ClipRecipe recipe;
  recipe.width = 32;
  recipe.height = 16;
  recipe.frames = frames;
  recipe.toneHz = 440.0;
  recipe.audioRate = rate;
  recipe.audioChannels = channels;
  return recipe;
}

// Plays the clip through and gives its pushed sound one more tick.
void PlayAll(VideoManager& manager, Clip* clip, int maxTicks) {
  const Playback p = PlayThrough(manager, clip, maxTicks);
  EXPECT_TRUE(p.finished);
  manager.Tick(0.0);
}

TEST(VideoAudio, TheWholeToneReachesTheSinkInItsFormat) {
  struct Case {
    int rate, channels;
    int frames;
  };
  const Case cases[] = {{44100, 2, 24}, {22050, 1, 18}, {48000, 2, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
    CountingAudioSinkFactory factory;
    VideoManager manager;
    // The factory must be in place before the clip is created, since that is when the clip gets
    // its sink. It is declared ahead of the manager and so outlives it.
    manager.SetAudioSinkFactory(&factory);
    Clip* clip = manager.CreateClipFromMemory("tone.ogv", Encode(ToneRecipe(c.frames, c.rate, c.channels)));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->HasAudio());
    EXPECT_EQ(clip->AudioChannels(), c.channels);
    EXPECT_EQ(clip->AudioRate(), c.rate);
    ASSERT_NE(clip->Sink(), nullptr);
    ASSERT_EQ(factory.Made().size(), 1u);
    // Shared ownership keeps the counts readable after DestroyClip, which the last released check
    // depends on.
    const std::shared_ptr<AudioCounts> counts = factory.Made()[0];
    EXPECT_EQ(counts->channels, c.channels);
    EXPECT_EQ(counts->rate, c.rate);

    PlayAll(manager, clip, 10 * c.frames);
    const double expected = clip->Duration() * c.rate;
    // Sound is counted in sample frames, so the number of channels does not enter: 24 pictures at
    // 44100 Hz last 2 s and give 88200 frames, and 2 percent allows 1764 either way.
    EXPECT_NEAR(double(counts->frames), expected, expected * 0.02);
    EXPECT_NEAR(counts->peak, 0.5f, 0.05f);
    EXPECT_FALSE(clip->HasError()) << clip->Error();

    EXPECT_FALSE(counts->released);
    manager.DestroyClip(clip);
    EXPECT_TRUE(counts->released);
  }
}

TEST(VideoAudio, GainPauseAndSeekShapeWhatIsPushed) {
  CountingAudioSinkFactory factory;
  VideoManager manager;
  manager.SetAudioSinkFactory(&factory);
  Clip* clip = manager.CreateClipFromMemory("tone.ogv", Encode(ToneRecipe(24, 44100, 2)));
  ASSERT_NE(clip, nullptr);
  const std::shared_ptr<AudioCounts> counts = factory.Made().at(0);

  // Nothing goes out while the clock stands still, however much is decoded.
  clip->Pause();
  // Waiting for the decoder makes sure that sound is ready, so zero pushes come from the pause and
  // not from slow decoding.
  ASSERT_TRUE(clip->WaitUntilIdle(kWaitMs));
  manager.Tick(0.1);
  ASSERT_TRUE(clip->WaitUntilIdle(kWaitMs));
  manager.Tick(0.1);
  EXPECT_EQ(counts->pushes, 0);
  clip->Resume();

  // Set before the first push, so the peak is the tone's 0.5 times the gain of 0.5, which is 0.25.
  clip->SetAudioGain(0.5f);
  EXPECT_FLOAT_EQ(clip->AudioGain(), 0.5f);
  manager.Tick(1.0 / 12);
  EXPECT_GT(counts->frames, 0);
  EXPECT_NEAR(counts->peak, 0.25f, 0.03f);

  // From the middle: about half the sound follows.
  clip->SetAudioGain(1.0f);
  clip->Seek(1.0);
  // Read after the seek and before playing on, so that sound pushed earlier is left out. One of
  // the clip's two seconds remains, so 44100 frames are expected, give or take 2205.
  const int64_t before = counts->frames;
  PlayAll(manager, clip, 100);
  EXPECT_NEAR(double(counts->frames - before), 44100.0, 44100 * 0.05);
  EXPECT_NEAR(counts->peak, 0.5f, 0.05f);
}

TEST(VideoAudio, LoopingKeepsTheSoundGoing) {
  CountingAudioSinkFactory factory;
  VideoManager manager;
  manager.SetAudioSinkFactory(&factory);
  Clip* clip = manager.CreateClipFromMemory("tone.ogv", Encode(ToneRecipe(12, 22050, 1)));
  ASSERT_NE(clip, nullptr);
  clip->SetLooping(true);
  // Three passes of one second each.
  const Playback p = PlayThrough(manager, clip, 36);
  EXPECT_EQ(p.numbers.size(), 36u);
  const double pushed = double(factory.Made().at(0)->frames);
  // Three passes come to 66150 frames and the lower bound is 55125, so sound that stopped after
  // two passes, at 44100, would fail.
  EXPECT_GT(pushed, 2.5 * 22050);
  EXPECT_LT(pushed, 4.5 * 22050);  // at most about a pass decoded ahead
}

TEST(VideoAudio, NoSinkNoSound) {
  // Without a factory the clip plays silently; a clip without sound asks
  // the factory for nothing.
  VideoManager manager;
  Clip* silentPlayer = manager.CreateClipFromMemory("tone.ogv", Encode(ToneRecipe(6, 44100, 2)));
  ASSERT_NE(silentPlayer, nullptr);
  EXPECT_TRUE(silentPlayer->HasAudio());
  EXPECT_EQ(silentPlayer->Sink(), nullptr);
  EXPECT_EQ(PlayThrough(manager, silentPlayer, 30).numbers, Sequence(0, 6));

  CountingAudioSinkFactory factory;
  manager.SetAudioSinkFactory(&factory);
  ClipRecipe recipe = ToneRecipe(6, 44100, 2);
  // A tone of 0 Hz makes the encoder leave the sound out of the clip.
  recipe.toneHz = 0.0;
  Clip* mute = manager.CreateClipFromMemory("mute.ogv", Encode(recipe));
  ASSERT_NE(mute, nullptr);
  EXPECT_FALSE(mute->HasAudio());
  EXPECT_EQ(mute->Sink(), nullptr);
  // The first clip was made before the factory was set, so an empty list shows that neither clip
  // got a sink from it.
  EXPECT_TRUE(factory.Made().empty());
}

}  // namespace
