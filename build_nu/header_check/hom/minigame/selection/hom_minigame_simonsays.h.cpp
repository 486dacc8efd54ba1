#include "hom/minigame/selection/hom_minigame_simonsays.h"
