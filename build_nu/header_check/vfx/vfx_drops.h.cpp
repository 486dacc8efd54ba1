#include "vfx/vfx_drops.h"
