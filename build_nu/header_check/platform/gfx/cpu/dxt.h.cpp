#include "platform/gfx/cpu/dxt.h"
