#include "vfx/sfx_softbody_force.h"
