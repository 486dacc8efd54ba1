#include "tests/hom/minigame/well/well_fixture.h"
