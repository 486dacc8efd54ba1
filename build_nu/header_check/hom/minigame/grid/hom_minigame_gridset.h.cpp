#include "hom/minigame/grid/hom_minigame_gridset.h"
