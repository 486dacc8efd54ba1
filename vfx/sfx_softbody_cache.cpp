#include "vfx/sfx_softbody_cache.h"

namespace vfx {

SFXSoftbodyCache& SFXSoftbodyCache::Instance() {
  static SFXSoftbodyCache cache;
  return cache;
}

}  // namespace vfx
