#include "ui/fonts/freetype_font_shared.h"
