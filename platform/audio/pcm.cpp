/*
 * Converts interleaved 16-bit or float frames of varying channel counts to 16-bit stereo appended
 * to a caller's vector, and measures per-side peaks.
 */
#include "platform/audio/pcm.h"

#include <cmath>
#include <cstdlib>

namespace platform::audio {

void AppendAsStereo(std::vector<int16_t>& out, const int16_t* in, uint32_t frames, uint32_t channels) {
  if (channels == 0) return;
  const size_t base = out.size();
  out.resize(base + size_t{frames} * 2);
  // Taken after the resize, which may move the storage.
  int16_t* o = out.data() + base;
  for (uint32_t f = 0; f < frames; ++f, in += channels) {
    o[2 * f] = in[0];
    o[2 * f + 1] = channels > 1 ? in[1] : in[0];
  }
}

namespace {
int16_t ToShort(float v) {
  if (!(v == v)) return 0;  // NaN
  // Clamped before the cast, because converting an out-of-range float to an integer is undefined:
  // 1.0 scales to 32768 and becomes 32767, while -1.0 fits as -32768.
  const float s = std::round(v * 32768.0f);
  return static_cast<int16_t>(s > 32767.0f ? 32767.0f : (s < -32768.0f ? -32768.0f : s));
}
}  // namespace

void AppendFloatAsStereo(std::vector<int16_t>& out, const float* in, uint32_t frames, uint32_t channels) {
  if (channels == 0) return;
  const size_t base = out.size();
  out.resize(base + size_t{frames} * 2);
  int16_t* o = out.data() + base;
  for (uint32_t f = 0; f < frames; ++f, in += channels) {
    o[2 * f] = ToShort(in[0]);
    o[2 * f + 1] = ToShort(channels > 1 ? in[1] : in[0]);
  }
}

void PeakOf(const int16_t* frames, uint32_t count, uint32_t& left, uint32_t& right) {
  left = right = 0;
  for (uint32_t f = 0; f < count; ++f) {
    // Widened first so that -32768 yields 32768, which int16_t can't hold.
    const uint32_t l = static_cast<uint32_t>(std::abs(int32_t{frames[2 * f]}));
    const uint32_t r = static_cast<uint32_t>(std::abs(int32_t{frames[2 * f + 1]}));
    if (l > left) left = l;
    if (r > right) right = r;
  }
}

}  // namespace platform::audio
