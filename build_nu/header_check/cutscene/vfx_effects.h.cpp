#include "cutscene/vfx_effects.h"
