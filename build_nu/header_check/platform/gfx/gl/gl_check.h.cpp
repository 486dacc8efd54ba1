#include "platform/gfx/gl/gl_check.h"
