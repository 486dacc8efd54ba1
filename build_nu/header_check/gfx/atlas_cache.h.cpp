#include "gfx/atlas_cache.h"
