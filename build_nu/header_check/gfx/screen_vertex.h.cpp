#include "gfx/screen_vertex.h"
