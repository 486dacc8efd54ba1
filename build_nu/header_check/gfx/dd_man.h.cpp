#include "gfx/dd_man.h"
