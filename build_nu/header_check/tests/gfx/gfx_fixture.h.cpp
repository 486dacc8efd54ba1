#include "tests/gfx/gfx_fixture.h"
