#include "tests/ui/widget_kinds_fixture.h"
