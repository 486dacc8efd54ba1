#include "game/minigames/pz2_minigame_linkmaze.h"
