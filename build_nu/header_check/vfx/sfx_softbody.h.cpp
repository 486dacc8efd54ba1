#include "vfx/sfx_softbody.h"
