#include "ui/fonts/freetype_font.h"
