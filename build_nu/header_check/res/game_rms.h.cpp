#include "res/game_rms.h"
