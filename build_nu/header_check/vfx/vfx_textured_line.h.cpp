#include "vfx/vfx_textured_line.h"
