#include "hom/minigame/grid/hom_minigame_grid.h"
