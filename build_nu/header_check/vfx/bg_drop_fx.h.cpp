#include "vfx/bg_drop_fx.h"
