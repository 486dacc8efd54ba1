#include "vfx/vfx_snow.h"
