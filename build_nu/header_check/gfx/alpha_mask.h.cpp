#include "gfx/alpha_mask.h"
