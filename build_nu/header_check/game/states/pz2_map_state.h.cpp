#include "game/states/pz2_map_state.h"
