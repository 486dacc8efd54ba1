#include "game/minigames/pz2_minigame_hoguess.h"
