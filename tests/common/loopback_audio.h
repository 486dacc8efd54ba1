#pragma once
// A sound layer on OpenAL Soft's loopback device, mixed into memory on
// demand: what every audio test plays through. A test that cannot open it
// fails.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/openal_sound_system.h"
#include "platform/audio/sound_writer.h"
#include "tools/soundgen/sound_gen.h"

namespace testing_util {

constexpr uint32_t kTestRate = 44100;

// Mixes frames of stereo output.
inline std::vector<float> RenderFrames(platform::audio::OpenAlSoundSystem& system, uint32_t frames) {
  std::vector<float> out(size_t{frames} * 2, -9.0f);
  EXPECT_TRUE(system.Render(out.data(), frames));
  return out;
}

inline std::string SoundBytes(const platform::audio::Pcm& pcm,
                              platform::audio::SoundFileKind kind = platform::audio::SoundFileKind::kWav,
                              bool mono = false) {
  std::string bytes;
  EXPECT_TRUE(platform::audio::WriteSoundBytes(bytes, pcm, kind, mono));
  return bytes;
}

// A constant level as a WAV file in memory.
inline std::string LevelWav(int16_t left, int16_t right, uint32_t frames, uint32_t rate = kTestRate) {
  return SoundBytes(soundgen::MakeLevel(left, right, frames, rate));
}

inline float ToFloat(int16_t v) { return static_cast<float>(v) / 32768.0f; }

}  // namespace testing_util
