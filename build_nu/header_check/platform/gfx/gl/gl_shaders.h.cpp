#include "platform/gfx/gl/gl_shaders.h"
