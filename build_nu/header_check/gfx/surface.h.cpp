#include "gfx/surface.h"
