#include "gfx/dx9_device_context.h"
