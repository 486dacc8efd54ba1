// Apart from the other system services, which call SDL: the archive tool
// counts processors and links nothing of SDL.
#include "platform/system/os_services.h"

#include <sched.h>

namespace platform {

unsigned UsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  const int count = CPU_COUNT(&set);
  return count > 0 ? static_cast<unsigned>(count) : 1u;
}

}  // namespace platform
