#include "tests/res/archive_fixture.h"
