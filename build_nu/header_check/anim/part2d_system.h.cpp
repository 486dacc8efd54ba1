#include "anim/part2d_system.h"
