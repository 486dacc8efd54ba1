#include "hom/minigame/combi/hom_minigame_combi_rotate.h"
