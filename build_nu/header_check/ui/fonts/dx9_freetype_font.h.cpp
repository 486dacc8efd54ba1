#include "ui/fonts/dx9_freetype_font.h"
