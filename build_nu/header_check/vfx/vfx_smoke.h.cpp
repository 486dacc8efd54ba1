#include "vfx/vfx_smoke.h"
