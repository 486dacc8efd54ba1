#include "tests/hom/item_fixture.h"
