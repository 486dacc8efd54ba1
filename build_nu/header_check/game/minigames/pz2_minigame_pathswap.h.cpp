#include "game/minigames/pz2_minigame_pathswap.h"
