#include "platform/gfx/gl/gl_formats.h"
