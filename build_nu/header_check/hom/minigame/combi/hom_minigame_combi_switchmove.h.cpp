#include "hom/minigame/combi/hom_minigame_combi_switchmove.h"
