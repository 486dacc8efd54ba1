#include "gfx/image_cache.h"
