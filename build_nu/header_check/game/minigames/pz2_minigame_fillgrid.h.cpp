#include "game/minigames/pz2_minigame_fillgrid.h"
