#include "vfx/vfx_splash.h"
