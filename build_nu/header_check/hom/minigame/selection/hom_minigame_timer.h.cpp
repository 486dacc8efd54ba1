#include "hom/minigame/selection/hom_minigame_timer.h"
