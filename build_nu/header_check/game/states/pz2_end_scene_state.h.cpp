#include "game/states/pz2_end_scene_state.h"
