#include "gfx/dynamic_image.h"
