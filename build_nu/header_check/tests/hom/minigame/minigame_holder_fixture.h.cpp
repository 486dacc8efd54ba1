#include "tests/hom/minigame/minigame_holder_fixture.h"
