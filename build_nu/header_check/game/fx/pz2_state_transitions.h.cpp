#include "game/fx/pz2_state_transitions.h"
