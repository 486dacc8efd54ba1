#include "platform/gfx/gl/gl_framebuffer.h"
