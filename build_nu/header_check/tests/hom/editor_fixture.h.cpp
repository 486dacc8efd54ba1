#include "tests/hom/editor_fixture.h"
