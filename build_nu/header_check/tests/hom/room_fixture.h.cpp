#include "tests/hom/room_fixture.h"
