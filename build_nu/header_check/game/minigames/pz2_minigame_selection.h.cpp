#include "game/minigames/pz2_minigame_selection.h"
