/*
 * Folds raw bytes into a wrapping 32-bit hash; zero length returns the seed, 17.
 */
#include "base/hash.h"

namespace util {

uint32_t HashBytes(const void* bytes, uint32_t length) {
  uint32_t h = kHashSeed;
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  for (uint32_t i = 0; i < length; ++i) h = (h * kHashMultiplier) ^ p[i];
  return h;
}

}  // namespace util
