#include "tests/puzzle/well_fixture.h"
