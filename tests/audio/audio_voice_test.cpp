// The voice-over player, lip-sync levels and synced sounds.

#include <gtest/gtest.h>

#include "audio/vo_helper.h"
#include "audio_fixture.h"
#include "fake_description.h"

namespace {

using testing_util::FakeDescription;

// Voice-over players, the thresholds that turn loudness into mouth positions, and sounds tied to a
// timeline are checked here. A player asks the manager for a streamed file first and falls back to
// a sound event of that name; one shared current player links all instances. The lip-sync tests
// feed plain numbers and need no back end. The synced sounds work directly on the back end, with
// rendered frames as their passing time.
class Voice : public testing_util::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The two voice-overs differ in level, so a reading tells which one is heard. "line.wav" lies
    // outside the voice folder and is known only as an event.
    WriteLevel("vo/one.wav", 9000, 0, 44100 * 5);
    WriteLevel("vo/two.wav", 4000, 0, 44100 * 5);
    WriteLevel("line.wav", 3000, 0, 44100);
    auto* d = new FakeDescription;
    d->events = {"line.wav"};
    ASSERT_TRUE(audio::AudioManager::Instance().Init(d, true, false));
  }
  audio::AudioManager& manager() { return audio::AudioManager::Instance(); }
};

TEST_F(Voice, OneVoiceOverAtATimeInTheWholeProgram) {
  audio::VOHelper a, b;
  ASSERT_TRUE(a.Play("one"));
  EXPECT_TRUE(a.IsStreamed());
  EXPECT_EQ(audio::VOHelper::Current(), &a);
  EXPECT_TRUE(audio::VOHelper::IsPlaying(&a, true));
  // Some frames must be rendered before the level is compared with the file's.
  Render(441);
  EXPECT_NEAR(audio::VOHelper::GetCurrentLevel(), 9000.0f / 32768.0f, 1e-4);
  ASSERT_TRUE(b.Play("two"));
  EXPECT_TRUE(log_.Contains("Another VO is currently playing... stopping it first!!", MSG_WARNING));
  EXPECT_EQ(audio::VOHelper::Current(), &b);
  EXPECT_TRUE(a.GetName().empty());
  // The player that lost its turn is updated on purpose: it must not clear or stop the one that
  // replaced it.
  a.Update();
  EXPECT_EQ(audio::VOHelper::Current(), &b);
  // With true the question is about this player alone; with false it is whether a voice-over plays
  // at all, which b makes true.
  EXPECT_FALSE(audio::VOHelper::IsPlaying(&a, true));
  EXPECT_TRUE(audio::VOHelper::IsPlaying(&a, false));
  Render(441);
  EXPECT_NEAR(audio::VOHelper::GetCurrentLevel(), 4000.0f / 32768.0f, 1e-4);

  EXPECT_FALSE(a.Play(""));
  EXPECT_FALSE(a.Play("nobody"));
  EXPECT_TRUE(log_.Contains("Failed to play VO as event 'nobody' !!", MSG_WARNING));
}

// A game without a sound device runs silent and says so once at its start;
// each dialog's voice then fails quietly instead of warning again.
TEST_F(Voice, WithoutASoundDeviceAVoiceFailsWithoutAWarning) {
  // The device goes away after a normal start. The three names cover a streamed file, an event and
  // a name that is neither.
  audio_->Shutdown();
  ASSERT_FALSE(audio_->IsInitialised());
  audio::VOHelper player;
  for (const char* name : {"one", "line.wav", "nobody"}) {
    EXPECT_FALSE(player.Play(name)) << name;
    EXPECT_FALSE(player.IsCurrent()) << name;
  }
  EXPECT_FALSE(log_.Contains("Failed to play VO", MSG_WARNING));
}

TEST_F(Voice, AStreamedVoiceOverPausesAndResumesWhereItWas) {
  audio::VOHelper player;
  ASSERT_TRUE(player.Play("one"));
  Render(static_cast<uint32_t>(3.2 * 44100));
  // The player takes its position from the stream during its update, so this comes before the
  // pause.
  player.Update();
  EXPECT_NEAR(player.GetPosition(), 3.2f, 1e-4);
  player.Pause(true);
  EXPECT_TRUE(player.IsPaused());
  // A paused player gives up its place as the current one and takes the voice up again on
  // resuming.
  EXPECT_EQ(audio::VOHelper::Current(), nullptr);
  EXPECT_FALSE(manager().IsVOPlaying());
  player.Pause(false);
  EXPECT_TRUE(manager().IsVOPlaying());
  EXPECT_NEAR(audio_->GetStreamPos(), 3.2f, 1e-4);
  // Played to its end, the player lets go.
  Render(static_cast<uint32_t>(1.9 * 44100));
  audio_->Update(0.01f);
  manager().Update(0.01f);
  player.Update();
  EXPECT_EQ(audio::VOHelper::Current(), nullptr);
  EXPECT_TRUE(player.GetName().empty());
}

TEST_F(Voice, AVoiceOverThatIsNoFilePlaysAsAnEventAndCannotPause) {
  audio::VOHelper player;
  ASSERT_TRUE(player.Play("line.wav"));
  EXPECT_FALSE(player.IsStreamed());
  EXPECT_TRUE(player.IsCurrent());
  player.Pause(true);
  // The pause is ignored for an event: the sound plays on and the player does not claim to be
  // paused.
  EXPECT_FALSE(player.IsPaused());
  EXPECT_TRUE(manager().IsSoundPlaying("line.wav"));
  audio::LipSyncLevels levels;
  levels.Setup(4);
  Render(441);
  EXPECT_GE(player.UpdateLipSync(levels, 0.02f), 0);
  player.Stop();
  EXPECT_FALSE(manager().IsSoundPlaying("line.wav"));
}

TEST(LipSync, ThresholdsRiseTowardsOne) {
  audio::LipSyncLevels levels;
  // A single position is refused, and updating without thresholds gives index 0.
  EXPECT_FALSE(levels.Setup(1));
  EXPECT_EQ(levels.Update(0.1f, 0.5f), 0);
  ASSERT_TRUE(levels.Setup(4));
  // Counting down from 1, each threshold lies midway between the one above it and 0.05: (1 + 0.05)
  // / 2 = 0.525, then 0.2875, then 0.16875. The lowest is 0.025 in both lists.
  const float four[] = {0.025f, 0.2875f, 0.525f, 1.0f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(levels.GetThreshold(i), four[i]);
  ASSERT_TRUE(levels.Setup(5));
  const float five[] = {0.025f, 0.16875f, 0.2875f, 0.525f, 1.0f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(levels.GetThreshold(i), five[i]);
  const float given[] = {0.1f, 0.5f};
  ASSERT_TRUE(levels.Setup(2, given));
  EXPECT_FLOAT_EQ(levels.GetThreshold(1), 0.5f);
}

TEST(LipSync, ASteadyLevelSettlesAtHalfAndQuickReversalsAreRefused) {
  audio::LipSyncLevels levels;
  levels.Setup(4);
  int32_t index = 0;
  // The added fraction keeps each step just above a sixtieth of a second despite rounding.
  for (int i = 0; i < 200; ++i) index = levels.Update(1.0f / 60.0f + 1e-5f, 0.6f);
  EXPECT_NEAR(levels.GetSmoothed(), 0.3f, 1e-3);
  // 0.3 lies above 0.2875 and below 0.525, so the index is that of the first threshold not
  // exceeded, 2.
  EXPECT_EQ(index, 2);

  // Clears the settled estimate; the values noted below hold only when starting from zero.
  levels.Reset();
  EXPECT_EQ(levels.Update(0.02f, 0.4f), 1);  // estimate 0.1
  EXPECT_EQ(levels.Update(0.02f, 2.0f), 3);  // 0.55
  EXPECT_EQ(levels.Update(0.02f, 0.8f), 3);  // 0.4 would be 2: refused so soon after the rise
  EXPECT_EQ(levels.Update(0.02f, 0.0f), 0);  // closing the mouth is never held back
  levels.Reset();
  levels.Update(0.02f, 0.4f);
  levels.Update(0.02f, 2.0f);
  // Half a second later the fall is taken.
  EXPECT_EQ(levels.Update(0.6f, 0.8f), 2);
}

class Synced : public testing_util::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    WriteLevel("sounds/rumble.wav", 2000, 2000, 44100 * 4);
    Start();
  }
};

TEST_F(Synced, ALoopingSoundWrapsAndAPlainOneEndsAtItsLength) {
  audio::SyncSound looped("", 0.1f);
  EXPECT_TRUE(looped.IsDisabled());
  looped.SetSound("sounds/rumble.wav", true, false);
  looped.Sync(9.5f, false);
  ASSERT_NE(looped.GetChannel(), audio::SyncSound::kNoChannel);
  EXPECT_NEAR(looped.GetLength(), 4.0f, 1e-5);
  // The timeline stands at 9.5 seconds and the sound is 4 long, so it has wrapped twice: 9.5 - 8 =
  // 1.5.
  EXPECT_NEAR(audio_->GetChannelPos(looped.GetChannel()), 1.5f, 1e-4);

  audio::SyncSound once("sounds/rumble.wav", 0.1f);
  once.Sync(9.5f, false);
  EXPECT_EQ(once.GetChannel(), audio::SyncSound::kNoChannel);
  // Being past the end does not disable a sound: when the timeline returns to 1 second it starts
  // again. A missing file does disable it.
  EXPECT_FALSE(once.IsDisabled());
  once.Sync(10.0f, false);
  EXPECT_EQ(once.GetChannel(), audio::SyncSound::kNoChannel);
  once.Sync(1.0f, false);
  EXPECT_NE(once.GetChannel(), audio::SyncSound::kNoChannel);

  audio::SyncSound missing("sounds/none.wav", 0.1f);
  missing.Sync(0.0f, false);
  EXPECT_TRUE(missing.IsDisabled());
}

TEST_F(Synced, DriftBeyondTheToleranceIsSoughtBack) {
  // The same drift of 0.3 seconds is tried on both sides of the limit: beyond 0.1 it is corrected
  // to 0, within 0.5 it is left alone.
  for (float tolerance : {0.1f, 0.5f}) {
    audio::SyncSound sound("sounds/rumble.wav", tolerance);
    sound.Sync(0.0f, false);
    Render(static_cast<uint32_t>(0.3 * 44100));
    sound.Sync(0.0f, false);
    const float pos = audio_->GetChannelPos(sound.GetChannel());
    if (tolerance < 0.3f)
      EXPECT_NEAR(pos, 0.0f, 1e-4);
    else
      EXPECT_NEAR(pos, 0.3f, 1e-4);
    sound.Stop(true);
  }
  // With the timeline stopped the sound never starts, and stops when ahead.
  audio::SyncSound held("sounds/rumble.wav", 0.1f);
  held.Sync(1.0f, true);
  EXPECT_EQ(held.GetChannel(), audio::SyncSound::kNoChannel);
  held.Sync(0.0f, false);
  Render(4410);
  // The sound is at 0.1 and the timeline at 0.05. That is within the tolerance, yet a stopped
  // timeline ends a sound that is ahead.
  held.Sync(0.05f, true);
  EXPECT_EQ(held.GetChannel(), audio::SyncSound::kNoChannel);
}

}  // namespace
