#include "ui/fonts/bitmap_font.h"
