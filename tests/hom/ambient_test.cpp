// A room's ambient sound over the loopback device, its time stepped by the
// test: random sounds at random waits, footsteps on entering, keyword
// conditions, the footstep skip, and the loop kept or cross-faded between
// rooms.

#include <gtest/gtest.h>

#include <vector>

#include "audio_fixture.h"
#include "common/temp_dir.h"
#include "data_fixture.h"
#include "hom/data/sound_data.h"
#include "hom/play/room/hom_ambient_sfx.h"

namespace {

using hom::HOMAmbientSFX;

class AmbientTest : public hom_audio_test::FrameworkAudioTest {
 protected:
  void SetUp() override {
    FrameworkAudioTest::SetUp();
    std::string bank;
    int16_t level = 1000;
    // Each sound gets a level of its own, from 1000 for the clock up to 6000 for the rain.
    for (const char* name : {"clock", "bird", "owl", "step", "wind", "rain"}) {
      WriteLevel(std::string("sounds/") + name + ".wav", level, 1.0f);
      bank += std::string("{ Name = \"") + name + "\", Filename = \"sounds/" + name + ".wav\" },\n";
      level = static_cast<int16_t>(level + 1000);
    }
    WriteBank(bank);
    WriteMap(R"({ Name = "wind", Type = "loop" }, { Name = "rain", Type = "loop" },)");
    WriteSounds("");
    // The rows differ on purpose: hall has spaced footsteps, study lacks SFX_2, garden has a
    // condition and no footstep interval, and odd has its minimum wait above its maximum.
    Write("infos/ambientsfx.lua", R"(AmbientSFX = {
      { Name = "hall", AmbientLoop = "wind", Footstep = "step", FootstepC = 3, FootstepInterval = 0.4,
        SFXSet = "clock, bird" },
      { Name = "study", AmbientLoop = "wind", SFX_1 = "owl", SFX_3 = "bird" },
      { Name = "garden", AmbientLoop = "rain", Footstep = "step", FootstepC = 1, SFXSet = "bird[sunny]" },
      { Name = "odd", IntervalMin = 12, IntervalMax = 8, SFXSet = "owl" },
    })");
    ASSERT_TRUE(Start());
  }
  void TearDown() override {
    store_.reset();
    FrameworkAudioTest::TearDown();
  }

  // One 50 ms frame of the ambient and the audio; the sounds asked for in it.
  std::vector<std::string> Frame(HOMAmbientSFX& ambient) {
    // The ambient ticks before the audio steps, so a sound it asks for is seen in the same frame.
    // Quiet then forgets the requests, so each frame reports only its own. Names come in the order
    // of this list, and loops are left out.
    ambient.Tick(0.05f);
    Step(0.05f);
    std::vector<std::string> asked;
    for (const char* name : {"clock", "bird", "owl", "step"})
      if (Asked(name)) asked.push_back(name);
    Quiet();
    return asked;
  }

  testing_util::TempDir keywords_;
  // The store is built from the path of keywords_, so it must stay declared after that member.
  std::unique_ptr<data_test::KeywordStore> store_ = std::make_unique<data_test::KeywordStore>(keywords_.Path());
};

TEST_F(AmbientTest, RandomSoundsWaitFiveToTenSecondsAndThreeFootstepsComeFourTenthsApart) {
  HOMAmbientSFX hall;
  hall.SetAmbient("hall", true);
  std::vector<float> randomAt, stepsAt;
  // 600 frames of 0.05 s make 30 s. With waits of at most 10 s and a frame of delay each, at least
  // two random sounds must fall into that time.
  for (int frame = 1; frame <= 600; ++frame) {
    const float t = static_cast<float>(frame) * 0.05f;
    for (const std::string& name : Frame(hall)) (name == "step" ? stepsAt : randomAt).push_back(t);
  }
  ASSERT_EQ(stepsAt.size(), 3u);
  EXPECT_NEAR(stepsAt[0], 0.05f, 1e-4f) << "the first at the first tick";
  // The second step is due 0.4 s after the first, at 0.45 s, and may slip by one frame. The third
  // may slip by two, since the delays add up.
  EXPECT_NEAR(stepsAt[1], 0.45f, 0.051f);
  EXPECT_NEAR(stepsAt[2], 0.85f, 0.101f);
  ASSERT_GE(randomAt.size(), 2u);
  EXPECT_GE(randomAt[0], 5.0f);
  // The longest wait of 10 s, one frame of 0.05 s and a little for rounding.
  EXPECT_LE(randomAt[0], 10.06f);
  for (size_t i = 1; i < randomAt.size(); ++i) {
    EXPECT_GE(randomAt[i] - randomAt[i - 1], 4.99f) << "a new wait each time";
    EXPECT_LE(randomAt[i] - randomAt[i - 1], 10.06f);
  }

  // Entering again without reloading plays no more footsteps.
  hall.SetAmbient("hall", true);
  // 40 frames are 2 s, more than the 0.85 s that three footsteps took above.
  for (int frame = 0; frame < 40; ++frame)
    for (const std::string& name : Frame(hall)) EXPECT_NE(name, "step");

  // Stopped, nothing sounds until the next SetAmbient.
  hall.Stop();
  hall.stopped = true;
  // 240 frames are 12 s, past the longest wait of 10 s, so a sound still due would be heard.
  for (int frame = 0; frame < 240; ++frame) EXPECT_TRUE(Frame(hall).empty());
}

TEST_F(AmbientTest, NumberedKeysEndAtTheFirstGapAndConditionsHoldAtTheLastRefresh) {
  HOMAmbientSFX study;
  study.SetAmbient("study", false);
  ASSERT_EQ(study.entries.size(), 1u) << "SFX_3 after a missing SFX_2 is not read";
  EXPECT_EQ(study.entries[0]->sound, "owl");

  HOMAmbientSFX garden;
  garden.SetAmbient("garden", false);
  // The request is there before any tick, so it was made inside SetAmbient itself.
  EXPECT_TRUE(Asked("step")) << "one footstep without interval plays at once";
  EXPECT_EQ(garden.footstepsPlayed, 1);
  Quiet();
  ASSERT_EQ(garden.entries.size(), 1u);
  // "bird[sunny]" is split into the sound and the keyword in brackets. The entry is kept while its
  // keyword is unset, but it is not eligible.
  EXPECT_EQ(garden.entries[0]->condition, "sunny");
  EXPECT_TRUE(garden.eligible.empty());
  store_->Set("sunny");
  EXPECT_TRUE(garden.eligible.empty()) << "tested only in Refresh";
  garden.Refresh();
  EXPECT_EQ(garden.eligible.size(), 1u);
  std::vector<std::string> heard;
  // 220 frames are 11 s, enough for the longest wait to end once.
  for (int frame = 0; frame < 220; ++frame)
    for (const std::string& name : Frame(garden)) heard.push_back(name);
  EXPECT_FALSE(heard.empty());
  for (const std::string& name : heard) EXPECT_EQ(name, "bird") << "no later footstep";
}

TEST_F(AmbientTest, TheFootstepSkipSilencesOneEntryAndIsClearedAfterwards) {
  // The mark has to be set before SetAmbient, which reads it and counts all three footsteps as
  // played, so none is left for the ticks.
  hom::AmbientData::Instance()->SetFootstepSkip();
  HOMAmbientSFX hall;
  hall.SetAmbient("hall", false);
  EXPECT_EQ(hall.footstepsPlayed, 3);
  for (int frame = 0; frame < 30; ++frame)
    for (const std::string& name : Frame(hall)) EXPECT_NE(name, "step");
  EXPECT_TRUE(hom::AmbientData::Instance()->TakeFootstepSkip()) << "the mark was taken";
}

TEST_F(AmbientTest, AReversedIntervalPlaysAtTheFirstTickThenWaitsEightToTwelve) {
  HOMAmbientSFX odd;
  odd.SetAmbient("odd", false);
  EXPECT_EQ(Frame(odd), std::vector<std::string>{"owl"});
  // Counting starts at one because the loop stops on the sounding frame without adding it. If the
  // owl comes on the 200th frame after the first, frames is 200 and the wait 10 s. The cap of 400
  // frames, 20 s, ends the loop if no sound comes, and the upper bound then fails.
  int frames = 1;
  while (Frame(odd).empty() && frames < 400) ++frames;
  const float wait = static_cast<float>(frames) * 0.05f;
  EXPECT_GE(wait, 7.99f);
  EXPECT_LE(wait, 12.06f);
}

TEST_F(AmbientTest, TheSameLoopPlaysOnWithoutAFadeAndAnotherCrossFades) {
  HOMAmbientSFX hall, study, garden;
  hall.SetAmbient("hall", true);
  // Longer than the 5 s fade-in, so the wind is at full level before it is stopped.
  Step(5.5f);
  EXPECT_NEAR(LoopLevel("wind"), 1.0f, 1e-3);
  hall.Stop();
  study.SetAmbient("study", true);
  // The study asks for the wind while it is still fading out, and the running loop is taken up
  // again instead of a second one being started.
  EXPECT_EQ(framework().GetAmbientCount(), 1);
  Step(0.5f);
  EXPECT_NEAR(LoopLevel("wind"), 1.0f, 2e-2) << "the stop's fade turned round at once";

  garden.SetAmbient("garden", true);
  Step(1.0f);
  EXPECT_NEAR(LoopLevel("wind"), 0.5f, 2e-2) << "2 s out";
  EXPECT_NEAR(LoopLevel("rain"), 0.2f, 2e-2) << "5 s in";
  // 2.5 s into the cross-fade: the wind's 2 s are over, and the rain stands at 2.5 / 5 = 0.5.
  Step(1.5f);
  EXPECT_FALSE(LoopPlays("wind"));
  EXPECT_NEAR(LoopLevel("rain"), 0.5f, 2e-2);
  Step(2.6f);
  EXPECT_NEAR(LoopLevel("rain"), 1.0f, 1e-3);

  // A row without a loop fades every loop out.
  HOMAmbientSFX none;
  none.SetAmbient("", true);
  // Half of the 2 s fade-out, so the rain is down from 1.0 to 0.5.
  Step(1.0f);
  EXPECT_NEAR(LoopLevel("rain"), 0.5f, 2e-2);
}

}  // namespace
