#include "vfx/vfx_vert_grid.h"
