#include "tests/gameflow/front_end_fixture.h"
