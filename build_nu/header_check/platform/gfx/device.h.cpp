#include "platform/gfx/device.h"
