#include "platform/gfx/gl_system.h"
