#include "vfx/sfx_softbody_cache.h"
