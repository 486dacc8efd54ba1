#include "hom/minigame/combi/hom_combination_set.h"
