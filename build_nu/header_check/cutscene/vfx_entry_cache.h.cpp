#include "cutscene/vfx_entry_cache.h"
