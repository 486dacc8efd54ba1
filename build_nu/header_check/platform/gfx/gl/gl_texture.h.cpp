#include "platform/gfx/gl/gl_texture.h"
