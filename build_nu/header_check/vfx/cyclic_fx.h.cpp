#include "vfx/cyclic_fx.h"
