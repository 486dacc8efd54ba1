#include "vfx/vfx_lighting.h"
