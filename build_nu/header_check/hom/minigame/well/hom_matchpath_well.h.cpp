#include "hom/minigame/well/hom_matchpath_well.h"
