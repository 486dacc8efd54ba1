#include "tests/vfx/vfx_golden_fixture.h"
