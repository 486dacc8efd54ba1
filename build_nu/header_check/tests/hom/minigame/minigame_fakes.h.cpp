#include "tests/hom/minigame/minigame_fakes.h"
