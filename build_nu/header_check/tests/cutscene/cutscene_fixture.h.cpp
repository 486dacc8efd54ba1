#include "tests/cutscene/cutscene_fixture.h"
