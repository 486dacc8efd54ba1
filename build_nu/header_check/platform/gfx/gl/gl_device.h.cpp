#include "platform/gfx/gl/gl_device.h"
