#include "platform/gfx/cpu/pixel_convert.h"
