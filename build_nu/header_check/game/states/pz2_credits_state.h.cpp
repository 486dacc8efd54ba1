#include "game/states/pz2_credits_state.h"
