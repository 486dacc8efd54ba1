#include "gfx/dx9_theora.h"
