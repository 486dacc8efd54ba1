#include "tests/anim/anim_fixture.h"
