#include "game/minigames/pz2_flexui.h"
