#pragma once
// The common base of the small effects a game object owns and drives itself
// (vertex grids, eyes, floating text, lightning, drops): the owner advances
// one once per frame with the frame time and draws it once per frame with
// its view origin and scale, and deletes it through this base.
//
// Every effect draws a point p (virtual-screen fractions) at
// (p - origin) x scale and multiplies its sizes by scale; owners pass their
// scroll position and zoom, or (0, 0) and 1 for screen-fixed drawing.
//
// Beside it, the two helpers that put a new alpha into a packed 0xAARRGGBB
// colour, and the texture size of the effects that capture into render
// targets.

#include <cstdint>

#include "core/vec.h"

namespace vfx {

// The engine's degrees-to-radians factor.
inline constexpr float kDegreesToRadians = 0.017453292f;

class SFXSet {
 public:
  SFXSet() = default;
  virtual ~SFXSet();
  SFXSet(const SFXSet&) = delete;
  SFXSet& operator=(const SFXSet&) = delete;

  virtual void Render(const math::Vec2& origin, float scale) = 0;
  virtual void Update(float dt) = 0;
  // A hook no effect of the engine uses yet.
  virtual void Reserved() {}
};

// The colour's red, green and blue under the alpha byte; the old alpha is
// dropped whole.
constexpr uint32_t ColorWithAlphaByte(uint32_t colour, uint8_t alpha) {
  return (static_cast<uint32_t>(alpha) << 24) | (colour & 0x00FFFFFFu);
}

// The alpha as a fraction 0..1, times 255 truncated (0.5 gives 127).
uint32_t ColorWithAlpha(uint32_t colour, float alpha);

// The smallest power of two from 2 up that is not below n; 0 when none up
// to 2^31 is.
constexpr uint32_t PowerOfTwoAtLeast(uint64_t n) {
  for (uint64_t p = 2; p <= (uint64_t{1} << 31); p <<= 1)
    if (p >= n) return static_cast<uint32_t>(p);
  return 0;
}

}  // namespace vfx
