#include "tests/vfx/vfx_fixture.h"
