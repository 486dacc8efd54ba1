#include "tests/gfx/golden_picture.h"
