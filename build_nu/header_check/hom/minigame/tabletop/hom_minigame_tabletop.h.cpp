#include "hom/minigame/tabletop/hom_minigame_tabletop.h"
