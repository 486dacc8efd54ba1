#include "hom/minigame/tangram/hom_tanagram_grid.h"
