#include "gfx/dx9_surface.h"
