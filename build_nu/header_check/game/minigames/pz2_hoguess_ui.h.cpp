#include "game/minigames/pz2_hoguess_ui.h"
