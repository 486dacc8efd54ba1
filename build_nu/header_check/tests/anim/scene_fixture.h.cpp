#include "tests/anim/scene_fixture.h"
