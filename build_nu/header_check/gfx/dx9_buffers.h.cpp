#include "gfx/dx9_buffers.h"
