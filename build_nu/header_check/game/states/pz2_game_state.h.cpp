#include "game/states/pz2_game_state.h"
