#include "tests/game/played_game.h"
