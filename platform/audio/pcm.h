#pragma once
// PCM as the layer plays it: 16-bit stereo frames, left then right. Every
// decoder turns its source into this form, so channels, buffers, positions
// and the level meter know one format only.

#include <cstdint>
#include <vector>

namespace platform::audio {

constexpr uint32_t kFrameBytes = 4;

struct Pcm {
  uint32_t rate = 0;
  std::vector<int16_t> samples;  // interleaved left, right
  uint32_t Frames() const { return static_cast<uint32_t>(samples.size() / 2); }
};

// Appends frames of any channel count as stereo: mono is doubled, and of
// more channels the first two (front left and right) are kept.
void AppendAsStereo(std::vector<int16_t>& out, const int16_t* in, uint32_t frames, uint32_t channels);
void AppendFloatAsStereo(std::vector<int16_t>& out, const float* in, uint32_t frames, uint32_t channels);

// The peak magnitudes (0..32768) of left and right over count frames.
void PeakOf(const int16_t* frames, uint32_t count, uint32_t& left, uint32_t& right);

}  // namespace platform::audio
