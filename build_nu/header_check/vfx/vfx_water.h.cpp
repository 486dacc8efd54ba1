#include "vfx/vfx_water.h"
