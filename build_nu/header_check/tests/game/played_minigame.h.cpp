#include "tests/game/played_minigame.h"
