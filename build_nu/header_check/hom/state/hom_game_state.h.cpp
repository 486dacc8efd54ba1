#include "hom/state/hom_game_state.h"
