#include "tests/puzzle/table_fixture.h"
