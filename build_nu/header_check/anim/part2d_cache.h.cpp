#include "anim/part2d_cache.h"
