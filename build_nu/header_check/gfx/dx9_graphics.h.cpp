#include "gfx/dx9_graphics.h"
