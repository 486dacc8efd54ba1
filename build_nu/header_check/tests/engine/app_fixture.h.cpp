#include "tests/engine/app_fixture.h"
