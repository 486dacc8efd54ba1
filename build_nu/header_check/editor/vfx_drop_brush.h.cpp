#include "editor/vfx_drop_brush.h"
