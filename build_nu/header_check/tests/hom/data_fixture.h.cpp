#include "tests/hom/data_fixture.h"
