#include "game/minigames/pz2_minigame_ui.h"
