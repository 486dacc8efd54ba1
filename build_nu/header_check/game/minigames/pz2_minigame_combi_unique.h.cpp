#include "game/minigames/pz2_minigame_combi_unique.h"
