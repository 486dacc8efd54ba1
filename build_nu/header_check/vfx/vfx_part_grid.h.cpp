#include "vfx/vfx_part_grid.h"
