#include "tests/ui/ui_fixture.h"
