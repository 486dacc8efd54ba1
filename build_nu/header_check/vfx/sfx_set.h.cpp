#include "vfx/sfx_set.h"
