#include "game/minigames/pz2_minigame_saves.h"
