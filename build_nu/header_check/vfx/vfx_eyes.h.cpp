#include "vfx/vfx_eyes.h"
