#include "hom/minigame/selection/hom_minigame_itemstates.h"
