#include "platform/gfx/render_to_surface.h"
