#include "cutscene/vfx_entry.h"
