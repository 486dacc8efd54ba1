#include "game/states/pz2_extras_menu_state.h"
