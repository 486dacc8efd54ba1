#include "game/minigames/pz2_minigame_kinds.h"
