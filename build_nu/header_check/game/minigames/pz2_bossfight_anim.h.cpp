#include "game/minigames/pz2_bossfight_anim.h"
