#include "gfx/memory_overlay.h"
