#include "anim/part2d_cache.h"

namespace part2d {

Part2DCache& Part2DCache::Instance() {
  static Part2DCache cache;
  return cache;
}

void Part2DCache::Flush() {}

}  // namespace part2d
