#include "vfx/sfx_set.h"

namespace vfx {

SFXSet::~SFXSet() = default;

uint32_t ColorWithAlpha(uint32_t colour, float alpha) {
  // Truncated, not rounded, and kept to its low byte. A product no integer
  // holds (or not a number) counts as 0.
  const float product = alpha * 255.0f;
  const int32_t whole = product > -1.0e9f && product < 1.0e9f ? static_cast<int32_t>(product) : 0;
  return ColorWithAlphaByte(colour, static_cast<uint8_t>(static_cast<uint32_t>(whole) & 0xFFu));
}

}  // namespace vfx
