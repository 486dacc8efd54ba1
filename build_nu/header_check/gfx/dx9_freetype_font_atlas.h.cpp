#include "gfx/dx9_freetype_font_atlas.h"
