#include "game/states/pz2_menu_starts.h"
