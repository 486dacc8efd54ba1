#include "tests/anim/golden_fixture.h"
