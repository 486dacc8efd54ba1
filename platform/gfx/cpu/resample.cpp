/*
 * Scales packed 32-bit pictures into a new vector, treating the four bytes of a pixel alike, alpha
 * included. Resample settles empty and equal sizes first and then branches on the filter. The
 * linear path also serves kBox when the size is not exactly halved; it blends four source pixels
 * with Lerp, twice across and once down.
 */
#include "platform/gfx/cpu/resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::gfx::cpu {

namespace {

// Blends byte by byte, so no channel carries into the next, and rounds to nearest: 10 and 20 at
// 0.25 give 12.5, stored as 13.
uint32_t Lerp(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
    const auto c = static_cast<uint32_t>(std::lround(ca + (cb - ca) * t));
    out |= std::min(c, 255u) << shift;
  }
  return out;
}

}  // namespace

std::vector<uint32_t> Resample(const uint32_t* s, uint32_t sw, uint32_t sh, uint32_t dw, uint32_t dh,
                               ResampleFilter filter) {
  std::vector<uint32_t> d(static_cast<size_t>(dw) * dh, 0);
  // The code below divides by dw and dh and takes sw - 1 and sh - 1, which would wrap for 0.
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return d;
  if (sw == dw && sh == dh) {
    d.assign(s, s + static_cast<size_t>(sw) * sh);
    return d;
  }
  switch (filter) {
    case ResampleFilter::kNone:
      for (uint32_t y = 0; y < std::min(sh, dh); ++y)
        std::copy(s + static_cast<size_t>(y) * sw, s + static_cast<size_t>(y) * sw + std::min(sw, dw),
                  d.begin() + static_cast<std::ptrdiff_t>(y) * dw);
      return d;
    case ResampleFilter::kPoint:
      // Doubling keeps the half-pixel centre in whole numbers: shrinking 4 rows to 2 picks rows 1
      // and 3. The 64-bit product has room where 32 bits could overflow, and the quotient stays
      // below sh.
      for (uint32_t y = 0; y < dh; ++y) {
        // The source pixel under the destination pixel's centre.
        const uint32_t sy = static_cast<uint32_t>((2 * static_cast<uint64_t>(y) + 1) * sh / (2 * static_cast<uint64_t>(dh)));
        for (uint32_t x = 0; x < dw; ++x) {
          const uint32_t sx =
              static_cast<uint32_t>((2 * static_cast<uint64_t>(x) + 1) * sw / (2 * static_cast<uint64_t>(dw)));
          d[static_cast<size_t>(y) * dw + x] = s[static_cast<size_t>(sy) * sw + sx];
        }
      }
      return d;
    case ResampleFilter::kBox:
      if (dw * 2 == sw && dh * 2 == sh) {
        for (uint32_t y = 0; y < dh; ++y)
          for (uint32_t x = 0; x < dw; ++x) {
            const uint32_t* p = s + static_cast<size_t>(2 * y) * sw + 2 * x;
            const uint32_t q[4] = {p[0], p[1], p[sw], p[sw + 1]};
            uint32_t out = 0;
            for (int shift = 0; shift < 32; shift += 8) {
              uint32_t sum = 0;
              for (uint32_t v : q) sum += (v >> shift) & 0xFF;
              // Adding 2 rounds to nearest: a sum of 6 gives 2, not 1.
              out |= ((sum + 2) / 4) << shift;
            }
            d[static_cast<size_t>(y) * dw + x] = out;
          }
        return d;
      }
      [[fallthrough]];
    case ResampleFilter::kLinear:
      for (uint32_t y = 0; y < dh; ++y) {
        // Maps the destination centre to a scale where source centres are whole numbers. Growing 2
        // rows to 4 gives -0.25, 0.25, 0.75 and 1.25; the clamp takes the outer two to 0 and 1,
        // which also keeps the cast to unsigned from seeing a negative value.
        const float fy = std::clamp((static_cast<float>(y) + 0.5f) * sh / dh - 0.5f, 0.0f, static_cast<float>(sh - 1));
        // On the last row y1 equals y0, so the blend reads no row past the end.
        const uint32_t y0 = static_cast<uint32_t>(fy), y1 = std::min(y0 + 1, sh - 1);
        for (uint32_t x = 0; x < dw; ++x) {
          const float fx =
              std::clamp((static_cast<float>(x) + 0.5f) * sw / dw - 0.5f, 0.0f, static_cast<float>(sw - 1));
          const uint32_t x0 = static_cast<uint32_t>(fx), x1 = std::min(x0 + 1, sw - 1);
          const uint32_t top = Lerp(s[static_cast<size_t>(y0) * sw + x0], s[static_cast<size_t>(y0) * sw + x1], fx - x0);
          const uint32_t bottom =
              Lerp(s[static_cast<size_t>(y1) * sw + x0], s[static_cast<size_t>(y1) * sw + x1], fx - x0);
          d[static_cast<size_t>(y) * dw + x] = Lerp(top, bottom, fy - y0);
        }
      }
      return d;
  }
  return d;
}

}  // namespace platform::gfx::cpu
