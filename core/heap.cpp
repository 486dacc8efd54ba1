#include "core/heap.h"

#if defined(__linux__)
#include <malloc.h>
#endif

namespace util {

void SetUpHeap() {
#if defined(__linux__)
  // Setting it at all turns the sliding threshold off.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kHeapMappedBlock));
#endif
}

void GiveBackFreeHeap() {
#if defined(__linux__)
  malloc_trim(0);
#endif
}

}  // namespace util
