#include "hom/minigame/selection/hom_minigame_selection.h"
