#include "tests/ui/ui_core_fixture.h"
