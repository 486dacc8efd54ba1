#include "tests/dialog/guide_fixture.h"
