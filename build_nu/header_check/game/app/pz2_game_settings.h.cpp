#include "game/app/pz2_game_settings.h"
