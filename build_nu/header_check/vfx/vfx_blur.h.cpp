#include "vfx/vfx_blur.h"
