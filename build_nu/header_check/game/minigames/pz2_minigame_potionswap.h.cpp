#include "game/minigames/pz2_minigame_potionswap.h"
