#include "game/minigames/pz2_minigame_linksweb.h"
