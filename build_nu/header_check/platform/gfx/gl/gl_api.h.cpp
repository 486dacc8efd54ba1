#include "platform/gfx/gl/gl_api.h"
