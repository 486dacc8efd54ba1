#include "game/minigames/pz2_minigame_triggerswap.h"
