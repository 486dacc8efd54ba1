#include "vfx/vfx_unified_env.h"
