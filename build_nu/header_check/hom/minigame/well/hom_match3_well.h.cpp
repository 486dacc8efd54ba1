#include "hom/minigame/well/hom_match3_well.h"
