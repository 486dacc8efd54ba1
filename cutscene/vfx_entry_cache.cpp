#include "cutscene/vfx_entry_cache.h"

namespace cutscene {

VFXEntryCache& VFXEntryCache::Instance() {
  static VFXEntryCache cache;
  return cache;
}

void VFXEntryCache::Flush() {}

}  // namespace cutscene
