#include "platform/gfx/gl/gl_state_cache.h"
