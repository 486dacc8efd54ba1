#include "game/minigames/pz2_minigame_bossfight.h"
