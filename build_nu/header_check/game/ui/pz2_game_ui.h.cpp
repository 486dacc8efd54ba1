#include "game/ui/pz2_game_ui.h"
