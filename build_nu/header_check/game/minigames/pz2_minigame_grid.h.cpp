#include "game/minigames/pz2_minigame_grid.h"
