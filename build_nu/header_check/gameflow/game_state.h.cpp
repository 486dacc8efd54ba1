#include "gameflow/game_state.h"
