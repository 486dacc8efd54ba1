#include "gfx/dx9_image_cache.h"
