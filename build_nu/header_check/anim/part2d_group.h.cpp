#include "anim/part2d_group.h"
