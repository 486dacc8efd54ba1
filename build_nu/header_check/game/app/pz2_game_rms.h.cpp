#include "game/app/pz2_game_rms.h"
