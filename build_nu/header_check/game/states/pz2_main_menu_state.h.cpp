#include "game/states/pz2_main_menu_state.h"
