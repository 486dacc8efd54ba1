#include "tests/hom/ui_screens_fixture.h"
