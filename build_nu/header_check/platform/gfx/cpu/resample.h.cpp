#include "platform/gfx/cpu/resample.h"
