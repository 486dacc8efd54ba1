#include "tests/puzzle/puzzle_fixture.h"
