#include "ui/fonts/font_glyph.h"
