#include "gfx/graphics_host.h"
