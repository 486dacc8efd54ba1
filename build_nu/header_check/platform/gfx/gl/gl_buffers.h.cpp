#include "platform/gfx/gl/gl_buffers.h"
