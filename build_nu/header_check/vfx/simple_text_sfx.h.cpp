#include "vfx/simple_text_sfx.h"
