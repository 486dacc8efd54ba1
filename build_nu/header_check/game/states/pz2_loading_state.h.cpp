#include "game/states/pz2_loading_state.h"
