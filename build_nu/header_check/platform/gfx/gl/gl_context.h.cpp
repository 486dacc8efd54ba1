#include "platform/gfx/gl/gl_context.h"
