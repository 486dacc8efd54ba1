#include "anim/part2d_force.h"
