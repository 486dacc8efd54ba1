// The sample game's music and sound effects as soundgen makes them: every
// name gives sound of its length, audible and not clipped, unknown names
// give nothing, and the loops run on from their end into their start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tools/soundgen/sound_gen.h"

namespace {

constexpr uint32_t kRate = 44100;

int Peak(const platform::audio::Pcm& pcm) {
  int peak = 0;
  for (const int16_t v : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SampleSound, EveryMusicAndEffectIsAudibleAndUnclipped) {
  for (const std::string& name : soundgen::MusicNames()) {
    SCOPED_TRACE(name);
    const platform::audio::Pcm pcm = soundgen::MakeMusic(name, kRate);
    EXPECT_EQ(pcm.rate, kRate);
    const size_t seconds = name.rfind("sting_", 0) == 0 ? 2 : 16;
    EXPECT_GE(pcm.samples.size(), seconds * kRate * 2);
    EXPECT_GT(Peak(pcm), 1000);
    EXPECT_LT(Peak(pcm), 32767);
  }
  for (const std::string& name : soundgen::EffectNames()) {
    SCOPED_TRACE(name);
    const platform::audio::Pcm pcm = soundgen::MakeEffect(name, kRate);
    EXPECT_GE(pcm.samples.size(), kRate / 5 * 2);
    EXPECT_GT(Peak(pcm), 1000);
    EXPECT_LT(Peak(pcm), 32767);
  }
  EXPECT_TRUE(soundgen::MakeMusic("nothing", kRate).samples.empty());
  EXPECT_TRUE(soundgen::MakeEffect("nothing", kRate).samples.empty());
  EXPECT_TRUE(soundgen::MakePiece({}, 1.0f, kRate).samples.empty());
}

TEST(SampleSound, LoopsRunOnFromTheirEndIntoTheirStart) {
  for (const char* name : {"hearth_crackle", "wind_day", "lamp_flicker", "dial_ratchet"}) {
    SCOPED_TRACE(name);
    const platform::audio::Pcm pcm = soundgen::MakeEffect(name, kRate);
    ASSERT_GE(pcm.samples.size(), 4u);
    // Neighbouring frames of the sound differ by this much at most.
    int step = 0;
    for (size_t i = 2; i < pcm.samples.size(); ++i)
      step = std::max(step, std::abs(pcm.samples[i] - pcm.samples[i - 2]));
    const size_t last = pcm.samples.size() - 2;
    for (size_t c = 0; c < 2; ++c)
      EXPECT_LE(std::abs(pcm.samples[c] - pcm.samples[last + c]), step) << "channel " << c;
  }
}

}  // namespace
