#include "hom/minigame/closeup/hom_minigame_cu.h"
