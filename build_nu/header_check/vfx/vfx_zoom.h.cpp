#include "vfx/vfx_zoom.h"
