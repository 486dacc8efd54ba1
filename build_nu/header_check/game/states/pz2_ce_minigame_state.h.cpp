#include "game/states/pz2_ce_minigame_state.h"
