#include "tests/hom/minigame/minigame_base_fixture.h"
