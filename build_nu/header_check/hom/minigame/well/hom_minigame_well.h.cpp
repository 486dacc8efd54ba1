#include "hom/minigame/well/hom_minigame_well.h"
