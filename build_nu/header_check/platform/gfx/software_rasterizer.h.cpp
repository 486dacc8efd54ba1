#include "platform/gfx/software_rasterizer.h"
