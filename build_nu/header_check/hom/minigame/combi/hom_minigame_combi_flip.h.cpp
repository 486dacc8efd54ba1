#include "hom/minigame/combi/hom_minigame_combi_flip.h"
