#include "vfx/vfx_shatter.h"
