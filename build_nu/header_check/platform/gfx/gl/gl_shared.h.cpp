#include "platform/gfx/gl/gl_shared.h"
