#include "vfx/vfx_fades.h"
