#include "platform/gfx/device_state.h"
