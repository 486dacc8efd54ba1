#include "hom/minigame/drop/hom_minigame_drop.h"
