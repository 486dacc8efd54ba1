#include "tests/cutscene/actor_fixture.h"
