#include "hom/minigame/tabletop/hom_minigame_dominoes.h"
